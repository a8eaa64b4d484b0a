// Elastic settlement for the Winkler constants: Westergaard's corner factor,
// the sub-layers below the base, both depth criteria, the rock and water
// cases, the refused data and the entry of the soil-column graph (element
// -1, the current stratigraphy).
#include "shallow/winkler/elastic_settlement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/settings.h"

namespace vantora {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Suolo {
    Long comportamento;
    Single gamma, gammaSat, E, nu, eed;
};

const Suolo kSabbia{2, 0.0018f, 0.002f, 300, 0.3f, 120};
const Suolo kArgilla{1, 0.0019f, 0.0021f, 90, 0.45f, 60};
const Suolo kRoccia{3, 0.0025f, 0.0026f, 50000, 0.2f, 0};

// Westergaard's corner factor in its textbook form:
// (1/2 pi) arccot sqrt(eta^2 (1/m^2 + 1/n^2) + eta^4 / (m^2 n^2)).
double Westergaard(double a, double b, double z, double nu) {
    const double eta2 = (1 - 2 * nu) / (2 - 2 * nu);
    const double m = a / z, n = b / z;
    const double x = std::sqrt(eta2 * (1 / (m * m) + 1 / (n * n)) + eta2 * eta2 / (m * m * n * n));
    return std::atan2(1.0, x) / (2 * kPi);
}

class CedimentoElasticoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Imp = Impostazioni{};
        DefaultSuperficiali();
    }

    // Stratigraphy `id` with the given layers.
    static void Colonna(Long id, const std::vector<std::pair<Single, Suolo>>& strati, Single falda) {
        const auto n = static_cast<Long>(strati.size());
        Mod.Strati.ridimensionaConservando(std::max(Mod.Strati.righe(), id), std::max(Mod.Strati.colonne(), n));
        for (Long k = 1; k <= n; ++k) {
            Strato& s = Mod.Strati(id, k);
            const Suolo& t = strati[static_cast<std::size_t>(k - 1)].second;
            s = Strato{};
            s.CodiceTerreno = k;
            s.Spessore = strati[static_cast<std::size_t>(k - 1)].first;
            s.Terreno.Codice = k;
            s.Terreno.Comportamento = t.comportamento;
            s.Terreno.Gamma = t.gamma;
            s.Terreno.GammaSat = t.gammaSat;
            s.Terreno.E = t.E;
            s.Terreno.Nu = t.nu;
            s.Terreno.Eed = t.eed;
        }
        Mod.Stratigrafie.ridimensionaConservando(std::max(Mod.Stratigrafie.limite(), id - 1));
        Stratigrafia& h = Mod.Stratigrafie[id - 1];
        h.Id = id;
        h.NumStrati = n;
        h.QuotaFalda = falda;
        Mod.NumStratigrafie = std::max(Mod.NumStratigrafie, id);
    }

    // Element 1 on stratigraphy 1: width B, run length L, base depth.
    static void Elemento1(Single B, Single L, Single base) {
        Mod.NumElementi = 1;
        Mod.Elementi.ridimensiona(1);
        Elemento& e = Mod.Elementi[1];
        e.Tipo = "PLN";
        e.B = B;
        e.LTravata = L;
        e.QuotaBase = base;
        e.Strat = Mod.Stratigrafie[0];
    }

    static ContestoCedimentoElastico Contesto(Long criterio) {
        ContestoCedimentoElastico ctx;
        ctx.Impostazioni.CriterioProfonditaWinkler = criterio;
        return ctx;
    }

    static std::vector<double> Spessori(const ContestoCedimentoElastico& ctx) {
        std::vector<double> v;
        for (std::size_t i = 1; i < ctx.SottostratiCedimento.size(); ++i)
            v.push_back(ctx.SottostratiCedimento[i].Spessore);
        return v;
    }
};

// --- Westergaard's factor ---------------------------------------------------

TEST_F(CedimentoElasticoTest, InfluenceFactorOfARectangleCorner) {
    struct Caso {
        double a, b, z, nu;
    };
    const Caso casi[] = {{50, 50, 50, 0.0}, {50, 100, 30, 0.3}, {100, 300, 500, 0.25}, {20, 20, 2000, 0.45}};
    for (const Caso& k : casi) {
        double z = k.z, nu = k.nu;
        EXPECT_NEAR(FattoreInfluenza(k.a, k.b, z, nu), Westergaard(k.a, k.b, k.z, k.nu), 1e-12);
        EXPECT_EQ(z, k.z);
    }
    // At the base: 0.25, and the depth becomes 1e-19 in the caller's variable.
    double z = 0, nu = 0.3;
    EXPECT_NEAR(FattoreInfluenza(50, 80, z, nu), 0.25, 1e-15);
    EXPECT_EQ(z, 1e-19);
    // nu = 0.5 is taken as 0.499, and stays so.
    double z1 = 40, nu1 = 0.5, z2 = 40, nu2 = 0.499;
    EXPECT_EQ(FattoreInfluenza(50, 80, z1, nu1), FattoreInfluenza(50, 80, z2, nu2));
    EXPECT_EQ(nu1, 0.499);
    // Above 0.5 there is no factor: an error, not a NaN.
    const std::pair<double, int> rifiutati[] = {{0.6, kErroreArgomento}, {1.0, kErroreDivisione}, {1.4, kErroreArgomento}};
    for (const auto& [v, numero] : rifiutati) {
        double zz = 40, nn = v;
        try {
            (void)FattoreInfluenza(50, 80, zz, nn);
            ADD_FAILURE() << v;
        } catch (const ErroreCalcolo& e) {
            EXPECT_EQ(e.numero(), numero) << v;
        }
    }
}

// --- Sub-layers ---------------------------------------------------------------

// 10 cm sub-layers from the top of each layer, the last taking the rest; a
// base on a layer bottom leaves that layer out; the overburden grows by the
// weight of each sub-layer (above or below the water table).
TEST_F(CedimentoElasticoTest, SubLayersBelowTheBase) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<Single, Suolo>> strati;
        Single base, falda;
        std::vector<double> spessori;
        double sigmaFinale;  // overburden at the bottom, from 0.1 at the base
    };
    const Caso casi[] = {
        {"25 cm below the base", {{100, kSabbia}, {25, kArgilla}, {30, kSabbia}}, 100, -1,
         {10, 10, 5, 10, 10, 10}, 0.1 + 25 * 0.0019 + 30 * 0.0018},
        {"base inside a layer", {{125, kSabbia}, {30, kArgilla}}, 100, -1,
         {10, 10, 5, 10, 10, 10}, 0.1 + 25 * 0.0018 + 30 * 0.0019},
        {"water at the base", {{100, kSabbia}, {25, kArgilla}, {30, kSabbia}}, 100, 100,
         {10, 10, 5, 10, 10, 10}, 0.1 + 25 * 0.0021 + 30 * 0.001},
        {"water on a layer bottom", {{100, kSabbia}, {25, kArgilla}, {30, kSabbia}}, 100, 125,
         {10, 10, 5, 10, 10, 10}, 0.1 + 25 * 0.0019 + 30 * 0.001},
        {"water inside a layer", {{100, kSabbia}, {25, kArgilla}, {30, kSabbia}}, 100, 112,
         {10, 2, 10, 3, 10, 10, 10}, 0.1 + 12 * 0.0019 + 13 * 0.0021 + 30 * 0.001},
        {"water at the bottom of the column", {{100, kSabbia}, {25, kArgilla}, {30, kSabbia}}, 100, 155,
         {10, 10, 5, 10, 10, 10}, 0.1 + 25 * 0.0019 + 30 * 0.0018},
        {"no water", {{100, kSabbia}, {25, kArgilla}, {30, kSabbia}}, 100, -1,
         {10, 10, 5, 10, 10, 10}, 0.1 + 25 * 0.0019 + 30 * 0.0018},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Mod.Strati.ridimensiona(0, 0);
        Colonna(1, k.strati, k.falda);
        Elemento1(100, 100, k.base);
        ContestoCedimentoElastico ctx = Contesto(1);
        ctx.Impostazioni.PercStatoTensionaleWinkler = 0;  // never reached: every sub-layer counts
        double spessore = -1;
        CedimentoPercentualeTensioni(ctx, 1, k.base, spessore, 0.1, 1.0, 0, 0);
        EXPECT_EQ(ctx.CodiceCedimentoElastico, 0);
        EXPECT_EQ(ctx.NumStratiLavoro, static_cast<Long>(k.strati.size()));
        const std::vector<double> s = Spessori(ctx);
        ASSERT_EQ(s.size(), k.spessori.size());
        for (std::size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i], k.spessori[i], 1e-5) << i;
        EXPECT_NEAR(ctx.SottostratiCedimento.back().SigmaLitostatica, k.sigmaFinale, 1e-8);
        EXPECT_EQ(ctx.SottostratiCedimento[0].IncrementoTensione, 1.0);
        EXPECT_EQ(ctx.SottostratiCedimento[0].SigmaLitostatica, 0.1);
    }
}

// --- A layered column ------------------------------------------------------------

// Under a very wide base the increment stays the net pressure at every depth
// and the settlement is the oedometric one, q times the sum of h / Eed,
// with rock below the soil left out (percentage criterion) and the rock's
// Young's modulus when rock lies right under the base.
TEST_F(CedimentoElasticoTest, WideBaseGivesTheOedometricSettlement) {
    Colonna(1, {{100, kSabbia}, {100, kSabbia}, {50, kArgilla}, {30, kRoccia}}, -1);
    Elemento1(1e6f, 1e6f, 100);
    ContestoCedimentoElastico ctx = Contesto(1);
    const EsitoCedimentoElastico e = CedimentoElasticoWinkler(ctx, 1, 1.0, 0.18);
    EXPECT_EQ(e.Codice, 0);
    EXPECT_NEAR(e.Cedimento, 100.0 / 120 + 50.0 / 60, 1e-3 * (100.0 / 120 + 50.0 / 60));
    EXPECT_NEAR(e.Profondita, 250, 1e-9);
    EXPECT_NEAR(e.RapportoTensioni, 1.0 / (0.18 + 100 * 0.0018 + 50 * 0.0019), 1e-3);

    // Rock right under the base, 120 cm, depth limit 5 B: the whole rock
    // counts, with its Young's modulus.
    Colonna(1, {{100, kSabbia}, {120, kRoccia}, {200, kSabbia}}, -1);
    Elemento1(1e6f, 1e6f, 100);
    ContestoCedimentoElastico strati = Contesto(2);
    const EsitoCedimentoElastico r = CedimentoElasticoWinkler(strati, 1, 2.0, 0.18);
    EXPECT_EQ(r.Codice, 0);
    EXPECT_NEAR(r.Cedimento, 2.0 * 120 / 50000, 1e-3 * 2.0 * 120 / 50000);
    EXPECT_NEAR(r.Profondita, 220, 1e-9);
}

// A footing of 200 x 300 on sand over clay with the water table in the
// clay: the settlement against a direct sum of the trapezoids of
// Westergaard's increment over 10 cm sub-layers down to 5 B (the water
// table splits the clay at 120 cm below the base). Each soil's trapezoids
// take its own Poisson ratio at both ends: the first sand sub-layer starts
// from the sand's increment at 400 cm, not the clay's.
TEST_F(CedimentoElasticoTest, LayeredColumnUnderAFooting) {
    Colonna(1, {{150, kSabbia}, {400, kArgilla}, {1000, kSabbia}}, 270);
    Elemento1(200, 300, 150);
    Imp.CriterioProfonditaWinkler = 2;
    Imp.MoltiplicatoreBaseWinkler = 5;
    Long codice = -1;
    double cedimento = 0, rapporto = 0, profondita = 0;
    CedimentoElasticoWinkler(1, 1.5, codice, cedimento, rapporto, profondita, 0.27);
    EXPECT_EQ(codice, 0);
    EXPECT_NEAR(profondita, 150 + 1000, 1e-9);

    // Direct sum: 400 cm of clay (nu 0.45, Eed 60), then 600 of sand (nu
    // 0.3, Eed 120); overburden 0.27 at the base, clay dry down to 270.
    double z = 0, ced = 0, prima = 1.5, sigma = 0.27, ultimo = 0;
    for (int i = 1; i <= 100; ++i) {
        const bool argilla = i <= 40;
        if (i == 41) prima = 4 * 1.5 * Westergaard(100, 150, z, 0.3f);
        z += 10;
        const double q = 4 * 1.5 * Westergaard(100, 150, z, argilla ? static_cast<double>(0.45f) : 0.3f);
        ced += (q + prima) / 2 * 10 / (argilla ? 60.0 : 120.0);
        prima = q;
        sigma += 10 * (argilla ? (z <= 120 ? 0.0019f : 0.0021f) : 0.002f - 0.001);
        ultimo = q;
    }
    EXPECT_NEAR(cedimento, ced, 1e-9 * ced);
    EXPECT_NEAR(rapporto, ultimo / sigma, 1e-6 * ultimo / sigma);
}

// A clay layer of vanishing thickness inside the sand, under the same
// footing: the settlement tends to the sand's alone, by no more than the
// clay's own share, whatever the layer's Poisson ratio.
TEST_F(CedimentoElasticoTest, VanishingLayerAddsNothing) {
    Imp.CriterioProfonditaWinkler = 2;
    Imp.MoltiplicatoreBaseWinkler = 5;
    const auto cedimento = [](const std::vector<std::pair<Single, Suolo>>& strati) {
        Colonna(1, strati, -1);
        Elemento1(200, 300, 150);
        Long codice = -1;
        double ced = 0, rapporto = 0, profondita = 0;
        CedimentoElasticoWinkler(1, 1.5, codice, ced, rapporto, profondita, 0.27);
        EXPECT_EQ(codice, 0);
        return ced;
    };
    const double sabbia = cedimento({{3000, kSabbia}});
    for (const Single t : {0.001f, 0.01f}) {
        const double conArgilla = cedimento({{185, kSabbia}, {t, kArgilla}, {3000, kSabbia}});
        // At most the clay's own share, t q / Eed, q = 1.5 the largest
        // increment (with a 10 % allowance).
        EXPECT_NEAR(conArgilla, sabbia, 1.1 * t * 1.5 / 60) << "clay " << t << " cm thick";
    }
}

// --- Depth criteria ---------------------------------------------------------------

// Multiple of the width (5 B with B = 100): 300 cm of soil without rock is
// code 17 with a thickness result of 450 and no values; 200 cm over rock
// stops at the rock; rock right under the base counts up to the limit.
TEST_F(CedimentoElasticoTest, DepthByAMultipleOfTheWidth) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<Single, Suolo>> strati;
        Long codice;
        double spessore;
        std::size_t sottostrati;
    };
    const Caso casi[] = {
        {"300 cm of soil", {{100, kSabbia}, {300, kSabbia}}, kStratoDeformabileOltreStratigrafia, 450, 0},
        {"600 cm of soil", {{100, kSabbia}, {250, kArgilla}, {350, kSabbia}}, 0, 500, 50},
        {"200 cm over rock", {{100, kSabbia}, {200, kArgilla}, {1000, kRoccia}}, 0, 200, 20},
        {"rock under the base, 120 cm", {{100, kSabbia}, {120, kRoccia}, {500, kSabbia}}, 0, 120, 12},
        {"rock under the base, 900 cm", {{100, kSabbia}, {900, kRoccia}}, 0, 500, 50},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Mod.Strati.ridimensiona(0, 0);
        Colonna(1, k.strati, -1);
        Elemento1(100, 100, 100);
        ContestoCedimentoElastico ctx = Contesto(2);
        ctx.SottostratiCedimento.resize(4);  // an earlier calculation
        double spessore = -1;
        CedimentoStrati(ctx, 1, 100, 0.18, 1.0, 500, spessore, 0, 0);
        EXPECT_EQ(ctx.CodiceCedimentoElastico, k.codice);
        EXPECT_NEAR(spessore, k.spessore, 1e-9);
        if (k.codice == 0) {
            EXPECT_EQ(ctx.SottostratiCedimento.size(), k.sottostrati + 1);
            EXPECT_EQ(ctx.NumSottostratiCedimento, static_cast<Long>(k.sottostrati));
        } else {
            EXPECT_EQ(ctx.SottostratiCedimento.size(), 4u);  // left as it was
        }
        const EsitoCedimentoElastico e = CedimentoElasticoWinkler(ctx, 1, 1.0, 0.18);
        EXPECT_EQ(e.Codice, k.codice);
        if (k.codice != 0) {
            EXPECT_EQ(e.Cedimento, 0.0);
            EXPECT_EQ(e.RapportoTensioni, 0.0);
            EXPECT_EQ(e.Profondita, 0.0);
        } else {
            EXPECT_NEAR(e.Profondita, 100 + k.spessore, 1e-9);
            EXPECT_GT(e.Cedimento, 0.0);
        }
    }
}

// Percentage of the stress state: the deformable layer ends where the ratio
// falls to the threshold, inside the first sub-layer whose ratio (single
// precision) is at most the threshold, never before: that sub-layer is cut
// there, with the increment and the overburden of that depth; when none
// is, every sub-layer counts and the thickness result is 1.5 times the
// depth (no rock).
TEST_F(CedimentoElasticoTest, DepthByTheStressPercentage) {
    Colonna(1, {{100, kSabbia}, {2000, kSabbia}}, -1);
    Elemento1(100, 100, 100);
    for (const Single soglia : {0.2f, 0.1f, 0.05f}) {
        SCOPED_TRACE(soglia);
        ContestoCedimentoElastico ctx = Contesto(1);
        ctx.Impostazioni.PercStatoTensionaleWinkler = soglia;
        double spessore = -1;
        CedimentoPercentualeTensioni(ctx, 1, 100, spessore, 0.18, 1.0, 0, 0);
        const Long n = ctx.NumSottostratiCedimento;
        ASSERT_GT(n, 1);
        auto rapporto = [&](Long i) {
            const auto& s = ctx.SottostratiCedimento[static_cast<std::size_t>(i)];
            return s.IncrementoTensione / s.SigmaLitostatica;
        };
        EXPECT_NEAR(rapporto(n), soglia, 1e-7);
        EXPECT_GT(rapporto(n - 1), soglia);
        EXPECT_GT(spessore, 10.0 * (n - 1));
        EXPECT_LE(spessore, 10.0 * n);
        // The increment there is Westergaard's under the centre of the 100 x
        // 100 base: four corners of 50 x 50 at the depth of the end.
        double z = spessore, nu = ctx.SottostratiCedimento[static_cast<std::size_t>(n)].Nu;
        EXPECT_NEAR(ctx.SottostratiCedimento[static_cast<std::size_t>(n)].IncrementoTensione,
                    4 * FattoreInfluenza(50, 50, z, nu), 1e-12);
        const EsitoCedimentoElastico e = CedimentoElasticoWinkler(ctx, 1, 1.0, 0.18);
        EXPECT_NEAR(e.Profondita, 100 + spessore, 1e-9);
        EXPECT_NEAR(e.RapportoTensioni, soglia, 1e-6);
    }
    // Threshold never reached: everything counts, thickness 1.5 x 2000.
    ContestoCedimentoElastico ctx = Contesto(1);
    ctx.Impostazioni.PercStatoTensionaleWinkler = 1e-6f;
    double spessore = -1;
    CedimentoPercentualeTensioni(ctx, 1, 100, spessore, 0.18, 1.0, 0, 0);
    EXPECT_EQ(ctx.NumSottostratiCedimento, 200);
    EXPECT_NEAR(spessore, 3000, 1e-6);
    EXPECT_NEAR(CedimentoElasticoWinkler(ctx, 1, 1.0, 0.18).Profondita, 2100, 1e-6);
}

// Westergaard's stress takes the soil's Poisson ratio: under a 200 x 200
// base on a sand of nu 0.1, 200 cm thick, over a clay of nu 0.45, the ratio
// of the increment to the overburden falls through 20 % inside the sand and
// rises above it again at the top of the clay. The layer ends where the
// ratio falls through the threshold for the last time, inside the clay (the
// first fall, in the sand, left the clay pressed above the threshold out of
// the settlement). Found here independently: the ratio scanned up from the
// bottom in 1 cm steps and bisected, the settlement the integral of the
// increment over Eed in 2,000 steps a layer.
TEST_F(CedimentoElasticoTest, LayerEndsAtTheLastFallOfTheRatio) {
    const Suolo sabbia{2, 0.0018f, 0.002f, 300, 0.1f, 120};
    Colonna(1, {{100, sabbia}, {200, sabbia}, {2000, kArgilla}}, -1);
    Elemento1(200, 200, 100);
    const double q = 0.3, sigma0 = 0.18;
    const auto nu = [&](double z) { return z < 200 ? 0.1 : static_cast<double>(kArgilla.nu); };
    const auto incremento = [&](double z) { return 4 * q * Westergaard(100, 100, z, nu(z)); };
    const auto sigma = [&](double z) {
        return z < 200 ? sigma0 + static_cast<double>(sabbia.gamma) * z
                       : sigma0 + static_cast<double>(sabbia.gamma) * 200 + static_cast<double>(kArgilla.gamma) * (z - 200);
    };
    const auto sopra = [&](double z) { return incremento(z) / sigma(z) > 0.2; };
    // The first fall lies in the sand, and the clay's top is above again.
    double primo = 1;
    while (!(primo >= 200) && sopra(primo)) primo += 1;
    ASSERT_LT(primo, 200);
    ASSERT_TRUE(sopra(200));
    double a = 2000;
    while (!sopra(a)) a -= 1;
    double b = a + 1;
    for (int k = 0; k < 60; ++k) (sopra((a + b) / 2) ? a : b) = (a + b) / 2;
    const double fine = (a + b) / 2;
    ASSERT_GT(fine, 200);
    double w = 0;
    for (const auto& [da, a_] : {std::pair{0.0, 200.0}, std::pair{200.0, fine}}) {
        const double eed = da < 200 ? static_cast<double>(sabbia.eed) : static_cast<double>(kArgilla.eed);
        constexpr int n = 2000;
        for (int i = 0; i < n; ++i) w += incremento(da + (i + 0.5) * (a_ - da) / n) * (a_ - da) / n / eed;
    }

    ContestoCedimentoElastico ctx = Contesto(1);
    ctx.Impostazioni.PercStatoTensionaleWinkler = 0.2f;
    const EsitoCedimentoElastico e = CedimentoElasticoWinkler(ctx, 1, q, sigma0);
    ASSERT_EQ(e.Codice, 0);
    EXPECT_NEAR(e.Profondita, 100 + fine, 1e-3);
    EXPECT_NEAR(e.RapportoTensioni, 0.2, 1e-6);
    // The sub-layers of 10 cm summed by their mean increments: within 0.2 %.
    EXPECT_NEAR(e.Cedimento, w, 2e-3 * w);
}

// The settlement moves continuously with the net pressure: the depth where
// the ratio reaches the threshold no longer jumps by a sub-layer of 10 cm
// (the settlement per unit pressure stepped by about 1 % there). Swept in
// steps of 0.2 %, no step of the settlement per unit pressure stands out
// from the steps beside it.
TEST_F(CedimentoElasticoTest, SettlementMovesContinuouslyWithThePressure) {
    Colonna(1, {{100, kSabbia}, {2000, kSabbia}}, -1);
    Elemento1(100, 100, 100);
    std::vector<double> w;
    for (int k = 0; k <= 200; ++k) {
        const double q = 1.0 + 0.002 * k;
        ContestoCedimentoElastico ctx = Contesto(1);
        ctx.Impostazioni.PercStatoTensionaleWinkler = 0.1f;
        w.push_back(CedimentoElasticoWinkler(ctx, 1, q, 0.18).Cedimento / q);
    }
    for (std::size_t i = 1; i + 2 < w.size(); ++i) {
        const double d = std::fabs(w[i + 1] - w[i]);
        const double accanto = std::max(std::fabs(w[i] - w[i - 1]), std::fabs(w[i + 2] - w[i + 1]));
        EXPECT_LE(d, 4 * accanto + 1e-9 * std::fabs(w[i])) << "q " << 1.0 + 0.002 * static_cast<double>(i) << ": "
                                                          << w[i] << " -> " << w[i + 1];
    }
}

// No layer below the base: no settlement, depth at the base, ratio q / sigma0
// (0 when sigma0 is 0), thickness result unchanged. A zero net pressure
// gives zero increments and settlement and a ratio of 0.
TEST_F(CedimentoElasticoTest, NoSoilOrNoLoad) {
    Colonna(1, {{100, kSabbia}}, -1);
    Elemento1(100, 100, 100);
    ContestoCedimentoElastico ctx = Contesto(1);
    double spessore = 77;
    CedimentoPercentualeTensioni(ctx, 1, 100, spessore, 0.18, 1.0, 0, 0);
    EXPECT_EQ(spessore, 77);
    EsitoCedimentoElastico e = CedimentoElasticoWinkler(ctx, 1, 1.0, 0.18);
    EXPECT_EQ(e.Codice, 0);
    EXPECT_EQ(e.Cedimento, 0.0);
    EXPECT_EQ(e.Profondita, 100.0);
    EXPECT_DOUBLE_EQ(e.RapportoTensioni, 1.0 / 0.18);
    EXPECT_EQ(CedimentoElasticoWinkler(ctx, 1, 1.0, 0.0).RapportoTensioni, 0.0);

    Colonna(1, {{100, kSabbia}, {300, kSabbia}}, -1);
    Elemento1(100, 100, 100);
    e = CedimentoElasticoWinkler(ctx, 1, 0.0, 0.18);
    EXPECT_EQ(e.Codice, 0);
    EXPECT_EQ(e.Cedimento, 0.0);
    EXPECT_EQ(e.RapportoTensioni, 0.0);
}

// A zero-thickness first sub-layer (depth limit 0) sits at z = 1e-19: factor
// 0.25, increment equal to the net pressure. nu = 0.5 is stored as 0.499.
TEST_F(CedimentoElasticoTest, ZeroDepthAndIncompressibleSoil) {
    Colonna(1, {{100, kSabbia}, {300, Suolo{1, 0.0019f, 0.0021f, 90, 0.5f, 60}}}, -1);
    Elemento1(100, 100, 100);
    ContestoCedimentoElastico ctx = Contesto(2);
    double spessore = -1;
    CedimentoStrati(ctx, 1, 100, 0.18, 1.3, 0, spessore, 0, 0);
    ASSERT_EQ(ctx.SottostratiCedimento.size(), 2u);
    EXPECT_EQ(ctx.SottostratiCedimento[1].Spessore, 0.0);
    EXPECT_NEAR(ctx.SottostratiCedimento[1].IncrementoTensione, 1.3, 1e-12);
    EXPECT_EQ(ctx.SottostratiCedimento[1].Nu, 0.499);
    EXPECT_EQ(spessore, 0.0);
}

// Data the calculation cannot take give code 18 ("Carico e cedimento non
// definito") with no values, never a NaN or an infinity: a zero modulus in a
// sub-layer that counts, a zero overburden where the ratio is compared, a
// Poisson ratio above 0.5.
TEST_F(CedimentoElasticoTest, UndefinedDataGiveCode18) {
    struct Caso {
        const char* nome;
        Suolo suolo;
        Long criterio;
        double sigma0;
    };
    const Caso casi[] = {
        {"zero oedometric modulus", Suolo{2, 0.0018f, 0.002f, 300, 0.3f, 0}, 2, 0.18},
        {"zero modulus of rock", Suolo{3, 0.0025f, 0.0026f, 0, 0.2f, 100}, 2, 0.18},
        {"zero overburden", Suolo{2, 0, 0, 300, 0.3f, 120}, 1, 0.0},
        {"nu above 0.5", Suolo{2, 0.0018f, 0.002f, 300, 0.6f, 120}, 1, 0.18},
        {"nu of 1", Suolo{2, 0.0018f, 0.002f, 300, 1.0f, 120}, 2, 0.18},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Mod.Strati.ridimensiona(0, 0);
        Colonna(1, {{100, kSabbia}, {800, k.suolo}}, -1);
        Elemento1(100, 100, 100);
        ContestoCedimentoElastico ctx = Contesto(k.criterio);
        const EsitoCedimentoElastico e = CedimentoElasticoWinkler(ctx, 1, 1.0, k.sigma0);
        EXPECT_EQ(e.Codice, kCedimentoNonDefinito);
        EXPECT_EQ(e.Cedimento, 0.0);
        EXPECT_EQ(e.RapportoTensioni, 0.0);
        EXPECT_EQ(e.Profondita, 0.0);
    }
}

// More than 100 layers below the base: the working list follows the data.
TEST_F(CedimentoElasticoTest, ManyLayers) {
    Colonna(1, std::vector<std::pair<Single, Suolo>>(150, {10, kSabbia}), -1);
    Elemento1(1e6f, 1e6f, 0);
    ContestoCedimentoElastico ctx = Contesto(1);
    ctx.Impostazioni.PercStatoTensionaleWinkler = 1e-6f;
    const EsitoCedimentoElastico e = CedimentoElasticoWinkler(ctx, 1, 1.0, 0.0);
    EXPECT_EQ(e.Codice, 0);
    EXPECT_NEAR(e.Profondita, 1500, 1e-6);
    EXPECT_NEAR(e.Cedimento, 1500.0 / 120, 1e-3 * 1500.0 / 120);
}

// The soil-column graph calls the layer methods with element -1: the
// stratigraphy at StratigrafiaCorrente (not the element's), the width and
// length of the arguments, and reads the thickness result.
TEST_F(CedimentoElasticoTest, PropertyPanelEntryUsesTheCurrentStratigraphy) {
    Colonna(1, {{1000, kSabbia}}, -1);
    Colonna(2, {{100, kSabbia}, {300, kArgilla}, {900, kRoccia}}, -1);
    Elemento1(100, 100, 100);  // on stratigraphy 1
    Mod.StratigrafiaCorrente = 1;  // stratigraphy 2

    ContestoCedimentoElastico ctx = Contesto(2);
    double spessore = -1;
    // As the graph calls it: the mode arguments 2 and 2, the limit 5 B.
    CedimentoStrati(ctx, -1, 100, 2, 2, 5 * 120.0, spessore, 120, 80);
    EXPECT_EQ(ctx.CodiceCedimentoElastico, 0);
    EXPECT_NEAR(spessore, 300, 1e-9);  // down to the rock
    EXPECT_EQ(ctx.NumStratiLavoro, 3);
    // Width and length are the arguments: the first increment uses 60 x 40.
    double z = 10, nu = static_cast<double>(0.45f);
    EXPECT_NEAR(ctx.SottostratiCedimento[1].IncrementoTensione, 4 * 2 * FattoreInfluenza(60, 40, z, nu), 1e-12);

    ContestoCedimentoElastico perc = Contesto(1);
    double spessorePerc = -1;
    CedimentoPercentualeTensioni(perc, -1, 100, spessorePerc, 0.18, 0.5, 120, 80);
    EXPECT_EQ(perc.CodiceCedimentoElastico, 0);
    EXPECT_GT(spessorePerc, 0.0);
    EXPECT_LE(spessorePerc, 300.0);

    // A current stratigraphy outside the list: no soil, nothing breaks.
    Mod.StratigrafiaCorrente = 9;
    double invariato = 42;
    CedimentoPercentualeTensioni(perc, -1, 100, invariato, 0.18, 0.5, 120, 80);
    EXPECT_EQ(invariato, 42);
    CedimentoStrati(ctx, -1, 100, 2, 2, 600, invariato, 120, 80);
    EXPECT_EQ(ctx.CodiceCedimentoElastico, kStratoDeformabileOltreStratigrafia);
    EXPECT_EQ(invariato, 0.0);
}

}  // namespace
}  // namespace vantora
