/*
 * Checks the tip bearing factors Nq and Nc of the pile capacity computation, by method for soils
 * and by theory for rock. CalcolaFattoriPunta receives its settings as an argument and returns the
 * factors with a status and flags that tell which values were written. FattoriPortanzaPunta takes
 * the settings from the global Imp and writes into the caller's variables. NqBerezantzev is also
 * tested alone, since the tabulated method rests on interpolation and range limits.
 */
#include "piles/capacity/tip_factors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/model.h"
#include "core/settings.h"
#include "piles/capacity/pile_records.h"

using namespace vantora;

namespace {

constexpr Long kNonDrenato = 1, kDrenato = 2, kRoccia = 3;
// Under the Kishida correction the driven type raises angles below 40 degrees, while the bored and
// micropile types lower the angle.
constexpr Long kInfisso = 1, kTrivellato = 2, kMicropalo = 3;

// Sets only the behaviour and the strength. Stiffness, RQD and relative density keep the defaults
// of Terreno, so Vesic, rock and Janbu cases assign them afterwards.
Terreno Suolo(Long comportamento, Single phi, Single c = 0, Single cu = 0) {
    Terreno t;
    t.Comportamento = comportamento;
    t.Phi = phi;
    t.C = c;
    t.Cu = cu;
    return t;
}

// Both reductions start off, so a test that passes only the method sees the uncorrected angle and
// the full stress.
ImpostazioniPunta Metodo(Long metodo, Long kishida = 0, Long riduzioneVesic = 0, Long roccia = kRocciaTerzaghi) {
    ImpostazioniPunta i;
    i.MetodoPuntaPali = metodo;
    i.RiduzioneKishida = kishida;
    i.RiduzioneVesic = riduzioneVesic;
    i.TeoriaRocciaPali = roccia;
    return i;
}

// Keeps a pointer to t, which must outlive the result. Depth and length are separate inputs:
// Meyerhof and Hansen work with z/D, Berezantzev with l/D. The default 1000 over a diameter of 50
// gives a slenderness of 20, inside both tables.
DatiPunta Punta(const Terreno& t, Single z, Single d, Single l = 1000, Long tipo = kTrivellato) {
    DatiPunta p;
    p.Suolo = &t;
    p.Quota = z;
    p.DiametroPalo = d;
    p.LunghezzaPalo = l;
    p.TipoPalo = tipo;
    return p;
}

// A stress callback that counts its calls.
struct Tensione {
    double valore = 1.0;
    int chiamate = 0;
    Single ultimaQuota = -1;
    // The returned function points back to this object, which must stay alive. Calls add up in
    // chiamate, so a second computation with the same object continues the count.
    TensioneVerticalePunta f() {
        return [this](Single z) {
            ++chiamate;
            ultimaQuota = z;
            return valore;
        };
    }
};

}  // namespace

// Reference values of every method on drained and undrained soils, worked
// out by hand from the method's formulas (Kishida correction off unless
// stated).
TEST(FattoriPunta, MethodsOnDrainedAndUndrainedSoils) {
    // Undrained Meyerhof at z/D 20 is 6.169911 · (1 + 0.2 · 20) = 30.849556. Hansen takes z/D
    // itself at 1, giving 6.169911 · 1.4 = 8.637876, but the arctangent at 20: atan(20) = 1.520838
    // gives 6.169911 · 1.608335 = 9.923285.
    struct Caso {
        const char* nome;
        Long metodo;
        Long comportamento;
        Single phi, c, cu;
        Single z, d;
        // The angle reported back, in degrees. Undrained rows expect 0 even where phi is 20 or 25.
        Single phiUsato;
        double nq, nc, tolleranza;
    } casi[] = {
        // Undrained: no upper bound on the Meyerhof depth term.
        {"Meyerhof undrained z/D 20", kPuntaMeyerhof, kNonDrenato, 25, 0, 0.5f, 1000, 50, 0, 1.0,
         6.169911184307748 * 5.0, 1e-9},
        {"Meyerhof drained 30 z/D 10", kPuntaMeyerhof, kDrenato, 30, 0, 0, 500, 50, 30, 65.35464106313492,
         215.27417776603144, 1e-6},
        {"Hansen undrained z/D 1", kPuntaHansen, kNonDrenato, 0, 0, 0.5f, 50, 50, 0, 1.0, 8.637875658030847, 1e-9},
        {"Hansen undrained z/D 20", kPuntaHansen, kNonDrenato, 0, 0, 0.5f, 1000, 50, 0, 1.0, 9.923285168486336, 1e-9},
        {"Hansen drained 30 z/D 10", kPuntaHansen, kDrenato, 30, 0, 0, 500, 50, 30, 41.351299843040984,
         77.10460627882931, 1e-6},
        {"Zeevaert undrained", kPuntaZeevaert, kNonDrenato, 20, 0, 0.5f, 500, 50, 0, 1.0, 9.0, 0},
        {"Zeevaert drained 30", kPuntaZeevaert, kDrenato, 30, 0, 0, 500, 50, 30, 30.829254126515053,
         51.665783699007726, 1e-6},
        {"Berezantzev undrained", kPuntaBerezantzev, kNonDrenato, 20, 0, 0.5f, 500, 50, 0, 1.0, 9.0, 0},
        {"Janbu undrained", kPuntaJanbu, kNonDrenato, 20, 0, 0.5f, 500, 50, 0, 1.0, 5.74, 0},
        // Behaviour codes other than 1 and 3 take the drained formulas.
        {"Zeevaert behaviour 0", kPuntaZeevaert, 0, 30, 0, 0, 500, 50, 30, 30.829254126515053, 51.665783699007726,
         1e-6},
        {"Zeevaert behaviour 7", kPuntaZeevaert, 7, 30, 0, 0, 500, 50, 30, 30.829254126515053, 51.665783699007726,
         1e-6},
        // A negative angle is used by its absolute value.
        {"Zeevaert phi -30", kPuntaZeevaert, kDrenato, -30, 0, 0, 500, 50, 30, 30.829254126515053,
         51.665783699007726, 1e-6},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const Terreno t = Suolo(k.comportamento, k.phi, k.c, k.cu);
        Tensione s;
        const FattoriPunta r = CalcolaFattoriPunta(Punta(t, k.z, k.d), Metodo(k.metodo), s.f());
        EXPECT_EQ(r.Stato, 0);
        EXPECT_TRUE(r.ScrittoPhi);
        EXPECT_TRUE(r.ScrittiFattori);
        EXPECT_NEAR(r.PhiUsato, k.phiUsato, 1e-4);
        // The tolerance grows with the reference value above 1. A tolerance of 0 demands the exact
        // constant, such as 9 or 5.74.
        EXPECT_NEAR(r.Nq, k.nq, k.tolleranza * std::max(1.0, k.nq));
        EXPECT_NEAR(r.Nc, k.nc, k.tolleranza * std::max(1.0, k.nc));
        EXPECT_EQ(s.chiamate, 0) << "only Vesic reads the stress at the tip";
    }
}

TEST(FattoriPunta, JanbuUsesTheRelativeDensity) {
    Terreno t = Suolo(kDrenato, 30);
    // Janbu needs this second soil parameter, so it must be set before the call. Nc then follows
    // from Nq: (15.819790 − 1)/tan 30° = 25.668630.
    t.Dr = 50;
    Tensione s;
    const FattoriPunta r = CalcolaFattoriPunta(Punta(t, 500, 50), Metodo(kPuntaJanbu), s.f());
    EXPECT_NEAR(r.Nq, 15.819790284245, 1e-9);
    EXPECT_NEAR(r.Nc, 25.668629729827984, 1e-9);
}

// The first case traced, with c = 0 and sigma = 1: Ir = 200/(2 · 1.3 · tan 30°) = 133.2347. The
// volumetric strain 1.3 · 0.4/(200 · 0.7) = 0.00371429 gives 1 + Ir · strain = 1.494872, and so
// Irr = 89.1278.
TEST(FattoriPunta, VesicReadsTheStressAtTheTipAndItsMeanWhenAsked) {
    Terreno t = Suolo(kDrenato, 30);
    t.E = 200;
    t.Nu = 0.3f;
    Tensione s;
    s.valore = 1.0;
    FattoriPunta r = CalcolaFattoriPunta(Punta(t, 730, 50), Metodo(kPuntaVesic), s.f());
    EXPECT_EQ(s.chiamate, 1);
    EXPECT_FLOAT_EQ(s.ultimaQuota, 730.0f);
    EXPECT_EQ(r.Stato, 0);
    // Reference values with nu = 0.3 exactly; the soil holds it in single
    // precision, hence the tolerances.
    EXPECT_NEAR(r.Ir, 133.2346775052984, 1e-4);
    EXPECT_NEAR(r.Irr, 89.12783694568611, 1e-4);
    EXPECT_NEAR(r.Nq, 48.47853195772851, 1e-4);
    EXPECT_NEAR(r.Nc, 82.23522961956851, 1e-4);

    // Mean stress (1 + 2 K0) sigma / 3 with K0 = 1 - sin phi.
    r = CalcolaFattoriPunta(Punta(t, 730, 50), Metodo(kPuntaVesic, 0, 1), s.f());
    // At 30 degrees K0 is 0.5, so a stress of 1 becomes (1 + 1)/3. The smaller stress raises Nq
    // from 48.48 to 58.05, because the stress stands in the divisor of the rigidity index.
    EXPECT_NEAR(r.Sigma, 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(r.Nq, 58.051339024225115, 1e-4);
    EXPECT_NEAR(r.Nc, 98.81581782979504, 1e-4);

    // Undrained: phi 0 in the rigidity index, nu 0.5 gives no volumetric strain.
    Terreno u = Suolo(kNonDrenato, 25, 0, 0.5f);
    // Ir = 100/(2 · 1.5 · 0.5) = 66.6667 stays unreduced, since 1 − 2 · nu is 0. Then Nc = 4/3 ·
    // (ln 66.6667 + 1) + pi/2 + 1 = 9.503736.
    u.E = 100;
    u.Nu = 0.5f;
    r = CalcolaFattoriPunta(Punta(u, 730, 50), Metodo(kPuntaVesic), s.f());
    EXPECT_EQ(r.Stato, 0);
    EXPECT_EQ(r.PhiUsato, 0.0f);
    EXPECT_DOUBLE_EQ(r.Nq, 1.0);
    EXPECT_NEAR(r.Nc, 9.503736430634802, 1e-9);
}

// Driven piles use (phi + 40)/2, so 30 gives 35 and 0 gives 20. The other types use phi − 3 and
// stop at 0, so 30 gives 27 and 2 gives 0.
TEST(FattoriPunta, KishidaCorrectionByPileType) {
    struct Caso {
        Long tipoPalo;
        Single phi;
        Single atteso;
    } casi[] = {
        {kInfisso, 30, 35},    {kTrivellato, 30, 27}, {kMicropalo, 30, 27}, {kTrivellato, 2, 0},
        {kInfisso, 0, 20},     // a driven pile never goes below 20 degrees
        {4, 30, 27},           // any type other than driven takes phi - 3
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::to_string(k.tipoPalo) + " / " + std::to_string(k.phi));
        const Terreno t = Suolo(kDrenato, k.phi);
        Tensione s;
        // Meyerhof divides by tan phi; a corrected 0 ends in status 17.
        const FattoriPunta r =
            CalcolaFattoriPunta(Punta(t, 500, 50, 1000, k.tipoPalo), Metodo(kPuntaMeyerhof, 1), s.f());
        EXPECT_NEAR(r.PhiUsato, k.atteso, 1e-4);
        EXPECT_EQ(r.Stato, k.atteso == 0 ? kStatoFattoriPuntaNonCalcolabili : 0);
    }
    // Undrained soils: corrected too, but the angle used is 0 and the factors
    // do not change.
    const Terreno u = Suolo(kNonDrenato, 30, 0, 0.5f);
    Tensione s;
    const FattoriPunta a = CalcolaFattoriPunta(Punta(u, 500, 50), Metodo(kPuntaMeyerhof, 1), s.f());
    const FattoriPunta b = CalcolaFattoriPunta(Punta(u, 500, 50), Metodo(kPuntaMeyerhof, 0), s.f());
    // The settlement result differs here: its PhiRadianti keeps the reduced angle for an undrained
    // tip, while this one reports 0.
    EXPECT_EQ(a.PhiUsato, 0.0f);
    EXPECT_EQ(a.Nc, b.Nc);
    EXPECT_EQ(a.Nq, b.Nq);
}

// Table A serves diameters below 80 and reaches L/D 500; table B starts at 80 and ends at 65.
// Interpolation is linear: at 8 degrees, L/D 8 lies halfway between the nodes 4 and 12, whose
// values 1.07 and 1.04 give 1.055.
TEST(FattoriPunta, BerezantzevTables) {
    struct Caso {
        const char* nome;
        double phiGradi, lSuD;
        Single d;
        bool inTabella;
        // Node values are compared with single-precision literals. Near 45194.79 neighbouring
        // single values are about 0.004 apart, which is why that row needs 1e-2.
        double nq, tolleranza;
    } casi[] = {
        {"node 30 deg, L/D 4, table A", 30, 4, 50, true, 32.62f, 1e-4},
        {"first nodes 8 deg, L/D 4", 8, 4, 50, true, 1.07f, 1e-6},
        {"8 deg between L/D 4 and 12", 8, 8, 50, true, 1.055, 1e-6},
        {"31 deg, L/D 16: both directions", 31, 16, 50, true, 31.8, 1e-4},
        {"last column L/D 500", 30, 500, 50, true, 9.5f, 1e-4},
        {"75 deg, L/D 4", 75, 4, 50, true, 45194.79f, 1e-2},
        {"D 79.9: table A at L/D 70", 30, 70, 79.9f, true, 18.152, 1e-4},
        {"D 100: table B, 40 deg, L/D 60", 40, 60, 100, true, 37.2f, 1e-4},
        {"D 80: table B, 20 deg, L/D 4", 20, 4, 80, true, 5.04f, 1e-4},
        {"D 80, L/D 70: table B ends at 65", 30, 70, 80, false, 0, 0},
        {"L/D 3.9", 30, 3.9, 50, false, 0, 0},
        {"L/D 500.1", 30, 500.1, 50, false, 0, 0},
        {"7.9 deg", 7.9, 10, 50, false, 0, 0},
        {"75.1 deg", 75.1, 10, 50, false, 0, 0},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        // The start value −5 is no valid factor, so the rows outside the tables show that a miss
        // writes 0 besides returning false.
        double nq = -5;
        EXPECT_EQ(NqBerezantzev(k.phiGradi * 0.017453292519943278, k.lSuD, k.d, nq), k.inTabella);
        EXPECT_NEAR(nq, k.nq, k.tolleranza);
    }
}

// Every cell of both tables, read back at its nodes, against the sums of the
// published tables (plain and weighted by row and column position, so that
// a mistyped or misplaced value shows).
TEST(FattoriPunta, BerezantzevTablesCellByCell) {
    // These angles and the slendernesses below must match the table nodes. Away from a node the
    // function interpolates, and the sums would no longer check single cells.
    const double angoli[] = {8, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 60, 75};
    struct Tabella {
        Single d;
        double snellezze[10];
        double somma, sommaPesata;
    } tabelle[] = {
        {50, {4, 12, 20, 28, 36, 50, 75, 100, 200, 500}, 492698.98275995255, 55930630.436617255},
        {100, {4, 12, 20, 28, 36, 44, 52, 56, 60, 65}, 31178.57994544506, 2441354.831976652},
    };
    for (const Tabella& t : tabelle) {
        SCOPED_TRACE(t.d);
        double somma = 0, sommaPesata = 0;
        for (int i = 0; i < 21; ++i)
            for (int j = 0; j < 10; ++j) {
                double nq = 0;
                // ASSERT ends the test at the first miss, because both sums are meaningless with a
                // cell left out.
                ASSERT_TRUE(NqBerezantzev(angoli[i] * 0.017453292519943278, t.snellezze[j], t.d, nq));
                somma += nq;
                // The weights run from 1 to 21 · 10 = 210. Exchanging the first two cells of a row
                // leaves the plain sum alone but shifts this one by their difference times the row
                // number.
                sommaPesata += nq * (i + 1) * (j + 1);
            }
        EXPECT_NEAR(somma, t.somma, 1e-3);
        EXPECT_NEAR(sommaPesata, t.sommaPesata, 1e-2);
    }
}

// A miss in the table gives status 19 and zero factors, but the angle is still written, after any
// Kishida correction.
TEST(FattoriPunta, BerezantzevFactorsAndStatus19) {
    Tensione s;
    // Corrected angle 30, D 50, L/D 4: the table value and Nc from it.
    Terreno t = Suolo(kDrenato, 30);
    FattoriPunta r = CalcolaFattoriPunta(Punta(t, 200, 50, 200), Metodo(kPuntaBerezantzev), s.f());
    EXPECT_EQ(r.Stato, 0);
    EXPECT_NEAR(r.Nq, 32.62, 1e-4);
    EXPECT_NEAR(r.Nc, (32.62 - 1) / std::tan(30 * 0.017453292519943278), 1e-3);  // about 54.77
    EXPECT_NEAR(r.LSuD, 4.0, 1e-12);

    struct Caso {
        Single phi, d, l;
        Long kishida, tipo;
    } fuori[] = {
        {7.9f, 50, 1000, 0, kTrivellato},  {75.1f, 50, 1000, 0, kTrivellato},
        {30, 80, 5600, 0, kTrivellato},     // L/D 70 on table B
        {2, 50, 1000, 1, kTrivellato},      // corrected to 0: out of the table, not status 17
    };
    for (const Caso& k : fuori) {
        SCOPED_TRACE(std::to_string(k.phi) + " D " + std::to_string(k.d));
        t = Suolo(kDrenato, k.phi);
        // The depth stays at 200 in each row, and the length sets the slenderness: 5600/80 = 70
        // lies past the limit 65 of table B.
        r = CalcolaFattoriPunta(Punta(t, 200, k.d, k.l, k.tipo), Metodo(kPuntaBerezantzev, k.kishida), s.f());
        EXPECT_EQ(r.Stato, kStatoFuoriBerezantzev);
        EXPECT_EQ(r.Nq, 0.0);
        EXPECT_EQ(r.Nc, 0.0);
        EXPECT_TRUE(r.ScrittoPhi);
        EXPECT_NEAR(r.PhiUsato, k.kishida == 1 ? 0.0f : k.phi, 1e-4);
    }
    // D 79.9 with the same slenderness 70 is on table A.
    t = Suolo(kDrenato, 30);
    // The length 79.9 · 70 gives L/D 70 while depth over diameter is only about 2.5, so finding
    // 18.152 confirms that the length is the one used.
    r = CalcolaFattoriPunta(Punta(t, 200, 79.9f, 79.9f * 70), Metodo(kPuntaBerezantzev), s.f());
    EXPECT_EQ(r.Stato, 0);
    EXPECT_NEAR(r.Nq, 18.152, 1e-3);
}

// Both theories scale with (RQD/100)². Zienkiewicz at 30 degrees has Nq = tan⁶ 60° = 27 at full
// RQD, and RQD 50 leaves 27 · 0.25 = 6.75; in the same way Nc falls from 58.5 to 14.625.
TEST(FattoriPunta, RockTheories) {
    struct Caso {
        const char* nome;
        Long teoria;
        Single phi, rqd;
        double nq, nc, tolleranza;
    } casi[] = {
        {"Terzaghi phi 0", kRocciaTerzaghi, 0, 100, 1.0, 7.426105674500091, 1e-9},
        {"Zienkiewicz phi 0", kRocciaZienkiewicz, 0, 100, 1.0, 6.5, 1e-9},
        {"Terzaghi phi 30 RQD 50", kRocciaTerzaghi, 30, 50, 5.613935404635818, 12.077791244150804, 1e-9},
        {"Zienkiewicz phi 30 RQD 50", kRocciaZienkiewicz, 30, 50, 6.75, 14.625, 1e-9},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Terreno t = Suolo(kRoccia, k.phi);
        t.RQD = k.rqd;
        Tensione s;
        // The Kishida correction does not apply to rock.
        const FattoriPunta r =
            CalcolaFattoriPunta(Punta(t, 500, 50, 1000, kInfisso), Metodo(kPuntaBerezantzev, 1, 0, k.teoria), s.f());
        // The Berezantzev method passed above has no effect on rock: a table miss would have given
        // status 19, and phi 0 lies outside the tables.
        EXPECT_EQ(r.Stato, 0);
        EXPECT_NEAR(r.PhiUsato, k.phi, 1e-5);
        EXPECT_NEAR(r.Nq, k.nq, k.tolleranza * k.nq);
        EXPECT_NEAR(r.Nc, k.nc, k.tolleranza * k.nc);
    }
    Terreno t = Suolo(kRoccia, 40);
    t.RQD = 80;
    Tensione s;
    FattoriPunta r = CalcolaFattoriPunta(Punta(t, 500, 50), Metodo(kPuntaVesic, 1, 0, 1), s.f());
    // With the correction on, a bored pile in soil would have come down to 37 degrees.
    EXPECT_NEAR(r.PhiUsato, 40.0f, 1e-5);
    // An unknown rock theory: the angle, no factors.
    r = CalcolaFattoriPunta(Punta(t, 500, 50), Metodo(kPuntaVesic, 1, 0, 3), s.f());
    EXPECT_TRUE(r.ScrittoPhi);
    // Status 0 alone does not tell that factors exist, so ScrittiFattori has to be read as well.
    EXPECT_FALSE(r.ScrittiFattori);
    EXPECT_EQ(r.Stato, 0);
}

// What the routine leaves untouched in the caller's variables.
TEST(FattoriPunta, OutputsWrittenOnlyWhereTheCaseWritesThem) {
    // FattoriPortanzaPunta has no settings argument, so Imp must be prepared before the first
    // call. The reset clears whatever an earlier test left, and DefaultProfonde then selects the
    // method and the correction used below.
    Imp = Impostazioni{};
    DefaultProfonde();
    Tensione s;
    Single phi = 99;
    double nq = 99, nc = 99;
    Long stato = 5;

    // Rock with RQD 0: status 18, nothing else.
    Terreno roccia = Suolo(kRoccia, 40);
    // Here the angle and both factors keep the caller's old values, and the status is what tells
    // the caller not to use them.
    FattoriPortanzaPunta(Punta(roccia, 500, 50), s.f(), phi, nq, nc, stato);
    EXPECT_EQ(stato, kStatoRQDNullo);
    EXPECT_EQ(phi, 99.0f);
    EXPECT_EQ(nq, 99.0);
    EXPECT_EQ(nc, 99.0);

    // A computed case writes the three values and leaves the status.
    stato = 5;
    Terreno sabbia = Suolo(kDrenato, 30);
    sabbia.E = 200;
    sabbia.Nu = 0.3f;
    FattoriPortanzaPunta(Punta(sabbia, 500, 50), s.f(), phi, nq, nc, stato);  // Vesic, Kishida on
    // A computed case does not clear the status: the 5 from before the call survives. A caller
    // that reuses one variable must reset it, or an old error will look like a new one.
    EXPECT_EQ(stato, 5);
    EXPECT_NEAR(phi, 27.0f, 1e-4);
    EXPECT_GT(nq, 1.0);

    // An unknown method: the angle only.
    Imp.MetodoPuntaPali = 9;
    phi = 99;
    nq = nc = 99;
    FattoriPortanzaPunta(Punta(sabbia, 500, 50), s.f(), phi, nq, nc, stato);
    EXPECT_NEAR(phi, 27.0f, 1e-4);
    EXPECT_EQ(nq, 99.0);
    EXPECT_EQ(nc, 99.0);
    EXPECT_EQ(stato, 5);
    // The EXPECT checks above do not stop the test when they fail, so this reset is still reached
    // and later tests do not inherit method 9.
    Imp = Impostazioni{};
}

// Data for which the formulas have no value: zero factors and status 17,
// never a NaN or an infinity.
TEST(FattoriPunta, FactorsWithoutValueGiveStatus17) {
    // The rows fail by different routes. Janbu starts at 3 degrees and Kishida lowers it to 0; nu
    // 1 makes 1 − nu vanish. The modulus −100 gives Ir = −100/(2 · 1.3 · 0.5) = −76.9, and the
    // reduced index stays negative, so it has no logarithm.
    struct Caso {
        const char* nome;
        Long metodo;
        Long comportamento;
        Single phi, c, cu, e, nu;
        Long kishida;
        Single d;
    } casi[] = {
        {"Meyerhof drained phi 0", kPuntaMeyerhof, kDrenato, 0, 0.1f, 0, 100, 0.3f, 0, 50},
        {"Hansen drained phi 0", kPuntaHansen, kDrenato, 0, 0.1f, 0, 100, 0.3f, 0, 50},
        {"Zeevaert drained phi 0", kPuntaZeevaert, kDrenato, 0, 0.1f, 0, 100, 0.3f, 0, 50},
        {"Janbu drained phi 0 after Kishida", kPuntaJanbu, kDrenato, 3, 0.1f, 0, 100, 0.3f, 1, 50},
        {"Vesic drained phi 0", kPuntaVesic, kDrenato, 0, 0.1f, 0, 100, 0.3f, 0, 50},
        {"Vesic modulus 0", kPuntaVesic, kDrenato, 30, 0, 0, 0, 0.3f, 0, 50},
        {"Vesic nu 1", kPuntaVesic, kNonDrenato, 0, 0, 0.5f, 100, 1.0f, 0, 50},
        {"Vesic undrained cu 0 (c + sigma tan phi = 0)", kPuntaVesic, kNonDrenato, 0, 0, 0, 100, 0.3f, 0, 50},
        {"Vesic undrained negative rigidity (log)", kPuntaVesic, kNonDrenato, 0, 0, 0.5f, -100, 0.3f, 0, 50},
        {"Meyerhof undrained D 0", kPuntaMeyerhof, kNonDrenato, 0, 0, 0.5f, 100, 0.3f, 0, 0},
        {"Berezantzev drained D 0", kPuntaBerezantzev, kDrenato, 30, 0, 0, 100, 0.3f, 0, 0},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Terreno t = Suolo(k.comportamento, k.phi, k.c, k.cu);
        t.E = k.e;
        t.Nu = k.nu;
        Tensione s;
        const FattoriPunta r = CalcolaFattoriPunta(Punta(t, 500, k.d), Metodo(k.metodo, k.kishida), s.f());
        EXPECT_EQ(r.Stato, kStatoFattoriPuntaNonCalcolabili);
        // The zeros count as written, unlike the case of RQD 0, which leaves the caller's factors
        // alone.
        EXPECT_TRUE(r.ScrittiFattori);
        EXPECT_EQ(r.Nq, 0.0);
        EXPECT_EQ(r.Nc, 0.0);
        EXPECT_TRUE(std::isfinite(r.PhiUsato));
    }
    // No layer below the tip.
    DatiPunta senzaStrato;
    // Suolo is not set, so the routine has to notice the absent layer before it reads a soil
    // property. The diameter is given so that a zero divisor cannot be the cause of the status.
    senzaStrato.DiametroPalo = 50;
    Tensione s;
    const FattoriPunta r = CalcolaFattoriPunta(senzaStrato, Metodo(kPuntaVesic), s.f());
    EXPECT_EQ(r.Stato, kStatoFattoriPuntaNonCalcolabili);
    EXPECT_EQ(r.Nq, 0.0);
    EXPECT_EQ(r.Nc, 0.0);
}
