/*
 * Checks the vertical capacity of a single pile against closed formulas worked out in the tests.
 * Friction is tried one layer at a time on a hand-made profile; the whole calculation runs through
 * Calcola, which reads a pile from the global model and gathers status, tip factors and the four
 * resistances. Stratigraphies, then piles, are set before each run, because inputs, options and
 * the current profile are shared global state. ProfiloPaloCorrente, StratoPuntaCorrente and
 * PortataUnitariaPunta describe the latest run, so they are read before the next one.
 */
#include "piles/capacity/vertical_limit_load.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/platform/messages.h"
#include "core/settings.h"
#include "tests/piles/pile_capacity_test_support.h"

using namespace vantora;
using namespace vantora::prova_pali;

namespace {

constexpr double kPi = 3.14159265358979;

class PortanzaVerticaleTest : public ::testing::Test {
protected:
    // Without a reset, options changed by one test, such as Imp.OpzioneAssialePali = 3, would
    // carry over into the next.
    void SetUp() override {
        Azzera();
        ImpostaMessaggi(&registro);
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so it is detached here, before it is destroyed
        // and its address goes stale.
        ImpostaMessaggi(nullptr);
        Azzera();
    }
    RegistroMessaggi registro;
};

// A hand-made profile: layer 1 0-450 and layer 2 450-550, both with gamma
// 0.002 above the water table, so that layer 2 has a mean effective stress
// of exactly 1 daN/cm2.
ProfiloPaloLavoro ProfiloDueStrati(const Terreno& secondo) {
    ProfiloPaloLavoro p;
    // Layers are addressed from 1, which is why the entries filled below are 1 and 2.
    p.Strati.ridimensiona(2);
    p.NumStratiLavoro = 2;
    Terreno primo = Sabbia(30, 0.002f);
    p.Strati[1] = {0, 450, -1, Strato{}};
    p.Strati[1].Strato.Terreno = primo;
    p.Strati[2] = {450, 550, -1, Strato{}};
    p.Strati[2].Strato.Terreno = secondo;
    // The caller's unit weight is overwritten so that the stress at mid-layer is 500 x 0.002 = 1
    // whichever soil is passed; the expected values of the friction test count on it.
    p.Strati[2].Strato.Terreno.Gamma = 0.002f;
    return p;
}

TEST_F(PortanzaVerticaleTest, FrictionPerSoilKind) {
    Terreno sabbia = Sabbia(30, 0.002f);  // c' = 0, alpha = 1
    Terreno sabbiaCoesiva = sabbia;
    sabbiaCoesiva.C = 0.1f;
    sabbiaCoesiva.Alfa = 0.5f;
    Terreno argilla = Argilla(0.4f, 0.002f);  // alpha 0.5
    Terreno roccia = sabbia;
    roccia.Comportamento = 3;  // rock: the drained formula
    const double tan30 = std::tan(30 * 0.017453292519943278);
    // Passive coefficient for 30 degrees: tan(45 + 15) squared = 3, so the sand bulb case expects
    // 3 x 1 / 10 = 0.3 daN/cm2.
    const double kp = std::pow(std::tan(0.7853981633974475 + 15 * 0.017453292519943278), 2);
    struct Caso {
        const char* nome;
        Terreno suolo;
        bool bulbo;
        Long iniezione;
        double f;  // unit resistance, daN/cm2
    } casi[] = {
        {"sand along the shaft: (1 - sin phi) sigma'm tan phi", sabbia, false, 1, 0.5 * 1.0 * tan30},
        {"sand with cohesion: + alpha c'", sabbiaCoesiva, false, 1, 0.5 * tan30 + 0.05},
        {"clay along the shaft: alpha cu", argilla, false, 1, 0.5 * 0.4},
        {"rock along the shaft: drained formula", roccia, false, 1, 0.5 * tan30},
        {"clay along a single-injection bulb", argilla, true, 2, 0.532},
        {"clay along a repeated-injection bulb", argilla, true, 3, 1.1},
        {"sand along a bulb: mean passive stress / 10", sabbia, true, 3, kp * 1.0 / 10.0},
    };
    ImpostaStratigrafie({{1, {{3000, Sabbia(30)}}}});
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The injection kind reaches the bulb friction through the model, not through an argument:
        // the two clay bulb cases make the same call and differ only in this setting.
        ImpostaPali({{.iniezione = c.iniezione}}, {});
        const ProfiloPaloLavoro p = ProfiloDueStrati(c.suolo);
        const Single perimetro = 100;
        const Single r = c.bulbo ? AttritoLateraleBulbo(p, 2, perimetro, 1) : AttritoLateraleStrato(p, 2, perimetro);
        // The first 100 is the thickness of layer 2 (550 - 450), the second factor the perimeter:
        // clay along the shaft gives 100 x 100 x 0.2 = 2000 daN. The tolerance is relative, to
        // leave room for single precision.
        EXPECT_NEAR(r, 100.0 * perimetro * c.f, 100.0 * perimetro * c.f * 2e-6);
    }
    EXPECT_TRUE(registro.messaggi.empty());
}

// One pile in a single sand stratigraphy, head at 100, length 1000.
struct Risultato {
    Long stato;
    double nq, nc;
    Single sigma, fi, c, qp, qs, qb, qn;
};
// Runs element e with its own pile and bulb diameters. The outputs are positional and several
// neighbours are Single, so a swapped pair would still compile; keep the order in step with the
// function's parameters.
Risultato Calcola(Long e = 1) {
    Risultato r{};
    const Elemento& el = Mod.Elementi[e];
    PortanzaVerticalePalo(e, el.DiametroPalo, el.DiametroBulbo, r.stato, r.nq, r.sigma, r.nc, r.fi, r.c, r.qp, r.qs,
                          r.qb, r.qn);
    return r;
}

TEST_F(PortanzaVerticaleTest, AxialOptionsPileAndMicropile) {
    ImpostaStratigrafie({{1, {{3000, Sabbia(32)}}}});
    ImpostaPali({{}}, {});
    const Risultato tutto = Calcola();
    ASSERT_EQ(tutto.stato, 0);
    EXPECT_GT(tutto.qp, 0);
    EXPECT_GT(tutto.qs, 0);
    EXPECT_FLOAT_EQ(tutto.qb, 0);
    EXPECT_FLOAT_EQ(tutto.qn, 0);
    EXPECT_GT(tutto.nq, 1);
    // The tip lies at 100 + 1000 = 1100, so the stress there is 1100 x 0.0018 = 1.98 daN/cm2.
    EXPECT_NEAR(tutto.sigma, 1100 * 0.0018, 1e-5);
    const double unitaria = tutto.sigma * tutto.nq + tutto.c * tutto.nc;
    EXPECT_NEAR(tutto.qp, 60.0 * 60.0 * unitaria * kPi / 4, tutto.qp * 1e-6);
    EXPECT_NEAR(PortataUnitariaPunta(), unitaria, unitaria * 1e-6);
    const Long stratoPunta = StratoPuntaCorrente();

    Imp.OpzioneAssialePali = 3;  // shaft only: no tip, tip values 0, tip layer unchanged
    Risultato r = Calcola();
    EXPECT_FLOAT_EQ(r.qp, 0);
    EXPECT_EQ(r.nq, 0);
    EXPECT_EQ(r.nc, 0);
    EXPECT_FLOAT_EQ(r.sigma, 0);
    EXPECT_FLOAT_EQ(r.qs, tutto.qs);
    EXPECT_EQ(StratoPuntaCorrente(), stratoPunta);

    Imp.OpzioneAssialePali = 2;  // tip only
    r = Calcola();
    EXPECT_FLOAT_EQ(r.qs, 0);
    EXPECT_FLOAT_EQ(r.qn, 0);
    EXPECT_FLOAT_EQ(r.qp, tutto.qp);

    // A micropile follows its own option only.
    Mod.Elementi[1].TipoPalo = 3;
    // The pile option is still 2 (tip only) here, so a shaft without a tip can only come from the
    // micropile option. The next run reverses the roles: piles are set to shaft only, yet the tip
    // must appear.
    Imp.OpzioneAssialeMicropali = 3;
    r = Calcola();
    EXPECT_FLOAT_EQ(r.qp, 0);
    EXPECT_GT(r.qs, 0);
    Imp.OpzioneAssialeMicropali = 1;
    Imp.OpzioneAssialePali = 3;
    r = Calcola();
    EXPECT_GT(r.qp, 0);
}

TEST_F(PortanzaVerticaleTest, NegativeFrictionFreeLengthAndBulb) {
    Terreno attrito = Sabbia(30, 0.0018f, 1);
    attrito.AttritoNegativo = 1;
    ImpostaStratigrafie({{1, {{3000, attrito}}}, {2, {{400, Argilla(0.4f, 0.0019f, 3)}, {2600, Sabbia(34)}}}});
    ImpostaPali({{.strat = 1}, {.strat = 1, .svettante = 300}}, {});
    // The soil's negative friction flag moves the shaft resistance from qs to qn instead of adding
    // to both.
    const Risultato negativo = Calcola(1);
    EXPECT_FLOAT_EQ(negativo.qs, 0);
    EXPECT_GT(negativo.qn, 0);
    // The free length is not in the shaft: the first shaft layer starts at
    // 400 (free length 300 below the head at 100).
    const Risultato svettante = Calcola(2);
    EXPECT_LT(svettante.qn, negativo.qn);
    ProfiloPaloLavoro& p = ProfiloPaloCorrente();
    EXPECT_GT(p.IDTerrenoStratificato(400, p.NumStratiLavoro), 0);
    // Stress grows linearly in this uniform soil, so the mean of the two ends stands for the sum
    // over the layers: 0.72 at 400 and 1.98 at 1100 give 1.35. With 1 - sin 30 = 0.5, the 700 cm
    // of shaft carry about 51,400 daN.
    const double s1 = p.DefineLitostaticTension(400), s2 = p.DefineLitostaticTension(1100);
    EXPECT_NEAR(svettante.qn, 700 * kPi * 60 * 0.5 * (s1 + s2) / 2 * std::tan(30 * 0.017453292519943278),
                svettante.qn * 1e-5);

    // Micropile D 20, bulb 30 x 300 in the sand below clay: the tip area uses
    // the bulb diameter, the bulb carries its own friction.
    ImpostaPali({{.strat = 2, .diametro = 20, .tipoPalo = 3, .iniezione = 3, .diametroBulbo = 30,
                  .lunghezzaBulbo = 300}},
                {});
    const Risultato micro = Calcola(1);
    ASSERT_EQ(micro.stato, 0);
    // 900 is the bulb diameter squared; the shaft diameter of 20 would give 400.
    EXPECT_NEAR(micro.qp, 900 * kPi / 4 * PortataUnitariaPunta(), micro.qp * 1e-6);
    EXPECT_GT(micro.qb, 0);
    EXPECT_GT(micro.qs, 0);
    EXPECT_NEAR(DiametroBulboCorrente(), 30, 0);
}

TEST_F(PortanzaVerticaleTest, StatusesAndTheTipAtTheBottomOfTheProfile) {
    ImpostaStratigrafie({{1, {{500, Sabbia(30)}, {600, Sabbia(34)}}}});
    // The two layers are 500 + 600 = 1100 thick. A tip at 1101 is outside and reports 8 although
    // its large B is also set to overrun; a tip at 1050 is inside, but B = 300 needs more than the
    // 50 cm left, hence 7. A tip at exactly 1100 still counts as inside.
    struct Caso {
        const char* nome;
        PaloProva palo;
        Long stato;
    } casi[] = {
        {"tip below the stratigraphy (8 before 7)", {.quotaBase = 100, .lunghezza = 1001, .b = 500}, 8},
        {"wedge beyond the stratigraphy", {.quotaBase = 100, .lunghezza = 950, .b = 300}, 7},
        {"B = 0: the profile ends at the tip, the tip rests on the last layer", {.quotaBase = 100, .lunghezza = 800, .b = 0}, 0},
        {"tip exactly at the bottom of the stratigraphy", {.quotaBase = 100, .lunghezza = 1000, .b = 60}, 0},
        {"missing stratigraphy: no soil", {.strat = 9}, 8},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ImpostaPali({c.palo}, {});
        const Risultato r = Calcola();
        EXPECT_EQ(r.stato, c.stato);
        if (c.stato == 0) {
            EXPECT_GT(r.qp, 0);
            EXPECT_GT(r.nq, 1);
            EXPECT_EQ(StratoPuntaCorrente(), ProfiloPaloCorrente().NumStratiLavoro);
            EXPECT_FLOAT_EQ(r.fi, 34 - 3);  // Kishida for a bored pile, soil of the last layer
        } else {
            // A failed status must not come with a partial capacity that a caller could add up.
            EXPECT_FLOAT_EQ(r.qp + r.qs + r.qb + r.qn, 0);
            EXPECT_EQ(r.nq, 0);
        }
    }
    // These failures are reported through the status alone, even the missing stratigraphy.
    EXPECT_TRUE(registro.messaggi.empty());
}

// A layer whose friction fails (here an overflow) shows its message and adds
// nothing: never the -1 of the trap added to a capacity.
TEST_F(PortanzaVerticaleTest, FailedLayerContributesNothing) {
    // Close to the largest Single, about 3.4e38: once multiplied by perimeter and thickness the
    // friction no longer fits. Alfa is set to 1 so that it does not reduce the value.
    Terreno enorme = Argilla(3e38f, 0.0019f, 2);
    enorme.Alfa = 1;
    ImpostaStratigrafie({{1, {{500, enorme}, {2500, Sabbia(30)}}}});
    ImpostaPali({{}}, {});
    const Risultato r = Calcola();
    ASSERT_EQ(registro.messaggi.size(), 1u);
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(registro.messaggi[0].testo.rfind("Error ID Terreno Stratificato - 6\r\n", 0), 0u);
    ProfiloPaloLavoro& p = ProfiloPaloCorrente();
    const Integer primo = p.IDTerrenoStratificato(500, p.NumStratiLavoro);
    double atteso = 0;
    // Sums the sand layers from 500 down, stopping before the layer that begins at the tip. The
    // total is tens of thousands of daN and the tolerance a few hundredths, so a stray -1 from the
    // failed clay would show.
    for (Integer i = primo; i < p.StratoSottoQuota(1100); ++i) atteso += AttritoLateraleStrato(p, i, 60 * kPi);
    EXPECT_NEAR(r.qs, atteso, atteso * 1e-6);
    EXPECT_FLOAT_EQ(AttritoLateraleStrato(p, 1, 60), -1.0f);  // the trap's own value
}

}  // namespace
