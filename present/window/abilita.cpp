#include "present/window/abilita.h"

#include "core/model.h"
#include "core/settings.h"
#include "present/window/comandi.h"
#include "present/window/stato_finestra.h"

namespace vantora::ui {
namespace {

// A calculation command: the check mark follows the flag only when enabled.
void Calcolo(StatoControllo& stato, bool abilitato, Long flag) {
    stato.abilitato = abilitato;
    if (abilitato) stato.spuntato = flag != 0;
}

Integer Filtro(Comando id) {
    switch (id) {
        case Comando::EscludiTravi: return Mod.EscludiTravi;
        case Comando::EscludiPlinti: return Mod.EscludiPlinti;
        case Comando::EscludiPlatee: return Mod.EscludiPlatee;
        case Comando::EscludiPali: return Mod.EscludiPali;
        case Comando::SoloTravi: return Mod.SoloTravi;
        case Comando::SoloPlinti: return Mod.SoloPlinti;
        case Comando::SoloPlatee: return Mod.SoloPlatee;
        default: return Mod.SoloPali;
    }
}

}  // namespace

void AggiornaComando(Long id, StatoControllo& stato) {
    const RigaComando* riga = RigaDi(id);
    if (riga == nullptr) return;
    const Integer modo = Mod.ModoInterazione;
    const bool sup = Mod.NumeroMacroElementi > 0;
    const bool pali = Mod.NumeroElementiPali > 0;
    const Integer mouse = StatoFinestra().ModoMouse;
    switch (riga->regola) {
        case Regola::Nessuna: return;
        case Regola::Apri: stato.abilitato = modo == 0; return;
        case Regola::Salva: stato.abilitato = Mod.NumCmbValidePortanza != 0 || Mod.NumCmbCedimenti != 0; return;
        case Regola::Modello:
            stato.abilitato = Mod.NumeroMacroElementi != 0 || Mod.NumeroElementiPali != 0;
            return;
        case Regola::Riferimento: stato.abilitato = Mod.RiferimentoProprieta != 0; return;
        case Regola::RiferimentoPalo:
            stato.abilitato = Mod.RiferimentoProprieta != 0 && Mod.RiferimentoPalo == 1;
            return;
        case Regola::CalcoloWinklerSup: Calcolo(stato, modo != 0 && modo != 3 && sup, Mod.FlagWinklerSup); return;
        case Regola::CalcoloPortanzaSup:
            Calcolo(stato, modo != 4 && sup && Mod.NumCmbValidePortanza > 0, Mod.FlagPortanzaSup);
            return;
        case Regola::CalcoloCedimentiSup:
            Calcolo(stato, modo != 4 && sup && Mod.NumCmbCedimenti > 0, Mod.FlagCedimentiSup);
            return;
        case Regola::CalcoloWinklerPali: Calcolo(stato, modo != 0 && modo != 3 && pali, Mod.FlagWinklerPali); return;
        case Regola::CalcoloPortanzaPali: Calcolo(stato, modo != 4 && modo != 2 && pali, Mod.FlagPortanzaPali); return;
        case Regola::ArmaturePali: Calcolo(stato, modo != 4 && modo != 2 && pali, Mod.ArmatureDefinite); return;
        case Regola::RisultatiWinklerSup: stato.abilitato = Mod.FlagWinklerSup != 0; return;
        case Regola::RisultatiPortanzaSup: stato.abilitato = Mod.FlagPortanzaSup != 0; return;
        case Regola::RisultatiCedimentiSup: stato.abilitato = Mod.FlagCedimentiSup != 0; return;
        case Regola::RisultatiWinklerPali: stato.abilitato = Mod.FlagWinklerPali != 0; return;
        case Regola::RisultatiPortanzaPali: stato.abilitato = Mod.FlagPortanzaPali != 0; return;
        case Regola::RisultatiCedimentiPali: stato.abilitato = Mod.FlagCedimentiPali != 0; return;
        case Regola::Relazione:
            stato.abilitato = Mod.FlagPortanzaSup != 0 || Mod.FlagCedimentiSup != 0 || Mod.FlagPortanzaPali != 0 ||
                              Mod.FlagCedimentiPali != 0;
            return;
        case Regola::Edometrico: stato.abilitato = Imp.MetodoCedimenti != 1; return;
        case Regola::Elastico: stato.abilitato = Imp.MetodoCedimenti == 1; return;
        case Regola::StrumentoElemento: stato.spuntato = mouse == 120; return;
        case Regola::StrumentoBox: stato.spuntato = mouse >= 121 && mouse <= 123; return;
        case Regola::StrumentoProprieta: stato.spuntato = mouse == 124; return;
        case Regola::StrumentoInformazioni: stato.spuntato = mouse == 125; return;
        case Regola::Filtro: stato.spuntato = Filtro(riga->id) != 0; return;
    }
}

}  // namespace vantora::ui
