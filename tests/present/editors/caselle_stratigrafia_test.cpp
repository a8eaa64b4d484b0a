// The stratigraphy editor's thickness and groundwater boxes: what they take,
// what they refuse and what they show afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "core/store.h"
#include "present/editors/caselle_stratigrafia.h"
#include "soils/stratigraphy_editor.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

// One stratigraphy (id 1) of two layers, 100 and 200 cm, water at 150 cm.
class CaselleStratigrafia : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Imp = Impostazioni{};
        InizializzaDati();
        EditorStrat() = StatoEditorStratigrafie{};
        Mod.NumStratigrafie = 1;
        Mod.Stratigrafie.ridimensiona(1);
        Stratigrafia& s = Mod.Stratigrafie[0];
        s.Id = 1;
        s.Nome = "A";
        s.NumStrati = 2;
        s.QuotaFalda = 150;
        Mod.UltimoIdStratigrafia = 1;
        RidimensionaStrati();
        Mod.Strati(1, 1).Spessore = 100;
        Mod.Strati(1, 2).Spessore = 200;
        ImpostaMessaggi(&registro_);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Mod.LinguaInglese = 0;
    }
    RegistroMessaggi registro_;
};

struct Caso {
    const char* testo;
    const char* mostrato;  // the box afterwards
    Single memorizzato;
    bool rifiutato;
    bool modificato;
};

}  // namespace

// A word, an empty box, a negative number or one beyond a kilometre is
// refused and the box reads the stored thickness again; a number is taken
// with a comma or a point.
TEST_F(CaselleStratigrafia, ThicknessTakesANumberAboveZeroAndShowsTheStoredValueOtherwise) {
    const std::vector<Caso> casi{
        {"abc", "200.0", 200, true, false},    {"", "200.0", 200, true, false},
        {"-50", "200.0", 200, true, false},    {"\xe2\x88\x92" "50", "200.0", 200, true, false},
        {"0", "200.0", 200, true, false},      {"100001", "200.0", 200, true, false},
        {"150,5", "150.5", 150.5f, false, true}, {" 150.5 ", "150.5", 150.5f, false, false},
        {"300", "300.0", 300, false, true},
    };
    for (const Caso& c : casi) {
        registro_.messaggi.clear();
        EditorStrat().Modificato = 0;
        const CasellaStratigrafia e = LasciaSpessore(2, c.testo);
        EXPECT_EQ(e.testo, c.mostrato) << c.testo;
        EXPECT_FLOAT_EQ(Mod.Strati(1, 2).Spessore, c.memorizzato) << c.testo;
        EXPECT_EQ(!e.rifiuto.empty(), c.rifiutato) << c.testo;
        EXPECT_EQ(e.modificato, c.modificato) << c.testo;
        EXPECT_EQ(EditorStrat().Modificato, c.modificato ? 1 : 0) << c.testo;
        EXPECT_TRUE(e.ridisegna) << c.testo;
        EXPECT_FLOAT_EQ(Mod.Strati(1, 1).Spessore, 100) << c.testo;
        // The rule only decides: the window shows the refusal.
        EXPECT_TRUE(registro_.messaggi.empty()) << c.testo;
    }
}

// No layer selected (or a layer the stratigraphy does not have): the box is
// left as it reads.
TEST_F(CaselleStratigrafia, ThicknessOfNoLayerIsLeftAlone) {
    for (Long k : {0, 3}) {
        const CasellaStratigrafia e = LasciaSpessore(k, "abc");
        EXPECT_EQ(e.testo, "abc");
        EXPECT_TRUE(e.rifiuto.empty());
        EXPECT_FALSE(e.ridisegna);
    }
    Mod.NumStratigrafie = 0;
    EXPECT_TRUE(LasciaSpessore(1, "abc").rifiuto.empty());
}

// A typo is not level 0: it is refused and the stored level stays.
TEST_F(CaselleStratigrafia, GroundwaterLevelTakesANumberFromTheSurfaceDown) {
    Stratigrafia& s = Mod.Stratigrafie[0];
    const std::vector<Caso> casi{
        {"xyz", "150.0", 150, true, false},   {"", "150.0", 150, true, false},
        {"-1", "150.0", 150, true, false},    {"100001", "150.0", 150, true, false},
        {"1e3", "150.0", 150, true, false},   {"0", "0.0", 0, false, true},
        {"120,5", "120.5", 120.5f, false, true}, {"120.5", "120.5", 120.5f, false, false},
    };
    for (const Caso& c : casi) {
        EditorStrat().Modificato = 0;
        const CasellaStratigrafia e = LasciaQuotaFalda(s, c.testo, true);
        EXPECT_EQ(e.testo, c.mostrato) << c.testo;
        EXPECT_FLOAT_EQ(s.QuotaFalda, c.memorizzato) << c.testo;
        EXPECT_EQ(!e.rifiuto.empty(), c.rifiutato) << c.testo;
        EXPECT_EQ(e.modificato, c.modificato) << c.testo;
        EXPECT_TRUE(e.ridisegna) << c.testo;
    }
    // With the groundwater off the box is not read.
    s.QuotaFalda = -1;
    const CasellaStratigrafia e = LasciaQuotaFalda(s, "xyz", false);
    EXPECT_EQ(e.testo, "xyz");
    EXPECT_TRUE(e.rifiuto.empty());
    EXPECT_FALSE(e.ridisegna);
    EXPECT_EQ(s.QuotaFalda, -1);
}

// The refusal names the box as the editor shows it, quotes what was typed
// and gives the range, in the program's language.
TEST_F(CaselleStratigrafia, RefusalsQuoteTheTextAndTheRange) {
    Stratigrafia& s = Mod.Stratigrafie[0];
    EXPECT_EQ(LasciaSpessore(1, "abc").rifiuto,
              "Valore non valido per \"Spessore (cm)\": \"abc\" (ammesso oltre 0 fino a 100000 cm).");
    EXPECT_EQ(LasciaQuotaFalda(s, "xyz", true).rifiuto,
              "Valore non valido per \"Quota falda (cm)\": \"xyz\" (ammesso da 0 a 100000 cm).");
    Mod.LinguaInglese = 1;
    const std::string spessore = LasciaSpessore(1, "-50").rifiuto;
    EXPECT_NE(spessore.find("\"Thickness (cm)\""), std::string::npos) << spessore;
    EXPECT_NE(spessore.find("\"-50\""), std::string::npos) << spessore;
    const std::string falda = LasciaQuotaFalda(s, "", true).rifiuto;
    EXPECT_NE(falda.find("\"Groundwater level (cm)\""), std::string::npos) << falda;
    EXPECT_NE(falda.find("100000 cm"), std::string::npos) << falda;
}
