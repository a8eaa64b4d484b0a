// The pile Winkler run: pile positions of the caps, the element values
// (mean settlement, tip spring, shaft moduli, launch mode 4), the restrained
// tip, the interaction between caps, the log with its statuses, the data
// that cannot give constants, and the same results on any number of
// threads.
#include "piles/winkler/winkler_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/platform/messages.h"
#include "core/progress.h"
#include "core/rtf.h"
#include "core/settings.h"
#include "piles/capacity/pile_records.h"
#include "piles/capacity/status_messages.h"
#include "tests/piles/pile_capacity_test_support.h"

using namespace vantora;
using namespace vantora::prova_pali;

namespace {

bool Contiene(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

class AvanzamentoRegistrato : public InterfacciaAvanzamento {
public:
    void Avanza(long fatti, long totale) override { passi.push_back({fatti, totale}); }
    std::vector<std::pair<long, long>> passi;
};

// Every stored value of the records is finite.
void VerificaFiniti(const Vettore<WinklerPalo>& tabella) {
    const auto finiti = [](const Vettore<Single>& v) {
        for (const Single x : v.dati()) EXPECT_TRUE(std::isfinite(x));
    };
    for (const WinklerPalo& w : tabella.dati()) {
        EXPECT_TRUE(std::isfinite(w.KVerticale));
        EXPECT_TRUE(std::isfinite(w.PortataMax));
        finiti(w.Profondita);
        finiti(w.KOrizzontale);
        finiti(w.KVerticaleFusto);
        finiti(w.CedimentoPali);
        for (const ProfiloTensioniPalo& p : w.ProfiliK.dati()) {
            finiti(p.Quote);
            finiti(p.SigmaZ);
            EXPECT_TRUE(std::isfinite(p.RapportoSigmaLim));
        }
    }
}

class WinklerRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Azzera();
        ImpostaMessaggi(&registro);
        ImpostaAvanzamento(&avanzamento);
        ImpostaThreadWinklerPali(1);
    }
    void TearDown() override {
        ImpostaAvanzamento(nullptr);
        ImpostaMessaggi(nullptr);
        ImpostaThreadWinklerPali(0);
        Azzera();
    }

    // Clay over sand, water at 200 cm.
    static void Terreni() {
        Terreno argilla = Argilla(0.6f);
        argilla.Eed = 60;
        argilla.E = 50;
        Terreno sabbia = Sabbia(33);
        sabbia.Eed = 400;
        sabbia.E = 350;
        ImpostaStratigrafie({{1, {{600, argilla}, {4400, sabbia}}, 200}});
    }

    // Pile elements at the given plan nodes.
    static void Elementi(const std::vector<PaloProva>& pali, const std::vector<PuntoPiano>& nodi) {
        ImpostaPali(pali, {Combinazione(1, -1000)});
        for (std::size_t i = 0; i < nodi.size(); ++i) {
            Mod.Elementi[static_cast<Long>(i + 1)].X1 = nodi[i].x;
            Mod.Elementi[static_cast<Long>(i + 1)].Y1 = nodi[i].y;
        }
    }

    static PaloProva Plinto(const std::string& tipo) {
        PaloProva p;
        p.tipo = tipo;
        p.quotaBase = 100;
        p.lunghezza = 1000;
        p.diametro = 50;
        p.interasse = 150;
        return p;
    }

    RegistroMessaggi registro;
    AvanzamentoRegistrato avanzamento;
};

// --- Pile positions ----------------------------------------------------------------

TEST_F(WinklerRunTest, PosizioniDeiPaliPerTipo) {
    struct Caso {
        const char* tipo;
        Single s, t, angolo;
        std::vector<PuntoPiano> attese;
    } casi[] = {
        {"PAL", 200, 0, 30, {{1000, 500}}},
        {"PLP 4", 200, 0, 30, {{1000, 500}}},
        {"PLP 5", 200, 0, 0, {{900, 500}, {1100, 500}}},
        {"PLP 6", 100, 0, 0, {{950, 500 - 28.8675f}, {1000, 557.735f}, {1050, 500 - 28.8675f}}},
        {"PLP 7", 200, 0, 0, {{900, 600}, {1100, 600}, {1100, 400}, {900, 400}}},
        {"PLP 7", 200, 0, 90, {{900, 400}, {900, 600}, {1100, 600}, {1100, 400}}},
        {"PLP 8", 200, 0, 0, {{1000, 500}, {900, 600}, {1100, 600}, {1100, 400}, {900, 400}}},
        {"PLP 9", 100, 0, 0, {{950, 431.1809f}, {919.0983f, 526.2866f}, {1000, 585.0651f}, {1080.9017f, 526.2866f},
                              {1050, 431.1809f}}},
        {"PLP 10", 150, 120, 0, {{850, 560}, {1000, 560}, {1150, 560}, {1150, 440}, {1000, 440}, {850, 440}}},
    };
    for (const Caso& c : casi) {
        PaloProva p;
        p.tipo = c.tipo;
        Elementi({p}, {{1000, 500}});
        Mod.Elementi[1].InterasseX = c.s;
        Mod.Elementi[1].InterasseY = c.t;
        Mod.Elementi[1].Angolo = c.angolo;
        Vettore<double> x, y;
        ASSERT_TRUE(PosizioniPaliWinkler(1, x, y)) << c.tipo;
        ASSERT_EQ(x.limite(), static_cast<Long>(c.attese.size())) << c.tipo;
        EXPECT_EQ(NumeroPaliWinkler(c.tipo), static_cast<Long>(c.attese.size()));
        for (std::size_t k = 0; k < c.attese.size(); ++k) {
            EXPECT_NEAR(x[static_cast<Long>(k + 1)], c.attese[k].x, 2e-3) << c.tipo << " " << c.angolo << " pile " << k + 1;
            EXPECT_NEAR(y[static_cast<Long>(k + 1)], c.attese[k].y, 2e-3) << c.tipo << " " << c.angolo << " pile " << k + 1;
        }
    }
    EXPECT_EQ(NumeroPaliWinkler("PLP 3"), 0);
    EXPECT_EQ(NumeroPaliWinkler("TRV"), 0);
}

// --- Element values ------------------------------------------------------------------

TEST_F(WinklerRunTest, MediaMollaDiPuntaEModuliDelFusto) {
    Elementi({Plinto("PLP 5")}, {{0, 0}});
    WinklerPalo w;
    w.KVerticale = 300;
    w.NumPunti = 2;
    w.KVerticaleFusto.ridimensiona(2);
    w.KVerticaleFusto[1] = 0.2f;
    w.KVerticaleFusto[2] = -0.1f;
    w.CedimentoPali.ridimensiona(2);
    w.CedimentoPali[1] = 0.4f;
    w.CedimentoPali[2] = 0.6f;

    // Ordinary launch mode: 300 / 0.5 and 0.2 / 0.5.
    WinklerPalo a = w;
    EsitoMediaWinkler r = CompletaElementoWinkler(a, 1, Mod.Elementi[1]);
    EXPECT_EQ(r.Stato, 0);
    EXPECT_DOUBLE_EQ(r.CedimentoMedio, (static_cast<double>(0.4f) + 0.6f) / 2);
    EXPECT_NEAR(a.KVerticale, 600, 1e-3);
    EXPECT_NEAR(a.KVerticaleFusto[1], 0.4, 1e-6);
    EXPECT_NEAR(a.KVerticaleFusto[2], -0.2, 1e-6);

    // Launch mode 4: -F / w from the previous pass, w floored at 0.00001.
    Mod.ModoInterazione = 4;
    Mod.CmbCalcoloWinkler = 2;
    Ris.CaricoRisuPali.ridimensiona(0, 1);
    Ris.CedimentoRisuPali.ridimensiona(0, 1);
    struct Caso {
        Single f, ced;
        Long cmb;
        bool mancante;
        double molla;
    } casi[] = {
        {-5000, 0.25f, 2, false, 20000},
        {-5000, 0.0f, 2, false, 5000 / 0.00001},
        {-5000, 0.000005f, 2, false, 5000 / 0.00001},
        {-5000, -999.9f, 2, true, 600},  // "not computed" mark of the previous pass
        {-5000, 0.25f, 3, true, 600},    // combination beyond the kept columns
        {-5000, 0.25f, 0, true, 600},
    };
    for (const Caso& c : casi) {
        Ris.CaricoRisuPali(0, 1) = c.f;
        Ris.CedimentoRisuPali(0, 1) = c.ced;
        Mod.CmbCalcoloWinkler = c.cmb;
        a = w;
        r = CompletaElementoWinkler(a, 1, Mod.Elementi[1]);
        EXPECT_EQ(r.Stato, 0);
        EXPECT_EQ(r.RisuMancante, c.mancante) << c.ced << " " << c.cmb;
        EXPECT_NEAR(a.KVerticale, c.molla, 1e-6 * c.molla) << c.ced << " " << c.cmb;
        EXPECT_NEAR(a.KVerticaleFusto[1], 0.4, 1e-6);  // the shaft always uses the mean settlement
    }
    // No pile section in "RISU.GEO" (tables never sized), or a later pile element.
    Mod.CmbCalcoloWinkler = 2;
    a = w;
    EXPECT_TRUE(CompletaElementoWinkler(a, 2, Mod.Elementi[1]).RisuMancante);
    Ris.CaricoRisuPali = Matrice<Single>();
    Ris.CedimentoRisuPali = Matrice<Single>();
    a = w;
    EXPECT_TRUE(CompletaElementoWinkler(a, 1, Mod.Elementi[1]).RisuMancante);
    EXPECT_NEAR(a.KVerticale, 600, 1e-3);
    // Shaft only: the tip keeps the first pass's tip load (0 with that option).
    Imp.OpzioneAssialePali = 3;
    a = w;
    a.KVerticale = 0;
    r = CompletaElementoWinkler(a, 1, Mod.Elementi[1]);
    EXPECT_FALSE(r.RisuMancante);
    EXPECT_EQ(a.KVerticale, 0.0f);

    // A mean settlement of 0 gives no constant and changes nothing.
    Mod.ModoInterazione = 0;
    a = w;
    a.CedimentoPali[1] = 0;
    a.CedimentoPali[2] = 0;
    r = CompletaElementoWinkler(a, 1, Mod.Elementi[1]);
    EXPECT_EQ(r.Stato, kStatoCedimentoPaloWinkler);
    EXPECT_EQ(a.KVerticale, 300.0f);
}

// --- Whole runs ------------------------------------------------------------------------

TEST_F(WinklerRunTest, ModelloSenzaPali) {
    Mod.ElencoElementiPali.assign(1, 0);
    Mod.PaliNonVerificati = 1;  // as a pile capacity run left it
    const std::string t = CalcolaWinklerPali();
    EXPECT_EQ(t, TestoRTF("Elaborazione completata.\\par ", 20, 0, 1));
    EXPECT_EQ(Mod.FlagWinklerPali, 1);
    EXPECT_EQ(Mod.PaliNonVerificati, 1) << "the capacity run's flag is not this run's";
    EXPECT_EQ(Ris.WinklerPali.limite(), 0);
    ASSERT_FALSE(avanzamento.passi.empty());
    EXPECT_EQ(avanzamento.passi.front(), (std::pair<long, long>{0, 0}));
}

TEST_F(WinklerRunTest, PlintoCalcolatoEPaliADistanzeDiverse) {
    Terreni();
    Elementi({Plinto("PLP 8")}, {{1000, 1000}});
    const std::string t = CalcolaWinklerPali();
    EXPECT_EQ(t, TestoRTF("Elaborazione completata.\\par ", 20, 0, 1));
    const WinklerPalo& w = Ris.WinklerPali[1];
    ASSERT_EQ(w.Stato, 0);
    EXPECT_EQ(w.Elemento, 1);
    ASSERT_EQ(w.CedimentoPali.limite(), 5);
    // The centre pile settles most; the four corners alike by symmetry.
    for (Long p = 2; p <= 5; ++p) {
        EXPECT_LT(w.CedimentoPali[p], w.CedimentoPali[1]);
        EXPECT_NEAR(w.CedimentoPali[p], w.CedimentoPali[2], 1e-5 * w.CedimentoPali[2]);
    }
    EXPECT_GT(w.KVerticale, 0.0f);
    ASSERT_GT(w.NumPunti, 0);
    for (Long p = 1; p <= 5; ++p) {
        const ProfiloTensioniPalo& pr = w.ProfiliK[p];
        ASSERT_GE(pr.Quote.limite(), 2);
        EXPECT_EQ(pr.Quote[1], 1100.0f);  // first sub-layer from the tips
        EXPECT_GT(pr.SigmaZ[2], 0.0f);
        EXPECT_LE(pr.RapportoSigmaLim, 20.0f + 1e-3f);
    }
    // Progress: once per element in each pass, maximum twice the elements.
    EXPECT_EQ(avanzamento.passi.back(), (std::pair<long, long>{2, 2}));
    VerificaFiniti(Ris.WinklerPali);
}

TEST_F(WinklerRunTest, PlintiVicinoSiCaricanoAVicenda) {
    Terreni();
    Imp.SovrapposizioneBulbiPali = 1;
    std::vector<Single> soli;
    for (const Single distanza : {400.0f, 100000.0f}) {
        Elementi({Plinto("PLP 7"), Plinto("PLP 7")}, {{0, 0}, {distanza, 0}});
        CalcolaWinklerPali();
        ASSERT_EQ(Ris.WinklerPali[1].Stato, 0);
        soli.push_back(Ris.WinklerPali[1].CedimentoPali[2]);  // pile 2: the corner towards the other cap
    }
    EXPECT_GT(soli[0], soli[1] * 1.01f);
    // With overlap limited to the group, the other group's cap no longer counts.
    Elementi({Plinto("PLP 7"), Plinto("PLP 7")}, {{0, 0}, {400, 0}});
    Imp.SovrapposizioneBulbiPali = 2;
    Mod.Elementi[2].Gruppo = 5;
    CalcolaWinklerPali();
    EXPECT_NEAR(Ris.WinklerPali[1].CedimentoPali[2], soli[1], 1e-5 * soli[1]);
}

TEST_F(WinklerRunTest, PuntaVincolata) {
    Terreni();
    Elementi({Plinto("PLP 7"), Plinto("PLP 7")}, {{0, 0}, {100000, 0}});
    Mod.Elementi[1].VincoloPiedeVert = 1;
    CalcolaWinklerPali();
    const WinklerPalo& w = Ris.WinklerPali[1];
    ASSERT_EQ(w.Stato, 0);
    EXPECT_EQ(w.KVerticale, 0.0f);
    for (Long p = 1; p <= 4; ++p) {
        EXPECT_EQ(w.CedimentoPali[p], w.CedimentoPali[1]);
        EXPECT_TRUE(w.ProfiliK[p].Quote.vuoto());
    }
    // The shaft moduli are the working shaft resistances over the shortening:
    // the free cap far away has the same resistances over a larger settlement.
    const WinklerPalo& libero = Ris.WinklerPali[2];
    ASSERT_EQ(libero.NumPunti, w.NumPunti);
    double media = 0;
    for (Long p = 1; p <= 4; ++p) media += libero.CedimentoPali[p];
    media /= 4;
    for (Long j = 1; j <= w.NumPunti; ++j)
        EXPECT_NEAR(w.KVerticaleFusto[j] * w.CedimentoPali[1], libero.KVerticaleFusto[j] * media,
                    1e-5 * std::fabs(libero.KVerticaleFusto[j] * media) + 1e-12);
}

TEST_F(WinklerRunTest, StatiNelLogInItalianoEInglese) {
    Terreni();
    Terreno roccia = Sabbia(35);
    roccia.Comportamento = 3;
    roccia.RQD = 0;
    roccia.E = 50000;
    roccia.Gamma = 0.0025f;
    Terreno argilla = Argilla(0.6f);
    argilla.Eed = 60;
    Terreno sabbia = Sabbia(33);
    sabbia.Eed = 400;
    ImpostaStratigrafie({{1, {{600, argilla}, {4400, sabbia}}, 200}, {2, {{800, argilla}, {3000, roccia}}}});
    PaloProva corto = Plinto("PAL");
    PaloProva oltre = Plinto("PAL");
    oltre.lunghezza = 4900;  // tip at the bottom of the stratigraphy: 8
    PaloProva ignoto = Plinto("PLP 3");
    PaloProva svettante = Plinto("PAL");
    svettante.svettante = 1000;  // free length = length
    PaloProva inRoccia = Plinto("PAL");
    inRoccia.strat = 2;
    inRoccia.lunghezza = 700;  // tip on the rock with RQD 0: 18, still computed
    PaloProva senzaStrat = Plinto("PAL");
    senzaStrat.strat = 9;
    Elementi({corto, oltre, ignoto, svettante, inRoccia, senzaStrat}, {{0, 0}, {5000, 0}, {10000, 0}, {15000, 0},
                                                                         {20000, 0}, {25000, 0}});
    for (const Integer inglese : {Integer{0}, Integer{1}}) {
        Mod.LinguaInglese = inglese;
        registro.messaggi.clear();
        Mod.PaliNonVerificati = 0;  // as a pile capacity run left it
        const std::string t = CalcolaWinklerPali();
        const Long attesi[] = {0, kStatoPuntaOltreStratigrafia, kStatoTipoPaloWinkler, kStatoGeometriaPaloWinkler,
                               kStatoRQDNullo, kStatoPuntaOltreStratigrafia};
        for (Long i = 1; i <= 6; ++i) EXPECT_EQ(Ris.WinklerPali[i].Stato, attesi[i - 1]) << i;
        EXPECT_EQ(t.rfind(TestoRTF("Attenzione, si sono problemi nel calcolo di alcuni elementi!", 20, 0, 1) +
                              TestoRTF("\\par ", 20, 0, 0),
                          0),
                  0u);
        const std::string elemento = inglese ? "Element n. " : "Elemento n. ";
        for (Long i = 2; i <= 6; ++i) {
            const std::string paragrafo = TestoRTF(elemento + std::to_string(20 + i) + "  -  " + NomeTipoPalo(i), 18, 0, 1) +
                                          TestoRTF("\\par ", 18, 0, 0) + TestoPerRTF(TestoStatoElementoPalo(attesi[i - 1]));
            EXPECT_TRUE(Contiene(t, paragrafo)) << i << "\n" << t;
        }
        EXPECT_FALSE(Contiene(t, elemento + "21 ")) << t;
        EXPECT_EQ(Mod.PaliNonVerificati, 0) << "failed elements in the log leave the capacity run's flag alone";
        EXPECT_EQ(Mod.FlagWinklerPali, 1);
        // The missing stratigraphy is also named in a message.
        ASSERT_EQ(registro.messaggi.size(), 1u);
        EXPECT_TRUE(Contiene(registro.messaggi[0].testo, "id 9"));
        // Failed elements: no profile, no load, no spring.
        for (const Long i : {2, 3, 4, 6}) {
            const WinklerPalo& w = Ris.WinklerPali[i];
            EXPECT_EQ(w.NumPunti, 0) << i;
            EXPECT_EQ(w.KVerticale, 0.0f) << i;
            EXPECT_EQ(w.PortataMax, 0.0f) << i;
            for (const Single c : w.CedimentoPali.dati()) EXPECT_EQ(c, 0.0f) << i;
        }
        // Status 18 is completed like 0: constants, not loads and stresses.
        const WinklerPalo& w18 = Ris.WinklerPali[5];
        ASSERT_GT(w18.NumPunti, 0);
        EXPECT_GT(w18.CedimentoPali[1], 0.0f);
        EXPECT_EQ(w18.KVerticale, 0.0f);  // RQD 0: the tip carries nothing
        VerificaFiniti(Ris.WinklerPali);
    }
}

// A pile more slender than any real one on a profile of 99 working layers or
// more (where the grid cuts every diameter) stops at the bound on the grid:
// that element alone gets the geometry status, the next is calculated.
TEST_F(WinklerRunTest, PaloOltreIlLimiteDellaGrigliaSegnaSoloIlSuoElemento) {
    Terreno sabbia = Sabbia(33);
    sabbia.Eed = 400;
    sabbia.E = 350;
    ImpostaStratigrafie({{1, std::vector<StratoProva>(100, {500, sabbia})}});
    PaloProva snello = Plinto("PAL");
    snello.lunghezza = 49000;
    snello.diametro = 9.8f;  // 5,000 cuts and more
    PaloProva alLimite = snello;
    alLimite.diametro = 10;  // 4,900 cuts
    Elementi({snello, Plinto("PAL"), alLimite}, {{0, 0}, {5000, 0}, {10000, 0}});
    const std::string t = CalcolaWinklerPali();
    EXPECT_EQ(Ris.WinklerPali[1].Stato, kStatoGeometriaPaloWinkler);
    EXPECT_EQ(Ris.WinklerPali[1].NumPunti, 0);
    EXPECT_TRUE(Contiene(t, TestoRTF("Elemento n. 21  -  " + NomeTipoPalo(1), 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0) +
                                TestoPerRTF(TestoStatoElementoPalo(kStatoGeometriaPaloWinkler))))
        << t;
    for (const Long i : {2, 3}) {
        EXPECT_NE(Ris.WinklerPali[i].Stato, kStatoGeometriaPaloWinkler) << i;
        EXPECT_GT(Ris.WinklerPali[i].NumPunti, 0) << i;
    }
    EXPECT_GT(Ris.WinklerPali[3].NumPunti, 2 * 4800);
    VerificaFiniti(Ris.WinklerPali);
}

TEST_F(WinklerRunTest, ModuloNulloSottoLaPuntaEColonnaVuota) {
    // A soil without oedometric modulus below the tips: no settlement can be formed.
    Terreno argilla = Argilla(0.6f);
    argilla.Eed = 60;
    Terreno sabbia = Sabbia(33);
    sabbia.Eed = 0;
    ImpostaStratigrafie({{1, {{600, argilla}, {4400, sabbia}}, 200}});
    Elementi({Plinto("PAL")}, {{0, 0}});
    std::string t = CalcolaWinklerPali();
    EXPECT_EQ(Ris.WinklerPali[1].Stato, kStatoCedimentoPaloWinkler);
    EXPECT_TRUE(Contiene(t, TestoPerRTF(TestoStatoElementoPalo(kStatoCedimentoPaloWinkler)))) << t;
    VerificaFiniti(Ris.WinklerPali);

    // Imposed depth above the tips with the tips less than 50 cm above the
    // base: an empty column, ratio 0, the settlement is the shortening alone.
    Terreni();
    PaloProva p = Plinto("PAL");
    p.lunghezza = 4870;
    Elementi({p}, {{0, 0}});
    Mod.Elementi[1].B = 0;  // no failure wedge below the tip
    Imp.CriterioProfonditaWinklerPali = 2;
    Imp.ProfonditaImpostaWinklerPali = 1000;
    t = CalcolaWinklerPali();
    const WinklerPalo& w = Ris.WinklerPali[1];
    ASSERT_EQ(w.Stato, 0) << t;
    EXPECT_EQ(w.ProfiliK[1].RapportoSigmaLim, 0.0f);
    EXPECT_EQ(w.ProfiliK[1].Quote.limite(), 0);
    EXPECT_GT(w.CedimentoPali[1], 0.0f);
    VerificaFiniti(Ris.WinklerPali);
}

TEST_F(WinklerRunTest, TerrenoSenzaPesoSottoLePunte) {
    // The percentage rule divides by the effective stress below the tips.
    Terreno argilla = Argilla(0.6f, 0);
    argilla.Eed = 60;
    Terreno leggera = Sabbia(33, 0);
    leggera.Eed = 400;
    ImpostaStratigrafie({{1, {{600, argilla}, {4400, leggera}}, -1}});
    Elementi({Plinto("PAL")}, {{0, 0}});
    Mod.Elementi[1].B = 0;
    CalcolaWinklerPali();
    EXPECT_EQ(Ris.WinklerPali[1].Stato, kStatoCedimentoPaloWinkler);
    EXPECT_EQ(Ris.WinklerPali[1].NumPunti, 0);
    VerificaFiniti(Ris.WinklerPali);
}

TEST_F(WinklerRunTest, LogSuTuttiGliElementiDellElencoEIndiceOltre32767) {
    Terreni();
    PaloProva oltre = Plinto("PAL");
    oltre.lunghezza = 4900;
    Elementi({Plinto("PAL"), oltre}, {{0, 0}, {5000, 0}});
    // Launch mode 4 replaces the count with the one of "RISU.GEO": the log
    // still covers every record of the list.
    Mod.NumeroElementiPali = 1;
    std::string t = CalcolaWinklerPali();
    EXPECT_EQ(Ris.WinklerPali[2].Stato, kStatoPuntaOltreStratigrafia);
    EXPECT_TRUE(Contiene(t, "Elemento n. 22  -  ")) << t;

    // A pile element beyond the 16-bit range of element indices.
    const Elemento palo = Mod.Elementi[1];
    const Long e = 40000;
    Mod.Elementi.ridimensiona(e);
    Mod.NumElementi = e;
    Mod.Elementi[e] = palo;
    Mod.ElencoElementiPali.assign({0, e});
    Mod.NumeroElementiPali = 1;
    t = CalcolaWinklerPali();
    EXPECT_EQ(t, TestoRTF("Elaborazione completata.\\par ", 20, 0, 1));
    EXPECT_EQ(Ris.WinklerPali[1].Elemento, e);
    EXPECT_EQ(Ris.WinklerPali[1].Stato, 0);
    EXPECT_GT(Ris.WinklerPali[1].NumPunti, 0);
}

TEST_F(WinklerRunTest, StessiRisultatiSuUnoEPiuThread) {
    Terreni();
    std::vector<PaloProva> pali;
    std::vector<PuntoPiano> nodi;
    const char* tipi[] = {"PLP 10", "PLP 7", "PAL", "PLP 9", "PLP 6", "PLP 5", "PLP 8", "PLP 4"};
    for (int i = 0; i < 16; ++i) {
        PaloProva p = Plinto(tipi[i % 8]);
        p.lunghezza = 800 + 50 * (i % 5);
        pali.push_back(p);
        nodi.push_back({static_cast<Single>(300 * (i % 4)), static_cast<Single>(300 * (i / 4))});
    }
    Elementi(pali, nodi);
    for (Long i = 1; i <= 16; ++i) Mod.Elementi[i].Angolo = static_cast<Single>(15 * i);
    ImpostaThreadWinklerPali(1);
    CalcolaWinklerPali();
    const Vettore<WinklerPalo> uno = Ris.WinklerPali;
    for (const unsigned thread : {2u, 4u, 7u}) {
        ImpostaThreadWinklerPali(thread);
        avanzamento.passi.clear();
        CalcolaWinklerPali();
        ASSERT_EQ(Ris.WinklerPali.limite(), uno.limite());
        for (Long i = 1; i <= uno.limite(); ++i) {
            const WinklerPalo& a = uno[i];
            const WinklerPalo& b = Ris.WinklerPali[i];
            ASSERT_EQ(a, b) << "record " << i << " on " << thread << " threads";
            ASSERT_EQ(a.CedimentoPali.dati().size(), b.CedimentoPali.dati().size());
            EXPECT_EQ(std::memcmp(a.CedimentoPali.dati().data(), b.CedimentoPali.dati().data(),
                                  a.CedimentoPali.dati().size() * sizeof(Single)),
                      0);
        }
        // Progress in element order.
        for (std::size_t k = 1; k < avanzamento.passi.size(); ++k)
            EXPECT_EQ(avanzamento.passi[k].first, avanzamento.passi[k - 1].first + 1);
    }
    for (Long i = 1; i <= 16; ++i) EXPECT_EQ(uno[i].Stato, 0) << i;
}

}  // namespace
