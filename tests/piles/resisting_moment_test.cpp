// Resisting moment of a pile section: bar layout, design strengths, the
// action handed to the section check, the verdicts and the failed set-ups.
//
// Reference section: D = 60 cm, 8 bars of 16 mm, stirrups 8 mm, cover 3.5 cm,
// C25/30 (row 4, fck 249 daN/cm²) and B450C (row 4, fyk 4500 daN/cm²), new
// material. By hand (see section_solver_test.cpp for the working, with the
// concrete's law reaching 0.85·f'cd = 14.11 MPa): resisting moment in simple
// bending 147.311 kN·m under the NTC limits (εud = 0.0675) and 145.264 kN·m
// under the 1996 limits (εud = 0.010); squash load 4596.224 kN; tensile
// capacity 629.411 kN.

#include "piles/sections/resisting_moment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "tests/piles/sezione_esatta.h"

namespace vantora {
namespace {

class MomentoResistente : public ::testing::Test {
protected:
    void SetUp() override {
        normativa_ = Mod.Normativa;
        lingua_ = Mod.LinguaInglese;
        Mod.Normativa = 5;
        Mod.LinguaInglese = 0;
        ImpostaMessaggi(&registro);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Mod.Normativa = normativa_;
        Mod.LinguaInglese = lingua_;
    }

    static SezionePalo Sezione() {
        SezionePalo s = SezionePaloDefault();
        s.Nome = "Palo P1";
        s.Diametro = 60;
        s.NumeroBarre = 8;
        s.DiametroBarre = 1.6f;
        s.DiametroStaffe = 0.8f;
        s.Copriferro = 3.5f;
        s.Calcestruzzo = 4;  // C25/30
        s.Acciaio = 4;       // B450C
        s.Esistente = 0;
        s.Stato = kSezioneAssegnata;
        return s;
    }

    RegistroMessaggi registro;

private:
    Integer normativa_ = 0;
    Integer lingua_ = 0;
};

// Moments in daN cm of the hand values.
constexpr double kFlessioneNtc = 147.311 * 10000;
constexpr double kFlessioneDm96 = 145.264 * 10000;

TEST_F(MomentoResistente, PosizioneBarre) {
    ContestoSezionePalo ctx;
    PosizioneBarre(ctx, 8, 60, 16, 3.5f, 8);
    // r = (60 − 2·(0.8 + 3.5 + 0.8))/2 = 24.9 cm.
    EXPECT_EQ(ctx.NumeroBarre, 8);
    const struct {
        int i;
        double x, y;
    } attese[] = {{0, 5.1, 30}, {2, 30, 5.1}, {4, 54.9, 30}, {6, 30, 54.9}};
    for (const auto& a : attese) {
        EXPECT_NEAR(ctx.BarreX[a.i], a.x, 1e-5) << a.i;
        EXPECT_NEAR(ctx.BarreY[a.i], a.y, 1e-5) << a.i;
    }
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(ctx.BarreArea[i], 2.010619, 1e-6);
    EXPECT_EQ(ctx.BarreArea[8], 0);

    // 201 bars fit; 202 do not, and nothing is stored.
    PosizioneBarre(ctx, kMaxBarreSezione, 60, 16, 3.5f, 8);
    EXPECT_EQ(ctx.NumeroBarre, kMaxBarreSezione);
    ContestoSezionePalo vuoto;
    try {
        PosizioneBarre(vuoto, kMaxBarreSezione + 1, 60, 16, 3.5f, 8);
        ADD_FAILURE() << "202 bars accepted";
    } catch (const ErroreSezionePalo& e) {
        EXPECT_EQ(e.numero(), 9);
    }
    EXPECT_EQ(vuoto.NumeroBarre, 0);
    EXPECT_EQ(vuoto.BarreArea[0], 0);
    // No bars: nothing but the count.
    PosizioneBarre(vuoto, 0, 60, 16, 3.5f, 8);
    EXPECT_EQ(vuoto.NumeroBarre, 0);
}

TEST_F(MomentoResistente, ResistenzeProgetto) {
    struct Caso {
        Integer esistente;
        Single fcc, fcs;
        double fcd, fyd, gammaC, gammaS;  // MPa
    };
    const Caso casi[] = {
        {0, 1.35f, 1.35f, 16.6, 391.304347826, 1.5, 1.15},
        {2, 1.35f, 1.35f, 16.6, 391.304347826, 1.5, 1.15},  // only 1 means existing
        {1, 1.35f, 1.2f, 249.0 / static_cast<double>(1.35f) / 10, 4500.0 / static_cast<double>(1.2f) / 10, 1.0, 1.0},
    };
    for (const Caso& c : casi) {
        ContestoSezionePalo ctx;
        ctx.MaterialeAcciaio = *DatiAcciaio(4);
        ctx.MaterialeCalcestruzzo = *DatiCalcestruzzo(4);
        ctx.FCCalcestruzzo = c.fcc;
        ctx.FCAcciaio = c.fcs;
        ResistenzeProgetto(ctx, c.esistente);
        EXPECT_NEAR(ctx.Fcd, c.fcd, 1e-9) << c.esistente;
        EXPECT_NEAR(ctx.Fyd, c.fyd, 1e-6) << c.esistente;
        EXPECT_DOUBLE_EQ(ctx.GammaC, c.gammaC);
        EXPECT_DOUBLE_EQ(ctx.GammaS, c.gammaS);
        EXPECT_DOUBLE_EQ(ctx.Fck, 24.9);
        EXPECT_DOUBLE_EQ(ctx.Fyk, 450.0);
    }
    ContestoSezionePalo ctx;
    ctx.MaterialeAcciaio = *DatiAcciaio(4);
    ctx.MaterialeCalcestruzzo = *DatiCalcestruzzo(4);
    ctx.FCCalcestruzzo = 1.35f;
    ctx.FCAcciaio = 0;
    try {
        ResistenzeProgetto(ctx, 1);
        ADD_FAILURE() << "confidence factor 0 accepted";
    } catch (const ErroreCalcolo& e) {
        EXPECT_EQ(e.numero(), 11);
    }
}

TEST_F(MomentoResistente, AzionePassata) {
    struct Caso {
        Single n, m2, m1;
        std::array<double, 6> attesa;
    };
    const Caso casi[] = {
        {0, 0, 10000, {1, 1e-8, 1e-8, 0, 0, 0}},  // simple bending as the transverse capacity asks it
        {-150000, 5e-5f, -20000, {-2, 1e-8, 1500, 0, 0, 0}},
        {30000, 25000, 0, {1e-8, 2.5, -300, 0, 0, 0}},
    };
    for (const Caso& c : casi) {
        const auto a = AzioneSezione(c.n, c.m2, c.m1);
        for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(a[i], c.attesa[i]) << c.n << " " << i;
    }
}

TEST_F(MomentoResistente, FlessioneSemplice) {
    struct Caso {
        Integer normativa;
        Single m1;
        double atteso;
    };
    const Caso casi[] = {{5, 10000, kFlessioneNtc}, {5, -10000, kFlessioneNtc}, {2, 10000, kFlessioneNtc},
                         {0, 10000, kFlessioneDm96}};
    for (const Caso& c : casi) {
        Mod.Normativa = c.normativa;
        ContestoSezionePalo ctx;
        ASSERT_TRUE(SetGeometriaPalo(ctx, Sezione()));
        EXPECT_EQ(ctx.Normativa, c.normativa);
        double my = 0;
        EXPECT_EQ(MomentoResistentePalo(ctx, 0, 0, c.m1, 0, my), 0);
        EXPECT_LT(std::fabs(my - c.atteso) / c.atteso, 1e-5) << c.normativa << ": " << my;
        EXPECT_EQ(my, static_cast<double>(static_cast<float>(my)));  // single precision
    }
    EXPECT_TRUE(registro.messaggi.empty());
}

// Resisting moments of whole pile sections against the independent
// strain-compatibility computation of sezione_esatta.h, whose data are written
// here from the section: bars on their circle, f'cd = fck/1.5 (new material)
// or fck/FCc (existing), fyd = fyk/1.15 or fyk/FCs, the concrete's law
// reaching 0.85·f'cd. Simple bending and under the pile's axial force, 8 to
// 16 bars and none, new and existing material, the NTC limits and the 1996
// ones (where the steel's strain limit governs).
TEST_F(MomentoResistente, SezioniControCalcoloIndipendente) {
    struct Caso {
        const char* nome;
        Integer normativa;
        Single D;
        Integer barre;
        Single fiBarre;      // cm
        Integer calcestruzzo;
        double fck;          // daN/cm², the table's value of the row
        Integer acciaio;
        double fyk;          // daN/cm²
        Integer esistente;
        Single fcc, fcs;
        Single N;            // daN, negative in compression
    };
    const Caso casi[] = {
        {"60, 8 barre 16, flessione semplice", 5, 60, 8, 1.6f, 4, 249, 4, 4500, 0, 0, 0, 0},
        {"60, 8 barre 16, N 1000 kN", 5, 60, 8, 1.6f, 4, 249, 4, 4500, 0, 0, 0, -100000},
        {"60, 8 barre 16, trazione 200 kN", 5, 60, 8, 1.6f, 4, 249, 4, 4500, 0, 0, 0, 20000},
        {"80, 12 barre 20, flessione semplice", 5, 80, 12, 2.0f, 5, 290, 4, 4500, 0, 0, 0, 0},
        {"80, 12 barre 20, N 2500 kN", 4, 80, 12, 2.0f, 5, 290, 4, 4500, 0, 0, 0, -250000},
        {"100, 16 barre 24, flessione semplice", 6, 100, 16, 2.4f, 7, 332, 4, 4500, 0, 0, 0, 0},
        {"100, 16 barre 24, N 4000 kN", 2, 100, 16, 2.4f, 7, 332, 4, 4500, 0, 0, 0, -400000},
        {"60 senza barre, N 2000 kN", 5, 60, 0, 1.6f, 4, 249, 4, 4500, 0, 0, 0, -200000},
        {"esistente, 12 barre 16, flessione semplice", 5, 60, 12, 1.6f, 3, 208, 3, 4300, 1, 1.35f, 1.2f, 0},
        {"esistente, 12 barre 16, N 800 kN", 5, 60, 12, 1.6f, 3, 208, 3, 4300, 1, 1.35f, 1.2f, -80000},
        {"DM96, 8 barre 16: limite dell'acciaio, flessione", 0, 60, 8, 1.6f, 4, 249, 4, 4500, 0, 0, 0, 0},
        {"DM96, 8 barre 16: limite dell'acciaio, N 300 kN", 0, 60, 8, 1.6f, 4, 249, 4, 4500, 0, 0, 0, -30000},
    };
    for (const Caso& c : casi) {
        Mod.Normativa = c.normativa;
        SezionePalo s = Sezione();
        s.Diametro = c.D;
        s.NumeroBarre = c.barre;
        s.DiametroBarre = c.fiBarre;
        s.Calcestruzzo = c.calcestruzzo;
        s.Acciaio = c.acciaio;
        s.Esistente = c.esistente;
        s.FCCalcestruzzo = c.fcc;
        s.FCAcciaio = c.fcs;
        ContestoSezionePalo ctx;
        ASSERT_TRUE(SetGeometriaPalo(ctx, s)) << c.nome;
        double my = 0;
        EXPECT_EQ(MomentoResistentePalo(ctx, c.N, 0, 10000, 0, my), 0) << c.nome;

        prova::SezioneEsatta e;
        e.R = c.D / 2.0;
        e.barre = prova::BarreSulCerchio(c.barre, c.D, 10.0 * c.fiBarre, 3.5, 8.0);
        const bool esistente = c.esistente == 1;
        e.fcdPrimo = c.fck / (esistente ? static_cast<double>(c.fcc) : 1.5) / 10;
        e.fyd = c.fyk / (esistente ? static_cast<double>(c.fcs) : 1.15) / 10;
        e.eud = c.normativa == 0 ? 0.010 : 0.0675;
        const double atteso = 10000 * prova::MomentoUltimoEsatto(e, -static_cast<double>(c.N) / 100);
        EXPECT_GT(atteso, 1e6) << c.nome;
        EXPECT_LT(std::fabs(my - atteso) / atteso, 1e-5) << c.nome << ": " << my << " against " << atteso;
    }
    EXPECT_TRUE(registro.messaggi.empty());
}

// Verdicts: demand against the resisting moment at the pile's axial force.
TEST_F(MomentoResistente, Verdetti) {
    ContestoSezionePalo ctx;
    ASSERT_TRUE(SetGeometriaPalo(ctx, Sezione()));
    // Resisting moment at 1000 kN of compression, straight from the solver.
    std::array<double, 12> r{};
    ASSERT_EQ(ctx.Solutore.Esegui(kOperazioneMomentoResistente, AzioneSezione(-100000, 0, 1), r), 1);
    const double m1000 = 10000 * std::hypot(r[2], r[3]);
    EXPECT_GT(m1000, kFlessioneNtc);  // below the balanced point, compression helps

    struct Caso {
        const char* nome;
        Single n, m1;
        Integer esito;
        double my;  // expected moment, daN cm; < 0: positive, not checked further
    };
    const Caso casi[] = {
        {"compresso, verificato", -100000, static_cast<Single>(0.95 * m1000), 0, m1000},
        {"compresso, non verificato", -100000, static_cast<Single>(1.05 * m1000), -1, m1000},
        {"teso, verificato", 30000, 500000, 0, -1},
        {"oltre lo schiacciamento", -600000, 100000, -1, 0},
        {"oltre la trazione delle barre", 70000, 100000, -1, -1},
        {"solo sforzo normale", -100000, 0, 0, m1000},
    };
    for (const Caso& c : casi) {
        double my = 12345;
        EXPECT_EQ(MomentoResistentePalo(ctx, c.n, 0, c.m1, 7, my), c.esito) << c.nome;
        if (c.my >= 0)
            EXPECT_NEAR(my, c.my, 1e-5 * std::max(c.my, 1.0)) << c.nome;
        else
            EXPECT_GT(my, 0.0) << c.nome;
    }
    // Beyond the bars' tension the moment is that of the edge of the domain
    // on the ray through the action, smaller than the capacity at zero force.
    double my = 0;
    MomentoResistentePalo(ctx, 70000, 0, 100000, 0, my);
    EXPECT_LT(my, kFlessioneNtc);
}

// Actions that are not numbers fail the check with a zero moment, without
// an error.
TEST_F(MomentoResistente, AzioniNonNumeriche) {
    ContestoSezionePalo ctx;
    ASSERT_TRUE(SetGeometriaPalo(ctx, Sezione()));
    const Single nan = NAN, inf = INFINITY;
    const Single casi[][3] = {{nan, 0, 10000}, {0, 0, nan}, {0, inf, 10000}, {-inf, 0, 10000}};
    for (const auto& c : casi) {
        double my = 12345;
        EXPECT_EQ(MomentoResistentePalo(ctx, c[0], c[1], c[2], 0, my), -1);
        EXPECT_EQ(my, 0.0);
    }
    EXPECT_TRUE(registro.messaggi.empty());
}

// A ratio of exactly 1 passes; the next representable demand fails.
TEST_F(MomentoResistente, RapportoUnitario) {
    ContestoSezionePalo ctx;
    ASSERT_TRUE(SetGeometriaPalo(ctx, Sezione()));
    std::array<double, 12> r{};
    ASSERT_EQ(ctx.Solutore.Esegui(kOperazioneMomentoResistente, AzioneSezione(-50000, 0, 1), r), 1);
    const float capacita = static_cast<float>(std::hypot(r[2], r[3]));
    // The demand in single precision is float(M1/10000): find M1 giving
    // exactly the capacity.
    float m1 = capacita * 10000.0f;
    for (int i = 0; i < 20 && static_cast<float>(static_cast<double>(m1) / 10000) != capacita; ++i)
        m1 = std::nextafter(m1, static_cast<float>(static_cast<double>(m1) / 10000) < capacita ? 1e30f : 0.0f);
    ASSERT_EQ(static_cast<float>(static_cast<double>(m1) / 10000), capacita);
    double my = 0;
    EXPECT_EQ(MomentoResistentePalo(ctx, -50000, 0, m1, 0, my), 0);
    float oltre = m1;
    while (static_cast<float>(static_cast<double>(oltre) / 10000) == capacita) oltre = std::nextafter(oltre, 1e30f);
    EXPECT_EQ(MomentoResistentePalo(ctx, -50000, 0, oltre, 0, my), -1);
}

// A failed set-up is reported and leaves nothing of the previous section:
// every check then fails with a zero moment.
TEST_F(MomentoResistente, ImpostazioneFallita) {
    struct Caso {
        const char* nome;
        void (*guasta)(SezionePalo&);
        int numero;
        const char* descrizione;
    };
    const Caso casi[] = {
        {"calcestruzzo 11", [](SezionePalo& s) { s.Calcestruzzo = 11; }, 9, "Indice non compreso nell'intervallo"},
        {"calcestruzzo -1", [](SezionePalo& s) { s.Calcestruzzo = -1; }, 9, "Indice non compreso nell'intervallo"},
        {"acciaio 5", [](SezionePalo& s) { s.Acciaio = 5; }, 9, "Indice non compreso nell'intervallo"},
        {"202 barre", [](SezionePalo& s) { s.NumeroBarre = 202; }, 9, "Indice non compreso nell'intervallo"},
        {"barre negative", [](SezionePalo& s) { s.NumeroBarre = -3; }, 5, "Argomento non valido"},
        {"diametro insufficiente", [](SezionePalo& s) { s.Diametro = 10; }, 5, "Argomento non valido"},
        {"diametro nullo senza barre", [](SezionePalo& s) { s.Diametro = 0; s.NumeroBarre = 0; }, 5,
         "Argomento non valido"},
        {"esistente con FC nullo", [](SezionePalo& s) { s.Esistente = 1; s.FCCalcestruzzo = 0; }, 11,
         "Divisione per zero"},
    };
    for (const Caso& c : casi) {
        registro.messaggi.clear();
        ContestoSezionePalo ctx;
        ASSERT_TRUE(SetGeometriaPalo(ctx, Sezione()));
        double my = 0;
        ASSERT_EQ(MomentoResistentePalo(ctx, 0, 0, 10000, 0, my), 0);
        SezionePalo s = Sezione();
        c.guasta(s);
        EXPECT_FALSE(SetGeometriaPalo(ctx, s)) << c.nome;
        ASSERT_EQ(registro.messaggi.size(), 1u) << c.nome;
        const Messaggio& m = registro.messaggi[0];
        const std::string inizio =
            "Error Set Geometria Palo - " + std::to_string(c.numero) + "\r\n" + c.descrizione;
        EXPECT_EQ(m.testo.substr(0, inizio.size()), inizio) << c.nome << ": " << m.testo;
        EXPECT_EQ(m.icona, Icona::Avviso);
        EXPECT_EQ(m.titolo, "Vantora");
        EXPECT_FALSE(ctx.Solutore.Pronto()) << c.nome;
        my = 12345;
        EXPECT_EQ(MomentoResistentePalo(ctx, 0, 0, 10000, 0, my), -1) << c.nome;
        EXPECT_EQ(my, 0.0) << c.nome;
        EXPECT_EQ(MomentoResistentePalo(ctx, -100000, 0, 10000, 0, my), -1) << c.nome;
        EXPECT_EQ(my, 0.0) << c.nome;
    }
}

// The room that cover, stirrups and bars take across the section is
// 2 x (cover + stirrup) + bar: with 4, 1 and 2 cm that is 12 cm. A pile of
// 12 cm leaves the bars' circle no radius and is refused, naming the
// element, its diameter and that room; 12.01 cm fits. Without bars there is
// nothing to place. The set-up alone shows nothing and traps nothing: the
// caller decides.
TEST_F(MomentoResistente, SezioneSenzaSpazioPerLeArmature) {
    struct Caso {
        const char* nome;
        Single diametro;
        Integer barre;
        bool inglese;
        Long numero;
        const char* dettaglio;  // nullptr: the section is set up
    };
    const Caso casi[] = {
        {"12 cm", 12, 8, false, 7,
         "Palo n. 7: diametro del palo insufficiente per copriferro, staffe e barre (diametro 12 cm; copriferro, "
         "staffe e barre occupano 2 × (4 + 1) + 2 = 12 cm)"},
        {"12 cm, English", 12, 8, true, 7,
         "Pile n. 7: pile diameter too small for cover, stirrups and bars (diameter 12 cm; cover, stirrups and bars "
         "take 2 × (4 + 1) + 2 = 12 cm)"},
        {"no element", 11.5f, 8, false, -1,
         "Diametro del palo insufficiente per copriferro, staffe e barre (diametro 11.5 cm; copriferro, staffe e "
         "barre occupano 2 × (4 + 1) + 2 = 12 cm)"},
        {"12.01 cm", 12.01f, 8, false, 7, nullptr},
        {"12 cm without bars", 12, 0, false, 7, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Mod.LinguaInglese = c.inglese ? 1 : 0;
        SezionePalo s = Sezione();
        s.Diametro = c.diametro;
        s.Copriferro = 4;
        s.DiametroStaffe = 1;
        s.DiametroBarre = 2;
        s.NumeroBarre = c.barre;
        EXPECT_DOUBLE_EQ(SpazioArmatureSezione(s), 12.0);
        EXPECT_EQ(SezioneSenzaSpazio(s), c.dettaglio != nullptr);
        registro.messaggi.clear();
        AzzeraErroreTrappato();
        ContestoSezionePalo ctx;
        std::string errore;
        EXPECT_EQ(PreparaSezionePalo(ctx, s, c.numero, errore), c.dettaglio == nullptr);
        if (c.dettaglio != nullptr) {
            EXPECT_EQ(errore, std::string(c.inglese ? "Error Set Geometria Palo - 5\r\nInvalid procedure call or argument\r\n"
                                                    : "Error Set Geometria Palo - 5\r\nArgomento non valido\r\n") +
                                  c.dettaglio);
            EXPECT_EQ(TestoSezioneSenzaSpazio(s, c.numero), c.dettaglio);
            EXPECT_FALSE(ctx.Solutore.Pronto());
        } else {
            EXPECT_TRUE(errore.empty()) << errore;
        }
        EXPECT_TRUE(registro.messaggi.empty());
        EXPECT_FALSE(ErroreTrappato());
    }
}

TEST_F(MomentoResistente, MessaggioInInglese) {
    Mod.LinguaInglese = 1;
    ContestoSezionePalo ctx;
    SezionePalo s = Sezione();
    s.Calcestruzzo = 12;
    EXPECT_FALSE(SetGeometriaPalo(ctx, s));
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo,
              "Error Set Geometria Palo - 9\r\nSubscript out of range\r\nConcrete class 12 not in the table: "
              "pile section Palo P1");
}

// A section without bars is set up; in simple bending it has no capacity.
TEST_F(MomentoResistente, SezioneSenzaBarre) {
    ContestoSezionePalo ctx;
    SezionePalo s = Sezione();
    s.NumeroBarre = 0;
    ASSERT_TRUE(SetGeometriaPalo(ctx, s));
    EXPECT_TRUE(registro.messaggi.empty());
    EXPECT_EQ(ctx.NumeroBarre, 0);
    EXPECT_TRUE(ctx.Solutore.Pronto());
    double my = 0;
    EXPECT_EQ(MomentoResistentePalo(ctx, 0, 0, 10000, 0, my), -1);
    EXPECT_LT(my, 1.0);
    // Under compression the plain concrete has a moment.
    EXPECT_EQ(MomentoResistentePalo(ctx, -200000, 0, 10000, 0, my), 0);
    EXPECT_GT(my, 1e6);
}

}  // namespace
}  // namespace vantora
