// Single-pile Winkler constants: the layer profile and its cuts, the
// whole-layer overburden, Ko, the shaft resistance rules, the working loads
// with their status boundaries, the elastic shortening against closed forms,
// and the data on which no constant can be formed.
#include "piles/winkler/single_pile_constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/platform/messages.h"
#include "core/settings.h"
#include "piles/capacity/pile_records.h"
#include "piles/capacity/status_messages.h"
#include "piles/capacity/vertical_limit_load.h"
#include "tests/piles/pile_capacity_test_support.h"

using namespace vantora;
using namespace vantora::prova_pali;

namespace {

// Checks the constants a single pile needs for Winkler springs by comparing them with closed forms
// worked out in double precision. Some tests call one service on a hand-filled context (layer
// cuts, overburden, Ko, shaft resistance); the others run CostantiWinklerPalo on a whole model and
// look at its status, profile and soil loads. Inputs travel through the globals Mod and Imp, so a
// model has to be built before a test alters single fields, and those fields set before the
// calculation. Layers and elements count from 1, whereas Mod.Stratigrafie counts from 0.
constexpr double kPi = 3.14159265358979;

// GoogleTest creates a new fixture object for each test, so ctx starts fresh there. Mod and Imp
// are globals that outlive the object, which is why both SetUp and TearDown reset them.
class WinklerPaloSingoloTest : public ::testing::Test {
protected:
    void SetUp() override {
        Azzera();
        ImpostaMessaggi(&registro);
    }
    void TearDown() override {
        // The message sink points at a member of this fixture, so it has to be detached before the
        // object is destroyed.
        ImpostaMessaggi(nullptr);
        Azzera();
    }

    // One pile element on stratigraphy 1.
    void Palo(const PaloProva& p, const std::vector<StratoProva>& strati, Single falda = -1) {
        // Zero stands for "not chosen": only a nonzero option is put back after the model is
        // built. A test that wants an axial option can therefore set it before calling Palo.
        const Long opzione = Imp.OpzioneAssialePali, opzioneMicro = Imp.OpzioneAssialeMicropali;
        ImpostaStratigrafie({{1, strati, falda}});
        ImpostaPali({p}, {Combinazione(1, -1000)});
        // The axial options chosen before the model was built stay.
        if (opzione != 0) Imp.OpzioneAssialePali = opzione;
        if (opzioneMicro != 0) Imp.OpzioneAssialeMicropali = opzioneMicro;
    }

    // Lists the boundaries from top to bottom: the top of layer 1, then the bottom of each layer,
    // so n layers give n + 1 values and no layers give an empty list. Tops of later layers are not
    // read, so a gap between two layers would not show up here.
    static std::vector<Single> Confini(const ContestoWinklerPalo& c) {
        std::vector<Single> z;
        if (c.NumStratiWinkler >= 1) z.push_back(c.StratiWinklerPali[1].QuotaSuperiore);
        for (Long i = 1; i <= c.NumStratiWinkler; ++i) z.push_back(c.StratiWinklerPali[i].QuotaInferiore);
        return z;
    }

    ContestoWinklerPalo ctx;
    RegistroMessaggi registro;
};

// --- Profile services ----------------------------------------------------------

TEST_F(WinklerPaloSingoloTest, DividiStratoAlConfineAZeroEDentro) {
    // The layers are 0-200 and 200-500. A cut returns the index of the layer that ends at the
    // requested depth, or 0 when no layer does; only the cut at 350 adds a record, turning 200-500
    // into 200-350 and 350-500.
    Palo({}, {{200, Sabbia(30)}, {300, Argilla(0.5f)}});
    CostruisciStratiWinkler(ctx, 0);
    EXPECT_EQ(DividiStratoWinkler(ctx, 200), 1);  // existing boundary: the layer ending there
    EXPECT_EQ(ctx.NumStratiWinkler, 2);
    EXPECT_EQ(DividiStratoWinkler(ctx, 0), 0);
    EXPECT_EQ(DividiStratoWinkler(ctx, 900), 0);  // below the last layer
    EXPECT_EQ(DividiStratoWinkler(ctx, 350), 2);
    ASSERT_EQ(ctx.NumStratiWinkler, 3);
    EXPECT_EQ(Confini(ctx), (std::vector<Single>{0, 200, 350, 500}));
    // The new record is a full copy of the one it was cut from.
    EXPECT_EQ(ctx.StratiWinklerPali[3].Strato, ctx.StratiWinklerPali[2].Strato);
    // The lower piece is 150 long, yet Spessore still holds the 300 of the layer it was cut from.
    // The length of a cut layer has to be taken from its quotas, not from this field.
    EXPECT_EQ(ctx.StratiWinklerPali[3].Strato.Spessore, 300.0f);
}

TEST_F(WinklerPaloSingoloTest, TensioneLitostaticaStratiInteri) {
    Terreno roccia = Sabbia(40, 0.0025f);
    roccia.Comportamento = 3;
    Palo({}, {{200, Sabbia(30, 0.0018f)}, {300, Argilla(0.5f, 0.0019f)}, {100, roccia}}, 200);
    CostruisciStratiWinkler(ctx, 0);
    ApplicaFaldaWinkler(ctx, 200);
    // Multiplied in single precision and then widened, as are the casts below, so the expected
    // values carry the same rounding as Single arithmetic; otherwise the 1e-12 tolerance could not
    // hold. The three layers add 0.36, 300 x (0.0021 - 0.001) = 0.33 and 0.25, together 0.94.
    const double strato1 = static_cast<double>(200.0f * 0.0018f);
    // Below the water the submerged weight, also for undrained soil; rock keeps Gamma.
    const double strato2 = static_cast<double>(static_cast<Single>(300.0 * (static_cast<double>(0.0021f) - 0.001)));
    const double strato3 = static_cast<double>(static_cast<Single>(100.0 * static_cast<double>(0.0025f)));
    struct Caso {
        Single quota;
        // A layer counts only once its bottom is reached: 150 gives 0 and 350 still gives 0.36,
        // with no share for the part of the layer above the point. Below the last layer the sum
        // stays at its total. Callers that need the stress at a depth inside a layer must cut the
        // layer there first.
        double atteso;
    } casi[] = {{0, 0}, {150, 0}, {200, strato1}, {350, strato1}, {500, strato1 + strato2},
                {600, strato1 + strato2 + strato3}, {5000, strato1 + strato2 + strato3}};
    for (const Caso& c : casi)
        EXPECT_NEAR(TensioneLitostaticaWinklerPali(ctx, c.quota), c.atteso, 1e-12) << "quota " << c.quota;
}

TEST_F(WinklerPaloSingoloTest, FaldaAlConfineAZeroAssenteEOltreIlFondo) {
    struct Caso {
        Single falda;
        std::vector<Long> attese;
        Long strati;
    } casi[] = {{200, {-1, 1}, 2}, {0, {1, 1}, 2}, {-1, {-1, -1}, 2}, {250, {-1, -1, 1}, 3}, {900, {-1, -1}, 2}};
    for (const Caso& c : casi) {
        Palo({}, {{200, Sabbia(30)}, {300, Argilla(0.5f)}}, c.falda);
        CostruisciStratiWinkler(ctx, 0);
        ApplicaFaldaWinkler(ctx, c.falda);
        ASSERT_EQ(ctx.NumStratiWinkler, c.strati) << c.falda;
        // Layers count from 1 and the expected flags from 0, hence the i - 1.
        for (Long i = 1; i <= c.strati; ++i)
            EXPECT_EQ(ctx.StratiWinklerPali[i].Falda, c.attese[static_cast<std::size_t>(i - 1)]) << c.falda;
    }
}

TEST_F(WinklerPaloSingoloTest, StratigrafiaUnicaPerId) {
    ImpostaStratigrafie({{1, {{500, Sabbia(30)}}}, {2, {{800, Argilla(0.5f)}}}});
    // The result is a position counted from 0, so id 2, the second stratigraphy, gives 1. The two
    // failure codes are distinct, which lets the caller choose between the "missing" and the
    // "ambiguous" message.
    EXPECT_EQ(PosizioneStratigrafiaWinkler(2), 1);
    EXPECT_EQ(PosizioneStratigrafiaWinkler(7), kStratigrafiaWinklerAssente);
    // A duplicate id is refused, never resolved to the first or the last.
    Mod.Stratigrafie[1].Id = 1;
    EXPECT_EQ(PosizioneStratigrafiaWinkler(1), kStratigrafiaWinklerAmbigua);
}

// The element's message names it and the id, in the language of the model.
TEST_F(WinklerPaloSingoloTest, MessaggioStratigrafiaMancanteOAmbigua) {
    struct Caso {
        const char* nome;
        Long id;
        bool doppia;
        Long inglese;
        const char* atteso;
    } casi[] = {
        {"missing, Italian", 9, false, 0,
         "Elemento pali n. 1 (numero 12): la stratigrafia assegnata (id 9) non esiste. L'elemento non viene "
         "calcolato: assegnargli una stratigrafia esistente."},
        {"missing, English", 9, false, 1,
         "Pile element n. 1 (number 12): its stratigraphy (id 9) does not exist. The element is not calculated: "
         "assign it an existing stratigraphy."},
        {"id twice, Italian", 1, true, 0,
         "Elemento pali n. 1 (numero 12): più stratigrafie hanno l'id 1. L'elemento non viene calcolato: assegnare "
         "a ogni stratigrafia un id diverso."},
        {"id twice, English", 1, true, 1,
         "Pile element n. 1 (number 12): more than one stratigraphy has the id 1. The element is not calculated: "
         "give each stratigraphy its own id."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ImpostaStratigrafie({{1, {{5000, Argilla(0.5f)}}}, {2, {{3000, Sabbia(30)}}}});
        ImpostaPali({PaloProva{}}, {Combinazione(1, -1000)});
        // The message shows two numbers: the position of the element in the model (1) and its own
        // Numero (12). Different values make a mix-up of the two visible.
        Mod.Elementi[1].Numero = 12;
        Mod.Elementi[1].Strat.Id = c.id;
        // Gives the second stratigraphy the id of the first, so that id 1 matches twice.
        if (c.doppia) Mod.Stratigrafie[1].Id = 1;
        Mod.LinguaInglese = c.inglese;
        const CostantiWinklerPaloRisultato r = CostantiWinklerPalo(ctx, 1);
        // A missing and a duplicated stratigraphy share one status; only the message text tells
        // them apart.
        EXPECT_EQ(r.Stato, kStatoPuntaOltreStratigrafia);
        EXPECT_EQ(r.Messaggio, c.atteso);
    }
}

// --- Grid ------------------------------------------------------------------------

TEST_F(WinklerPaloSingoloTest, PassoGriglia) {
    // The third argument is the number of layers already present, and 99 minus that number is the
    // most steps allowed along the pile. With 10 layers the limit is 89: 900/60 = 15 fits and the
    // step is the diameter, while 900/8 = 112.5 does not and the step widens to 900/89, about
    // 10.1.
    EXPECT_EQ(PassoGrigliaWinkler(900, 60, 10), 60.0f);                          // L/D = 15 <= 89
    EXPECT_EQ(PassoGrigliaWinkler(900, 8, 10), static_cast<Single>(900.0 / 89));  // 112.5 > 89
    EXPECT_EQ(PassoGrigliaWinkler(900, 8, 99), 8.0f);                            // no positive step: D
    // With 150 layers the allowance is 99 - 150 = -51. Falling back to the diameter keeps the step
    // positive, without which a loop advancing by it would never reach the tip.
    EXPECT_EQ(PassoGrigliaWinkler(900, 8, 150), 8.0f);
}

TEST_F(WinklerPaloSingoloTest, GrigliaDallaTestaFinoAllUltimoMultiploSopraLaPunta) {
    Imp.OpzioneAssialePali = 3;
    // The two diameters take the two branches of the step rule. Five layers allow 94 steps: 900/60
    // = 15 keeps the step at 60, and 900/8 = 112.5 exceeds 94, so the step becomes 900/94, about
    // 9.57.
    for (const Single d : {60.0f, 8.0f}) {
        PaloProva p;
        p.quotaBase = 100;
        p.lunghezza = 900;
        p.diametro = d;
        // Layers 0-100-400-700-1000-3000 after the cuts: 5 + head/tip on boundaries.
        Palo(p, {{100, Argilla(0.5f)}, {300, Argilla(0.6f)}, {300, Argilla(0.7f)}, {300, Argilla(0.8f)},
                 {2000, Argilla(0.9f)}});
        const CostantiWinklerPaloRisultato r = CostantiWinklerPalo(ctx, 1);
        ASSERT_EQ(r.Stato, 0) << d;
        // The head at 100 and the tip at 1000 already lie on layer boundaries, so cutting there
        // adds no layer and the count passed stays 5.
        const Single passo = PassoGrigliaWinkler(900, d, 5);
        EXPECT_EQ(r.PassoGriglia, passo);
        const std::vector<Single> z = Confini(ctx);
        // The search below compares floats exactly, so the depth is built by repeated Single
        // addition. Writing it as 100 + k x step could differ in the last bit and miss a boundary
        // that is there.
        Single q = 100;
        while (q < 1000) {
            EXPECT_NE(std::find(z.begin(), z.end(), q), z.end()) << "grid boundary " << q << " (D " << d << ")";
            q = q + passo;
        }
        // Profile depths run from the pile head, not from the top of the stratigraphy: head 0 and
        // tip 900 here, where the quotas are 100 and 1000.
        EXPECT_EQ(r.Profilo.Profondita[1], 0.0f);
        EXPECT_EQ(r.Profilo.Profondita[r.Profilo.NumPunti], 900.0f);
    }
}

TEST_F(WinklerPaloSingoloTest, NovantanoveStratiONonSiBloccaPassoD) {
    Imp.OpzioneAssialePali = 3;
    // More than 99 layers leave no steps to share out, so the grid step must fall back to the
    // diameter of 20. The thick last layer keeps the tip at 1100 well inside the stratigraphy.
    std::vector<StratoProva> strati(120, StratoProva{10, Argilla(0.5f)});
    strati.push_back({5000, Argilla(0.5f)});
    PaloProva p;
    p.quotaBase = 0;
    p.lunghezza = 1100;
    p.diametro = 20;
    Palo(p, strati);
    const CostantiWinklerPaloRisultato r = CostantiWinklerPalo(ctx, 1);
    ASSERT_EQ(r.Stato, 0);
    EXPECT_EQ(r.PassoGriglia, 20.0f);
    // Each layer from PrimoStrato up to, but not including, StratoPunta gives two points, one for
    // its top and one for its bottom. Inner boundaries therefore appear twice, which lets a value
    // jump between two soils.
    EXPECT_EQ(r.Profilo.NumPunti, 2 * (r.StratoPunta - r.PrimoStrato));
    for (Long k = 1; k <= r.Profilo.NumPunti; ++k) EXPECT_TRUE(std::isfinite(r.Profilo.KOrizzontale[k]));
}

// --- Ko ----------------------------------------------------------------------------

TEST_F(WinklerPaloSingoloTest, KoChiarugiMaiaEVesicInFormaChiusa) {
    struct Caso {
        Long metodo;
        // The modulus depends on the method: method 1 uses eed and method 2 uses e. The two differ
        // in each case, so taking the wrong one would fail. Method 3 expects Ko to be zero.
        Single e, eed, nu, d, ep, etaT;
    } casi[] = {{1, 300, 450, 0.3f, 60, 300000, 1}, {1, 120, 80, 0.45f, 40, 250000, 0.8f},
                {2, 300, 450, 0.3f, 60, 300000, 1}, {2, 900, 100, 0.2f, 100, 310000, 0.7f},
                {3, 300, 450, 0.3f, 60, 300000, 1}};
    for (const Caso& c : casi) {
        Terreno t = Sabbia(30);
        t.E = c.e;
        t.Eed = c.eed;
        t.Nu = c.nu;
        PaloProva p;
        p.diametro = c.d;
        Palo(p, {{5000, t}});
        Mod.Elementi[1].EPalo = c.ep;
        Mod.Elementi[1].EffGruppoT = c.etaT;
        Imp.MetodoKoPali = c.metodo;
        // CalcolaKoPalo is called here without the layer builder, so the fields set below are the
        // part of the context this test provides.
        ctx = ContestoWinklerPalo{};
        ctx.ElementoWinkler = 1;
        ctx.DiametroPaloWinkler = c.d;
        ctx.DiametroBulboWinkler = 2 * c.d;  // d cancels in d^4 / Ip: the bulb gives the same Ko
        ctx.StratiWinklerPali.ridimensiona(2);
        ctx.NumStratiWinkler = 2;
        // In this initializer the first value is the top quota, the fourth the bottom quota, the
        // seventh the water flag and the last the soil record; the zeros are results still to be
        // filled.
        ctx.StratiWinklerPali[1] = {50, 0, 0, 150, 0, 0, -1, Mod.Strati(1, 1)};
        ctx.StratiWinklerPali[2] = {150, 0, 0, 400, 0, 0, -1, Mod.Strati(1, 1)};
        ctx.PrimoStratoWinkler = 1;
        // The tip layer itself gets no Ko, so 3, one past the last layer, makes both layers count
        // as embedded.
        ctx.StratoPuntaWinkler = 3;
        CalcolaKoPalo(ctx, 150);
        const double modulo = c.metodo == 1 ? c.eed : c.e;
        const double fattore = c.metodo == 1 ? 1.0 : c.metodo == 2 ? 1.3 : 0.0;
        // The 64/pi comes from d^4 over the inertia pi d^4/64 of a round section. For the first
        // case the root is (64 x 450 / (pi x 300000))^(1/12), about 0.748, and ko is 0.748 x 450 /
        // 0.91 / 60, about 6.16. At depth 50 it is multiplied by atan(50/60), about 0.695, giving
        // 4.28.
        const double ko = fattore * std::pow(64.0 * modulo / (kPi * c.ep), 1.0 / 12.0) * modulo /
                          (1.0 - static_cast<double>(c.nu) * c.nu) * c.etaT / c.d;
        const Single quote[] = {50, 150, 150, 400};
        const Single valori[] = {ctx.StratiWinklerPali[1].KoSuperiore, ctx.StratiWinklerPali[1].KoInferiore,
                                 ctx.StratiWinklerPali[2].KoSuperiore, ctx.StratiWinklerPali[2].KoInferiore};
        for (int i = 0; i < 4; ++i) {
            // The arctangent makes Ko grow with depth towards pi/2 times ko. The depth is divided
            // by the shaft diameter below 150 as well, although the bulb is twice as wide.
            const double atteso = ko * std::atan(quote[i] / c.d);
            EXPECT_NEAR(valori[i], atteso, 2e-7 * std::fabs(atteso) + 1e-30) << "metodo " << c.metodo << " " << i;
        }
    }
}

// --- Shaft resistance ---------------------------------------------------------------

struct ContestoManuale {
    // Two layers 0-200-400 of one soil and the tip layer from 400; the pile
    // head at 0, the tip at 400.
    static void Imposta(ContestoWinklerPalo& c, const Terreno& t) {
        // Starts from an empty context, so results and diameters of an earlier case cannot remain.
        // Any diameter a test wants other than 60 has to be set after this call.
        c = ContestoWinklerPalo{};
        c.ElementoWinkler = 1;
        c.DiametroPaloWinkler = 60;
        // Reads the model, so the element must exist before Imposta is called. The bulb is never
        // taken narrower than the 60 of the shaft.
        c.DiametroBulboWinkler = Mod.Elementi[1].DiametroBulbo < 60 ? 60 : Mod.Elementi[1].DiametroBulbo;
        c.StratiWinklerPali.ridimensiona(3);
        c.NumStratiWinkler = 3;
        vantora::Strato s;
        s.Terreno = t;
        s.Spessore = 200;
        c.StratiWinklerPali[1] = {0, 0, 0, 200, 0, 0, -1, s};
        c.StratiWinklerPali[2] = {200, 0, 0, 400, 0, 0, -1, s};
        c.StratiWinklerPali[3] = {400, 0, 0, 2000, 0, 0, -1, s};
    }
};

TEST_F(WinklerPaloSingoloTest, RegoleInfissoTrivellatoEPhiOltre45) {
    // Pile type 1 uses K = 1 - tan^2(phi) and tan(delta) = 0.75 tan(phi): at 30 degrees 2/3 and
    // 0.433. Type 2 has K = 0.5 and the full tan(30) = 0.577. Above 45 degrees tan(phi) exceeds 1,
    // so K for type 1 turns negative, about -0.42 at 50 degrees, and is expected to stay so
    // without a lower limit.
    struct Caso {
        Long tipoPalo;
        Single phi;
        double k, tanDelta;
    } casi[] = {{1, 30, 2.0 / 3.0, 0.4330127}, {2, 30, 0.5, 0.5773503}, {1, 50, 1 - std::pow(std::tan(50 * kPi / 180), 2),
                                                                          0.75 * std::tan(50 * kPi / 180)}};
    for (const Caso& c : casi) {
        PaloProva p;
        p.tipoPalo = c.tipoPalo;
        p.quotaBase = 0;
        p.lunghezza = 400;
        Terreno t = Sabbia(c.phi, 0.002f);
        t.C = 0.1f;
        t.Alfa = 0.8f;
        Palo(p, {{5000, t}});
        Mod.Elementi[1].EffGruppoV = 0.9f;
        ContestoManuale::Imposta(ctx, t);
        const ResistenzaLateraleWinkler r = ResistenzaLateralePalo(ctx, 0, 0, 400, 400);
        const double ca = 0.1 * static_cast<double>(0.8f);
        const double s200 = static_cast<double>(200.0f * 0.002f);
        // Group efficiency 0.9 over the lateral safety factor 3. The friction stored in the layers
        // includes this factor, while the Rs returned by the function is the limit value without
        // it.
        const double fattore = 0.9f / 3.0;
        EXPECT_NEAR(ctx.StratiWinklerPali[1].AttritoSuperiore, ca * fattore, 1e-7);
        EXPECT_NEAR(ctx.StratiWinklerPali[1].AttritoInferiore, (ca + c.tanDelta * c.k * s200) * fattore, 2e-7);
        EXPECT_NEAR(ctx.StratiWinklerPali[2].AttritoInferiore, (ca + c.tanDelta * c.k * 2 * s200) * fattore, 2e-7);
        // Friction is linear within a layer, so the value at mid-depth times the lateral area is
        // exact: s200/2 for the first layer and 1.5 s200 for the second. In the first case the two
        // values are 0.138 and 0.253, and Rs is 37699 x 0.391, about 14738.
        const double rs = 200 * kPi * 60 * (ca + c.tanDelta * c.k * s200 / 2) +
                          200 * kPi * 60 * (ca + c.tanDelta * c.k * 1.5 * s200);
        EXPECT_NEAR(r.Rs, rs, 1e-5 * std::fabs(rs)) << c.tipoPalo << " " << c.phi;
        // Friction that turns negative through K still goes into Rs, which is why the tolerance
        // above uses the absolute value. Rn is fed by the soil's AttritoNegativo flag, which is
        // not set here.
        EXPECT_EQ(r.Rn, 0.0f);
        if (c.phi > 45) {
            // With phi at 50 the friction term lowers the resistance, so it ends below the
            // adhesion alone, and at this depth below zero.
            EXPECT_LT(ctx.StratiWinklerPali[2].AttritoInferiore, ca * fattore);
        }
    }
}

TEST_F(WinklerPaloSingoloTest, AttritoNegativoNegativoESommaASe) {
    PaloProva p;
    p.quotaBase = 0;
    p.lunghezza = 400;
    Terreno t = Argilla(0.4f);
    t.AttritoNegativo = 1;
    Palo(p, {{5000, t}});
    ContestoManuale::Imposta(ctx, t);
    const ResistenzaLateraleWinkler r = ResistenzaLateralePalo(ctx, 0, 0, 400, 400);
    // Half the cohesion of 0.4, so 0.2. In the layers it appears with a minus sign and divided by
    // 3; in Rn it is positive and undivided, 400 x pi x 60 x 0.2, about 15080.
    const double tau = 0.5 * static_cast<double>(0.4f);
    EXPECT_NEAR(ctx.StratiWinklerPali[1].AttritoSuperiore, -tau / 3, 1e-7);
    EXPECT_NEAR(ctx.StratiWinklerPali[2].AttritoInferiore, -tau / 3, 1e-7);
    EXPECT_EQ(r.Rs, 0.0f);
    EXPECT_NEAR(r.Rn, 400 * kPi * 60 * tau, 1e-3);
}

TEST_F(WinklerPaloSingoloTest, BulboIniettato) {
    // Below 0.5 the resistance is proportional to the cohesion, with slope 0.133 for injection 2
    // and 0.275 for injection 3: 0.3 x 0.133 = 0.0399.
    EXPECT_NEAR(ResistenzaBulboIniettato(0.3, 2), 0.0399, 1e-12);
    EXPECT_NEAR(ResistenzaBulboIniettato(0.3, 3), 0.0825, 1e-12);
    EXPECT_NEAR(ResistenzaBulboIniettato(0.5, 2), 0.0665, 1e-12);  // the two pieces meet
    EXPECT_NEAR(ResistenzaBulboIniettato(0.5, 3), 0.1375, 1e-12);
    // Just under 0.5 the value must approach the one at 0.5, so the change of formula causes no
    // jump.
    EXPECT_NEAR(ResistenzaBulboIniettato(0.4999999, 2), 0.0665, 1e-7);

    struct Caso {
        Long iniezione;
        Terreno suolo;
        double tauTop, tauBottom;  // daN/cm2, limit values in the bulb layer (layer 2)
    };
    Terreno sabbia = Sabbia(30, 0.002f);
    sabbia.C = 0.05f;
    const double s200 = static_cast<double>(200.0f * 0.002f);
    const double kp = 3.0;  // tan^2(45 + 15)
    // In clay the layer value is ten times what ResistenzaBulboIniettato gives for the same
    // cohesion: 0.0399 becomes 0.399, constant with depth. In sand it follows the overburden: (3 x
    // 0.4 + 2 x 0.05 x 1.732) / 10, about 0.137 at the top of the bulb, and 0.257 at its bottom.
    Caso casi[] = {{2, Argilla(0.3f), 0.399, 0.399},
                   {3, Argilla(0.3f), 0.825, 0.825},
                   {2, sabbia, (kp * s200 + 2 * 0.05 * std::sqrt(kp)) / 10, (kp * 2 * s200 + 2 * 0.05 * std::sqrt(kp)) / 10}};
    for (const Caso& c : casi) {
        PaloProva p;
        p.tipoPalo = 3;
        p.iniezione = c.iniezione;
        p.quotaBase = 0;
        p.lunghezza = 400;
        p.diametro = 20;
        p.diametroBulbo = 30;
        p.lunghezzaBulbo = 200;
        Palo(p, {{5000, c.suolo}});
        ContestoManuale::Imposta(ctx, c.suolo);
        // Replaces the 60 that Imposta has just written, so these two lines must follow it.
        ctx.DiametroPaloWinkler = 20;
        ctx.DiametroBulboWinkler = 30;
        const ResistenzaLateraleWinkler r = ResistenzaLateralePalo(ctx, 0, 0, 200, 400);
        // The 1.5 is bulb over shaft diameter, 30/20. The stored friction refers to the shaft
        // perimeter, so multiplying it by pi x 20 gives the force that acts on the wider bulb; the
        // 3 is the safety factor.
        EXPECT_NEAR(ctx.StratiWinklerPali[2].AttritoSuperiore, c.tauTop * 1.5 / 3, 1e-6) << c.iniezione;
        EXPECT_NEAR(ctx.StratiWinklerPali[2].AttritoInferiore, c.tauBottom * 1.5 / 3, 1e-6) << c.iniezione;
        // Rb uses the real bulb perimeter, pi x 30, and the limit stress, so neither the 1.5 nor
        // the 3 appears.
        EXPECT_NEAR(r.Rb, 200 * kPi * 30 * (c.tauTop + c.tauBottom) / 2, 1e-5 * r.Rb);
        EXPECT_EQ(ctx.PrimoStratoWinkler, 2);  // left at the bulb range
        EXPECT_EQ(ctx.StratoPuntaWinkler, 3);
    }
}

TEST_F(WinklerPaloSingoloTest, MicropaloSenzaIniezioneOBulboNullo) {
    // Without injection the whole embedded length is shaft (perimeter pi D),
    // whatever the bulb length; with injection and no bulb length the bulb
    // range is empty.
    struct Caso {
        Long iniezione;
        Single lunghezzaBulbo;
        double rs, rb;
    } casi[] = {{1, 200, 400 * kPi * 20 * 0.5 * 0.4, 0}, {2, 0, 400 * kPi * 20 * 0.5 * 0.4, 0},
                {3, 0, 400 * kPi * 20 * 0.5 * 0.4, 0}};
    for (const Caso& c : casi) {
        PaloProva p;
        p.tipoPalo = 3;
        p.iniezione = c.iniezione;
        p.quotaBase = 0;
        p.lunghezza = 400;
        p.diametro = 20;
        p.diametroBulbo = 30;
        p.lunghezzaBulbo = c.lunghezzaBulbo;
        Palo(p, {{5000, Argilla(0.4f)}});
        // The soil is read back from the model, so Palo has to come first.
        ContestoManuale::Imposta(ctx, Mod.Strati(1, 1).Terreno);
        ctx.DiametroPaloWinkler = 20;
        ctx.DiametroBulboWinkler = 30;
        // Without injection the split at 200 is passed but must have no effect. With a bulb length
        // of 0 the split falls on the tip at 400, and the whole 400 is again shaft: 400 x pi x 20
        // x 0.2, about 5027.
        const Single zBulbo = 400 - c.lunghezzaBulbo;
        const ResistenzaLateraleWinkler r = ResistenzaLateralePalo(ctx, 0, 0, zBulbo, 400);
        EXPECT_NEAR(r.Rs, c.rs, 1e-5 * c.rs) << c.iniezione;
        EXPECT_EQ(r.Rb, static_cast<Single>(c.rb)) << c.iniezione;
    }
}

// --- Working loads, statuses, shortening ----------------------------------------------

TEST_F(WinklerPaloSingoloTest, TrivellatoInArgillaSoloFustoPuntaVincolata) {
    // Option 3 counts the shaft only, so the tip load is zero before the restraint at the foot
    // comes into play.
    Imp.OpzioneAssialePali = 3;
    for (const Single gammaP : {0.0f, 0.0025f}) {
        PaloProva p;
        p.quotaBase = 100;
        p.lunghezza = 1200;
        p.diametro = 60;
        Palo(p, {{5000, Argilla(0.8f)}});
        Mod.Elementi[1].VincoloPiedeVert = 1;
        Mod.Elementi[1].PesoPalo = gammaP;
        Mod.Elementi[1].EffGruppoV = 0.9f;
        const CostantiWinklerPaloRisultato r = CostantiWinklerPalo(ctx, 1);
        ASSERT_EQ(r.Stato, 0);
        // 0.5 x 0.8 x 0.9 / 3 = 0.12, uniform along the pile because clay friction does not depend
        // on depth.
        const double tau = 0.5 * static_cast<double>(0.8f) * static_cast<double>(0.9f) / 3;
        for (Long k = 1; k <= r.Profilo.NumPunti; ++k) EXPECT_NEAR(r.Profilo.AttritoLaterale[k], tau, 1e-7);
        EXPECT_EQ(r.Profilo.CaricoPunta, 0.0f);
        EXPECT_EQ(r.CaricoPuntaSuolo, 0.0f);
        const double area = 60.0 * 60 * kPi / 4;
        const double w = area * 1200 * gammaP;
        const double s1 = tau * kPi * 60 * 1200;
        // The pile's own weight reduces the load that can be applied at the head, but the soil
        // still receives the full shaft force. With unit weight 0.0025 this is 27143 - 8482, about
        // 18661.
        EXPECT_NEAR(r.Profilo.PortataMax, s1 - w, 1e-5 * s1);
        EXPECT_NEAR(r.CaricoLateraleSuolo, s1, 1e-5 * s1);
        // The axial force falls in a straight line from the head load to zero at the tip, so the
        // shortening is half of PL/EA. Without weight it is 0.0192, with weight about 0.0132.
        const double atteso = (s1 - w) * 1200 / (2 * 300000 * area);
        EXPECT_NEAR(r.Profilo.Accorciamento, atteso, 2e-5 * atteso) << gammaP;
    }
}

TEST_F(WinklerPaloSingoloTest, SoloPuntaAccorciamentoPLSuEA) {
    Imp.OpzioneAssialePali = 2;
    PaloProva p;
    p.quotaBase = 100;
    p.lunghezza = 1000;
    Palo(p, {{5000, Sabbia(32)}});
    // With no weight and no friction the axial force is the same in each section, which is what
    // makes plain PL/EA the exact answer.
    Mod.Elementi[1].PesoPalo = 0;
    const CostantiWinklerPaloRisultato r = CostantiWinklerPalo(ctx, 1);
    ASSERT_EQ(r.Stato, 0);
    ASSERT_GT(r.Qp, 0.0f);
    for (Long k = 1; k <= r.Profilo.NumPunti; ++k) EXPECT_EQ(r.Profilo.AttritoLaterale[k], 0.0f);
    // T is the tip resistance Qp over a safety factor of 3. With the tip free and the shaft left
    // out, the same value has to appear as the head load and as the load passed to the soil.
    EXPECT_NEAR(r.T, r.Qp / 3.0, 1e-6 * r.Qp);
    EXPECT_EQ(r.Profilo.PortataMax, r.T);
    EXPECT_EQ(r.CaricoPuntaSuolo, r.T);
    const double atteso = r.T * 1000.0 / (300000.0 * 60 * 60 * kPi / 4);
    EXPECT_NEAR(r.Profilo.Accorciamento, atteso, 1e-6 * atteso);
}

TEST_F(WinklerPaloSingoloTest, BulboUsaDbeSottoZb) {
    Imp.OpzioneAssialeMicropali = 2;  // tip only: the section alone decides
    PaloProva p;
    p.tipoPalo = 3;
    p.iniezione = 2;
    p.quotaBase = 0;
    p.lunghezza = 1000;
    p.diametro = 20;
    p.diametroBulbo = 40;
    p.lunghezzaBulbo = 400;
    Palo(p, {{5000, Sabbia(32)}});
    Mod.Elementi[1].PesoPalo = 0;
    const CostantiWinklerPaloRisultato r = CostantiWinklerPalo(ctx, 1);
    ASSERT_EQ(r.Stato, 0);
    const double a = 20.0 * 20 * kPi / 4, ab = 40.0 * 40 * kPi / 4;
    // The same force crosses 600 of shaft with diameter 20 and 400 of bulb with diameter 40. The
    // bulb has four times the area, so it shortens a quarter as much per unit length; using the
    // shaft section throughout would give too large a result.
    const double atteso = r.Profilo.PortataMax * (600.0 / (300000 * a) + 400.0 / (300000 * ab));
    EXPECT_NEAR(r.Profilo.Accorciamento, atteso, 1e-6 * atteso);
}

TEST_F(WinklerPaloSingoloTest, StatiAiConfini) {
    // Shaft only, no resistance and no weight: S1 + T + S2 - S3 - W = 0 exactly -> 23.
    Imp.OpzioneAssialePali = 3;
    PaloProva p;
    p.quotaBase = 0;
    p.lunghezza = 600;
    Palo(p, {{5000, Argilla(0)}});
    Mod.Elementi[1].PesoPalo = 0;
    CostantiWinklerPaloRisultato r = CostantiWinklerPalo(ctx, 1);
    EXPECT_EQ(r.Stato, kStatoPortataInferiorePeso);
    // A failed check has to leave the whole profile at its default, so no partly filled values
    // reach the caller.
    EXPECT_EQ(r.Profilo, ProfiloWinklerPalo{});
    EXPECT_EQ(r.CaricoLateraleSuolo, 0.0f);

    // Equal layers with and without negative friction: S1 + S2 - S3 = 0 exactly -> 24.
    Imp.OpzioneAssialePali = 1;
    Terreno negativo = Argilla(0.5f);
    negativo.AttritoNegativo = 1;
    // The first two layers end at 600, exactly at the tip, so one carries the pile and the other
    // drags it down over equal lengths with equal cohesion.
    Palo(p, {{300, negativo}, {300, Argilla(0.5f)}, {5000, Sabbia(34)}});
    Mod.Elementi[1].PesoPalo = 0;
    r = CostantiWinklerPalo(ctx, 1);
    EXPECT_EQ(r.S1, r.S3);
    // Tip resistance is available, so the status comes from the shaft balance alone: a good tip
    // does not make up for shaft friction that is cancelled out.
    EXPECT_GT(r.T, 0.0f);
    EXPECT_EQ(r.Stato, kStatoAttritoNegativoEccessivo);
    EXPECT_EQ(r.Profilo.NumPunti, 0);
    EXPECT_EQ(r.CaricoPuntaSuolo, 0.0f);

    // Tip only: S1 + S2 - S3 = 0 but no negative friction: the test is skipped.
    Imp.OpzioneAssialePali = 2;
    // Only the option changed; the model with its negative friction layer is the one built above.
    r = CostantiWinklerPalo(ctx, 1);
    EXPECT_EQ(r.S3, 0.0f);
    EXPECT_EQ(r.Stato, 0);
    EXPECT_GT(r.Profilo.NumPunti, 0);
}

TEST_F(WinklerPaloSingoloTest, PuntaVincolataTieneCaricoPuntaSenzaPassarloAlSuolo) {
    PaloProva p;
    Palo(p, {{5000, Sabbia(32)}});
    Mod.Elementi[1].VincoloPiedeVert = 1;
    const CostantiWinklerPaloRisultato r = CostantiWinklerPalo(ctx, 1);
    ASSERT_EQ(r.Stato, 0);
    EXPECT_GT(r.Profilo.CaricoPunta, 0.0f);
    // The profile keeps the tip load, since the pile still carries it down to the foot. The soil
    // gets none because the restraint takes it.
    EXPECT_EQ(r.Profilo.CaricoPunta, r.T);
    EXPECT_EQ(r.CaricoPuntaSuolo, 0.0f);
}

TEST_F(WinklerPaloSingoloTest, TrattoSvettanteSenzaKoAttritoNeAccorciamento) {
    Imp.OpzioneAssialePali = 3;
    PaloProva p;
    p.quotaBase = 100;
    p.lunghezza = 1000;
    p.svettante = 200;
    Palo(p, {{5000, Argilla(0.5f)}});
    const CostantiWinklerPaloRisultato r = CostantiWinklerPalo(ctx, 1);
    ASSERT_EQ(r.Stato, 0);
    // The first 200 stand free, so the profile starts at the first embedded point, still measured
    // from the head.
    EXPECT_EQ(r.Profilo.Profondita[1], 200.0f);
    EXPECT_EQ(r.Profilo.Profondita[r.Profilo.NumPunti], 1000.0f);
    // Friction acts on 1000 - 200 = 800 only: 0.5 x 0.5 / 3 x pi x 60 x 800, about 12566.
    const double s1 = 0.5 * 0.5 / 3 * kPi * 60 * 800;
    EXPECT_NEAR(r.S1, s1, 1e-5 * s1);
}

// --- Data on which nothing can be formed ------------------------------------------------

TEST_F(WinklerPaloSingoloTest, DatiNonValidiDannoUnoStatoMaiUnProfilo) {
    struct Caso {
        const char* nome;
        Long stato;
        // Lambdas without captures convert to this plain function pointer, so each case can reach
        // only globals. They must run after the model is built, or the build would overwrite the
        // bad value.
        void (*modifica)();
    } casi[] = {
        {"stratigraphy missing", kStatoPuntaOltreStratigrafia, [] { Mod.Elementi[1].Strat.Id = 9; }},
        {"stratigraphy id twice", kStatoPuntaOltreStratigrafia, [] { Mod.Stratigrafie[1].Id = 1; }},
        {"tip at the bottom", kStatoPuntaOltreStratigrafia, [] { Mod.Elementi[1].LunghezzaPalo = 4900; }},
        {"free length = length", kStatoGeometriaPaloWinkler, [] { Mod.Elementi[1].TrattoSvettante = 1000; }},
        {"free length > length", kStatoGeometriaPaloWinkler, [] { Mod.Elementi[1].TrattoSvettante = 1200; }},
        {"length 0", kStatoGeometriaPaloWinkler, [] { Mod.Elementi[1].LunghezzaPalo = 0; }},
        {"length negative", kStatoGeometriaPaloWinkler, [] { Mod.Elementi[1].LunghezzaPalo = -10; }},
        {"head above the top", kStatoGeometriaPaloWinkler, [] { Mod.Elementi[1].QuotaBase = -50; }},
        {"diameter 0", kStatoGeometriaPaloWinkler, [] { Mod.Elementi[1].DiametroPalo = 0; }},
        {"pile modulus 0", kStatoDatiPaloWinkler, [] { Mod.Elementi[1].EPalo = 0; }},
        {"Poisson 1", kStatoDatiPaloWinkler, [] { Mod.Strati(1, 1).Terreno.Nu = 1; }},
        {"Poisson above 1", kStatoDatiPaloWinkler, [] { Mod.Strati(1, 1).Terreno.Nu = 1.5f; }},
        {"lateral safety factor 0", kStatoDatiPaloWinkler, [] { Imp.FSLateraleWinklerPali = 0; }},
    };
    for (const Caso& c : casi) {
        // The model is rebuilt in each pass so that bad element and soil data from one case do not
        // carry over into the next.
        ImpostaStratigrafie({{1, {{5000, Argilla(0.5f)}}}, {2, {{3000, Sabbia(30)}}}});
        PaloProva p;
        ImpostaPali({p}, {Combinazione(1, -1000)});
        Imp.OpzioneAssialePali = 3;
        c.modifica();
        // The context is shared by all the cases, so a failed run also must not disturb the next
        // one.
        const CostantiWinklerPaloRisultato r = CostantiWinklerPalo(ctx, 1);
        EXPECT_EQ(r.Stato, c.stato) << c.nome;
        EXPECT_EQ(r.Profilo, ProfiloWinklerPalo{}) << c.nome;
        EXPECT_EQ(r.CaricoPuntaSuolo, 0.0f) << c.nome;
        EXPECT_EQ(r.CaricoLateraleSuolo, 0.0f) << c.nome;
        // Each of these statuses must have a text to show the user.
        EXPECT_FALSE(TestoStatoElementoPalo(r.Stato).empty()) << c.nome;
    }
}

TEST_F(WinklerPaloSingoloTest, SoloFustoNonChiamaLaPortanzaDiPunta) {
    // A wedge beyond the stratigraphy would give 7 from the capacity service.
    PaloProva p;
    p.b = 4000;
    Palo(p, {{1500, Sabbia(30)}});
    CostantiWinklerPaloRisultato r = CostantiWinklerPalo(ctx, 1);
    EXPECT_EQ(r.Stato, kStatoCuneoOltreStratigrafia);
    EXPECT_EQ(r.Profilo, ProfiloWinklerPalo{});
    // The model and the oversized wedge stay as they were. Success with the shaft-only option
    // therefore shows that the tip capacity, and its stratigraphy check, is not evaluated at all.
    Imp.OpzioneAssialePali = 3;
    r = CostantiWinklerPalo(ctx, 1);
    EXPECT_EQ(r.Stato, 0);
    EXPECT_EQ(r.T, 0.0f);
    EXPECT_EQ(r.Profilo.CaricoPunta, 0.0f);
}

}  // namespace
