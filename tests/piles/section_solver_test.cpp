// Circular reinforced-concrete section check: strip integration, ultimate
// strain planes, interaction points against values computed by hand, the
// direction of the resisting moment, the ray through the action and the
// operations of the check.
//
// The reference section of these tests: D = 60 cm (R = 30), 8 bars of 16 mm
// on a circle of radius r = (60 − 2·(0.8 + 3.5 + 0.8))/2 = 24.9 cm (stirrups
// 8 mm, cover 3.5 cm), bar 0 at (5.1, 30), each bar 16²·0.00785398 =
// 2.010619 cm², As = 16.084954 cm²; C25/30 with fck 24.9 MPa, f'cd =
// 24.9/1.5 = 16.6 MPa and the law's plateau fcd = 0.85·16.6 = 14.11 MPa;
// B450C, fyd = 450/1.15 = 391.3043 MPa; Es = 206,000 MPa; NTC strain limits
// εc2 = 0.002, εcu = 0.0035, εud = 0.0675.
//
// Hand values (Ac = π·30² = 2827.4334 cm²; 1 MPa·cm² = 0.1 kN):
//  - pure compression, uniform strain εc2 = 0.002: every bar at
//    min(fyd, Es·εc2) = min(391.30, 412) = 391.30 MPa, the concrete at fcd
//    on the area the bars leave:
//      N_Rd,max = 14.11·(2827.4334 − 16.0850) + 391.3043·16.0850
//               = 39668.13 + 6294.11 = 45962.24 MPa·cm² = 4596.224 kN;
//  - pure tension, every bar at −εud: N_Rd,min = −391.3043·16.0850 = −629.411 kN;
//  - pure bending about the centre, bar 0 the most tensioned (depth d = 54.9):
//    top fibre at εcu, neutral axis depth x from N = 0. The concrete block is
//    the circular segment above the neutral axis with the parabola-rectangle
//    stresses, integrated in closed form: with ε linear in s (distance from the
//    centre) σ is a polynomial of degree ≤ 2 in s, and
//      ∫ 2√(R²−s²) ds     = s·q + R²·asin(s/R),          q = √(R²−s²)
//      ∫ 2s√(R²−s²) ds    = −(2/3)·q³
//      ∫ 2s²√(R²−s²) ds   = (s/4)(2s²−R²)·q + (R⁴/4)·asin(s/R)
//      ∫ 2s³√(R²−s²) ds   = −(2/3)·s²·q³ − (4/15)·q⁵.
//    x = 10.7949 cm (curvature 3.2423e-4 /cm):
//      concrete     C = 362.647 kN at the moment 89.232 kN·m,
//      bars 0,1,7,2,6 yielded in tension (ε −0.0143 … −0.0062): 5 × −78.676 kN,
//      bars 3, 5 at ε = −0.00052: 2 × −21.461 kN, bar 4 at ε = 0.00185:
//      206000·0.0018464 − σc = 366.34 MPa net, 73.657 kN;
//      ΣN = 0 and M_Rd = 89.232 + Σ F·s = 147.311 kN·m.
//    Under the 1996 limits (εud = 0.010) bar 0 reaches −0.010 first: the top
//    fibre stops at εc = 0.002631, x = 11.4344 cm, concrete 353.920 kN at
//    86.810 kN·m, M_Rd = 145.264 kN·m.
//  - balanced point: εcu at the top and εyd = fyd/Es = 0.0018995 in bar 0:
//    x_b = 54.9·0.0035/(0.0035 + 0.0018995) = 35.5864 cm; concrete 1896.180 kN
//    at 243.866 kN·m; bars: 0 −78.676, 1 and 7 −48.967, 2 and 6 21.412,
//    3, 4, 5 75.839 kN each; N_b = 1989.912 kN, M_b = 326.289 kN·m.
//
// The closed-form evaluator of sezione_esatta.h is an independent
// implementation of the same laws (the solver integrates the concrete in
// Gauss strips); every interaction point is found by both and compared with
// the written values.

#include "piles/sections/section_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/piles/sezione_esatta.h"

namespace vantora {
namespace {

constexpr double kPi = std::numbers::pi;

double Relativo(double calcolato, double atteso) {
    return std::fabs(calcolato - atteso) / std::max(std::fabs(atteso), 1e-12);
}

DatiSezioneCircolare SezioneRiferimento(Integer normativa = 5) {
    DatiSezioneCircolare d;
    d.Raggio = 30.0;
    const double r = (60.0 - 2.0 * (0.8 + 3.5 + 0.8)) * 0.5;
    for (int i = 0; i < 8; ++i) {
        const double a = i * 2.0 * kPi / 8;
        d.Barre.push_back({30.0 - r * std::cos(a), 30.0 - r * std::sin(a), 16.0 * 16.0 * 0.00785398163397448});
    }
    d.Fcd = 249.0 / 1.5 / 10.0;
    d.Fyd = 4500.0 / 1.15 / 10.0;
    d.Es = 206000.0;
    d.Limiti = LimitiDeformazioneNormativa(normativa);
    return d;
}

// The same section for the independent evaluator.
prova::SezioneEsatta Esatta(const DatiSezioneCircolare& d) {
    prova::SezioneEsatta e;
    e.R = d.Raggio;
    for (const BarraSezione& b : d.Barre) e.barre.push_back({b.X, b.Y, b.Area});
    e.fcdPrimo = d.Fcd;
    e.fyd = d.Fyd;
    e.Es = d.Es;
    e.ec2 = d.Limiti.Ec2;
    e.ecu = d.Limiti.Ecu;
    e.eud = d.Limiti.Eud;
    return e;
}

prova::RisultanteEsatta RisultantiEsatte(const DatiSezioneCircolare& d, const PianoDeformazione& p) {
    return prova::RisultantiEsatte(Esatta(d), {p.Angolo, p.EpsSuperiore, p.Curvatura});
}

TEST(LimitiDeformazione, DecretoDel1996EdNtc) {
    const LimitiDeformazione dm = LimitiDeformazioneNormativa(0);
    EXPECT_DOUBLE_EQ(dm.Ec2, 0.002);
    EXPECT_DOUBLE_EQ(dm.Ecu, 0.0035);
    EXPECT_DOUBLE_EQ(dm.Eud, 0.010);
    for (Integer codice : {2, 4, 5, 6}) {
        const LimitiDeformazione ntc = LimitiDeformazioneNormativa(codice);
        EXPECT_DOUBLE_EQ(ntc.Ec2, 0.002);
        EXPECT_DOUBLE_EQ(ntc.Ecu, 0.0035);
        EXPECT_DOUBLE_EQ(ntc.Eud, 0.0675);
    }
    EXPECT_DOUBLE_EQ(kModuloElasticoAcciaioMPa, 206000.0);
}

// The Gauss strips against the closed form, over planes that put the
// neutral axis and the εc2 fibre in every position (outside, at the edge,
// inside) and in several directions.
TEST(SolutoreSezioneCircolare, StrisceComeFormaChiusa) {
    SolutoreSezioneCircolare s;
    const DatiSezioneCircolare d = SezioneRiferimento();
    ASSERT_EQ(s.Imposta(d), EsitoSezione::Pronta);
    struct Caso {
        double angolo, eps, curvatura;
    };
    const Caso casi[] = {
        {0.0, 0.0035, 0.0035 / 10.0},    // shallow block, parabola and plateau
        {0.3, 0.0035, 0.0035 / 45.0},    // neutral axis below the centre
        {1.2, 0.0035, 0.0035 / 60.0},    // neutral axis at the bottom edge
        {2.0, 0.0030, 0.0010 / 60.0},    // whole section compressed, εc2 inside
        {-1.0, 0.0015, 0.0015 / 30.0},   // parabola only
        {3.0, 0.0020, 0.0},              // uniform εc2
        {0.7, 0.0010, 0.0},              // uniform, on the parabola
        {0.0, -0.001, 0.0001},           // all in tension
        {0.5, 0.0001, 0.0035 / 0.5},     // a sliver of concrete
    };
    for (const Caso& c : casi) {
        const PianoDeformazione p{c.angolo, c.eps, c.curvatura};
        const PuntoResistente calcolato = s.Risultanti(p);
        const prova::RisultanteEsatta atteso = RisultantiEsatte(d, p);
        const double scalaN = 5000, scalaM = 500;  // kN, kN·m
        EXPECT_NEAR(calcolato.N, atteso.N, 1e-9 * scalaN) << c.angolo << " " << c.eps;
        EXPECT_NEAR(calcolato.Mx, atteso.Mx, 1e-9 * scalaM) << c.angolo << " " << c.eps;
        EXPECT_NEAR(calcolato.My, atteso.My, 1e-9 * scalaM) << c.angolo << " " << c.eps;
    }
}

// Interaction points of the reference section against the hand values above.
TEST(SolutoreSezioneCircolare, PuntiDelDominioCalcolatiAMano) {
    struct Caso {
        const char* nome;
        Integer normativa;
        double n;          // kN
        double mAtteso;    // kN·m, hand value
    };
    const Caso casi[] = {
        {"flessione semplice NTC", 5, 0.0, 147.311},
        {"flessione semplice DM96", 0, 0.0, 145.264},
        {"punto bilanciato", 5, 1989.912, 326.289},
        {"compressione semplice", 5, 4596.2238, 0.0},  // just below N_Rd,max = 4596.2239
    };
    for (const Caso& c : casi) {
        SolutoreSezioneCircolare s;
        const DatiSezioneCircolare d = SezioneRiferimento(c.normativa);
        ASSERT_EQ(s.Imposta(d), EsitoSezione::Pronta);
        // Independent closed-form figure for the same point.
        if (c.mAtteso > 0) {
            const double e = prova::MomentoUltimoEsatto(Esatta(d), c.n);
            EXPECT_LT(Relativo(e, c.mAtteso), 1e-5) << c.nome << ": closed form " << e;
        }
        std::array<double, 12> r{};
        const std::array<double, 6> azione{1.0, 1e-8, std::max(c.n, 1e-8), 0, 0, 0};
        ASSERT_EQ(s.Esegui(kOperazioneMomentoResistente, azione, r), 1) << c.nome;
        const double m = std::hypot(r[2], r[3]);
        if (c.mAtteso > 0) {
            EXPECT_LT(Relativo(m, c.mAtteso), 1e-5) << c.nome << ": " << m;
            EXPECT_LT(Relativo(m, c.mAtteso), 0.01) << c.nome;
        } else {
            EXPECT_NEAR(m, 0.0, 1e-3) << c.nome;
        }
        EXPECT_NEAR(r[4], std::max(c.n, 1e-8), 1e-6 * 5000) << c.nome;
    }
    SolutoreSezioneCircolare s;
    ASSERT_EQ(s.Imposta(SezioneRiferimento()), EsitoSezione::Pronta);
    EXPECT_LT(Relativo(s.SforzoMassimo(), 4596.224), 1e-6);
    EXPECT_LT(Relativo(s.SforzoMinimo(), -629.411), 1e-6);
}

// Pure compression when fyd exceeds Es·εc2 (existing material, FCs = 1):
// the bars carry Es·εc2 = 412 MPa, not fyd. By hand: f'cd = 24.9/1.35 =
// 18.4444 MPa, fcd = 0.85·18.4444 = 15.6778 MPa, N = 15.6778·(2827.4334 −
// 16.0850) + 412·16.0850 = 44075.70 + 6627.00 = 50702.70 MPa·cm² = 5070.270 kN.
TEST(SolutoreSezioneCircolare, CompressioneConAcciaioNonSnervato) {
    DatiSezioneCircolare d = SezioneRiferimento();
    d.Fcd = 24.9 / 1.35;
    d.Fyd = 450.0;
    SolutoreSezioneCircolare s;
    ASSERT_EQ(s.Imposta(d), EsitoSezione::Pronta);
    EXPECT_LT(Relativo(s.SforzoMassimo(), 5070.270), 1e-6);
    EXPECT_LT(Relativo(s.SforzoMinimo(), -450.0 * 16.084954 * 0.1), 1e-6);
}

// A section without bars: no tensile capacity; at zero axial force no moment.
// Squash load 0.85·f'cd·πR² = 14.11·2827.4334 = 3989.509 kN.
TEST(SolutoreSezioneCircolare, SezioneSenzaBarre) {
    DatiSezioneCircolare d = SezioneRiferimento();
    d.Barre.clear();
    SolutoreSezioneCircolare s;
    ASSERT_EQ(s.Imposta(d), EsitoSezione::Pronta);
    EXPECT_LT(Relativo(s.SforzoMassimo(), 3989.509), 1e-6);
    EXPECT_DOUBLE_EQ(s.SforzoMinimo(), 0.0);
    EXPECT_FALSE(s.MomentoResistente(-1.0, 1.0, 0.0));
    const auto zero = s.MomentoResistente(1e-8, 1.0, 0.0);
    ASSERT_TRUE(zero);
    EXPECT_NEAR(std::hypot(zero->Mx, zero->My), 0.0, 1e-6);
    // At half the squash load the block has a lever arm: positive moment,
    // checked against the closed form at the plane the solver found.
    const auto meta = s.MomentoResistente(2000.0, 1.0, 0.0);
    ASSERT_TRUE(meta);
    const prova::RisultanteEsatta e = RisultantiEsatte(d, meta->Piano);
    EXPECT_NEAR(e.N, 2000.0, 1e-6);
    EXPECT_GT(meta->Mx, 100.0);
    EXPECT_NEAR(meta->Mx, e.Mx, 1e-6);
}

// Biaxial directions: the resisting moment is parallel to the action, the
// plane found is in equilibrium with the axial force and is an ultimate one
// (εcu at the top, the tension pivot at −εud, or the εc2 pivot), and the
// capacity has the symmetry of the bar layout.
TEST(SolutoreSezioneCircolare, DirezioneDelMomento) {
    const DatiSezioneCircolare d = SezioneRiferimento();
    SolutoreSezioneCircolare s;
    ASSERT_EQ(s.Imposta(d), EsitoSezione::Pronta);
    const double gradi = kPi / 180;
    for (double n : {-300.0, 0.0, 1500.0, 4000.0}) {
        double mZero = 0;
        for (double a : {0.0, 10.0, 22.5, 37.0, 45.0, 90.0, 180.0, -100.0}) {
            const double mx = std::cos(a * gradi), my = std::sin(a * gradi);
            const auto p = s.MomentoResistente(n, mx, my);
            ASSERT_TRUE(p) << n << " " << a;
            const double m = std::hypot(p->Mx, p->My);
            EXPECT_NEAR((p->Mx * my - p->My * mx) / m, 0.0, 1e-9) << n << " " << a;
            EXPECT_GT(p->Mx * mx + p->My * my, 0.0);
            const prova::RisultanteEsatta e = RisultantiEsatte(d, p->Piano);
            EXPECT_NEAR(e.N, n, 1e-6) << n << " " << a;
            EXPECT_NEAR(e.Mx, p->Mx, 1e-6);
            EXPECT_NEAR(e.My, p->My, 1e-6);
            // Ultimate: some limit reached, none exceeded.
            const LimitiDeformazione& l = d.Limiti;
            const PianoDeformazione& pi = p->Piano;
            double epsMin = 1e9;
            for (const BarraSezione& b : d.Barre) {
                const double sb = (b.X - 30) * std::cos(pi.Angolo) + (b.Y - 30) * std::sin(pi.Angolo);
                epsMin = std::min(epsMin, pi.EpsSuperiore - pi.Curvatura * (30 - sb));
            }
            const double epsPivotC = pi.EpsSuperiore - pi.Curvatura * 60.0 * (1 - l.Ec2 / l.Ecu);
            const bool ultimo = std::fabs(pi.EpsSuperiore - l.Ecu) < 1e-12 || std::fabs(epsMin + l.Eud) < 1e-12 ||
                                std::fabs(epsPivotC - l.Ec2) < 1e-12;
            EXPECT_TRUE(ultimo) << n << " " << a;
            EXPECT_LE(pi.EpsSuperiore, l.Ecu + 1e-15);
            EXPECT_GE(epsMin, -l.Eud - 1e-15);
            // Eight bars at 45°: the capacity repeats every 90° and is
            // mirrored about the bar directions.
            if (a == 0.0) mZero = m;
            if (a == 90.0 || a == 180.0) {
                EXPECT_NEAR(m, mZero, 1e-6 * mZero) << n;
            }
            if (a == 10.0) {
                const auto specchio = s.MomentoResistente(n, std::cos(-10 * gradi), std::sin(-10 * gradi));
                ASSERT_TRUE(specchio);
                EXPECT_NEAR(std::hypot(specchio->Mx, specchio->My), m, 1e-6 * m);
            }
        }
    }
}

// A layout without symmetry (three bars of different size): the direction is
// still matched, and the sweep of operation 21 finds the same point.
TEST(SolutoreSezioneCircolare, SezioneAsimmetrica) {
    DatiSezioneCircolare d = SezioneRiferimento();
    d.Barre = {{8.0, 30.0, 6.0}, {40.0, 10.0, 2.0}, {45.0, 45.0, 3.0}};
    SolutoreSezioneCircolare s;
    ASSERT_EQ(s.Imposta(d), EsitoSezione::Pronta);
    for (double a : {0.0, 1.0, 2.5, -2.0}) {
        const double mx = std::cos(a), my = std::sin(a);
        const auto diretto = s.MomentoResistente(800.0, mx, my);
        const auto scansione = s.MomentoResistenteScansione(800.0, mx, my);
        ASSERT_TRUE(diretto) << a;
        ASSERT_TRUE(scansione) << a;
        const double m = std::hypot(diretto->Mx, diretto->My);
        EXPECT_NEAR((diretto->Mx * my - diretto->My * mx) / m, 0.0, 1e-9) << a;
        EXPECT_NEAR(std::hypot(scansione->Mx, scansione->My), m, 1e-6 * m) << a;
        EXPECT_NEAR(RisultantiEsatte(d, diretto->Piano).N, 800.0, 1e-6);
    }
}

// Operation 1: the ray from the origin through the action.
TEST(SolutoreSezioneCircolare, RaggioAttraversoLAzione) {
    const DatiSezioneCircolare d = SezioneRiferimento();
    SolutoreSezioneCircolare s;
    ASSERT_EQ(s.Imposta(d), EsitoSezione::Pronta);
    struct Caso {
        double m, n;       // action: moment along +x (kN·m), axial force (kN)
        double nAtteso;    // hand value of the axial force at the edge, or NAN
        double mAtteso;    // hand value of the moment at the edge, or NAN
    };
    const Caso casi[] = {
        {1.0, 1e-8, 0.0, 147.311},          // along the moment axis: pure bending
        {1e-8, -1000.0, -629.411, 0.0},     // along the tension axis: bars yielded
        {100.0, -1000.0, NAN, NAN},         // tension beyond the bars
        {100.0, 1000.0, NAN, NAN},          // inside: the edge lies beyond the action
        {50.0, 4400.0, NAN, NAN},           // close to the squash load
    };
    for (const Caso& c : casi) {
        std::array<double, 12> r{};
        ASSERT_EQ(s.Esegui(kOperazioneRaggio, {c.m, 1e-8, c.n, 0, 0, 0}, r), 1) << c.m << " " << c.n;
        const double m = std::hypot(r[2], r[3]);
        if (!std::isnan(c.nAtteso)) {
            EXPECT_NEAR(r[4], c.nAtteso, 1e-5 * 650) << c.n;
            EXPECT_NEAR(m, c.mAtteso, 1e-5 * 150) << c.n;
            continue;
        }
        // On the ray: same ratio of moment to axial force as the action.
        EXPECT_NEAR(m / r[4], c.m / c.n, 1e-6 * std::fabs(c.m / c.n)) << c.n;
        // On the edge: the resisting moment at that axial force.
        const auto bordo = s.MomentoResistente(r[4], 1.0, 0.0);
        ASSERT_TRUE(bordo);
        EXPECT_NEAR(bordo->Mx, m, 1e-6 * std::max(m, 1.0)) << c.n;
    }
    // Beyond the squash load nothing is produced; results untouched.
    std::array<double, 12> r{};
    r[2] = 7;
    EXPECT_EQ(s.Esegui(kOperazioneRaggio, {100.0, 1e-8, 5400.0, 0, 0, 0}, r), 0);
    EXPECT_EQ(r[2], 7);
}

// Operations 3 and 21 produce nothing outside the range of the axial force;
// unknown operations and an empty solver produce nothing.
TEST(SolutoreSezioneCircolare, OperazioniNonProdotte) {
    SolutoreSezioneCircolare s;
    std::array<double, 12> r{};
    const std::array<double, 6> flessione{1.0, 1e-8, 1e-8, 0, 0, 0};
    EXPECT_EQ(s.Esegui(kOperazioneMomentoResistente, flessione, r), 0);
    EXPECT_EQ(s.Esegui(kOperazioneRaggio, flessione, r), 0);
    ASSERT_EQ(s.Imposta(SezioneRiferimento()), EsitoSezione::Pronta);
    for (Long op : {kOperazioneMomentoResistente, kOperazioneMomentoScansione}) {
        EXPECT_EQ(s.Esegui(op, {1.0, 1e-8, 4596.23, 0, 0, 0}, r), 0) << op;
        EXPECT_EQ(s.Esegui(op, {1.0, 1e-8, -629.42, 0, 0, 0}, r), 0) << op;
        EXPECT_EQ(s.Esegui(op, flessione, r), 1) << op;
        EXPECT_LT(Relativo(r[2], 147.311), 1e-5) << op;
    }
    for (Long op : {0, 2, 10, 11, 12, 99}) EXPECT_EQ(s.Esegui(op, flessione, r), 0) << op;
}

// Refused sections leave the solver empty, whatever it held before.
TEST(SolutoreSezioneCircolare, DatiRifiutati) {
    struct Caso {
        const char* nome;
        void (*guasta)(DatiSezioneCircolare&);
        EsitoSezione esito;
    };
    const Caso casi[] = {
        {"raggio nullo", [](DatiSezioneCircolare& d) { d.Raggio = 0; }, EsitoSezione::RaggioNonValido},
        {"raggio NaN", [](DatiSezioneCircolare& d) { d.Raggio = NAN; }, EsitoSezione::RaggioNonValido},
        {"202 barre", [](DatiSezioneCircolare& d) { d.Barre.resize(202, d.Barre[0]); }, EsitoSezione::TroppeBarre},
        {"area negativa", [](DatiSezioneCircolare& d) { d.Barre[3].Area = -1; }, EsitoSezione::BarraNonValida},
        {"barra infinita", [](DatiSezioneCircolare& d) { d.Barre[1].X = INFINITY; }, EsitoSezione::BarraNonValida},
        {"fcd nulla", [](DatiSezioneCircolare& d) { d.Fcd = 0; }, EsitoSezione::CalcestruzzoNonValido},
        {"fyd negativa", [](DatiSezioneCircolare& d) { d.Fyd = -391; }, EsitoSezione::AcciaioNonValido},
        {"limiti invertiti", [](DatiSezioneCircolare& d) { d.Limiti.Ecu = 0.001; }, EsitoSezione::LimitiNonValidi},
    };
    for (const Caso& c : casi) {
        SolutoreSezioneCircolare s;
        ASSERT_EQ(s.Imposta(SezioneRiferimento()), EsitoSezione::Pronta);
        DatiSezioneCircolare d = SezioneRiferimento();
        c.guasta(d);
        EXPECT_EQ(s.Imposta(d), c.esito) << c.nome;
        EXPECT_NE(TestoEsitoSezione(c.esito, false), "");
        EXPECT_FALSE(s.Pronto()) << c.nome;
        std::array<double, 12> r{};
        EXPECT_EQ(s.Esegui(kOperazioneMomentoResistente, {1.0, 1e-8, 1e-8, 0, 0, 0}, r), 0) << c.nome;
    }
    // 201 bars are accepted.
    DatiSezioneCircolare d = SezioneRiferimento();
    d.Barre.resize(kMaxBarreSezione, d.Barre[0]);
    SolutoreSezioneCircolare s;
    EXPECT_EQ(s.Imposta(d), EsitoSezione::Pronta);
}

}  // namespace
}  // namespace vantora
