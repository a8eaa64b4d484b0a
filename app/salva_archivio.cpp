#include "app/salva_archivio.h"

#include <system_error>

#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"

namespace vantora {
namespace {

constexpr const char* kData = "_data";
constexpr const char* kGeo = "geo";
constexpr const char* kRisultatiGeo = "RisultatiGeo";

// Position of the next "_data" + separator + "geo" from `da`; npos if none.
std::size_t TrovaDataGeo(const std::string& testo, std::size_t da) {
    for (std::size_t p = testo.find(kData, da); p != std::string::npos; p = testo.find(kData, p + 1)) {
        const std::size_t s = p + 5;
        if (s < testo.size() && EsSeparatore(testo[s]) && testo.compare(s + 1, 3, kGeo) == 0) return p;
    }
    return std::string::npos;
}

// The parent folder of a path: the text before its last separator (empty
// when there is none).
std::string CartellaMadre(const std::string& percorso) {
    const std::size_t p = UltimoSeparatore(percorso);
    if (p == std::string::npos) return {};
    return percorso.substr(0, p == 0 ? 1 : p);
}

}  // namespace

std::string SostituisciDataGeo(const std::string& testo) {
    std::string out;
    std::size_t da = 0;
    for (std::size_t p = TrovaDataGeo(testo, 0); p != std::string::npos; p = TrovaDataGeo(testo, da)) {
        out.append(testo, da, p + 6 - da);  // "_data" and its separator
        out += kRisultatiGeo;
        da = p + 9;
    }
    out.append(testo, da, std::string::npos);
    return out;
}

bool ContieneDataGeo(const std::string& testo) { return TrovaDataGeo(testo, 0) != std::string::npos; }

std::string TestoConsiglioRisultatiGeo() {
    // The folders written as the system writes paths.
    return "Il salvataggio del file nella cartella '_data/geo' \xC3\xA8 SCONSIGLIATO\r\n"
           "Si consiglia di utilizzare cartella per il salvataggio dei risultati geotecnici '_data/RisultatiGeo'. "
           "Si vuole procedere?\r\n"
           "\r\n"
           "SI - Salvataggio cartella RisultatiGeo\r\n"
           "NO - Salvataggio cartella geo";
}

EsitoDialogoSalva DialogoSalvaProgetto::DialogoSalva(std::string& nome) {
    DialogoFile& d = DialogoComune();
    d.Titolo = "Salva";
    d.ImpostaTipoFile("File dati", "vtr", true);
    d.CartellaIniziale = Mod.CartellaLavoro;
    d.NomeFile = nome;
    if (!d.MostraSalva()) return EsitoDialogoSalva::Annullato;
    const std::string scelto = d.NomeFile;

    // The results folder beside a "_data\geo" folder. Where the advice is
    // asked it is made only once the user takes it (Yes): nothing is made
    // while the question shows, nor on No. Elsewhere it is made as the
    // choice is taken (a parent folder without "_data\geo" is itself).
    const auto creaRisultati = [&scelto] {
        const std::string cartella = SostituisciDataGeo(CartellaMadre(scelto));
        if (cartella.empty()) return true;
        if (const std::error_code e = CreaCartella(cartella)) {
            MostraMessaggio("Error Operatore Booleano Equals - " + std::to_string(e.value()) + "\r\n" +
                                DescrizioneErrore(e.value()),
                            "Vantora", Icona::Avviso);
            return false;
        }
        return true;
    };

    if (Mod.RigaComando.compare(0, 10, "inter_geot") == 0 && ContieneDataGeo(scelto)) {
        const Risposta r = MostraMessaggio(TestoConsiglioRisultatiGeo(), "Salvataggio", Icona::Domanda, Pulsanti::SiNo);
        if (r == Risposta::Si) {
            if (!creaRisultati()) return EsitoDialogoSalva::Fallito;
            nome = SostituisciDataGeo(scelto);
        } else {
            nome = scelto;
        }
    } else {
        if (!creaRisultati()) return EsitoDialogoSalva::Fallito;
        nome = scelto;
    }
    return EsitoDialogoSalva::Scelto;
}

}  // namespace vantora
