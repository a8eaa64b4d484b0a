#include "piles/capacity/pile_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/platform/messages.h"
#include "core/progress.h"
#include "core/results.h"
#include "core/rtf.h"
#include "core/run_stop.h"
#include "piles/capacity/envelope.h"
#include "piles/capacity/pile_archive.h"
#include "piles/capacity/pile_profile.h"
#include "piles/capacity/pile_records.h"
#include "piles/capacity/ratio_queries.h"
#include "piles/capacity/settlement_check.h"
#include "piles/capacity/status_messages.h"
#include "piles/lateral/broms.h"
#include "piles/sections/pile_sections.h"
#include "tests/piles/pile_capacity_test_support.h"

using namespace vantora;
using namespace vantora::prova_pali;

namespace {

constexpr double kPi = 3.14159265358979;

class CalcoloPaliTest : public ::testing::Test {
protected:
    void SetUp() override {
        Azzera();
        ImpostaMessaggi(&registro);
        registro.risposta = Risposta::No;
        // Curves: a record of the calls and a straight curve for every row.
        ServiziCurvePali& c = CurvePali();
        c.Ricrea = [this](Long righe) { ricreazioni.push_back(righe); };
        c.Calcola = [this](Integer indice, Integer modo) {
            curveCalcolate.push_back({indice, modo});
            return std::string();
        };
        c.NumPunti = [](Integer, Long) { return Integer{3}; };
        c.Punto = [](Integer, Long, Long k) { return PuntoCurvaPalo{static_cast<Single>(k - 1), 1000.0f * (k - 1)}; };
        // Transverse limit loads: `trasversale` per element index.
        CalcoloTrasversaleDiProva() = [this](Long k, Long e, Long&, Single eff) {
            if (annuncia) MostraMessaggio("trasversale " + std::to_string(k), "", Icona::Nessuna);
            RisultatoPali& r = Ris.RisultatiPali[k];
            for (Long p = 1; p <= r.Pali.limite(); ++p)
                for (Long c = 1; c <= Mod.Elementi[e].NumComb; ++c)
                    r.Pali[p].PortataTrasversale[c] = trasversale.count(e) ? trasversale.at(e) * eff : 1e6f;
        };
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        CurvePali() = ServiziCurvePali{};
        ServiziPali() = ServiziCalcoloPali{};
        CalcoloTrasversaleDiProva() = nullptr;
        ImpostaThreadCalcoloPali(0);
        Azzera();
    }

    // Stratigraphy 1: 3000 cm of sand; piles as given, one SLU combination.
    void Lavoro(const std::vector<PaloProva>& pali, std::vector<CombElemento> cmb = {Combinazione(1, -10000)}) {
        ImpostaStratigrafie({{1, {{3000, Sabbia(32)}}}});
        ImpostaPali(pali, cmb);
    }

    RegistroMessaggi registro;
    std::vector<Long> ricreazioni;
    std::vector<std::pair<Integer, Integer>> curveCalcolate;
    std::map<Long, Single> trasversale;
    bool annuncia = false;  // the transverse calculation shows a message per element
};

TEST_F(CalcoloPaliTest, NoCombinationAtAll) {
    Lavoro({{}});
    Mod.NumCmbValidePortanza = Mod.NumCmbCedimenti = 0;
    Mod.FlagPortanzaPali = 0;
    Mod.FlagCedimentiPali = 1;
    Ris.RisultatiPali.ridimensiona(3);
    const Modello prima = Mod;
    EXPECT_EQ(CalcolaPortanzaCedimentiPali(), "Non esistono combinazioni valide\\par ");
    EXPECT_EQ(ricreazioni, std::vector<Long>{-1});  // the curves are discarded
    EXPECT_TRUE(Mod.Elementi == prima.Elementi);
    EXPECT_EQ(Mod.FlagPortanzaPali, 0);
    EXPECT_EQ(Mod.FlagCedimentiPali, 1);
    EXPECT_EQ(Ris.RisultatiPali.limite(), 3);
    EXPECT_TRUE(registro.messaggi.empty());
}

TEST_F(CalcoloPaliTest, BearingOnlyGivesTheSettlementWarning) {
    Lavoro({{}, {}});
    Mod.ArmatureDefinite = 1;
    Mod.NumCmbCedimenti = 0;
    Mod.FlagCedimentiPali = 0;
    const std::string testo = CalcolaPortanzaCedimentiPali();
    EXPECT_EQ(testo, "Attenzione!\\par Non esistono combinazioni valide per il calcolo dei cedimenti\\par ");
    EXPECT_EQ(Mod.FlagPortanzaPali, 1);
    EXPECT_EQ(Mod.FlagCedimentiPali, 0);
    EXPECT_EQ(Mod.PaliNonVerificati, 0);
    EXPECT_TRUE(registro.messaggi.empty());  // no question with the reinforcement defined
    // Equal piles share one archive record and its curves.
    EXPECT_EQ(Mod.Elementi[1].IndiceArchivioPali, 0);
    EXPECT_EQ(Mod.Elementi[2].IndiceArchivioPali, 0);
    EXPECT_EQ(NumPaliArchivio, 1);
    EXPECT_EQ((curveCalcolate), (std::vector<std::pair<Integer, Integer>>{{0, 0}, {0, 1}}));
    EXPECT_EQ(ricreazioni, (std::vector<Long>{-1, 2}));
    // Elaborazione completata when both lists exist.
    Mod.NumCmbCedimenti = 1;
    EXPECT_EQ(CalcolaPortanzaCedimentiPali(), TestoRTF("Elaborazione completata.\\par ", 20, 0, 1));
    EXPECT_EQ(Mod.FlagCedimentiPali, 1);
}

TEST_F(CalcoloPaliTest, TipBelowTheStratigraphyStopsTheRun) {
    // Element 2's tip is exactly at the bottom (runs), element 3's 1 cm below.
    Lavoro({{.lunghezza = 1000}, {.quotaBase = 100, .lunghezza = 2900}, {.quotaBase = 100, .lunghezza = 2901},
            {.lunghezza = 500}});
    Mod.Elementi[1].RapportoPaloV = 0.77f;  // the envelope of an earlier run
    AzzeraArrestoCalcolo();
    const std::string testo = CalcolaPortanzaCedimentiPali();
    // The element is named as the user numbers it (23), not by its index (3).
    EXPECT_EQ(testo, TestoPerRTF("Errore! Calcolo interrotto.\\par Palo n. 23, la profondità della punta è maggiore "
                                 "dello spessore della stratigrafia assegnata all'elemento.\\par Adeguare la "
                                 "stratigrafia.\\par "));
    // The stop is noted with its plain text for a batch caller.
    EXPECT_TRUE(CalcoloArrestato());
    EXPECT_EQ(TestoArrestoCalcolo(), "Errore! Calcolo interrotto.\nPalo n. 23, la profondità della punta è maggiore "
                                     "dello spessore della stratigrafia assegnata all'elemento.\nAdeguare la "
                                     "stratigrafia.");
    // Stopped before any element was computed: nothing counts as done.
    EXPECT_EQ(Mod.FlagPortanzaPali, 0);
    EXPECT_EQ(Mod.FlagCedimentiPali, 0);
    EXPECT_EQ(NumPaliArchivio, 2);
    ASSERT_EQ(Ris.RisultatiPali.limite(), 4);
    for (Long k = 1; k <= 4; ++k) EXPECT_FALSE(RisultatoPaliCalcolato(Ris.RisultatiPali[k]));
    EXPECT_FLOAT_EQ(Mod.Elementi[1].RapportoPaloV, 0.77f);
    EXPECT_TRUE(registro.messaggi.empty());  // no question: the run stopped before it

    // Every reader copes with records without their pile array.
    std::ostringstream riepilogo;
    StampaRiepilogoPali(riepilogo);
    EXPECT_NE(riepilogo.str().find("Pali 1 elemento 1 numero 21 tipo PAL non calcolato"), std::string::npos);
    EXPECT_NE(ElencoErroriPalo(1, 0).find("Risultati non disponibili"), std::string::npos);
    EXPECT_FLOAT_EQ(RapportoVerticalePalo(1, 1, 1), -1);
    InviluppoVerifichePali();
    EXPECT_FLOAT_EQ(Mod.Elementi[1].RapportoPaloV, 0);
    EXPECT_EQ(Mod.Elementi[1].CmbPaloV, -1);
}

TEST_F(CalcoloPaliTest, ReinforcementQuestion) {
    Lavoro({{}});
    struct Caso {
        const char* nome;
        Risposta risposta;
        bool finestra;
        bool calcolato;
        std::size_t messaggi;
    } casi[] = {
        {"No: the second pass runs", Risposta::No, false, true, 1},
        {"Cancel: empty text, no flag", Risposta::Annulla, false, false, 1},
        {"closed box (Ok): as Cancel", Risposta::Ok, false, false, 1},
        {"Yes without the dialog: says so and goes on", Risposta::Si, false, true, 2},
        {"Yes with the dialog: shown, then goes on", Risposta::Si, true, true, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        registro.messaggi.clear();
        registro.risposta = c.risposta;
        int finestre = 0;
        ServiziPali().MostraCaratteristichePali = nullptr;
        if (c.finestra) ServiziPali().MostraCaratteristichePali = [&finestre] { ++finestre; };
        Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 0;
        const std::string testo = CalcolaPortanzaCedimentiPali();
        ASSERT_EQ(registro.messaggi.size(), c.messaggi);
        const Messaggio& m = registro.messaggi[0];
        EXPECT_EQ(m.testo,
                  "Armature non definite per calcolo del momento ultimo.\r\n Si vuole procedere con la definizione?");
        EXPECT_EQ(m.titolo, "Attenzione");
        EXPECT_EQ(m.icona, Icona::Domanda);
        EXPECT_EQ(m.pulsanti, Pulsanti::SiNoAnnulla);
        EXPECT_EQ(finestre, c.finestra ? 1 : 0);
        EXPECT_EQ(RisultatoPaliCalcolato(Ris.RisultatiPali[1]), c.calcolato);
        EXPECT_EQ(testo.empty(), !c.calcolato);
        EXPECT_EQ(Mod.FlagPortanzaPali, c.calcolato ? 1 : 0);
        EXPECT_EQ(Mod.FlagCedimentiPali, c.calcolato ? 1 : 0);
    }
}

// A run ended at the reinforcement question has already discarded the
// results of the run before it: they are no longer flagged done, so no
// panel, report or hand-back shows the empty records as results.
TEST_F(CalcoloPaliTest, RunEndedAtTheReinforcementQuestionLeavesNothingDone) {
    const struct {
        const char* nome;
        Risposta risposta;
    } casi[] = {{"Cancel", Risposta::Annulla}, {"closed box", Risposta::Ok}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Lavoro({{}});
        Mod.ArmatureDefinite = 0;
        registro.risposta = Risposta::No;
        CalcolaPortanzaCedimentiPali();
        ASSERT_EQ(Mod.FlagPortanzaPali, 1);
        ASSERT_EQ(Mod.FlagCedimentiPali, 1);
        ASSERT_TRUE(RisultatoPaliCalcolato(Ris.RisultatiPali[1]));

        registro.risposta = c.risposta;
        EXPECT_EQ(CalcolaPortanzaCedimentiPali(), "");
        EXPECT_FALSE(RisultatoPaliCalcolato(Ris.RisultatiPali[1]));
        EXPECT_EQ(Mod.FlagPortanzaPali, 0);
        EXPECT_EQ(Mod.FlagCedimentiPali, 0);
    }
}

TEST_F(CalcoloPaliTest, StoredLimitLoadsAndSelfWeight) {
    Lavoro({{.lunghezza = 1000, .diametro = 60},
            {.lunghezza = 1000, .diametro = 60},
            {.diametro = 20, .tipoPalo = 3, .iniezione = 3, .diametroBulbo = 30, .lunghezzaBulbo = 300}});
    Mod.ArmatureDefinite = 1;
    Mod.Elementi[2].EffGruppoV = 0.8f;
    Mod.Elementi[2].Numero = 99;
    CalcolaPortanzaCedimentiPali();
    const RisultatoPali& a = Ris.RisultatiPali[1];
    const RisultatoPali& b = Ris.RisultatiPali[2];
    ASSERT_EQ(a.Stato, 0);
    EXPECT_EQ(a.Elemento, 1);
    EXPECT_GT(a.PortataPunta, 0);
    EXPECT_FLOAT_EQ(b.PortataPunta, a.PortataPunta * 0.8f);
    EXPECT_FLOAT_EQ(b.PortataLaterale, a.PortataLaterale * 0.8f);
    EXPECT_FLOAT_EQ(b.AttritoNegativo, a.AttritoNegativo);
    EXPECT_FLOAT_EQ(b.PesoPalo, a.PesoPalo);
    EXPECT_NEAR(a.PesoPalo, 0.0025 * kPi * 3600 / 4 * 1000, 1e-2);
    const RisultatoPali& m = Ris.RisultatiPali[3];
    EXPECT_NEAR(m.PesoPalo, 0.0025 * (kPi * 400 / 4 * 700 + kPi * 900 / 4 * 300), 1e-2);
    EXPECT_GT(m.PortataBulbo, 0);
    EXPECT_GT(m.NqPunta, 1);
    EXPECT_FLOAT_EQ(m.SigmaPunta, 1100 * 0.0018f);
    // Per-pile values exist for every pile and combination; settlements come
    // off the curves (10000 daN = 100 kN on a line of 1 mm per 1000 kN).
    EXPECT_NEAR(a.Pali[1].Cedimento[1], 0.1, 1e-6);
    EXPECT_NEAR(Mod.Elementi[1].CedimentoPalo, 0.1, 1e-6);
}

// A pile whose toe is restrained settles by its elastic shortening: with no
// shaft friction (tip-only option) and no weight the force is N all along,
// w = N L / (Ep A); the free pile beside it still reads its curve. Any
// number of threads gives the same.
TEST_F(CalcoloPaliTest, RestrainedToeSettlesByItsShortening) {
    for (const unsigned thread : {1u, 4u}) {
        SCOPED_TRACE(thread);
        ImpostaThreadCalcoloPali(thread);
        Lavoro({{.lunghezza = 1000, .diametro = 60}, {.lunghezza = 1000, .diametro = 60}},
               {Combinazione(1, -100000, 1), Combinazione(2, -50000, 2)});
        Imp.OpzioneAssialePali = 2;
        Mod.ArmatureDefinite = 1;
        for (Long e = 1; e <= 2; ++e) Mod.Elementi[e].PesoPalo = 0;
        Mod.Elementi[1].VincoloPiedeVert = 1;
        CalcolaPortanzaCedimentiPali();
        const double ea = 300000.0 * kPi * 60 * 60 / 4;
        const RisultatoPalo& vincolato = Ris.RisultatiPali[1].Pali[1];
        EXPECT_NEAR(vincolato.Cedimento[1], 10 * 100000.0 * 1000 / ea, 2e-6);  // 1.179 mm
        EXPECT_NEAR(vincolato.Cedimento[2], 10 * 50000.0 * 1000 / ea, 1e-6);
        EXPECT_NEAR(Mod.Elementi[1].CedimentoPalo, vincolato.Cedimento[1], 1e-6);
        EXPECT_EQ(Mod.Elementi[1].CmbCedimentoPalo, 1);
        // 1000 and 500 kN on the line of 1 mm per 1000 kN.
        EXPECT_NEAR(Ris.RisultatiPali[2].Pali[1].Cedimento[1], 1.0, 1e-6);
        EXPECT_NEAR(Ris.RisultatiPali[2].Pali[1].Cedimento[2], 0.5, 1e-6);
    }
}

// With nothing put in its place, the transverse limit load that the run
// stores is Broms' for the element: the run needs no wiring for it.
TEST_F(CalcoloPaliTest, TransverseLimitLoadIsBromsWithoutWiring) {
    CalcoloTrasversaleDiProva() = nullptr;
    Lavoro({{.lunghezza = 1000, .diametro = 60}});
    Mod.ArmatureDefinite = 1;
    // A section with its resisting moment given by hand.
    SezioniPali.ridimensiona(1);
    SezioniPali[1] = SezionePaloDefault();
    SezioniPali[1].Stato = 1;
    SezioniPali[1].MomentoManuale = 2e7f;
    CalcolaPortanzaCedimentiPali();
    Single& trasversale = Ris.RisultatiPali[1].Pali[1].PortataTrasversale[1];
    const Single dalCalcolo = trasversale;
    EXPECT_GT(dalCalcolo, 0);
    trasversale = -1;
    Long stato = 0;
    PortanzaTrasversaleBroms(1, 1, stato, Mod.Elementi[1].EffGruppoT);
    EXPECT_FLOAT_EQ(trasversale, dalCalcolo);
    SezioniPali.svuota();
}

// A job where every element status and every check code occurs: each one
// reaches the log through the status list.
TEST_F(CalcoloPaliTest, EveryStatusReachesTheLog) {
    Terreno roccia = Suolo(3, 0.0025f, 40, 0, 0, 5);
    roccia.RQD = 0;
    Terreno argilla = Argilla(1.0f, 0.0019f, 6);
    argilla.AttritoNegativo = 1;
    ImpostaStratigrafie({{1, {{3000, Sabbia(32)}}},
                         {2, {{800, Sabbia(32)}, {2200, roccia}}},
                         {3, {{3000, argilla}}},
                         {4, {{3000, Sabbia(9, 0.0018f, 7)}}}});
    ImpostaPali({{.strat = 1},                                          // 1: 21 and 31
                 {.strat = 1},                                          // 2: 22 and 30
                 {.strat = 3},                                          // 3: 20
                 {.strat = 9},                                          // 4: 8, missing stratigraphy
                 {.strat = 1, .quotaBase = 100, .lunghezza = 2800, .b = 600},  // 5: 7
                 {.strat = 2, .lunghezza = 1000},                       // 6: 18
                 {.strat = 4}},                                         // 7: 19
                {Combinazione(1, -10000)});
    Imp.MetodoPuntaPali = 4;  // Berezantzev: an angle of 9 - 3 degrees is outside its table
    Mod.CombElementi(1, 1).N = -1e7f;
    Mod.CombElementi(1, 1).TL = 1000;  // horizontal force at the head
    Mod.CombElementi(2, 1).N = 1e7f;
    Mod.CombElementi(3, 1).N = -1000;
    trasversale[1] = 10;
    trasversale[2] = 0;
    const std::string testo = CalcolaPortanzaCedimentiPali();
    EXPECT_EQ(testo.rfind(TestoRTF("Attenzione, ci sono elementi non verificati!", 20, 0, 1), 0), 0u);
    EXPECT_EQ(Mod.PaliNonVerificati, 1);
    const Long stati[] = {0, 0, 0, 8, 7, 18, 19};
    for (Long k = 1; k <= 7; ++k) EXPECT_EQ(Ris.RisultatiPali[k].Stato, stati[k - 1]) << k;
    for (Long codice : {7, 8, 18, 19})
        EXPECT_NE(testo.find(TestoPerRTF(TestoStatoElementoPalo(codice))), std::string::npos) << codice;
    for (Long codice : {20, 21, 22, 30, 31})
        EXPECT_NE(testo.find(TestoPerRTF(FineRigaStatoPalo(codice))), std::string::npos) << codice;
    EXPECT_EQ(Ris.RisultatiPali[1].Pali[1].StatoVerticale[1], 21);
    EXPECT_EQ(Ris.RisultatiPali[1].Pali[1].StatoOrizzontale[1], 31);
    EXPECT_EQ(Ris.RisultatiPali[2].Pali[1].StatoVerticale[1], 22);
    EXPECT_EQ(Ris.RisultatiPali[2].Pali[1].StatoOrizzontale[1], 30);
    EXPECT_EQ(Ris.RisultatiPali[3].Pali[1].StatoVerticale[1], 20);
    // The missing stratigraphy was reported by a message naming it.
    bool segnalata = false;
    for (const Messaggio& m : registro.messaggi) segnalata |= m.testo == TestoStratigrafiaPaloMancante(4);
    EXPECT_TRUE(segnalata);
    // Same job, same results, messages and progress, one element after the
    // other or on several threads.
    struct Avanzamento : InterfacciaAvanzamento {
        void Avanza(long fatti, long totale) override { passi.push_back({fatti, totale}); }
        std::vector<std::pair<long, long>> passi;
    };
    std::vector<Risultati> risultati;
    std::vector<std::string> testi;
    std::vector<std::vector<std::string>> messaggi;
    std::vector<std::vector<std::pair<long, long>>> progressi;
    annuncia = true;
    for (unsigned thread : {1u, 4u, 0u}) {
        ImpostaThreadCalcoloPali(thread);
        registro.messaggi.clear();
        Avanzamento avanzamento;
        ImpostaAvanzamento(&avanzamento);
        testi.push_back(CalcolaPortanzaCedimentiPali());
        ImpostaAvanzamento(nullptr);
        risultati.push_back(Ris);
        messaggi.emplace_back();
        for (const Messaggio& m : registro.messaggi) messaggi.back().push_back(m.testo);
        progressi.push_back(avanzamento.passi);
    }
    for (std::size_t i = 0; i < testi.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(testi[i], testo);
        EXPECT_TRUE(risultati[i] == risultati[0]);
        EXPECT_EQ(messaggi[i], messaggi[0]);
        EXPECT_EQ(progressi[i], progressi[0]);
    }
    // The missing stratigraphy, the question, then one per element in order.
    ASSERT_EQ(messaggi[0].size(), 9u);
    EXPECT_EQ(messaggi[0][2], "trasversale 1");
    EXPECT_EQ(messaggi[0][8], "trasversale 7");
    ASSERT_EQ(progressi[0].size(), 8u);
    EXPECT_EQ(progressi[0][7], (std::pair<long, long>{7, 7}));
}

// The checks block of the log says, per check, what the run made: a run
// that stopped or was refused before its second pass made nothing, and a
// check that no pile reached is not reported as made. Each case runs after
// the one before, so a stopped run also shows that nothing of an earlier
// run is carried over.
TEST_F(CalcoloPaliTest, ChecksBlockSaysWhatTheRunMade) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        VerifichePaliEseguite atteso;
    };
    const Caso casi[] = {
        {"every check made", [] {}, {true, true, true}},
        {"xi 1.0: refused before it starts", [] { Imp.FattoreCorrelazioneAssiale = 1.0f; }, {}},
        {"no transverse limit load: no transverse check", [this] { trasversale[1] = 0; }, {true, true, false}},
        {"settlement combinations only", [] { Mod.NumCmbValidePortanza = 0; }, {}},
        {"every check made, again", [] {}, {true, true, true}},
        {"a tip below the stratigraphy stops it", [] { Mod.Elementi[1].LunghezzaPalo = 3500; }, {}},
        {"Cancel at the reinforcement question",
         [this] {
             Mod.ArmatureDefinite = 0;
             registro.risposta = Risposta::Annulla;
         },
         {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Lavoro({{}});
        Mod.ArmatureDefinite = 1;
        trasversale.clear();
        registro.risposta = Risposta::No;
        c.prepara();
        CalcolaPortanzaCedimentiPali();
        EXPECT_EQ(VerificheCalcoloPali(), c.atteso);
    }
}

TEST(BloccoVerifichePali, EachLineFromWhatWasMade) {
    const std::string assiale = "- collasso per carico limite nei riguardi dei carichi assiali: ";
    const std::string sfilamento =
        "- collasso per carico limite di sfilamento nei riguardi dei carichi assiali di trazione: ";
    const std::string trasversale = "- collasso per carico limite nei riguardi dei carichi trasversali: ";
    const std::string inizio = TestoRTF("\\par ", 18, 0, 0) + TestoRTF("Verifiche:\\par ", 18, 0, 1);
    const auto fatto = [](const char* t) { return TestoRTFBlu(t, 18, 0, 1); };
    const auto nonFatto = [](const char* t) { return TestoRTFRosso(t, 18, 0, 1); };
    // Everything made: the fixed block as it always read.
    EXPECT_EQ(BloccoVerifichePali({true, true, true}),
              inizio + TestoRTF(assiale, 18, 0, 0) + fatto("Calcolo eseguito\\par ") + TestoRTF(sfilamento, 18, 0, 0) +
                  fatto("Calcolo eseguito\\par ") + TestoRTF(trasversale, 18, 0, 0) +
                  fatto("Calcolo Eseguito\\par\\par "));
    // Nothing made: three times "Calcolo non eseguito", in red.
    EXPECT_EQ(BloccoVerifichePali({}),
              inizio + TestoRTF(assiale, 18, 0, 0) + nonFatto("Calcolo non eseguito\\par ") +
                  TestoRTF(sfilamento, 18, 0, 0) + nonFatto("Calcolo non eseguito\\par ") +
                  TestoRTF(trasversale, 18, 0, 0) + nonFatto("Calcolo non eseguito\\par\\par "));
    // Line by line.
    const std::string misto = BloccoVerifichePali({false, true, false});
    EXPECT_NE(misto.find(TestoRTF(assiale, 18, 0, 0) + nonFatto("Calcolo non eseguito\\par ")), std::string::npos);
    EXPECT_NE(misto.find(TestoRTF(sfilamento, 18, 0, 0) + fatto("Calcolo eseguito\\par ")), std::string::npos);
    EXPECT_NE(misto.find(TestoRTF(trasversale, 18, 0, 0) + nonFatto("Calcolo non eseguito\\par\\par ")),
              std::string::npos);
}

TEST_F(CalcoloPaliTest, FullArchiveStopsTheRun) {
    std::vector<PaloProva> pali;
    for (int i = 0; i < kMaxPaliArchivio + 1; ++i) pali.push_back({.lunghezza = 500.0f + static_cast<Single>(i)});
    Lavoro(pali);
    Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 0;
    AzzeraArrestoCalcolo();
    EXPECT_EQ(CalcolaPortanzaCedimentiPali(), TestoArchivioPaliPieno(kMaxPaliArchivio + 1));
    EXPECT_TRUE(CalcoloArrestato());
    EXPECT_EQ(TestoArrestoCalcolo(), TestoArchivioPaliPienoSemplice(kMaxPaliArchivio + 1));
    EXPECT_NE(TestoArrestoCalcolo().find("Palo n. 522, "), std::string::npos);
    EXPECT_EQ(NumPaliArchivio, kMaxPaliArchivio);
    EXPECT_EQ(Mod.FlagPortanzaPali, 0);
    EXPECT_EQ(Mod.FlagCedimentiPali, 0);
}

}  // namespace

namespace {

// A factor the pile checks would divide by and cannot: the run stops before
// it starts, with one message naming the factor and its range (never one
// per element), the curves, results and flags as they were. A bad factor
// of a table the job does not use stops nothing.
TEST_F(CalcoloPaliTest, BadFactorStopsTheRunOnceNamingIt) {
    struct Caso {
        const char* nome;
        std::function<void()> guasta;
        const char* messaggio;  // empty: the run goes on
    };
    const Caso casi[] = {
        {"allowable-stress tip factor 0", [] { Imp.SicurezzaPaliTA[0][1] = 0; },
         "coefficiente di sicurezza dei pali (T.A.), statico, punta fuori dai limiti fisici (0;"},
        {"axial xi 0", [] { Imp.FattoreCorrelazioneAssiale = 0; },
         "fattore di correlazione xi assiale fuori dai limiti fisici (0; ammesso da 1.21 a 1.70)"},
        // Below the codes' smallest factor: the resistances divided by less
        // than the codes allow.
        {"transverse xi 1", [] { Imp.FattoreCorrelazioneTrasversale = 1.0f; },
         "fattore di correlazione xi trasversale fuori dai limiti fisici (1; ammesso da 1.21 a 1.70)"},
        {"a table row never used (R2 seismic of the code-2 table)", [] { Imp.CoeffResistenzaPali[4][5][1] = 0; }, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Two piles, an allowable-stress and a limit-state combination.
        Lavoro({{}, {}}, {Combinazione(0, -10000), Combinazione(1, -10000)});
        Mod.ArmatureDefinite = 1;
        c.guasta();
        registro.messaggi.clear();
        ricreazioni.clear();
        Mod.FlagPortanzaPali = 0;
        const std::string log = CalcolaPortanzaCedimentiPali();
        EXPECT_EQ(log.find("Divisione per zero"), std::string::npos) << log;
        if (*c.messaggio == '\0') {
            EXPECT_EQ(Mod.FlagPortanzaPali, 1);
            continue;
        }
        ASSERT_EQ(registro.messaggi.size(), 1u);
        EXPECT_EQ(registro.messaggi[0].testo.rfind(c.messaggio, 0), 0u) << registro.messaggi[0].testo;
        EXPECT_NE(log.find(c.messaggio), std::string::npos) << log;
        EXPECT_TRUE(ricreazioni.empty());
        EXPECT_EQ(Mod.FlagPortanzaPali, 0);
    }
}

}  // namespace
