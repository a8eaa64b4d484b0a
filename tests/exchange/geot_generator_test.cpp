// The synthetic "geot.geo" writer of the tests and benchmarks, checked by
// reading what it writes with the structural-model readers: every element,
// mat and combination it describes must come back, in the kinds, counts and
// values it wrote.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/lists.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "core/store.h"
#include "exchange/geot.h"
#include "tests/support/geot_generator.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

using test::CombinazioneGeot;
using test::ModelloGeot;

class GeneratoreGeot : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaMessaggi(&registro_);
        InizializzaDati();
        Imp = Impostazioni{};
        Mod.NumElementi = 0;
        Mod.Normativa = 0;
        // Two stratigraphies, ids 1 and 2, as a reading of "stra.geo" leaves them.
        Mod.NumStratigrafie = 2;
        Mod.MaxIdStratigrafie = 2;
        Mod.Stratigrafie.ridimensiona(2);
        Mod.Stratigrafie[0] = Stratigrafia{1, "Argilla", 300, 0, 0};
        Mod.Stratigrafie[1] = Stratigrafia{2, "Ghiaia", -1, 0, 0};
        CollegaServiziGeot();
    }
    void TearDown() override { ImpostaMessaggi(nullptr); }

    Esito Leggi(const ModelloGeot& m, bool geometria = false) {
        const auto p = cartella_.scrivi("geot.geo", test::ContenutoGeot(m));
        return geometria ? LeggiGeotGeometria(p.string()) : LeggiGeot(p.string());
    }

    static std::map<std::string, int> ContaTipi() {
        std::map<std::string, int> n;
        for (Long i = 1; i <= Mod.NumElementi; ++i) ++n[Mod.Elementi[i].Tipo.rifilato()];
        return n;
    }

    RegistroMessaggi registro_;
    test::CartellaTemporanea cartella_;
};

// A model with every kind the file carries: beams, plinths of kinds 1 and 2,
// a single pile and the seven cap layouts in a mixed order, and two mats.
ModelloGeot ModelloCompleto() {
    ModelloGeot m;
    m.combinazioni = {{1, 1, 0, 1.0f}, {2, 1, 1, 0.75f}, {3, 6, 1, 0.7f}, {4, 2, 0, 0.72f}, {5, 4, 0, 0.6f}};
    for (Long i = 0; i < 3; ++i) {
        test::TraveGeot t;
        t.numero = 10 + i;
        t.nodo1 = i + 1;
        t.nodo2 = i + 2;
        t.x1 = 500.0f * static_cast<Single>(i);
        t.x2 = t.x1 + 500;
        t.azioni = {1, 2, 300, 200, -50000, -1.1f, -0.9f, {}};
        m.travi.push_back(t);
    }
    for (Integer k = 1; k <= 2; ++k) {
        test::PlintoGeot p;
        p.numero = 20 + k;
        p.tipo = k;
        p.strat = 2;
        p.x = 300.0f * k;
        p.y = 1000;
        p.azioni = {100, 50, -30000, 1000, 2000, 0, -1.2f, -0.5f};
        m.plinti.push_back(p);
    }
    for (Integer k = 3; k <= 10; ++k) {
        test::PaloGeot p;
        p.numero = 30 + k;
        p.tipo = k;
        p.x = 400.0f * k;
        p.y = 2000;
        p.azioni = {100, 50, -80000, 1000, 2000, 5, 0, 0};
        m.pali.push_back(p);
    }
    // Plinth, pile, plinth, then the caps.
    m.ordine = {true, false, true};
    test::PlateaGeot a;
    a.numPlatea = 7;
    a.nx = 3;
    a.ny = 2;
    a.lx = 450;
    a.ly = 300;
    a.x0 = 0;
    a.y0 = 3000;
    test::PlateaGeot b = a;
    b.numPlatea = 3;
    b.primoNodo = 2001;
    b.primoGuscio = 101;
    b.nx = 2;
    b.ny = 2;
    b.lx = 400;
    b.ly = 200;
    b.x0 = 1000;
    m.platee = {a, b};
    return m;
}

TEST_F(GeneratoreGeot, OgniGenereTornaDallaLetturaConLeCombinazioni) {
    const ModelloGeot m = ModelloCompleto();
    const Esito e = Leggi(m);
    ASSERT_TRUE(e.ok) << e.messaggio;
    EXPECT_TRUE(registro_.messaggi.empty());

    ASSERT_EQ(Mod.NumElementi, m.NumElementi());
    EXPECT_EQ(Mod.NumElementi, 3 + 2 + 8 + 6 + 4);
    const auto tipi = ContaTipi();
    EXPECT_EQ(tipi.at("TRV"), 3);
    EXPECT_EQ(tipi.at("PLN 1"), 1);
    EXPECT_EQ(tipi.at("PLN 2"), 1);
    EXPECT_EQ(tipi.at("PAL"), 1);
    for (int k = 4; k <= 10; ++k) EXPECT_EQ(tipi.at("PLP " + std::to_string(k)), 1) << k;
    EXPECT_EQ(tipi.at("PLT"), 10);

    // File order: beams, then plinth, pile, plinth, caps, then the mat elements.
    EXPECT_EQ(Mod.Elementi[4].Numero, 21);
    EXPECT_EQ(Mod.Elementi[5].Numero, 33);
    EXPECT_EQ(Mod.Elementi[6].Numero, 22);
    EXPECT_EQ(Mod.Elementi[7].Tipo.rifilato(), "PLP 4");
    EXPECT_EQ(Mod.Elementi[4].Strat.Id, 2);
    EXPECT_EQ(Mod.Elementi[1].Strat.Id, 1);

    // Two mats, numbers 7 and 3 in order of appearance, of 6 and 4 shells.
    EXPECT_EQ(Mod.NumPlatee, 2);
    EXPECT_EQ(Mod.NumNodiPlatee, 12 + 9);
    EXPECT_EQ(Mod.NumGusciPlatee, 10);
    int mat7 = 0, mat3 = 0;
    for (Long i = 1; i <= Mod.NumElementi; ++i) {
        const Elemento& el = Mod.Elementi[i];
        if (el.Genere() != "PLT") continue;
        if (el.NumMacroPlatea == 7) {
            ++mat7;
            EXPECT_NEAR(el.B, 300, 0.01);  // the mat's equivalent rectangle
            EXPECT_NEAR(el.L, 450, 0.01);
        }
        if (el.NumMacroPlatea == 3) ++mat3;
        EXPECT_NEAR(el.Area, el.NumMacroPlatea == 3 ? 200.0 * 100.0 : 150.0 * 150.0, 0.5);
    }
    EXPECT_EQ(mat7, 6);
    EXPECT_EQ(mat3, 4);
    // Two macro-mats, in order of their first shells; the check units are
    // the beams, the plinths and one element per mat.
    ElencaElementi();
    ASSERT_EQ(Mod.MacroPlatee.limite(), 2);
    EXPECT_EQ(Mod.MacroPlatee[1].NumPlatea, 7);
    EXPECT_EQ(Mod.MacroPlatee[2].NumPlatea, 3);
    EXPECT_EQ(Mod.NumeroMacroElementi, 3 + 2 + 2);
    EXPECT_EQ(Mod.NumeroElementiPali, 8);

    // Every element carries the five combinations, in file order.
    for (Long i = 1; i <= Mod.NumElementi; ++i) {
        ASSERT_EQ(Mod.Elementi[i].NumComb, 5) << i;
        for (Long j = 1; j <= 5; ++j) {
            const CombElemento& c = Mod.CombElementi(i, j);
            const CombinazioneGeot& g = m.combinazioni[static_cast<std::size_t>(j - 1)];
            EXPECT_EQ(c.Numero, g.numero) << i << "," << j;
            EXPECT_EQ(c.Tipo, g.tipo) << i << "," << j;
            EXPECT_EQ(c.Sisma, g.sisma) << i << "," << j;
        }
    }
    // Values as scaled by the combination's factor.
    struct Caso {
        Long elemento, colonna;
        Single CombElemento::*campo;
        double atteso, tolleranza;
    };
    const Caso casi[] = {
        {1, 1, &CombElemento::N, -50000, 0.5},
        {1, 2, &CombElemento::N, -37500, 0.5},
        {1, 4, &CombElemento::TTmin, -1.1 * 0.72, 1e-5},
        {5, 1, &CombElemento::N, -80000, 0.5},        // single pile: N as read
        {5, 3, &CombElemento::TTmin, 5 * 0.7, 1e-5},  // Mz
        // Mat element: pressure at node 1 = CoeffVerticale x ValoreZ.
        {14, 1, &CombElemento::N, 2 * -0.4, 1e-6},
        {14, 5, &CombElemento::N, 2 * -0.4 * 0.6, 1e-6},
    };
    for (const auto& c : casi)
        EXPECT_NEAR(Mod.CombElementi(c.elemento, c.colonna).*c.campo, c.atteso, c.tolleranza)
            << c.elemento << "," << c.colonna;
    EXPECT_EQ(Imp.ApproccioProgetto, 2);
}

TEST_F(GeneratoreGeot, IntestazioniDelleTreVersioni) {
    struct Caso {
        int versione;
        Integer normativaAttesa;
        Single gammaRDAtteso;
    };
    // Version 3 has no code-of-practice rows: the code stays as it was (0).
    // Version 4 derives GammaRD from the behaviour factors (q 3, class 1 ->
    // 1.1); version 5 then takes the file's value.
    const Caso casi[] = {{3, 0, 0}, {4, 6, 1.1f}, {5, 6, 1.2f}};
    for (const auto& c : casi) {
        SetUp();
        ModelloGeot m = ModelloCompleto();
        m.versione = c.versione;
        m.qx = m.qy = 3;
        m.classeDuttilita = 1;
        m.gammaRD = 1.2f;
        const Esito e = Leggi(m);
        ASSERT_TRUE(e.ok) << c.versione << ": " << e.messaggio;
        EXPECT_EQ(Mod.NumElementi, m.NumElementi()) << c.versione;
        EXPECT_EQ(Mod.Normativa, c.normativaAttesa) << c.versione;
        EXPECT_NEAR(Imp.GammaRD, c.gammaRDAtteso, 1e-6) << c.versione;
    }
}

TEST_F(GeneratoreGeot, FileSenzaCombinazioniPerLaLetturaDellaSolaGeometria) {
    ModelloGeot m = ModelloCompleto();
    m.conCombinazioni = false;
    const Esito e = Leggi(m, true);
    ASSERT_TRUE(e.ok) << e.messaggio;
    ASSERT_EQ(Mod.NumElementi, m.NumElementi());
    EXPECT_EQ(ContaTipi().at("PLT"), 10);
    for (Long i = 1; i <= Mod.NumElementi; ++i) EXPECT_EQ(Mod.Elementi[i].NumComb, 0) << i;

    // The same file is refused by the reading with combinations, which
    // expects blocks after each record.
    SetUp();
    EXPECT_FALSE(Leggi(m).ok);
    EXPECT_EQ(Mod.NumElementi, 0);
}

TEST_F(GeneratoreGeot, ModelloSinteticoDelleProveDiCarico) {
    // The shape of the load benchmark's model, scaled down.
    const ModelloGeot m = test::ModelloGeotSintetico(25, 25, 400, 7);
    EXPECT_EQ(m.NumGusciPlatee(), 400);
    const Esito e = Leggi(m);
    ASSERT_TRUE(e.ok) << e.messaggio;
    ASSERT_EQ(Mod.NumElementi, 25 + 25 + 400);
    const auto tipi = ContaTipi();
    EXPECT_EQ(tipi.at("TRV"), 25);
    EXPECT_EQ(tipi.at("PLN 1") + tipi.at("PLN 2"), 25);
    EXPECT_EQ(tipi.at("PLT"), 400);
    EXPECT_EQ(Mod.NumPlatee, 1);
    EXPECT_EQ(Mod.Elementi[1].NumComb, 7);
    EXPECT_EQ(Mod.CombElementi(Mod.NumElementi, 7).Numero, 7);
    EXPECT_EQ(Mod.CombElementi(1, 2).Sisma, 1);
    EXPECT_TRUE(registro_.messaggi.empty());
}

TEST_F(GeneratoreGeot, CombinazioneA2ConLaNormativa2018) {
    // A type-9 combination under the 2018 code: design approach 1 and the
    // warning, which the reader shows once.
    ModelloGeot m = ModelloCompleto();
    m.combinazioni.push_back({6, 9, 0, 1.0f});
    const Esito e = Leggi(m);
    ASSERT_TRUE(e.ok) << e.messaggio;
    EXPECT_EQ(Imp.ApproccioProgetto, 1);
    ASSERT_EQ(registro_.messaggi.size(), 1u);
    EXPECT_EQ(registro_.messaggi[0].icona, Icona::Critico);
}

}  // namespace
}  // namespace vantora
