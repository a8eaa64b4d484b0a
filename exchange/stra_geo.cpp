#include "exchange/stra_geo.h"

#include <cmath>
#include <exception>
#include <vector>

#include "core/model.h"
#include "core/platform/binary_reader.h"
#include "core/platform/item_reader.h"
#include "core/platform/line_writer.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"
#include "core/settings.h"
#include "core/setting_factors.h"
#include "exchange/file_header.h"
#include "exchange/settings_block.h"
#include "exchange/soils_merge.h"
#include "exchange/strat_block.h"

namespace vantora {
namespace {

constexpr double kVersioneTesto = 20;
constexpr double kVersioneVecchia = 5;
// Records of the old form that carry nothing the system uses.
constexpr std::size_t kRecordIgnoratiV5 = 70;
constexpr std::size_t kRecordIgnorati = 45;

bool Inglese() { return Mod.LinguaInglese != 0; }

// A file that cannot be taken: the warning with the cause on its second
// line, no job loaded.
Esito Rifiuta(const std::string& causa) {
    Mod.DatiCaricati = 0;
    AvvisoStratigrafiaIncompatibile(causa);
    return Esito::ErroreMostrato(causa);
}

std::string VersioneNonSupportata(const std::string& percorso, double versione) {
    const std::string v =
        (versione >= -1e9 && versione <= 1e9) ? std::to_string(static_cast<long long>(versione)) : "?";
    return percorso + (Inglese() ? ": version " + v + " not supported" : ": versione " + v + " non supportata");
}

// The text without its last four characters (the extension); empty when it
// is shorter.
std::string SenzaEstensione(const std::string& nome) {
    const std::string b = Utf8ToCp1252(nome);
    return b.size() < 4 ? std::string() : Cp1252ToUtf8(std::string_view(b).substr(0, b.size() - 4));
}

// What follows the stratigraphies in both forms. `idMemorizzati`, for the
// text form: the ids the stratigraphies were stored with, which stay their
// exchange ids (the old form keeps them as their Ids).
void Completa(const std::vector<Long>* idMemorizzati = nullptr) {
    Mod.UltimoIdStratigrafia = IdMassimoStratigrafie();
    if (idMemorizzati != nullptr) AssegnaIdScambio(*idMemorizzati);
    DatabaseTerreniDaStratigrafia();
    if (Mod.NomeArchivioStratigrafie == "Anonimo") Mod.NomeArchivioStratigrafie = Mod.NomeLavoro + ".str";
    if (Mod.NomeDatabaseTerreni == "Anonimo") {
        Mod.NomeDatabaseTerreni = "==> " + SenzaEstensione(Mod.NomeArchivioStratigrafie);
        Mod.TitoloDatabaseTerreni = Mod.NomeDatabaseTerreni;
    }
    Mod.DatiCaricati = 1;
}

Esito LeggiFormaVecchia(std::string dati, const std::string& percorso) {
    try {
        LettoreBinario r(std::move(dati), percorso, LettoreBinario::kRecordVecchio);
        Mod.IntestazioneFile = r.LeggiTestoFisso(15);
        const double versione = VersioneIntestazione();
        if (versione > kVersioneVecchia) return Rifiuta(VersioneNonSupportata(percorso, versione));

        // From here on a failure puts everything back (before the refusal
        // clears DatiCaricati), the warnings of its factors too.
        TransazioneTerreni transazione;
        AvvisiLetturaProvvisori avvisi;
        Mod.NomeArchivioStratigrafie = r.LeggiTestoVariabile();
        LeggiDatiGeneraliBin(r, 1);
        if (versione == kVersioneVecchia) {
            // The percentage of the limit load taken as net load of a
            // compensated foundation.
            const Single v = r.LeggiSingle();
            if (v != 0 && std::isfinite(v)) Imp.PercCaricoNettoCompensata = v;
            LeggiParametriBin(r);
            r.Salta(kRecordIgnoratiV5);
        } else {
            r.Salta(kRecordIgnorati);
        }
        (void)r.LeggiTestoVariabile();
        const Long testi = r.LeggiLong();
        if (testi > 0) r.Salta(static_cast<std::size_t>(testi));
        LeggiStratigrafieBin(r);

        Completa();
        transazione.Conferma();
        avvisi.Conferma();
        return Esito::Ok();
    } catch (const ErroreLettura& e) {
        return Rifiuta(DescriviErroreLettura(e));
    } catch (const std::exception& e) {
        return Rifiuta(percorso + ": " + e.what());
    }
}

std::string NonApribile(const std::string& percorso) {
    return percorso + (Inglese() ? ": the file cannot be opened" : ": impossibile aprire il file") +
           MotivoNonApribile(PercorsoDiSistema(percorso));
}

}  // namespace

Esito LeggiStraGeo(const std::string& percorso) {
    auto dati = LeggiFileBinario(PercorsoDiSistema(percorso));
    if (!dati) return Rifiuta(NonApribile(percorso));
    LeggiIntestazione(*dati);
    if (VersioneIntestazione() <= kVersioneVecchia) return LeggiFormaVecchia(std::move(*dati), percorso);

    try {
        LettoreItem r(*dati, percorso);
        Mod.IntestazioneFile = r.LeggiTesto();
        const double versione = VersioneIntestazione();
        if (versione > kVersioneTesto) return Rifiuta(VersioneNonSupportata(percorso, versione));

        TransazioneTerreni transazione;
        AvvisiLetturaProvvisori avvisi;
        std::vector<Long> idMemorizzati;
        LeggiDatiGenerali(r, static_cast<Integer>(versione < 0 ? 0 : versione), &idMemorizzati);
        Completa(&idMemorizzati);
        transazione.Conferma();
        avvisi.Conferma();
        return Esito::Ok();
    } catch (const ErroreLettura& e) {
        return Rifiuta(DescriviErroreLettura(e));
    } catch (const std::exception& e) {
        return Rifiuta(percorso + ": " + e.what());
    }
}

Esito LeggiStraGeoBin(const std::string& percorso) {
    auto dati = LeggiFileBinario(PercorsoDiSistema(percorso));
    if (!dati) return Rifiuta(NonApribile(percorso));
    return LeggiFormaVecchia(std::move(*dati), percorso);
}

std::string TestoStraGeoSenzaStratigrafie() {
    if (Mod.LinguaInglese != 0)
        return "The file " + Mod.PercorsoStraGeo +
               " cannot be written: no stratigraphy is defined.\rNo file has been handed back.\r"
               "Define a stratigraphy, or leave without saving.";
    return "Il file " + Mod.PercorsoStraGeo +
           " non pu\xC3\xB2 essere scritto: non \xC3\xA8 definita alcuna stratigrafia.\r"
           "Nessun file \xC3\xA8 stato consegnato.\r"
           "Definire una stratigrafia, oppure uscire senza salvare.";
}

Esito ScriviStraGeo() {
    // Its readers take no file without a stratigraphy: none is written, and
    // the caller hears it.
    if (Mod.NumStratigrafie <= 0) return Esito::Errore(TestoStraGeoSenzaStratigrafie());
    const std::string percorso = Mod.PercorsoStraGeo;
    if (percorso.empty())
        return Esito::Errore(Inglese() ? "stra.geo: no path for the file" : "stra.geo: percorso del file non definito");

    FileTesto f;
    try {
        f.Riga("VERSIONE 20");
        ScriviDatiGenerali(f, DestinazioneBlocco::StraGeo);
    } catch (const std::exception& e) {
        return Esito::Errore(percorso + ": " + e.what());
    }
    return SostituisciFileDiScambio(percorso, f.Contenuto());
}

}  // namespace vantora
