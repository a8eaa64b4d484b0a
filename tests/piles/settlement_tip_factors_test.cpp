/*
 * Exercises the tip bearing factors Nq and Nc used for pile settlements against stored reference
 * numbers. A case fills a Terreno, passes it through Dati and Metodo and hands over a Tensione
 * callback that stands in for the vertical stress at the tip. CalcolaFattoriPuntaCedimenti returns
 * the factors with intermediate values, while FattoriPuntaCedimenti writes into two caller
 * variables and returns an error number. The tests keep three outcomes apart: factors written,
 * nothing written, and an error that leaves zeros.
 */
#include "piles/winkler/settlement_tip_factors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/model.h"

using namespace vantora;

namespace {

// Values of Terreno::Comportamento as the cases use them: 1 takes the undrained formulas, 2 the
// drained ones and 3 the rock theories.
constexpr Long kNonDrenato = 1, kDrenato = 2, kRoccia = 3;

// One row of the reference table, with phi in degrees. The trailing defaults let soil rows stop
// after nc, but a rock row must give RQD, since an RQD of 0 writes no factors.
struct Caso {
    const char* nome;
    Long metodo;
    Long comportamento;
    Single phi;
    double l, d;  // m
    double nq, nc;
    Long roccia = kRocciaTerzaghi;
    Single rqd = 0;
    Single dr = 0;
};

ImpostazioniPunta Metodo(Long metodo, Long kishida = 0, Long vesic = 0, Long roccia = kRocciaTerzaghi) {
    ImpostazioniPunta i;
    i.MetodoPuntaPali = metodo;
    i.RiduzioneKishida = kishida;
    i.RiduzioneVesic = vesic;
    i.TeoriaRocciaPali = roccia;
    return i;
}

// Stores the address of t, so the Terreno must outlive the returned data. Type 2 is a bored pile,
// which matters to the Kishida cases.
DatiPuntaCedimenti Dati(const Terreno& t, double l, double d, Integer tipo = 2, Single quota = 0) {
    DatiPuntaCedimenti p;
    p.Suolo = &t;
    p.LunghezzaInfissa = l;
    p.DiametroFusto = d;
    p.TipoPalo = tipo;
    p.QuotaPunta = quota;
    return p;
}

struct Tensione {
    double valore = 1.0;
    int chiamate = 0;
    Single quota = -1;
    // The callback captures this and updates the counter in place, so the Tensione object has to
    // stay alive while the callback is in use.
    TensioneVerticalePunta f() {
        return [this](Single z) {
            ++chiamate;
            quota = z;
            return valore;
        };
    }
};

// Single-precision results: within a few units in the last place of the
// reference values.
void AttesoSingolo(Single valore, double atteso) {
    // The allowance is relative above 1 and absolute below: 215.27418 may differ by about 8.6e-5,
    // 0.25 by 4e-7. Without the lower bound of 1 an expected 0 would demand an exact match.
    EXPECT_NEAR(static_cast<double>(valore), atteso, 4e-7 * std::max(1.0, std::fabs(atteso)));
}

}  // namespace

// The undrained Meyerhof value can be followed by hand: (pi + 2) · 1.2 = 6.169911, times the depth
// term 1 + 0.2 · 10 = 3, gives 18.509733. The drained Zeevaert and Janbu rows satisfy Nc = (Nq −
// 1)/tan phi, as in 29.829254/0.577350 = 51.665783.
TEST(FattoriPuntaCedimenti, EveryMethodAgainstReferenceValues) {
    // Rock factors scale with (RQD/100)²: at phi 0 and RQD 50, Nc = 7.426106 · 0.25 = 1.856526.
    // For Berezantzev lambda is l/d, so 35 m over 0.5 m gives 70; between the columns 50 and 75
    // the value is 19.84 − 2.11 · 20/25 = 18.152.
    const Caso casi[] = {
        {"Meyerhof undrained lambda 10", kPuntaMeyerhof, kNonDrenato, 0, 10, 1, 1, 18.509733},
        {"Hansen undrained lambda 0.5", kPuntaHansen, kNonDrenato, 0, 0.5, 1, 1, 7.4038935},
        {"Hansen undrained lambda 10", kPuntaHansen, kNonDrenato, 0, 10, 1, 1, 9.800602},
        {"Zeevaert undrained", kPuntaZeevaert, kNonDrenato, 25, 10, 1, 1, 9},
        {"Berezantzev undrained", kPuntaBerezantzev, kNonDrenato, 25, 10, 1, 1, 9},
        {"Janbu undrained", kPuntaJanbu, kNonDrenato, 25, 10, 1, 1, 5.74},
        {"Meyerhof drained 30 lambda 10", kPuntaMeyerhof, kDrenato, 30, 10, 1, 65.35464, 215.27418},
        {"Hansen drained 30 lambda 10", kPuntaHansen, kDrenato, 30, 10, 1, 41.351303, 77.104607},
        {"Zeevaert drained 30", kPuntaZeevaert, kDrenato, 30, 10, 1, 30.829254, 51.665783},
        {"Janbu drained 30 Dr 50", kPuntaJanbu, kDrenato, 30, 10, 1, 15.81979, 25.668629, kRocciaTerzaghi, 0, 50},
        // Berezantzev: the diameter picks the table, lambda the row.
        {"Berezantzev 30 lambda 4 D 0.5", kPuntaBerezantzev, kDrenato, 30, 2, 0.5, 32.62,
         (32.62 - 1) / std::tan(30 * 0.017453292519943278)},
        {"Berezantzev 30 lambda 4 D 1.0", kPuntaBerezantzev, kDrenato, 30, 4, 1, 17.12, 27.92066},
        {"Berezantzev 31 lambda 8 (both interpolations)", kPuntaBerezantzev, kDrenato, 31, 4, 0.5, 36.2075,
         (36.2075 - 1) / std::tan(31 * 0.017453292519943278)},
        {"Berezantzev 30 lambda 70", kPuntaBerezantzev, kDrenato, 30, 35, 0.5, 18.152,
         (18.152 - 1) / std::tan(30 * 0.017453292519943278)},
        {"Berezantzev 8 lambda 4 (lower edges)", kPuntaBerezantzev, kDrenato, 8, 2, 0.5, 1.07, 0.4980763},
        {"Berezantzev D 0.8 is a large diameter", kPuntaBerezantzev, kDrenato, 30, 3.2, 0.8, 17.12, 27.92066},
        // Outside the tables: both factors 0.
        {"Berezantzev 7.99", kPuntaBerezantzev, kDrenato, 7.99f, 2, 0.5, 0, 0},
        {"Berezantzev lambda 3.8", kPuntaBerezantzev, kDrenato, 30, 1.9, 0.5, 0, 0},
        {"Berezantzev lambda 66 large", kPuntaBerezantzev, kDrenato, 30, 66, 1, 0, 0},
        {"Berezantzev 75.5", kPuntaBerezantzev, kDrenato, 75.5f, 2, 0.5, 0, 0},
        // Rock, whatever the tip method.
        {"Terzaghi phi 0 RQD 50", kPuntaBerezantzev, kRoccia, 0, 10, 1, 0.25, 1.8565264, kRocciaTerzaghi, 50},
        {"Terzaghi phi 30 RQD 100", kPuntaMeyerhof, kRoccia, 30, 10, 1, 22.455742, 48.311165, kRocciaTerzaghi, 100},
        {"Zienkiewicz phi 30 RQD 100", kPuntaJanbu, kRoccia, 30, 10, 1, 27, 58.5, kRocciaZienkiewicz, 100},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Terreno t;
        t.Comportamento = k.comportamento;
        t.Phi = k.phi;
        t.RQD = k.rqd;
        t.Dr = k.dr;
        Tensione s;
        const auto r = CalcolaFattoriPuntaCedimenti(Dati(t, k.l, k.d), Metodo(k.metodo, 0, 0, k.roccia), s.f());
        // Rows outside the Berezantzev tables pass these checks too: there the zeros count as
        // written results, with error number 0.
        EXPECT_EQ(r.NumeroErrore, 0);
        EXPECT_TRUE(r.Scritti);
        AttesoSingolo(r.Nq, k.nq);
        AttesoSingolo(r.Nc, k.nc);
        EXPECT_EQ(s.chiamate, 0) << "only Vesic reads the stress";
    }
}

// Hansen's depth term K is lambda itself at 0.5 but the arctangent at 10: atan(10) = 1.471128, and
// 6.169911 · (1 + 0.4 · K) gives the 9.800602 of the reference table. At 0.5 the result is
// 6.169911 · 1.2 = 7.403894.
TEST(FattoriPuntaCedimenti, HansenDepthTermAndSmallTableEdges) {
    Terreno t;
    t.Comportamento = kNonDrenato;
    Tensione s;
    auto r = CalcolaFattoriPuntaCedimenti(Dati(t, 10, 1), Metodo(kPuntaHansen), s.f());
    EXPECT_DOUBLE_EQ(r.K, 1.4711276743037347);
    EXPECT_DOUBLE_EQ(r.Lambda, 10.0);

    // lambda 66 lies inside the small-diameter table (up to 500).
    double nq = 0;
    // Between the columns 50 and 75 the row for 30 degrees falls from 19.84 to 17.73, so lambda 66
    // gives 19.84 − 2.11 · 16/25 = 18.4896. The angle goes in as radians.
    EXPECT_TRUE(NqBerezantzevCedimenti(30 * 0.017453292519943278, 66, 0.5, nq));
    EXPECT_GT(nq, 17.73);
    EXPECT_LT(nq, 19.84);
    // The last row and column are inclusive: 75 degrees with lambda 500 still reads the corner
    // cell of the small-diameter table, and lambda 65 that of the large one.
    EXPECT_TRUE(NqBerezantzevCedimenti(75 * 0.017453292519943278, 500, 0.5, nq));
    EXPECT_NEAR(nq, 44190.85, 0.01);
    EXPECT_TRUE(NqBerezantzevCedimenti(75 * 0.017453292519943278, 65, 0.8, nq));
    EXPECT_NEAR(nq, 290.56, 1e-4);
    // nq still holds 290.56 from the call above, so the zero shows that a miss overwrites the
    // output.
    EXPECT_FALSE(NqBerezantzevCedimenti(75 * 0.017453292519943278, 65.01, 0.8, nq));
    EXPECT_EQ(nq, 0);
}

TEST(FattoriPuntaCedimenti, VesicReadsTheStressAtTheTipOnce) {
    struct CasoVesic {
        const char* nome;
        Long comportamento;
        Single phi, e, nu, c, cu;
        double sigma;
        // With 1 the mean stress (1 + 2 · K0) · sigma/3 replaces the vertical one. At 30 degrees
        // K0 = 1 − sin phi = 0.5, so 2.0 becomes 1.3333.
        Long riduzione;
        double ir, irr, sigmaUsata, nq, nc;
    } casi[] = {
        {"undrained", kNonDrenato, 0, 100, 0.45f, 0, 0.5f, 1.0, 0, 68.965517, 58.355438, 1.0, 1, 9.3261995},
        {"drained", kDrenato, 30, 300, 0.3f, 0, 0, 2.0, 0, 99.926008, 66.845878, 2.0, 42.660027, 72.15728},
        {"drained, mean stress", kDrenato, 30, 300, 0.3f, 0, 0, 2.0, 1, 0, 0, 1.3333333, 51.083885, 86.747833},
    };
    for (const CasoVesic& k : casi) {
        SCOPED_TRACE(k.nome);
        Terreno t;
        t.Comportamento = k.comportamento;
        t.Phi = k.phi;
        t.E = k.e;
        t.Nu = k.nu;
        t.C = k.c;
        t.Cu = k.cu;
        Tensione s;
        s.valore = k.sigma;
        const auto r =
            CalcolaFattoriPuntaCedimenti(Dati(t, 12, 0.6, 2, 1834.5f), Metodo(kPuntaVesic, 0, k.riduzione), s.f());
        EXPECT_EQ(r.NumeroErrore, 0);
        EXPECT_EQ(s.chiamate, 1);
        // The embedded length is 12 and the tip depth 1834.5, so a mix-up of the two fields would
        // show. 1834.5 is exact in single precision, which allows a plain equality.
        EXPECT_EQ(s.quota, 1834.5f) << "the stress is read at the tip depth";
        EXPECT_NEAR(r.Sigma, k.sigmaUsata, 1e-7);
        // A row with ir 0 carries no reference indices, so only its stress and factors are
        // compared.
        if (k.ir > 0) {
            EXPECT_NEAR(r.Ir, k.ir, 1e-5);
            EXPECT_NEAR(r.Irr, k.irr, 1e-5);
        }
        AttesoSingolo(r.Nq, k.nq);
        AttesoSingolo(r.Nc, k.nc);
    }

    // A zero stress is taken as 0.0001.
    Terreno t;
    t.Comportamento = kDrenato;
    t.Phi = 30;
    t.E = 300;
    t.Nu = 0.3f;
    Tensione s;
    // The strength in the divisor of Vesic's rigidity index is c + sigma · tan phi, so a stress of
    // 0 would remove its frictional part. The small replacement keeps the index finite and is
    // reported back in Sigma.
    s.valore = 0;
    const auto r = CalcolaFattoriPuntaCedimenti(Dati(t, 12, 0.6), Metodo(kPuntaVesic), s.f());
    EXPECT_EQ(r.Sigma, 0.0001);
    EXPECT_EQ(r.NumeroErrore, 0);
    EXPECT_GT(r.Nq, 1.0f);
}

// A driven pile (type 1) takes (phi + 40)/2, so 32 becomes 36. Bored piles and micropiles take phi
// − 3, so 32 becomes 29 and 2 stops at 0.
TEST(FattoriPuntaCedimenti, KishidaReduction) {
    struct CasoKishida {
        const char* nome;
        Single phi;
        Integer tipo;
        Long comportamento;
        double gradiUsati;
    } casi[] = {
        {"driven 32", 32, 1, kDrenato, 36},
        {"bored 32", 32, 2, kDrenato, 29},
        {"micropile 32", 32, 3, kDrenato, 29},
        {"bored 2 floors at 0", 2, 2, kDrenato, 0},
        {"undrained tips are reduced too", 32, 2, kNonDrenato, 29},
    };
    for (const CasoKishida& k : casi) {
        SCOPED_TRACE(k.nome);
        Terreno t;
        t.Comportamento = k.comportamento;
        t.Phi = k.phi;
        Tensione s;
        const auto r = CalcolaFattoriPuntaCedimenti(Dati(t, 10, 1, k.tipo), Metodo(kPuntaZeevaert, 1), s.f());
        // PhiRadianti holds the reduced angle even for the undrained tip, whose factors do not
        // depend on it.
        EXPECT_NEAR(r.PhiRadianti / 0.017453292519943278, k.gradiUsati, 1e-9);
        // Entering the reduced angle directly, with the reduction off, must give identical
        // factors. The angle 0 is left out because drained Zeevaert has no value when tan phi is
        // 0.
        if (k.comportamento == kDrenato && k.gradiUsati > 0) {
            Terreno ridotto = t;
            ridotto.Phi = static_cast<Single>(k.gradiUsati);
            const auto senza = CalcolaFattoriPuntaCedimenti(Dati(ridotto, 10, 1, k.tipo), Metodo(kPuntaZeevaert), s.f());
            EXPECT_EQ(r.Nq, senza.Nq);
            EXPECT_EQ(r.Nc, senza.Nc);
        }
    }
    // Rock is never reduced.
    Terreno roccia;
    roccia.Comportamento = kRoccia;
    roccia.Phi = 30;
    roccia.RQD = 100;
    Tensione s;
    const auto r = CalcolaFattoriPuntaCedimenti(Dati(roccia, 10, 1, 1), Metodo(kPuntaZeevaert, 1), s.f());
    // This is the Terzaghi value for 30 degrees and RQD 100. A driven pile in soil would have gone
    // up to 35 degrees.
    AttesoSingolo(r.Nq, 22.455742);
}

// A return of 0 does not prove that factors were computed. In these cases the output variables
// stay as they were, so a caller has to initialise them.
TEST(FattoriPuntaCedimenti, CasesThatWriteNothingKeepTheCallersValues) {
    struct CasoVuoto {
        const char* nome;
        Long comportamento;
        Single rqd;
        Long metodo, roccia;
    } casi[] = {
        {"rock with RQD 0", kRoccia, 0, kPuntaMeyerhof, kRocciaTerzaghi},
        {"unknown rock theory", kRoccia, 80, kPuntaMeyerhof, 3},
        {"tip method 0", kDrenato, 0, 0, kRocciaTerzaghi},
        {"tip method 7", kNonDrenato, 0, 7, kRocciaTerzaghi},
    };
    for (const CasoVuoto& k : casi) {
        SCOPED_TRACE(k.nome);
        Terreno t;
        t.Comportamento = k.comportamento;
        t.Phi = 30;
        t.RQD = k.rqd;
        Tensione s;
        // Two different nonzero values, so that neither a reset to 0 nor an exchange of the
        // outputs goes unnoticed.
        Single nq = 5, nc = 7;
        EXPECT_EQ(FattoriPuntaCedimenti(Dati(t, 10, 1), Metodo(k.metodo, 0, 0, k.roccia), s.f(), nq, nc), 0);
        EXPECT_EQ(nq, 5);
        EXPECT_EQ(nc, 7);
    }
}

// Values the formulas cannot form come back as a run-time error number with
// both factors 0, never as NaN or infinity.
TEST(FattoriPuntaCedimenti, UndefinedFactorsReportAnErrorAndGiveZero) {
    // The rows reach undefined operations by different routes: phi 0 makes tan phi zero, nu 1
    // makes 1 − nu zero, d 0 leaves no slenderness. With sigma −2000 the volumetric strain is
    // about −5.27 and Ir · strain about −364, so the reduced index turns negative and has no
    // logarithm.
    struct CasoErrore {
        const char* nome;
        Long metodo;
        Long comportamento;
        Single phi, e, nu, cu;
        double d;
        double sigma;
    } casi[] = {
        {"Meyerhof drained phi 0", kPuntaMeyerhof, kDrenato, 0, 0, 0, 0, 1, 1},
        {"Hansen drained phi 0", kPuntaHansen, kDrenato, 0, 0, 0, 0, 1, 1},
        {"Zeevaert drained phi 0", kPuntaZeevaert, kDrenato, 0, 0, 0, 0, 1, 1},
        {"Janbu drained phi 0", kPuntaJanbu, kDrenato, 0, 0, 0, 0, 1, 1},
        {"Vesic drained phi 0", kPuntaVesic, kDrenato, 0, 300, 0.3f, 0, 1, 1},
        {"Vesic E 0", kPuntaVesic, kDrenato, 30, 0, 0.3f, 0, 1, 1},
        {"Vesic nu 1", kPuntaVesic, kDrenato, 30, 300, 1, 0, 1, 1},
        {"Vesic undrained cu 0", kPuntaVesic, kNonDrenato, 0, 100, 0.45f, 0, 1, 1},
        {"Vesic non-positive reduced rigidity", kPuntaVesic, kNonDrenato, 0, 100, 0.45f, 0.5f, 1, -2000},
        {"Meyerhof D 0", kPuntaMeyerhof, kNonDrenato, 0, 0, 0, 0, 0, 1},
        {"Berezantzev D 0", kPuntaBerezantzev, kDrenato, 30, 0, 0, 0, 0, 1},
    };
    for (const CasoErrore& k : casi) {
        SCOPED_TRACE(k.nome);
        Terreno t;
        t.Comportamento = k.comportamento;
        t.Phi = k.phi;
        t.E = k.e;
        t.Nu = k.nu;
        t.Cu = k.cu;
        Tensione s;
        s.valore = k.sigma;
        Single nq = 5, nc = 7;
        const int numero = FattoriPuntaCedimenti(Dati(t, 10, k.d), Metodo(k.metodo), s.f(), nq, nc);
        // The test requires a nonzero number but does not fix which one. The zeros replace the 5
        // and 7, unlike the cases that write nothing.
        EXPECT_NE(numero, 0);
        EXPECT_EQ(nq, 0);
        EXPECT_EQ(nc, 0);
    }
    // Undrained tips need no tan phi: Zeevaert with phi 0 and no diameter is fine.
    Terreno t;
    t.Comportamento = kNonDrenato;
    Tensione s;
    const auto r = CalcolaFattoriPuntaCedimenti(Dati(t, 10, 0), Metodo(kPuntaZeevaert), s.f());
    EXPECT_EQ(r.NumeroErrore, 0);
    EXPECT_EQ(r.Nc, 9.0f);
}
