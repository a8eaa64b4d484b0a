// Winkler constants of the shallow elements: the constants and codes from
// the bearing load and from the mean values of the previous pass (tables of
// cases), the two runs over a small model (records, selection, progress,
// status text, the absent and the partial "RISU.GEO" tables) and the texts
// of the calculation codes.
#include "shallow/winkler/winkler_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/run_calculation.h"
#include "core/model.h"
#include "core/progress.h"
#include "core/results.h"
#include "core/rtf.h"
#include "core/setting_factors.h"
#include "core/settings.h"
#include "tests/shallow/bearing_test_support.h"

namespace vantora {
namespace {

using test::ModelloPortanza;

constexpr Single kTol = 1e-5f;

// Bearing results of a computed element: the four terms of the limit
// pressure, the overburden at the base and the friction angle there.
EsitoPortanzaElemento Portanza(Single qc, Single qq, Single qg, Single qp, Single sigma0, Single phi, Long codice = 0) {
    EsitoPortanzaElemento p;
    p.Codice = codice;
    p.QlimC = qc;
    p.QlimQ = qq;
    p.QlimG = qg;
    p.QresP = qp;
    p.SigmaLitostatica = sigma0;
    p.PhiBase = phi;
    return p;
}

void ExpectZero(const RisultatoWinkler& r, const std::string& caso) {
    EXPECT_EQ(r.KVerticale, 0) << caso;
    EXPECT_EQ(r.KOrizzontale, 0) << caso;
    EXPECT_EQ(r.CaricoApplicato, 0) << caso;
    EXPECT_EQ(r.CaricoNetto, 0) << caso;
    EXPECT_EQ(r.RapportoTensioni, 0) << caso;
    EXPECT_EQ(r.CedimentoNetto, 0) << caso;
    EXPECT_EQ(r.Profondita, 0) << caso;
}

// --- Constants from the bearing load ------------------------------------------

TEST(CostantiDaPortanza, CasiDiCalcolo) {
    struct Caso {
        const char* nome;
        EsitoPortanzaElemento portanza;
        Single percCompensata;
        EsitoCedimentoElastico cedimento;  // what the elastic settlement returns
        Long codice;
        double nettoAtteso;  // net pressure handed to the settlement (-1: not called)
        Single kv, ko, q, n;
    };
    const EsitoCedimentoElastico ced04{0, 0.4, 0.15, 380};
    const Caso casi[] = {
        // q = 6 / 3 = 2, n = 2 - 0.5 = 1.5; K = 2 / 0.4 = 5; sin 30 = 0.5.
        {"calcolato", Portanza(1, 2, 2.5f, 0.5f, 0.5f, 30), 10, ced04, 0, 1.5, 5, 2.5f, 2, 1.5f},
        {"phi nullo", Portanza(1, 2, 2.5f, 0.5f, 0.5f, 0), 10, ced04, 0, 1.5, 5, 5, 2, 1.5f},
        // q / s exactly KWinklerMax stays; above it the bound.
        {"al limite", Portanza(6, 0, 0, 0, 0.5f, 30), 10, {0, 0.2, 0.1, 300}, 0, 1.5, 10, 5, 2, 1.5f},
        {"oltre il limite", Portanza(6, 0, 0, 0, 0.5f, 30), 10, {0, 0.1, 0.1, 300}, 0, 1.5, 10, 5, 2, 1.5f},
        {"cedimento nullo", Portanza(6, 0, 0, 0, 0.5f, 30), 10, {0, 0, 0.1, 300}, 0, 1.5, 10, 5, 2, 1.5f},
        // n = 0 exactly: compensated, n = 2 x 10 / 100 = 0.2; K from q.
        {"compensata", Portanza(6, 0, 0, 0, 2, 30), 10, ced04, 16, 0.2, 5, 2.5f, 2, 0.2f},
        {"compensata con n < 0", Portanza(6, 0, 0, 0, 3, 0), 25, ced04, 16, 0.5, 5, 5, 2, 0.5f},
        {"compensata senza quota netta", Portanza(6, 0, 0, 0, 2, 30), 0, {0, 0, 0, 200}, 16, 0, 10, 5, 2, 0},
        {"capacita nulla", Portanza(0, 0, 0, 0, 0.5f, 30), 10, ced04, 9, -1, 0, 0, 0, 0},
        {"capacita negativa", Portanza(-1, 0, 0, 0, 0, 30), 10, ced04, 9, -1, 0, 0, 0, 0},
        {"strato deformabile oltre", Portanza(6, 0, 0, 0, 0.5f, 30), 10, {17, 0, 0, 0}, 17, 1.5, 0, 0, 0, 0},
        {"cedimento non definito", Portanza(6, 0, 0, 0, 0.5f, 30), 10, {18, 0, 0, 0}, 18, 1.5, 0, 0, 0, 0},
        {"base oltre la stratigrafia", Portanza(6, 0, 0, 0, 0.5f, 30, 8), 10, ced04, 8, -1, 0, 0, 0, 0},
        {"coesione nulla", Portanza(6, 0, 0, 0, 0.5f, 30, -3), 10, ced04, -3, -1, 0, 0, 0, 0},
    };
    for (const Caso& c : casi) {
        ImpostazioniWinkler imp;
        imp.PercCaricoNettoCompensata = c.percCompensata;
        double netto = -1;
        const RisultatoWinkler r = CostantiDaPortanza(imp, 7, c.portanza, [&](double n) {
            netto = n;
            return c.cedimento;
        });
        EXPECT_EQ(r.Elemento, 7) << c.nome;
        EXPECT_EQ(r.CodiceErrore, c.codice) << c.nome;
        EXPECT_NEAR(netto, c.nettoAtteso, 1e-9) << c.nome;
        if (c.codice != 0 && c.codice != 16) {
            ExpectZero(r, c.nome);
            continue;
        }
        EXPECT_NEAR(r.KVerticale, c.kv, kTol) << c.nome;
        EXPECT_NEAR(r.KOrizzontale, c.ko, kTol) << c.nome;
        EXPECT_NEAR(r.CaricoApplicato, c.q, kTol) << c.nome;
        EXPECT_NEAR(r.CaricoNetto, c.n, kTol) << c.nome;
        EXPECT_NEAR(r.CedimentoNetto, c.cedimento.Cedimento, kTol) << c.nome;
        EXPECT_NEAR(r.RapportoTensioni, c.cedimento.RapportoTensioni, kTol) << c.nome;
        EXPECT_NEAR(r.Profondita, c.cedimento.Profondita, kTol) << c.nome;
    }
}

TEST(CostantiDaPortanza, SenzaFattoreDiSicurezzaIlCaricoNonEDefinito) {
    ImpostazioniWinkler imp;
    imp.FSCaricoApplicatoWinkler = 0;
    bool chiamato = false;
    const RisultatoWinkler r = CostantiDaPortanza(imp, 3, Portanza(6, 0, 0, 0, 0.5f, 30), [&](double) {
        chiamato = true;
        return EsitoCedimentoElastico{};
    });
    EXPECT_EQ(r.CodiceErrore, kWinklerCaricoCedimentoNonDefinito);
    EXPECT_FALSE(chiamato);
    ExpectZero(r, "FS 0");
}

// --- Constants from the mean values of the previous pass ----------------------

TEST(CostantiDaCedimenti, CasiDiCalcolo) {
    struct Caso {
        const char* nome;
        EsitoPortanzaElemento portanza;
        std::optional<MedieCedimento> medie;
        Single kMax;
        Long codice;
        Single kv, ko;
    };
    const Caso casi[] = {
        // K = |0.2 - 1.2| / 0.25 = 4.
        {"calcolato", Portanza(0, 0, 0, 0, 0.2f, 30), MedieCedimento{1.2f, 0.25f}, 10, 0, 4, 2},
        {"cedimento negativo", Portanza(0, 0, 0, 0, 0.2f, 0), MedieCedimento{1.2f, -0.25f}, 10, 0, 4, 4},
        {"oltre il limite", Portanza(0, 0, 0, 0, 0.2f, 30), MedieCedimento{3.2f, 0.25f}, 10, 0, 10, 5},
        {"senza carico ne cedimento", Portanza(0, 0, 0, 0, 0.2f, 30), MedieCedimento{0.2f, 0}, 10, 0, 10, 5},
        {"cedimento nullo", Portanza(0, 0, 0, 0, 0.2f, 30), MedieCedimento{0.7f, 0}, 10, 19, 1, 0.5f},
        {"cedimento nullo, limite sotto 1", Portanza(0, 0, 0, 0, 0.2f, 30), MedieCedimento{0.7f, 0}, 0.5f, 19, 0.5f,
         0.25f},
        // Code 19 replaces the code of the element calculation.
        {"cedimento nullo su elemento in errore", Portanza(0, 0, 0, 0, 0.2f, 30, 8), MedieCedimento{0.7f, 0}, 10,
         19, 1, 0.5f},
        {"elemento in errore", Portanza(0, 0, 0, 0, 0.2f, 30, 8), MedieCedimento{1.2f, 0.25f}, 10, 8, 0, 0},
        {"medie non definite", Portanza(0, 0, 0, 0, 0.2f, 30), std::nullopt, 10, 18, 0, 0},
    };
    for (const Caso& c : casi) {
        ImpostazioniWinkler imp;
        imp.KWinklerMax = c.kMax;
        const RisultatoWinkler r = CostantiDaCedimenti(imp, 5, c.portanza, c.medie);
        EXPECT_EQ(r.Elemento, 5) << c.nome;
        EXPECT_EQ(r.CodiceErrore, c.codice) << c.nome;
        if (c.codice != 0 && c.codice != 19) {
            ExpectZero(r, c.nome);
            continue;
        }
        EXPECT_NEAR(r.KVerticale, c.kv, kTol) << c.nome;
        EXPECT_NEAR(r.KOrizzontale, c.ko, kTol) << c.nome;
        EXPECT_EQ(r.CaricoApplicato, c.portanza.SigmaLitostatica) << c.nome;
        EXPECT_EQ(r.CaricoNetto, c.medie->CaricoNetto) << c.nome;
        EXPECT_EQ(r.CedimentoNetto, c.medie->Cedimento) << c.nome;
        EXPECT_EQ(r.RapportoTensioni, 0) << c.nome;
        EXPECT_EQ(r.Profondita, 0) << c.nome;
    }
}

// --- The runs over a small model --------------------------------------------------

class Avanzamento : public InterfacciaAvanzamento {
public:
    void Avanza(long fatti, long totale) override { passi.emplace_back(fatti, totale); }
    std::vector<std::pair<long, long>> passi;
};

Terreno SabbiaEed(Single phi) {
    Terreno t = test::Sabbia(phi);
    t.Eed = 400;
    return t;
}

// Elements: 1 a plinth 200 x 200 with its base 100 deep on 2000 cm of dry
// sand (phi 30); 2 the same plinth with its base below the stratigraphy;
// 3 a single pile (not a shallow element); 4 a beam 100 x 600 with its base
// 100 deep on the same sand. The shallow list is 1, 2, 4.
struct ModelloWinkler : ModelloPortanza {
    Avanzamento avanzamento;

    ModelloWinkler() {
        ImpostaAvanzamento(&avanzamento);
        Elementi(4, 2);
        Stratigrafia(1, -1, {{2000, SabbiaEed(30)}});
        Fondazione(1, "PLN 1", 200, 200, 50, 100, 1);
        Fondazione(2, "PLN 1", 200, 200, 50, 2050, 1);
        Fondazione(3, "PAL", 60, 60, 100, 50, 1);
        Fondazione(4, "TRV", 100, 600, 80, 100, 1);
        Mod.Elementi[4].Nome = "Trave 4";
        Mod.ElencoElementiSup = {0, 1, 2, 4};
        Mod.NumeroElementiSup = 3;
        // Earlier selections: the run overwrites those of listed elements.
        Mod.Elementi[1].Selezionato = 1;
        Mod.Elementi[3].Selezionato = 1;
    }
    ~ModelloWinkler() { ImpostaAvanzamento(nullptr); }
};

// The plinth of element 1 under a centred vertical load (Vesic, no
// inclination): q0 = 0.18, Nq = 18.4011, sq = 1.57735, dq = 1.14434: QlimQ
// = 5.978640; Ng = 22.4025, sg = 0.6: QlimG = 0.0018 x 100 x 22.4025 x 0.6
// = 2.419470; applied pressure (5.978640 + 2.419470) / 3 = 2.799370, net
// pressure 2.799370 - 0.18 = 2.619370.
TEST(WinklerDaPortanza, CostantiSelezioneEStato) {
    ModelloWinkler m;
    const std::string log = WinklerDaPortanza();

    ASSERT_EQ(Ris.RisultatiWinkler.limite(), 4);
    const RisultatoWinkler& r1 = Ris.RisultatiWinkler[1];
    EXPECT_EQ(r1.Elemento, 1);
    EXPECT_EQ(r1.CodiceErrore, 0);
    EXPECT_NEAR(r1.CaricoApplicato, 2.799370f, 2e-4f);
    EXPECT_NEAR(r1.CaricoNetto, r1.CaricoApplicato - 0.18f, 1e-5f);
    // The settlement, depth and ratio are those of the elastic settlement
    // under the net pressure, with the overburden at the base.
    ContestoCedimentoElastico ced;
    const EsitoCedimentoElastico atteso = CedimentoElasticoWinkler(ced, 1, r1.CaricoNetto, 0.18);
    EXPECT_NEAR(r1.CedimentoNetto, atteso.Cedimento, 1e-5);
    EXPECT_NEAR(r1.Profondita, atteso.Profondita, 1e-3);
    EXPECT_NEAR(r1.RapportoTensioni, atteso.RapportoTensioni, 1e-5);
    EXPECT_GT(r1.CedimentoNetto, 0);
    EXPECT_LE(r1.RapportoTensioni, 0.2f);
    EXPECT_NEAR(r1.KVerticale, std::min(r1.CaricoApplicato / r1.CedimentoNetto, 10.0f), 1e-4f);
    EXPECT_NEAR(r1.KOrizzontale, r1.KVerticale * 0.5f, 1e-5f);

    EXPECT_EQ(Ris.RisultatiWinkler[2].CodiceErrore, 8);
    ExpectZero(Ris.RisultatiWinkler[2], "elemento 2");
    EXPECT_EQ(Ris.RisultatiWinkler[3], RisultatoWinkler{});  // the pile is not a shallow element
    EXPECT_EQ(Ris.RisultatiWinkler[4].CodiceErrore, 0);
    EXPECT_GT(Ris.RisultatiWinkler[4].KVerticale, 0);

    EXPECT_EQ(Mod.Elementi[1].Selezionato, 0);
    EXPECT_EQ(Mod.Elementi[2].Selezionato, 1);
    EXPECT_EQ(Mod.Elementi[3].Selezionato, 1);  // left as it was
    EXPECT_EQ(Mod.Elementi[4].Selezionato, 0);
    EXPECT_EQ(Mod.FlagWinklerSup, 1);

    const std::vector<std::pair<long, long>> passi{{0, 3}, {1, 3}, {2, 3}, {3, 3}};
    EXPECT_EQ(m.avanzamento.passi, passi);
    EXPECT_EQ(log, TestoRTF("Attenzione, ci sono elementi con problemi di calcolo!", 20, 0, 1) +
                       TestoRTF("\\par ", 20, 0, 0) + TestoRTF("\\par Elem. E2", 18, 0, 1) +
                       TestoRTF("\\par ", 18, 0, 0) +
                       TestoRTF("Quota della fondazione oltre lo spessore della stratigrafia di terreno\\par ", 18,
                                0, 0));
    EXPECT_TRUE(m.messaggi.messaggi.empty());
}

// The inertial effects on with a kh no base of the job satisfies (tan 30 =
// 0.577): the run, which computes no seismic combination, neither warns nor
// changes the setting, and its constants are those with the effects off.
TEST(WinklerDaPortanza, EffettiInerzialiIntatti) {
    ModelloWinkler m;
    WinklerDaPortanza();
    const Vettore<RisultatoWinkler> spenti = Ris.RisultatiWinkler;
    Imp.EffettiInerziali = 1;
    Imp.KhModello = 0.6f;
    WinklerDaPortanza();
    EXPECT_EQ(Imp.EffettiInerziali, 1);
    EXPECT_TRUE(m.messaggi.messaggi.empty());
    ASSERT_EQ(Ris.RisultatiWinkler.limite(), spenti.limite());
    for (Long e = 1; e <= spenti.limite(); ++e) EXPECT_EQ(Ris.RisultatiWinkler[e], spenti[e]) << e;
}

TEST(WinklerDaPortanza, FattoreDelCaricoApplicatoFuoriDaiLimitiRifiutaIlCalcolo) {
    // The applied pressure divides the limit load by the factor: a factor
    // read outside its range (0, negative) stops the run before any result
    // changes, naming it; in its range the run goes on.
    for (const Single fs : {0.0f, -3.0f}) {
        SCOPED_TRACE(fs);
        ModelloWinkler m;
        AzzeraCalcoloRifiutato();
        Imp.FSCaricoApplicatoWinkler = fs;
        Ris.RisultatiWinkler = Vettore<RisultatoWinkler>(4);
        Ris.RisultatiWinkler[1].KVerticale = 7;  // of an earlier run: kept
        Mod.FlagWinklerSup = 0;
        const std::string log = WinklerDaPortanza();
        const std::string atteso = "fattore di sicurezza del carico limite (Winkler) fuori dai limiti fisici (" +
                                   std::string(fs == 0 ? "0" : "-3") +
                                   "; ammesso oltre 0 fino a 100). Correggere il fattore nelle impostazioni: il "
                                   "calcolo non è stato eseguito.";
        EXPECT_TRUE(CalcoloRifiutato());
        ASSERT_EQ(m.messaggi.messaggi.size(), 1u);
        EXPECT_EQ(m.messaggi.messaggi[0].testo, atteso);
        EXPECT_EQ(log, TestoRTF(TestoDatiRTF(atteso), 20, 0, 1));
        EXPECT_EQ(Ris.RisultatiWinkler[1].KVerticale, 7);
        EXPECT_EQ(Mod.FlagWinklerSup, 0);
        EXPECT_TRUE(m.avanzamento.passi.empty());
    }
    ModelloWinkler m;
    AzzeraCalcoloRifiutato();
    Imp.FSCaricoApplicatoWinkler = 2.5f;
    WinklerDaPortanza();
    EXPECT_FALSE(CalcoloRifiutato());
    EXPECT_EQ(Mod.FlagWinklerSup, 1);
}

TEST(WinklerDaPortanza, StratoDeformabileOltreLaStratigrafia) {
    // Width 60, multiplier 10: 600 cm asked for, 350 cm of soil below the
    // base and no rock.
    ModelloPortanza m;
    m.Elementi(1, 1);
    m.Stratigrafia(1, -1, {{400, SabbiaEed(30)}});
    ModelloPortanza::Fondazione(1, "PLN 1", 60, 60, 40, 50, 1);
    Mod.ElencoElementiSup = {0, 1};
    Mod.NumeroElementiSup = 1;
    Imp.CriterioProfonditaWinkler = 2;
    Imp.MoltiplicatoreBaseWinkler = 10;
    WinklerDaPortanza();
    EXPECT_EQ(Ris.RisultatiWinkler[1].CodiceErrore, kStratoDeformabileOltreStratigrafia);
    ExpectZero(Ris.RisultatiWinkler[1], "17");
    EXPECT_EQ(Mod.Elementi[1].Selezionato, 1);
    EXPECT_EQ(TestoErroreElemento(1, 1),
              TestoRTF("L'altezza dello strato deformabile richiesta è superiore allo spessore della stratigrafia "
                       "di terreno nell'elemento\\par ",
                       18, 0, 0));
}

TEST(WinklerDaPortanza, ElencoVuoto) {
    ModelloPortanza m;
    m.Elementi(2, 1);
    Ris.RisultatiWinkler = Vettore<RisultatoWinkler>(2);
    Ris.RisultatiWinkler[1].CodiceErrore = 8;  // of an earlier run: re-created
    const std::string log = WinklerDaPortanza();
    EXPECT_EQ(log, TestoRTF("Tutti gli elementi risultano correttamente calcolati.\\par ", 20, 0, 1));
    EXPECT_EQ(Mod.FlagWinklerSup, 1);
    EXPECT_EQ(Ris.RisultatiWinkler.limite(), 2);
    EXPECT_EQ(Ris.RisultatiWinkler[1], RisultatoWinkler{});
}

// Mean values of one pass for the model of ModelloWinkler: rows = positions
// in the shallow list, columns = Winkler combinations.
void Medie(const std::vector<std::vector<std::pair<Single, Single>>>& righe, bool lette = true) {
    const Long r = static_cast<Long>(righe.size());
    const Long c = static_cast<Long>(righe.front().size());
    Ris.CaricoNettoRisu.ridimensiona(r - 1, c - 1);
    Ris.CedimentoRisu.ridimensiona(r - 1, c - 1);
    for (Long i = 0; i < r; ++i)
        for (Long k = 0; k < c; ++k) {
            Ris.CaricoNettoRisu(i, k) = righe[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)].first;
            Ris.CedimentoRisu(i, k) = righe[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)].second;
        }
    Ris.MedieRisuSupLette = lette;
}

TEST(WinklerDaCedimenti, CostantiDalleMedie) {
    ModelloWinkler m;
    Mod.ModoInterazione = 4;  // the bearing calculation stops at the overburden
    Mod.CmbCalcoloWinkler = 2;
    // Overburden at the bases: 0.0018 x 100 = 0.18 (elements 1 and 4).
    Medie({{{9, 9}, {1.18f, 0.25f}}, {{9, 9}, {1.0f, 0.1f}}, {{9, 9}, {0.68f, 0}}});
    Ris.WinklerSupSenzaMedie = true;  // an earlier run without the means
    const std::string log = WinklerDaCedimenti();

    const RisultatoWinkler& r1 = Ris.RisultatiWinkler[1];
    EXPECT_EQ(r1.CodiceErrore, 0);
    EXPECT_NEAR(r1.KVerticale, 4.0f, 1e-4f);  // |0.18 - 1.18| / 0.25
    EXPECT_NEAR(r1.KOrizzontale, 2.0f, 1e-4f);
    EXPECT_NEAR(r1.CaricoApplicato, 0.18f, 1e-6f);
    EXPECT_EQ(r1.CaricoNetto, 1.18f);
    EXPECT_EQ(r1.CedimentoNetto, 0.25f);
    EXPECT_EQ(Ris.RisultatiWinkler[2].CodiceErrore, 8);  // base below the stratigraphy
    const RisultatoWinkler& r4 = Ris.RisultatiWinkler[4];
    EXPECT_EQ(r4.CodiceErrore, 19);
    EXPECT_EQ(r4.KVerticale, 1.0f);
    EXPECT_NEAR(r4.KOrizzontale, 0.5f, 1e-6f);
    EXPECT_EQ(Mod.Elementi[1].Selezionato, 0);
    EXPECT_EQ(Mod.Elementi[4].Selezionato, 1);
    EXPECT_EQ(Mod.FlagWinklerSup, 1);
    EXPECT_FALSE(Ris.WinklerSupSenzaMedie);
    const std::vector<std::pair<long, long>> passi{{0, 3}, {1, 3}, {2, 3}, {3, 3}};
    EXPECT_EQ(m.avanzamento.passi, passi);
    EXPECT_NE(log.find("Elem. Trave 4"), std::string::npos) << log;
    EXPECT_NE(log.find("Verr\\'e0 settato un valore unitario per il Coefficiente di Winkler verticale "),
              std::string::npos)
        << log;
    EXPECT_TRUE(m.messaggi.messaggi.empty());
}

// One element and one Winkler combination: a valid table of one cell, not
// the empty table of a file without shallow data.
TEST(WinklerDaCedimenti, UnElementoEUnaCombinazione) {
    ModelloWinkler m;
    Mod.ModoInterazione = 4;
    Mod.ElencoElementiSup = {0, 1};
    Mod.NumeroElementiSup = 1;
    Mod.CmbCalcoloWinkler = 1;
    Medie({{{1.18f, 0.5f}}});
    const std::string log = WinklerDaCedimenti();
    EXPECT_TRUE(m.messaggi.messaggi.empty());
    EXPECT_EQ(Ris.RisultatiWinkler[1].CodiceErrore, 0);
    EXPECT_NEAR(Ris.RisultatiWinkler[1].KVerticale, 2.0f, 1e-4f);
    EXPECT_EQ(log, TestoRTF("Tutti gli elementi risultano correttamente calcolati.\\par ", 20, 0, 1));
}

TEST(WinklerDaCedimenti, MedieAssenti) {
    ModelloWinkler m;
    Mod.ModoInterazione = 4;
    Mod.CmbCalcoloWinkler = 1;
    Medie({{{1.18f, 0.5f}}}, false);  // the single cell the reader leaves
    Ris.RisultatiWinkler = Vettore<RisultatoWinkler>(4);
    Ris.RisultatiWinkler[1].KVerticale = 3;  // of an earlier run
    Mod.Elementi[1].Nome = "Plinto 1";
    Mod.Elementi[2].Nome = "Plinto 2";
    Mod.FlagWinklerSup = 1;  // of the earlier run
    const std::string log = WinklerDaCedimenti();
    ASSERT_EQ(m.messaggi.messaggi.size(), 1u);
    // The message says which file is missing and what writes it; it points
    // to no command of the Winkler iteration (the settlement analysis is
    // not one).
    const std::string& testo = m.messaggi.messaggi[0].testo;
    EXPECT_EQ(testo.rfind("Informazioni per Calcolo della Costante di Winkler Assenti", 0), 0u) << testo;
    EXPECT_NE(testo.find("RISU.GEO"), std::string::npos) << testo;
    EXPECT_NE(testo.find("inter_geot"), std::string::npos) << testo;
    EXPECT_EQ(testo.find("Eseguire"), std::string::npos) << testo;
    EXPECT_EQ(m.messaggi.messaggi[0].titolo, "Vantora");
    EXPECT_EQ(m.messaggi.messaggi[0].pulsanti, Pulsanti::Ok);
    // Every listed element is named, with the reason: no load and no
    // settlement.
    std::string elementi;
    for (const char* nome : {"Plinto 1", "Plinto 2", "Trave 4"})
        elementi += TestoRTF(std::string("\\par Elem. ") + nome, 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0) +
                    TestoRTF("Carico e cedimento non definito\\par ", 18, 0, 0);
    EXPECT_EQ(log, TestoRTF("Attenzione, ci sono elementi con problemi di calcolo!", 20, 0, 1) +
                       TestoRTF("\\par ", 20, 0, 0) + elementi);
    // Nothing computed: the run does not count as done, and says why.
    EXPECT_EQ(Mod.FlagWinklerSup, 0);
    EXPECT_TRUE(Ris.WinklerSupSenzaMedie);
    for (Long i = 0; i <= 4; ++i) EXPECT_EQ(Ris.RisultatiWinkler[i], RisultatoWinkler{}) << i;
    EXPECT_EQ(Mod.Elementi[1].Selezionato, 1);  // not touched

    // In English the message follows the language.
    m.messaggi.messaggi.clear();
    Mod.LinguaInglese = 1;
    (void)WinklerDaCedimenti();
    Mod.LinguaInglese = 0;
    ASSERT_EQ(m.messaggi.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi.messaggi[0].testo.rfind("Information for the Winkler constant calculation missing", 0), 0u)
        << m.messaggi.messaggi[0].testo;
    EXPECT_NE(m.messaggi.messaggi[0].testo.find("RISU.GEO"), std::string::npos);
}

// A run whose every listed element stopped before its constants (here its
// base below the stratigraphy) computed nothing: it does not count as done
// and its log closes saying so; one computed element beside it is enough.
TEST(WinklerSup, UnaCorsaSenzaElementiCalcolatiNonRisultaEseguita) {
    struct Caso {
        const char* nome;
        bool daCedimenti;
        std::vector<Long> elenco;
        Long flag;
    };
    const Caso casi[] = {
        {"from the bearing load, only the element below the soil", false, {0, 2}, 0},
        {"from the bearing load, with computed elements", false, {0, 1, 2, 4}, 1},
        {"from the settlements, only the element below the soil", true, {0, 2}, 0},
        {"from the settlements, with computed elements", true, {0, 1, 2, 4}, 1},
    };
    const std::string nessuno = TestoNessunElementoCalcolato();
    for (const Caso& c : casi) {
        ModelloWinkler m;
        Mod.ElencoElementiSup = c.elenco;
        Mod.NumeroElementiSup = static_cast<Long>(c.elenco.size()) - 1;
        Mod.FlagWinklerSup = 1;  // of an earlier run
        std::string log;
        if (c.daCedimenti) {
            Mod.ModoInterazione = 4;
            Mod.CmbCalcoloWinkler = 1;
            std::vector<std::vector<std::pair<Single, Single>>> righe;
            for (std::size_t i = 1; i < c.elenco.size(); ++i) righe.push_back({{1.18f, 0.5f}});
            Medie(righe);
            log = WinklerDaCedimenti();
        } else {
            log = WinklerDaPortanza();
        }
        EXPECT_EQ(Ris.RisultatiWinkler[2].CodiceErrore, 8) << c.nome;
        EXPECT_FALSE(WinklerCalcolato(Ris.RisultatiWinkler[2])) << c.nome;
        EXPECT_EQ(Mod.FlagWinklerSup, c.flag) << c.nome;
        const bool chiusa = log.size() >= nessuno.size() &&
                            log.compare(log.size() - nessuno.size(), nessuno.size(), nessuno) == 0;
        EXPECT_EQ(chiusa, c.flag == 0) << c.nome << log;
        // The element is still named with its reason.
        EXPECT_NE(log.find("Quota della fondazione oltre lo spessore della stratigrafia"), std::string::npos) << c.nome;
    }
}

// Tables that do not match the list or the calculation combination, and an
// element without counted points: code 18, nothing read outside the tables.
TEST(WinklerDaCedimenti, MedieNonDefinite) {
    struct Caso {
        const char* nome;
        Long cmbCalcolo;
        std::vector<std::vector<std::pair<Single, Single>>> medie;
        std::vector<Long> codici;  // elements 1, 2, 4
    };
    const Caso casi[] = {
        {"combinazione 0", 0, {{{1.18f, 0.5f}}, {{1, 1}}, {{1.18f, 0.5f}}}, {18, 18, 18}},
        {"combinazione oltre le colonne", 3, {{{1.18f, 0.5f}, {1, 1}}, {{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}},
         {18, 18, 18}},
        {"elenco piu lungo delle righe", 1, {{{1.18f, 0.5f}}, {{1, 1}}}, {0, 8, 18}},
        {"cedimento medio non disponibile", 1,
         {{{0, CedimentoMedioNonDisponibile}}, {{1, 1}}, {{1.18f, 0.5f}}},
         {18, 8, 0}},
    };
    for (const Caso& c : casi) {
        ModelloWinkler m;
        Mod.ModoInterazione = 4;
        Mod.CmbCalcoloWinkler = c.cmbCalcolo;
        Medie(c.medie);
        const std::string log = WinklerDaCedimenti();
        const Long elementi[] = {1, 2, 4};
        for (std::size_t k = 0; k < 3; ++k) {
            const RisultatoWinkler& r = Ris.RisultatiWinkler[elementi[k]];
            EXPECT_EQ(r.CodiceErrore, c.codici[k]) << c.nome << " elemento " << elementi[k];
            EXPECT_EQ(Mod.Elementi[elementi[k]].Selezionato, c.codici[k] != 0 ? 1 : 0) << c.nome;
            if (c.codici[k] == 18) ExpectZero(r, c.nome);
        }
        EXPECT_NE(log.find("Carico e cedimento non definito\\par "), std::string::npos) << c.nome;
    }
}

// --- Texts of the codes ----------------------------------------------------------

TEST(TestoErroreElemento, TestiDeiCodici) {
    ModelloPortanza m;
    m.Elementi(1, 1);
    Mod.Elementi[1].Nome = "  Plinto 7  ";
    Ris.RisultatiWinkler = Vettore<RisultatoWinkler>(1);
    const std::pair<Long, const char*> casi[] = {
        {1, "Le dimensioni della base sono maggiori di quelle relative alla lunghezza nell'elemento\\par "},
        {3, "Il valore dell'angolo di resistenza al taglio è nullo all'interfaccia terreno-fondazione\\par "},
        {4, "Una o più dimensioni della fondazione sono nulle\\par "},
        {5, "Il valore dell'angolo di resistenza al taglio è nullo in uno o più strati di terreno presenti nel "
            "cuneo di rottura\\par "},
        {7, "Cuneo di rottura oltre lo spessore della stratigrafia di terreno\\par "},
        {8, "Quota della fondazione oltre lo spessore della stratigrafia di terreno\\par "},
        {9, "Elemento con capacità portante nulla\\par "},
        {16, "Il carico netto risulta nullo (fondazione compensata)\\par "},
        {17, "L'altezza dello strato deformabile richiesta è superiore allo spessore della stratigrafia di terreno "
             "nell'elemento\\par "},
        {18, "Carico e cedimento non definito\\par "},
        {19, "Impossibile definire coefficiente di Winkler per l'elemento (carico netto nullo). Verrà settato un "
             "valore unitario per il Coefficiente di Winkler verticale "},
        {-3, "Il valore della coesione non drenata è nullo all'interfaccia terreno-fondazione\\par "},
        {-5, "Il valore della coesione non drenata è nullo in uno o più strati di terreno presenti nel cuneo di "
             "rottura\\par "},
        {6, ""},
        {-1, ""},
    };
    const std::string intestazione = TestoRTF("\\par Elem. Plinto 7", 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0);
    for (const auto& [codice, testo] : casi) {
        Ris.RisultatiWinkler[1].CodiceErrore = codice;
        const std::string corpo = *testo != '\0' ? TestoRTF(testo, 18, 0, 0) : std::string{};
        EXPECT_EQ(TestoErroreElemento(1, 0), intestazione + corpo) << codice;
        EXPECT_EQ(TestoErroreElemento(1, 1), corpo) << codice;
    }
    Ris.RisultatiWinkler[1].CodiceErrore = 0;
    EXPECT_EQ(TestoErroreElemento(1, 0), "");
    EXPECT_EQ(TestoErroreElemento(5, 0), "");  // outside the table
    EXPECT_EQ(TestoErroreElemento(-1, 0), "");
}

// Element indices beyond the 16-bit range name their own element.
TEST(TestoErroreElemento, IndiceOltreSedicibit) {
    ModelloPortanza m;
    m.Elementi(1, 1);
    constexpr Long n = 40000;
    Mod.Elementi.ridimensionaConservando(n);
    Mod.Elementi[n].Nome = "Trave lontana";
    Ris.RisultatiWinkler = Vettore<RisultatoWinkler>(n);
    Ris.RisultatiWinkler[n].CodiceErrore = 16;
    const std::string atteso = TestoRTF("\\par Elem. Trave lontana", 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0) +
                               TestoRTF("Il carico netto risulta nullo (fondazione compensata)\\par ", 18, 0, 0);
    EXPECT_EQ(TestoErroreElemento(n, 0), atteso);
    EXPECT_EQ(TestoErroreElemento(n - 32768, 0), "");  // what a 16-bit index would have read
}

// The program's calculation kinds 0 and 5 run this module.
TEST(CalcoliProgramma, TipiZeroECinque) {
    ModelloPortanza m;
    ASSERT_TRUE(CalcoliProgramma()[0]);
    ASSERT_TRUE(CalcoliProgramma()[5]);
    const std::string doc = CalcoliProgramma()[0]();
    EXPECT_EQ(doc, IntestazioneRTF() +
                       TestoRTF("Tutti gli elementi risultano correttamente calcolati.\\par ", 20, 0, 1) +
                       ChiusuraRTF());
}

}  // namespace
}  // namespace vantora
