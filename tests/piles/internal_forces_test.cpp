#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "piles/lateral/internal_forces.h"
#include "piles/lateral/mechanisms.h"
#include "tests/piles/broms_test_support.h"

using namespace vantora;
using namespace vantora::prova;

namespace {

class SollecitazioniBroms : public ::testing::Test {
protected:
    void SetUp() override { ImpostazioniBroms(0); }
    RegistroProva messaggi;
};

// Free short pile, no eccentricity, head at depth 0, homogeneous clay:
// shear from H down to its minimum at the pivot and back to 0 at the tip;
// moment from 0 back to 0 at the tip.
TEST_F(SollecitazioniBroms, PaloCortoLiberoInArgilla) {
    ContestoBroms ctx = Contesto({{1000, Argilla(0.5f)}, {500, Argilla(0.5f)}}, 60, 1000);
    double zRot = 0;
    ASSERT_EQ(DefineMeccFreeHead(ctx, 1, 1, 0, 0, 0, 1, 1, zRot), 0);
    const double H = -SommaReazioni(ctx, 1, 1, zRot, 1, 1);
    std::vector<PuntoSollecitazioni> d;
    ASSERT_EQ(CalcoloSollecitazioni(ctx, 1, 1, 1000, 0, 0, zRot, H, 0, d), 0);
    ASSERT_GT(d.size(), 600u);
    EXPECT_EQ(d.front().Quota, 0.0);
    EXPECT_EQ(d.front().Taglio, H);
    EXPECT_EQ(d.front().Momento, 0.0);
    EXPECT_DOUBLE_EQ(d[1].Quota, 1.5);
    EXPECT_GT(d.back().Quota, 1000.0);
    EXPECT_LE(d.back().Quota, 1001.5);
    const double Mscala = H * 1000;
    EXPECT_NEAR(d.back().Taglio, 0.0, 1e-5 * H);
    EXPECT_NEAR(d.back().Momento, 0.0, 1e-5 * Mscala);
    const auto minimo = std::min_element(d.begin(), d.end(), [](const auto& a, const auto& b) {
        return a.Taglio < b.Taglio;
    });
    EXPECT_NEAR(minimo->Quota, zRot, 1.5);
    // Down to 1.5 D no soil reacts: shear H, moment -z H.
    EXPECT_DOUBLE_EQ(d[20].Taglio, H);
    EXPECT_NEAR(d[20].Momento, -30.0 * H, 1e-9 * Mscala);
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

// The diagram is the sum of the per-layer services at every point, bit for
// bit (the layers wholly above a section are not recomputed).
TEST_F(SollecitazioniBroms, DiagrammaUgualeAllaSommaDegliStrati) {
    ContestoBroms ctx = Contesto({{100, Argilla(0.3f)},
                                  {150, Sabbia(30)},
                                  {200, Argilla(0.7f, 3)},
                                  {250, Sabbia(34, 0.0019f, 4)},
                                  {300, Sabbia(36, 0.002f, 5)}},
                                 50, 700);
    const Single e = 35, z0 = 100;
    const double zRot = 512.25, H0 = 12345.5, M0 = -2.5e5;
    std::vector<PuntoSollecitazioni> d;
    ASSERT_EQ(CalcoloSollecitazioni(ctx, 2, 4, 800, e, z0, zRot, H0, M0, d), 0);
    ASSERT_GT(d.size(), 400u);
    for (std::size_t k = 1; k < d.size(); ++k) {
        const double zk = d[k].Quota;
        double V = H0, Ms = 0;
        for (Long i = 2; i <= 4; ++i) {
            V += ResultGroundSol(ctx, i, zRot, zk, 1, 1);
            Ms += ResultMSollecitazioni(ctx, i, zk, zRot, e, z0, 1, 1);
        }
        ASSERT_EQ(d[k].Taglio, V) << zk;
        ASSERT_EQ(d[k].Momento, M0 + Ms - (zk - z0 + e) * V) << zk;
    }
}

// Whatever the depth of the head, the moment 1.5 cm below it differs from
// the head moment by about (1.5 + e) times the head shear.
TEST_F(SollecitazioniBroms, MomentoSottoLaTesta) {
    for (const Single testa : {0.0f, 200.0f, 600.0f}) {
        std::vector<StratoDato> strati;
        if (testa > 0) strati.push_back({testa, Argilla(0.5f)});
        strati.push_back({1000, Argilla(0.5f)});
        ContestoBroms ctx = Contesto(strati, 60, 1000);
        const Long q = testa > 0 ? 2 : 1;
        const Single e = 40;
        double zRot = 0;
        ASSERT_EQ(DefineMeccFreeHead(ctx, q, q, e, testa, 0, 1, 1, zRot), 0);
        const double H = -SommaReazioni(ctx, q, q, zRot, 1, 1);
        const double M0 = 1e5;
        std::vector<PuntoSollecitazioni> d;
        ASSERT_EQ(CalcoloSollecitazioni(ctx, q, q, testa + 1000.0, e, testa, zRot, H, M0, d), 0);
        EXPECT_DOUBLE_EQ(d[1].Quota, testa + 1.5);
        EXPECT_NEAR(d[1].Momento, M0 - 41.5 * H, 1e-3 * 41.5 * H) << testa;
    }
}

// Restrained short pile: the head moment keeps the head from rotating and
// the diagram closes at the tip; below the tip (free length above the
// ground) shear and moment stay 0.
TEST_F(SollecitazioniBroms, PaloCortoVincolatoESottoLaPunta) {
    ContestoBroms ctx = Contesto({{300, Sabbia(30)}, {700, Argilla(0.6f)}, {400, Argilla(0.6f)}}, 60, 1000);
    const double zRot = 1100;
    const double H = -SommaReazioni(ctx, 1, 2, zRot, 1, 1);
    const double M0 = -SommaMomenti(ctx, 1, 2, zRot, 0, 0, 1, 1);
    std::vector<PuntoSollecitazioni> d;
    // End depth 300 cm below the tip, as for a pile with 300 cm above the ground.
    ASSERT_EQ(CalcoloSollecitazioni(ctx, 1, 2, 1300, 0, 0, zRot, H, M0, d), 0);
    EXPECT_EQ(d.front().Momento, M0);
    std::size_t sotto = 0;
    for (const PuntoSollecitazioni& p : d) {
        if (p.Quota < 1000) continue;
        ++sotto;
        EXPECT_NEAR(p.Taglio, 0.0, 1e-6 * H) << p.Quota;
        EXPECT_NEAR(p.Momento, 0.0, 1e-6 * H * 1000) << p.Quota;
    }
    EXPECT_GE(sotto, 200u);
}

// The check: a yield moment above or equal to the largest moment passes,
// one below it rejects; its sign does not matter.
TEST_F(SollecitazioniBroms, ControlloDelMomento) {
    const std::vector<PuntoSollecitazioni> d = {{0, 10, 0}, {1.5, 9, -2500}, {3, 8, 4000}, {4.5, 0, 100}};
    const double massimo = MomentoMassimoDiagramma(d);
    EXPECT_EQ(massimo, 4000.0);
    struct Caso {
        double My;
        Integer atteso;
    };
    for (const Caso c : {Caso{4001, 0}, Caso{4000, 0}, Caso{3999.9, -1}, Caso{-4000, 0}, Caso{-3000, -1},
                         Caso{0, -1}}) {
        EXPECT_EQ(ControlloSollecitazioni(d, c.My), c.atteso) << c.My;
    }
    EXPECT_EQ(ControlloSollecitazioni({}, 0), 0);
}

// Trapped errors: a layer outside the profile in the per-layer services, an
// overflow in the diagram (the points written so far stay).
TEST_F(SollecitazioniBroms, ErroriIntrappolati) {
    ContestoBroms ctx = Contesto({{1000, Argilla(0.5f)}}, 60, 1000);
    EXPECT_EQ(ResultGroundSol(ctx, 3, 500, 600, 1, 1), 0.0);
    EXPECT_EQ(ResultMSollecitazioni(ctx, 3, 600, 500, 0, 0, 1, 1), 0.0);
    ASSERT_EQ(messaggi.registro.messaggi.size(), 2u);
    EXPECT_EQ(messaggi.registro.messaggi[0].testo.rfind(kTagResultGround, 0), 0u);
    EXPECT_EQ(messaggi.registro.messaggi[1].testo.rfind(kTagResultMSollecitazioni, 0), 0u);

    std::vector<PuntoSollecitazioni> d;
    EXPECT_EQ(CalcoloSollecitazioni(ctx, 1, 1, 1000, 1e10f, 0, 500, 1e308, 0, d), -2);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].Taglio, 1e308);
    ASSERT_EQ(messaggi.registro.messaggi.size(), 3u);
    EXPECT_EQ(messaggi.registro.messaggi[2].testo.rfind(kTagCalcoloSollecitazioni, 0), 0u);
}

}  // namespace
