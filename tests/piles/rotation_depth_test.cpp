#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "piles/lateral/mechanisms.h"
#include "piles/lateral/rotation_depth.h"
#include "tests/piles/broms_test_support.h"

using namespace vantora;
using namespace vantora::prova;

namespace {

class RotazioneBroms : public ::testing::Test {
protected:
    void SetUp() override { ImpostazioniBroms(); }
    RegistroProva messaggi;
};

// Reactions of one layer about a pivot: the 1.5 D cut of undrained layers,
// the whole trapezoid of drained ones, the signs and the factors.
TEST_F(RotazioneBroms, ReazioneDiUnoStrato) {
    const Single D = 80;  // 1.5 D = 120 cm
    const double k = 9 * 0.5 * 80;  // CoeffCu cu D, daN/cm
    const double sabbia = 1.5 * 0.0018 * Kp(30) * 80;  // 0.5 CoeffPassiva gamma Kp D, daN/cm3
    struct Caso {
        const char* nome;
        std::vector<StratoDato> strati;
        Long i;
        double z;
        Integer fDn, fUp;
        double atteso;
        double tolleranza;
    };
    const std::vector<Caso> casi = {
        {"argilla 0-100 sopra 1.5D", {{100, Argilla(0.5f)}}, 1, 1000, 1, 1, 0.0, 0.0},
        {"argilla 0-130: ultimi 10 cm", {{130, Argilla(0.5f)}}, 1, 1000, 1, 1, -k * 10, 1e-6},
        {"argilla 150-300 intera, perno sotto", {{150, Argilla(0.5f)}, {150, Argilla(0.5f)}}, 2, 1000, 1, 1,
         -k * 150, 1e-6},
        {"argilla 150-300 intera, perno sopra", {{150, Argilla(0.5f)}, {150, Argilla(0.5f)}}, 2, 0, 1, 1, k * 150,
         1e-6},
        {"argilla, perno dentro, solo sopra", {{150, Argilla(0.5f)}, {150, Argilla(0.5f)}}, 2, 200, 0, 1, -k * 50,
         1e-6},
        {"argilla, perno dentro, solo sotto", {{150, Argilla(0.5f)}, {150, Argilla(0.5f)}}, 2, 200, 1, 0, k * 100,
         1e-6},
        {"argilla, perno dentro, entrambe", {{150, Argilla(0.5f)}, {150, Argilla(0.5f)}}, 2, 200, 1, 1, k * 50,
         1e-6},
        {"sabbia 0-100 intera, nessun taglio a 1.5D", {{100, Sabbia(30)}, {100, Sabbia(30)}}, 1, 1000, 1, 1,
         -sabbia * 100 * 100, 1e-2},
        {"sabbia 0-100, perno sopra", {{100, Sabbia(30)}, {100, Sabbia(30)}}, 1, 0, 1, 1, sabbia * 100 * 100,
         1e-2},
        {"sabbia 0-100, perno a 50, solo sopra", {{100, Sabbia(30)}, {100, Sabbia(30)}}, 1, 50, 0, 1,
         -sabbia * 50 * 50, 1e-2},
        {"sabbia 0-100, fattori nulli", {{100, Sabbia(30)}, {100, Sabbia(30)}}, 1, 50, 0, 0, 0.0, 0.0},
    };
    for (const Caso& c : casi) {
        ContestoBroms ctx = Contesto(c.strati, D, 1000);
        EXPECT_NEAR(ResultGround(ctx, c.i, c.z, c.fDn, c.fUp), c.atteso, c.tolleranza) << c.nome;
    }
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

// Moments about the load point: whole layer at the middle of its effective
// part (undrained) or at the centroid of its trapezoid (drained); a pivot on
// a boundary or just beside it gives the same moment.
TEST_F(RotazioneBroms, MomentoDiUnoStrato) {
    const double k = 9 * 0.5 * 80;
    ContestoBroms argilla = Contesto({{150, Argilla(0.5f)}, {150, Argilla(0.5f)}}, 80, 1000);
    // Layer 150-300, pivot below: reaction -150 k at depth 225.
    EXPECT_NEAR(ResultGroundMomento(argilla, 2, 1000, 0, 0, 1, 1), -k * 150 * 225, 1e-3);
    // Load 50 cm above a ground entry at 100: lever arm 225 - 100 + 50.
    EXPECT_NEAR(ResultGroundMomento(argilla, 2, 1000, 50, 100, 1, 1), -k * 150 * 175, 1e-3);
    // Layer 0-150: only its 30 cm below 120 push, at depth 135.
    EXPECT_NEAR(ResultGroundMomento(argilla, 1, 1000, 0, 0, 1, 1), -k * 30 * 135, 1e-3);
    // Pivot exactly on the top of layer 2 = pivot just above it; just inside
    // it the moment is continuous.
    const double sulBordo = ResultGroundMomento(argilla, 2, 150, 0, 0, 1, 1);
    EXPECT_DOUBLE_EQ(sulBordo, ResultGroundMomento(argilla, 2, 149.5, 0, 0, 1, 1));
    EXPECT_NEAR(sulBordo, k * 150 * 225, 1e-3);
    EXPECT_NEAR(ResultGroundMomento(argilla, 2, 150.001, 0, 0, 1, 1), sulBordo, 1e-3 * std::abs(sulBordo));
    // Pivot inside: the two portions at the middles of their effective parts.
    EXPECT_NEAR(ResultGroundMomento(argilla, 2, 200, 0, 0, 1, 1), -k * 50 * 175 + k * 100 * 250, 1e-3);

    // Drained layer 0-100, pivot below: triangle, centroid at 2/3 of the depth.
    ContestoBroms sabbia = Contesto({{100, Sabbia(30)}, {100, Sabbia(30)}}, 80, 1000);
    const double r = ResultGround(sabbia, 1, 1000, 1, 1);
    EXPECT_NEAR(ResultGroundMomento(sabbia, 1, 1000, 0, 0, 1, 1), r * 200.0 / 3.0, 1e-4 * std::abs(r * 66.7));
    // Layer 100-200: trapezoid 1:2, centroid 100 (1 + 4) / 9 below its top.
    const double r2 = ResultGround(sabbia, 2, 1000, 1, 1);
    EXPECT_NEAR(ResultGroundMomento(sabbia, 2, 1000, 0, 0, 1, 1), r2 * (100 + 500.0 / 9.0),
                1e-4 * std::abs(r2 * 155.6));
    // Continuity across the boundary of the drained layer too.
    const double bordo = ResultGroundMomento(sabbia, 2, 100, 0, 0, 1, 1);
    EXPECT_NEAR(ResultGroundMomento(sabbia, 2, 100.001, 0, 0, 1, 1), bordo, 1e-4 * std::abs(bordo));
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

// Pivot of the free short pile and of the long pile against Broms' closed
// forms in homogeneous soil (head at depth 0, no eccentricity).
TEST_F(RotazioneBroms, PernoControFormeChiuse) {
    const double a = 90;  // 1.5 D, D = 60
    const double L = 1000;
    const double kD = 9 * 0.5 * 60;
    ContestoBroms argilla = Contesto({{1000, Argilla(0.5f)}}, 60, 1000);
    double z = 0;
    // Short free pile: -(z^2 - a^2) + (L^2 - z^2) = 0.
    ASSERT_EQ(DefineMeccFreeHead(argilla, 1, 1, 0, 0, 0, 1, 1, z), 0);
    EXPECT_NEAR(z, std::sqrt((a * a + L * L) / 2), 1e-3);
    // Long pile, hinge of My: kD (z^2 - a^2) / 2 = My.
    const double My = 5e6;
    ASSERT_EQ(DefineMeccFreeHead(argilla, 1, 1, 0, 0, My, 0, 1, z), 0);
    EXPECT_NEAR(z, std::sqrt(a * a + 2 * My / kD), 1e-3);

    ContestoBroms sabbia = Contesto({{1000, Sabbia(30)}}, 60, 1000);
    // Short free pile in sand: z^3 = L^3 / 2.
    ASSERT_EQ(DefineMeccFreeHead(sabbia, 1, 1, 0, 0, 0, 1, 1, z), 0);
    EXPECT_NEAR(z, L / std::cbrt(2.0), 1e-2);
    // Long pile in sand: gamma Kp D z^3 = My.
    ASSERT_EQ(DefineMeccFreeHead(sabbia, 1, 1, 0, 0, My, 0, 1, z), 0);
    EXPECT_NEAR(z, std::cbrt(My / (0.0018 * Kp(30) * 60)), 1e-2);
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

// In layered soil the pivot found closes the moment equilibrium.
TEST_F(RotazioneBroms, PernoInTerrenoStratificato) {
    ContestoBroms ctx =
        Contesto({{200, Argilla(0.3f)}, {300, Sabbia(32)}, {250, Argilla(0.8f, 3)}, {250, Sabbia(36, 0.0019f, 4)}},
                 50, 1000);
    for (const Single e : {0.0f, 150.0f}) {
        double z = 0;
        ASSERT_EQ(DefineMeccFreeHead(ctx, 1, 4, e, 0, 0, 1, 1, z), 0);
        EXPECT_GT(z, 0);
        EXPECT_LT(z, 1000);
        const double scala = std::abs(SommaMomenti(ctx, 1, 4, 2000, e, 0, 1, 1));
        EXPECT_LT(std::abs(SommaMomenti(ctx, 1, 4, z, e, 0, 1, 1)), 1e-6 * scala) << e;
    }
}

// Searches that do not close inside the pile.
TEST_F(RotazioneBroms, PernoNonTrovato) {
    double z = 0;
    ContestoBroms argilla = Contesto({{1000, Argilla(0.5f)}}, 60, 1000);
    // A yield moment larger than any soil moment.
    EXPECT_EQ(DefineMeccFreeHead(argilla, 1, 1, 0, 0, 1e12, 0, 1, z), -1);
    EXPECT_GT(z, 1000);
    // Embedded length below one step.
    ContestoBroms corto = Contesto({{4, Sabbia(30)}, {100, Sabbia(30)}}, 60, 4);
    EXPECT_EQ(DefineMeccFreeHead(corto, 1, 1, 0, 0, 0, 1, 1, z), -1);
    EXPECT_DOUBLE_EQ(z, 5.0);
    // No embedded layer.
    EXPECT_EQ(DefineMeccFreeHead(argilla, 2, 1, 0, 0, 0, 1, 1, z), -1);
    EXPECT_EQ(DefineMeccFreeHead(argilla, -1, -2, 0, 0, 0, 1, 1, z), -1);
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

// A layer outside the profile is a trapped error: message, neutral value.
TEST_F(RotazioneBroms, StratoFuoriProfilo) {
    ContestoBroms ctx = Contesto({{1000, Argilla(0.5f)}}, 60, 1000);
    EXPECT_EQ(ResultGround(ctx, 2, 10, 1, 1), 0.0);
    EXPECT_EQ(ResultGroundMomento(ctx, -2, 10, 0, 0, 1, 1), 0.0);
    ASSERT_EQ(messaggi.registro.messaggi.size(), 2u);
    EXPECT_EQ(messaggi.registro.messaggi[0].testo.rfind(kTagResultGround, 0), 0u);
    EXPECT_NE(messaggi.registro.messaggi[0].testo.find("9"), std::string::npos);
}

// Passive stress with the effective cohesion and below the water table.
TEST_F(RotazioneBroms, TensionePassivaDelProfilo) {
    Imp.CoesioneDrenataPassiva = 1;
    ContestoBroms ctx = Contesto({{200, Sabbia(30, 0.0018f, 2, 0.1f)}, {300, Sabbia(30, 0.0018f, 2, 0.1f), 1}}, 60,
                                 400);
    const double kp = Kp(30);
    EXPECT_NEAR(PassivaBroms(ctx, 100), 0.0018 * 100 * kp + 2 * 0.1 * std::sqrt(kp), 1e-5);
    EXPECT_NEAR(PassivaBroms(ctx, 300), (0.0018 * 200 + 0.001 * 100) * kp + 2 * 0.1 * std::sqrt(kp), 1e-5);
    EXPECT_EQ(PassivaBroms(ctx, 600), 0.0);
}

}  // namespace
