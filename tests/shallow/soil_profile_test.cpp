/*
 * Checks the soil services behind the shallow bearing calculation: overburden, passive thrust, the
 * capacity of one layer, the trapezoid centroid and passive stress along a pile profile. Cases
 * build a small layer list or foundation context by hand, call one service and compare it with a
 * value worked out from the formula. The fixture gives each test a fresh global model and a
 * message recorder, so a failure shows as a fallback value plus a recorded box. Layer lists count
 * from 1, and element 0 is only a filler.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "shallow/bearing/context.h"
#include "shallow/bearing/factors.h"
#include "shallow/bearing/soil_profile.h"

using namespace vantora;

namespace {

constexpr double kGrado = 0.017453292519943278;

// Makes one working-list layer from unit weights in daN/cm3, the scale in which the expected
// stresses are written. inFalda is 1 under water and -1 when dry.
StratoFondazione Lavoro(Single spessore, Integer comportamento, Single gamma, Single gammaSat, Integer inFalda,
                        Single phi = 30, Single c = 0, Single cu = 0) {
    StratoFondazione s;
    s.Spessore = spessore;
    s.Comportamento = comportamento;
    // Stored a million times larger: 0.0018 becomes 1800. The services must scale it back, since
    // 100 cm of it is expected to weigh 0.18.
    s.Gamma = gamma * 1000000.0f;
    s.GammaSat = gammaSat * 1000000.0f;
    s.InFalda = inFalda;
    s.Phi = phi;
    s.C = c;
    s.Cu = cu;
    return s;
}

ContestoPortanza ConLista(const std::vector<StratoFondazione>& strati) {
    ContestoPortanza ctx;
    // Fills index 0, so the first real layer lands at index 1. The count set below leaves this
    // filler out.
    ctx.StratiFondazione.assign(1, StratoFondazione{});
    for (const auto& s : strati) ctx.StratiFondazione.push_back(s);
    ctx.NumStratiLavoro = static_cast<Long>(strati.size());
    return ctx;
}

// Shared state is the global Mod and the installed message sink, so both are set before each test
// and the sink is removed after it.
class Servizi : public ::testing::Test {
protected:
    void SetUp() override {
        // Also resets the language, so a test that switches to English does not change the texts
        // expected by the next one.
        Mod = Modello{};
        ImpostaMessaggi(&registro);
    }
    // The recorder is a member of the fixture and dies with it, so the sink must not keep pointing
    // to it.
    void TearDown() override { ImpostaMessaggi(nullptr); }
    RegistroMessaggi registro;
};

// A pile-profile layer as the pile chain stores it.
struct StratoProfilo {
    Single QuotaSuperiore = 0;
    Single QuotaInferiore = 0;
    // The type is qualified because the member bears the same name; an unqualified use would
    // change meaning inside the struct.
    vantora::Strato Strato;
};

}  // namespace

TEST_F(Servizi, OverburdenAlongTheWorkingList) {
    // Dry: 100 cm at 0.0018, 50 cm at 0.0020, 200 cm at 0.0019.
    const ContestoPortanza secco = ConLista({Lavoro(100, 2, 0.0018f, 0.0021f, -1), Lavoro(50, 1, 0.0020f, 0.0021f, -1),
                                             Lavoro(200, 2, 0.0019f, 0.0021f, -1)});
    // Under water from 100 cm: drained GammaSat - 0.001, undrained GammaSat,
    // rock Gamma, an unknown behaviour nothing.
    const ContestoPortanza falda =
        ConLista({Lavoro(100, 2, 0.0018f, 0.0020f, -1), Lavoro(100, 2, 0.0018f, 0.0020f, 1),
                  Lavoro(100, 1, 0.0018f, 0.0020f, 1), Lavoro(100, 3, 0.0025f, 0.0030f, 1),
                  Lavoro(100, 0, 0.0018f, 0.0020f, 1)});
    // At 350 cm the wet list gives 0.18 dry, 100 x (0.0020 - 0.0010) = 0.1 drained, 100 x 0.0020 =
    // 0.2 undrained and 50 x 0.0025 = 0.125 of rock, 0.605 in all. Going on to 500 adds the other
    // half of the rock and nothing for the last layer.
    const struct {
        const ContestoPortanza* ctx;
        Single profondita;
        double atteso;
    } casi[] = {
        {&secco, 0, 0},
        {&secco, 60, 0.108},
        {&secco, 100, 0.18},
        {&secco, 200, 0.18 + 0.1 + 50 * 0.0019},  // inside layer 3
        {&secco, 350, 0.18 + 0.1 + 0.38},         // the bottom
        {&secco, 1000, 0.18 + 0.1 + 0.38},        // below the list: the whole list
        {&falda, 150, 0.18 + 0.05},
        {&falda, 250, 0.18 + 0.1 + 0.1},
        {&falda, 350, 0.18 + 0.1 + 0.2 + 0.125},
        {&falda, 500, 0.18 + 0.1 + 0.2 + 0.25},
    };
    for (const auto& c : casi)
        EXPECT_NEAR(DefineLitostaticTensionSup(*c.ctx, c.profondita), c.atteso, 1e-6) << c.profondita;
    // A depth below the last layer is a normal input and raises no box, unlike a layer count
    // beyond the list.
    EXPECT_TRUE(registro.messaggi.empty());
}

TEST_F(Servizi, OverburdenReadsOnlyTheListLength) {
    ContestoPortanza ctx = ConLista({Lavoro(100, 2, 0.0018f, 0.002f, -1), Lavoro(100, 2, 0.0018f, 0.002f, -1)});
    ctx.NumStratiLavoro = 1;  // cut at a rock layer
    EXPECT_NEAR(DefineLitostaticTensionSup(ctx, 500), 0.18, 1e-6);
    // A count beyond the list is an index error: the box, and 0.
    ctx.NumStratiLavoro = 5;
    // Exactly 0, not the 0.36 that the two real layers would add up to: a failed sum is dropped
    // whole.
    EXPECT_EQ(DefineLitostaticTensionSup(ctx, 500), 0.0f);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo,
              "Define Litostatic Tension Failer - 9\r\nIndice non compreso nell'intervallo");
    EXPECT_EQ(registro.messaggi[0].titolo, "Vantora");
    EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
}

TEST_F(Servizi, PassiveThrustBesideTheFooting) {
    // tan(45 + 30/2 degrees) squared is 3. Kp multiplies the earth pressure area, its square root
    // t30 the cohesion term.
    const double kp30 = std::pow(std::tan(3.14159265358979 / 4 + 15 * kGrado), 2);  // 3
    const double t30 = std::tan(3.14159265358979 / 4 + 15 * kGrado);
    // Two 100 cm layers beside the footing above the base layer.
    const ContestoPortanza secco =
        ConLista({Lavoro(100, 2, 0.0018f, 0.0020f, -1, 30, 0.1f), Lavoro(100, 1, 0.0020f, 0.0020f, -1, 30, 0.1f, 0.5f),
                  Lavoro(100, 2, 0.0018f, 0.0020f, -1)});
    const ContestoPortanza sommerso =
        ConLista({Lavoro(100, 2, 0.0018f, 0.0020f, 1, 30), Lavoro(100, 2, 0.0018f, 0.0020f, 1, 30)});
    // The range runs from primo up to but not including fine, so 3 to 3 is empty and gives 0. With
    // kp at 0 both multipliers become 1. Layers 1 and 2 together give 3 x 37 + 120 x 1.732 =
    // 318.8.
    const struct {
        const ContestoPortanza* ctx;
        Long primo, fine, kp;
        double atteso;
    } casi[] = {
        // Layer 1: area 0.18/2 x 100 = 9; cohesion 2 x 100 x 0.1 = 20.
        {&secco, 1, 2, 1, kp30 * 9 + 20 * t30},
        {&secco, 1, 2, 0, 9 + 20},
        // Layer 2 (undrained: cu): area (0.18 + 0.38)/2 x 100 = 28; 2 x 100 x 0.5 = 100.
        {&secco, 2, 3, 0, 28 + 100},
        {&secco, 1, 3, 1, kp30 * (9 + 28) + (20 + 100) * t30},
        {&secco, 3, 3, 1, 0},
        // Submerged: effective 0.001, pore pressure 0.001 never times Kp.
        {&sommerso, 1, 2, 1, kp30 * 5 + 5},
        {&sommerso, 2, 3, 1, kp30 * 15 + 15},
        {&sommerso, 2, 3, 0, 15 + 15},
    };
    for (const auto& c : casi)
        EXPECT_NEAR(SpintaPassiva(*c.ctx, c.primo, c.fine, c.kp), c.atteso, 1e-4) << c.primo << "-" << c.fine;
    // Beyond the list: the box and -1.
    EXPECT_EQ(SpintaPassiva(secco, 1, 9, 1), -1.0f);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    // rfind from position 0 is a starts-with test, so only the heading and error number are fixed
    // here, not the description.
    EXPECT_EQ(registro.messaggi[0].testo.rfind("Error Spinta Passiva - 9\r", 0), 0u);
}

TEST_F(Servizi, PortanzaIesimaTermsAndCoefficients) {
    // A plinth 200 x 200 on drained sand (Vesic), phi 30, c 0.05, at
    // D = 100 with q = 0.18, gamma 0.001, no shear.
    ContestoPortanza ctx;
    ctx.BFondazione = ctx.LFondazione = ctx.LTravataFondazione = 200;
    ctx.NFondazione = 40000;
    ctx.ComportamentoStrato = 2;
    ctx.Imp.FattoriAttivi = {1, 1, 1, 1, -1, 1};
    // Runs once the sizes and the axial load are set, and before PortanzaIesima.
    DimensioniEfficaci(ctx, 2);
    const Single phi = static_cast<Single>(30 * kGrado);
    // The 9s are markers: a term the call failed to write would still show 9. The 42 in coeff[0]
    // below does the opposite and must survive.
    Single qc = 9, qq = 9, qg = 9;
    Long codice = 0;
    std::array<Single, 23> coeff{};
    coeff[0] = 42;
    PortanzaIesima(ctx, -1, 2, phi, 0.05f, 0, 300, 0.3f, 100, 0.18f, 0.27f, 0.001f, qc, qq, qg, codice, coeff);
    EXPECT_EQ(codice, 0);
    const CoefficientiPortanza& k = ctx.Coeff;
    // The shape factors are for a square base, B/L = 1, with Nq/Nc as the extra in sc.
    const double sq = 1 + std::tan(30 * kGrado), sc = 1 + 18.401122 / 30.1396;
    // 0.5 is D/B = 100/200 and 0.25 is (1 - sin 30)^2, so dq is about 1.144; dc is 1 + 0.4 x 0.5.
    const double dq = 1 + 2 * 0.5 * std::tan(30 * kGrado) * 0.25, dc = 1.2;
    EXPECT_NEAR(qc, 30.1396 * 0.05 * sc * dc, 2e-3);
    EXPECT_NEAR(qq, 0.18 * 18.401122 * sq * dq, 2e-3);
    // 100 is half the width of 200, 0.6 the shape factor 1 - 0.4 B/L, and the depth factor is 1.
    EXPECT_NEAR(qg, 0.001 * 100 * 22.4023 * 0.6 * 1, 2e-3);
    // Fixes the order of the output slots 1 to 22. Code that reads coeff by index depends on it,
    // so a new coefficient must not shift the others.
    const Single atteso[23] = {42,    k.Brid, k.Nc,  k.Nq,  k.Ng,  k.Sc,  k.Sq,  k.Sg,  k.Dc,  k.Dq,  k.Dg, k.PuC,
                               k.PuQ, k.PuG,  k.IcB, k.IqB, k.IgB, k.IcL, k.IqL, k.IgL, k.ShC, k.ShQ, k.ShG};
    for (std::size_t i = 0; i < 23; ++i) EXPECT_EQ(coeff[i], atteso[i]) << i;
    EXPECT_EQ(coeff[1], 200.0f);
    EXPECT_NEAR(coeff[2], 30.14, 0.01);
}

TEST_F(Servizi, PortanzaIesimaKeepsTheWeakerShearDirection) {
    ContestoPortanza ctx;
    ctx.BFondazione = ctx.LFondazione = ctx.LTravataFondazione = 200;
    ctx.NFondazione = 40000;
    ctx.ComportamentoStrato = 2;
    DimensioniEfficaci(ctx, 2);
    const Single phi = static_cast<Single>(30 * kGrado);
    std::array<Single, 23> coeff{};
    Long codice = 0;
    // Equal totals (no shear): the L set; a shear along B: the B set; a
    // shear along L: the L set.
    const struct {
        Single tb, tl;
        bool lungoB;
    } casi[] = {{0, 0, false}, {5000, 0, true}, {0, 5000, false}, {3000, 5000, false}, {5000, 3000, true}};
    // The context is reused and only the shears change, so each pass must replace the inclination
    // factors of the one before.
    for (const auto& c : casi) {
        ctx.TBFondazione = c.tb;
        ctx.TLFondazione = c.tl;
        Single qc = 0, qq = 0, qg = 0;
        PortanzaIesima(ctx, -1, 2, phi, 0.05f, 0, 300, 0.3f, 100, 0.18f, 0.27f, 0.001f, qc, qq, qg, codice, coeff);
        // The expected terms are rebuilt from the factors left in ctx.Coeff. This checks which
        // direction was chosen, not the size of the factors.
        const Single iq = c.lungoB ? ctx.Coeff.IqB : ctx.Coeff.IqL;
        const Single ig = c.lungoB ? ctx.Coeff.IgB : ctx.Coeff.IgL;
        EXPECT_NEAR(qq, 0.18 * ctx.Coeff.Nq * ctx.Coeff.Sq * ctx.Coeff.Dq * ctx.Coeff.PuQ * iq, 1e-4) << c.tb;
        EXPECT_NEAR(qg, 0.001 * 100 * ctx.Coeff.Ng * ctx.Coeff.Sg * ctx.Coeff.Dg * ctx.Coeff.PuG * ig * ctx.Coeff.ShG,
                    1e-4)
            << c.tb;
    }
    EXPECT_EQ(codice, 0);
}

TEST_F(Servizi, PortanzaIesimaOutcomes) {
    ContestoPortanza ctx;
    ctx.BFondazione = ctx.LFondazione = ctx.LTravataFondazione = 200;
    ctx.NFondazione = 10000;
    ctx.ComportamentoStrato = 2;
    DimensioniEfficaci(ctx, 2);
    const Single phi = static_cast<Single>(30 * kGrado);
    std::array<Single, 23> coeff{};

    // Inclination not determinable: code 6, all three terms 0.
    ctx.TBFondazione = 50000;
    Single qc = 9, qq = 9, qg = 9;
    Long codice = 0;
    PortanzaIesima(ctx, -1, 2, phi, 0, 0, 300, 0.3f, 100, 0.18f, 0.27f, 0.001f, qc, qq, qg, codice, coeff);
    EXPECT_EQ(codice, 6);
    EXPECT_EQ(qc, 0.0f);
    EXPECT_EQ(qq, 0.0f);
    EXPECT_EQ(qg, 0.0f);
    EXPECT_EQ(coeff[14], 0.0f);
    // Nc does not depend on the load inclination and is still reported, while the inclination slot
    // 14 is 0.
    EXPECT_NE(coeff[2], 0.0f);
    EXPECT_TRUE(registro.messaggi.empty());

    // A run-time error (Young's modulus 0 with the punching factors on): the
    // box, code -1, and nothing of the earlier layer stays in the outputs.
    ctx.TBFondazione = 0;
    qc = qq = qg = 9;
    codice = 0;
    // Filled with 7 so that the zeros checked below can only come from this call; slot 0 must keep
    // its 7.
    coeff.fill(7);
    PortanzaIesima(ctx, -1, 2, phi, 0, 0, 0, 0.3f, 100, 0.18f, 0.27f, 0.001f, qc, qq, qg, codice, coeff);
    EXPECT_EQ(codice, -1);
    EXPECT_EQ(qc, 0.0f);
    EXPECT_EQ(qq, 0.0f);
    EXPECT_EQ(qg, 0.0f);
    EXPECT_EQ(coeff[0], 7.0f);
    for (std::size_t i = 1; i <= 22; ++i) EXPECT_EQ(coeff[i], 0.0f) << i;
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo, "Error Portanza I-esima - 5\r\nArgomento non valido");
    EXPECT_EQ(registro.messaggi[0].titolo, "Vantora");
    EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
    EXPECT_EQ(registro.messaggi[0].pulsanti, Pulsanti::Ok);

    // The same layer computes again once the modulus is given.
    codice = 0;
    // Uses the same context as the failed call, which shows that the error leaves nothing behind
    // that blocks a later layer.
    PortanzaIesima(ctx, -1, 2, phi, 0, 0, 300, 0.3f, 100, 0.18f, 0.27f, 0.001f, qc, qq, qg, codice, coeff);
    EXPECT_EQ(codice, 0);
    EXPECT_GT(qq, 0.0f);
}

TEST_F(Servizi, CentroidOfATrapezoid) {
    const struct {
        // The distance is measured from side a: h/3 x (a + 2b)/(a + b). With a = 1 and b = 2 that
        // is 10 x 5/3 = 16.67; with b = 0 it falls to h/3.
        double a, b, h, atteso;
    } casi[] = {{2, 2, 30, 15}, {2, 0, 30, 10}, {1, 2, 30, 30 * 5.0 / 9.0}, {0, 3, 30, 20}};
    for (const auto& c : casi) EXPECT_NEAR(BaricentroTrapezio(c.a, c.b, c.h), c.atteso, 1e-5) << c.a << "/" << c.b;
    EXPECT_TRUE(registro.messaggi.empty());
    EXPECT_EQ(BaricentroTrapezio(0, 0, 30), 0.0);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo, "Error Define baricentro - 11\r\nDivisione per zero");
    Mod.LinguaInglese = 1;
    // The divisor is a + b, so opposite sides fail just as two zero sides do. Only the description
    // follows the language.
    EXPECT_EQ(BaricentroTrapezio(1, -1, 30), 0.0);
    EXPECT_EQ(registro.messaggi[1].testo, "Error Define baricentro - 11\r\nDivision by zero");
}

TEST_F(Servizi, PassiveStressAlongAPileProfile) {
    std::vector<StratoProfilo> profilo(3);
    profilo[1].QuotaSuperiore = 0;
    profilo[1].QuotaInferiore = 200;
    profilo[1].Strato.Terreno.Phi = 30;
    profilo[1].Strato.Terreno.C = 0.1f;
    profilo[2].QuotaSuperiore = 200;
    profilo[2].QuotaInferiore = 500;
    profilo[2].Strato.Terreno.Phi = 20;
    profilo[2].Strato.Terreno.C = 0.2f;
    std::vector<Single> richieste;
    // Stands in for the vertical stress and records each depth asked for, so the test can count
    // the calls.
    auto sigma = [&](Single z) {
        richieste.push_back(z);
        return static_cast<double>(z) * 0.001;
    };
    const double kp30 = 3, kp20 = std::pow(std::tan(3.14159265358979 / 4 + 10 * kGrado), 2);
    // m scales the cohesion term 2 c sqrt(Kp), and 0 drops it. At 100 cm with m = 1 the result is
    // 0.3 + 0.2 x 1.732 = 0.646.
    const struct {
        double z, m, atteso;
    } casi[] = {
        {100, 1, 0.1 * kp30 + 2 * 0.1 * std::sqrt(kp30)},
        {100, 0, 0.1 * kp30},
        {200, 1, 0.2 * kp20 + 2 * 0.2 * std::sqrt(kp20)},  // on the boundary: the layer below
        {499, 0, 0.499 * kp20},
        {500, 1, 0},  // at the bottom
        {800, 1, 0},
    };
    for (const auto& c : casi)
        EXPECT_NEAR(TensionePassiva(c.z, c.m, profilo, 2, sigma), c.atteso, 1e-6) << c.z;
    // Six cases but four requests: at 500 and 800 no layer contains the depth, and the stress
    // function is not called.
    EXPECT_EQ(richieste.size(), 4u);
    // A profile shorter than its count is an index error: the box and 0.
    const Vettore<StratoProfilo> vettore(1);
    EXPECT_EQ(TensionePassiva(50.0, 1, vettore, 3, sigma), 0.0);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo.rfind("Define Passiv Tension Failer - 9\r", 0), 0u);
}

TEST_F(Servizi, DefineKTerrenoChangesNothing) {
    DefineKTerreno(5, 5);
    DefineKTerreno(8, 5);
    EXPECT_TRUE(registro.messaggi.empty());
    // A first argument below the second raises the box; equal or greater passes silently.
    DefineKTerreno(3, 5);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo.rfind("Error Define K Terreno - 9\r", 0), 0u);
}
