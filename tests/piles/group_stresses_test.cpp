// The soil column below a pile tip: sub-layer steps, lithostatic stress,
// both depth criteria, the contributing piles, the on-axis tip, and the
// data that must give an element status rather than a number.
#include "piles/winkler/group_stresses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"
#include "pile_capacity_test_support.h"

using namespace vantora;
using namespace vantora::prova_pali;

namespace {

constexpr double kPi = 3.14159265358979;

Terreno Suolo(Long comportamento, Single gamma, Single gammaSat, Single nu = 0.3f) {
    Terreno t;
    t.Comportamento = comportamento;
    t.Gamma = gamma;
    t.GammaSat = gammaSat;
    t.Nu = nu;
    t.E = 400;
    t.Eed = 300;
    return t;
}

// One pile element of the run's arrays.
struct ElementoProva {
    std::vector<std::pair<Single, Single>> pali;  // plan positions
    Single quotaPunta = 1000;
    Single qp = 10000, qs = 20000;
    Long gruppo = 1;
    Long strat = 1;
    Single diametro = 60, bulbo = 0;
};

struct Gruppo {
    Vettore<PaliElementoWinkler> pali;
    Vettore<WinklerPalo> winkler;
};

// Elements 1..n of the model and the run's records 1..n.
Gruppo ImpostaGruppo(const std::vector<ElementoProva>& elementi) {
    const Long n = static_cast<Long>(elementi.size());
    Mod.Elementi.ridimensiona(n);
    Mod.NumElementi = n;
    Gruppo g;
    g.pali.ridimensiona(n);
    g.winkler.ridimensiona(n);
    for (Long i = 1; i <= n; ++i) {
        const ElementoProva& d = elementi[static_cast<std::size_t>(i - 1)];
        Elemento& e = Mod.Elementi[i];
        e.Strat.Id = d.strat;
        e.Gruppo = d.gruppo;
        e.DiametroPalo = d.diametro;
        e.DiametroBulbo = d.bulbo;
        g.winkler[i].Elemento = i;
        PaliElementoWinkler& p = g.pali[i];
        const Long np = static_cast<Long>(d.pali.size());
        p.XPali.ridimensiona(np);
        p.YPali.ridimensiona(np);
        p.CaricoPunta.ridimensiona(np);
        p.CaricoLaterale.ridimensiona(np);
        for (Long j = 1; j <= np; ++j) {
            p.XPali[j] = d.pali[static_cast<std::size_t>(j - 1)].first;
            p.YPali[j] = d.pali[static_cast<std::size_t>(j - 1)].second;
            p.CaricoPunta[j] = d.qp;
            p.CaricoLaterale[j] = d.qs;
        }
        p.QuotaPunta = d.quotaPunta;
    }
    return g;
}

void ImpostaColonna(Long criterio, Single perc = 20, Single imposta = 2000, Long sovrapposizione = 1) {
    Imp.CriterioProfonditaWinklerPali = criterio;
    Imp.PercStatoTensionaleWinklerPali = perc;
    Imp.ProfonditaImpostaWinklerPali = imposta;
    Imp.SovrapposizioneBulbiPali = sovrapposizione;
}

// The column below pile `palo` of element `elemento`.
struct Colonna {
    RisultatoTensioniGruppo esito;
    Vettore<StratoSottoPunta> profilo;
    Long k() const { return profilo.limite(); }
    const StratoSottoPunta& operator[](Long w) const { return profilo[w]; }
};
Colonna CalcolaColonna(Gruppo& g, Long elemento, Long palo = 1) {
    g.pali[elemento].XPunto = g.pali[elemento].XPali[palo];
    g.pali[elemento].YPunto = g.pali[elemento].YPali[palo];
    const DatiGruppoPali dati = PreparaGruppoPali(g.pali, g.winkler);
    ContestoWinklerPalo ctx;
    Colonna c;
    c.esito = TensioniGruppoPali(ctx, g.pali, dati, elemento, c.profilo);
    return c;
}

void AttendiContigua(const Colonna& c) {
    for (Long w = 1; w <= c.k(); ++w) {
        EXPECT_EQ(c[w].QuotaSuperiore, c[w - 1].QuotaInferiore) << "entry " << w;
        EXPECT_TRUE(std::isfinite(c[w].SigmaZSuperiore) && std::isfinite(c[w].SigmaZInferiore) &&
                    std::isfinite(c[w].SigmaLitostatica))
            << "entry " << w;
    }
}

class TensioniGruppo : public ::testing::Test {
protected:
    void SetUp() override { Azzera(); }
    void TearDown() override { Azzera(); }
};

}  // namespace

TEST_F(TensioniGruppo, SubLayerStepsFollowTheDepthBelowTheTipsAndRestartAtEveryLayer) {
    // Tip at 1000; a 510 cm clay, a 10 cm layer thinner than the step, a
    // 2180 cm sand down to the base at 3700. Water at the tip.
    const Terreno sabbiaSopra = Suolo(2, 0.0018f, 0.0020f);
    const Terreno argilla = Suolo(1, 0.0019f, 0.0020f);
    const Terreno limo = Suolo(2, 0.0018f, 0.0021f);
    const Terreno sabbia = Suolo(2, 0.0019f, 0.0022f);
    ImpostaStratigrafie({{1, {{1000, sabbiaSopra}, {510, argilla}, {10, limo}, {2180, sabbia}}, 1000}});
    ImpostaColonna(2, 20, 3700);
    Gruppo g = ImpostaGruppo({{{{0, 0}}}});
    const Colonna c = CalcolaColonna(g, 1);
    ASSERT_TRUE(c.esito);

    std::vector<double> passi;
    for (int i = 0; i < 20; ++i) passi.push_back(25);  // 0..500 below the tips
    passi.push_back(10);                                // the rest of the clay, at the 50 cm step
    passi.push_back(10);                                // the thin layer
    for (int i = 0; i < 10; ++i) passi.push_back(50);   // 520..1020
    for (int i = 0; i < 12; ++i) passi.push_back(75);   // 1020..1920
    for (int i = 0; i < 7; ++i) passi.push_back(100);   // 1920..2620
    passi.push_back(80);                                // 200 cm step cut at the base
    ASSERT_EQ(c.k(), static_cast<Long>(passi.size()));
    EXPECT_EQ(c[0].QuotaInferiore, 1000.0f);
    AttendiContigua(c);
    double z = 1000;
    for (Long w = 1; w <= c.k(); ++w) {
        z += passi[static_cast<std::size_t>(w - 1)];
        EXPECT_EQ(c[w].QuotaInferiore, static_cast<Single>(z)) << "entry " << w;
    }

    // Lithostatic stress: whole layers above the tips; below them each
    // sub-layer adds its own weight, the undrained clay under water at its
    // saturated weight, the drained soils at the saturated weight less water.
    const double s0 = static_cast<double>(static_cast<Single>(1000.0 * 0.0018f));
    const double sArgilla = s0 + 510.0 * 0.0020f;
    const double sLimo = sArgilla + 10.0 * (0.0021f - 0.001);
    const double sFondo = sLimo + 2180.0 * (0.0022f - 0.001);
    struct Atteso {
        Long w;
        double sigma;
    };
    for (const Atteso& a : {Atteso{1, s0 + 25.0 * 0.0020f}, Atteso{21, sArgilla}, Atteso{22, sLimo},
                            Atteso{c.k(), sFondo}}) {
        EXPECT_NEAR(c[a.w].SigmaLitostatica, a.sigma, 2e-6 * a.sigma) << "entry " << a.w;
    }
    EXPECT_EQ(c[1].Comportamento, 1);
    EXPECT_EQ(c[22].Eed, 300.0f);
}

TEST_F(TensioniGruppo, GroundwaterAtMinusOneKeepsEveryLayerDryAndAtZeroPutsEveryLayerUnderWater) {
    const double secco = 0.0018f, immerso = 0.0021f - 0.001;
    struct Caso {
        Single falda;
        double sigma1;  // lithostatic stress at the bottom of the first sub-layer
    };
    // At 1010 the water table cuts the layer below the tips: a 10 cm entry.
    for (const Caso& caso : {Caso{-1, 1025 * secco}, Caso{0, 1025 * immerso}, Caso{1010, 1010 * secco}}) {
        SCOPED_TRACE(caso.falda);
        Azzera();
        const Terreno sabbia = Suolo(2, 0.0018f, 0.0021f);
        ImpostaStratigrafie({{1, {{1000, sabbia}, {2000, sabbia}}, caso.falda}});
        ImpostaColonna(2, 20, 1100);
        Gruppo g = ImpostaGruppo({{{{0, 0}}}});
        const Colonna c = CalcolaColonna(g, 1);
        ASSERT_TRUE(c.esito);
        EXPECT_NEAR(c[1].SigmaLitostatica, caso.sigma1, 1e-6);
        EXPECT_NEAR(c[2].SigmaLitostatica - c[1].SigmaLitostatica, 25 * (caso.falda == -1 ? secco : immerso), 1e-6);
    }
}

TEST_F(TensioniGruppo, RockBelowTheTipsIsDividedWhenFirstAndEndsTheColumnWhenDeeper) {
    const Terreno sabbia = Suolo(2, 0.0018f, 0.0021f);
    const Terreno roccia = Suolo(3, 0.0025f, 0.0026f);
    ImpostaColonna(2, 20, 5000);
    {
        ImpostaStratigrafie({{1, {{1000, sabbia}, {100, roccia}, {500, sabbia}}, 0}});
        Gruppo g = ImpostaGruppo({{{{0, 0}}}});
        const Colonna c = CalcolaColonna(g, 1);
        ASSERT_TRUE(c.esito);
        ASSERT_EQ(c.k(), 4);  // the rock alone, in 25 cm steps
        EXPECT_EQ(c[4].QuotaInferiore, 1100.0f);
        EXPECT_EQ(c[4].Comportamento, 3);
        // Rock under water weighs its dry unit weight.
        EXPECT_NEAR(c[4].SigmaLitostatica, 1000.0 * (0.0021f - 0.001) + 100.0 * 0.0025f, 1e-5);
    }
    {
        ImpostaStratigrafie({{1, {{1000, sabbia}, {60, sabbia}, {100, roccia}, {500, sabbia}}, -1}});
        Gruppo g = ImpostaGruppo({{{{0, 0}}}});
        const Colonna c = CalcolaColonna(g, 1);
        ASSERT_TRUE(c.esito);
        ASSERT_EQ(c.k(), 3);  // 25, 25, 10: ends at the top of the rock
        EXPECT_EQ(c[3].QuotaInferiore, 1060.0f);
    }
}

TEST_F(TensioniGruppo, ImposedDepthEndsTheColumnThereOrFiftyCentimetresBelowTheTips) {
    const Terreno sabbia = Suolo(2, 0.0018f, 0.0021f);
    struct Caso {
        const char* cosa;
        Single imposta;
        Single spessore;  // of the second layer (the base is 1000 + it)
        Long k;
        Single fondo;
    };
    const Caso casi[] = {
        {"between the tips and the base", 1310, 1000, 13, 1310},
        {"below the base", 2500, 1000, 0, 2000},
        {"at the tips", 1000, 1000, 2, 1050},
        {"above the tips", 400, 1000, 2, 1050},
        {"above the tips, base 50 cm below them", 400, 50, 2, 1050},
        {"above the tips, base 40 cm below them: empty", 400, 40, 0, 1000},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.cosa);
        Azzera();
        ImpostaStratigrafie({{1, {{1000, sabbia}, {caso.spessore, sabbia}}, -1}});
        ImpostaColonna(2, 20, caso.imposta);
        Gruppo g = ImpostaGruppo({{{{0, 0}}}});
        const Colonna c = CalcolaColonna(g, 1);
        ASSERT_TRUE(c.esito);
        const Long k = caso.k ? caso.k : (caso.fondo == 2000 ? 20 + 10 : 0);
        ASSERT_EQ(c.k(), k);
        EXPECT_EQ(c[c.k()].QuotaInferiore, caso.fondo);
        AttendiContigua(c);
    }
}

TEST_F(TensioniGruppo, PercentageCriterionCutsAtTheFirstEntryFromThePeakAtOrBelowThePercentage) {
    const Terreno sabbia = Suolo(2, 0.0018f, 0.0021f);
    ImpostaStratigrafie({{1, {{1000, sabbia}, {6000, sabbia}}, 200}});
    // A cap of four piles and a neighbour whose stress peaks deeper.
    const std::vector<ElementoProva> elementi = {
        {{{-90, -90}, {90, -90}, {90, 90}, {-90, 90}}, 1000, 30000, 60000},
        {{{400, 0}}, 1000, 50000, 50000},
    };
    for (const Single perc : {20.0f, 5.0f, 1.0f}) {
        SCOPED_TRACE(perc);
        ImpostaColonna(2, perc, 7000);
        Gruppo g = ImpostaGruppo(elementi);
        const Colonna intera = CalcolaColonna(g, 1, 2);
        ASSERT_TRUE(intera.esito);
        ImpostaColonna(1, perc);
        const Colonna c = CalcolaColonna(g, 1, 2);
        ASSERT_TRUE(c.esito);
        ASSERT_GE(c.k(), 1);
        ASSERT_LT(c.k(), intera.k());
        const Single soglia = perc / 100.0f;
        std::vector<Single> r(static_cast<std::size_t>(intera.k()) + 1);
        Long picco = 1;
        for (Long w = 1; w <= intera.k(); ++w) {
            if (w < c.k()) {
                EXPECT_EQ(c[w], intera[w]) << "entry " << w;
            }
            r[static_cast<std::size_t>(w)] = intera[w].SigmaZInferiore / intera[w].SigmaLitostatica;
            if (r[static_cast<std::size_t>(w)] >= r[static_cast<std::size_t>(picco)]) picco = w;
        }
        EXPECT_LE(r[static_cast<std::size_t>(c.k())], soglia);
        // The last entry ends inside the whole column's entry, where the
        // increment and the overburden, each linear between its top and its
        // bottom, give the percentage: the ratio at the end is the
        // percentage to the two decimals it is printed with.
        const StratoSottoPunta& ultima = c[c.k()];
        const StratoSottoPunta& tutta = intera[c.k()];
        EXPECT_EQ(ultima.QuotaSuperiore, tutta.QuotaSuperiore);
        EXPECT_GE(ultima.QuotaInferiore, tutta.QuotaSuperiore);
        EXPECT_LE(ultima.QuotaInferiore, tutta.QuotaInferiore);
        EXPECT_NEAR(100.0 * ultima.SigmaZInferiore / ultima.SigmaLitostatica, perc, 0.005);
        for (Long w = picco; w < c.k(); ++w) EXPECT_GT(r[static_cast<std::size_t>(w)], soglia) << "entry " << w;
        EXPECT_GE(c.k(), picco);
    }
    // No entry low enough: the column reaches the last layer.
    ImpostaColonna(1, 0.0001f);
    Gruppo g = ImpostaGruppo(elementi);
    const Colonna c = CalcolaColonna(g, 1, 2);
    ASSERT_TRUE(c.esito);
    EXPECT_EQ(c[c.k()].QuotaInferiore, 7000.0f);
}

// Where the Poisson ratio changes at a sub-layer boundary the increment
// steps, and the ratio can step across the percentage there: the column then
// ends at the boundary (its last entry has no thickness), as it does when
// the percentage lies just above the step (the crossing near the bottom of
// the entry above) or just below it (near the top of the entry below), so
// the end does not jump by an entry as the percentage passes the step.
TEST_F(TensioniGruppo, PercentageCrossedByTheStepOfTheIncrementAtAPoissonBoundaryEndsTheColumnThere) {
    constexpr Single kConfine = 1150;  // 150 cm below the tip: a sub-layer boundary
    const Terreno sopra = Suolo(2, 0.0018f, 0.0021f, 0.45f);
    const Terreno sotto = Suolo(2, 0.0018f, 0.0021f, 0.2f);
    ImpostaStratigrafie({{1, {{1000, sopra}, {150, sopra}, {5000, sotto}}, -1}});
    ImpostaColonna(2, 20, 4000);
    Gruppo g = ImpostaGruppo({{{{0, 0}}}});
    const Colonna intera = CalcolaColonna(g, 1);
    ASSERT_TRUE(intera.esito);
    Long w = 1;
    while (w <= intera.k() && intera[w].QuotaSuperiore != kConfine) ++w;
    ASSERT_LE(w, intera.k());
    const double lito = intera[w - 1].SigmaLitostatica;
    const double rSopra = 100.0 * intera[w - 1].SigmaZInferiore / lito;
    const double rSotto = 100.0 * intera[w].SigmaZSuperiore / lito;
    ASSERT_LT(rSotto, 0.95 * rSopra) << "the increment steps down at the boundary";
    const auto rapporto = [&](Long j) { return intera[j].SigmaZInferiore / intera[j].SigmaLitostatica; };
    for (Long j = 1; j < w; ++j) ASSERT_GT(rapporto(j), rapporto(j + 1)) << "the ratio falls from the first entry";
    for (const double perc : {rSopra * 1.0001, (rSopra + rSotto) / 2, rSotto * 0.9999}) {
        SCOPED_TRACE(perc);
        ImpostaColonna(1, static_cast<Single>(perc));
        const Colonna c = CalcolaColonna(g, 1);
        ASSERT_TRUE(c.esito);
        EXPECT_NEAR(c[c.k()].QuotaInferiore, kConfine, 0.1);
        EXPECT_LE(c.k(), w);
        const double r = 100.0 * c[c.k()].SigmaZInferiore / c[c.k()].SigmaLitostatica;
        if (perc > rSotto * 1.001 && perc < rSopra * 0.999) {
            EXPECT_EQ(c.k(), w);
            EXPECT_EQ(c[w].QuotaInferiore, kConfine);
            EXPECT_NEAR(r, rSotto, 1e-4 * rSotto);
        } else {
            EXPECT_NEAR(r, perc, 0.005);
        }
    }
}

TEST_F(TensioniGruppo, ColumnUnderAnIsolatedCapMatchesTheSumOfGeddesTerms) {
    const Terreno argilla = Suolo(1, 0.0019f, 0.0020f, 0.45f);
    const Terreno sabbia = Suolo(2, 0.0018f, 0.0021f, 0.3f);
    ImpostaStratigrafie({{1, {{1200, argilla}, {300, argilla}, {3000, sabbia}}, 300}});
    ImpostaColonna(2, 20, 2400);
    // "PLP 5": two piles 240 cm apart, tips at 1200.
    Gruppo g = ImpostaGruppo({{{{-120, 0}, {120, 0}}, 1200, 25000, 40000}});
    const Colonna c = CalcolaColonna(g, 1, 1);
    ASSERT_TRUE(c.esito);
    const double L = 1200;
    const auto termine = [&](double nu, double r, double z) {
        const double n = std::max(r / L, 0.002), m = z / L;
        const double F = std::sqrt(m * m + n * n), A = std::sqrt((m - 1) * (m - 1) + n * n),
                     B = std::sqrt((m + 1) * (m + 1) + n * n);
        return (25000 * CoefficientiGeddes("Punta", nu, n, m, F, A, B) +
                40000 * CoefficientiGeddes("Laterale", nu, n, m, F, A, B)) /
               (L * L);
    };
    ASSERT_GT(c.k(), 12);
    EXPECT_EQ(c[c.k()].QuotaInferiore, 2400.0f);
    for (Long w = 1; w <= c.k(); ++w) {
        const double nu = c[w].Nu;
        EXPECT_EQ(nu, w <= 12 ? 0.45f : 0.3f);
        const double zi = c[w].QuotaInferiore;
        const double atteso = termine(nu, 0, zi) + termine(nu, 240, zi);
        EXPECT_NEAR(c[w].SigmaZInferiore, atteso, 2e-6 * std::fabs(atteso)) << "entry " << w;
        if (w > 1) {
            const double zs = c[w].QuotaSuperiore;
            const double s = termine(nu, 0, zs) + termine(nu, 240, zs);
            EXPECT_NEAR(c[w].SigmaZSuperiore, s, 2e-6 * std::fabs(s)) << "entry " << w;
        }
    }
}

// Below its own tip a pile's point load is singular; the stress on the axis
// under a base of mean pressure q never exceeds q (a loaded circle of
// radius a gives q [1 - (1 + a^2 / d^2)^-1.5] at the depth d). The tip term
// is q at the tip and down to where the point load falls below q, the point
// load beyond; a tip so narrow that q lies above the point load's peak (at
// n = 0.002) takes the peak down to its depth.
TEST_F(TensioniGruppo, OnAxisTipTermIsTheBasePressureUntilThePointLoadFallsBelowIt) {
    const Terreno sabbia = Suolo(2, 0.0018f, 0.0021f);
    ImpostaStratigrafie({{1, {{1000, sabbia}, {2000, sabbia}}, -1}});
    ImpostaColonna(2, 20, 1500);
    const double L = 1000;
    const auto puntuale = [&](double z) {
        const double n = 0.002, m = z / L;
        const double F = std::sqrt(m * m + n * n), A = std::sqrt((m - 1) * (m - 1) + n * n),
                     B = std::sqrt((m + 1) * (m + 1) + n * n);
        return 10000 * CoefficientiGeddes("Punta", 0.3, n, m, F, A, B) / (L * L);
    };
    double picco = 0;
    for (double d = 0.01; d < 20; d += 0.01) picco = std::max(picco, puntuale(L + d));
    struct Caso {
        Single d, bulbo;
    };
    for (const Caso& caso : {Caso{30, 0}, Caso{20, 36}, Caso{36, 20}, Caso{300, 0}, Caso{4, 0}}) {
        SCOPED_TRACE(caso.d);
        Gruppo g = ImpostaGruppo({{{{0, 0}}, 1000, 10000, 0, 1, 1, caso.d, caso.bulbo}});
        const Colonna c = CalcolaColonna(g, 1);
        ASSERT_TRUE(c.esito);
        const double d = std::max(caso.d, caso.bulbo);
        const double q = std::min(10000 / (kPi * d * d / 4), picco);
        EXPECT_NEAR(c[1].SigmaZSuperiore, q, 1e-3 * q);
        for (Long w = 1; w <= c.k(); ++w) {
            const double z = c[w].QuotaInferiore;
            const double atteso = std::min(q, puntuale(z));
            EXPECT_NEAR(c[w].SigmaZInferiore, atteso, 1e-3 * atteso) << z;
            if (w > 1) EXPECT_EQ(c[w].SigmaZSuperiore, c[w - 1].SigmaZInferiore) << z;
        }
    }
    // Without a tip load the ordinary rule applies at m = 1: only the shaft.
    Gruppo g = ImpostaGruppo({{{{0, 0}}, 1000, 0, 5000}});
    const Colonna c = CalcolaColonna(g, 1);
    ASSERT_TRUE(c.esito);
    const double F = std::sqrt(1 + 0.002 * 0.002), A = 0.002, B = std::sqrt(4 + 0.002 * 0.002);
    const double ks = 5000 * CoefficientiGeddes("Laterale", 0.3, 0.002, 1, F, A, B) / 1e6;
    EXPECT_NEAR(c[1].SigmaZSuperiore, ks, 1e-6 * std::fabs(ks));
}

TEST_F(TensioniGruppo, ContributingPilesFollowTheOverlapSettingAndTheirTipDepth) {
    const Terreno sabbia = Suolo(2, 0.0018f, 0.0021f);
    ImpostaStratigrafie({{1, {{1000, sabbia}, {3000, sabbia}}, -1}});
    const ElementoProva proprio{{{0, 0}, {150, 0}}, 1000, 20000, 30000, 1};
    const ElementoProva altroGruppo{{{300, 0}}, 1000, 20000, 30000, 2};
    const ElementoProva stessoGruppo{{{300, 0}}, 1000, 20000, 30000, 1};
    const ElementoProva profondo{{{0, 100}}, 1200, 20000, 30000, 1};

    const auto colonna = [&](std::vector<ElementoProva> el, Long sovrapposizione) {
        ImpostaColonna(2, 20, 1800, sovrapposizione);
        Gruppo g = ImpostaGruppo(el);
        return CalcolaColonna(g, 1, 1);
    };
    const Colonna solo = colonna({proprio}, 1);
    const Colonna tutti = colonna({proprio, altroGruppo}, 1);
    const Colonna gruppo2 = colonna({proprio, altroGruppo}, 2);
    const Colonna gruppo2Stesso = colonna({proprio, stessoGruppo}, 2);
    ASSERT_TRUE(solo.esito && tutti.esito && gruppo2.esito && gruppo2Stesso.esito);
    ASSERT_EQ(solo.k(), tutti.k());
    for (Long w = 1; w <= solo.k(); ++w) {
        EXPECT_GT(tutti[w].SigmaZInferiore, solo[w].SigmaZInferiore) << "entry " << w;
        EXPECT_EQ(gruppo2[w], solo[w]) << "entry " << w;  // the other group adds nothing
        EXPECT_EQ(gruppo2Stesso[w], tutti[w]) << "entry " << w;
    }
    // A pile whose tip is deeper than a point adds nothing to it, however close.
    const Colonna conProfondo = colonna({proprio, profondo}, 1);
    ASSERT_TRUE(conProfondo.esito);
    for (Long w = 1; w <= solo.k(); ++w) {
        const StratoSottoPunta& a = conProfondo[w];
        const StratoSottoPunta& b = solo[w];
        if (a.QuotaInferiore < 1200) {
            EXPECT_EQ(a.SigmaZInferiore, b.SigmaZInferiore) << "entry " << w;
        }
        if (a.QuotaSuperiore < 1200) {
            EXPECT_EQ(a.SigmaZSuperiore, b.SigmaZSuperiore) << "entry " << w;
        } else {
            EXPECT_GT(a.SigmaZSuperiore, b.SigmaZSuperiore) << "entry " << w;
        }
    }
    // Elements that pass no load (failed ones) or whose tips are not in the
    // ground add nothing and break nothing.
    ElementoProva scarico = altroGruppo;
    scarico.qp = scarico.qs = 0;
    ElementoProva fuori = altroGruppo;
    fuori.quotaPunta = 0;
    const Colonna conScarichi = colonna({proprio, scarico, fuori}, 1);
    ASSERT_TRUE(conScarichi.esito);
    for (Long w = 0; w <= solo.k(); ++w) EXPECT_EQ(conScarichi[w], solo[w]) << "entry " << w;
}

TEST_F(TensioniGruppo, ColumnsAreTheSameOnOneThreadAndOnMany) {
    const Terreno sabbia = Suolo(2, 0.0018f, 0.0021f);
    const Terreno argilla = Suolo(1, 0.0019f, 0.0020f, 0.45f);
    ImpostaStratigrafie({{1, {{800, argilla}, {400, sabbia}, {3000, sabbia}}, 300}});
    ImpostaColonna(1, 10);
    std::vector<ElementoProva> el;
    for (int i = 0; i < 6; ++i)
        el.push_back({{{i * 300.0f, 0}, {i * 300.0f + 120, 0}, {i * 300.0f, 120}}, 1000.0f + 50 * (i % 3), 15000, 25000});
    Gruppo g = ImpostaGruppo(el);
    const DatiGruppoPali dati = PreparaGruppoPali(g.pali, g.winkler);
    struct Lavoro {
        Long e, p;
    };
    std::vector<Lavoro> lavori;
    for (Long e = 1; e <= 6; ++e)
        for (Long p = 1; p <= 3; ++p) lavori.push_back({e, p});
    // Serially through the record's point; on four threads with the point
    // given, every thread reading the same records.
    const auto seriale1 = [&](const Lavoro& l) {
        g.pali[l.e].XPunto = g.pali[l.e].XPali[l.p];
        g.pali[l.e].YPunto = g.pali[l.e].YPali[l.p];
        ContestoWinklerPalo ctx;
        Vettore<StratoSottoPunta> profilo;
        EXPECT_TRUE(TensioniGruppoPali(ctx, g.pali, dati, l.e, profilo));
        return profilo;
    };
    std::vector<Vettore<StratoSottoPunta>> seriale, parallelo(lavori.size());
    for (const Lavoro& l : lavori) seriale.push_back(seriale1(l));
    const Vettore<PaliElementoWinkler>& pali = g.pali;
    std::vector<std::thread> fili;
    for (std::size_t t = 0; t < 4; ++t)
        fili.emplace_back([&, t] {
            ContestoWinklerPalo ctx;
            for (std::size_t i = t; i < lavori.size(); i += 4) {
                const Lavoro& l = lavori[i];
                const bool ok = static_cast<bool>(TensioniGruppoPali(ctx, pali, dati, l.e, pali[l.e].XPali[l.p],
                                                                     pali[l.e].YPali[l.p], parallelo[i]));
                EXPECT_TRUE(ok);
            }
        });
    for (auto& f : fili) f.join();
    for (std::size_t i = 0; i < lavori.size(); ++i) {
        EXPECT_EQ(seriale[i], parallelo[i]) << "column " << i;
        EXPECT_GE(seriale[i].limite(), 1);
    }
}

TEST_F(TensioniGruppo, DataTheModelShouldNotHoldGiveAnOutcomeAndAnEmptyColumnNeverANumber) {
    const Terreno sabbia = Suolo(2, 0.0018f, 0.0021f);
    struct Caso {
        const char* cosa;
        std::vector<StratigrafiaProva> strat;
        ElementoProva el;
        Long criterio;
        EsitoTensioniGruppo esito;
        int numero = 0;
    };
    Terreno senzaPeso = Suolo(2, 0, 0.001f);
    Terreno nuUno = Suolo(2, 0.0018f, 0.0021f, 1.0f);
    const ElementoProva base{{{0, 0}}};
    ElementoProva diametroNullo = base;
    diametroNullo.diametro = 0;
    ElementoProva altroId = base;
    altroId.strat = 7;
    ElementoProva puntaInAlto = base;
    puntaInAlto.quotaPunta = 0;
    ElementoProva puntaAllaBase = base;
    puntaAllaBase.quotaPunta = 2000;
    const std::vector<Caso> casi = {
        {"unknown stratigraphy id", {{1, {{1000, sabbia}, {1000, sabbia}}}}, altroId, 2,
         EsitoTensioniGruppo::StratigrafiaNonValida},
        {"stratigraphy id used twice", {{1, {{1000, sabbia}, {1000, sabbia}}}, {1, {{3000, sabbia}}}}, base, 2,
         EsitoTensioniGruppo::StratigrafiaNonValida},
        {"tip at the top", {{1, {{1000, sabbia}, {1000, sabbia}}}}, puntaInAlto, 2,
         EsitoTensioniGruppo::PuntaFuoriStratigrafia},
        {"tip at the base", {{1, {{1000, sabbia}, {1000, sabbia}}}}, puntaAllaBase, 2,
         EsitoTensioniGruppo::PuntaFuoriStratigrafia},
        {"on-axis tip of diameter 0", {{1, {{1000, sabbia}, {1000, sabbia}}}}, diametroNullo, 2,
         EsitoTensioniGruppo::ErroreCalcolo, kErroreDivisione},
        {"Poisson's ratio 1 below the tips", {{1, {{1000, sabbia}, {1000, nuUno}}}}, base, 2,
         EsitoTensioniGruppo::ErroreCalcolo, kErroreDivisione},
        {"weightless soils, percentage criterion", {{1, {{1000, senzaPeso}, {1000, senzaPeso}}, -1}}, base, 1,
         EsitoTensioniGruppo::TensioneLitostaticaNulla},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.cosa);
        Azzera();
        ImpostaStratigrafie(caso.strat);
        ImpostaColonna(caso.criterio, 20, 1500);
        Gruppo g = ImpostaGruppo({caso.el});
        const Colonna c = CalcolaColonna(g, 1);
        EXPECT_EQ(c.esito.Esito, caso.esito);
        if (caso.numero) {
            EXPECT_EQ(c.esito.ErroreNumero, caso.numero);
        }
        if (caso.esito == EsitoTensioniGruppo::StratigrafiaNonValida) {
            EXPECT_EQ(c.esito.RicercaStratigrafia,
                      caso.strat.size() > 1 ? kStratigrafiaWinklerAmbigua : kStratigrafiaWinklerAssente);
        }
        EXPECT_EQ(c.k(), 0);
    }
    // An index outside the records.
    Azzera();
    ImpostaStratigrafie({{1, {{1000, sabbia}, {1000, sabbia}}}});
    Gruppo g = ImpostaGruppo({base});
    const DatiGruppoPali dati = PreparaGruppoPali(g.pali, g.winkler);
    ContestoWinklerPalo ctx;
    Vettore<StratoSottoPunta> profilo;
    EXPECT_EQ(TensioniGruppoPali(ctx, g.pali, dati, 2, profilo).ErroreNumero, kErroreIndice);
    EXPECT_EQ(profilo.limite(), 0);
}

TEST_F(TensioniGruppo, DeepTipsAndDegenerateLayersEndWithFiniteValues) {
    // Tips 400 m down, where n = 0.002 puts the on-axis point 80 cm off the
    // axis: the point load's peak lies far below a narrow tip's pressure and
    // stands for it down to the peak's depth. A layer of no thickness below
    // the tips.
    const Terreno sabbia = Suolo(2, 0.0018f, 0.0021f);
    ImpostaStratigrafie({{1, {{40000, sabbia}, {0, sabbia}, {1000, sabbia}}, 500}});
    ImpostaColonna(2, 20, 40500);
    Gruppo g = ImpostaGruppo({{{{0, 0}}, 40000, 400000, 900000, 1, 1, 4, 0}});
    const Colonna c = CalcolaColonna(g, 1);
    ASSERT_TRUE(c.esito);
    ASSERT_GE(c.k(), 2);
    EXPECT_EQ(c[1].QuotaSuperiore, 40000.0f);
    EXPECT_EQ(c[1].QuotaInferiore, 40000.0f);  // the empty layer
    AttendiContigua(c);
    EXPECT_GT(c[2].SigmaZSuperiore, 0.0f);
    EXPECT_NEAR(c[2].SigmaZSuperiore, c[1].SigmaZInferiore, 1e-6 * c[1].SigmaZInferiore);
    for (Long w = 1; w <= c.k(); ++w) {
        EXPECT_TRUE(std::isfinite(c[w].SigmaZSuperiore) && std::isfinite(c[w].SigmaZInferiore)) << w;
        EXPECT_LE(c[w].SigmaZInferiore, c[w].SigmaZSuperiore * (1 + 1e-6)) << "falls with depth, entry " << w;
    }
}
