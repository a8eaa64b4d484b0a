/*
 * Checks the soil tables and the soil files built from them. The tests read a table as text, read
 * the matching `.trn` file in binary, and compare the two soil by soil; they then ask the panel
 * code whether it could reproduce each soil. The example job is loaded into the global `Mod` and
 * its soils are put to the same panel check. The last test feeds the table reader single altered
 * rows and compares the start of the error text. A message recorder is installed around each test,
 * so that a message box raised on the way is counted.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/item_reader.h"
#include "core/platform/messages.h"
#include "core/store.h"
#include "core/stored_forms.h"
#include "exchange/stra_geo.h"
#include "soils/soil_panel.h"
#include "soils/soil_table.h"
#include "soils/trn_file.h"

using namespace vantora;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. An unreadable file
// therefore goes on as empty text, which the table reader refuses; the caller's ASSERT on the size
// is what stops the test.
std::vector<Terreno> Tabella(const std::string& nome) {
    const std::string percorso = std::string(VANTORA_TABELLE_TERRENI) + "/" + nome + ".tsv";
    const auto contenuto = LeggiFileBinario(percorso);
    EXPECT_TRUE(contenuto.has_value()) << percorso;
    std::vector<Terreno> terreni;
    const Esito e = LeggiTabellaTerreni(contenuto.value_or(""), percorso, terreni);
    EXPECT_TRUE(e) << e.messaggio;
    return terreni;
}

class Prototipi : public ::testing::Test {
protected:
    void SetUp() override { ImpostaMessaggi(&registro_); }
    // The recorder is a member of the fixture, so the global pointer to it has to be cleared
    // before the fixture is destroyed.
    void TearDown() override { ImpostaMessaggi(nullptr); }
    RegistroMessaggi registro_;
};

// The built files hold the tables, soil for soil, and every soil is one the
// database window's panel accepts and gives back byte for byte.
TEST_F(Prototipi, BuiltFilesHoldTheirTablesAndThePanelReproducesEverySoil) {
    std::vector<std::vector<Terreno>> letti;
    for (const char* nome : {"prototipo", "prototype"}) {
        const std::string file = std::string(VANTORA_DATA_DIR) + "/" + nome + ".trn";
        const std::vector<Terreno> tabella = Tabella(nome);
        ASSERT_GE(tabella.size(), 10u) << nome;
        TerreniLetti l;
        ASSERT_TRUE(LeggiFileTerreni(file, l)) << file;
        ASSERT_EQ(static_cast<std::size_t>(l.numero), tabella.size()) << nome;
        // The file is soils only, with no header or trailer: ten soils would make exactly 2040
        // bytes.
        EXPECT_EQ(LeggiFileBinario(file).value_or("").size(), 204u * tabella.size());
        std::set<Long> retini, metodi, comportamenti;
        for (Long k = 1; k <= l.numero; ++k) {
            // Soils read from a file are counted from 1, those of the table from 0, hence `k - 1`
            // below.
            const Terreno& t = l.terreni[k];
            EXPECT_TRUE(ConfrontaTerreni(t, tabella[static_cast<std::size_t>(k - 1)])) << nome << " " << k;
            // Codes follow the position in the file, so a row inserted in the middle of a table
            // means renumbering those after it.
            EXPECT_EQ(t.Codice, k);
            // The result is the name of the first thing the panel would not give back, and an
            // empty string means the soil survives.
            EXPECT_EQ(CampoNonRiprodotto(t, VariantePannello::Database), "") << nome << " " << k;
            EXPECT_EQ(CampoNonRiprodotto(t, VariantePannello::Editor), "") << nome << " " << k;
            retini.insert(t.Retino);
            metodi.insert(t.MetodoAdesione);
            comportamenti.insert(t.Comportamento);
            // Automatic nu is admitted for drained soils (2) only, and automatic E for everything
            // except rock (3).
            if (t.Comportamento != 2) {
                EXPECT_EQ(t.NuAuto, 0) << k;
            }
            if (t.Comportamento == 3) {
                EXPECT_EQ(t.EAuto, 0) << k;
            }
        }
        // Equality asks for two things: no hatch outside 1 to 7, and each of the seven used by at
        // least one soil.
        EXPECT_EQ(retini, (std::set<Long>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_LE(*metodi.rbegin(), 4);
        EXPECT_EQ(comportamenti, (std::set<Long>{1, 2, 3}));
        std::vector<Terreno> v;
        // Copied out because `l` ends with this pass of the loop, while the two languages are
        // compared after it.
        for (Long k = 1; k <= l.numero; ++k) v.push_back(l.terreni[k]);
        letti.push_back(v);
    }
    // The same values in both languages; only the names differ.
    ASSERT_EQ(letti[0].size(), letti[1].size());
    for (std::size_t i = 0; i < letti[0].size(); ++i) {
        Terreno a = letti[0][i], b = letti[1][i];
        EXPECT_NE(a.Nome, b.Nome) << i;
        // Blanking both names lets the whole-soil comparison cover the remaining fields.
        a.Nome = b.Nome = "";
        EXPECT_TRUE(ConfrontaTerreni(a, b)) << i;
    }
    EXPECT_TRUE(registro_.messaggi.empty());
}

// The example job's soils, in its stratigraphies' archives and in their
// layers, are soils both panels accept and give back byte for byte (its
// undrained clay carries no relative density, which no run reads).
TEST_F(Prototipi, TheExampleJobsSoilsPassThePanel) {
    InizializzaDati();
    const std::string stra = std::string(VANTORA_TABELLE_TERRENI) + "/../examples/Esempio_data/geo/stra.geo";
    const Esito e = LeggiStraGeo(stra);
    ASSERT_TRUE(e) << e.messaggio;
    ASSERT_EQ(Mod.NumStratigrafie, 2);
    int terreni = 0;
    for (Long p = 0; p < Mod.NumStratigrafie; ++p) {
        // Stratigraphies are found by position from 0, but their soils and layers by `Id`, with
        // the second index from 1.
        const Stratigrafia& s = Mod.Stratigrafie[p];
        std::vector<Terreno> suoli;
        for (Long k = 1; k <= s.NumTerreni; ++k) suoli.push_back(Mod.TerreniArchivio(s.Id, k));
        for (Long k = 1; k <= s.NumStrati; ++k) suoli.push_back(Mod.Strati(s.Id, k).Terreno);
        for (const Terreno& t : suoli) {
            // Without this count the test would also pass if the loops found no soil at all.
            ++terreni;
            EXPECT_EQ(CampoNonRiprodotto(t, VariantePannello::Editor), "") << s.Nome.rifilato() << ": " << t.Nome.rifilato();
            EXPECT_EQ(CampoNonRiprodotto(t, VariantePannello::Database), "") << s.Nome.rifilato() << ": " << t.Nome.rifilato();
        }
    }
    EXPECT_EQ(terreni, 6);  // three soils, each in an archive and in a layer
    EXPECT_TRUE(registro_.messaggi.empty());
}

// A fault of the table names the file, the line and the field.
TEST_F(Prototipi, TableFaultsNameTheLineAndTheField) {
    std::string intestazione;
    for (const std::string& c : CampiTabellaTerreni()) intestazione += (intestazione.empty() ? "" : "\t") + c;
    // A good row of 19 fields. It repeats code 1 of the row placed before it, and the accepted
    // cases below show that the reader allows this.
    const std::string buona = "1\tSabbia\t2\t0.0018\t0.002\t30\t0\t0\t0\t80\t0\t0.3\t100\t0\t2\t50\t0\t0\t0";
    // Gives the good row with one field replaced, counting fields from 0: `sostituisci(3, "abc")`
    // puts `abc` where 0.0018 stood. The row is split at its tabs and joined again; the first
    // field must not be empty, or the join would lose its tab.
    const auto sostituisci = [&](int campo, const std::string& valore) {
        std::vector<std::string> parti;
        std::size_t p = 0;
        for (std::size_t q; (q = buona.find('\t', p)) != std::string::npos; p = q + 1) parti.push_back(buona.substr(p, q - p));
        parti.push_back(buona.substr(p));
        parti[static_cast<std::size_t>(campo)] = valore;
        std::string riga;
        for (const auto& s : parti) riga += (riga.empty() ? "" : "\t") + s;
        return riga;
    };
    // `atteso` is the beginning of the expected message, or empty when the row must be accepted.
    struct Caso {
        std::string riga;
        const char* atteso;
    };
    const Caso casi[] = {
        {buona + "\t1", "t.tsv:3: 20 campi"},
        {sostituisci(3, "1.8e-3"), "t.tsv:3: campo Gamma: \"1.8e-3\" non"},
        {sostituisci(3, "abc"), "t.tsv:3: campo Gamma"},
        {sostituisci(14, "2.5"), "t.tsv:3: campo Retino: \"2.5\" non è un numero intero"},
        {sostituisci(1, "Sabbia \xE2\x82\xAC"), ""},  // the euro sign is in Windows-1252: accepted
        {sostituisci(1, "Sabbia \xE2\x88\x9E"), "t.tsv:3: campo Nome: il nome contiene"},
        {sostituisci(1, std::string(41, 'x')), "t.tsv:3: campo Nome: il nome supera 40"},
        {sostituisci(5, "0"), "t.tsv:3: campo Phi: il terreno"},       // drained without friction
        {sostituisci(16, "0.35"), ""},                                 // the user's own alpha (method 0)
        {sostituisci(18, "3"), "t.tsv:3: campo Alfa: il terreno"},     // Whitaker gives 0.90, not 0
        {sostituisci(10, "1"), "t.tsv:3: campo Nu: il terreno"},       // automatic nu differs from 0.3
        {sostituisci(2, "3"), "t.tsv:3: campo RQD"},                   // rock with RQD 0
    };
    for (const Caso& c : casi) {
        // Starts with one soil already in the vector, so that a failed read which cleared or
        // extended it would show.
        std::vector<Terreno> terreni{Terreno{}};
        const Esito e = LeggiTabellaTerreni(intestazione + "\n1\tA\t2\t0.0018\t0.002\t30\t0\t0\t0\t80\t0\t0.3\t100\t0\t2\t50\t0\t0\t0\n" +
                                                c.riga + "\n",
                                            "t.tsv", terreni);
        if (std::string(c.atteso).empty()) {
            EXPECT_TRUE(e) << c.riga << ": " << e.messaggio;
            continue;
        }
        EXPECT_FALSE(e) << c.riga << " " << c.atteso;
        // `rfind` from position 0 finds the text only at the very start, which makes it a prefix
        // test.
        EXPECT_EQ(e.messaggio.rfind(c.atteso, 0), 0u) << e.messaggio;
        EXPECT_EQ(terreni.size(), 1u);  // left as it was
    }
    std::vector<Terreno> terreni;
    // A header with columns missing is a fault by itself, even with no rows under it, and so is an
    // empty text.
    EXPECT_FALSE(LeggiTabellaTerreni("Codice\tNome\n", "t.tsv", terreni));
    EXPECT_FALSE(LeggiTabellaTerreni("", "t.tsv", terreni));
    // Table faults travel in the returned `Esito`; none of them is shown as a message.
    EXPECT_TRUE(registro_.messaggi.empty());
}

}  // namespace
