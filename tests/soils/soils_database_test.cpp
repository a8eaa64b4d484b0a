/*
 * Tests the soils database functions through the global Mod: opening a .trn file, making the
 * opened file current, saving, and adding, copying and deleting soils. The fixture starts each
 * test from a new Mod holding four soils under "cantiere.trn" and records messages so that their
 * number and text can be checked. Salva writes the soils in Mod to a temporary folder; a test then
 * opens that file, often after changing Mod so that file and memory differ. The outcome of that
 * comparison is read in Mod.DatabaseApertoDiverso, 0 for the same name and soils and 1 otherwise.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "core/model.h"
#include "core/platform/folders.h"
#include "core/platform/item_reader.h"
#include "core/platform/messages.h"
#include "core/stored_forms.h"
#include "soils/soils_database.h"
#include "soils/trn_file.h"
#include "tests/support/temp_dir.h"

using namespace vantora;
using vantora::test::CartellaTemporanea;

namespace {

// Riserva1 gets 99 so that the copy test can tell a copy made field by field, which leaves it at
// 0, from a copy of the whole record.
Terreno Suolo(Long codice, const std::string& nome) {
    Terreno t;
    t.Codice = codice;
    t.Nome = nome;
    t.Comportamento = 2;
    t.Gamma = 0.0018f;
    t.Phi = 30;
    t.Retino = 4;
    t.Riserva1 = 99;
    return t;
}

// Fills Mod directly, so the starting state does not depend on the functions under test. Soils sit
// at positions 1 to n and keep the code they are given: Suolo(7, "B") as the second entry has
// position 2 and code 7.
void Database(std::initializer_list<Terreno> terreni, const std::string& nome) {
    Mod.NumTerreniDatabase = static_cast<Long>(terreni.size());
    Mod.TerreniDatabase.ridimensiona(Mod.NumTerreniDatabase);
    Long k = 1;
    for (const Terreno& t : terreni) Mod.TerreniDatabase[k++] = t;
    Mod.NomeDatabaseTerreni = nome;
    Mod.TitoloDatabaseTerreni = nome;
}

// Joins each code with its trimmed name, as in "2 Ghiaia", so that one comparison checks the
// count, the order and the renumbering together.
std::vector<std::string> Nomi() {
    std::vector<std::string> nomi;
    for (Long k = 1; k <= Mod.NumTerreniDatabase; ++k)
        nomi.push_back(std::to_string(Mod.TerreniDatabase[k].Codice) + " " + Mod.TerreniDatabase[k].Nome.rifilato());
    return nomi;
}

class DatabaseTerreni : public ::testing::Test {
protected:
    void SetUp() override {
        // Mod is global: without a new one, the soils and flags left by one test would reach the
        // next.
        Mod = Modello{};
        Mod.LinguaInglese = 0;
        ImpostaMessaggi(&registro_);
        Database({Suolo(1, "Limo"), Suolo(2, "Sabbia"), Suolo(3, "Ghiaia"), Suolo(4, "Argilla")}, "cantiere.trn");
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so its pointer has to be withdrawn before the
        // fixture is destroyed.
        ImpostaMessaggi(nullptr);
        ImpostaCartellaProgramma("");
    }
    // Writes whatever soils Mod holds at the time of the call, so a test sets the list first and
    // saves afterwards. The names held in Mod are not changed here.
    std::string Salva(const std::string& nome) {
        const std::string p = cartella_.str() + "/" + nome;
        EXPECT_TRUE(ScriviFileTerreni(p, Mod.TerreniDatabase, Mod.NumTerreniDatabase));
        return p;
    }
    RegistroMessaggi registro_;
    CartellaTemporanea cartella_;
};

TEST_F(DatabaseTerreni, OpeningClassifiesAgainstTheLoadedDatabase) {
    const std::string stesso = Salva("cantiere.trn");
    // Both files hold the same four soils, so only the file name can make the second one count as
    // different.
    const std::string copia = Salva("copia.trn");
    ASSERT_TRUE(ApriDatabaseTerreni(stesso));
    EXPECT_EQ(Mod.DatabaseApertoDiverso, 0);  // same name, same soils
    EXPECT_EQ(Mod.NumTerreniFileAperto, 4);

    ASSERT_TRUE(ApriDatabaseTerreni(copia));
    EXPECT_EQ(Mod.DatabaseApertoDiverso, 1);  // another name, identical soils
    EXPECT_EQ(Mod.TitoloDatabaseTerreni, "copia.trn");

    Mod.TerreniDatabase[3].Phi = 31;  // edited in memory
    ASSERT_TRUE(ApriDatabaseTerreni(stesso));
    EXPECT_EQ(Mod.DatabaseApertoDiverso, 1);

    Mod.TerreniDatabase[3].Phi = 30;
    // Phi is back at 30, which leaves the code as the only difference between the two lists.
    Mod.TerreniDatabase[4].Codice = 9;  // codes count
    EXPECT_EQ(ClassificaFileAperto(), 1);
}

TEST_F(DatabaseTerreni, AFailedOpenTouchesNeitherList) {
    const std::string p = Salva("cantiere.trn");
    ASSERT_TRUE(ApriDatabaseTerreni(p));
    // The bytes of the whole list are kept, so that a change in any stored field would show, not
    // only a change in the count.
    const std::string prima = ByteFileTerreni(Mod.TerreniDatabase, Mod.NumTerreniDatabase);
    const Esito e = ApriDatabaseTerreni(cartella_.str() + "/manca.trn");
    EXPECT_FALSE(e);
    EXPECT_EQ(registro_.messaggi.size(), 1u);
    EXPECT_EQ(Mod.NumTerreniFileAperto, 4);
    EXPECT_EQ(Mod.TitoloDatabaseTerreni, "cantiere.trn");
    EXPECT_EQ(ByteFileTerreni(Mod.TerreniDatabase, Mod.NumTerreniDatabase), prima);
}

TEST_F(DatabaseTerreni, OnlyLowerCaseTrnNamesAreAccepted) {
    EXPECT_TRUE(NomeFileTerreniAccettato("c:\\dati\\prova.trn"));
    EXPECT_TRUE(registro_.messaggi.empty());
    // The ending must be ".trn" with its dot and in lower case: "trn" alone has the letters but is
    // refused too.
    for (const char* nome : {"prova.TRN", "prova.Trn", "prova.str", "trn"}) {
        registro_.messaggi.clear();
        // Set back to 0 on each pass, so that the -1 expected below comes from this call and not
        // from the name before.
        Mod.AnnullaOperazione = 0;
        EXPECT_FALSE(NomeFileTerreniAccettato(nome)) << nome;
        EXPECT_EQ(Mod.AnnullaOperazione, -1);
        ASSERT_EQ(registro_.messaggi.size(), 1u);
        EXPECT_EQ(registro_.messaggi[0].testo, "Archivio terreni non compatibile!");
    }
}

TEST_F(DatabaseTerreni, PrototypeMissingOrPresent) {
    ImpostaCartellaProgramma(cartella_.str());
    EXPECT_FALSE(CaricaPrototipoTerreni());
    ASSERT_EQ(registro_.messaggi.size(), 1u);
    EXPECT_EQ(registro_.messaggi[0].testo, "Prototipo not found!");
    EXPECT_EQ(Mod.NumTerreniFileAperto, 0);

    std::filesystem::create_directory(cartella_.percorso() / "Data");
    // The prototype is written from Mod itself, so the file and the loaded database share name and
    // content, and opening it must give 0.
    Database({Suolo(1, "Limo")}, "prototipo.trn");
    Salva("Data/prototipo.trn");
    ASSERT_TRUE(CaricaPrototipoTerreni());
    EXPECT_EQ(Mod.DatabaseApertoDiverso, 0);  // the prototype already loaded, unchanged
    EXPECT_EQ(Mod.NumTerreniFileAperto, 1);
}

TEST_F(DatabaseTerreni, MakingTheOpenedFileCurrent) {
    const std::string p = Salva("altro.trn");
    // The file keeps four soils while the database in memory drops to one, so the four names
    // expected later can only come from the opened file.
    Database({Suolo(1, "Unico")}, "cantiere.trn");
    ASSERT_TRUE(ApriDatabaseTerreni(p));
    ASSERT_EQ(Mod.DatabaseApertoDiverso, 1);
    RendiCorrenteFileAperto();
    EXPECT_EQ(Mod.DatabaseApertoDiverso, 0);
    EXPECT_EQ(Mod.NomeDatabaseTerreni, "altro.trn");
    EXPECT_EQ(Nomi(), (std::vector<std::string>{"1 Limo", "2 Sabbia", "3 Ghiaia", "4 Argilla"}));
    EXPECT_EQ(ClassificaFileAperto(), 0);
}

TEST_F(DatabaseTerreni, SavingNamesTheDatabaseUnlessDerived) {
    EXPECT_EQ(NomeFileProposto(), "cantiere.trn");
    ASSERT_TRUE(SalvaDatabaseTerreni(cartella_.str() + "/nuovo.trn"));
    EXPECT_EQ(Mod.NomeDatabaseTerreni, "nuovo.trn");
    EXPECT_EQ(Mod.TitoloDatabaseTerreni, "nuovo.trn");
    // The file is the soils and nothing else, 204 bytes each: 4 x 204 = 816.
    EXPECT_EQ(std::filesystem::file_size(cartella_.percorso() / "nuovo.trn"), 4u * 204u);

    // A name that starts with "==> " marks a derived database: the proposed file name loses the
    // mark and gains ".trn", and saving leaves the marked name in place.
    Mod.NomeDatabaseTerreni = "==> cantiere";
    EXPECT_EQ(NomeFileProposto(), "cantiere.trn");
    ASSERT_TRUE(SalvaDatabaseTerreni(cartella_.str() + "/cantiere.trn"));
    EXPECT_EQ(Mod.NomeDatabaseTerreni, "==> cantiere");

    // A failed save keeps both names.
    Mod.NomeDatabaseTerreni = "nuovo.trn";
    // A folder that already bears the target's name makes the write fail.
    std::filesystem::create_directory(cartella_.percorso() / "cartella.trn");
    EXPECT_FALSE(SalvaDatabaseTerreni(cartella_.str() + "/cartella.trn"));
    EXPECT_EQ(Mod.NomeDatabaseTerreni, "nuovo.trn");
    EXPECT_EQ(registro_.messaggi.size(), 1u);
}

TEST_F(DatabaseTerreni, DeletingRenumbersAndChoosesTheNextSoil) {
    struct Caso {
        Long cancella;
        Long prossimo;
        std::vector<std::string> nomi;
    };
    // The cases run one after the other on the same database, each starting from what the last one
    // left: 4 soils, then 3, 2, 2, 1 and 0. Their order matters.
    const Caso casi[] = {
        {2, 2, {"1 Limo", "2 Ghiaia", "3 Argilla"}},
        {3, 2, {"1 Limo", "2 Ghiaia"}},  // the last: the new last is shown
        {0, 0, {"1 Limo", "2 Ghiaia"}},  // nothing chosen: nothing happens
        {1, 1, {"1 Ghiaia"}},
        {1, 0, {}},                      // the only soil: the root
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(CancellaTerrenoDatabase(c.cancella), c.prossimo) << c.cancella;
        EXPECT_EQ(Nomi(), c.nomi);
    }
    // After a deletion a new soil takes n + 1.
    Database({Suolo(1, "A"), Suolo(7, "B")}, "x.trn");
    // Deleting "A" renumbers "B" from 7 to 1, so the next code is 2 and not 8.
    CancellaTerrenoDatabase(1);
    EXPECT_EQ(Mod.TerreniDatabase[NuovoTerrenoDatabase()].Codice, 2);
}

TEST_F(DatabaseTerreni, NewSoilTakesTheNextCode) {
    // Code 12 is now the highest although it stands at position 2. The new soil gets 13 from the
    // codes, while its position, 5, comes from the count.
    Mod.TerreniDatabase[2].Codice = 12;
    const Long n = NuovoTerrenoDatabase();
    ASSERT_EQ(n, 5);
    const Terreno& t = Mod.TerreniDatabase[n];
    EXPECT_EQ(t.Codice, 13);
    EXPECT_EQ(t.Nome.rifilato(), "Nuovo terreno");
    EXPECT_EQ(t.Comportamento, 2);
    EXPECT_EQ(t.Retino, 2);
    // Built from a default soil with four fields set, so comparing the stored forms also proves
    // that the new soil's other fields keep their defaults.
    Terreno atteso;
    atteso.Codice = 13;
    atteso.Nome = "Nuovo terreno";
    atteso.Comportamento = 2;
    atteso.Retino = 2;
    EXPECT_EQ(FormaMemorizzata(t), FormaMemorizzata(atteso));
    EXPECT_EQ(TestoNodoNuovoTerreno(13), "013) Nuovo terreno");
    EXPECT_EQ(TestoNodoNuovoTerreno(7), "007) Nuovo terreno");

    Database({}, "vuoto.trn");
    EXPECT_EQ(Mod.TerreniDatabase[NuovoTerrenoDatabase()].Codice, 1);
}

TEST_F(DatabaseTerreni, TheHighestCodeRefusesNewSoilsAndCopies) {
    // The next code would be one above the largest Long and overflow, so adding and copying both
    // return 0, leave the count at 4 and give one message each.
    Mod.TerreniDatabase[4].Codice = std::numeric_limits<Long>::max();
    EXPECT_EQ(NuovoTerrenoDatabase(), 0);
    EXPECT_EQ(CopiaTerrenoDatabase(1), 0);
    EXPECT_EQ(Mod.NumTerreniDatabase, 4);
    ASSERT_EQ(registro_.messaggi.size(), 2u);
    EXPECT_NE(registro_.messaggi[0].testo.find("2147483647"), std::string::npos);
}

TEST_F(DatabaseTerreni, CopyTakesTheSoilsOwnValuesAndACutName) {
    const std::string lungo = "Sabbia limosa con ghiaia e argilla";  // 34 characters
    ASSERT_EQ(lungo.size(), 34u);
    Mod.TerreniDatabase[2].Nome = lungo;
    Mod.TerreniDatabase[2].Alfa = 0.45f;
    Mod.TerreniDatabase[2].MetodoAdesione = 3;
    const Long n = CopiaTerrenoDatabase(2);
    ASSERT_EQ(n, 5);
    const Terreno& c = Mod.TerreniDatabase[n];
    EXPECT_EQ(c.Codice, 5);
    // The name has 34 characters and " (COPIA)" adds 8, 42 in all, so the last two are lost. The
    // tree text below is built from the uncut name and shows the suffix whole.
    EXPECT_EQ(c.Nome.str(), lungo + " (COPI");  // cut to 40
    EXPECT_EQ(TestoNodoCopia(5, Mod.TerreniDatabase[2]), "005  " + lungo + " (COPIA)");
    EXPECT_EQ(c.Riserva1, 0);  // not a field of the window
    EXPECT_EQ(c.Phi, 30.0f);
    EXPECT_EQ(c.Retino, 4);
    EXPECT_EQ(c.Alfa, 0.45f);
    EXPECT_EQ(c.MetodoAdesione, 3);
    // Position 0 means no soil chosen: nothing is added and the count stays at 5.
    EXPECT_EQ(CopiaTerrenoDatabase(0), 0);
    EXPECT_EQ(Mod.NumTerreniDatabase, 5);
    Mod.TerreniDatabase[1].Nome = "Limo";
    EXPECT_EQ(Mod.TerreniDatabase[CopiaTerrenoDatabase(1)].Nome.rifilato(), "Limo (COPIA)");
}

TEST_F(DatabaseTerreni, NewDatabaseEndsAnInspection) {
    // Puts Mod in the state left by opening a file that differs from the database, which a new
    // database has to end.
    Mod.DatabaseApertoDiverso = 1;
    EXPECT_EQ(NuovoDatabase(), 1);
    EXPECT_EQ(Mod.DatabaseApertoDiverso, 0);
    EXPECT_EQ(Mod.NomeDatabaseTerreni, "nuovo database");
    EXPECT_EQ(Mod.TitoloDatabaseTerreni, "nuovo database");
    EXPECT_EQ(Nomi(), (std::vector<std::string>{"1 Nuovo terreno"}));
    EXPECT_TRUE(registro_.messaggi.empty());
}

}  // namespace
