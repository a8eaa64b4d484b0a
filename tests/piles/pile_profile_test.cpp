#include "piles/capacity/pile_profile.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/platform/messages.h"
#include "tests/piles/pile_capacity_test_support.h"

using namespace vantora;
using namespace vantora::prova_pali;

namespace {

class ProfiloPaloTest : public ::testing::Test {
protected:
    void SetUp() override {
        Azzera();
        ImpostaMessaggi(&registro);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Azzera();
    }

    static std::vector<Single> Confini(const ProfiloPaloLavoro& p) {
        std::vector<Single> z;
        if (p.NumStratiLavoro >= 1) z.push_back(p.Strati[1].QuotaSuperiore);
        for (Long i = 1; i <= p.NumStratiLavoro; ++i) z.push_back(p.Strati[i].QuotaInferiore);
        return z;
    }

    RegistroMessaggi registro;
};

// Two layers of 300 and 500 cm, head at 100, length 400, profile bottom at
// 550: boundaries 0, 100, 300, 500, 550; the last piece is the upper part
// of the second layer.
TEST_F(ProfiloPaloTest, SplitsAtHeadAndTipAndCutsAtTheWedgeBottom) {
    ImpostaStratigrafie({{1, {{300, Sabbia(30, 0.0018f, 1)}, {500, Argilla(0.5f, 0.0019f, 2)}}}});
    ImpostaPali({{.quotaBase = 100, .lunghezza = 400, .b = 60}}, {});
    ProfiloPaloLavoro p;
    CheckpointProfilo cp = p.IniziaCostruzione(1);
    ASSERT_TRUE(cp.StratigrafiaTrovata);
    EXPECT_FLOAT_EQ(cp.Spessore, 800);
    cp.Quote.Fondo = 550;  // a wedge depth of 50 below the tip
    p.CompletaCostruzione(1, cp);
    EXPECT_EQ(Confini(p), (std::vector<Single>{0, 100, 300, 500, 550}));
    EXPECT_EQ(p.Strati[4].Strato.Terreno.Codice, 2);
    EXPECT_EQ(p.Strati[3].Strato.Terreno.Codice, 2);
    EXPECT_EQ(p.Strati[1].Falda, -1);
    // The tip is a layer top: the layer just below it.
    EXPECT_EQ(p.IDTerrenoStratificato(500, p.NumStratiLavoro), 4);
}

TEST_F(ProfiloPaloTest, WaterTableFlags) {
    struct Caso {
        const char* nome;
        Single falda;
        std::vector<Long> attese;  // Falda of each layer after the construction
        Integer strati;
    } casi[] = {
        // Layers after the cuts at the head (100) and at the tip (500, the
        // profile bottom with B = 0).
        {"at a layer boundary: no split", 300, {-1, -1, 1}, 3},
        {"at 0: every layer below", 0, {1, 1, 1}, 3},
        {"inside a layer: split there", 200, {-1, -1, 1, 1}, 4},
        {"below the layers: none", 2000, {-1, -1, -1}, 3},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ImpostaStratigrafie({{1, {{300, Sabbia(30)}, {500, Sabbia(32)}}, c.falda}});
        ImpostaPali({{.quotaBase = 100, .lunghezza = 400, .b = 0}}, {});
        ProfiloPaloLavoro p;
        const CheckpointProfilo cp = p.CostruisciProfiloPalo(1);
        ASSERT_EQ(p.NumStratiLavoro, c.strati);
        for (Integer i = 1; i <= p.NumStratiLavoro; ++i) EXPECT_EQ(p.Strati[i].Falda, c.attese[i - 1]) << i;
        EXPECT_FLOAT_EQ(cp.Quote.Cuneo, 0);
    }
}

TEST_F(ProfiloPaloTest, SplitAndLookup) {
    ImpostaStratigrafie({{1, {{300, Sabbia(30)}, {500, Sabbia(32)}}}});
    ImpostaPali({{.quotaBase = 0, .lunghezza = 800, .b = 0}}, {});
    ProfiloPaloLavoro p;
    p.CostruisciProfiloPalo(1);
    ASSERT_EQ(p.NumStratiLavoro, 2);
    Long indice = -5;
    EXPECT_EQ(p.DividiStratoPalo(300, indice), 1);  // an existing boundary: no new layer
    EXPECT_EQ(indice, 1);
    EXPECT_EQ(p.NumStratiLavoro, 2);
    EXPECT_EQ(p.DividiStratoPalo(0), 0);
    EXPECT_EQ(p.DividiStratoPalo(900), 0);
    EXPECT_EQ(p.DividiStratoPalo(450), 2);  // a cut: layer 3 is a whole copy of layer 2
    EXPECT_EQ(p.NumStratiLavoro, 3);
    EXPECT_EQ(p.Strati[3].Strato, p.Strati[2].Strato);
    EXPECT_FLOAT_EQ(p.Strati[2].QuotaInferiore, 450);
    EXPECT_FLOAT_EQ(p.Strati[3].QuotaSuperiore, 450);

    // The tip at 800 is the bottom of the profile (wedge depth 0): no layer
    // has its top there; the bottom rule gives the virtual layer n + 1 for
    // ranges and the last layer for the soil.
    EXPECT_EQ(p.IDTerrenoStratificato(800, p.NumStratiLavoro), -1);
    EXPECT_EQ(p.StratoSottoQuota(800), 4);
    EXPECT_EQ(p.StratoSuoloPunta(800), 3);
    EXPECT_EQ(p.StratoSottoQuota(450), 3);
    EXPECT_EQ(p.StratoSuoloPunta(450), 3);
    EXPECT_EQ(p.StratoSottoQuota(451), -1);
    EXPECT_EQ(p.StratoSuoloPunta(451), -1);
    EXPECT_TRUE(registro.messaggi.empty());

    // A count beyond the profile is a trapped index error.
    EXPECT_EQ(p.IDTerrenoStratificato(12345, 9), -1);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo.rfind("Error ID Terreno Stratificato - 9\r\n", 0), 0u);
    EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
}

TEST_F(ProfiloPaloTest, LithostaticStress) {
    // Two layers of 200 cm, gamma 0.0018, gammaSat 0.002, water at 200.
    Terreno s = Sabbia(30, 0.0018f);
    s.GammaSat = 0.002f;
    Terreno roccia = s;
    roccia.Comportamento = 3;
    roccia.Gamma = 0.0025f;
    Terreno leggero = s;
    leggero.GammaSat = 0.0009f;
    struct Caso {
        const char* nome;
        Terreno inferiore;
        Single quota;
        double atteso;
    } casi[] = {
        {"soil below the water table", s, 300, 200 * 0.0018 + 100 * 0.001},
        {"depth 0", s, 0, 0},
        {"inside the first layer", s, 50, 50 * 0.0018},
        {"below the profile: stress at its bottom", s, 1000, 200 * 0.0018 + 200 * 0.001},
        {"rock below the water table: natural weight", roccia, 300, 200 * 0.0018 + 100 * 0.0025},
        {"gammaSat not above water: nothing", leggero, 300, 200 * 0.0018},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ImpostaStratigrafie({{1, {{200, s}, {200, c.inferiore}}, 200}});
        ImpostaPali({{.quotaBase = 0, .lunghezza = 400, .b = 0}}, {});
        ProfiloPaloLavoro& p = ProfiloPaloCorrente();
        p.CostruisciProfiloPalo(1);
        EXPECT_NEAR(p.DefineLitostaticTension(c.quota), c.atteso, 1e-6);
        EXPECT_NEAR(DefineLitostaticTension(c.quota), c.atteso, 1e-6);  // the current profile
    }
}

TEST_F(ProfiloPaloTest, CheckpointOfTheSinglePileCalculations) {
    struct Caso {
        const char* nome;
        Single quotaBase, lunghezza, b;
        Long stato;
    } casi[] = {
        {"tip exactly at the bottom, B = 0", 100, 700, 0, 0},
        {"tip exactly at the bottom, B > 0: no wedge below the bottom", 100, 700, 120, 0},
        {"tip 1 cm below the bottom", 100, 701, 0, 8},
        {"wedge beyond the bottom", 100, 650, 300, 7},
        {"pile well inside", 100, 300, 60, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ImpostaStratigrafie({{1, {{300, Sabbia(30)}, {500, Sabbia(34)}}}});
        ImpostaPali({{.quotaBase = c.quotaBase, .lunghezza = c.lunghezza, .b = c.b}}, {});
        ProfiloPaloLavoro p;
        EXPECT_EQ(p.CostruisciProfiloPaloVerifica(1), c.stato);
        if (c.stato != 0) {
            EXPECT_EQ(p.NumStratiLavoro, 2);  // left with the unsplit layers
        } else {
            EXPECT_GT(p.StratoSuoloPunta(c.quotaBase + c.lunghezza), 0);
        }
    }
    // The capacity run's construction keeps every layer when the wedge
    // reaches beyond the stratigraphy (never an empty profile).
    ImpostaStratigrafie({{1, {{300, Sabbia(30)}, {500, Sabbia(34)}}}});
    ImpostaPali({{.quotaBase = 100, .lunghezza = 650, .b = 300}}, {});
    ProfiloPaloLavoro p;
    const CheckpointProfilo cp = p.CostruisciProfiloPalo(1);
    EXPECT_GT(cp.Quote.Fondo, cp.Spessore);
    EXPECT_FLOAT_EQ(p.Fondo(), 800);
    EXPECT_EQ(p.IDTerrenoStratificato(750, p.NumStratiLavoro), 4);
}

// An id that matches no stratigraphy never borrows another one's layers.
TEST_F(ProfiloPaloTest, MissingStratigraphyLeavesNoSoil) {
    ImpostaStratigrafie({{1, {{3000, Sabbia(30)}}}, {2, {{3000, Sabbia(36)}}}});
    ImpostaPali({{.strat = 2, .lunghezza = 500}, {.strat = 7, .lunghezza = 500}}, {});
    ProfiloPaloLavoro& p = ProfiloPaloCorrente();
    EXPECT_EQ(p.CostruisciProfiloPaloVerifica(1), 0);
    EXPECT_GT(p.NumStratiLavoro, 0);
    EXPECT_EQ(p.CostruisciProfiloPaloVerifica(2), 8);
    EXPECT_EQ(p.NumStratiLavoro, 0);
    const CheckpointProfilo cp = p.CostruisciProfiloPalo(2);
    EXPECT_FALSE(cp.StratigrafiaTrovata);
    EXPECT_EQ(p.NumStratiLavoro, 0);
    EXPECT_EQ(p.DefineLitostaticTension(100), 0.0);
    EXPECT_NE(TestoStratigrafiaPaloMancante(2).find("id 7"), std::string::npos);
    EXPECT_TRUE(registro.messaggi.empty());
}

}  // namespace
