#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/line_writer.h"
#include "core/platform/rifiuto_scritture.h"
#include "core/services.h"
#include "core/setting_factors.h"
#include "core/settings.h"
#include "exchange/file_header.h"
#include "exchange/settings_block.h"
#include "exchange/soils_merge.h"
#include "exchange/stra_geo.h"
#include "tests/exchange/stra_test_support.h"
#include "tests/support/locale_italiana.h"
#include "tests/support/temp_dir.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class StraGeo : public ::testing::Test {
protected:
    void SetUp() override {
        ModelloVuoto();
        Imp.KhEffettiInerziali = 0;
        Imp.FiEffettiInerziali = 0;
        Mod.NomeLavoro = "Ponte";
        Mod.PercorsoStraGeo = (dir.percorso() / "stra.geo").string();
    }

    std::string Scrivi(const std::string& dati, const std::string& nome = "stra.geo") {
        return dir.scrivi(nome, dati).string();
    }

    const std::vector<Messaggio>& Mostrati() const { return messaggi.registro.messaggi; }

    CartellaTemporanea dir;
    MessaggiRegistrati messaggi;
};

// A store unlike the fixtures, to see that a refused file leaves it alone.
void StoreDiPartenza() {
    ImpostazioniFixture();
    StratigrafieFixture();
    Imp.KhUtente = 0.33f;
    Mod.Stratigrafie[0].Nome = "Prima della lettura";
    Mod.NomeDatabaseTerreni = "prototipo.trn";
    Mod.DatiCaricati = 1;
}

std::string ConRighe(std::vector<std::pair<std::size_t, std::string>> sostituzioni) {
    auto righe = Righe(LeggiDati("stra_v20.geo"));
    for (const auto& [n, t] : sostituzioni) righe.at(n) = t;
    return Unisci(righe);
}

// Lines of the fixture: the headers of the two stratigraphies (line 111
// holds their count, 112 the upper id bound; a layer takes 28 lines, a soil
// 26).
constexpr std::size_t kS1 = 113;
constexpr std::size_t kS2 = kS1 + 5 + 2 * 28 + 2 * 26;

// An old random-access "stra.geo" of version 5 or lower.
std::string StraGeoVecchio(int versione, std::int32_t testi = 2, int testiScritti = 2) {
    ScrittoreRecord w;
    w.Fisso("VERSIONE " + std::to_string(versione), 15);
    w.Variabile("C:\\Vecchi, 5.str");
    for (int i = 0; i < 83; ++i) {  // the settings run without its value 4
        if (i == 0)
            w.Long32(4);  // TeoriaPortanza
        else if (i == 2)
            w.Long32(10);
        else if (i == 18)
            w.Reale(0.3f);  // the stress-state fraction
        else
            w.Long32(0);  // keeps the current setting (or is taken as 0)
    }
    if (versione == 5) {
        w.Reale(12.5f);  // percentage of the compensated net load
        for (int i = 0; i < 84; ++i) {
            if (i == 7)
                w.Reale(0.07f);  // KhUtente
            else if (i == 71)
                w.Long32(5);  // Normativa
            else
                w.Long32(0);
        }
        w.Vuoti(70);
    } else {
        w.Vuoti(45);
    }
    w.Variabile("non usato");
    w.Long32(testi);
    for (int k = 0; k < testiScritti; ++k) w.Fisso(std::string(250, 'x'), 250);
    ScriviStratigrafieVecchie(w, 9, StratigrafieVecchie());
    return w.dati;
}

}  // namespace

TEST_F(StraGeo, ReadsTheVersion20File) {
    Mod.NomeDatabaseTerreni = "";  // as at start-up
    const Esito esito = LeggiStraGeo(PercorsoDati("stra_v20.geo"));
    ASSERT_TRUE(esito) << esito.messaggio;
    EXPECT_TRUE(Mostrati().empty());
    EXPECT_EQ(Mod.DatiCaricati, 1);
    EXPECT_EQ(Mod.IntestazioneFile.str(), "VERSIONE 20    ");
    EXPECT_EQ(Mod.NomeArchivioStratigrafie, kArchivioFixture);
    EXPECT_EQ(Imp.PercStatoTensionaleWinkler, 0.2f);
    EXPECT_EQ(Imp.PercCaricoNettoCompensata, 10);
    EXPECT_EQ(Imp.KhUtente, 0.05f);
    EXPECT_EQ(Mod.Normativa, 6);
    EXPECT_EQ(Mod.NumStratigrafie, 2);
    EXPECT_EQ(Mod.UltimoIdStratigrafia, 2);
    EXPECT_EQ(Mod.Strati(2, 1).Terreno, TerrenoB());
    EXPECT_EQ(Mod.OrigineTerreniArchivio(1, 2).rifilato(), kOrigineB);
    // The soils database rebuilt from the archives.
    ASSERT_EQ(Mod.NumTerreniDatabase, 2);
    EXPECT_EQ(Mod.TerreniDatabase[1], TerrenoA());
    EXPECT_EQ(Mod.TerreniDatabase[2], TerrenoB());
    EXPECT_EQ(OrigineTerreniDatabase[2].rifilato(), kOrigineB);
    EXPECT_EQ(Mod.NomeDatabaseTerreni, "");
}

TEST_F(StraGeo, WritesTheReferenceFileFromTheStore) {
    ImpostazioniFixture();
    StratigrafieFixture();
    ASSERT_TRUE(ScriviStraGeo());
    EXPECT_EQ(dir.leggi("stra.geo"), LeggiDati("stra_v20.geo"));
}

TEST_F(StraGeo, ReadThenWrittenGivesTheSameBytes) {
    LocaleItaliana locale;  // decimal comma in the C and C++ locales
    ASSERT_TRUE(locale.esito());
    ASSERT_TRUE(LeggiStraGeo(PercorsoDati("stra_v20.geo")));
    ASSERT_TRUE(ScriviStraGeo());
    EXPECT_EQ(dir.leggi("stra.geo"), LeggiDati("stra_v20.geo"));
}

TEST_F(StraGeo, ReadingNormalisesStratigraphiesSoilsAndNames) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<std::size_t, std::string>> righe;
        std::string database;
        std::string archivio;
        std::string databaseAtteso;
    } casi[] = {
        // The second stratigraphy numbers its soil 1 on its own: the merge
        // gives it the job-wide code 2.
        {"per-stratigraphy soil codes", {{kS2 + 6, " 1 "}, {kS2 + 8, " 1 "}, {kS2 + 5 + 28 + 1, " 1 "}}, "",
         kArchivioFixture, ""},
        {"stored ids renumbered", {{kS1, " 4 "}, {kS2, " 9 "}}, "", kArchivioFixture, ""},
        {"anonymous names take the job's", {{1, "Anonimo"}}, "Anonimo", "Ponte.str", "==> Ponte"},
        {"anonymous database from the archive name", {}, "Anonimo", kArchivioFixture, "==> C:\\Lavori\\Ponte, lotto 2"},
        {"archive name shorter than its extension", {{1, "a.s"}}, "Anonimo", "a.s", "==> "},
    };
    for (const auto& c : casi) {
        ModelloVuoto();
        Mod.NomeLavoro = "Ponte";
        Mod.NomeDatabaseTerreni = c.database;
        ASSERT_TRUE(LeggiStraGeo(Scrivi(ConRighe(c.righe)))) << c.nome;
        EXPECT_EQ(Mod.Stratigrafie[0].Id, 1) << c.nome;
        EXPECT_EQ(Mod.Stratigrafie[1].Id, 2) << c.nome;
        EXPECT_EQ(Mod.Strati(2, 1).CodiceTerreno, 2) << c.nome;
        EXPECT_EQ(Mod.Strati(2, 1).Terreno.Codice, 2) << c.nome;
        EXPECT_EQ(Mod.TerreniArchivio(2, 1).Codice, 2) << c.nome;
        EXPECT_EQ(Mod.NumTerreniDatabase, 2) << c.nome;
        EXPECT_EQ(Mod.NomeArchivioStratigrafie, c.archivio) << c.nome;
        EXPECT_EQ(Mod.NomeDatabaseTerreni, c.databaseAtteso) << c.nome;
        if (c.database == "Anonimo") {
            EXPECT_EQ(Mod.TitoloDatabaseTerreni, c.databaseAtteso) << c.nome;
        }
        EXPECT_EQ(Mod.DatiCaricati, 1) << c.nome;
    }
}

// Renumbered 1..n, each stratigraphy keeps the id it was stored with as the
// id the structural program knows it by, and the hand-back gives it back
// under that id with an id bound that covers it; read again, the same ids.
// An id that cannot name a stratigraphy (held by an earlier block, 0 or
// less, beyond the bound of the ids) gets one that no other holds.
TEST_F(StraGeo, StoredIdsAreKeptForTheHandBack) {
    struct Caso {
        const char* nome;
        const char* id1;
        const char* id2;
        Long atteso1, atteso2;
    } casi[] = {
        {"ids 4 and 9", " 4 ", " 9 ", 4, 9},
        {"ids 9 and 4", " 9 ", " 4 ", 9, 4},
        {"ids 2 and 1", " 2 ", " 1 ", 2, 1},
        {"an id held twice", " 7 ", " 7 ", 7, 8},
        {"id 0", " 0 ", " 5 ", 6, 5},
        {"a negative id", "-3 ", " 1 ", 3, 1},
        {"an id beyond the bound", " 40000 ", " 1 ", 3, 1},
        {"the largest id held twice", " 32767 ", " 32767 ", 32767, 1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ModelloVuoto();
        Mod.NomeLavoro = "Ponte";
        Mod.PercorsoStraGeo = (dir.percorso() / "stra.geo").string();
        ASSERT_TRUE(LeggiStraGeo(Scrivi(ConRighe({{kS1, c.id1}, {kS2, c.id2}}), "letto.geo")));
        for (int passo = 0; passo < 2; ++passo) {
            ASSERT_EQ(Mod.NumStratigrafie, 2);
            EXPECT_EQ(Mod.Stratigrafie[0].Id, 1);
            EXPECT_EQ(Mod.Stratigrafie[1].Id, 2);
            ASSERT_TRUE(ScriviStraGeo());
            const auto righe = Righe(dir.leggi("stra.geo"));
            EXPECT_EQ(righe.at(kS1), CampoIntero(c.atteso1));
            EXPECT_EQ(righe.at(kS2), CampoIntero(c.atteso2));
            // The fixture's bound, 5, raised to the ids written.
            EXPECT_EQ(righe.at(kS1 - 1), CampoIntero(std::max<Long>({5, c.atteso1, c.atteso2})));
            ASSERT_TRUE(LeggiStraGeo(Mod.PercorsoStraGeo));  // what the next launch reads
        }
    }
}

TEST_F(StraGeo, VersionAbove20IsRefusedAndTheModelKept) {
    struct Caso {
        const char* testa;
        Integer inglese;
        const char* atteso;
    } casi[] = {
        {"VERSIONE 21", 0, "Stratigrafia non compatibile!\n"},
        {"VERSIONE 100", 0, "Stratigrafia non compatibile!\n"},
        {"VERSIONE 21", 1, "Stratigraphy not compatible!\n"},
    };
    for (const auto& c : casi) {
        ModelloVuoto();
        StoreDiPartenza();
        Mod.LinguaInglese = c.inglese;
        messaggi.registro.messaggi.clear();
        const Istantanea prima;
        const std::string percorso = Scrivi(ConRighe({{0, c.testa}}), "stra21.geo");
        const Esito esito = LeggiStraGeo(percorso);
        EXPECT_FALSE(esito) << c.testa;
        EXPECT_EQ(Mod.DatiCaricati, 0) << c.testa;
        EXPECT_TRUE(Istantanea() == prima) << c.testa;
        ASSERT_EQ(Mostrati().size(), 1u) << c.testa;
        const std::string& testo = Mostrati()[0].testo;
        EXPECT_EQ(testo.rfind(c.atteso, 0), 0u) << testo;
        EXPECT_NE(testo.find(percorso), std::string::npos) << testo;
        EXPECT_EQ(Mostrati()[0].icona, Icona::Avviso);
        EXPECT_NE(esito.messaggio.find(percorso), std::string::npos);
    }
}

TEST_F(StraGeo, CutAtEveryLineFailsNamesTheLineAndKeepsTheModel) {
    const std::string intero = LeggiDati("stra_v20.geo");
    const auto righe = Righe(intero);
    std::vector<std::string> tagli;
    for (std::size_t n = 0; n < righe.size(); ++n)
        tagli.push_back(Unisci(std::vector<std::string>(righe.begin(), righe.begin() + static_cast<long>(n))));
    // Once in the middle of a line: the second value of line 11.
    tagli.push_back(intero.substr(0, intero.find("2.500000      2.600000") + 10));
    const std::string percorso = (dir.percorso() / "tagliato.geo").string();
    for (std::size_t i = 0; i < tagli.size(); ++i) {
        ModelloVuoto();
        StoreDiPartenza();
        messaggi.registro.messaggi.clear();
        const Istantanea prima;
        Scrivi(tagli[i], "tagliato.geo");
        const Esito esito = LeggiStraGeo(percorso);
        EXPECT_FALSE(esito) << "cut " << i;
        EXPECT_EQ(Mod.DatiCaricati, 0) << "cut " << i;
        EXPECT_TRUE(Istantanea() == prima) << "cut " << i;
        ASSERT_EQ(Mostrati().size(), 1u) << "cut " << i;
        const std::string& testo = Mostrati()[0].testo;
        const std::string atteso = "Stratigrafia non compatibile!\nFile " + percorso;
        EXPECT_EQ(testo.rfind(atteso, 0), 0u) << "cut " << i << ": " << testo;
        // Text cuts name a line; the empty file goes to the old-form reader,
        // which names record 1.
        const bool posizione = testo.find(", riga ") != std::string::npos ||
                               (i == 0 && testo.find(", record 1:") != std::string::npos);
        EXPECT_TRUE(posizione) << "cut " << i << ": " << testo;
    }
}

TEST_F(StraGeo, BadValueNamesItsLine) {
    const std::string percorso = Scrivi(ConRighe({{46, "ventotto"}}));
    EXPECT_FALSE(LeggiStraGeo(percorso));
    ASSERT_EQ(Mostrati().size(), 1u);
    EXPECT_NE(Mostrati()[0].testo.find(percorso + ", riga 47:"), std::string::npos) << Mostrati()[0].testo;
}

TEST_F(StraGeo, FactorWarningsStayOnlyWithAFileThatIsTaken) {
    // Fc statico 0 on line 12: the file is taken, its warning kept for the
    // caller to show and nothing shown here; with a bad value further on,
    // the file is refused and its warning goes with it.
    AzzeraAvvisiLettura();
    const std::string percorso = Scrivi(ConRighe({{11, "0.000000      2.500000      2.500000"}}));
    EXPECT_TRUE(LeggiStraGeo(percorso));
    EXPECT_TRUE(Mostrati().empty());
    EXPECT_EQ(Imp.FcStatico, 0.0f);
    EXPECT_EQ(Mod.DatiCaricati, 1);
    EXPECT_EQ(AvvisiLettura(), std::vector<std::string>{"File " + percorso + ", riga 12: Fc statico = 0 fuori dai "
                                                        "limiti fisici (ammesso oltre 0 fino a 100)"});

    AzzeraAvvisiLettura();
    StoreDiPartenza();
    const std::string rotto =
        Scrivi(ConRighe({{11, "0.000000      2.500000      2.500000"}, {46, "ventotto"}}), "rotto.geo");
    EXPECT_FALSE(LeggiStraGeo(rotto));
    EXPECT_TRUE(AvvisiLettura().empty());
    EXPECT_EQ(Imp.FcStatico, 2.5f);
}

TEST_F(StraGeo, MissingFileIsReported) {
    Mod.DatiCaricati = 1;
    const Esito esito = LeggiStraGeo((dir.percorso() / "manca.geo").string());
    EXPECT_FALSE(esito);
    EXPECT_EQ(Mod.DatiCaricati, 0);
    ASSERT_EQ(Mostrati().size(), 1u);
    EXPECT_NE(Mostrati()[0].testo.find("manca.geo"), std::string::npos);
}

TEST_F(StraGeo, WriterWritesNoGroundwaterBelowTheLayersInTheFileOnly) {
    struct Caso {
        std::vector<Single> spessori;
        Single falda;
        Single attesa;
    } casi[] = {
        {{300, 700}, 1000, -1},  {{300, 700}, 1200, -1}, {{300, 700}, 999.5f, 999.5f},
        {{}, 0, -1},             {{300, 700}, -1, -1},   {{1000}, 250, 250},
    };
    for (const auto& c : casi) {
        ModelloVuoto();
        ImpostazioniFixture();
        Mod.PercorsoStraGeo = (dir.percorso() / "stra.geo").string();
        Mod.NumStratigrafie = 1;
        Mod.MaxIdStratigrafie = 1;
        Mod.Stratigrafie.ridimensiona(1);
        Mod.Stratigrafie[0] = Intestazione(1, "S", c.falda, static_cast<Long>(c.spessori.size()), 0);
        Mod.Strati.ridimensiona(1, 2);
        for (std::size_t k = 0; k < c.spessori.size(); ++k)
            Mod.Strati(1, static_cast<Long>(k) + 1) = Strato_(0, "", c.spessori[k], Terreno{});
        ASSERT_TRUE(ScriviStraGeo());
        const auto righe = Righe(dir.leggi("stra.geo"));
        EXPECT_EQ(righe.at(kS1 + 2), FormattaNumero(c.attesa, 8)) << c.falda;  // in the file
        EXPECT_EQ(Mod.Stratigrafie[0].QuotaFalda, c.falda) << c.falda;          // the store keeps the job's
        ASSERT_TRUE(ScriviStraGeo());
        EXPECT_EQ(dir.leggi("stra.geo"), Unisci(righe)) << c.falda;  // written again, the same file
    }
}

// A zero Kh is handed back as the model's Kh (the inertial effects on), a
// zero angle as zero, whatever the last calculation left in memory; the
// settings stay as the job holds them.
TEST_F(StraGeo, WriterFormsZeroSettingsFromTheJobAlone) {
    std::string primo;
    for (const auto& [khLasciato, fiLasciato] : {std::pair<Single, Long>{0, 0}, {0.15f, 31}, {0.3f, 38}}) {
        ModelloVuoto();
        Mod.PercorsoStraGeo = (dir.percorso() / "stra.geo").string();
        ImpostazioniFixture();
        StratigrafieFixture();
        Imp.KhUtente = 0;
        Imp.FiPianoFondazione = 0;
        Imp.EffettiInerziali = 1;
        Imp.KhModello = 0.25f;
        Imp.KhEffettiInerziali = khLasciato;
        Imp.FiEffettiInerziali = fiLasciato;
        ASSERT_TRUE(ScriviStraGeo());
        const std::string scritto = dir.leggi("stra.geo");
        const auto righe = Righe(scritto);
        EXPECT_EQ(righe[45], "0.250000") << khLasciato;
        EXPECT_EQ(righe[46], " 0 ") << fiLasciato;
        EXPECT_EQ(Imp.KhUtente, 0) << khLasciato;
        EXPECT_EQ(Imp.FiPianoFondazione, 0) << fiLasciato;
        if (primo.empty()) primo = scritto;
        EXPECT_EQ(scritto, primo) << khLasciato;
    }
}

// Without stratigraphies nothing is written, and the caller hears it: a
// success would say that the file was handed back.
TEST_F(StraGeo, WithoutStratigraphiesNothingIsWritten) {
    ImpostazioniFixture();
    Scrivi("contenuto di prima");
    Esito e = ScriviStraGeo();
    EXPECT_FALSE(e);
    EXPECT_EQ(e.messaggio, TestoStraGeoSenzaStratigrafie());
    EXPECT_NE(e.messaggio.find(Mod.PercorsoStraGeo), std::string::npos);
    EXPECT_EQ(dir.leggi("stra.geo"), "contenuto di prima");
    std::filesystem::remove(Mod.PercorsoStraGeo);
    e = ScriviStraGeo();
    EXPECT_FALSE(e);
    EXPECT_FALSE(std::filesystem::exists(Mod.PercorsoStraGeo));
}

// A write that fails leaves the old file and the job as they were: a water
// level below the layers, which the written file would clear, stays.
TEST_F(StraGeo, FailedWriteIsReportedAndLeavesTheOldFile) {
    ImpostazioniFixture();
    StratigrafieFixture();
    ASSERT_GE(Mod.NumStratigrafie, 1);
    Mod.Stratigrafie[0].QuotaFalda = 1.0e6f;
    Scrivi("x", "cartella");
    Mod.PercorsoStraGeo = (dir.percorso() / "cartella" / "stra.geo").string();
    const Esito esito = ScriviStraGeo();
    EXPECT_FALSE(esito);
    EXPECT_NE(esito.messaggio.find("stra.geo"), std::string::npos) << esito.messaggio;
    EXPECT_EQ(dir.leggi("cartella"), "x");
    EXPECT_EQ(Mod.Stratigrafie[0].QuotaFalda, 1.0e6f);

    Scrivi("prima");
    Mod.PercorsoStraGeo = (dir.percorso() / "stra.geo").string();
    RifiutaEnnesimaScrittura(1, ENOSPC);
    const Esito rifiutato = ScriviStraGeo();
    RifiutaEnnesimaScrittura(0, 0);
    EXPECT_FALSE(rifiutato);
    EXPECT_NE(rifiutato.messaggio.find("(spazio su disco esaurito)"), std::string::npos) << rifiutato.messaggio;
    EXPECT_EQ(dir.leggi("stra.geo"), "prima");
    EXPECT_EQ(Mod.Stratigrafie[0].QuotaFalda, 1.0e6f);

    Mod.PercorsoStraGeo.clear();
    EXPECT_FALSE(ScriviStraGeo());
}

TEST_F(StraGeo, ReplacesTheOldFileWithoutLeavingTemporaryFiles) {
    ImpostazioniFixture();
    StratigrafieFixture();
    Scrivi(std::string(20000, 'v'));
    ASSERT_TRUE(ScriviStraGeo());
    EXPECT_EQ(dir.leggi("stra.geo"), LeggiDati("stra_v20.geo"));
    std::size_t file = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.percorso())) file += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(file, 1u);
}

TEST_F(StraGeo, OldFormsOfVersion5And4) {
    for (const int versione : {5, 4}) {
        SCOPED_TRACE("version " + std::to_string(versione));
        ModelloVuoto();
        ImpostazioniFixture();
        Mod.Normativa = 2;
        Mod.NomeDatabaseTerreni = "";
        messaggi.registro.messaggi.clear();
        const Esito esito = LeggiStraGeo(Scrivi(StraGeoVecchio(versione)));
        ASSERT_TRUE(esito) << esito.messaggio;
        EXPECT_TRUE(Mostrati().empty());
        EXPECT_EQ(Mod.DatiCaricati, 1);
        EXPECT_EQ(Mod.NomeArchivioStratigrafie, "C:\\Vecchi, 5.str");
        EXPECT_EQ(Imp.TeoriaPortanza, 4);
        EXPECT_EQ(Imp.TeoriaRoccia, 2);  // stored 0: kept
        EXPECT_EQ(Imp.PercStatoTensionaleWinkler, 0.3f);
        EXPECT_EQ(Imp.PercCaricoNettoCompensata, versione == 5 ? 12.5f : 10.0f);
        EXPECT_EQ(Imp.KhUtente, versione == 5 ? 0.07f : 0.05f);
        EXPECT_EQ(Mod.Normativa, versione == 5 ? 5 : 2);
        EXPECT_EQ(Imp.FattoriM1M2[1], versione == 5 ? 1.0f : 1.05f);
        // The stratigraphies keep their stored ids; the soils database is
        // rebuilt from their archives.
        EXPECT_EQ(Mod.Stratigrafie[0].Id, 4);
        EXPECT_EQ(Mod.Stratigrafie[1].Id, 9);
        EXPECT_EQ(Mod.UltimoIdStratigrafia, 9);
        EXPECT_EQ(Mod.Strati(4, 1).Terreno.Phi, 30);
        EXPECT_EQ(Mod.Strati(9, 1).CodiceTerreno, 2);
        EXPECT_EQ(Mod.TerreniArchivio(9, 1).Codice, 2);
        EXPECT_EQ(Mod.NumTerreniDatabase, 2);
    }
}

TEST_F(StraGeo, OldFormFailuresAreReportedWithTheirRecord) {
    std::string troncato = StraGeoVecchio(5);
    troncato.resize(252 * 100);  // inside the parameter run
    struct Caso {
        const char* nome;
        std::string dati;
        const char* atteso;
    } casi[] = {
        {"truncated", troncato, ", record 101:"},
        {"count of skipped texts beyond the file", StraGeoVecchio(4, 100000), ", record "},
        {"a text file announcing version 5", "VERSIONE 5\r\n 1 \r\n", ", record "},
    };
    for (const auto& c : casi) {
        ModelloVuoto();
        StoreDiPartenza();
        messaggi.registro.messaggi.clear();
        const Istantanea prima;
        const std::string percorso = Scrivi(c.dati, "vecchio.geo");
        EXPECT_FALSE(LeggiStraGeo(percorso)) << c.nome;
        EXPECT_EQ(Mod.DatiCaricati, 0) << c.nome;
        EXPECT_TRUE(Istantanea() == prima) << c.nome;
        ASSERT_EQ(Mostrati().size(), 1u) << c.nome;
        EXPECT_NE(Mostrati()[0].testo.find(percorso + c.atteso), std::string::npos) << Mostrati()[0].testo;
    }
}

// The old random-access form cut at every record boundary and inside every
// record up to the start of the last one: each cut fails naming the file and
// a record, and leaves the model as it was. The unused tail of the last
// record is never read, so a file that lacks only that tail is whole.
TEST_F(StraGeo, OldFormCutAtEveryRecordFailsAndKeepsTheModel) {
    for (int versione : {4, 5}) {
        const std::string intero = StraGeoVecchio(versione);
        ASSERT_EQ(intero.size() % 252, 0u);
        const std::string percorso = (dir.percorso() / "tagliato.geo").string();
        for (std::size_t fine = 0; fine + 252 <= intero.size(); fine += 126) {
            ModelloVuoto();
            StoreDiPartenza();
            messaggi.registro.messaggi.clear();
            const Istantanea prima;
            Scrivi(intero.substr(0, fine), "tagliato.geo");
            EXPECT_FALSE(LeggiStraGeo(percorso)) << "version " << versione << ", cut at byte " << fine;
            EXPECT_EQ(Mod.DatiCaricati, 0) << "version " << versione << ", cut at byte " << fine;
            EXPECT_TRUE(Istantanea() == prima) << "version " << versione << ", cut at byte " << fine;
            ASSERT_EQ(Mostrati().size(), 1u) << "version " << versione << ", cut at byte " << fine;
            EXPECT_NE(Mostrati()[0].testo.find(percorso + ", record "), std::string::npos)
                << "version " << versione << ", cut at byte " << fine << ": " << Mostrati()[0].testo;
        }
        ModelloVuoto();
        StoreDiPartenza();
        Scrivi(intero.substr(0, intero.size() - 126), "tagliato.geo");
        EXPECT_TRUE(LeggiStraGeo(percorso)) << "version " << versione;
    }
}

TEST_F(StraGeo, OldFormReaderRefusesANewerHead) {
    StoreDiPartenza();
    const Istantanea prima;
    EXPECT_FALSE(LeggiStraGeoBin(Scrivi(StraGeoVecchio(6))));
    EXPECT_EQ(Mod.DatiCaricati, 0);
    EXPECT_TRUE(Istantanea() == prima);
    ASSERT_EQ(Mostrati().size(), 1u);
    EXPECT_NE(Mostrati()[0].testo.find("versione 6"), std::string::npos) << Mostrati()[0].testo;
}

TEST_F(StraGeo, ReadThenSoilsDatabaseRebuilt) {
    EXPECT_TRUE(LeggiStraGeo(PercorsoDati("stra_v20.geo")));
    EXPECT_EQ(Mod.NumStratigrafie, 2);
    Mod.NumTerreniDatabase = 0;
    DatabaseTerreniDaStratigrafia();
    EXPECT_EQ(Mod.NumTerreniDatabase, 2);
}
