// Bearing capacity of one shallow element: limit-pressure terms, sliding
// resistances, report coefficients, element error codes, the inertial-effect
// factors and the bases they do not apply to, launch mode 4, trapped run-time failures and
// the edit-copy entry of the stratigraphy graph.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/settings.h"
#include "exchange/settings_block.h"
#include "shallow/bearing/bearing_element.h"
#include "shallow/bearing/context.h"
#include "shallow/bearing/wedge.h"
#include "tests/shallow/bearing_test_support.h"

namespace {

using namespace vantora;
using vantora::test::Argilla;
using vantora::test::ModelloPortanza;
using vantora::test::Sabbia;
using vantora::test::Suolo;

constexpr double kRel = 2e-5;  // single-precision results against double hand values

#define EXPECT_REL(a, b) EXPECT_NEAR(static_cast<double>(a), (b), kRel* std::fabs(b) + 1e-6)

// A plinth 200 x 200 cm, 50 cm high, base 100 cm deep, on stratigraphy 1.
struct Plinto {
    ModelloPortanza m;
    explicit Plinto(const std::vector<std::pair<Single, Terreno>>& strati, Single falda = -1) {
        m.Elementi(1, 1);
        m.Stratigrafia(1, falda, strati);
        ModelloPortanza::Fondazione(1, "PLN 1", 200, 200, 50, 100, 1);
    }
};

EsitoPortanzaElemento Calcola(Long sismica, const AzioniPortanza& a, Integer tipo = 1, Long elemento = 1) {
    ContestoPortanza ctx;
    ctx.Imp = ImpostazioniPortanza::Correnti();
    return PortanzaElemento(ctx, elemento, sismica, 0, a, tipo);
}

const AzioniPortanza kCentrato{0, 0, 40000, 0, 0};

// Square plinth on one sand layer (phi 30, c 0, gamma 0.0018, E 300, nu
// 0.3, no water), Vesic, every factor on, N = 40000 daN, no shear:
// - working list cut at 50 (top of the footing), 100 (base) and the wedge
//   bottom 100 + 100 tan 60 = 273.2: layers 0-50, 50-100, 100-273.2; the
//   governing layer is the only one under the base: note " 1 di 2" (two
//   layer bottoms away from D);
// - q = 100 x 0.0018 = 0.18; Nq = 18.4011, Nc = 30.1396, Ng = 2 (Nq + 1)
//   tan 30 = 22.4025; sq = 1 + tan 30 = 1.57735, sg = 0.6, sc = 1 + Nq/Nc =
//   1.61052; D/B = 0.5: dq = 1 + 2 x 0.5 tan 30 (1 - sin 30)^2 = 1.14434,
//   dc = 1.2, dg = 1; punching: Ir = 115.38 / (0.36 tan 30) = 555 above
//   Ir,cr = 69.6, so 1; no shear, B = 200: inclination and plate 1;
// - QlimQ = 0.18 x 18.4011 x 1.57735 x 1.14434 = 5.97859;
//   QlimG = 0.0018 x 100 x 22.4025 x 0.6 = 2.41947; QlimC = 0;
// - base sliding N tan(0.7 x 30) = 15354.56 plus half the passive thrust
//   of the 50 cm beside the footing, Kp = 3: (0.09 + 0.18) / 2 x 50 x 3 =
//   20.25 daN/cm, x 200 x 0.5 = 2025: TBlim = TLlim = 17379.56.
TEST(PortanzaElemento, PlintoQuadratoSuSabbia) {
    Plinto p({{2000, Sabbia(30)}});
    const EsitoPortanzaElemento r = Calcola(0, kCentrato);
    EXPECT_EQ(r.Codice, 0);
    EXPECT_EQ(r.StratoGovernante, 1);
    EXPECT_EQ(r.NumStratiNota, 2);
    EXPECT_REL(r.PhiBase, 30.0);
    EXPECT_REL(r.SigmaLitostatica, 0.18);
    EXPECT_EQ(r.QlimC, 0.0f);
    EXPECT_REL(r.QlimQ, 5.978595);
    EXPECT_REL(r.QlimG, 2.419469);
    EXPECT_EQ(r.QresP, 0.0f);
    EXPECT_REL(r.TBlim, 17379.56);
    EXPECT_REL(r.TLlim, 17379.56);
    // B', Nc, Nq, Ng, sc, sq, sg, dc, dq, dg, then punching, inclination and
    // plate factors all 1.
    const double coeff[23] = {0, 200, 30.139628, 18.401122, 22.402486, 1.610524, 1.577350, 0.6, 1.2, 1.144338, 1,
                              1, 1,   1,         1,         1,         1,        1,        1,   1,   1,        1, 1};
    for (int i = 1; i <= 22; ++i)
        EXPECT_REL(r.Coefficienti[static_cast<std::size_t>(i)], coeff[i]) << "coefficient " << i;
    EXPECT_TRUE(p.m.messaggi.messaggi.empty());
}

TEST(PortanzaElemento, CodiciDiErrore) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<Single, Terreno>> strati;
        Single b, l, d;
        AzioniPortanza azioni;
        Integer tipo;
        Long codice;
    };
    const Terreno sabbia = Sabbia(30);
    const Terreno senzaPhi = Suolo(3, 2, 0.0018f, 0.002f, 0, 0.1f, 0, 300, 0.3f);
    const Terreno senzaCu = Suolo(4, 1, 0.0019f, 0.002f, 0, 0, 0, 80, 0.45f);
    const Caso casi[] = {
        {"zero width", {{2000, sabbia}}, 0, 200, 100, kCentrato, 1, 4},
        {"zero length", {{2000, sabbia}}, 200, 0, 100, kCentrato, 1, 4},
        {"width above run length", {{2000, sabbia}}, 300, 200, 100, kCentrato, 1, 1},
        {"base at the stratigraphy's end", {{2000, sabbia}}, 200, 200, 2000, kCentrato, 1, 8},
        {"wedge beyond the stratigraphy", {{150, sabbia}}, 200, 200, 100, kCentrato, 1, 7},
        {"drained base without friction", {{2000, senzaPhi}}, 200, 200, 100, kCentrato, 1, 3},
        {"undrained base without cu", {{2000, senzaCu}}, 200, 200, 100, kCentrato, 1, -3},
        {"drained wedge layer without friction", {{120, sabbia}, {2000, senzaPhi}}, 200, 200, 100, kCentrato, 1, 5},
        {"undrained wedge layer without cu", {{120, sabbia}, {2000, senzaCu}}, 200, 200, 100, kCentrato, 1, -5},
        {"eB/B = 0.3 passes", {{2000, sabbia}}, 200, 200, 100, {60, 0, 40000, 0, 0}, 0, 0},
        {"eB/B = 0.31", {{2000, sabbia}}, 200, 200, 100, {62, 0, 40000, 0, 0}, 0, 2},
        {"eL/L = 0.31", {{2000, sabbia}}, 200, 200, 100, {0, 62, 40000, 0, 0}, 0, 2},
        {"eB/B = 0.31 outside allowable stresses", {{2000, sabbia}}, 200, 200, 100, {62, 0, 40000, 0, 0}, 1, 0},
    };
    for (const Caso& c : casi) {
        ModelloPortanza m;
        m.Elementi(1, 1);
        m.Stratigrafia(1, -1, c.strati);
        ModelloPortanza::Fondazione(1, "PLN 1", c.b, c.l, 50, c.d, 1);
        const EsitoPortanzaElemento r = Calcola(0, c.azioni, c.tipo);
        EXPECT_EQ(r.Codice, c.codice) << c.nome;
        if (r.Codice != 0) {
            EXPECT_EQ(r.QlimC + r.QlimQ + r.QlimG + r.QresP, 0.0f) << c.nome;
            for (int i = 1; i <= 22; ++i) EXPECT_EQ(r.Coefficienti[static_cast<std::size_t>(i)], 0.0f) << c.nome;
        }
        if (r.Codice == 5 || r.Codice == -5) {
            EXPECT_EQ(r.PhiBase, 0.0f) << c.nome;
            EXPECT_GT(r.TBlim, 0.0f) << c.nome << ": the sliding resistances keep their values";
            EXPECT_GT(r.SigmaLitostatica, 0.0f) << c.nome;
        }
    }
}

// D = 0: layer 1 is the base layer, the foundation level 0, no passive share.
TEST(PortanzaElemento, FondazioneInSuperficie) {
    Plinto p({{2000, Sabbia(30)}});
    Mod.Elementi[1].QuotaBase = 0;
    const EsitoPortanzaElemento r = Calcola(0, kCentrato);
    EXPECT_EQ(r.Codice, 0);
    EXPECT_EQ(r.SigmaLitostatica, 0.0f);
    EXPECT_EQ(r.QlimQ, 0.0f);
    EXPECT_REL(r.TBlim, 15354.56);  // N tan 21 alone
    EXPECT_REL(r.TLlim, 15354.56);
    EXPECT_EQ(r.StratoGovernante, 1);
}

// A mat element 250 x 250 works as 200 x 200: the same as the plinth.
TEST(PortanzaElemento, ElementoDiPlateaRidotto) {
    Plinto p({{2000, Sabbia(30)}});
    const EsitoPortanzaElemento plinto = Calcola(0, kCentrato);
    ModelloPortanza::Fondazione(1, "PLT", 250, 250, 50, 100, 1);
    const EsitoPortanzaElemento platea = Calcola(0, kCentrato);
    EXPECT_EQ(platea.Coefficienti[1], 200.0f);
    EXPECT_EQ(platea.QlimQ, plinto.QlimQ);
    EXPECT_EQ(platea.QlimG, plinto.QlimG);
    EXPECT_EQ(platea.TBlim, plinto.TBlim);
    EXPECT_EQ(platea.TLlim, plinto.TLlim);
}

// The same base and loads turned by 90 degrees: on a square base B and L
// change places with their eccentricities and their shears, and the soil
// sees the same foundation. B' is the shorter effective side whichever way
// the base is given: the terms, the coefficients and the sliding resistance
// against each shear come out the same. A plinth and a mat element (both
// sides reduced alike), drained soil with and without cohesion and
// undrained clay, every theory.
TEST(PortanzaElemento, BaseQuadrataGirataDiNovantaGradi) {
    const struct {
        const char* nome;
        Terreno suolo;
    } suoli[] = {
        {"sand", Sabbia(30)},
        {"silty sand with cohesion", Suolo(6, 2, 0.0019f, 0.002f, 26, 0.1f, 0, 200, 0.3f)},
        {"clay", Argilla(0.5f)},
    };
    const struct {
        const char* nome;
        AzioniPortanza azioni;
    } carichi[] = {
        {"eL > eB, both shears", {10, 40, 40000, 1500, 3000}},
        {"eL alone, shear along L", {0, 60, 40000, 0, 2500}},
        {"eB > eL, shear along B", {35, 5, 40000, 3000, 0}},
    };
    for (const char* tipo : {"PLN 1", "PLT"}) {
        for (const auto& s : suoli) {
            for (Long teoria = 1; teoria <= 4; ++teoria) {
                for (const auto& c : carichi) {
                    SCOPED_TRACE(std::string(tipo) + ", " + s.nome + ", theory " + std::to_string(teoria) + ", " +
                                 c.nome);
                    ModelloPortanza m;
                    m.Elementi(1, 1);
                    m.Stratigrafia(1, -1, {{2000, s.suolo}});
                    ModelloPortanza::Fondazione(1, tipo, 200, 200, 50, 100, 1);
                    Imp.TeoriaPortanza = teoria;
                    const AzioniPortanza& a = c.azioni;
                    const EsitoPortanzaElemento dato = Calcola(0, a);
                    const EsitoPortanzaElemento girato = Calcola(0, {a.EccL, a.EccB, a.N, a.TL, a.TB});
                    EXPECT_EQ(dato.Codice, 0);
                    EXPECT_EQ(girato.Codice, dato.Codice);
                    EXPECT_EQ(girato.QlimC, dato.QlimC);
                    EXPECT_EQ(girato.QlimQ, dato.QlimQ);
                    EXPECT_EQ(girato.QlimG, dato.QlimG);
                    EXPECT_EQ(girato.QresP, dato.QresP);
                    EXPECT_EQ(girato.TBlim, dato.TLlim);
                    EXPECT_EQ(girato.TLlim, dato.TBlim);
                    for (std::size_t i = 1; i <= 22; ++i)
                        EXPECT_EQ(girato.Coefficienti[i], dato.Coefficienti[i]) << "coefficient " << i;
                }
            }
        }
    }
}

// A long base whose eccentricity along L leaves the effective length
// shorter than the width: B = 100, L = LT = 600, eL = 260, so the loaded
// area is 80 along L by 100 across. As in Meyerhof's effective area, the
// unit-weight term takes the shorter side, 80, and the shape factors that
// side over the full length, 80 / 600, as on the other side of the turn
// (Vesic the full B / LT = 1/6). Sand
// phi 30, c 0, base at the surface: q = 0, no depth factor, no passive
// share; no shear; punching and plate factors 1 (Ir = 2220, B <= 200): the
// limit pressure is 0.5 gamma B' Ng sg alone.
// A beam element 150 long in a run of 1200 with eL = 40 keeps B' = 100
// across it: the run goes on beyond the element (B'/LT = 1/12).
TEST(PortanzaElemento, LunghezzaEfficaceMinoreDellaLarghezza) {
    const struct {
        const char* nome;
        const char* tipo;
        Single l, lt, el;
        Long teoria;
        double brid, qlimG;
    } casi[] = {
        // 0.0018 x 40 x 1.5 (Nq - 1) tan 30 x (1 - 0.4 x 80 / 600)
        {"Hansen", "PLN 1", 600, 600, 260, 1, 80, 1.0271585},
        // 0.0018 x 40 x 2 (Nq + 1) tan 30 x (1 - 0.4 / 6)
        {"Vesic", "PLN 1", 600, 600, 260, 2, 80, 1.5054471},
        // 0.0018 x 40 x 2 (Nq + 1) tan 30 x (1 + 0.1 x 3 x 80 / 600)
        {"Brinch-Hansen", "PLN 1", 600, 600, 260, 3, 80, 1.6774982},
        // 0.0018 x 40 x 2 (Nq - 1) tan 30 x (1 - 0.3 x 80 / 600)
        {"E.C. 7", "PLN 1", 600, 600, 260, 4, 80, 1.3888340},
        // A beam element in its run: 0.0018 x 50 x 2 (Nq + 1) tan 30 x (1 - 0.4 / 12)
        {"beam element, Vesic", "TRV", 150, 1200, 40, 2, 100, 1.9490163},
        {"beam element, Hansen", "TRV", 150, 1200, 40, 1, 100, 1.3110738},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ModelloPortanza m;
        m.Elementi(1, 1);
        m.Stratigrafia(1, -1, {{2000, Sabbia(30)}});
        ModelloPortanza::Fondazione(1, c.tipo, 100, c.l, 50, 0, 1);
        Mod.Elementi[1].LTravata = c.lt;
        Imp.TeoriaPortanza = c.teoria;
        const EsitoPortanzaElemento r = Calcola(0, {0, c.el, 40000, 0, 0});
        EXPECT_EQ(r.Codice, 0);
        EXPECT_REL(r.Coefficienti[1], c.brid);
        EXPECT_EQ(r.QlimC, 0.0f);
        EXPECT_EQ(r.QlimQ, 0.0f);
        EXPECT_REL(r.QlimG, c.qlimG);
        for (std::size_t i = 11; i <= 22; ++i) EXPECT_EQ(r.Coefficienti[i], 1.0f) << "coefficient " << i;
    }
}

// Rock under the base: no passive share, the walk stops at the base layer,
// a = b = 1, QresP = 0, the three terms times (RQD/100)^2.
TEST(PortanzaElemento, RocciaAllaBase) {
    const Terreno sabbia = Sabbia(30);
    const auto conRqd = [&](Single rqd) {
        ModelloPortanza m;
        m.Elementi(1, 1);
        m.Stratigrafia(1, -1, {{100, sabbia}, {1000, Suolo(5, 3, 0.0024f, 0.0025f, 30, 0.5f, 0, 50000, 0.2f, rqd)}});
        ModelloPortanza::Fondazione(1, "PLN 1", 200, 200, 50, 100, 1);
        return Calcola(0, kCentrato);
    };
    const EsitoPortanzaElemento intera = conRqd(100);
    const EsitoPortanzaElemento meta = conRqd(50);
    EXPECT_EQ(intera.Codice, 0);
    EXPECT_EQ(meta.StratoGovernante, 1);
    EXPECT_EQ(meta.NumStratiNota, 1);
    EXPECT_EQ(meta.QresP, 0.0f);
    EXPECT_GT(intera.QlimC, 0.0f);
    EXPECT_REL(meta.QlimC, intera.QlimC * 0.25);
    EXPECT_REL(meta.QlimQ, intera.QlimQ * 0.25);
    EXPECT_REL(meta.QlimG, intera.QlimG * 0.25);
    // Base adhesion 0.8 x 0.5 x 200 x 200 plus N tan 21; no passive share.
    EXPECT_REL(meta.TBlim, 16000 + 15354.56);
}

// Rock below two soil layers of the wedge: the walk ends at the rock, b = 3,
// and the rock competes with its terms plus the side resistance above it.
TEST(PortanzaElemento, RocciaNelCuneo) {
    ModelloPortanza m;
    m.Elementi(1, 1);
    m.Stratigrafia(1, -1,
                   {{150, Sabbia(30)},
                    {50, Suolo(6, 2, 0.0019f, 0.002f, 32, 0, 0, 300, 0.3f)},
                    {1000, Suolo(5, 3, 0.0024f, 0.0025f, 40, 0.1f, 0, 50000, 0.2f, 20)}});
    ModelloPortanza::Fondazione(1, "PLN 1", 200, 200, 50, 100, 1);
    ListeStratiLavoro liste;
    ContestoPortanza ctx;
    ctx.Imp = ImpostazioniPortanza::Correnti();
    const EsitoPortanzaElemento r = PortanzaElemento(ctx, 1, 0, 0, kCentrato, 1, &liste);
    EXPECT_EQ(r.Codice, 0);
    EXPECT_EQ(r.NumStratiNota, 3);
    EXPECT_EQ(ctx.NumStratiLavoro, 5) << "0-50, 50-100, 100-150, 150-200, rock to the wedge bottom";
    // RQD 20 makes the rock weakest even with the side resistance of the
    // two layers above.
    EXPECT_EQ(r.StratoGovernante, 3);
    EXPECT_GT(r.QresP, 0.0f);

    // The working list comes back whole for the next combination, and the
    // result is the same as with a fresh list.
    const EsitoPortanzaElemento again = PortanzaElemento(ctx, 1, 0, 0, kCentrato, 1, &liste);
    const EsitoPortanzaElemento fresco = Calcola(0, kCentrato);
    for (const EsitoPortanzaElemento* x : {&again, &fresco}) {
        EXPECT_EQ(x->QlimC, r.QlimC);
        EXPECT_EQ(x->QlimQ, r.QlimQ);
        EXPECT_EQ(x->QlimG, r.QlimG);
        EXPECT_EQ(x->QresP, r.QresP);
        EXPECT_EQ(x->NumStratiNota, 3);
        EXPECT_EQ(x->Coefficienti, r.Coefficienti);
    }
}

// Sand over soft clay, a plinth whose top is at the ground (D = H = 100, so
// no layer above the base is counted), B = 200: the wedge crosses the 100 cm
// of sand under the base (half-width 100 -> 42.26) and ends 42.26 cm into
// the clay. The water table at 150 cuts the sand inside the wedge: the
// list is 0-100, 100-150, 150-200 (under water), 200-242.26 (clay), and the
// clay, third under the base, governs: the note reads " 3 di 3".
TEST(PortanzaElemento, FaldaNelCuneoSabbiaSuArgilla) {
    for (const Single falda : {-1.0f, 150.0f}) {
        SCOPED_TRACE(falda);
        ModelloPortanza m;
        m.Elementi(1, 1);
        m.Stratigrafia(1, falda, {{200, Sabbia(30)}, {2000, Argilla(0.2f)}});
        ModelloPortanza::Fondazione(1, "PLN 1", 200, 200, 100, 100, 1);
        ContestoPortanza ctx;
        ctx.Imp = ImpostazioniPortanza::Correnti();
        const EsitoPortanzaElemento r = PortanzaElemento(ctx, 1, 0, 0, kCentrato, 1);
        ASSERT_EQ(r.Codice, 0);
        const Long sottoBase = falda < 0 ? 2 : 3;
        ASSERT_EQ(ctx.NumStratiLavoro, 1 + sottoBase);
        EXPECT_NEAR(ctx.StratiFondazione[static_cast<std::size_t>(ctx.NumStratiLavoro)].Spessore, 42.26, 0.01);
        EXPECT_EQ(r.StratoGovernante, sottoBase) << "the clay governs";
        EXPECT_EQ(r.NumStratiNota, sottoBase);
    }
}

TEST(PortanzaElemento, AngoloEquivalenteDelNonDrenato) {
    Plinto p({{2000, Argilla(0.5f, 80, 0.3f)}});
    const EsitoPortanzaElemento r = Calcola(0, kCentrato);
    EXPECT_EQ(r.Codice, 0);
    EXPECT_NEAR(r.PhiBase, 34.85, 0.005);  // asin((1 - 0.6) / 0.7)
    EXPECT_GT(r.QlimC, 0.0f);
}

// Inertial effects on, kh = 0.1, phi = 30 with some cohesion, seismic call:
// zc = 1 - 0.032 = 0.968, zq = (1 - 0.1 / tan 30)^0.35 = 0.93559 on the
// overburden and unit-weight terms; the passive term is not touched.
TEST(PortanzaElemento, FattoriPaolucciPecker) {
    Plinto p({{2000, Suolo(7, 2, 0.0018f, 0.002f, 30, 0.05f, 0, 300, 0.3f)}});
    Imp.EffettiInerziali = 1;
    Imp.KhModello = 0.1f;
    Imp.KhEffettiInerziali = 0;
    Imp.FiEffettiInerziali = 0;
    const EsitoPortanzaElemento statica = Calcola(0, kCentrato);
    EXPECT_EQ(Imp.KhEffettiInerziali, 0.0f) << "a static call computes no inertial factors";
    const EsitoPortanzaElemento sismica = Calcola(1, kCentrato);
    EXPECT_EQ(Imp.EffettiInerziali, 1);
    EXPECT_REL(sismica.QlimC, statica.QlimC * 0.968);
    EXPECT_REL(sismica.QlimQ, statica.QlimQ * 0.935592);
    EXPECT_REL(sismica.QlimG, statica.QlimG * 0.935592);
    EXPECT_EQ(sismica.QresP, statica.QresP);
    EXPECT_EQ(Imp.KhEffettiInerziali, 0.1f);
    EXPECT_EQ(Imp.FiEffettiInerziali, 30);
    EXPECT_REL(Imp.FattoreZc, 0.968);
    EXPECT_REL(Imp.FattoreZq, 0.935592);
    EXPECT_TRUE(p.m.messaggi.messaggi.empty());

    // The angle is rounded to a whole degree, halves to even.
    Mod.Strati(1, 1).Terreno.Phi = 30.5f;
    Mod.TerreniArchivio(1, 1).Phi = 30.5f;
    Calcola(1, kCentrato);
    EXPECT_EQ(Imp.FiEffettiInerziali, 30);
}

// kh at or above tan(phi) with the inertial effects on: the call is computed
// without the z factors and says so, as the same call with the effects off;
// it shows no message and leaves the setting on, so an element whose base
// satisfies the condition gets the same corrected result before and after
// it. The edit copy the soil column draws changes nothing either.
TEST(PortanzaElemento, PaolucciPeckerNonApplicabile) {
    ModelloPortanza m;
    m.Elementi(2, 1);
    m.Stratigrafia(1, -1, {{2000, Sabbia(30)}});
    m.Stratigrafia(2, -1, {{2000, Sabbia(40)}});
    ModelloPortanza::Fondazione(1, "PLN 1", 200, 200, 50, 100, 1);
    ModelloPortanza::Fondazione(2, "PLN 1", 200, 200, 50, 100, 2);
    Imp.KhModello = 0.6f;  // tan 30 = 0.577, tan 40 = 0.839
    const EsitoPortanzaElemento spenti = Calcola(1, kCentrato, 1, 1);
    const EsitoPortanzaElemento spenti2 = Calcola(1, kCentrato, 1, 2);
    Imp.EffettiInerziali = 1;
    const EsitoPortanzaElemento primaDi = Calcola(1, kCentrato, 1, 2);
    Imp.FattoreZq = 1;
    const EsitoPortanzaElemento r = Calcola(1, kCentrato, 1, 1);
    EXPECT_TRUE(r.EffettiInerzialiNonApplicabili);
    EXPECT_FALSE(r.FattoriInerzialiApplicati);
    EXPECT_EQ(r.QlimC, spenti.QlimC);
    EXPECT_EQ(r.QlimQ, spenti.QlimQ);
    EXPECT_EQ(r.QlimG, spenti.QlimG);
    EXPECT_EQ(Imp.FattoreZq, 1.0f) << "no correction made, none recorded";
    EXPECT_EQ(Imp.EffettiInerziali, 1);
    EXPECT_TRUE(m.messaggi.messaggi.empty());

    const EsitoPortanzaElemento dopo = Calcola(1, kCentrato, 1, 2);
    EXPECT_FALSE(dopo.EffettiInerzialiNonApplicabili);
    EXPECT_TRUE(dopo.FattoriInerzialiApplicati);
    EXPECT_LT(dopo.QlimQ, spenti2.QlimQ) << "phi 40 is corrected";
    EXPECT_EQ(dopo.QlimQ, primaDi.QlimQ);
    EXPECT_EQ(dopo.QlimG, primaDi.QlimG);

    // The soil column's call on the edit copy of element 1.
    Mod.CopiaElemento = Mod.Elementi[1];
    const EsitoPortanzaElemento copia = PortanzaElemento(-1, -1, -1, AzioniPortanza{}, 1);
    EXPECT_TRUE(copia.EffettiInerzialiNonApplicabili);
    EXPECT_EQ(Imp.EffettiInerziali, 1);
    EXPECT_TRUE(m.messaggi.messaggi.empty());
}

// kh rising past tan of the rounded angle on a c-phi soil of phi 30.3
// (rounded 30: tan 30 = 0.57735; the theory holds up to tan 30.3 = 0.58435):
// the overburden and unit-weight terms fall with zq towards 0 as kh tends
// to tan 30 and stay 0 beyond it, the cohesion term stands (times zc), and
// every call up to tan 30.3 is corrected; from there on the theory does not
// hold and the call keeps its uncorrected terms.
TEST(PortanzaElemento, PaolucciPeckerOltreLaTangenteArrotondata) {
    Plinto p({{2000, Suolo(7, 2, 0.0018f, 0.002f, 30.3f, 0.05f, 0, 300, 0.3f)}});
    const EsitoPortanzaElemento statica = Calcola(0, kCentrato);
    ASSERT_GT(statica.QlimQ, 0.0f);
    Imp.EffettiInerziali = 1;
    const Single rad30 = static_cast<Single>(30 * 0.017453292519943278);
    const Single tan30 = static_cast<Single>(std::tan(static_cast<double>(rad30)));
    const struct {
        Single kh;
        bool nonApplicabile;
        bool nullo;  // zq 0
    } casi[] = {
        {0.57f, false, false},     {0.577f, false, false}, {0.5773f, false, false}, {0.57734f, false, false},
        {tan30, false, true},      {0.578f, false, true},  {0.58f, false, true},    {0.584f, false, true},
        {0.5845f, true, false},    {0.6f, true, false},
    };
    Single qPrecedente = statica.QlimQ;
    for (const auto& c : casi) {
        Imp.KhModello = c.kh;
        Imp.FattoreZq = -1;
        const EsitoPortanzaElemento r = Calcola(1, kCentrato);
        EXPECT_EQ(r.Codice, 0) << c.kh;
        EXPECT_EQ(r.EffettiInerzialiNonApplicabili, c.nonApplicabile) << c.kh;
        EXPECT_EQ(r.FattoriInerzialiApplicati, !c.nonApplicabile) << c.kh;
        if (c.nonApplicabile) {
            EXPECT_EQ(r.QlimQ, statica.QlimQ) << c.kh;
            EXPECT_EQ(r.QlimC, statica.QlimC) << c.kh;
            EXPECT_EQ(Imp.FattoreZq, -1.0f) << c.kh << ": no correction made, none recorded";
            continue;
        }
        EXPECT_EQ(Imp.FiEffettiInerziali, 30) << c.kh;
        EXPECT_REL(r.QlimC, statica.QlimC * (1 - 0.32 * c.kh)) << c.kh;
        EXPECT_LT(r.QlimQ, qPrecedente) << c.kh;
        if (c.nullo) {
            EXPECT_EQ(r.QlimQ, 0.0f) << c.kh;
            EXPECT_EQ(r.QlimG, 0.0f) << c.kh;
            EXPECT_EQ(Imp.FattoreZq, 0.0f) << c.kh;
        } else {
            EXPECT_GT(r.QlimQ, 0.0f) << c.kh;
        }
        qPrecedente = c.nullo ? qPrecedente : r.QlimQ;
    }
    EXPECT_LT(qPrecedente, statica.QlimQ * 0.05) << "zq near tan 30 tends to 0";
}

TEST(PortanzaElemento, ModoInterazione4) {
    Plinto p({{2000, Sabbia(30)}});
    Mod.ModoInterazione = 4;
    const EsitoPortanzaElemento r = Calcola(0, kCentrato);
    EXPECT_EQ(r.Codice, 0);
    EXPECT_REL(r.PhiBase, 30.0);
    EXPECT_REL(r.SigmaLitostatica, 0.18);
    EXPECT_EQ(r.QlimQ, 0.0f);
    EXPECT_EQ(r.TBlim, 0.0f);
    EXPECT_EQ(r.StratoGovernante, 0);
}

// A Poisson ratio of 1 divides by zero in the side-resistance coefficient
// nu / (1 - nu) (and, for undrained soil, in the equivalent friction angle):
// the failure is reported with its number and description, the limit
// pressure is not calculable (code -1, its terms and coefficients 0), and
// what was computed before it stands.
TEST(PortanzaElemento, PoissonUnitarioIntercettato) {
    struct Caso {
        const char* nome;
        Terreno suolo;
        bool scorrimento;  // sliding resistances computed before the failure
    };
    const Caso casi[] = {
        {"drained, side resistance", Sabbia(30, 300, 1.0f), true},
        {"undrained, equivalent angle", Argilla(0.5f, 80, 1.0f), false},
    };
    for (const Caso& c : casi) {
        Plinto p({{2000, c.suolo}});
        const EsitoPortanzaElemento r = Calcola(0, kCentrato);
        EXPECT_EQ(r.Codice, -1) << c.nome;
        EXPECT_EQ(r.QlimC + r.QlimQ + r.QlimG + r.QresP, 0.0f) << c.nome;
        EXPECT_EQ(r.StratoGovernante, 0) << c.nome;
        for (int i = 1; i <= 22; ++i) EXPECT_EQ(r.Coefficienti[static_cast<std::size_t>(i)], 0.0f) << c.nome;
        if (c.scorrimento) {
            EXPECT_REL(r.TBlim, 17379.56) << c.nome;
        }
        ASSERT_EQ(p.m.messaggi.messaggi.size(), 1u) << c.nome;
        const Messaggio& msg = p.m.messaggi.messaggi[0];
        EXPECT_EQ(msg.testo.rfind("Error Portanza Elemento - 11", 0), 0u) << msg.testo;
        EXPECT_EQ(msg.icona, Icona::Avviso);
        for (const Single v : {r.TBlim, r.TLlim, r.SigmaLitostatica, r.PhiBase}) EXPECT_TRUE(std::isfinite(v));
    }
}

// The stratigraphy graph computes the element being edited: both
// selectors -1 take the edit copy, with its own base depth and
// stratigraphy, whatever the index.
TEST(PortanzaElemento, CopiaInModifica) {
    Plinto p({{2000, Sabbia(30)}});
    p.m.Stratigrafia(2, -1, {{2000, Sabbia(34)}});
    Mod.CopiaElemento = Mod.Elementi[1];
    Mod.CopiaElemento.QuotaBase = 150;
    const EsitoPortanzaElemento r = PortanzaElemento(0, -1, -1, {}, 1);
    EXPECT_EQ(r.Codice, 0);
    EXPECT_REL(r.SigmaLitostatica, 150 * 0.0018);
    EXPECT_GT(r.QlimQ, 0.0f);
    EXPECT_EQ(Mod.Elementi[1].QuotaBase, 100.0f) << "the element itself is not touched";

    Mod.CopiaElemento.Strat = Mod.Stratigrafie[1];
    const EsitoPortanzaElemento r34 = PortanzaElemento(1, -1, -1, {}, 1);
    EXPECT_EQ(r34.Codice, 0);
    EXPECT_REL(r34.PhiBase, 34.0);
    // The element's own calculation is unaffected by the edit copy.
    EXPECT_REL(PortanzaElemento(1, 0, 0, {}, 1).SigmaLitostatica, 0.18);
}

}  // namespace
