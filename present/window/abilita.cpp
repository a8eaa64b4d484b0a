#include "present/window/abilita.h"

#include <array>
#include <cstdint>

#include "core/model.h"
#include "core/settings.h"
#include "present/window/stato_finestra.h"

namespace vantora::ui {
namespace {

enum class Regola : std::uint8_t {
    Nessuna,
    Apri,
    Salva,
    Modello,
    Riferimento,
    RiferimentoPalo,
    Calcolo150,
    Calcolo151,
    Calcolo152,
    Calcolo153,
    Calcolo154,
    Calcolo156,
    Risultati160,
    Risultati161,
    Risultati162,
    Risultati163,
    Risultati164,
    Risultati165,
    Relazione,
    Edometrico,
    Elastico,
    Strumento320,
    Strumento321,
    Strumento324,
    Strumento327,
    Filtro,
};

constexpr Long kIdMassimo = 1198;

constexpr std::array<Regola, kIdMassimo + 1> CostruisciRegole() {
    std::array<Regola, kIdMassimo + 1> r{};
    for (Long id : {100, 400}) r[id] = Regola::Apri;
    for (Long id : {101, 102, 401, 402, 170}) r[id] = Regola::Salva;
    for (Long id : {105, 140, 155, 167, 310, 311, 312, 313, 314, 315}) r[id] = Regola::Modello;
    for (Long id : {130, 131, 132}) r[id] = Regola::Riferimento;
    for (Long id = 133; id <= 139; ++id) r[id] = Regola::RiferimentoPalo;
    r[150] = Regola::Calcolo150;
    r[151] = Regola::Calcolo151;
    r[152] = Regola::Calcolo152;
    r[153] = Regola::Calcolo153;
    r[154] = Regola::Calcolo154;
    r[156] = Regola::Calcolo156;
    r[160] = Regola::Risultati160;
    r[161] = Regola::Risultati161;
    r[162] = Regola::Risultati162;
    r[163] = Regola::Risultati163;
    r[164] = Regola::Risultati164;
    r[165] = Regola::Risultati165;
    r[166] = Regola::Relazione;
    for (Long id : {211, 212}) r[id] = Regola::Edometrico;
    for (Long id : {213, 214, 215, 216}) r[id] = Regola::Elastico;
    r[320] = Regola::Strumento320;
    r[321] = Regola::Strumento321;
    r[324] = Regola::Strumento324;
    r[327] = Regola::Strumento327;
    for (Long id = 410; id <= 417; ++id) r[id] = Regola::Filtro;
    return r;
}

constexpr std::array<Regola, kIdMassimo + 1> kRegole = CostruisciRegole();

// A calculation command: the check mark follows the flag only when enabled.
void Calcolo(StatoControllo& stato, bool abilitato, Long flag) {
    stato.abilitato = abilitato;
    if (abilitato) stato.spuntato = flag != 0;
}

Integer Filtro(Long id) {
    switch (id) {
        case 410: return Mod.EscludiTravi;
        case 411: return Mod.EscludiPlinti;
        case 412: return Mod.EscludiPlatee;
        case 413: return Mod.EscludiPali;
        case 414: return Mod.SoloTravi;
        case 415: return Mod.SoloPlinti;
        case 416: return Mod.SoloPlatee;
        default: return Mod.SoloPali;
    }
}

}  // namespace

void AggiornaComando(Long id, StatoControllo& stato) {
    if (id < 0 || id > kIdMassimo) return;
    const Integer modo = Mod.ModoInterazione;
    const bool sup = Mod.NumeroMacroElementi > 0;
    const bool pali = Mod.NumeroElementiPali > 0;
    const Integer mouse = StatoFinestra().ModoMouse;
    switch (kRegole[static_cast<std::size_t>(id)]) {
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
        case Regola::Calcolo150: Calcolo(stato, modo != 0 && modo != 3 && sup, Mod.FlagWinklerSup); return;
        case Regola::Calcolo151:
            Calcolo(stato, modo != 4 && sup && Mod.NumCmbValidePortanza > 0, Mod.FlagPortanzaSup);
            return;
        case Regola::Calcolo152:
            Calcolo(stato, modo != 4 && sup && Mod.NumCmbCedimenti > 0, Mod.FlagCedimentiSup);
            return;
        case Regola::Calcolo153: Calcolo(stato, modo != 0 && modo != 3 && pali, Mod.FlagWinklerPali); return;
        case Regola::Calcolo154: Calcolo(stato, modo != 4 && modo != 2 && pali, Mod.FlagPortanzaPali); return;
        case Regola::Calcolo156: Calcolo(stato, modo != 4 && modo != 2 && pali, Mod.ArmatureDefinite); return;
        case Regola::Risultati160: stato.abilitato = Mod.FlagWinklerSup != 0; return;
        case Regola::Risultati161: stato.abilitato = Mod.FlagPortanzaSup != 0; return;
        case Regola::Risultati162: stato.abilitato = Mod.FlagCedimentiSup != 0; return;
        case Regola::Risultati163: stato.abilitato = Mod.FlagWinklerPali != 0; return;
        case Regola::Risultati164: stato.abilitato = Mod.FlagPortanzaPali != 0; return;
        case Regola::Risultati165: stato.abilitato = Mod.FlagCedimentiPali != 0; return;
        case Regola::Relazione:
            stato.abilitato = Mod.FlagPortanzaSup != 0 || Mod.FlagCedimentiSup != 0 || Mod.FlagPortanzaPali != 0 ||
                              Mod.FlagCedimentiPali != 0;
            return;
        case Regola::Edometrico: stato.abilitato = Imp.MetodoCedimenti != 1; return;
        case Regola::Elastico: stato.abilitato = Imp.MetodoCedimenti == 1; return;
        case Regola::Strumento320: stato.spuntato = mouse == 120; return;
        case Regola::Strumento321: stato.spuntato = mouse >= 121 && mouse <= 123; return;
        case Regola::Strumento324: stato.spuntato = mouse == 124; return;
        case Regola::Strumento327: stato.spuntato = mouse == 125; return;
        case Regola::Filtro: stato.spuntato = Filtro(id) != 0; return;
    }
}

}  // namespace vantora::ui
