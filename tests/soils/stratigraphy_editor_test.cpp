/*
 * Tests the stratigraphy editor without its window: closing and saving, new archives, the
 * prototype database, stratigraphies, their archive soils, layers and the drawn column. The
 * functions work on the global Mod and on the state in EditorStrat(), which the fixture resets
 * before each test. The helper Stratigrafie fills the tables, a test then calls the editor
 * functions and reads back tables, flags and recorded messages. Answers to questions are queued in
 * registro_.risposte before the call that asks them. Stratigraphies are held by position from 0,
 * but their layers and archive soils are addressed by Id and counted from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "core/store.h"
#include "core/stored_forms.h"
#include "exchange/soils_merge.h"
#include "exchange/stra_geo.h"
#include "exchange/strat_block.h"
#include "soils/soil_panel.h"
#include "soils/stratigraphy_editor.h"
#include "soils/trn_file.h"
#include "tests/support/temp_dir.h"

using namespace vantora;

namespace {

// Soils made here differ only in code, name and hatch. Since the code does not count when the
// import looks for equal soils, tests that need different soils give them different names.
Terreno Suolo(Long codice, const std::string& nome, Long retino = 2) {
    Terreno t;
    t.Codice = codice;
    t.Nome = nome;
    t.Comportamento = 2;
    t.Gamma = 0.0018f;
    t.Phi = 30;
    t.Retino = retino;
    return t;
}

class EditorStratigrafieTest : public ::testing::Test {
protected:
    // The editor's state is spread over several globals besides Mod. Each is reset here, because
    // colours, sources or an undo copy left by one test would change the result of the next.
    void SetUp() override {
        Mod = Modello{};
        Imp = Impostazioni{};
        InizializzaDati();
        OrigineTerreniDatabase = Vettore<Testo40>{};
        ColoreTerreniArchivio = Matrice<Long>{};
        EditorStrat() = StatoEditorStratigrafie{};
        ImpostaMessaggi(&registro_);
        // Known names for the archive and the database, so that tests can tell when a function
        // changes them. "Anonimo" is also the database name under which the prototype is loaded;
        // with "mio.trn" the loader leaves everything alone.
        Mod.NomeArchivioStratigrafie = "Lavoro.str";
        Mod.NomeDatabaseTerreni = "Anonimo";
    }
    void TearDown() override {
        // The recorder goes away with the fixture, so its pointer is withdrawn first.
        ImpostaMessaggi(nullptr);
        ImpostaCartellaProgramma("");
        Mod.LinguaInglese = 0;
    }
    // Stratigraphies with the given ids and layer counts; every layer
    // carries archive soil 1 of its stratigraphy unless `completi` is false
    // for the last one.
    void Stratigrafie(const std::vector<std::pair<Long, Long>>& voci, bool completi = true) {
        Mod.NumStratigrafie = static_cast<Long>(voci.size());
        Mod.Stratigrafie.ridimensiona(Mod.NumStratigrafie);
        Long maxId = 0;
        for (std::size_t i = 0; i < voci.size(); ++i) {
            Stratigrafia& s = Mod.Stratigrafie[static_cast<Long>(i)];
            s.Id = voci[i].first;
            s.Nome = "S" + std::to_string(voci[i].first);
            s.NumStrati = voci[i].second;
            s.NumTerreni = 1;
            s.QuotaFalda = -1;
            maxId = std::max(maxId, s.Id);
        }
        // Both counters start from the highest Id and not from the number of entries: Ids 1 and 5
        // give 5, so the next stratigraphy gets Id 6.
        Mod.UltimoIdStratigrafia = maxId;
        Mod.MaxIdStratigrafie = maxId;
        // The tables take their size from the layer and soil counts set in the loop above, which
        // is why a second loop fills them.
        RidimensionaStrati();
        RidimensionaArchivi();
        for (std::size_t i = 0; i < voci.size(); ++i) {
            const Stratigrafia& s = Mod.Stratigrafie[static_cast<Long>(i)];
            Mod.TerreniArchivio(s.Id, 1) = Suolo(10 + s.Id, "Sabbia " + std::to_string(s.Id));
            Mod.OrigineTerreniArchivio(s.Id, 1) = "prototipo.trn";
            // The colour equals the soil's code, 11 for Id 1 and 12 for Id 2, so each
            // stratigraphy's soil can be told by either.
            ImpostaColoreArchivio(s.Id, 1, 10 + s.Id);
            for (Long l = 1; l <= s.NumStrati; ++l) {
                // Thicknesses grow with the layer, 100, 200, 300, so a layer that moved can be
                // recognised by its value.
                Mod.Strati(s.Id, l).Spessore = 100.0f * static_cast<Single>(l);
                const bool senza = !completi && i + 1 == voci.size() && l == s.NumStrati;
                if (!senza) AssegnaStrato(s.Id, l, 1);
            }
        }
        Mod.StratigrafiaCorrente = 0;
    }
    // Writes the layer directly in the tables and leaves its thickness alone. The code is set
    // together with the soil because a layer whose CodiceTerreno is 0 is one without a soil.
    void AssegnaStrato(Long id, Long l, Long j) {
        Strato& st = Mod.Strati(id, l);
        st.Terreno = Mod.TerreniArchivio(id, j);
        st.CodiceTerreno = st.Terreno.Codice;
        st.Origine = Mod.OrigineTerreniArchivio(id, j);
    }
    RegistroMessaggi registro_;
};

// --- Re-dimensioning ------------------------------------------------------------------

TEST_F(EditorStratigrafieTest, LayerTableShrinksAfterTheLongestStratigraphyGoesAndIdsNeverDrop) {
    // Id 2 is the longest with 5 layers and sits at position 1. Once it is gone the longest has 3,
    // so the table narrows from 5 columns to 3.
    Stratigrafie({{1, 2}, {2, 5}, {3, 3}});
    ASSERT_EQ(Mod.Strati.colonne(), 5);
    // Id 3 moves from position 2 to position 1, but its layers must stay in row 3, since rows go
    // by Id.
    const Strato terzo = Mod.Strati(3, 3);
    Mod.StratigrafiaCorrente = 1;
    EXPECT_EQ(CancellaElementoMatrice(1), 0);
    EXPECT_EQ(Mod.Strati.colonne(), 3);
    EXPECT_EQ(Mod.Strati(3, 3), terzo);
    EXPECT_EQ(Mod.MaxIdStratigrafie, 3);
    EXPECT_EQ(Mod.NumStratigrafie, 2);
    EXPECT_EQ(Mod.Stratigrafie[1].Id, 3);
    EXPECT_EQ(Mod.Stratigrafie.limite(), 2);  // one spare
    // Removing the stratigraphy with the highest id keeps MaxIdStratigrafie.
    Mod.StratigrafiaCorrente = 1;
    CancellaElementoMatrice(1);
    EXPECT_EQ(Mod.MaxIdStratigrafie, 3);
    // Only Id 1 is left, yet the table still has three rows: they follow the highest Id given so
    // far, not the number of stratigraphies.
    EXPECT_EQ(Mod.Strati.righe(), 3);
}

TEST_F(EditorStratigrafieTest, ArchiveColoursFollowIdsAndSoilsBeyondTheFixedBounds) {
    Stratigrafie({{1, 1}});
    // A 51st soil and an id above 1000 are written without a throw.
    Mod.Stratigrafie[0].NumTerreni = 51;
    RidimensionaArchivi();
    ImpostaColoreArchivio(1, 51, 1001);
    EXPECT_EQ(ColoreArchivio(1, 51), 1001);
    // No stratigraphy has Id 1500: writing a colour enlarges the table by itself and must keep the
    // colours already there.
    ImpostaColoreArchivio(1500, 3, 9);
    EXPECT_EQ(ColoreArchivio(1500, 3), 9);
    EXPECT_EQ(ColoreArchivio(1, 51), 1001);
    // Reading outside the table gives 0, the same as a place without a colour.
    EXPECT_EQ(ColoreArchivio(99999, 1), 0);
    EXPECT_GE(ColoreTerreniArchivio.righe(), 1000);
}

// --- Closing -------------------------------------------------------------------------------

struct CasoChiusura {
    const char* nome;
    // Launch mode, copied to Mod.ModoInterazione; it decides whether closing asks to save and
    // writes "stra.geo".
    int modo;
    bool incompleto;
    // Value forced into the modified flag after the edit, so a case can have changed tables and
    // still count as not modified.
    int modificato;
    // Answers in the order the questions come. When they run out, the question is answered as a
    // box closed without a button.
    std::vector<Risposta> risposte;
    bool chiude;
    bool scritto;
    // Expected Mod.DatiCaricati after the attempt to close, whether or not the editor closed.
    Long datiCaricati;
    int domande;
    bool tabelleRipristinate;  // the tables went back to the undo copy
};

class ChiusuraTest : public EditorStratigrafieTest, public ::testing::WithParamInterface<CasoChiusura> {};

TEST_P(ChiusuraTest, QuestionsRestoreAndWrite) {
    const CasoChiusura& c = GetParam();
    test::CartellaTemporanea cartella;
    Mod.PercorsoStraGeo = (cartella.percorso() / "stra.geo").string();
    Mod.ModoInterazione = static_cast<Integer>(c.modo);
    Stratigrafie({{1, 2}});
    // The soils numbered job-wide, as every load leaves them.
    ASSERT_TRUE(UnisciTerreniStratigrafie());
    AvviaStatoEditor();
    // The undo copy is taken before the edit, so `copia` holds the tables without it and any later
    // match with `copia` means that they were restored.
    PrendiCopiaAnnulla();
    const auto copia = Mod.Strati;
    if (c.incompleto) {
        std::string r;
        // Adds a layer below the first. It has no soil yet, which is what makes the job
        // incomplete.
        InserisciStrato(1, false, r);
    } else {
        // Changes the first layer from 100 to 250, so the tables differ from the copy while every
        // layer keeps its soil.
        ConfermaSpessore(1, "250");
    }
    EditorStrat().Modificato = static_cast<Integer>(c.modificato);
    // The tables as edited: unless closing restores the copy, it must leave them exactly like
    // this.
    const auto prima = Mod.Strati;
    registro_.risposte.assign(c.risposte.begin(), c.risposte.end());
    registro_.risposta = Risposta::Annulla;  // a box closed without a button

    EXPECT_EQ(ChiudiEditorStratigrafie(), c.chiude);
    EXPECT_EQ(std::filesystem::exists(cartella.percorso() / "stra.geo"), c.scritto);
    EXPECT_EQ(Mod.DatiCaricati, c.datiCaricati);
    EXPECT_EQ(static_cast<int>(registro_.messaggi.size()), c.domande);
    EXPECT_EQ(Mod.Strati == copia, c.tabelleRipristinate);
    if (!c.tabelleRipristinate) {
        EXPECT_EQ(Mod.Strati, prima);
    }
    // Only a successful close clears the flag. When the editor stays open the flag keeps its
    // value, so the next attempt asks again.
    EXPECT_EQ(EditorStrat().Modificato, c.chiude ? 0 : c.modificato);
    for (const auto& m : registro_.messaggi) {
        EXPECT_EQ(m.icona, Icona::Avviso);
        EXPECT_EQ(m.titolo, TitoloAvviso());
    }
}

using R = Risposta;
// In modes 0 and 3 a complete edit closes without a question; in modes 1 and 2 it asks to save.
// With a layer lacking a soil another question comes first, and only Yes goes on, restoring the
// undo copy. In mode 2 Yes followed by Cancel must leave the tables as edited: cancelling the
// second question also takes back the restoring agreed to in the first.
INSTANTIATE_TEST_SUITE_P(
    Casi, ChiusuraTest,
    ::testing::Values(
        CasoChiusura{"StandAloneCompleto", 0, false, 1, {}, true, false, 0, 0, false},
        CasoChiusura{"StandAloneIncompletoSi", 0, true, 1, {R::Si}, true, false, 0, 1, true},
        CasoChiusura{"StandAloneIncompletoNo", 0, true, 1, {R::No}, false, false, 0, 1, false},
        CasoChiusura{"StandAloneIncompletoChiuso", 0, true, 1, {}, false, false, 0, 1, false},
        CasoChiusura{"Modo1CompletoSi", 1, false, 1, {R::Si}, true, true, 0, 1, false},
        CasoChiusura{"Modo1CompletoNo", 1, false, 1, {R::No}, true, false, 0, 1, false},
        CasoChiusura{"Modo1CompletoAnnulla", 1, false, 1, {R::Annulla}, false, false, 0, 1, false},
        CasoChiusura{"Modo1CompletoChiuso", 1, false, 1, {}, false, false, 0, 1, false},
        CasoChiusura{"Modo1NonModificato", 1, false, 0, {}, true, false, 0, 0, false},
        CasoChiusura{"Modo2CompletoAnnulla", 2, false, 1, {R::Annulla}, false, false, 1, 1, false},
        CasoChiusura{"Modo2IncompletoSiAnnulla", 2, true, 1, {R::Si, R::Annulla}, false, false, 0, 2, false},
        CasoChiusura{"Modo2IncompletoSiSi", 2, true, 1, {R::Si, R::Si}, true, true, 0, 2, true},
        CasoChiusura{"Modo3Modificato", 3, false, 1, {}, true, false, 0, 0, false},
        CasoChiusura{"Modo4Incompleto", 4, true, 1, {R::Si}, true, false, 0, 1, true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(EditorStratigrafieTest, ClosingIncompleteWithoutUndoCopyRestoresTheTablesAsLoaded) {
    // Read already incomplete: no copy was taken since loading.
    Stratigrafie({{1, 2}}, false);
    // The tables have to be in place before this call: with no undo copy to go back to, the 100
    // expected at the end can only come from what was kept when the editor started.
    AvviaStatoEditor();
    const auto caricate = Mod.Stratigrafie;
    ConfermaSpessore(1, "300");
    registro_.risposte = {Risposta::Si};
    EXPECT_TRUE(ChiudiEditorStratigrafie());
    EXPECT_EQ(Mod.Stratigrafie, caricate);  // entry 0 still there
    EXPECT_EQ(Mod.NumStratigrafie, 1);
    EXPECT_FLOAT_EQ(Mod.Strati(1, 1).Spessore, 100.0f);
}

TEST_F(EditorStratigrafieTest, RestoringTheCopyOfANewArchiveLeavesBothNamesAnonymous) {
    Mod.NomeDatabaseTerreni = "prototipo.trn";
    AvviaStatoEditor();
    AzzeraArchivioStratigrafie();
    // Taken after the archive was emptied, so restoring it gives no stratigraphies and a last Id
    // of 0.
    PrendiCopiaAnnulla();
    AggiungiStratigrafia(NomeNuovaStratigrafia(1));
    // The new stratigraphy's first layer has no soil, so closing asks its question and the queued
    // Yes brings the copy back.
    PrimoStratoSeVuota(Mod.Stratigrafie[0]);
    registro_.risposte = {Risposta::Si};
    EXPECT_TRUE(ChiudiEditorStratigrafie());
    EXPECT_EQ(Mod.NumStratigrafie, 0);
    EXPECT_EQ(Mod.UltimoIdStratigrafia, 0);
    EXPECT_EQ(Mod.NomeArchivioStratigrafie, "Anonimo");
    EXPECT_EQ(Mod.NomeDatabaseTerreni, "Anonimo");
}

// The window stays as closing found it, a layer without soil included
// (the first question's Yes would have dropped it).
TEST_F(EditorStratigrafieTest, AFailingStraGeoWriteKeepsTheWindowOpenAndNamesTheFile) {
    for (const bool incompleto : {false, true}) {
        SCOPED_TRACE(incompleto ? "layer without soil" : "complete");
        registro_.messaggi.clear();
        test::CartellaTemporanea cartella;
        // The folder "manca" is not created, so "stra.geo" cannot be written there.
        Mod.PercorsoStraGeo = (cartella.percorso() / "manca" / "stra.geo").string();
        Mod.ModoInterazione = 1;
        Stratigrafie({{1, 2}});
        AvviaStatoEditor();
        PrendiCopiaAnnulla();
        ConfermaSpessore(1, "250");
        if (incompleto) {
            std::string r;
            InserisciStrato(1, false, r);
        }
        EditorStrat().Modificato = 1;
        const auto prima = Mod.Strati;
        // Both names are kept for comparison, because restoring an undo copy can change them and a
        // failed close must leave them alone.
        const auto nomi = std::pair(Mod.NomeArchivioStratigrafie, Mod.NomeDatabaseTerreni);
        // The incomplete job is asked two questions, about the layer without soil and about
        // saving; the complete one is asked only the second.
        registro_.risposte = incompleto ? std::deque<Risposta>{Risposta::Si, Risposta::Si} : std::deque<Risposta>{Risposta::Si};
        EXPECT_FALSE(ChiudiEditorStratigrafie());
        EXPECT_EQ(EditorStrat().Modificato, 1);
        EXPECT_EQ(Mod.Strati, prima);
        EXPECT_EQ(std::pair(Mod.NomeArchivioStratigrafie, Mod.NomeDatabaseTerreni), nomi);
        // At least one question plus the failure message, which comes last and must name the file.
        ASSERT_GE(registro_.messaggi.size(), 2u);
        EXPECT_NE(registro_.messaggi.back().testo.find("stra.geo"), std::string::npos);
    }
}

TEST_F(EditorStratigrafieTest, AWrittenStraGeoReadsBackWithTheEdit) {
    // The default factors, as the program starts with (a factor of 0 is
    // refused by the reader).
    DefaultSuperficiali();
    DefaultProfonde();
    test::CartellaTemporanea cartella;
    Mod.PercorsoStraGeo = (cartella.percorso() / "stra.geo").string();
    Mod.ModoInterazione = 1;
    Stratigrafie({{1, 2}, {2, 1}});
    AvviaStatoEditor();
    ConfermaSpessore(2, "150,5");
    registro_.risposte = {Risposta::Si};
    ASSERT_TRUE(ChiudiEditorStratigrafie());
    // Overwrites the value in memory, so that the 150.5 read below can only come from the file.
    Mod.Strati(1, 2).Spessore = 1;
    ASSERT_TRUE(LeggiStraGeo(Mod.PercorsoStraGeo));
    EXPECT_FLOAT_EQ(Mod.Strati(1, 2).Spessore, 150.5f);
}

// A name applied by Enter in the list is an edit like any other: closing in
// launch mode 1 asks about it and writes it. Applying the same name again
// (each entry into the list does) changes nothing.
TEST_F(EditorStratigrafieTest, ARenameAloneIsSavedOnClosing) {
    DefaultSuperficiali();
    DefaultProfonde();
    test::CartellaTemporanea cartella;
    Mod.PercorsoStraGeo = (cartella.percorso() / "stra.geo").string();
    Mod.ModoInterazione = 1;
    Stratigrafie({{1, 2}, {2, 1}});
    Mod.Stratigrafie[1].Nome = "Vecchio";
    AvviaStatoEditor();
    // Old and new name are the same, so the flag must stay at 0. Otherwise just entering the list
    // would bring up the save question on closing.
    RinominaStratigrafia(1, "Vecchio", "Vecchio");
    EXPECT_EQ(EditorStrat().Modificato, 0);
    RinominaStratigrafia(1, "Vecchio", "Prova GUI");
    EXPECT_EQ(EditorStrat().Modificato, 1);
    registro_.risposte = {Risposta::Si};
    ASSERT_TRUE(ChiudiEditorStratigrafie());
    ASSERT_EQ(registro_.messaggi.size(), 1u);
    EXPECT_EQ(registro_.messaggi[0].testo, TestoSalvaModifiche());
    // Replaces the name in memory, so that the one checked afterwards is known to come from the
    // file.
    Mod.Stratigrafie[1].Nome = "altro";
    ASSERT_TRUE(LeggiStraGeo(Mod.PercorsoStraGeo));
    EXPECT_EQ(Mod.Stratigrafie[1].Nome.rifilato(), "Prova GUI");
}

// --- New archive and prototype ------------------------------------------------------------------

TEST_F(EditorStratigrafieTest, NewArchiveNameByLaunchMode) {
    Mod.TitoloLavoro = "Job";
    // Mode 0 uses a fixed name, while the other modes tried take the job's title and add ".str".
    const std::vector<std::pair<int, std::string>> casi{{0, "Nuovo Archivio.str"}, {1, "Job.str"}, {2, "Job.str"},
                                                        {4, "Job.str"}};
    for (const auto& [modo, nome] : casi) {
        Mod.ModoInterazione = static_cast<Integer>(modo);
        AzzeraArchivioStratigrafie();
        EXPECT_EQ(Mod.NomeArchivioStratigrafie, nome) << modo;
        EXPECT_EQ(Mod.NumStratigrafie, 0);
        // With no stratigraphies left the layer table still keeps one row, so it is not without
        // size.
        EXPECT_EQ(Mod.Strati.righe(), 1);
        EXPECT_EQ(EditorStrat().Modificato, 1);
    }
}

struct CasoPrototipo {
    const char* nome;
    bool inglese;
    // Length given to the file. A soil takes 204 bytes, so 612 is three whole soils and 306 one
    // and a half.
    int byte;  // -1: no file
    bool letto;
    Long numero;
    // Number of messages expected, which separates an empty file, read without a word, from a
    // missing or a cut one.
    std::size_t messaggi;
};

class PrototipoTest : public EditorStratigrafieTest, public ::testing::WithParamInterface<CasoPrototipo> {};

TEST_P(PrototipoTest, LoadsWhatTheFileHolds) {
    const CasoPrototipo& c = GetParam();
    test::CartellaTemporanea programma;
    ImpostaCartellaProgramma(programma.str());
    Mod.LinguaInglese = c.inglese ? 1 : 0;
    std::filesystem::create_directories(programma.percorso() / "Data");
    if (c.byte >= 0) {
        Vettore<Terreno> t(3);
        // The name holds a byte above 127, so the file is not plain ASCII. The number is joined at
        // run time: written inside the literal, its digit would be read as part of the hexadecimal
        // escape.
        for (Long i = 1; i <= 3; ++i) t[i] = Suolo(i, "T\x81" + std::to_string(i));
        std::string b = ByteFileTerreni(t, 3);
        // Cuts the three soils down to the length of the case; 0 leaves an empty file.
        b.resize(static_cast<std::size_t>(c.byte), '\0');
        programma.scrivi(c.inglese ? "Data/prototype.trn" : "Data/prototipo.trn", b);
    }
    EXPECT_EQ(CaricaPrototipoEditor(), c.letto);
    EXPECT_EQ(Mod.NumTerreniDatabase, c.numero);
    EXPECT_EQ(registro_.messaggi.size(), c.messaggi);
    EXPECT_EQ(OrigineTerreniDatabase.limite(), c.numero);
    if (c.letto) {
        EXPECT_EQ(Mod.NomeDatabaseTerreni, c.inglese ? "prototype.trn" : "prototipo.trn");
        // After loading, a soil's colour is its position in the list; the last one is checked, 3
        // for a full file and 2 for the cut one.
        EXPECT_EQ(Mod.ColoriTerreniDatabase[c.numero], c.numero);
        EXPECT_EQ(OrigineTerreniDatabase[1].rifilato(), Mod.NomeDatabaseTerreni);
        EXPECT_EQ(VociDatabase(true).size(), static_cast<std::size_t>(c.numero));
    } else {
        EXPECT_EQ(Mod.NomeDatabaseTerreni, "Anonimo");
    }
}

// The file of 306 bytes counts as two soils, the half record included, and gives one message. The
// empty file gives no soils and no message, the missing one no soils and one message.
INSTANTIATE_TEST_SUITE_P(Casi, PrototipoTest,
                         ::testing::Values(CasoPrototipo{"Italiano", false, 612, true, 3, 0},
                                           CasoPrototipo{"Inglese", true, 612, true, 3, 0},
                                           CasoPrototipo{"Mancante", false, -1, false, 0, 1},
                                           CasoPrototipo{"Vuoto", false, 0, false, 0, 0},
                                           CasoPrototipo{"Troncato306", false, 306, true, 2, 1}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(EditorStratigrafieTest, MissingPrototypeMessageIsTheTwoLineText) {
    test::CartellaTemporanea programma;
    ImpostaCartellaProgramma(programma.str());
    CaricaPrototipoEditor();
    ASSERT_EQ(registro_.messaggi.size(), 1u);
    EXPECT_EQ(registro_.messaggi[0].testo,
              "Il database 'prototipo.trn' dei terreni non è stato trovato!\n"
              "Utilizzare il comando 'Database terreni' per renderne uno disponibile.");
    // A loaded database stays as it is.
    Mod.NomeDatabaseTerreni = "mio.trn";
    // The file is still missing, so a second message would show that the loader had looked for it
    // although a database is loaded.
    EXPECT_FALSE(CaricaPrototipoEditor());
    EXPECT_EQ(registro_.messaggi.size(), 1u);
}

// --- Stratigraphies ---------------------------------------------------------------------------------

TEST_F(EditorStratigrafieTest, NewStratigraphyNumber) {
    struct Caso {
        std::vector<std::string> nomi;
        // Empty when the number read from a name is too large to give a next one.
        std::optional<Long> atteso;
    };
    // The result is the highest number found plus one: 1, 4 and 2 give 5, and "Argille" plays no
    // part. "1 2" is read as 12 and gives 13. 2147483646 is the last number that still has a
    // successor in a Long.
    const std::vector<Caso> casi{
        {{}, 1},
        {{"Nuova stratigrafia n. 1", "Nuova stratigrafia n. 4", "Argille", "Nuova stratigrafia n. 2"}, 5},
        {{"Nuova stratigrafia n. 1 2"}, 13},     // blanks ignored
        {{"Nuova stratigrafia n. 7b"}, 8},       // stops at the letter
        {{"Nuova stratigrafia n. abc"}, 1},      // no number: 0
        {{"  Nuova stratigrafia n. 3"}, 1},      // the number is read at fixed places: shifted, it is not found
        {{"Nuova stratigrafia n. 9999999999999"}, std::nullopt},
        {{"Nuova stratigrafia n. 2147483646"}, 2147483647},
    };
    for (const Caso& c : casi) {
        // Only the names are filled in, as the number is worked out from them and not from Ids or
        // layers.
        Mod.NumStratigrafie = static_cast<Long>(c.nomi.size());
        Mod.Stratigrafie.ridimensiona(Mod.NumStratigrafie);
        for (std::size_t i = 0; i < c.nomi.size(); ++i) Mod.Stratigrafie[static_cast<Long>(i)].Nome = c.nomi[i];
        EXPECT_EQ(NumeroNuovaStratigrafia(), c.atteso) << (c.nomi.empty() ? "" : c.nomi[0]);
    }
    EXPECT_EQ(NomeNuovaStratigrafia(5), "Nuova stratigrafia n. 5");
}

TEST_F(EditorStratigrafieTest, NewStratigraphyRefusals) {
    Stratigrafie({{1, 1}}, false);
    EXPECT_EQ(RifiutoNuovaStratigrafia(), TestoStratiSenzaTerreno());
    Mod.LinguaInglese = 1;
    EXPECT_EQ(RifiutoNuovaStratigrafia(), "There are layers that have not the soil assigned!");
    Mod.LinguaInglese = 0;
    Stratigrafie({{1, 1}});
    EXPECT_EQ(RifiutoNuovaStratigrafia(), "");
    // The highest Id a stratigraphy may have. Every layer has its soil here, so the refusal can
    // only come from the Id.
    Mod.UltimoIdStratigrafia = 32767;
    EXPECT_NE(RifiutoNuovaStratigrafia().find("32767"), std::string::npos);
}

TEST_F(EditorStratigrafieTest, AddedStratigraphyIsCurrentEmptyAndGetsItsFirstLayerWhenDrawn) {
    Stratigrafie({{1, 2}, {5, 1}});
    const Long p = AggiungiStratigrafia(NomeNuovaStratigrafia(1));
    EXPECT_EQ(p, 2);
    EXPECT_EQ(Mod.StratigrafiaCorrente, 2);
    EXPECT_EQ(Mod.NumStratigrafie, 3);
    const Stratigrafia& s = Mod.Stratigrafie[2];
    // One above the last Id, 5, and not the position plus one, which would give 3.
    EXPECT_EQ(s.Id, 6);
    EXPECT_EQ(s.NumStrati, 0);
    EXPECT_EQ(s.NumTerreni, 0);
    EXPECT_EQ(s.QuotaFalda, -1);
    EXPECT_EQ(Mod.UltimoIdStratigrafia, 6);
    // Adding leaves the stratigraphy without layers; this call gives it one of 100 and returns
    // true. The second call below finds a layer and returns false, so drawing again adds nothing.
    EXPECT_TRUE(PrimoStratoSeVuota(Mod.Stratigrafie[2]));
    EXPECT_EQ(Mod.Stratigrafie[2].NumStrati, 1);
    EXPECT_FLOAT_EQ(Mod.Strati(6, 1).Spessore, 100.0f);
    EXPECT_EQ(Mod.Strati(6, 1).CodiceTerreno, 0);
    EXPECT_EQ(ColoreArchivio(6, 1), 0);
    // The first layer starts without a soil, and in this state a further new stratigraphy would be
    // refused.
    EXPECT_TRUE(CeStratoSenzaTerreno());
    EXPECT_FALSE(PrimoStratoSeVuota(Mod.Stratigrafie[2]));
}

// A stratigraphy made here is handed back under an id that no other holds
// nor held since "stra.geo" was read (Mod.IdScambioStratigrafie: the ids the
// structural program knows them by), so that none of its elements that
// named a deleted one lands on it; deleting leaves the others their ids.
TEST_F(EditorStratigrafieTest, NewStratigraphyTakesAnExchangeIdNoOtherHoldsOrHeld) {
    struct Caso {
        const char* nome;
        std::map<Long, Long> scambio;  // by Id, as "stra.geo" left them
        Long cancella;                 // position deleted first, -1 none
        std::vector<Long> attesi;      // the exchange ids afterwards, in order
    } casi[] = {
        {"the Ids themselves", {}, -1, {1, 2, 3, 4}},
        {"the Ids themselves, the last deleted", {}, 2, {1, 2, 4}},
        {"ids 4, 9 and 11", {{1, 4}, {2, 9}, {3, 11}}, -1, {4, 9, 11, 12}},
        {"ids 4, 9 and 11, 11 deleted", {{1, 4}, {2, 9}, {3, 11}}, 2, {4, 9, 12}},
        {"ids 4, 9 and 11, 4 deleted", {{1, 4}, {2, 9}, {3, 11}}, 0, {9, 11, 12}},
        {"ids 3, 2 and 1", {{1, 3}, {3, 1}}, -1, {3, 2, 1, 4}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Stratigrafie({{1, 1}, {2, 1}, {3, 1}});
        // An Id that is not in the map stands for itself: {{1, 3}, {3, 1}} makes Ids 1, 2 and 3
        // known as 3, 2 and 1, so the next is 4.
        Mod.IdScambioStratigrafie = c.scambio;
        // With 4, 9 and 11 in use, deleting the one known as 11 must still give 12 to the next:
        // the number is not used again, although 10 and 11 are free.
        if (c.cancella >= 0) (void)CancellaElementoMatrice(c.cancella);
        (void)AggiungiStratigrafia(NomeNuovaStratigrafia(1));
        std::vector<Long> ids;
        for (Long i = 0; i < Mod.NumStratigrafie; ++i) ids.push_back(IdScambio(Mod.Stratigrafie[i].Id));
        EXPECT_EQ(ids, c.attesi);
        // The Id inside the program goes on from the last one, 3, whatever the exchange ids are.
        EXPECT_EQ(Mod.Stratigrafie[Mod.NumStratigrafie - 1].Id, 4);
    }
    // No id left below the bound: refused as the Ids are.
    Stratigrafie({{1, 1}});
    // The Id itself is only 1; the refusal comes from the exchange id, which is already at the
    // bound.
    Mod.IdScambioStratigrafie = {{1, 32767}};
    EXPECT_NE(RifiutoNuovaStratigrafia().find("32767"), std::string::npos);
}

TEST_F(EditorStratigrafieTest, DeletingStratigraphies) {
    struct Caso {
        Long cancella;
        Long corrente;
        std::vector<Long> ids;
    };
    // After a deletion the stratigraphy before the deleted one becomes current, or the first if
    // there is none before: deleting position 2 gives 1, position 1 gives 0 and position 0 gives
    // 0.
    for (const Caso& c : std::vector<Caso>{{2, 1, {1, 2}}, {0, 0, {2, 3}}, {1, 0, {1, 3}}}) {
        Stratigrafie({{1, 1}, {2, 1}, {3, 2}});
        // Marks the last stratigraphy, so that the checks below can tell whether its whole entry
        // moved down with its Id.
        Mod.Stratigrafie[2].QuotaFalda = 150;
        EXPECT_EQ(CancellaElementoMatrice(c.cancella), c.corrente);
        ASSERT_EQ(Mod.NumStratigrafie, 2);
        for (Long i = 0; i < 2; ++i) EXPECT_EQ(Mod.Stratigrafie[i].Id, c.ids[static_cast<std::size_t>(i)]);
        if (c.cancella != 2) {
            EXPECT_EQ(Mod.Stratigrafie[1].QuotaFalda, 150);
            EXPECT_EQ(Mod.Stratigrafie[1].NumStrati, 2);
        }
    }
    // The only one is never removed.
    Stratigrafie({{1, 1}});
    // Deleting is refused without any change, so at least one stratigraphy is always left by this
    // function.
    CancellaElementoMatrice(0);
    EXPECT_EQ(Mod.NumStratigrafie, 1);
}

TEST_F(EditorStratigrafieTest, RenamePropagatesToSourcesExactlyAndCutsAt40) {
    Stratigrafie({{1, 1}, {2, 1}});
    Mod.Stratigrafie[0].Nome = "A";
    Mod.Stratigrafie[0].NumTerreni = 3;
    Mod.Stratigrafie[1].NumTerreni = 2;
    RidimensionaArchivi();
    // Four sources to tell apart: "A" is equal, "a" differs in case, "prototipo.trn" is another
    // name, and "  A " in the second stratigraphy is equal once trimmed. Only the first and the
    // last may follow the new name.
    Mod.OrigineTerreniArchivio(1, 1) = "A";
    Mod.OrigineTerreniArchivio(1, 2) = "a";
    Mod.OrigineTerreniArchivio(1, 3) = "prototipo.trn";
    Mod.OrigineTerreniArchivio(2, 2) = "  A ";
    Mod.Strati(1, 1).Origine = "A";
    const std::string nuovo(50, 'x');
    // The old name comes with a blank at its end and must still match.
    RinominaStratigrafia(0, "A ", nuovo);
    const std::string quaranta(40, 'x');
    EXPECT_EQ(Mod.Stratigrafie[0].Nome.str(), quaranta);
    EXPECT_EQ(Mod.OrigineTerreniArchivio(1, 1).str(), quaranta);
    EXPECT_EQ(Mod.OrigineTerreniArchivio(2, 2).str(), quaranta);
    EXPECT_EQ(Mod.OrigineTerreniArchivio(1, 2).rifilato(), "a");
    EXPECT_EQ(Mod.OrigineTerreniArchivio(1, 3).rifilato(), "prototipo.trn");
    // The source noted in a layer is not renamed: only the archive's sources follow the
    // stratigraphy.
    EXPECT_EQ(Mod.Strati(1, 1).Origine.rifilato(), "A");
    // An empty text keeps the name.
    RinominaStratigrafia(0, quaranta, "");
    EXPECT_EQ(Mod.Stratigrafie[0].Nome.str(), quaranta);
}

// The name as typed in the list keeps no blanks around it, nor do the
// sources that follow it; the name typed again as the list shows it is no
// change, and a text of blanks only is no name.
TEST_F(EditorStratigrafieTest, RenameKeepsTheNameWithoutTheBlanksAroundIt) {
    Stratigrafie({{1, 1}});
    Mod.OrigineTerreniArchivio(1, 1) = "S1";
    EditorStrat().Modificato = 0;
    RinominaStratigrafia(0, "S1", "  Pozzo P4 ");
    // The whole stored text is compared, so a blank left in front of the name would show.
    EXPECT_EQ(Mod.Stratigrafie[0].Nome.str(), Testo40("Pozzo P4").str());
    EXPECT_EQ(Mod.OrigineTerreniArchivio(1, 1).str(), Testo40("Pozzo P4").str());
    EXPECT_EQ(EditorStrat().Modificato, 1);
    // Each text comes down to the present name or to nothing, so the name, the source and the flag
    // must all stay as they are.
    for (const char* testo : {"Pozzo P4", " Pozzo P4", "\tPozzo P4  ", "   "}) {
        SCOPED_TRACE(std::string("\"") + testo + "\"");
        EditorStrat().Modificato = 0;
        RinominaStratigrafia(0, "Pozzo P4", testo);
        EXPECT_EQ(Mod.Stratigrafie[0].Nome.str(), Testo40("Pozzo P4").str());
        EXPECT_EQ(Mod.OrigineTerreniArchivio(1, 1).str(), Testo40("Pozzo P4").str());
        EXPECT_EQ(EditorStrat().Modificato, 0);
    }
}

// --- Soils of the archive ------------------------------------------------------------------------------

TEST_F(EditorStratigrafieTest, NewAndCopiedSoilsTakeTheNextCodeEverywhere) {
    Mod.NumTerreniDatabase = 40;
    Mod.TerreniDatabase.ridimensiona(40);
    for (Long i = 1; i <= 40; ++i) Mod.TerreniDatabase[i] = Suolo(i, "D");
    Stratigrafie({{1, 1}, {2, 1}});
    // The highest code lies in the other stratigraphy: the database stops at 40 and this
    // stratigraphy has 12. The new soil must get 44, so codes do not repeat across the archive and
    // the database.
    Mod.TerreniArchivio(2, 1).Codice = 43;
    Mod.TerreniArchivio(1, 1) = Suolo(12, "Sabbia");
    Mod.Stratigrafie[0].Nome = "  Prima ";
    const EsitoTerrenoArchivio nuovo = NuovoTerrenoArchivio();
    ASSERT_TRUE(nuovo.fatto);
    EXPECT_EQ(nuovo.posizione, 2);
    const Terreno& t = Mod.TerreniArchivio(1, 2);
    EXPECT_EQ(t.Codice, 44);
    EXPECT_EQ(t.Nome.rifilato(), "Nuovo terreno");
    EXPECT_EQ(t.Comportamento, 2);
    EXPECT_EQ(t.Retino, 2);
    EXPECT_EQ(t.Phi, 0);
    // The source of a new soil is the stratigraphy it was made in, its name taken without the
    // blanks around it.
    EXPECT_EQ(Mod.OrigineTerreniArchivio(1, 2).rifilato(), "Prima");
    EXPECT_EQ(ColoreArchivio(1, 2), 44);
    EXPECT_EQ(EditorStrat().Modificato, 1);

    const EsitoTerrenoArchivio copia = CopiaTerrenoArchivio(1);
    ASSERT_TRUE(copia.fatto);
    const Terreno& c = Mod.TerreniArchivio(1, 3);
    EXPECT_EQ(c.Codice, 45);
    // The suffix follows the name without a blank, unlike in the soils database, where a copy is
    // called "Limo (COPIA)".
    EXPECT_EQ(c.Nome.rifilato(), "Sabbia(COPIA)");
    EXPECT_EQ(c.Phi, 30);
    EXPECT_EQ(Mod.OrigineTerreniArchivio(1, 3).rifilato(), "Prima");  // not the copied soil's source
    EXPECT_EQ(ColoreArchivio(1, 3), 45);
    // Nothing without a selected soil.
    EXPECT_FALSE(CopiaTerrenoArchivio(-1).fatto);
    EXPECT_FALSE(CopiaTerrenoArchivio(9).fatto);
    // A long name is cut to 40 characters.
    Mod.TerreniArchivio(1, 1).Nome = std::string(38, 'n');
    // "(COPIA)" would make 45 characters out of 38, so only its first two fit.
    CopiaTerrenoArchivio(1);
    EXPECT_EQ(Mod.TerreniArchivio(1, 4).Nome.str(), std::string(38, 'n') + "(C");
}

TEST_F(EditorStratigrafieTest, SoilCodesAndColoursBeyondTheOldBounds) {
    Stratigrafie({{1, 1}});
    // Makes 1000 the highest code, so that the next soil gets 1001 as code and, with it, as
    // colour.
    Mod.TerreniArchivio(1, 1).Codice = 1000;
    Mod.Stratigrafie[0].NumTerreni = 50;
    RidimensionaArchivi();
    const EsitoTerrenoArchivio e = NuovoTerrenoArchivio();  // the 51st soil, code and colour 1001
    ASSERT_TRUE(e.fatto);
    EXPECT_EQ(e.posizione, 51);
    EXPECT_EQ(ColoreArchivio(1, 51), 1001);
    EXPECT_EQ(VociArchivio().size(), 51u);  // colour 1001 read through the palette look-up
    // No code is left above this one. Adding must refuse with a message naming the limit and leave
    // the number of soils as it was.
    Mod.TerreniArchivio(1, 1).Codice = std::numeric_limits<Long>::max();
    const Long prima = Mod.Stratigrafie[0].NumTerreni;
    const EsitoTerrenoArchivio rifiutato = NuovoTerrenoArchivio();
    EXPECT_FALSE(rifiutato.fatto);
    EXPECT_NE(rifiutato.messaggio.find("2147483647"), std::string::npos);
    EXPECT_EQ(Mod.Stratigrafie[0].NumTerreni, prima);
    EXPECT_FALSE(CopiaTerrenoArchivio(1).fatto);
}

TEST_F(EditorStratigrafieTest, PurgeKeepsOrderCodesColoursAndSources) {
    struct Caso {
        const char* nome;
        std::vector<Long> usati;  // archive soils the layers carry
        std::vector<Long> restano;
    };
    for (const Caso& c : std::vector<Caso>{{"due e quattro", {2, 4}, {2, 4}},
                                           {"tutti", {1, 2, 3, 4}, {1, 2, 3, 4}},
                                           {"nessuno", {}, {}}}) {
        Stratigrafie({{1, 4}, {2, 1}});
        Mod.Stratigrafie[0].NumTerreni = 4;
        RidimensionaArchivi();
        for (Long j = 1; j <= 4; ++j) {
            // Code, source and colour are different for each soil, 10, "O1" and 101 for the first,
            // so that a soil paired with another's source or colour would be noticed.
            Mod.TerreniArchivio(1, j) = Suolo(10 * j, "T" + std::to_string(j));
            Mod.OrigineTerreniArchivio(1, j) = "O" + std::to_string(j);
            ImpostaColoreArchivio(1, j, 100 + j);
        }
        // Stratigrafie gave soil 1 to every layer; the layers are emptied first, or soil 1 would
        // count as used in each case.
        for (Long l = 1; l <= 4; ++l) Mod.Strati(1, l) = Strato{};
        Long l = 1;
        for (Long j : c.usati) AssegnaStrato(1, l++, j);
        // A byte-equal copy added apart counts as used.
        EXPECT_EQ(PurgaArchivio(), static_cast<Long>(c.restano.size())) << c.nome;
        EXPECT_EQ(Mod.Stratigrafie[0].NumTerreni, static_cast<Long>(c.restano.size()));
        for (std::size_t k = 0; k < c.restano.size(); ++k) {
            // Position p now holds the soil that stood at j: keeping 2 and 4 puts code 20 and
            // colour 102 at position 1, and code 40 and colour 104 at position 2.
            const Long j = c.restano[k], p = static_cast<Long>(k) + 1;
            EXPECT_EQ(Mod.TerreniArchivio(1, p).Codice, 10 * j) << c.nome;
            EXPECT_EQ(Mod.OrigineTerreniArchivio(1, p).rifilato(), "O" + std::to_string(j));
            EXPECT_EQ(ColoreArchivio(1, p), 100 + j);
        }
        // The places freed at the end must lose their colours, or a soil added there later could
        // show an old one.
        for (Long p = static_cast<Long>(c.restano.size()) + 1; p <= 4; ++p) EXPECT_EQ(ColoreArchivio(1, p), 0);
        EXPECT_EQ(Mod.Strati.righe(), 2);
    }
}

TEST_F(EditorStratigrafieTest, ImportRecolouringKeepsArchiveColoursAndSkipsUsedOnes) {
    Stratigrafie({{1, 1}, {2, 1}});
    Mod.Stratigrafie[0].NumTerreni = 2;
    RidimensionaArchivi();
    Mod.TerreniArchivio(1, 2) = Suolo(99, "Argilla");
    // With 2, 7 and 4 taken, the database soils get the lowest numbers still free: 1, 3, 5 and 6
    // for positions 1, 2, 4 and 5. Position 3 equals an archive soil and takes that soil's colour,
    // 7.
    ImpostaColoreArchivio(1, 1, 2);   // colours in use: 2, 7, 4
    ImpostaColoreArchivio(1, 2, 7);
    ImpostaColoreArchivio(2, 1, 4);
    Mod.NomeDatabaseTerreni = "mio.trn";
    Mod.NumTerreniDatabase = 5;
    Mod.TerreniDatabase.ridimensiona(5);
    for (Long i = 1; i <= 5; ++i) Mod.TerreniDatabase[i] = Suolo(i, "D" + std::to_string(i));
    Mod.TerreniDatabase[3] = Suolo(5, "Argilla");  // equal to archive soil (1, 2) but for the code
    // Both ways of searching for equal soils must give the same colours.
    for (bool indicizzato : {true, false}) {
        RicoloraDatabase(indicizzato);
        EXPECT_EQ(Mod.ColoriTerreniDatabase[3], 7);
        EXPECT_EQ(Mod.ColoriTerreniDatabase[1], 1);
        EXPECT_EQ(Mod.ColoriTerreniDatabase[2], 3);
        EXPECT_EQ(Mod.ColoriTerreniDatabase[4], 5);
        EXPECT_EQ(Mod.ColoriTerreniDatabase[5], 6);
    }
    // The last equal archive soil wins.
    Mod.TerreniArchivio(2, 1) = Suolo(1, "Argilla");
    RicoloraDatabase(true);
    EXPECT_EQ(Mod.ColoriTerreniDatabase[3], 4);
    // The step after an import also notes the database's name as the source of each of its soils.
    DopoImportazioneDatabase();
    EXPECT_EQ(OrigineTerreniDatabase[5].rifilato(), "mio.trn");
}

// --- Layers ----------------------------------------------------------------------------------------------------

TEST_F(EditorStratigrafieTest, InsertingAndDeletingLayers) {
    struct Caso {
        const char* nome;
        // Number of layers at the start, and the layer acted on.
        Long strati, k;
        int azione;  // 0 above, 1 below, 2 delete
        // The layer selected afterwards and the number of layers then present.
        Long selezionato, dopo;
        Long nuovo;  // position of the new 100 cm layer (0 none)
    };
    // Inserting above layer 2 puts the new layer at 2 and pushes the old one down; inserting below
    // puts it at 3. Deleting the last layer selects the one before it, and deleting the first
    // selects the layer that moves up into its place. A single layer is not removed.
    for (const Caso& c : std::vector<Caso>{{"sotto 2 di 3", 3, 2, 1, 3, 4, 3},
                                           {"sopra 2 di 3", 3, 2, 0, 2, 4, 2},
                                           {"cancella ultimo", 3, 3, 2, 2, 2, 0},
                                           {"cancella primo", 3, 1, 2, 1, 2, 0},
                                           {"cancella unico", 1, 1, 2, 1, 1, 0}}) {
        Stratigrafie({{1, c.strati}});
        const Single primo = Mod.Strati(1, 1).Spessore;
        std::string rifiuto;
        Long sel = 0;
        if (c.azione == 2)
            sel = CancellaStrato(c.k);
        else
            sel = *InserisciStrato(c.k, c.azione == 0, rifiuto);
        EXPECT_EQ(sel, c.selezionato) << c.nome;
        EXPECT_EQ(Mod.Stratigrafie[0].NumStrati, c.dopo) << c.nome;
        if (c.nuovo) {
            EXPECT_FLOAT_EQ(Mod.Strati(1, c.nuovo).Spessore, 100.0f);
            EXPECT_EQ(Mod.Strati(1, c.nuovo).CodiceTerreno, 0);
            EXPECT_TRUE(EditorStrat().CopiaAnnulla.presente);
        }
        if (std::string(c.nome) == "cancella primo") {
            // The old second layer, 200 thick, has moved up to first place.
            EXPECT_FLOAT_EQ(Mod.Strati(1, 1).Spessore, 200.0f);
        }
        if (std::string(c.nome) == "cancella unico") {
            EXPECT_FLOAT_EQ(Mod.Strati(1, 1).Spessore, primo);
        }
        // The flag rises only when a layer was really removed, so it stays at 0 for a stratigraphy
        // of one layer.
        EXPECT_EQ(EditorStrat().StratoEliminato, c.azione == 2 && c.strati > 1 ? 1 : 0);
        // Stratigrafie fills the tables but does not touch the editor's state, so without this the
        // flag and the undo copy would pass on to the next case.
        EditorStrat() = StatoEditorStratigrafie{};
    }
}

TEST_F(EditorStratigrafieTest, UndoCopyIsNotTakenWhileALayerLacksASoil) {
    Stratigrafie({{1, 2}});
    std::string r;
    InserisciStrato(1, false, r);
    const auto copia = EditorStrat().CopiaAnnulla.Strati;
    InserisciStrato(1, false, r);  // layer 2 has no soil now
    // The copy must stay the last state in which every layer had a soil, since that is what
    // closing goes back to.
    EXPECT_EQ(EditorStrat().CopiaAnnulla.Strati, copia);
}

TEST_F(EditorStratigrafieTest, AHundredAndOneLayers) {
    Stratigrafie({{1, 1}});
    std::string r;
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(InserisciStrato(1, false, r));
    EXPECT_EQ(Mod.Stratigrafie[0].NumStrati, 101);
    const GeometriaColonna g = CalcolaColonna(Mod.Stratigrafie[0], 356, 552, "");
    // Entry 0 is not a layer, so 101 layers need 102 entries.
    EXPECT_EQ(g.tetto.size(), 102u);
    EXPECT_FLOAT_EQ(g.letto[101], static_cast<Single>(g.H));
    // Three drawing steps for each layer, one before them and one after.
    EXPECT_EQ(PianoColonna(Mod.Stratigrafie[0], g).size(), 3u * 101u + 2u);
    // H is 552 - 5 = 547 and nine tenths of it are shared by 101 equal layers, nearly 4.9 pixels
    // each, so half a pixel above the bottom is still inside layer 101.
    EXPECT_GT(StratoAlPunto(g, g.H - 0.5), 100);
}

TEST_F(EditorStratigrafieTest, ThicknessInputs) {
    struct Caso {
        const char* testo;
        bool accettato, cambiato;
        Single valore;
    };
    // Zero, negative and unreadable texts are refused, and so is 100001. Comma and point both work
    // as decimal sign, but not together. "100" is accepted without counting as an edit, because
    // the layer already has that value.
    for (const Caso& c : std::vector<Caso>{{"0", false, false, 100},
                                           {"-1", false, false, 100},
                                           {"abc", false, false, 100},
                                           {"", false, false, 100},
                                           {"100001", false, false, 100},
                                           {"1,5.3", false, false, 100},
                                           {"150,5", true, true, 150.5f},
                                           {"150.5", true, true, 150.5f},
                                           {"100", true, false, 100}}) {
        Stratigrafie({{1, 1}});
        const EsitoSpessore e = ConfermaSpessore(1, c.testo);
        EXPECT_EQ(e.accettato, c.accettato) << c.testo;
        EXPECT_EQ(e.cambiato, c.cambiato) << c.testo;
        EXPECT_EQ(EditorStrat().Modificato, c.cambiato ? 1 : 0) << c.testo;
        EXPECT_FLOAT_EQ(Mod.Strati(1, 1).Spessore, c.valore);
        // Cleared by hand because Stratigrafie does not reset it, and the next case expects 0 when
        // nothing changes.
        EditorStrat().Modificato = 0;
    }
    EXPECT_EQ(TestoSpessore(1), "100.0");
    ConfermaSpessore(1, "150,5");
    EXPECT_EQ(TestoSpessore(1), "150.5");
}

TEST_F(EditorStratigrafieTest, SelectedLayerReadFromTheLabelStaysWithinTheLayers) {
    Stratigrafie({{1, 3}, {2, 1}});
    const Stratigrafia& tre = Mod.Stratigrafie[0];
    const Stratigrafia& uno = Mod.Stratigrafie[1];
    EXPECT_EQ(StratoDaEtichetta("Strato n. 2", tre), 2);
    // An empty label means no layer selected and gives 0. A label with a number is brought into
    // the range from 1 to the number of layers, even if the number is too large for a Long.
    EXPECT_EQ(StratoDaEtichetta("", tre), 0);
    // After deleting layer 3 of 3 the label says 2; a stratigraphy of one
    // layer selected next must not write layer 2.
    EXPECT_EQ(StratoDaEtichetta("Strato n. 3", uno), 1);
    EXPECT_EQ(StratoDaEtichetta("Strato n. 0", tre), 1);
    EXPECT_EQ(StratoDaEtichetta("Strato n. 99999999999", tre), 3);
    EXPECT_EQ(EtichettaStrato(12), "Strato n. 12");
    Mod.StratigrafiaCorrente = 1;
    // The table is three columns wide because of the first stratigraphy, so a write to layer 2 of
    // the second would land inside it without an error. Comparing the whole table would reveal it.
    const auto prima = Mod.Strati;
    EXPECT_FALSE(ConfermaSpessore(2, "300").accettato);
    EXPECT_EQ(Mod.Strati, prima);
}

TEST_F(EditorStratigrafieTest, DroppedSoilGoesToTheLayer) {
    Stratigrafie({{1, 2}});
    Mod.Stratigrafie[0].NumTerreni = 2;
    RidimensionaArchivi();
    Mod.TerreniArchivio(1, 2) = Suolo(77, "Ghiaia", 5);
    Mod.OrigineTerreniArchivio(1, 2) = "db.trn";
    EXPECT_TRUE(AssegnaTerrenoStrato(2, 2));
    EXPECT_EQ(Mod.Strati(1, 2).CodiceTerreno, 77);
    EXPECT_EQ(Mod.Strati(1, 2).Origine.rifilato(), "db.trn");
    EXPECT_TRUE(ConfrontaTerreni(Mod.Strati(1, 2).Terreno, Mod.TerreniArchivio(1, 2)));
    // The thickness belongs to the layer and stays at 200 when the soil is replaced.
    EXPECT_FLOAT_EQ(Mod.Strati(1, 2).Spessore, 200.0f);
    // An index below 1 means that no layer or no soil was chosen, and nothing is assigned.
    EXPECT_FALSE(AssegnaTerrenoStrato(0, 2));
    EXPECT_FALSE(AssegnaTerrenoStrato(1, -1));
}

// --- Column -----------------------------------------------------------------------------------------------------

TEST_F(EditorStratigrafieTest, ColumnGeometry) {
    Stratigrafie({{1, 1}, {2, 2}});
    // H and W: pixel size - 5, rounded half to even.
    const GeometriaColonna uno = CalcolaColonna(Mod.Stratigrafie[0], 356, 557, "");
    EXPECT_EQ(uno.H, 552);
    EXPECT_EQ(uno.W, 351);
    // The top tenth of the height stays free above the layers: 552 / 10 = 55.2.
    EXPECT_FLOAT_EQ(uno.tetto[1], 55.2f);
    EXPECT_FLOAT_EQ(uno.letto[1], 552.0f);
    // Layers of 100 and 300 share the remaining 496.8 pixels: the first gets a quarter, 124.2, and
    // ends at 179.4, where the second begins.
    Mod.Strati(2, 2).Spessore = 300;
    const GeometriaColonna due = CalcolaColonna(Mod.Stratigrafie[1], 356, 557, "");
    EXPECT_NEAR(due.letto[1], 0.1 * 552 + 0.9 * 552 * 0.25, 1e-3);
    EXPECT_FLOAT_EQ(due.tetto[2], due.letto[1]);
    // Hit test: strict inside, 0 on a boundary and outside.
    const std::vector<std::pair<double, Long>> punti{{100, 1}, {due.letto[1], 0}, {due.letto[1] + 1, 2},
                                                     {10, 0},   {55.2, 0},         {552, 0}, {600, 0}};
    for (const auto& [y, k] : punti) EXPECT_EQ(StratoAlPunto(due, y), k) << y;
    // Groundwater from the box's text; below the total it lies beyond the column.
    const GeometriaColonna falda = CalcolaColonna(Mod.Stratigrafie[1], 356, 557, "200");
    EXPECT_TRUE(falda.falda);
    // A depth of 200 in a total of 400 is halfway down the layers: 55.2 + 248.4 = 303.6, rounded
    // to 304.
    EXPECT_EQ(falda.yFalda, std::nearbyint(55.2 + (552 - 55.2) * 200 / 400));
    const GeometriaColonna profonda = CalcolaColonna(Mod.Stratigrafie[1], 356, 557, "800");
    // 800 is twice the total, so the line is placed at about 1049, past the column's end at 552,
    // and is not held back at the bottom.
    EXPECT_GT(profonda.yFalda, 552);
}

TEST_F(EditorStratigrafieTest, ZeroTotalThicknessDrawsEqualBandsAndNoGroundwater) {
    Stratigrafie({{1, 4}});
    // A total of 0 leaves nothing to divide by, so shares by thickness and a depth for the
    // groundwater cannot be worked out.
    for (Long l = 1; l <= 4; ++l) Mod.Strati(1, l).Spessore = 0;
    const GeometriaColonna g = CalcolaColonna(Mod.Stratigrafie[0], 105, 105, "50");
    EXPECT_FALSE(g.falda);
    for (std::size_t i = 1; i <= 4; ++i) {
        EXPECT_TRUE(std::isfinite(g.tetto[i]));
        // H is 105 - 5 = 100, of which 90 is left for the layers, so each of the four gets 22.5.
        EXPECT_NEAR(g.letto[i] - g.tetto[i], 90 / 4.0, 1e-3);
    }
}

TEST_F(EditorStratigrafieTest, DrawingPlanColoursHatchesAndTexts) {
    Stratigrafie({{1, 3}});
    Mod.Stratigrafie[0].NumTerreni = 2;
    RidimensionaArchivi();
    Mod.TerreniArchivio(1, 2) = Suolo(7, "Limo", 5);
    ImpostaColoreArchivio(1, 2, 3);
    AssegnaStrato(1, 2, 2);
    Mod.Strati(1, 3) = Strato{};  // no soil
    Mod.Strati(1, 3).Spessore = 100;
    // Only the copy of the soil held in the layer is changed, so no archive soil matches it any
    // more and no archive colour can be found.
    Mod.Strati(1, 1).Terreno.Nome = "Diverso";  // equal to no archive soil
    const GeometriaColonna g = CalcolaColonna(Mod.Stratigrafie[0], 356, 557, "");
    const auto passi = PianoColonna(Mod.Stratigrafie[0], g);
    // One step comes first, then three for each layer: layer 1 has steps 1 to 3, layer 2 steps 4
    // to 6 and layer 3 steps 7 to 9. Within a layer they carry, in order, the hatch style, the
    // fill colour and the text. The last step stands at index 10.
    ASSERT_EQ(passi.size(), 1u + 9u + 1u);
    // Layer 2: hatch 5, colour of archive soil 2, text "007  Limo".
    EXPECT_EQ(passi[4].stile, 5);
    EXPECT_EQ(passi[5].riempimento, ColoreTavolozza(3));
    EXPECT_EQ(passi[6].testo, "007  Limo");
    // Layer 1: palette colour 0; layer 3: transparent and "000  ".
    EXPECT_EQ(passi[2].riempimento, ColoreTavolozza(0));
    EXPECT_EQ(passi[7].stile, 1);
    EXPECT_EQ(passi[9].testo, "000  ");
    // The last step ends just above the first layer, at 0.97 x 55.2, about 53.5 pixels.
    EXPECT_EQ(passi.back().y1, 0.97 * g.tetto[1]);
}

}  // namespace

// "Nuovo archivio" takes every stratigraphy away; Yes to saving it at the
// editor's exit in launch modes 1 and 2 cannot write "stra.geo": the
// message says so naming the file, the editor stays with the job as it was
// and the file on disk is untouched.
TEST_F(EditorStratigrafieTest, YesToSavingNoStratigraphyKeepsTheEditor) {
    DefaultSuperficiali();
    DefaultProfonde();
    for (const Integer modo : {1, 2}) {
        test::CartellaTemporanea cartella;
        Mod.PercorsoStraGeo = (cartella.percorso() / "stra.geo").string();
        Mod.ModoInterazione = modo;
        Stratigrafie({{1, 2}, {2, 1}});
        AvviaStatoEditor();
        // Writes the file while there are still two stratigraphies, so there is content that the
        // later attempt could damage.
        ASSERT_TRUE(ScriviStraGeo());
        const std::string prima = cartella.leggi("stra.geo");
        // Besides emptying the tables this sets the modified flag, which is why closing asks to
        // save although no layer was edited.
        AzzeraArchivioStratigrafie();
        registro_.messaggi.clear();
        registro_.risposte = {Risposta::Si};
        EXPECT_FALSE(ChiudiEditorStratigrafie()) << modo;
        // The question about saving and then the refusal; no question about layers without a soil,
        // since there are no layers.
        ASSERT_EQ(registro_.messaggi.size(), 2u) << modo;
        EXPECT_EQ(registro_.messaggi[0].testo, TestoSalvaModifiche());
        EXPECT_EQ(registro_.messaggi[1].testo, TestoStraGeoSenzaStratigrafie());
        EXPECT_NE(registro_.messaggi[1].testo.find(Mod.PercorsoStraGeo), std::string::npos);
        EXPECT_EQ(Mod.NumStratigrafie, 0);
        EXPECT_EQ(EditorStrat().Modificato, 1);
        // The file must be the same byte for byte, which also rules out that it was opened for
        // writing and emptied before the refusal.
        EXPECT_EQ(cartella.leggi("stra.geo"), prima) << modo;
    }
}
