#include "archive/save.h"

#include "archive/text_archive.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/progress.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"
#include "core/job_title.h"
#include "core/platform/paths.h"

namespace vantora {

namespace {

bool EstensioneArchivio(const std::string& percorso) {
    return percorso.size() >= 4 && Minuscolo(percorso.substr(percorso.size() - 4)) == ".vtr";
}

// The folder of a path, with its last separator; empty when there is none.
std::string Cartella(const std::string& percorso) {
    const std::size_t p = UltimoSeparatore(percorso);
    return p == std::string::npos ? std::string() : percorso.substr(0, p + 1);
}

}  // namespace

std::string TestoDatiNonSalvati() { return Mod.LinguaInglese != 0 ? "Data not saved." : "Dati non salvati."; }

std::string TestoSalvataggioNonRiuscito(const std::string& motivo) {
    return motivo.empty() ? TestoDatiNonSalvati() : TestoDatiNonSalvati() + "\r\r" + motivo;
}

Esito SalvaArchivioSu(const std::string& percorso) {
    for (Long e = 1; e <= Mod.NumElementi && e <= Mod.Elementi.limite(); ++e)
        if (Mod.MaxCombElemento < Mod.Elementi[e].NumComb) {
            if (Mod.Elementi[e].NumComb > kMaxConteggioInteger) {
                const std::string motivo =
                    percorso + ": elemento " + std::to_string(e) + ": troppe combinazioni per l'archivio";
                MostraMessaggio(TestoSalvataggioNonRiuscito(motivo), TitoloAvviso(), Icona::Avviso);
                return Esito::ErroreMostrato(motivo);
            }
            Mod.MaxCombElemento = static_cast<Integer>(Mod.Elementi[e].NumComb);
        }

    // Composed straight into the temporary file beside the target, a few
    // megabytes at a time; the target is replaced only when the whole
    // archive is written and synced.
    Esito esito = [&] {
        const LavoroLungo lavoro(percorso);
        return SostituisciFileCon(percorso, [](const ScriviPezzo& scrivi) { return ComponiArchivioSu(scrivi); });
    }();
    if (!esito) {
        const std::string motivo =
            esito.messaggio.rfind(percorso, 0) == 0 ? esito.messaggio : percorso + ": " + esito.messaggio;
        MostraMessaggio(TestoSalvataggioNonRiuscito(motivo), TitoloAvviso(), Icona::Avviso);
        return Esito::ErroreMostrato(motivo);
    }
    Mod.TitoloLavoro = NomeFile(percorso);
    Mod.NomeLavoro = percorso;
    (void)TitoloFinestra();  // no caption without a window
    return Esito::Ok();
}

EsitoSalvataggio SalvaLavoro(const Integer& modo, DialogoSalvaArchivio& dialogo) {
    std::string candidato = Mod.NomeLavoro;
    if (!EstensioneArchivio(candidato)) candidato.clear();

    std::string proposto;
    std::string destinazione;
    bool nota = false;
    if (!candidato.empty()) {
        const std::string cartella = Cartella(candidato);
        Mod.CartellaLavoro = cartella;
        proposto = Mod.TitoloLavoro;
        if (modo == 0) {
            destinazione = cartella + Mod.TitoloLavoro;
            nota = true;
        }
    } else if (!EstensioneArchivio(Mod.TitoloLavoro)) {
        proposto = Mod.TitoloLavoro + ".vtr";
    } else {
        Mod.CartellaLavoro = Cartella(Mod.TitoloLavoro);
        proposto = Mod.TitoloLavoro;
    }

    if (!nota) {
        std::string scelto = proposto;
        switch (dialogo.DialogoSalva(scelto)) {
            case EsitoDialogoSalva::Scelto: break;
            case EsitoDialogoSalva::Annullato: return EsitoSalvataggio::Annullato;
            case EsitoDialogoSalva::Fallito: return EsitoSalvataggio::Fallito;
        }
        destinazione = scelto;
    }
    if (destinazione.empty() || destinazione == "*.vtr") return EsitoSalvataggio::Annullato;
    return SalvaArchivioSu(destinazione) ? EsitoSalvataggio::Salvato : EsitoSalvataggio::Fallito;
}

}  // namespace vantora
