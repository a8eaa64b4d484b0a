// A value the readers of the exchange files refuse is named by the line it
// stands on, whatever the reader read after it: each case edits lines of the
// example job's "geot.geo" or "stra.geo" in a temporary folder and reads the
// file through the entry point the start-up calls. A fault of the structure
// (more beams than declared) keeps naming where the reader stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/model.h"
#include "core/platform/item_reader.h"
#include "core/platform/messages.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/store.h"
#include "exchange/geot.h"
#include "exchange/stra_geo.h"
#include "tests/exchange/stra_test_support.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

std::filesystem::path CartellaEsempio() {
    const char* dati = std::getenv("VANTORA_TEST_DATA");
    if (dati == nullptr) return {};
    return std::filesystem::path(dati) / ".." / ".." / "data" / "examples" / "Esempio_data" / "geo";
}

// Line `numero` (from 1) takes `testo`, which may hold more lines.
using Modifica = std::pair<std::size_t, std::string>;

struct Caso {
    const char* nome;
    std::vector<Modifica> modifiche;
    long riga;           // the line the message must name
    const char* attesa;  // the description after "riga N: " starts with it
};

class ValoreRifiutato : public ::testing::Test {
protected:
    void SetUp() override {
        esempio_ = CartellaEsempio();
        ASSERT_FALSE(esempio_.empty()) << "VANTORA_TEST_DATA is not set";
        ImpostaMessaggi(&registro_);
        Mod = Modello{};
        Imp = Impostazioni{};
        InizializzaDati();
        LeggiImpostazioni();
        Mod.NomeLavoro = "Esempio";
        Mod.ModoInterazione = 3;
        CollegaServiziGeot();
    }
    void TearDown() override { ImpostaMessaggi(nullptr); }

    // The example's file `nome` with the edits, written to the temporary
    // folder; its path.
    std::string Modificato(const std::string& nome, const std::vector<Modifica>& modifiche) {
        const auto dati = LeggiFileBinario((esempio_ / nome).string());
        EXPECT_TRUE(dati.has_value()) << nome;
        std::vector<std::string> righe = test::Righe(dati.value_or(""));
        for (const auto& [numero, testo] : modifiche) righe.at(numero - 1) = testo;
        return cartella_.scrivi(nome, test::Unisci(righe)).string();
    }

    // The example's stra.geo, as the start-up reads it before geot.geo.
    void Stratigrafie() {
        Mod.PercorsoStraGeo = (esempio_ / "stra.geo").string();
        const Esito e = LeggiStraGeo(Mod.PercorsoStraGeo);
        ASSERT_TRUE(e.ok) << e.messaggio;
    }

    static void AttendiRiga(const Esito& e, const std::string& percorso, const Caso& c) {
        ASSERT_FALSE(e.ok);
        const std::string luogo = percorso + ", riga " + std::to_string(c.riga) + ": ";
        const std::size_t p = e.messaggio.find(luogo);
        ASSERT_NE(p, std::string::npos) << e.messaggio;
        EXPECT_EQ(e.messaggio.compare(p + luogo.size(), std::string(c.attesa).size(), c.attesa), 0) << e.messaggio;
    }

    std::filesystem::path esempio_;
    test::CartellaTemporanea cartella_;
    RegistroMessaggi registro_;
};

// The example as it is: both files load (the edits alone make them fail).
TEST_F(ValoreRifiutato, ExampleFilesLoadAsTheyAre) {
    EXPECT_TRUE(LeggiStraGeo(Modificato("stra.geo", {})).ok);
    EXPECT_TRUE(LeggiGeot(Modificato("geot.geo", {})).ok);
}

// geot.geo of the example: line 4 the combination count, 20 the beam count,
// 27 beam 1's B, H, depth, L and beam length, 32 the pressure points of its
// first combination (33 to 35 their abscissae and pressures), 243 the count
// of plinths and piles, 245 plinth 11 ending with its kind, 276 pile 21's
// diameter and length, 413 the mat's nodes and shells, 564 the nodes of the
// last shell.
TEST_F(ValoreRifiutato, GeotNamesTheLineOfTheValue) {
    const Caso casi[] = {
        {"negative combination count", {{4, "-1"}}, 4, "numero di combinazioni di carico negativo (-1)"},
        {"combinations beyond the columns", {{4, "40000"}}, 4,
         "Trave n.  1: troppe combinazioni di carico (40000, al massimo 32767)"},
        {"negative beam count", {{20, "-1"}}, 20, "numero di travi -1 fuori dai limiti (0..32767)"},
        {"width 0", {{27, "0,80,100,600,600"}}, 27, "Trave n.  1: larghezza B non positiva (0.00)"},
        {"length -600", {{27, "100,80,100,-600,600"}}, 27, "Trave n.  1: lunghezza L non positiva (-600.00)"},
        {"width 0, the rest on the next line", {{27, "0\r\n80,100,600,600"}}, 27,
         "Trave n.  1: larghezza B non positiva (0.00)"},
        {"length 0 on the line after the width", {{27, "100,80,100\r\n0,600"}}, 28,
         "Trave n.  1: lunghezza L non positiva (0.00)"},
        {"width too small for the length", {{27, "0.001,80,100,600,600"}}, 27,
         "Trave n.  1: troppe stazioni lungo la trave (larghezza B troppo piccola rispetto a L)"},
        {"length not a number", {{27, "100,80,100,abc,600"}}, 27, "Trave n.  1: \"abc\" non è un valore numerico"},
        {"-3 pressure points", {{32, "-3"}}, 32,
         "Trave n.  1, combinazione 1: servono almeno due punti di pressione lungo la trave (-3)"},
        {"abscissa going back", {{34, "-300,-0.95,-0.88,-0.81"}}, 34,
         "Trave n.  1, combinazione 1: le ascisse dei punti di pressione non sono crescenti"},
        {"abscissa going back, its pressures on the next line", {{34, "-300\r\n-0.95,-0.88,-0.81"}}, 34,
         "Trave n.  1, combinazione 1: le ascisse dei punti di pressione non sono crescenti"},
        {"every abscissa 0", {{34, "0,-0.95,-0.88,-0.81"}, {35, "0,-1.426,-1.32,-1.214"}}, 35,
         "Trave n.  1, combinazione 1: i punti di pressione hanno tutti la stessa ascissa"},
        {"negative plinth and pile count", {{243, "-1"}}, 243,
         "numero di plinti e pali -1 fuori dai limiti (travi e plinti al massimo 32767)"},
        {"kind 11", {{245, "11,1,0,1200,0,0,0,-50,0,11"}}, 245,
         "elemento n.  11: tipo 11 non previsto (1 e 2 plinti, 3 palo singolo, da 4 a 10 plinti su pali)"},
        {"pile diameter 0.5", {{276, "0,0.5,1200"}}, 276, "Palo n.  21: diametro del palo fuori dai limiti fisici"},
        {"pile length 1500000000", {{276, "0,60,1500000000"}}, 276,
         "Palo n.  21: lunghezza del palo fuori dai limiti fisici"},
        {"40000 mat nodes", {{413, "40000,9"}}, 413, "numero di nodi di platea 40000 oltre il massimo di 32767"},
        {"40000 mat shells on the line after the nodes", {{413, "16\r\n40000"}}, 414,
         "numero di gusci di platea 40000 troppo grande"},
        {"shell on a node not listed", {{564, "109,110,114,999"}}, 564,
         "Platea n.  207: il nodo 999 non è nell'elenco dei nodi"},
        // The structure: a fourth beam where three are declared is found once
        // its number (line 186) has been read.
        {"more beams than declared", {{20, "3"}}, 187, "le travi sono più delle 3 dichiarate"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        Stratigrafie();
        const std::string percorso = Modificato("geot.geo", c.modifiche);
        AttendiRiga(LeggiGeot(percorso), percorso, c);
        EXPECT_EQ(Mod.NumElementi, 0) << "the model stays as it was";
    }
}

// stra.geo of the example: its stratigraphy block starts at line 112 (the
// count), 113 the id limit, 116 the water table of the first, 117 and 118
// its layer and soil counts, 121 the thickness of its first layer.
TEST_F(ValoreRifiutato, StraGeoNamesTheLineOfTheValue) {
    const Caso casi[] = {
        {"negative stratigraphy count", {{112, " -1 "}}, 112, "numero di stratigrafie non valido (-1)"},
        {"stratigraphies beyond the file", {{112, " 9999 "}}, 112,
         "il file termina prima delle 9999 stratigrafie dichiarate"},
        {"negative id limit", {{113, " -1 "}}, 113, "limite degli id non valido (-1)"},
        {"water table 1500000000 cm", {{116, "1500000000.00000000"}}, 116,
         "quota della falda fuori dai limiti fisici (1500000000"},
        {"negative layer count", {{117, " -1 "}}, 117, "numero di strati non valido (-1)"},
        {"negative soil count", {{118, " -1 "}}, 118, "numero di terreni non valido (-1)"},
        {"layer 1500000000 cm thick", {{121, "1500000000.00000000"}}, 121,
         "spessore dello strato fuori dai limiti fisici (1500000000"},
        {"layer code not a number", {{120, " x "}}, 120, "\"x\" non è un valore numerico"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        const std::string percorso = Modificato("stra.geo", c.modifiche);
        AttendiRiga(LeggiStraGeo(percorso), percorso, c);
    }
}

}  // namespace
}  // namespace vantora
