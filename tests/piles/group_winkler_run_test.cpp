// The soil columns of the pile Winkler run seen from the stresses below the
// tips: the loads handed over by the first pass (the working tip load and
// the shaft load of one pile) give the column's increments, the settlement
// below a tip is the integral of the stored column over the soil modulus,
// and a restrained tip still loads its neighbours' columns with its shafts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "piles/winkler/group_stresses.h"
#include "piles/winkler/winkler_run.h"
#include "tests/piles/pile_capacity_test_support.h"

using namespace vantora;
using namespace vantora::prova_pali;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr Single kEedArgilla = 60, kEedSabbia = 400;

class ColonneDelRun : public ::testing::Test {
protected:
    void SetUp() override {
        Azzera();
        ImpostaMessaggi(&registro);
        ImpostaThreadWinklerPali(1);
        // Clay over sand, water at 200 cm; imposed depth so that every column
        // has the same sub-layers.
        Terreno argilla = Argilla(0.6f);
        argilla.Eed = kEedArgilla;
        argilla.E = 50;
        Terreno sabbia = Sabbia(33);
        sabbia.Eed = kEedSabbia;
        sabbia.E = 350;
        ImpostaStratigrafie({{1, {{600, argilla}, {4400, sabbia}}, 200}});
    }
    void TearDown() override {
        ImpostaThreadWinklerPali(0);
        ImpostaMessaggi(nullptr);
        Azzera();
    }

    // Pile elements at the given plan nodes, with the pile settings at their
    // defaults and the imposed depth limit at 2500 cm.
    static void Elementi(const std::vector<PaloProva>& pali, const std::vector<std::pair<Single, Single>>& nodi) {
        ImpostaPali(pali, {Combinazione(1, -1000)});
        for (std::size_t i = 0; i < nodi.size(); ++i) {
            Mod.Elementi[static_cast<Long>(i + 1)].X1 = nodi[i].first;
            Mod.Elementi[static_cast<Long>(i + 1)].Y1 = nodi[i].second;
        }
        Imp.CriterioProfonditaWinklerPali = 2;
        Imp.ProfonditaImpostaWinklerPali = 2500;
    }

    static PaloProva Palo(const std::string& tipo) {
        PaloProva p;
        p.tipo = tipo;
        p.quotaBase = 100;
        p.lunghezza = 1000;
        p.diametro = 50;
        p.interasse = 150;
        return p;
    }

    RegistroMessaggi registro;
};

}  // namespace

TEST_F(ColonneDelRun, ColumnOfASinglePileIsItsOwnTipAndShaftLoadsThroughGeddes) {
    Elementi({Palo("PAL")}, {{0, 0}});
    CalcolaWinklerPali();
    const WinklerPalo& w = Ris.WinklerPali[1];
    ASSERT_EQ(w.Stato, 0);
    ASSERT_EQ(w.CedimentoPali.limite(), 1);
    // The loads of the first pass: the working tip load T (the tip spring
    // times the settlement of the one pile) and the shaft load S1 + S2 =
    // PortataMax - T + W (no negative friction).
    const double t = static_cast<double>(w.KVerticale) * w.CedimentoPali[1];
    const double peso = 50.0 * 50.0 * 1000.0 * kPi / 4.0 * 0.0025f;
    const double s = static_cast<double>(w.PortataMax) - t + peso;
    ASSERT_GT(t, 0);
    ASSERT_GT(s, 0);
    const ProfiloTensioniPalo& pr = w.ProfiliK[1];
    const Long k = pr.Quote.limite() / 2;
    ASSERT_EQ(k, 20 + 10 + 6);  // 1100..2500: 25, 50, then five 75 cm steps and 25 cm to the imposed depth
    EXPECT_EQ(pr.Quote[1], 1100.0f);
    EXPECT_EQ(pr.Quote[2 * k], 2500.0f);
    const double L = 1100;
    for (Long j = 1; j <= k; ++j) {
        const double m = pr.Quote[2 * j] / L, n = 0.002;
        const double F = std::sqrt(m * m + n * n), A = std::sqrt((m - 1) * (m - 1) + n * n),
                     B = std::sqrt((m + 1) * (m + 1) + n * n);
        const double atteso = (t * CoefficientiGeddes("Punta", 0.3, n, m, F, A, B) +
                               s * CoefficientiGeddes("Laterale", 0.3, n, m, F, A, B)) /
                              (L * L);
        EXPECT_NEAR(pr.SigmaZ[2 * j], atteso, 1e-5 * std::fabs(atteso)) << "sub-layer " << j;
    }
}

TEST_F(ColonneDelRun, SettlementBelowEachTipIsTheStoredColumnOverTheSoilModulus) {
    // A cap with the two piles at different distances from a neighbour: the
    // tips restrained once (the shortening alone), then free.
    std::vector<double> accorciamento;
    for (const Long vincolo : {1, 0}) {
        Elementi({Palo("PLP 5"), Palo("PLP 5")}, {{0, 0}, {400, 0}});
        Mod.Elementi[1].VincoloPiedeVert = vincolo;
        CalcolaWinklerPali();
        const WinklerPalo& w = Ris.WinklerPali[1];
        ASSERT_EQ(w.Stato, 0);
        ASSERT_EQ(w.CedimentoPali.limite(), 2);
        if (vincolo == 1) {
            accorciamento.push_back(w.CedimentoPali[1]);
            continue;
        }
        for (Long p = 1; p <= 2; ++p) {
            const ProfiloTensioniPalo& pr = w.ProfiliK[p];
            const Long k = pr.Quote.limite() / 2;
            ASSERT_GT(k, 0);
            double integrale = 0;
            for (Long j = 1; j <= k; ++j) {
                const double modulo = pr.Quote[2 * j - 1] < 600 ? kEedArgilla : kEedSabbia;
                integrale += (static_cast<double>(pr.SigmaZ[2 * j - 1]) + pr.SigmaZ[2 * j]) / 2.0 *
                             (static_cast<double>(pr.Quote[2 * j]) - pr.Quote[2 * j - 1]) / modulo;
            }
            EXPECT_NEAR(w.CedimentoPali[p], accorciamento[0] + integrale, 1e-5 * w.CedimentoPali[p]) << "pile " << p;
        }
        // The pile nearer the neighbour settles more.
        EXPECT_GT(w.CedimentoPali[2], w.CedimentoPali[1]);
    }
}

TEST_F(ColonneDelRun, RestrainedTipsStillLoadTheNeighboursColumnsWithTheirShafts) {
    const auto sigmaVicino = [&](Single distanza, Long vincoloVicino) {
        Elementi({Palo("PLP 7"), Palo("PLP 7")}, {{0, 0}, {distanza, 0}});
        Mod.Elementi[2].VincoloPiedeVert = vincoloVicino;
        CalcolaWinklerPali();
        EXPECT_EQ(Ris.WinklerPali[1].Stato, 0);
        EXPECT_EQ(Ris.WinklerPali[2].Stato, 0);
        const ProfiloTensioniPalo& pr = Ris.WinklerPali[1].ProfiliK[2];  // the corner towards the neighbour
        return pr.SigmaZ[pr.SigmaZ.limite()];
    };
    const Single lontano = sigmaVicino(100000, 0);
    const Single vincolato = sigmaVicino(400, 1);
    const Single libero = sigmaVicino(400, 0);
    EXPECT_GT(vincolato, lontano * 1.001f);  // the shafts of the restrained cap
    EXPECT_GT(libero, vincolato * 1.001f);   // plus its tips
}

namespace {

// The increment below a single pile at depth z (its own tip T and shaft S
// loads, through Geddes' coefficients on the pile's axis, n = 0.002), away
// from the tip where its point load stays below the base pressure.
double IncrementoSottoPalo(double t, double s, double L, double nu, double z) {
    const double m = z / L, n = 0.002;
    const double F = std::sqrt(m * m + n * n), A = std::sqrt((m - 1) * (m - 1) + n * n),
                 B = std::sqrt((m + 1) * (m + 1) + n * n);
    return (t * CoefficientiGeddes("Punta", nu, n, m, F, A, B) +
            s * CoefficientiGeddes("Laterale", nu, n, m, F, A, B)) /
           (L * L);
}

// Where f (positive above, negative below) changes sign in [a, b].
template <typename Funzione>
double Bisezione(Funzione f, double a, double b) {
    for (int i = 0; i < 200 && b - a > 1e-9; ++i) {
        const double c = (a + b) / 2;
        (f(c) > 0 ? a : b) = c;
    }
    return (a + b) / 2;
}

}  // namespace

// Under a single pile in one dry sand (overburden gamma z) the column ends,
// with the percentage criterion, where 100 |increment| = percentage x
// overburden: the printed ratio at its end is the percentage, and the end
// is the crossing of the increment, linear between the stresses at the top
// and at the bottom of its sub-layer, with the overburden. That end lies a
// little below the crossing of the stress itself (the chord of a falling,
// convex stress lies above it), and the column settles, below its first
// sub-layer, a little more than the converged integral of the stress down to
// that crossing: on the safe side, by the discretisation alone.
TEST_F(ColonneDelRun, PercentageColumnEndsWhereTheIncrementIsThePercentageOfTheOverburden) {
    constexpr double kGamma = 0.0018, kNu = 0.3;
    Terreno sabbia = Sabbia(33, static_cast<Single>(kGamma));
    sabbia.Eed = kEedSabbia;
    sabbia.E = 350;
    sabbia.Nu = static_cast<Single>(kNu);
    struct Caso {
        Single lunghezza;
        Single perc;
    };
    const std::vector<Caso> casi = {{500, 20},  {610, 20},  {735, 20},  {1000, 20}, {1230, 20}, {1500, 20},
                                    {2000, 20}, {1000, 10}, {1370, 15}, {800, 30},  {1800, 12}, {1000, 4}, {700, 2}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(::testing::Message() << "length " << caso.lunghezza << ", " << caso.perc << " %");
        Azzera();
        ImpostaThreadWinklerPali(1);
        ImpostaStratigrafie({{1, {{9000, sabbia}}, -1}});
        PaloProva p = Palo("PAL");
        p.lunghezza = caso.lunghezza;
        ImpostaPali({p}, {Combinazione(1, -1000)});
        Imp.CriterioProfonditaWinklerPali = 1;
        Imp.PercStatoTensionaleWinklerPali = caso.perc;
        CalcolaWinklerPali();
        const WinklerPalo& w = Ris.WinklerPali[1];
        ASSERT_EQ(w.Stato, 0);
        const ProfiloTensioniPalo& pr = w.ProfiliK[1];
        const Long k = pr.Quote.limite() / 2;
        ASSERT_GE(k, 2);

        // The printed ratio ("Sigma Z / Sigma Lim", two decimals).
        EXPECT_NEAR(pr.RapportoSigmaLim, caso.perc, 0.005);

        // The loads the run handed to the column (as in the test above).
        const double t = static_cast<double>(w.KVerticale) * w.CedimentoPali[1];
        const double peso = 50.0 * 50.0 * caso.lunghezza * kPi / 4.0 * 0.0025f;
        const double s = static_cast<double>(w.PortataMax) - t + peso;
        const double L = 100.0 + caso.lunghezza;
        const auto incremento = [&](double z) { return IncrementoSottoPalo(t, s, L, kNu, z); };
        const auto sopra = [&](double z, double inc) { return 100.0 * inc - caso.perc * kGamma * z; };

        // The last sub-layer, whole: its top and the step by the depth
        // covered below the tip.
        const double z0 = pr.Quote[2 * k - 1];
        const double d = z0 - L;
        const double passo = d < 500 ? 25 : d < 1000 ? 50 : d < 1900 ? 75 : d < 2600 ? 100 : 200;
        const double z1 = z0 + passo;
        const double a0 = incremento(z0), a1 = incremento(z1);
        ASSERT_GT(sopra(z0, a0), 0);
        ASSERT_LE(sopra(z1, a1), 0);
        const double zCorda =
            Bisezione([&](double z) { return sopra(z, a0 + (z - z0) / (z1 - z0) * (a1 - a0)); }, z0, z1);
        const double zFine = pr.Quote[2 * k];
        EXPECT_NEAR(zFine, zCorda, 0.01);

        // The crossing of the stress itself, searched from the bottom of the
        // first sub-layer down.
        ASSERT_GT(sopra(L + 25, incremento(L + 25)), 0);
        const double zVero = Bisezione([&](double z) { return sopra(z, incremento(z)); }, L + 25, z1);
        EXPECT_GE(zFine, zVero - 0.01);
        EXPECT_LE(zFine, zVero + 0.2 * passo);

        // The settlement of the column below its first sub-layer against the
        // converged integral of the stress down to that crossing (Simpson).
        double colonna = 0;
        for (Long j = 2; j <= k; ++j)
            colonna += (static_cast<double>(pr.SigmaZ[2 * j - 1]) + pr.SigmaZ[2 * j]) / 2.0 *
                       (static_cast<double>(pr.Quote[2 * j]) - pr.Quote[2 * j - 1]) / kEedSabbia;
        const int n = 20000;
        const double a = L + 25, h = (zVero - a) / n;
        double integrale = incremento(a) + incremento(zVero);
        for (int i = 1; i < n; ++i) integrale += (i % 2 ? 4 : 2) * incremento(a + i * h);
        integrale *= h / 3 / kEedSabbia;
        EXPECT_GE(colonna, integrale);
        EXPECT_LE(colonna, 1.3 * integrale);
    }
}
