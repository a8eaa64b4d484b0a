#include "piles/sections/pile_sections.h"

#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "piles/sections/materials.h"
#include "piles/sections/pln_import.h"

namespace vantora {

Vettore<SezionePalo> SezioniPali;

SezionePalo SezionePaloDefault() {
    SezionePalo s;
    s.Nome = "";
    s.Lunghezza = 1000;
    s.Diametro = 60;
    s.Copriferro = 3.5f;
    s.DiametroBarre = 1.6f;
    s.DiametroStaffe = 0.8f;
    s.Stato = kSezioneNonAssegnata;
    s.NumeroBarre = 8;
    s.Calcestruzzo = 3;  // C20/25
    s.Acciaio = 4;       // B450C
    s.NumeroElemento = -1;
    s.Esistente = 0;
    s.FCCalcestruzzo = 1.35f;
    s.FCAcciaio = 1.35f;
    s.MomentoManuale = 0;
    return s;
}

std::string TestoStatoSezione(Integer stato) {
    switch (stato) {
        case kSezioneNonAssegnata:
            return "Non Assegnato";
        case kSezioneAssegnata:
            return "Assegnato";
        case kSezioneDaProgettazione:
            return "Da Progettazione Strutturale";
        default:
            return {};
    }
}

Esito InizializzaSezioniPali() {
    // Sections the user has confirmed are kept, whatever the model now holds.
    if (Mod.ArmatureDefinite != 0) return Esito::Ok();

    const Long n = Mod.NumeroElementiPali > 0 ? Mod.NumeroElementiPali : 0;
    SezioniPali.ridimensiona(n);
    for (Long k = 1; k <= n; ++k) {
        const Elemento& e = Mod.Elementi[Mod.ElencoElementiPali.at(static_cast<std::size_t>(k))];
        SezionePalo s = SezionePaloDefault();
        s.Nome = e.Nome.str();
        s.NumeroElemento = e.Numero;
        s.Diametro = e.DiametroPalo;
        s.Lunghezza = e.LunghezzaPalo;
        SezioniPali[k] = s;
    }

    Vettore<std::string> elenco;
    std::string filtro = "pln";
    if (Esito es = ElencoFile(Mod.CartellaDisegni, elenco, filtro); !es) return es;
    const Long numeroFile = elenco.limite();
    if (numeroFile < 1) return Esito::Ok();

    // Each file is read from disk once; every element is still looked up
    // file by file in the order of the listing, so the first file that lists
    // it wins and every message of a faulty file appears for each element
    // whose search reaches it.
    std::vector<FilePln> files;
    files.reserve(static_cast<std::size_t>(numeroFile));
    for (Long j = 1; j <= numeroFile; ++j) files.push_back(ApriFilePln(elenco[j]));

    for (Long k = 1; k <= n; ++k) {
        for (const FilePln& file : files) {
            SezionePalo candidata = SezionePaloDefault();
            const EsitoDraftor esito = LetturaDatiDraftor(file, SezioniPali[k].NumeroElemento, candidata);
            if (esito == EsitoDraftor::Letto) {
                candidata.NumeroElemento = SezioniPali[k].NumeroElemento;
                SezioniPali[k] = candidata;
                break;
            }
            // A file that lists the element but cannot be read leaves the
            // element its own section: no later file stands in for it.
            if (esito == EsitoDraftor::Errato) break;
        }
    }
    return Esito::Ok();
}

Esito VerificaMaterialiSezione(const SezionePalo& sezione, const std::string& origine) {
    std::string difetto;
    if (!DatiCalcestruzzo(sezione.Calcestruzzo)) {
        difetto = InLingua("classe del calcestruzzo ", "concrete class ") + std::to_string(sezione.Calcestruzzo) +
                  InLingua(" fuori dalla tabella (0..", " outside the table (0..") +
                  std::to_string(kNumeroCalcestruzzi - 1) + ")";
    } else if (!DatiAcciaio(sezione.Acciaio)) {
        difetto = InLingua("classe dell'acciaio ", "steel class ") + std::to_string(sezione.Acciaio) +
                  InLingua(" fuori dalla tabella (0..", " outside the table (0..") + std::to_string(kNumeroAcciai - 1) +
                  ")";
    } else {
        return Esito::Ok();
    }
    const std::string nome = sezione.Nome.rifilato();
    return Esito::Errore(origine + InLingua(": sezione del palo dell'elemento ", ": pile section of element ") +
                         std::to_string(sezione.NumeroElemento) + (nome.empty() ? std::string() : " \"" + nome + "\"") +
                         ": " + difetto);
}

}  // namespace vantora
