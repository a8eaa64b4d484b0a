// Values outside their physical range are refused where they are read: the
// message names the file and the line (or record) and the model is left as
// it was; every value a real job holds, up to the bound, is still taken.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/physical_ranges.h"
#include "core/platform/messages.h"
#include "exchange/stra_geo.h"
#include "exchange/strat_block.h"
#include "tests/exchange/stra_test_support.h"
#include "tests/support/temp_dir.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// SetUp runs once per test, so tests that loop over cases call ModelloVuoto again on each pass.
// The folder and the message recorder live for the whole test and carry over from one pass to the
// next.
class IntervalliFisici : public ::testing::Test {
protected:
    void SetUp() override { ModelloVuoto(); }

    // The fixture with line `indice` (0-based) replaced by `testo`.
    static std::string ConRiga(const std::string& fixture, std::size_t indice, const std::string& testo) {
        auto righe = Righe(LeggiDati(fixture));
        // at() throws when the index lies past the end, so a fixture that has become shorter fails
        // the test instead of writing outside the vector. The count of lines stays the same as
        // long as the new text holds no line break.
        righe.at(indice) = testo;
        return Unisci(righe);
    }

    CartellaTemporanea dir;
    MessaggiRegistrati messaggi;
};

// Lines (0-based) of the first stratigraphy's water-table depth and of its
// first layer's thickness in the two text fixtures.
constexpr std::size_t kFaldaStraGeo = 115, kSpessoreStraGeo = 120;
// As the offsets count from 0, the messages name the line one higher: 5 is expected as "riga 6"
// and 10 as "riga 11".
constexpr std::size_t kFaldaStr = 5, kSpessoreStr = 10;

// The text goes into the file exactly as typed here, so its form is tested along with its value;
// the flag says whether the reader must take it.
struct Valore {
    const char* testo;
    bool ammesso;
};

// Both ends of the range belong to it: 0 and 100000 are taken, while 100000.5 and -5 are refused.
// 1e30 checks a huge number given in exponent form.
const Valore kSpessori[] = {
    {"1500000000.00000000", false}, {"100000.50000000", false}, {"-5.00000000", false},
    {"1e30", false},                {"0.00000000", true},       {"5000.00000000", true},
    {"100000.00000000", true},
};
// The water table is bounded on one side: -250000 is taken, and refusal starts above 100000.
const Valore kFalde[] = {
    {"1500000000.00000000", false}, {"100001.00000000", false}, {"-1.00000000", true},
    {"-250000.00000000", true},     {"0.00000000", true},       {"100000.00000000", true},
};

}  // namespace

TEST(IntervalloFisico, FiniteValuesInsideTheBoundsOnly) {
    EXPECT_TRUE(NelIntervallo(kIntervalloSpessoreStrato, 0));
    EXPECT_TRUE(NelIntervallo(kIntervalloSpessoreStrato, kLunghezzaMassimaCm));
    // nextafter gives the closest double above 100000, which shows that the bound itself is
    // included and that no tolerance is added beyond it.
    EXPECT_FALSE(NelIntervallo(kIntervalloSpessoreStrato, std::nextafter(kLunghezzaMassimaCm, 1e9)));
    // NaN compares false with everything, so a check built as "refuse when below or above" would
    // let it through.
    EXPECT_FALSE(NelIntervallo(kIntervalloSpessoreStrato, std::numeric_limits<double>::quiet_NaN()));
    // The missing lower bound does not admit infinity: the value must be finite, as the -1e30
    // taken on the next line is.
    EXPECT_FALSE(NelIntervallo(kIntervalloQuotaFalda, -std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(NelIntervallo(kIntervalloQuotaFalda, -1e30));
    EXPECT_FALSE(NelIntervallo(kIntervalloLunghezzaPalo, 1e6));
    // The pile diameter: 0 (not given) or from the thinnest real pile up.
    for (const double d : {0.0, 5.0, 60.0, kLunghezzaMassimaCm}) EXPECT_TRUE(NelIntervallo(kIntervalloDiametroPalo, d)) << d;
    // The diameter range has a gap: 0 stands apart as an allowed value, and whatever lies between
    // it and 5 is refused, from 1e-30 to 4.99.
    for (const double d : {1e-30, 0.5, 4.99, -60.0, 100000.5, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(NelIntervallo(kIntervalloDiametroPalo, d)) << d;

    // The message follows the language held in the global model, so it is set before each group of
    // texts.
    Mod.LinguaInglese = 0;
    EXPECT_EQ(FuoriIntervallo(kIntervalloSpessoreStrato, 1500000000.0),
              "spessore dello strato fuori dai limiti fisici (1500000000; ammesso da 0 a 100000 cm)");
    Mod.LinguaInglese = 1;
    // A whole number is shown without decimals, as 1500000000 above, and another with two, so
    // 100000.5 becomes 100000.50. A range without a lower bound reads "allowed up to".
    EXPECT_EQ(FuoriIntervallo(kIntervalloQuotaFalda, 100000.5),
              "water-table depth outside its physical range (100000.50; allowed up to 100000 cm)");
    EXPECT_EQ(FuoriIntervallo(kIntervalloDiametroPalo, 0.6),
              "pile diameter outside its physical range (0.60; allowed 0 or from 5 to 100000 cm)");
    // A value two decimals would round to 0 is written in full.
    EXPECT_EQ(FuoriIntervallo(kIntervalloDiametroPalo, 1e-6f),
              "pile diameter outside its physical range (1e-06; allowed 0 or from 5 to 100000 cm)");
    // The model outlives the test, so the language goes back to 0 for the tests that run after
    // this one in the same process.
    Mod.LinguaInglese = 0;
}

// A refused value must give a failed result, no loaded data, an unchanged model and exactly one
// message. For an accepted value just the success is checked, because that read may fill the
// model.
TEST_F(IntervalliFisici, StraGeoRefusesALayerOrWaterTableOutsideItsRange) {
    struct Caso {
        std::size_t indice;
        const Valore* valori;
        std::size_t n;
    } casi[] = {{kSpessoreStraGeo, kSpessori, std::size(kSpessori)}, {kFaldaStraGeo, kFalde, std::size(kFalde)}};
    for (const auto& c : casi) {
        for (std::size_t i = 0; i < c.n; ++i) {
            const Valore& v = c.valori[i];
            SCOPED_TRACE(std::string("line ") + std::to_string(c.indice + 1) + " = " + v.testo);
            ModelloVuoto();
            StratigrafieFixture();
            Mod.NomeLavoro = "Ponte";
            Mod.PercorsoStraGeo = (dir.percorso() / "stra.geo").string();
            // The recorder still holds the messages of earlier passes; without this the count of
            // one below would fail from the second refused value on.
            messaggi.registro.messaggi.clear();
            // A default-constructed snapshot holds the model as it is now, so it has to be taken
            // after the setup above and before the read. A second one built after the read is
            // compared with it.
            const Istantanea prima;
            const std::string percorso = dir.scrivi("stra.geo", ConRiga("stra_v20.geo", c.indice, v.testo)).string();
            const Esito esito = LeggiStraGeo(percorso);
            if (v.ammesso) {
                EXPECT_TRUE(esito) << esito.messaggio;
                continue;
            }
            EXPECT_FALSE(esito);
            EXPECT_EQ(Mod.DatiCaricati, 0);
            EXPECT_TRUE(Istantanea() == prima);
            // This must be an ASSERT, as the next line indexes the first message and an empty list
            // would make that invalid.
            ASSERT_EQ(messaggi.registro.messaggi.size(), 1u);
            const std::string& testo = messaggi.registro.messaggi[0].testo;
            EXPECT_NE(testo.find(percorso + ", riga " + std::to_string(c.indice + 1) + ": "), std::string::npos)
                << testo;
            EXPECT_NE(testo.find("fuori dai limiti fisici"), std::string::npos) << testo;
        }
    }
}

// Same two tables of values as for stra.geo, but here the text comes from the Esito the call fills
// in, not from the message recorder.
TEST_F(IntervalliFisici, StratigraphyArchiveRefusesALayerOrWaterTableOutsideItsRange) {
    struct Caso {
        std::size_t indice;
        const Valore* valori;
        std::size_t n;
    } casi[] = {{kSpessoreStr, kSpessori, std::size(kSpessori)}, {kFaldaStr, kFalde, std::size(kFalde)}};
    for (const auto& c : casi) {
        for (std::size_t i = 0; i < c.n; ++i) {
            const Valore& v = c.valori[i];
            SCOPED_TRACE(std::string("line ") + std::to_string(c.indice + 1) + " = " + v.testo);
            ModelloVuoto();
            StratigrafieFixture();
            // Taken after the stratigraphies are in place, so a refused archive is shown to leave
            // a filled model alone, not merely an empty one.
            const Istantanea prima;
            const std::string percorso = dir.scrivi("prova.str", ConRiga("archivio_v3.str", c.indice, v.testo)).string();
            Esito esito;
            const bool aperto = ApriFileStratigrafie(percorso, &esito);
            EXPECT_EQ(aperto, v.ammesso) << esito.messaggio;
            if (v.ammesso) continue;
            EXPECT_TRUE(Istantanea() == prima);
            EXPECT_NE(esito.messaggio.find(percorso + ", riga " + std::to_string(c.indice + 1) + ": "),
                      std::string::npos)
                << esito.messaggio;
        }
    }
}

TEST_F(IntervalliFisici, OldRandomAccessFormsNameTheRecordOfTheValue) {
    // The last field is the text expected right after the path; a null pointer marks the case that
    // must open. The altered water table is reported at record 4 and the altered layer at record
    // 6.
    struct Caso {
        const char* nome;
        Single spessore;
        Single falda;
        const char* posizione;
    } casi[] = {
        {"layer of 1500000000 cm", 1.5e9f, 120.5f, ", record 6: spessore dello strato"},
        {"infinite layer", std::numeric_limits<Single>::infinity(), 120.5f, ", record 6: spessore dello strato"},
        {"water table of 1500000000 cm", 700, 1.5e9f, ", record 4: quota della falda"},
        {"deep layer", 5000, 120.5f, nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        auto vecchie = StratigrafieVecchie();
        // Setting the Single directly lets the binary file carry values such as infinity. One of
        // the two fields is altered per case while the other keeps a plain value, so the record
        // named can come from one cause.
        vecchie[0].strati[1].Spessore = c.spessore;
        vecchie[0].intestazione.QuotaFalda = c.falda;
        ScrittoreRecord w;
        // The version text has to be written first, ahead of the stratigraphies, since the records
        // are numbered from the start of the file.
        w.Fisso("VERSIONE 2", 15);
        ScriviStratigrafieVecchie(w, 9, vecchie);
        ModelloVuoto();
        StratigrafieFixture();
        const Istantanea prima;
        const std::string percorso = dir.scrivi("vecchio.str", w.dati).string();
        Esito esito;
        const bool aperto = ApriFileStratigrafie(percorso, &esito);
        if (c.posizione == nullptr) {
            EXPECT_TRUE(aperto) << esito.messaggio;
            // The altered layer, second of the first old stratigraphy, is found at (4, 2) after a
            // successful open.
            EXPECT_EQ(Mod.Strati(4, 2).Spessore, 5000);
            continue;
        }
        EXPECT_FALSE(aperto);
        EXPECT_TRUE(Istantanea() == prima);
        EXPECT_NE(esito.messaggio.find(percorso + c.posizione), std::string::npos) << esito.messaggio;
    }
}

TEST(IntervalloFisico, FactorsLieAboveZeroAndTheCoverBelowHalfTheDiameter) {
    // A factor so small that the files would write it as "0.000000" (or a
    // single-precision setting would hold 0) is refused like 0.
    for (const double v : {0.0, -1.0, 100.5, 1e-300, 1e-7, 4e-7, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(NelIntervallo(kIntervalloFattoreParziale, v)) << v;
    // The float nearest to 1e-6 is about 9.99999997e-7, a little below the typed bound, and must
    // still be taken, while 4e-7 above is refused.
    for (const double v : {1e-6, double(float(1e-6)), 1e-3, 1.0, 2.3, 100.0})
        EXPECT_TRUE(NelIntervallo(kIntervalloFattoreParziale, v)) << v;
    // A bar count of 0 is allowed, but a bar diameter of 0 is not, because that range starts above
    // zero.
    EXPECT_TRUE(NelIntervallo(kIntervalloNumeroBarre, 0));
    EXPECT_FALSE(NelIntervallo(kIntervalloDiametroBarre, 0));
    EXPECT_FALSE(NelIntervallo(kIntervalloModuloTerreno, 1e12));
    // Cover of a 60 cm pile: 0 up to, not including, 30.
    EXPECT_TRUE(CopriferroNelIntervallo(0, 60));
    // The limit is half the diameter: 60 / 2 = 30, so 29.9 passes and 30 itself does not.
    EXPECT_TRUE(CopriferroNelIntervallo(29.9, 60));
    EXPECT_FALSE(CopriferroNelIntervallo(30, 60));
    EXPECT_FALSE(CopriferroNelIntervallo(-0.1, 60));
    EXPECT_FALSE(CopriferroNelIntervallo(9999999.9, 60));

    Mod.LinguaInglese = 0;
    // The third argument takes the place of the range's own description at the start of the
    // message. An excluded lower bound is worded "oltre 0" instead of "da 0".
    EXPECT_EQ(FuoriIntervallo(kIntervalloFattoreParziale, 0, "R3 portanza"),
              "R3 portanza fuori dai limiti fisici (0; ammesso oltre 0 fino a 100)");
    Mod.LinguaInglese = 1;
    EXPECT_EQ(FuoriIntervallo(kIntervalloDiametroBarre, -16.0),
              "bar diameter outside its physical range (-16; allowed above 0 up to 100 mm)");
    Mod.LinguaInglese = 0;
}

// The correlation factors xi lie from 1.21 (ten investigated verticals or
// more) to 1.7 (one): both bounds are taken as typed (double) and as held
// by a single-precision setting (1.7f lies above 1.7, 1.21f above 1.21);
// 1.0, which divides the resistances by less than the codes allow, and the
// next float beyond either bound are refused.
TEST(IntervalloFisico, CorrelationFactorsLieBetween121And17) {
    for (const double v : {1.21, double(1.21f), 1.5, 1.7, double(1.7f)})
        EXPECT_TRUE(NelIntervallo(kIntervalloFattoreCorrelazione, v)) << v;
    for (const double v : {0.0, 1.0, 1.2, double(std::nextafter(1.21f, 0.0f)), double(std::nextafter(1.7f, 2.0f)),
                           1.71, 2.5, 100.0})
        EXPECT_FALSE(NelIntervallo(kIntervalloFattoreCorrelazione, v)) << v;
    Mod.LinguaInglese = 0;
    // Bounds that are not whole are shown with two decimals, so 1.7 reads 1.70; the slightly wider
    // float limits taken above do not appear in the text.
    EXPECT_EQ(IntervalloAmmesso(kIntervalloFattoreCorrelazione), "ammesso da 1.21 a 1.70");
}
