// The settlement run: tables re-created per run, net pressures by element
// kind, plinth contact-pressure codes, base beyond the stratigraphy, marks,
// log, progress and the large-model limits.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/model.h"
#include "core/progress.h"
#include "core/results.h"
#include "core/rtf.h"
#include "shallow/settlement/layers_below.h"
#include "shallow/settlement/settlement_points.h"
#include "shallow/settlement/settlement_run.h"
#include "tests/shallow/settlement_test_support.h"

namespace {

using namespace vantora;
using vantora::test::ModelloCedimenti;
using vantora::test::SuoloCedimenti;

const std::string kTuttiCalcolati = TestoRTF("Tutti gli elementi risultano correttamente calcolati.\\par ", 20, 0, 1);

void Strato(ModelloCedimenti& m, Single spessore = 2000) {
    m.Stratigrafia(1, -1, {{spessore, SuoloCedimenti(1, 2, 100, 120, 0.3f)}});
}

TEST(CedimentiRun, PlintoConDueCombinazioni) {
    for (const bool veloce : {false, true}) {
        ModelloCedimenti m;
        Strato(m);
        m.Prepara(1, 2, {1, 2});
        ModelloCedimenti::Plinto(1, 0, 0, 180, 200, 120, 1, 12, -30000, 5, 3);
        ModelloCedimenti::ElencoSup();
        EXPECT_EQ(CalcolaCedimentiSuperficiali({veloce, 2}), kTuttiCalcolati);
        EXPECT_EQ(Ris.PuntiCedimento.limite(), 9);
        EXPECT_EQ(Ris.NodiMappaCedimenti.limite(), 8);
        ASSERT_EQ(Ris.StratiSottoElementi.limite(), 1);
        EXPECT_EQ(Ris.StratiSottoElementi[1].Elemento, 1);
        EXPECT_EQ(Ris.TestateCmbCedimenti.limite(), 2);
        EXPECT_EQ(Mod.FlagCedimentiSup, 1);
        const double sigma0 = TensioneLitostaticaBase(1);
        for (Long p = 1; p <= 9; ++p) {
            const PuntoCedimento& P = Ris.PuntiCedimento[p];
            EXPECT_EQ(P.Calcolato, 1);
            EXPECT_EQ(P.CodiciErrore[0], 0);
            for (Long c = 1; c <= 2; ++c) {
                EXPECT_LT(P.CaricoNetto(c, 1), 0.0f);
                EXPECT_LT(P.Cedimento[c], 0.0f);
                EXPECT_TRUE(std::isfinite(P.Cedimento[c]));
            }
        }
        for (Long j = 1; j <= 8; ++j) EXPECT_EQ(Ris.NodiMappaCedimenti[j].Calcolata, 1);
        // The centre carries the mean of the corners (net of the overburden).
        const PuntoCedimento& cen = Ris.PuntiCedimento[1];
        double media = 0;
        for (Long k = 2; k <= 5; ++k) media += Ris.PuntiCedimento[k].CaricoNetto(1, 1);
        EXPECT_NEAR(cen.CaricoNetto(1, 1), media / 4, 1e-5);
        EXPECT_NEAR(cen.CaricoNetto(1, 1), -30000 * 1.1 / (180 * 200) + sigma0, 1e-4);
    }
}

// A plinth under a centred load is symmetric about both axes: its four
// corners settle alike, and so do the side points " S" and " N", " E" and
// " O" (each stress is the sum over the eight triangles of the base, so a
// triangle rule that favours one side shows here), for every kernel and
// level.
TEST(CedimentiRun, PlintoSimmetricoCedimentiSimmetrici) {
    for (Long metodo = 1; metodo <= 3; ++metodo)
        for (Long livello = 1; livello <= 3; ++livello) {
            ModelloCedimenti m;
            Strato(m);
            m.Prepara(1, 1, {1});
            ModelloCedimenti::Plinto(1, 300, -200, 180, 240, 120, 1, 12, -40000, 0, 0);
            ModelloCedimenti::ElencoSup();
            Imp.MetodoTensioni = metodo;
            Imp.PrecisioneIntegrazione = livello;
            Imp.CriterioSpessoreDeformabile = 1;
            Imp.SpessoreDeformabileImposto = 900;
            Imp.MetodoCedimenti = 1;
            ASSERT_EQ(CalcolaCedimentiSuperficiali({true, 1}), kTuttiCalcolati);
            auto w = [](Long p) { return static_cast<double>(Ris.PuntiCedimento[p].CedimentoLibero[1]); };
            const std::string caso = "method " + std::to_string(metodo) + " level " + std::to_string(livello);
            // Points: 1 CEN, 2 S-E, 3 N-E, 4 N-O, 5 S-O, 6 S, 7 E, 8 N, 9 O.
            EXPECT_LT(w(1), w(2)) << caso;  // the centre settles most
            for (const Long p : {3, 4, 5}) EXPECT_NEAR(w(p), w(2), 1e-5 * std::fabs(w(2))) << caso << " point " << p;
            EXPECT_NEAR(w(8), w(6), 1e-5 * std::fabs(w(6))) << caso;
            EXPECT_NEAR(w(9), w(7), 1e-5 * std::fabs(w(7))) << caso;
        }
}

TEST(CedimentiRun, PlintoConPressioniDiContattoImpossibili) {
    // Position 2 under tension: 26 in the nine points, zero pressures, side
    // points at the middles; position 1 unaffected. Every type with a
    // combination number gets its code (type 0, the allowable-stress
    // combinations, included); a record without number gets none.
    struct Caso {
        const char* nome;
        Long numero;
        Integer tipo;
        Single N, eccB;
        Long codice;
    };
    const Caso casi[] = {{"trazione, tipo 1", 2, 1, 5000, 0, 26},
                         {"trazione, tipo 0", 2, 0, 5000, 0, 26},
                         {"azioni nulle, tipo 0", 2, 0, 0, 0, 25},
                         {"ribaltamento, tipo 0", 2, 0, -1000, 95, 27},
                         {"senza numero", 0, 1, 5000, 0, 0}};
    for (const auto& k : casi) {
        ModelloCedimenti m;
        Strato(m);
        m.Prepara(1, 2, {1, 2});
        ModelloCedimenti::Plinto(1, 0, 0, 180, 200, 120, 1, 12, -30000, 0, 0);
        CombElemento& a = Mod.CombElementi(1, 2);
        a.Numero = k.numero;
        a.Tipo = k.tipo;
        a.N = k.N;
        a.EccB = k.eccB;
        a.EccL = 0;
        ModelloCedimenti::ElencoSup();
        const std::string log = CalcolaCedimentiSuperficiali();
        for (Long p = 1; p <= 9; ++p) {
            const PuntoCedimento& P = Ris.PuntiCedimento[p];
            EXPECT_EQ(P.CodiciErrore[2], k.codice) << k.nome << " punto " << p;
            EXPECT_EQ(P.CodiciErrore[1], 0) << k.nome;
            EXPECT_EQ(P.CaricoNetto(2, 1), 0.0f) << k.nome;
            EXPECT_EQ(P.Cedimento[2], 0.0f) << k.nome;
            EXPECT_LT(P.CaricoNetto(1, 1), 0.0f) << k.nome;
        }
        // " S" halfway between " S-E" and " S-O".
        EXPECT_EQ(Ris.PuntiCedimento[6].X[2], 0.0f);
        EXPECT_EQ(Ris.PuntiCedimento[6].Y[2], -90.0f);
        if (k.codice != 0)
            EXPECT_NE(log.find("nell'elemento: E1 nella Cmb: 002.\\par "), std::string::npos) << k.nome << log;
        else
            EXPECT_EQ(log.find("Cmb"), std::string::npos) << log;
    }
}

TEST(CedimentiRun, PressioniDiTraviEPlatee) {
    ModelloCedimenti m;
    Strato(m);
    m.Prepara(2, 1, {1});
    ModelloCedimenti::Trave(1, 0, 0, 400, 0, {0, 200, 400}, 100, 100, 1, -1.0f);
    const double sigma0 = TensioneLitostaticaBase(1);
    // Station 2: axis pressure + overburden exactly 0, edge compressive.
    Mod.Elementi[1].PressioniCE(2, 1) = static_cast<Single>(-sigma0);
    Mod.Elementi[1].PressioniSX(2, 1) = -2.0f;
    // Station 3: compressive axis with an edge in tension: stored as it is.
    Mod.Elementi[1].PressioniCE(3, 1) = -1.0f;
    Mod.Elementi[1].PressioniDX(3, 1) = static_cast<Single>(1.0 - sigma0 + 0.5);
    const Long n = ModelloCedimenti::Nodi(1, 1, 150, 1000, 0, 201);
    ModelloCedimenti::Platea(2, 1, 1, n, 1, 150, 50, 1, -1.0f);
    Mod.Elementi[2].Nodi[3] = Mod.Elementi[2].Nodi[0];  // a triangle
    CombElemento& a = Mod.CombElementi(2, 1);
    a.N = -1.0f;
    a.TL = -2.0f;
    a.TB = -3.0f;
    a.EccL = -4.0f;
    ModelloCedimenti::ElencoSup();
    CalcolaCedimentiSuperficiali();
    ASSERT_EQ(Ris.PuntiCedimento.limite(), 12);
    // Beam points: axis 1..3, left 4..6, right 7..9.
    EXPECT_EQ(Ris.PuntiCedimento[2].CaricoNetto(1, 1), 0.0f);
    EXPECT_EQ(Ris.PuntiCedimento[5].CaricoNetto(1, 1), 0.0f);
    EXPECT_EQ(Ris.PuntiCedimento[8].CaricoNetto(1, 1), 0.0f);
    EXPECT_EQ(Ris.PuntiCedimento[9].CaricoNetto(1, 1), static_cast<Single>(1.0 - sigma0 + 0.5 + sigma0));
    EXPECT_GT(Ris.PuntiCedimento[9].CaricoNetto(1, 1), 0.0f);
    // Triangle: three points, nodes 1, 2, 3 from N, TL, TB.
    const double s2 = TensioneLitostaticaBase(2);
    for (Long k = 0; k < 3; ++k)
        EXPECT_EQ(Ris.PuntiCedimento[10 + k].CaricoNetto(1, 1), static_cast<Single>(-(k + 1) + s2)) << k;
    // Its cell from the corner after its apex (point 11, the right angle).
    EXPECT_EQ(Ris.NodiMappaCedimenti[Ris.NodiMappaCedimenti.limite()].Punti, (std::array<Long, 4>{12, 10, 11, 12}));
}

TEST(CedimentiRun, BaseOltreLaStratigrafiaRestaNelLog) {
    // A beam whose base lies below the last layer, next to a mat element,
    // bulbs overlapping: its points stay in state 8 (its cells act on
    // nothing and never rewrite them), no stress is computed for them, and
    // the log names it once.
    for (const bool veloce : {false, true}) {
        ModelloCedimenti m;
        Strato(m, 300);
        m.Prepara(2, 1, {1});
        ModelloCedimenti::Trave(1, 0, 0, 400, 0, {0, 200, 400}, 100, 500, 1, -1.0f);
        Mod.Elementi[1].Nome = "Trave profonda";
        const Long n = ModelloCedimenti::Nodi(1, 1, 150, 0, -200, 1);
        ModelloCedimenti::Platea(2, 1, 1, n, 1, 150, 50, 1, -1.0f);
        ModelloCedimenti::ElencoSup();
        const std::string log = CalcolaCedimentiSuperficiali({veloce, 3});
        for (Long p = 1; p <= 9; ++p) {
            EXPECT_EQ(Ris.PuntiCedimento[p].CodiciErrore[0], kStatoBaseOltreStratigrafia) << p;
            EXPECT_EQ(Ris.PuntiCedimento[p].CaricoNetto.colonne(), 1) << p;
            EXPECT_EQ(Ris.PuntiCedimento[p].Cedimento[1], 0.0f);
        }
        EXPECT_LT(Ris.PuntiCedimento[10].Cedimento[1], 0.0f);
        EXPECT_EQ(Ris.StratiSottoElementi[1].Strati.limite(), 0);
        const std::string riga =
            "Quota della fondazione oltre lo spessore della stratigrafia di terreno nell'elemento Trave profonda.";
        EXPECT_EQ(log, TestoRTF("Attenzione, ci sono elementi con errori di calcolo!", 20, 0, 1) +
                           TestoRTF("\\par ", 20, 0, 0) + riga + "\\par ");
    }
}

TEST(CedimentiRun, SecondaCorsaDaTabelleVuote) {
    ModelloCedimenti m;
    Strato(m);
    m.Prepara(2, 2, {1, 2});
    ModelloCedimenti::Plinto(1, 0, 0, 180, 200, 120, 1, 12, -30000, 0, 0);
    ModelloCedimenti::Plinto(2, 500, 0, 180, 200, 120, 1, 13, -30000, 0, 0);
    ModelloCedimenti::ElencoSup();
    CalcolaCedimentiSuperficiali();
    EXPECT_EQ(Ris.PuntiCedimento.limite(), 18);
    Mod.CmbCedimenti = {2, 0};
    Mod.NumCmbCedimenti = 1;
    Mod.ElencoElementiSup = {0, 2};
    Mod.NumeroElementiSup = 1;
    CalcolaCedimentiSuperficiali();
    EXPECT_EQ(Ris.PuntiCedimento.limite(), 9);
    EXPECT_EQ(Ris.NodiMappaCedimenti.limite(), 8);
    EXPECT_EQ(Ris.PuntiCedimento[1].Elemento, 2);
    EXPECT_EQ(Ris.PuntiCedimento[1].Cedimento.limite(), 1);
    EXPECT_EQ(Ris.PuntiCedimento[1].PosizioneElenco, 1);
}

TEST(CedimentiRun, ModelloVuotoEListaVuota) {
    ModelloCedimenti m;
    Ris.PuntiCedimento.ridimensiona(5);
    EXPECT_EQ(CalcolaCedimentiSuperficiali(), kTuttiCalcolati);
    EXPECT_EQ(Ris.PuntiCedimento.limite(), 0);
    EXPECT_EQ(Ris.TestateCmbCedimenti.limite(), 0);
    EXPECT_EQ(Mod.FlagCedimentiSup, 1);
}

struct Registro : InterfacciaAvanzamento {
    std::vector<std::pair<long, long>> passi;
    std::vector<std::string> fasi;  // "n/di nome"
    std::vector<std::size_t> inizi;  // reports before each phase
    void Avanza(long fatti, long totale) override { passi.emplace_back(fatti, totale); }
    void Fase(int numero, int di, const std::string& nome) override {
        fasi.push_back(std::to_string(numero) + "/" + std::to_string(di) + " " + nome);
        inizi.push_back(passi.size());
    }
};

TEST(CedimentiRun, AvanzamentoInDueFasiSuTuttaLaCorsaSenzaTornareIndietro) {
    ModelloCedimenti m;
    Strato(m);
    m.Prepara(2, 1, {1});
    ModelloCedimenti::Plinto(1, 0, 0, 180, 200, 120, 1, 12, -30000, 0, 0);
    ModelloCedimenti::Plinto(2, 500, 0, 180, 200, 120, 1, 13, -30000, 0, 0);
    ModelloCedimenti::ElencoSup();
    for (const int inglese : {0, 1})
        for (const bool veloce : {false, true}) {
            SCOPED_TRACE(std::to_string(inglese) + (veloce ? " veloce" : " riferimento"));
            Mod.LinguaInglese = inglese;
            Registro r;
            ImpostaAvanzamento(&r);
            CalcolaCedimentiSuperficiali({veloce, 1});
            ImpostaAvanzamento(nullptr);
            const std::vector<std::string> fasi =
                inglese ? std::vector<std::string>{"1/2 points", "2/2 stresses and settlements"}
                        : std::vector<std::string>{"1/2 punti", "2/2 tensioni e cedimenti"};
            EXPECT_EQ(r.fasi, fasi);
            // 0..2 of the two elements, then 0..18 of the points, on one
            // scale of the whole run: from 0 to the end, never back.
            EXPECT_EQ(r.inizi, (std::vector<std::size_t>{0, 3}));
            ASSERT_EQ(r.passi.size(), 3u + 19u);
            EXPECT_EQ(r.passi.front(), std::make_pair(0L, kUnitaFasi));
            EXPECT_EQ(r.passi.back(), std::make_pair(kUnitaFasi, kUnitaFasi));
            for (std::size_t i = 1; i < r.passi.size(); ++i) {
                EXPECT_EQ(r.passi[i].second, kUnitaFasi) << i;
                EXPECT_GE(r.passi[i].first, r.passi[i - 1].first) << i;
            }
            // The points take most of the scale.
            EXPECT_LT(r.passi[3].first, kUnitaFasi / 10);
        }
    Mod.LinguaInglese = 0;
    // Outside the run, plain counts again.
    Registro dopo;
    ImpostaAvanzamento(&dopo);
    AvanzamentoCalcolo(3, 7);
    ImpostaAvanzamento(nullptr);
    EXPECT_EQ(dopo.passi, (std::vector<std::pair<long, long>>{{3, 7}}));
}

// The points of a mat computed on several threads report as on one: the
// same counts in the same order, also when the calling thread lags behind
// the others (a window that lets the user act at each report holds it up),
// so that a report names the same point of the run whatever the threads.
TEST(CedimentiRun, AvanzamentoDeiPuntiUgualeSuPiuThread) {
    struct Lento : Registro {
        bool lento = false;
        void Avanza(long fatti, long totale) override {
            Registro::Avanza(fatti, totale);
            if (lento) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    ModelloCedimenti m;
    Strato(m);
    m.Prepara(64, 1, {1});
    const Long n = ModelloCedimenti::Nodi(8, 8, 100, 0, 0, 1);
    ModelloCedimenti::Platea(1, 8, 8, n, 1, 100, 50, 1, -1.0f);
    ModelloCedimenti::ElencoSup();
    std::vector<std::pair<long, long>> uno;
    std::vector<PuntoCedimento> puntiUno;
    for (const int thread : {1, 4}) {
        for (const bool lento : {false, true}) {
            SCOPED_TRACE(std::to_string(thread) + (lento ? " lento" : ""));
            Lento r;
            r.lento = lento;
            ImpostaAvanzamento(&r);
            CalcolaCedimentiSuperficiali({true, thread});
            ImpostaAvanzamento(nullptr);
            std::vector<PuntoCedimento> punti;
            for (Long p = 1; p <= Ris.PuntiCedimento.limite(); ++p) punti.push_back(Ris.PuntiCedimento[p]);
            if (thread == 1 && !lento) {
                uno = r.passi;
                puntiUno = punti;
                // Every mat point computed once for its coincident corners:
                // more reports than the elements, each one further on.
                ASSERT_GT(uno.size(), 64u + 81u / 2);
                continue;
            }
            EXPECT_EQ(r.passi, uno);
            EXPECT_TRUE(punti == puntiUno);
        }
    }
}

TEST(CedimentiRun, PlateaDiDiecimilaElementiSenzaTroncareGliIndici) {
    // 10,000 mat elements give 40,000 points, past the 16-bit range; no
    // settlement combination, so only the layout is computed.
    ModelloCedimenti m;
    Strato(m);
    m.Prepara(10000, 1, {});
    const Long n = ModelloCedimenti::Nodi(100, 100, 50, 0, 0, 1);
    ModelloCedimenti::Platea(1, 100, 100, n, 1, 50, 50, 1, -1.0f);
    ModelloCedimenti::ElencoSup();
    EXPECT_EQ(CalcolaCedimentiSuperficiali(), kTuttiCalcolati);
    ASSERT_EQ(Ris.PuntiCedimento.limite(), 40000);
    ASSERT_EQ(Ris.NodiMappaCedimenti.limite(), 10000);
    EXPECT_EQ(Ris.NodiMappaCedimenti[10000].Punti, (std::array<Long, 4>{39997, 39998, 39999, 40000}));
    EXPECT_EQ(Ris.PuntiCedimento[40000].PosizioneElenco, 10000);
    EXPECT_EQ(Ris.PuntiCedimento[40000].Calcolato, 1);
}

TEST(CedimentiRun, TempoDiCalcolo) {
    EXPECT_EQ(TestoTempoCalcolo(5), "\\par Tempo di calcolo impiegato: 00:00:05.");
    EXPECT_EQ(TestoTempoCalcolo(3723), "\\par Tempo di calcolo impiegato: 01:02:03.");
    EXPECT_EQ(TestoTempoCalcolo(2 * 86400 + 61), "\\par Tempo di calcolo impiegato: 2 giorni e 00:01:01.");
}

}  // namespace
