#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "piles/lateral/mechanisms.h"
#include "tests/piles/broms_test_support.h"

using namespace vantora;
using namespace vantora::prova;

namespace {

constexpr double kD = 60;
constexpr double kL = 1000;
constexpr double kA = 1.5 * kD;  // no undrained reaction above 1.5 D

class MeccanismiBroms : public ::testing::Test {
protected:
    void SetUp() override { ImpostazioniBroms(0); }
    RegistroProva messaggi;
};

using Meccanismo = void (*)(ContestoBroms&, Long, Long, Single, Single, double, Single&, Single&);

// The five mechanisms against Broms' closed forms in homogeneous soil, head
// and ground at depth 0, no water, no eccentricity, no plastic check.
TEST_F(MeccanismiBroms, FormeChiuse) {
    const double cu = 0.5;
    const double kDcu = 9 * cu * kD;
    const double My = 2e7;
    const double g = 0.0018, kp = Kp(30);
    struct Caso {
        const char* nome;
        bool argilla;
        Meccanismo meccanismo;
        double momento;
        double H;
        double profondita;
        double tolleranzaRelativa;
    };
    const double zCortoLibero = std::sqrt((kA * kA + kL * kL) / 2);
    const double zIntermedio = std::sqrt((kA * kA + kL * kL + 2 * My / kDcu) / 2);
    const double zLungo = std::sqrt(kA * kA + 2 * My / kDcu);
    const double zLungo2 = std::sqrt(kA * kA + 4 * My / kDcu);
    const double zSabbiaCorto = kL / std::cbrt(2.0);
    const double zSabbiaLungo = std::cbrt(My / (g * kp * kD));
    const std::vector<Caso> casi = {
        {"argilla, corto vincolato", true, DefineMeccABlockedHead, My, kDcu * (kL - kA), kL + 100, 1e-6},
        {"argilla, intermedio vincolato", true, DefineMeccBFreeHead, My, kDcu * (2 * zIntermedio - kA - kL),
         zIntermedio, 1e-5},
        {"argilla, lungo vincolato (2 My)", true, DefineMeccBFreeHead2, 2 * My, kDcu * (zLungo2 - kA), zLungo2, 1e-5},
        {"argilla, corto libero", true, DefineMeccAFreeHead, My, kDcu * (2 * zCortoLibero - kA - kL), zCortoLibero,
         1e-5},
        {"argilla, lungo libero", true, DefineMeccBFreeHead3, My, kDcu * (zLungo - kA), zLungo, 1e-5},
        {"sabbia, corto vincolato", false, DefineMeccABlockedHead, My, 1.5 * g * kL * kL * kD * kp, kL + 100, 1e-5},
        {"sabbia, corto libero", false, DefineMeccAFreeHead, My,
         -1.5 * g * kp * kD * (kL * kL - 2 * zSabbiaCorto * zSabbiaCorto), zSabbiaCorto, 1e-4},
        {"sabbia, lungo libero", false, DefineMeccBFreeHead3, My, 1.5 * g * kp * kD * zSabbiaLungo * zSabbiaLungo,
         zSabbiaLungo, 1e-4},
    };
    ContestoBroms argilla = Contesto({{1000, Argilla(0.5f)}}, 60, 1000);
    ContestoBroms sabbia = Contesto({{1000, Sabbia(30)}}, 60, 1000);
    for (const Caso& c : casi) {
        Single H = 0, z = 0;
        c.meccanismo(c.argilla ? argilla : sabbia, 1, 1, 0, 0, c.momento, H, z);
        EXPECT_NEAR(H, c.H, c.tolleranzaRelativa * std::abs(c.H)) << c.nome;
        EXPECT_NEAR(z, c.profondita, 1e-3 * c.profondita) << c.nome;
    }
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

// The two long piles differ only in the moment the driver passes.
TEST_F(MeccanismiBroms, LunghiDifferisconoSoloPerIlMomento) {
    ContestoBroms ctx = Contesto({{300, Argilla(0.4f)}, {700, Sabbia(32)}}, 60, 1000);
    Single H2 = 0, z2 = 0, H3 = 0, z3 = 0;
    DefineMeccBFreeHead2(ctx, 1, 2, 0, 0, 3e7, H2, z2);
    DefineMeccBFreeHead3(ctx, 1, 2, 0, 0, 3e7, H3, z3);
    EXPECT_EQ(H2, H3);
    EXPECT_EQ(z2, z3);
    Single H = 0, z = 0;
    DefineMeccBFreeHead2(ctx, 1, 2, 0, 0, 6e7, H, z);
    EXPECT_GT(H, H3);
}

// Mechanisms that are not possible give -1000.
TEST_F(MeccanismiBroms, NonPossibili) {
    Single H = 0, z = 0;
    // No reaction at all (cu = 0): H exactly 0 becomes -1000.
    ContestoBroms senzaReazione = Contesto({{1000, Argilla(0.0f)}}, 60, 1000);
    DefineMeccABlockedHead(senzaReazione, 1, 1, 0, 0, 1e9, H, z);
    EXPECT_EQ(H, -1000.0f);
    EXPECT_EQ(z, 1100.0f);
    // The hinge of a long pile cannot be found: the soil above any depth
    // cannot balance the moment.
    ContestoBroms argilla = Contesto({{1000, Argilla(0.5f)}}, 60, 1000);
    DefineMeccBFreeHead3(argilla, 1, 1, 0, 0, 1e12, H, z);
    EXPECT_EQ(H, -1000.0f);
    EXPECT_EQ(z, 0.0f);
    DefineMeccBFreeHead2(argilla, 1, 1, 0, 0, 1e12, H, z);
    EXPECT_EQ(H, -1000.0f);
    // No embedded layer.
    DefineMeccABlockedHead(argilla, 2, 1, 0, 0, 1e9, H, z);
    EXPECT_EQ(H, -1000.0f);
    DefineMeccAFreeHead(argilla, -1, -2, 0, 0, 1e9, H, z);
    EXPECT_EQ(H, -1000.0f);
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

// The plastic check rejects the three mechanisms that have it when the
// moment along the pile exceeds the yield moment, and only with
// ControlloPlastico = 1; the long piles never build a diagram.
TEST_F(MeccanismiBroms, ControlloPlastico) {
    struct Caso {
        const char* nome;
        Meccanismo meccanismo;
        bool conControllo;
    };
    const std::vector<Caso> casi = {
        {"corto vincolato", DefineMeccABlockedHead, true}, {"intermedio vincolato", DefineMeccBFreeHead, true},
        {"corto libero", DefineMeccAFreeHead, true},       {"lungo vincolato", DefineMeccBFreeHead2, false},
        {"lungo libero", DefineMeccBFreeHead3, false},
    };
    for (const Caso& c : casi) {
        for (const Integer controllo : {0, 1}) {
            Imp.ControlloPlastico = controllo;
            ContestoBroms ctx = Contesto({{1000, Argilla(0.5f)}}, 60, 1000);
            // Yield moment far below the moments of the pile, yet enough for
            // the long piles to find their hinge.
            Single Hpiccolo = 0, z = 0, Hgrande = 0;
            c.meccanismo(ctx, 1, 1, 0, 0, 1e5, Hpiccolo, z);
            Imp.ControlloPlastico = 0;
            ContestoBroms senza = Contesto({{1000, Argilla(0.5f)}}, 60, 1000);
            c.meccanismo(senza, 1, 1, 0, 0, 1e5, Hgrande, z);
            ASSERT_GT(Hgrande, 0) << c.nome;
            if (controllo == 1 && c.conControllo)
                EXPECT_EQ(Hpiccolo, -1000.0f) << c.nome;
            else
                EXPECT_EQ(Hpiccolo, Hgrande) << c.nome << " controllo " << controllo;
        }
    }
    // A yield moment above every moment of the pile passes the check.
    Imp.ControlloPlastico = 1;
    ContestoBroms ctx = Contesto({{1000, Argilla(0.5f)}}, 60, 1000);
    Single H = 0, z = 0;
    DefineMeccABlockedHead(ctx, 1, 1, 0, 0, 1e12, H, z);
    EXPECT_NEAR(H, 9 * 0.5 * kD * (kL - kA), 0.5);
}

// An eccentric load changes the pivot of a free head through the lever arms:
// a load far above the ground moves the pivot up towards the depth where
// the reactions above and below it balance, (L + 1.5 D) / 2.
TEST_F(MeccanismiBroms, EccentricitaSpostaIlPerno) {
    ContestoBroms ctx = Contesto({{1000, Argilla(0.5f)}}, 60, 1000);
    Single H0 = 0, z0 = 0, He = 0, ze = 0;
    DefineMeccAFreeHead(ctx, 1, 1, 0, 0, 1e12, H0, z0);
    DefineMeccAFreeHead(ctx, 1, 1, 500, 0, 1e12, He, ze);
    EXPECT_LT(ze, z0);
    EXPECT_GT(ze, (kL + kA) / 2);
    EXPECT_LT(He, H0);
    EXPECT_GT(He, 0);
}

// The split calculation (soil mechanics, then check) is the mechanism.
TEST_F(MeccanismiBroms, CalcoloEConclusione) {
    Imp.ControlloPlastico = 1;
    ContestoBroms ctx = Contesto({{200, Argilla(0.3f)}, {800, Sabbia(33)}}, 60, 1000);
    const EsitoMeccanismo esito = CalcolaMeccAFreeHead(ctx, 1, 2, 40, 0);
    ASSERT_TRUE(esito.ConDiagramma);
    for (const double My : {esito.MomentoMassimo * 0.99, esito.MomentoMassimo, esito.MomentoMassimo * 1.01}) {
        Single H = 0, z = 0, Hc = 0, zc = 0;
        DefineMeccAFreeHead(ctx, 1, 2, 40, 0, My, H, z);
        ConcludiMeccanismo(esito, My, Hc, zc);
        EXPECT_EQ(H, Hc);
        EXPECT_EQ(z, zc);
        EXPECT_EQ(H == -1000.0f, My < esito.MomentoMassimo) << My;
    }
}

}  // namespace
