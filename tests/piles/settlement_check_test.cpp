#include "piles/capacity/settlement_check.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "tests/piles/pile_capacity_test_support.h"

using namespace vantora;
using namespace vantora::prova_pali;

namespace {

using Curva = std::vector<PuntoCurvaPalo>;  // points 1..n at indices 0..n-1

Single Leggi(const Curva& curva, Single sforzo) {
    return CedimentoDaCurva(sforzo, static_cast<Integer>(curva.size()),
                            [&](Long k) { return curva.at(static_cast<std::size_t>(k - 1)); });
}

TEST(CedimentoDaCurva, ReadsTheBracketingSegment) {
    // (settlement mm, load kN)
    const Curva curva{{0, 0}, {1, 100}, {2, 200}, {4, 300}, {8, 400}};
    struct Caso {
        const char* nome;
        Curva curva;
        Single sforzo;  // daN
        Single atteso;  // mm
        Single tolleranza;
    } casi[] = {
        {"N = 0: segment from the origin", curva, 0, 0, 0},
        {"inside the second segment", curva, -15000, 1.5f, 1e-6f},
        {"at the load of point 4: its settlement exactly", curva, -30000, 4, 0},
        {"tension read at its magnitude", curva, 3000, 0.3f, 1e-6f},
        {"at the last load: outside", curva, -40000, CedimentoPaloNonCalcolato, 0},
        {"above the last load: outside", curva, -90000, CedimentoPaloNonCalcolato, 0},
        {"a single point: outside", Curva{{0, 0}}, -100, CedimentoPaloNonCalcolato, 0},
        {"no point: outside", Curva{}, -100, CedimentoPaloNonCalcolato, 0},
        {"first point above the load is point 1", Curva{{0.5f, 10}, {1, 20}}, -100, CedimentoPaloNonCalcolato, 0},
        {"loads within 0.001 kN: the mean", Curva{{0, 0}, {1, 100}, {3, 100.0005f}, {5, 200}}, -10000.02f, 2, 1e-6f},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_NEAR(Leggi(c.curva, c.sforzo), c.atteso, c.tolleranza);
    }
}

class CedimentoPaloTest : public ::testing::Test {
protected:
    void SetUp() override {
        Azzera();
        ImpostaStratigrafie({{1, {{3000, Sabbia(30)}}}});
        ImpostaPali({{}}, {});
        Mod.Elementi[1].IndiceArchivioPali = 1;
        curve[0] = {{}, {}, {{0, 0}, {1, 100}, {2, 200}}};       // set A, row 2
        curve[1] = {{}, {}, {{0, 0}, {3, 100}, {6, 200}}};       // set B, row 2
        curve[0][1] = {{0, 0}, {10, 100}, {20, 200}};             // set A, row 1
        curve[1][1] = {{0, 0}, {30, 100}, {60, 200}};             // set B, row 1
        ServiziCurvePali& s = CurvePali();
        s.Calcola = [](Integer, Integer) { return std::string(); };
        s.NumPunti = [this](Integer set, Long riga) {
            return static_cast<Integer>(curve.at(static_cast<std::size_t>(set)).at(static_cast<std::size_t>(riga)).size());
        };
        s.Punto = [this](Integer set, Long riga, Long k) {
            return curve.at(static_cast<std::size_t>(set)).at(static_cast<std::size_t>(riga)).at(static_cast<std::size_t>(k - 1));
        };
    }
    void TearDown() override {
        CurvePali() = ServiziCurvePali{};
        Azzera();
    }
    std::array<std::vector<Curva>, 2> curve;
};

TEST_F(CedimentoPaloTest, CurveSetByCombinationType) {
    struct Caso {
        const char* nome;
        Integer tipo;
        Single atteso;
    } casi[] = {
        {"type 1 (A1) reads set A", 1, 5},
        {"type 9 (A2) reads set A", 9, 5},
        {"type 2 (rare) reads set B", 2, 15},
        {"type 0 (allowable stresses) reads set B", 0, 15},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_FLOAT_EQ(CedimentoPalo(1, c.tipo, -5000), c.atteso);
    }
    Mod.Elementi[1].IndiceArchivioPali = 2;
    EXPECT_FLOAT_EQ(CedimentoPalo(1, 1, -5000), 0.5f);
    Mod.Elementi[1].IndiceArchivioPali = 7;
    EXPECT_THROW(CedimentoPalo(1, 1, -5000), std::out_of_range);
}

TEST_F(CedimentoPaloTest, WithoutCurvesEverySettlementIsNotComputed) {
    CurvePali() = ServiziCurvePali{};
    EXPECT_FLOAT_EQ(CedimentoPalo(1, 1, -5000), CedimentoPaloNonCalcolato);
    EXPECT_EQ(SetCurvaCombinazione(1), 0);
    EXPECT_EQ(SetCurvaCombinazione(9), 0);
    EXPECT_EQ(SetCurvaCombinazione(6), 1);
}

// A pile whose toe is restrained still settles at its head by its elastic
// shortening, whatever its curves say (none are connected here).
class PiedeVincolatoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Azzera();
        ImpostaMessaggi(&registro);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Azzera();
    }
    // One pile, Ø 60, Ep = 300000 daN/cm2, head 100 cm down, toe restrained,
    // weightless, in 50 m of soil; the axial option as given.
    void Palo(Single lunghezza, Single svettante, const Terreno& suolo, Long opzione) {
        PaloProva p;
        p.quotaBase = 100;
        p.lunghezza = lunghezza;
        p.diametro = 60;
        p.svettante = svettante;
        ImpostaStratigrafie({{1, {{5000, suolo}}}});
        ImpostaPali({p}, {Combinazione(1, -1000)});
        Imp.OpzioneAssialePali = opzione;
        Mod.Elementi[1].PesoPalo = 0;
        Mod.Elementi[1].VincoloPiedeVert = 1;
    }
    RegistroMessaggi registro;
};

TEST_F(PiedeVincolatoTest, HeadSettlesByTheElasticShortening) {
    constexpr double kPi = 3.14159265358979;
    const double ea = 300000.0 * kPi * 60 * 60 / 4;  // daN
    struct Caso {
        const char* nome;
        Single lunghezza, svettante;
        bool attrito;   // clay with shaft friction only, else sand at the tip only
        Single sforzo;  // daN
        double atteso;  // mm
    } casi[] = {
        // No shaft friction: the force is N all along, w = N L / (Ep A).
        {"constant force over 10 m", 1000, 0, false, -100000, 10 * 100000.0 * 1000 / ea},
        {"2 m free: the embedded 8 m shorten", 1000, 200, false, -100000, 10 * 100000.0 * 800 / ea},
        {"tension read at its magnitude", 1000, 0, false, 50000, 10 * 50000.0 * 1000 / ea},
        {"no load, no settlement", 1000, 0, false, 0, 0},
        // A uniform shaft friction taking the whole load: the force falls
        // linearly from N to 0 at the toe, w = N L / (2 Ep A).
        {"uniform friction over 12 m", 1200, 0, true, -60000, 10 * 60000.0 * 1200 / (2 * ea)},
        {"uniform friction, half the load", 1200, 0, true, -30000, 10 * 30000.0 * 1200 / (2 * ea)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Palo(c.lunghezza, c.svettante, c.attrito ? Argilla(0.8f) : Sabbia(32), c.attrito ? 3 : 2);
        for (const Integer tipo : {Integer{1}, Integer{2}})  // either curve set: not read
            EXPECT_NEAR(CedimentoPalo(1, tipo, c.sforzo), c.atteso, 2e-5 * c.atteso + 1e-9);
    }
    EXPECT_TRUE(registro.messaggi.empty());
}

TEST_F(PiedeVincolatoTest, NoShorteningNoSettlement) {
    // The tip at the bottom of the stratigraphy: no Winkler constants, and the
    // settlement is not computed rather than 0.
    Palo(4900, 0, Sabbia(32), 2);
    EXPECT_FLOAT_EQ(CedimentoPalo(1, 1, -100000), CedimentoPaloNonCalcolato);
    EXPECT_FLOAT_EQ(CedimentoPiedeVincolato(AccorciamentoPalo{}, -100000), CedimentoPaloNonCalcolato);
    // A shortening that would not fit a settlement: not computed either.
    EXPECT_FLOAT_EQ(CedimentoPiedeVincolato({true, 3e38f, 1e-30f}, -100000), CedimentoPaloNonCalcolato);
}

}  // namespace
