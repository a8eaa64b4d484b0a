/*
 * Runs the exit of the program, UscitaProgramma, in launch modes 0 to 4 and checks what it asks,
 * which files it writes and in what order, and whether it lets the program close. Each test fills
 * the global Mod, and Ris where springs matter, sets the user's answers in a message recorder and
 * passes in writers that log their file instead of writing it. The returned value, the log and the
 * recorded messages are then compared with the expected ones. Mod, Ris and the registered
 * receivers of messages and long work outlive a test, so SetUp, TearDown and some tests put them
 * back. The last tests go through Main with replaced readers, because a job loaded in part can
 * only come from a start-up.
 */
#include "app/uscita.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "core/platform/messages.h"
#include "core/progress.h"
#include "core/services.h"
#include "app/startup.h"
#include "exchange/strat_block.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

// The save dialog of the exit tests: answers with a fixed outcome.
class DialogoFisso : public DialogoSalvaArchivio {
public:
    EsitoDialogoSalva DialogoSalva(std::string& nome) override {
        // Counted before the outcome is looked at, so a cancelled or failed dialog counts as a
        // call too. Tests use the count to prove that no dialog was opened.
        ++chiamate;
        // The caller's name is changed for the outcome Scelto alone; after Annullato or Fallito it
        // keeps what it held.
        if (esito == EsitoDialogoSalva::Scelto) nome = scelta;
        return esito;
    }
    EsitoDialogoSalva esito = EsitoDialogoSalva::Annullato;
    std::string scelta;
    int chiamate = 0;
};

// Common ground of the exit tests. GoogleTest builds a new fixture for each test, so the log, the
// failing names and the dialog start empty, while the global model has to be reset by hand in
// SetUp.
class Uscita : public ::testing::Test {
protected:
    void SetUp() override {
        // The state of the last load is kept outside the fixture. A job marked as loaded in part
        // would make the exit refuse every hand-back, so each test starts from a whole one.
        LavoroIntegro();
        Mod = Modello{};
        // The expected paths of wink.geo and veri.geo lie in this folder: the exit is expected to
        // keep the folder of stra.geo and change the file name. Change this path and kWink and
        // kVeri must change with it.
        Mod.PercorsoStraGeo = "C:\\Lavori\\Ponte_data\\geo\\stra.geo";
        // A job counts as loaded by default. With 0 the Winkler modes leave out stra.geo and mode
        // 0 asks nothing, which two tests check by setting it themselves.
        Mod.DatiCaricati = 1;
        ImpostaMessaggi(&registro);
    }
    // The recorder is a member of the fixture and is destroyed with it, so the global pointer to
    // it must be dropped first.
    void TearDown() override { ImpostaMessaggi(nullptr); }

    // Writers that record their file (and path) and fail when named in
    // `falliti`.
    ScrittoriUscita Registratori() {
        ScrittoriUscita s;
        // The file is logged before the failure check, so a writer that fails still appears in the
        // log. That is how the tests tell a file that was tried and failed from one that was not
        // reached. The lambda reads the failing names when it is called, so they may be changed
        // after the writers are built.
        const auto esito = [this](const std::string& f) {
            scritti.push_back(f);
            for (const auto& x : falliti)
                if (x == f) return Esito::Errore(f + ": scrittura non riuscita");
            return Esito::Ok();
        };
        // The four writers copy the helper, which holds the fixture's pointer, so they may be used
        // as long as the test runs. This one gets no path and logs the bare name, so a test that
        // wants it to fail must name "stra.geo", not the full path.
        s.StraGeo = [=] { return esito("stra.geo"); };
        // Logs the path it is given, so the log also checks where the exit wants the file. To make
        // it fail, a test must use the same full path, kWink.
        s.WinkGeo = [=](const std::string& p) { return esito(p); };
        s.VeriGeo = [=](const std::string& p) { return esito(p); };
        s.RisuGeo = [=] { return esito("RISU.GEO"); };
        return s;
    }

    RegistroMessaggi registro;
    DialogoFisso dialogo;
    std::vector<std::string> scritti;
    std::vector<std::string> falliti;
};

// Full paths, since the writers of these two files are handed one. They follow the folder of
// PercorsoStraGeo and not CartellaScambio: the RISU.GEO tests set another exchange folder and
// still expect kVeri.
constexpr const char* kWink = "C:\\Lavori\\Ponte_data\\geo\\wink.geo";
constexpr const char* kVeri = "C:\\Lavori\\Ponte_data\\geo\\veri.geo";

// Modes 2 and 4 share one question and one pair of files. Yes writes stra.geo and then wink.geo,
// No writes nothing and closes, Cancel writes nothing and keeps the program open.
TEST_F(Uscita, WinklerModesAskAndWriteStraThenWink) {
    struct Caso {
        const char* nome;
        Integer modo, macro, pali, winkSup, winkPali, dati;
        Risposta risposta;
        // A short key and not the text itself: "" for no elements, "both", "none", and "sup" for
        // shallow done with piles missing. The loop builds the full question from it.
        const char* domanda;
        std::vector<std::string> scritti;
        bool chiude;
    };
    const std::string possono = "Possono essere memorizzati i seguenti dati:\r";
    const std::string modifiche =
        "- eventuali modifiche apportate alla definizione dei terreni e ai parametri strutturali.\r\rSi vogliono "
        "salvare?";
    const std::string noSup =
        "Il calcolo delle Costanti Elastiche di Winkler per le fondazioni superficiali non è stato eseguito!\r";
    const std::string noPali =
        "Il calcolo delle Costanti Elastiche di Winkler per le fondazioni profonde non è stato eseguito!\r";
    const std::string siSup = "- Costanti Elastiche di Winkler per le fondazioni superficiali;\r";
    const std::string siPali = "- Costanti Elastiche di Winkler per le fondazioni profonde;\r";
    // The numbers are, in order, mode, shallow elements, pile elements, shallow run, piles run and
    // job loaded. So 2, 3, 2, 1, 0, 1 is mode 2 with 3 shallow and 2 pile elements, the shallow
    // constants calculated, those of the piles not, and a loaded job.
    const std::vector<Caso> casi = {
        {"no elements, job loaded", 2, 0, 0, 0, 0, 1, Risposta::Si, "", {"stra.geo", kWink}, true},
        {"no elements, no job", 4, 0, 0, 0, 0, 0, Risposta::Si, "", {kWink}, true},
        {"both done", 2, 3, 2, 1, 1, 1, Risposta::Si, "both", {"stra.geo", kWink}, true},
        {"none done", 4, 3, 2, 0, 0, 1, Risposta::No, "none", {}, true},
        {"shallow done", 2, 3, 2, 1, 0, 1, Risposta::Annulla, "sup", {}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // One recorder and one log serve all the cases, so both are emptied before each exit;
        // otherwise the count of one message would fail from the second case on.
        registro.messaggi.clear();
        scritti.clear();
        Mod.ModoInterazione = c.modo;
        // Only the counts are set; Mod.Elementi stays empty. The question therefore says which
        // calculation was not run but has no element to name, and the "Per 3 elementi" line tested
        // further down does not appear.
        Mod.NumeroMacroElementi = c.macro;
        Mod.NumeroElementiPali = c.pali;
        Mod.FlagWinklerSup = c.winkSup;
        Mod.FlagWinklerPali = c.winkPali;
        Mod.DatiCaricati = c.dati;
        registro.risposta = c.risposta;
        EXPECT_EQ(UscitaProgramma(dialogo, Registratori()), c.chiude);
        EXPECT_EQ(scritti, c.scritti);
        // Must stop the test when it fails, because the next line takes the first message of the
        // list.
        ASSERT_EQ(registro.messaggi.size(), 1u);
        const Messaggio& m = registro.messaggi[0];
        const std::string d = c.domanda;
        // What is missing comes first, then an empty line, then what can be stored. For "sup" that
        // gives the piles' missing notice, a "\r", the heading, the shallow constants and the
        // closing text. With no elements, or with both runs done, nothing is missing and the
        // question opens with the "\r".
        const std::string atteso = d.empty()  ? "\r" + possono + modifiche
                                   : d == "both" ? "\r" + possono + siSup + siPali + modifiche
                                   : d == "none" ? noSup + noPali + "\r" + possono + modifiche
                                                 : noPali + "\r" + possono + siSup + modifiche;
        EXPECT_EQ(m.testo, atteso);
        EXPECT_EQ(m.pulsanti, Pulsanti::SiNoAnnulla);
        EXPECT_EQ(m.icona, Icona::Avviso);
        EXPECT_EQ(m.titolo, "Attenzione!");
    }
}

// Shallow constants that no run computed go back as zeros: the question
// counts and names those elements before the user answers, whether no run
// reached them or the run stopped before a constant ("N.C."); a pile
// element is not counted, nor an element whose constants were computed.
TEST_F(Uscita, WinklerQuestionCountsTheElementsHandedBackWithZeros) {
    Mod.ModoInterazione = 4;
    Mod.NumeroMacroElementi = 3;
    Mod.FlagWinklerSup = 1;
    // Elements are numbered from 1 here, as the loop up to NumElementi shows.
    Mod.Elementi.ridimensiona(4);
    Mod.Elementi[1].Tipo = "TRV";
    Mod.Elementi[2].Tipo = "PLN";
    // The question shows this element as "PLT 3": the three letters of the type followed by
    // Numero, without the 4 that is part of the type string.
    Mod.Elementi[3].Tipo = "PLT 4";
    // The pile that must stay out of the count: four elements, but the question speaks of 3.
    Mod.Elementi[4].Tipo = "PAL";
    for (Long i = 1; i <= 4; ++i) Mod.Elementi[i].Numero = i;
    Mod.NumElementi = 4;
    Ris = Risultati{};
    Ris.RisultatiWinkler.ridimensiona(4);
    registro.risposta = Risposta::Annulla;
    // Runs a whole exit and returns its question. An exit that asked nothing gives an empty
    // string, so the comparison fails instead of reading past the end of the list.
    const auto domanda = [&] {
        registro.messaggi.clear();
        (void)UscitaProgramma(dialogo, Registratori());
        return registro.messaggi.empty() ? std::string{} : registro.messaggi[0].testo;
    };
    // The settlement-based run without mean settlements fills no entry.
    EXPECT_EQ(domanda().rfind("Per 3 elementi delle fondazioni superficiali le Costanti Elastiche di Winkler non "
                              "sono state calcolate (TRV 1, PLN 2, PLT 3). Saranno restituiti con "
                              "costanti nulle (0).\r\rPossono essere memorizzati",
                              0),
              0u);
    // An entry counts as reached once it carries its element's number. With 1 and 3 filled in, PLN
    // 2 is the one left, and the sentence changes to the singular.
    Ris.RisultatiWinkler[1].Elemento = 1;
    Ris.RisultatiWinkler[3].Elemento = 3;
    // Searching backwards from position 0 can match at the very start and nowhere else, so a
    // result of 0 means that the question begins with this text. What follows is left open.
    EXPECT_EQ(domanda().rfind("Per 1 elemento delle fondazioni superficiali le Costanti Elastiche di Winkler non "
                              "sono state calcolate (PLN 2). Sar\xC3\xA0 restituito con costanti nulle (0).\r",
                              0),
              0u);
    // Reached, and stopped before a constant (below its soil).
    Ris.RisultatiWinkler[2].Elemento = 2;
    // The entry now names its element but its code says that a constant is missing, so PLN 2 stays
    // in the count as if no run had reached it.
    Ris.RisultatiWinkler[2].CodiceErrore = 8;
    EXPECT_EQ(domanda().rfind("Per 1 elemento delle fondazioni superficiali le Costanti Elastiche di Winkler non "
                              "sono state calcolate (PLN 2).",
                              0),
              0u);
    // A code other than 0 does not by itself mean missing constants: with 8 the element is
    // counted, with 19 it is not. No element is left to name, and the question opens with the list
    // of what can be stored.
    Ris.RisultatiWinkler[2].CodiceErrore = 19;
    EXPECT_EQ(domanda().rfind("\rPossono essere memorizzati", 0), 0u);
    // Not run at all: the question says so, then names every element.
    Ris.RisultatiWinkler = Vettore<RisultatoWinkler>();
    Mod.FlagWinklerSup = 0;
    EXPECT_EQ(domanda().rfind("Il calcolo delle Costanti Elastiche di Winkler per le fondazioni superficiali non "
                              "\xC3\xA8 stato eseguito!\rPer 3 elementi delle fondazioni superficiali le Costanti "
                              "Elastiche di Winkler non sono state calcolate (TRV 1, PLN 2, PLT 3). Saranno "
                              "restituiti con costanti nulle (0).\r\rPossono essere memorizzati",
                              0),
              0u);
    // SetUp gives each test a new Mod but assigns nothing to Ris, so results left here would be
    // seen by the tests that follow.
    Ris = Risultati{};
}

// Springs handed back as zeros, whether their Winkler calculation was not
// run or left some elements out, shallow or piles: the question names those
// elements and says they go back with zero constants, the tool's line names
// them all, and the exit answered Yes reports a short hand-back (the
// program's status 1); answered No it hands back nothing and reports none.
TEST_F(Uscita, ZeroSpringsNamedAndReportedInBothWinklerModes) {
    // Fatto and Parziale both set the run's flag to 1; they differ in whether one element is left
    // without constants. NonFatto sets the flag to 0.
    enum Stato { Fatto, NonFatto, Parziale };
    struct Caso {
        const char* nome;
        Integer modo;
        Stato sup, pali;
        Risposta risposta;
        std::string domanda;  // what comes before the list of what can be stored
        std::string molle;    // the tool's line after the file name; empty: none
        bool incompleta;
    };
    // The two escaped bytes are the UTF-8 form of the accented e. The space after them is needed
    // to end the escape, which would otherwise take in any hexadecimal digit that follows.
    const std::string noSup =
        "Il calcolo delle Costanti Elastiche di Winkler per le fondazioni superficiali non \xC3\xA8 stato eseguito!\r";
    const std::string noPali =
        "Il calcolo delle Costanti Elastiche di Winkler per le fondazioni profonde non \xC3\xA8 stato eseguito!\r";
    const std::string tuttiSup = "Per 3 elementi delle fondazioni superficiali le Costanti Elastiche di Winkler non "
                                 "sono state calcolate (TRV 1, PLN 2, PLT 3). Saranno restituiti con costanti nulle "
                                 "(0).\r";
    const std::string tuttiPali = "Per 2 elementi delle fondazioni profonde le Costanti Elastiche di Winkler non sono "
                                  "state calcolate (PAL 4, PLP 5). Saranno restituiti con costanti nulle (0).\r";
    const std::string unoSup = "Per 1 elemento delle fondazioni superficiali le Costanti Elastiche di Winkler non "
                               "sono state calcolate (PLN 2). Sar\xC3\xA0 restituito con costanti nulle (0).\r";
    const std::string unoPali = "Per 1 elemento delle fondazioni profonde le Costanti Elastiche di Winkler non sono "
                                "state calcolate (PLP 5). Sar\xC3\xA0 restituito con costanti nulle (0).\r";
    const std::string molleSup = "il calcolo delle Costanti Elastiche di Winkler per le fondazioni superficiali non "
                                 "\xC3\xA8 stato eseguito (3 elementi: TRV 1, PLN 2, PLT 3)";
    const std::string mollePali = "il calcolo delle Costanti Elastiche di Winkler per le fondazioni profonde non "
                                  "\xC3\xA8 stato eseguito (2 elementi: PAL 4, PLP 5)";
    // The question puts the shallow notices before those of the piles, each with its elements
    // right after it, while the tool's line joins the two with "; " and ends with a full stop. In
    // the last case the answer No leaves the tool's line as it is but clears the short status,
    // since nothing was handed back.
    const std::vector<Caso> casi = {
        {"mode 2, shallow not run", 2, NonFatto, Fatto, Risposta::Si, noSup + tuttiSup, molleSup + ".", true},
        {"mode 4, shallow not run", 4, NonFatto, Fatto, Risposta::Si, noSup + tuttiSup, molleSup + ".", true},
        {"mode 2, piles not run", 2, Fatto, NonFatto, Risposta::Si, noPali + tuttiPali, mollePali + ".", true},
        {"mode 4, piles not run", 4, Fatto, NonFatto, Risposta::Si, noPali + tuttiPali, mollePali + ".", true},
        {"mode 4, neither run", 4, NonFatto, NonFatto, Risposta::Si, noSup + tuttiSup + noPali + tuttiPali,
         molleSup + "; " + mollePali + ".", true},
        {"mode 2, shallow run, one left out", 2, Parziale, Fatto, Risposta::Si, unoSup,
         "le Costanti Elastiche di Winkler delle fondazioni superficiali non sono state calcolate per 1 elemento "
         "(PLN 2).",
         true},
        {"mode 4, piles run, one left out", 4, Fatto, Parziale, Risposta::Si, unoPali,
         "le Costanti Elastiche di Winkler delle fondazioni profonde non sono state calcolate per 1 elemento (PLP 5).",
         true},
        {"mode 2, both run, every spring", 2, Fatto, Fatto, Risposta::Si, "", "", false},
        {"mode 4, piles not run, answered No", 4, Fatto, NonFatto, Risposta::No, noPali + tuttiPali,
         mollePali + ".", false},
    };
    Mod.NumeroMacroElementi = 3;
    Mod.NumeroElementiPali = 2;
    Mod.Elementi.ridimensiona(5);
    // The empty first entry makes the index equal to the element number: 1 to 3 are the shallow
    // elements, 4 and 5 the piles. "PLP 7" must appear as "PLP 5", its number taking the place of
    // the 7.
    const char* tipi[] = {"", "TRV", "PLN", "PLT 4", "PAL", "PLP 7"};
    for (Long i = 1; i <= 5; ++i) {
        Mod.Elementi[i].Tipo = tipi[i];
        Mod.Elementi[i].Numero = i;
    }
    Mod.NumElementi = 5;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Mod.ModoInterazione = c.modo;
        // Cleared for each case, so that the element left out in one case cannot keep constants
        // from the case before.
        Ris = Risultati{};
        Mod.FlagWinklerSup = c.sup == NonFatto ? 0 : 1;
        Mod.FlagWinklerPali = c.pali == NonFatto ? 0 : 1;
        // The springs of a run: every element but PLN 2 (shallow) or PLP 5
        // (piles) when the run left one out.
        Ris.RisultatiWinkler.ridimensiona(5);
        // When the shallow run counts as not done, entries 1 and 3 are filled all the same, yet
        // the expected question names all three elements. So a flag of 0 outweighs results that
        // are still in memory.
        for (Long i = 1; i <= 3; ++i)
            if (c.sup == Fatto || i != 2) Ris.RisultatiWinkler[i] = {.Elemento = i, .KVerticale = 2, .KOrizzontale = 1};
        Ris.WinklerPali.ridimensiona(2);
        for (Long i = 4; i <= 5; ++i) {
            // Pile results are numbered from 1 on their own, so element 4 goes to entry 1 and
            // element 5 to entry 2. Unlike the shallow case, the entry of PLP 5 names its element
            // even when it was left out; what marks it as missing is the vertical constant left
            // unset.
            Ris.WinklerPali[i - 3].Elemento = i;
            if (c.pali == Fatto || i != 5) Ris.WinklerPali[i - 3].KVerticale = 50;
        }
        // Asked before the exit runs, so the line depends on the model and the results and not on
        // an earlier hand-back. With no gap the whole text is empty, file name included.
        EXPECT_EQ(TestoMolleNonCalcolate(), c.molle.empty() ? "" : std::string(kWink) + ": restituito con costanti di "
                                                                                     "Winkler nulle: " + c.molle);
        registro.messaggi.clear();
        scritti.clear();
        registro.risposta = c.risposta;
        // True in every case, the short ones too: zero constants are reported through the status
        // and do not keep the program open.
        EXPECT_TRUE(UscitaProgramma(dialogo, Registratori()));
        ASSERT_EQ(registro.messaggi.size(), 1u);
        // Cuts the question just before the blank line and the list of what can be stored. In the
        // case without gaps the cut is at position 0 and leaves an empty string, which is what the
        // table expects.
        EXPECT_EQ(registro.messaggi[0].testo.substr(0, registro.messaggi[0].testo.find("\rPossono")), c.domanda);
        const std::vector<std::string> attesi =
            c.risposta == Risposta::Si ? std::vector<std::string>{"stra.geo", kWink} : std::vector<std::string>{};
        EXPECT_EQ(scritti, attesi);
        EXPECT_EQ(ConsegnaIncompleta(), c.incompleta);
    }

    // Past ten elements the question counts the others; the tool's line
    // names every one, in the program's language.
    Mod.ModoInterazione = 2;
    // The last case left the pile flag at 0. Without this line the piles would count as not run,
    // and their notice would be added to the texts compared below.
    Mod.NumeroElementiPali = 0;
    Mod.Elementi.ridimensiona(12);
    for (Long i = 1; i <= 12; ++i) {
        Mod.Elementi[i].Tipo = "TRV";
        Mod.Elementi[i].Numero = i;
    }
    Mod.NumElementi = 12;
    // Twelve elements against a limit of ten names: the question lists TRV 1 to TRV 10 and then
    // counts 12 - 10 = 2 others.
    Mod.NumeroMacroElementi = 12;
    Mod.FlagWinklerSup = 0;
    registro.messaggi.clear();
    registro.risposta = Risposta::Annulla;
    EXPECT_FALSE(UscitaProgramma(dialogo, Registratori()));
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_NE(registro.messaggi[0].testo.find("(TRV 1, TRV 2, TRV 3, TRV 4, TRV 5, TRV 6, TRV 7, TRV 8, TRV 9, TRV 10 e "
                                              "altri 2). Saranno restituiti con costanti nulle (0).\r"),
              std::string::npos)
        << registro.messaggi[0].testo;
    // Switched after the question was checked. The tool's line follows the language and names all
    // twelve elements, without the cut at ten.
    Mod.LinguaInglese = 1;
    EXPECT_EQ(TestoMolleNonCalcolate(), std::string(kWink) + ": handed back with zero Winkler constants: the shallow "
                                                             "foundation Winkler constants were not calculated (12 "
                                                             "elements: TRV 1, TRV 2, TRV 3, TRV 4, TRV 5, TRV 6, TRV "
                                                             "7, TRV 8, TRV 9, TRV 10, TRV 11, TRV 12).");
    Ris = Risultati{};
}

// Mode 3 has two kinds of question. With no elements, or at least one check done, it offers to
// save (Yes, No, Cancel); with elements and no check it asks whether to leave (OK, Cancel).
// RISU.GEO does not depend on the answer Yes: settlements are written after Yes, No and OK, and
// left out on Cancel.
TEST_F(Uscita, VerificationModeQuestionsFilesAndOrder) {
    struct Caso {
        const char* nome;
        Integer macro, pali, portSup, portPali, cedSup;
        std::vector<Risposta> risposte;  // hand-back question, then the archive offer
        std::string domanda;
        Pulsanti pulsanti;
        std::vector<std::string> scritti;
        bool offerta;
        bool chiude;
    };
    const std::string tutte = "Tutte le verifiche di portanza sono state eseguite.\r\r";
    const std::string possono = "Possono essere memorizzati i seguenti dati:\r";
    // The full stop closes the list, whose items are joined by ";\r". With no elements the list is
    // empty and the full stop follows the heading directly.
    const std::string salvare = ".\r\rSi vogliono salvare?";
    const std::string a = "- verifiche di Portanza per le fondazioni superficiali";
    const std::string b = "- verifiche di Portanza per le fondazioni profonde";
    const std::string noA = "Le verifiche di Portanza per le fondazioni superficiali non sono state eseguite!\r";
    const std::string noB = "Le verifiche di Portanza per le fondazioni profonde non sono state eseguite!\r";
    // The five numbers are shallow elements, piles, shallow check, pile check and shallow
    // settlements. In the third case, 2, 1, 1, 0, 1 with No, the pile check is missing, so its
    // notice comes first and the list holds the shallow item; stra.geo and veri.geo are skipped
    // and RISU.GEO is still written.
    const std::vector<Caso> casi = {
        {"no elements", 0, 0, 0, 0, 0, {Risposta::Si, Risposta::No}, tutte + possono + salvare,
         Pulsanti::SiNoAnnulla, {"stra.geo", kVeri}, true, true},
        {"both checks, settlements", 2, 1, 1, 1, 1, {Risposta::Si, Risposta::No},
         tutte + possono + a + ";\r" + b + salvare, Pulsanti::SiNoAnnulla, {"stra.geo", kVeri, "RISU.GEO"}, true,
         true},
        {"only shallow, answered No, settlements", 2, 1, 1, 0, 1, {Risposta::No},
         noB + "\r" + possono + a + salvare, Pulsanti::SiNoAnnulla, {"RISU.GEO"}, false, true},
        {"only piles", 2, 1, 0, 1, 0, {Risposta::Si, Risposta::No}, noA + "\r" + possono + b + salvare,
         Pulsanti::SiNoAnnulla, {"stra.geo", kVeri}, true, true},
        // No check done: OK writes no stra.geo nor veri.geo, only RISU.GEO.
        {"elements, no check, OK", 2, 1, 0, 0, 1, {Risposta::Ok}, noA + noB + "\rSi vuole uscire dal programma?",
         Pulsanti::OkAnnulla, {"RISU.GEO"}, false, true},
        {"elements, no check, Cancel", 2, 1, 0, 0, 1, {Risposta::Annulla},
         noA + noB + "\rSi vuole uscire dal programma?", Pulsanti::OkAnnulla, {}, false, false},
        {"Cancel writes nothing", 2, 1, 1, 1, 1, {Risposta::Annulla}, tutte + possono + a + ";\r" + b + salvare,
         Pulsanti::SiNoAnnulla, {}, false, false},
    };
    Mod.ModoInterazione = 3;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        registro.messaggi.clear();
        scritti.clear();
        Mod.NumeroMacroElementi = c.macro;
        Mod.NumeroElementiPali = c.pali;
        Mod.FlagPortanzaSup = c.portSup;
        Mod.FlagPortanzaPali = c.portPali;
        Mod.FlagCedimentiSup = c.cedSup;
        // One answer for each message in the order shown: the hand-back question, then the archive
        // offer if there is one.
        registro.risposte.assign(c.risposte.begin(), c.risposte.end());
        EXPECT_EQ(UscitaProgramma(dialogo, Registratori()), c.chiude);
        EXPECT_EQ(scritti, c.scritti);
        // The offer comes after a Yes; after No, OK or Cancel the question must be the one message
        // shown.
        ASSERT_EQ(registro.messaggi.size(), c.offerta ? 2u : 1u);
        EXPECT_EQ(registro.messaggi[0].testo, c.domanda);
        EXPECT_EQ(registro.messaggi[0].pulsanti, c.pulsanti);
        EXPECT_EQ(registro.messaggi[0].icona, Icona::Nessuna);
        EXPECT_EQ(registro.messaggi[0].titolo, "Attenzione!");
        if (c.offerta) {
            const Messaggio& o = registro.messaggi[1];
            EXPECT_EQ(o.testo,
                      "I dati calcolati sono stati salvati e resi disponibili per le verifiche di Strutix. Vuoi "
                      "salvare il lavoro in un file VTR per poter accedere alle verifiche direttamente, senza "
                      "passare da Strutix?");
            EXPECT_EQ(o.pulsanti, Pulsanti::SiNo);
            EXPECT_EQ(o.icona, Icona::Nessuna);
            EXPECT_EQ(o.titolo, "Uscita dal programma");
        }
    }
    // Each archive offer was answered No, so the save dialog must not have been opened in any
    // case.
    EXPECT_EQ(dialogo.chiamate, 0);
}

// A writer that fails, or a save asked for that does not write the archive
// (failed or cancelled), keeps the program open after the messages; in
// launch mode 3 the hand-back is completed first.
TEST_F(Uscita, AFailingWriterOrSaveKeepsTheWindow) {
    struct Caso {
        const char* nome;
        Integer modo;
        std::vector<std::string> falliti;
        std::vector<Risposta> risposte;
        EsitoDialogoSalva dialogo;
        std::vector<std::string> scritti;
        std::size_t messaggi;
        bool chiude;
    };
    // With veri.geo failing, the log ends at veri.geo, RISU.GEO is not tried, and the two messages
    // are the question and the error. With the archive cancelled, all three files are logged and
    // the two messages are the question and the offer.
    const std::vector<Caso> casi = {
        {"stra.geo fails in mode 2", 2, {"stra.geo"}, {Risposta::Si}, EsitoDialogoSalva::Annullato, {"stra.geo"}, 2,
         false},
        {"wink.geo fails in mode 4", 4, {kWink}, {Risposta::Si}, EsitoDialogoSalva::Annullato, {"stra.geo", kWink}, 2,
         false},
        {"veri.geo fails", 3, {kVeri}, {Risposta::Si}, EsitoDialogoSalva::Annullato, {"stra.geo", kVeri}, 2, false},
        // The project archive is offered only once the hand-back is in place.
        {"RISU.GEO fails", 3, {"RISU.GEO"}, {Risposta::Si, Risposta::No}, EsitoDialogoSalva::Annullato,
         {"stra.geo", kVeri, "RISU.GEO"}, 2, false},
        {"archive save fails in mode 3", 3, {}, {Risposta::Si, Risposta::Si}, EsitoDialogoSalva::Fallito,
         {"stra.geo", kVeri, "RISU.GEO"}, 2, false},
        {"archive save cancelled in mode 3", 3, {}, {Risposta::Si, Risposta::Si}, EsitoDialogoSalva::Annullato,
         {"stra.geo", kVeri, "RISU.GEO"}, 2, false},
        {"archive declined in mode 3", 3, {}, {Risposta::Si, Risposta::No}, EsitoDialogoSalva::Annullato,
         {"stra.geo", kVeri, "RISU.GEO"}, 2, true},
        {"save fails in mode 0", 0, {}, {Risposta::Si}, EsitoDialogoSalva::Fallito, {}, 1, false},
        {"save cancelled in mode 0", 0, {}, {Risposta::Si}, EsitoDialogoSalva::Annullato, {}, 1, false},
    };
    // One shallow element, checked and with settlements, makes mode 3 write all three files. Mode
    // 0 asks its question because SetUp marks the job as loaded.
    Mod.NumeroMacroElementi = 1;
    Mod.FlagPortanzaSup = 1;
    Mod.FlagCedimentiSup = 1;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        registro.messaggi.clear();
        scritti.clear();
        falliti = c.falliti;
        Mod.ModoInterazione = c.modo;
        registro.risposte.assign(c.risposte.begin(), c.risposte.end());
        dialogo.esito = c.dialogo;
        EXPECT_EQ(UscitaProgramma(dialogo, Registratori()), c.chiude);
        EXPECT_EQ(scritti, c.scritti);
        ASSERT_EQ(registro.messaggi.size(), c.messaggi);
        // The writer's own text has no full stop; the exit adds ". " and the sentence saying that
        // no file was replaced. The cases with a failing save have no such message to look for.
        if (!c.falliti.empty()) {
            EXPECT_EQ(registro.messaggi.back().testo,
                      c.falliti[0] + ": scrittura non riuscita. Nessun file \xC3\xA8 stato sostituito.");
            EXPECT_EQ(registro.messaggi.back().icona, Icona::Avviso);
        }
    }
}

// "stra.geo"'s writer clears a water level below the layers; a hand-back
// set that is not put in place leaves the job's water level as it was, one
// that is keeps it cleared.
TEST_F(Uscita, AHandBackNotMadeLeavesTheWaterLevels) {
    struct Caso {
        const char* nome;
        Integer modo;
        std::vector<std::string> falliti;
        Single falda;
    };
    const std::vector<Caso> casi = {
        {"wink.geo fails in mode 4", 4, {kWink}, 5000},
        {"veri.geo fails in mode 3", 3, {kVeri}, 5000},
        {"handed back in mode 3", 3, {}, -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        registro.messaggi.clear();
        falliti = c.falliti;
        Mod.ModoInterazione = c.modo;
        // Set again for each case, since a finished hand-back leaves the level at -1 and a case
        // that follows would start from there.
        Mod.NumStratigrafie = 1;
        Mod.Stratigrafie.ridimensiona(1);
        Mod.Stratigrafie[0].NumStrati = 0;
        Mod.Stratigrafie[0].QuotaFalda = 5000;  // below the (no) layers
        registro.risposte = {Risposta::Si, Risposta::No};
        ScrittoriUscita s = Registratori();
        // Taken before the member is replaced and captured by value. The new writer has to call
        // the old one; going through the member would make it call itself.
        const auto straGeo = s.StraGeo;
        s.StraGeo = [straGeo] {
            AnnullaFaldeSottoGliStrati();
            return straGeo();
        };
        (void)UscitaProgramma(dialogo, s);
        EXPECT_EQ(Mod.Stratigrafie[0].QuotaFalda, c.falda);
    }
}

// Each hand-back file is written as long work (the busy pointer in the
// desktop program) named by its path, after the question is answered and
// ended before the next question or a failure's message.
TEST_F(Uscita, EachFileIsWrittenAsLongWorkBetweenTheMessages) {
    // One object receives both the messages and the long-work calls, so that a single list holds
    // them in their true order; two recorders could not show which came first.
    struct Eventi : InterfacciaLavoroLungo, InterfacciaMessaggi {
        std::vector<std::string> visti;
        // The first answer accepts the hand-back. The second goes to the failure's message, which
        // takes the place of the archive offer; any further message would get Ok.
        std::deque<Risposta> risposte{Risposta::Si, Risposta::No};
        void Inizia(const std::string& cosa) override { visti.push_back("inizio " + cosa); }
        void Finisci() override { visti.push_back("fine"); }
        Risposta Mostra(const Messaggio&) override {
            visti.push_back("messaggio");
            if (risposte.empty()) return Risposta::Ok;
            const Risposta r = risposte.front();
            risposte.pop_front();
            return r;
        }
    } eventi;
    ImpostaMessaggi(&eventi);
    ImpostaLavoroLungo(&eventi);
    Mod.ModoInterazione = 3;
    // RISU.GEO is named by this folder with the file name added to it, so the closing separator
    // belongs here.
    Mod.CartellaScambio = "C:\\Lavori\\Ponte_data\\geo\\";
    Mod.NumeroMacroElementi = 1;
    Mod.FlagPortanzaSup = 1;
    Mod.FlagCedimentiSup = 1;
    falliti = {"RISU.GEO"};
    // A failed check here must not leave the test, since the next line still has to withdraw the
    // local object.
    EXPECT_FALSE(UscitaProgramma(dialogo, Registratori()));
    // TearDown withdraws the receiver of messages but not this one, and the local object ends with
    // the test; the global pointer would be left pointing at it.
    ImpostaLavoroLungo(nullptr);
    // Each start is followed by its end before the next event, also for RISU.GEO, which fails: its
    // work is closed before the error is shown. stra.geo is named by its full path here, although
    // its writer logs the bare name.
    EXPECT_EQ(eventi.visti, (std::vector<std::string>{"messaggio", "inizio " + Mod.PercorsoStraGeo, "fine",
                                                      std::string("inizio ") + kVeri, "fine",
                                                      "inizio C:\\Lavori\\Ponte_data\\geo\\RISU.GEO", "fine",
                                                      "messaggio"}));
    EXPECT_EQ(scritti, (std::vector<std::string>{"stra.geo", kVeri, "RISU.GEO"}));
}

// "RISU.GEO" with nothing to write (no combination valid for the Winkler
// constants), whatever the answer to the question: the rest of the
// hand-back goes in place, then the writer's text is shown once, as a
// warning, and the hand-back counts as short; the writer is not taken for
// one that failed (the set is not undone).
TEST_F(Uscita, RisuGeoWithNothingToWriteIsSaidAndTheRestHandedBack) {
    for (const Risposta risposta : {Risposta::Si, Risposta::No}) {
        SCOPED_TRACE(risposta == Risposta::Si ? "Yes" : "No");
        scritti.clear();
        registro.messaggi.clear();
        // In order, the answers to the question, to the warning and, after Yes, to the archive
        // offer.
        registro.risposte = {risposta, Risposta::Ok, Risposta::No};
        Mod.ModoInterazione = 3;
        Mod.CartellaScambio = "C:\\Lavori\\Ponte_data\\geo\\";
        Mod.NumeroMacroElementi = 1;
        Mod.FlagPortanzaSup = 1;
        Mod.FlagCedimentiSup = 1;
        ScrittoriUscita s = Registratori();
        // Returns an error that carries the extra mark. The mark is what separates this case from
        // a failure: with the plain error of the other tests the exit stays open and says that no
        // file was replaced.
        s.RisuGeo = [this] {
            scritti.push_back("RISU.GEO");
            EsitoRisuGeo r = Esito::Errore("RISU.GEO: niente da scrivere");
            r.nienteDaScrivere = true;
            return r;
        };
        // The program may close although the hand-back is short; the status is what reports it.
        EXPECT_TRUE(UscitaProgramma(dialogo, s));
        EXPECT_TRUE(ConsegnaIncompleta());
        EXPECT_EQ(scritti, risposta == Risposta::Si ? (std::vector<std::string>{"stra.geo", kVeri, "RISU.GEO"})
                                                   : (std::vector<std::string>{"RISU.GEO"}));
        // Enough to read the second message without knowing yet whether the archive offer
        // followed; the exact number is checked last, 3 after Yes and 2 after No.
        ASSERT_GE(registro.messaggi.size(), 2u);
        EXPECT_EQ(registro.messaggi[1].testo, "RISU.GEO: niente da scrivere");
        EXPECT_EQ(registro.messaggi[1].icona, Icona::Avviso);
        EXPECT_EQ(registro.messaggi[1].pulsanti, Pulsanti::Ok);
        EXPECT_EQ(registro.messaggi.size(), risposta == Risposta::Si ? 3u : 2u) << "Yes: then the archive offer";
    }
}

// Launch mode 3 without settlement results (none run, or cleared in the
// window) beside the RISU.GEO of an earlier run: no RISU.GEO is written, the
// file stays byte for byte, and after Yes the exit says, in the program's
// language and between the hand-back and the archive offer, that it was not
// written and holds the settlements of an earlier run, naming it; the
// hand-back is not short for it. No, OK and a folder without the file say
// nothing of it; settlement results written say nothing of it either.
TEST_F(Uscita, AnEarlierRisuGeoLeftWithoutSettlementsIsSaid) {
    struct Caso {
        const char* nome;
        const char* file;  // in the exchange folder; "" none
        Integer macro, portanza, cedimenti;
        Risposta risposta;
        bool inglese;
        bool detto;
    };
    // The three numbers are shallow elements, shallow check and shallow settlements. The message
    // needs all of Yes, no settlement results and the file in the folder; the cases without a
    // message each take one of these away. The lower-case name must be found even where the file
    // system tells cases apart.
    const Caso casi[] = {
        {"Yes, RISU.GEO there", "RISU.GEO", 2, 1, 0, Risposta::Si, false, true},
        {"Yes, RISU.GEO there, English", "RISU.GEO", 2, 1, 0, Risposta::Si, true, true},
        {"Yes, risu.geo there (the name in another case)", "risu.geo", 2, 1, 0, Risposta::Si, false, true},
        {"Yes, no elements, RISU.GEO there", "RISU.GEO", 0, 0, 0, Risposta::Si, false, true},
        {"Yes, no RISU.GEO", "", 2, 1, 0, Risposta::Si, false, false},
        {"Yes, settlement results written", "RISU.GEO", 2, 1, 1, Risposta::Si, false, false},
        {"No, RISU.GEO there", "RISU.GEO", 2, 1, 0, Risposta::No, false, false},
        {"OK without any check, RISU.GEO there", "RISU.GEO", 2, 0, 0, Risposta::Ok, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Made anew for each case, so the file of one case cannot be found by the next.
        test::CartellaTemporanea cartella;
        const std::string precedente = "//Versione\r\n 1 \r\n[passo precedente]\r\n";
        if (*c.file) cartella.scrivi(c.file, precedente);
        Mod.ModoInterazione = 3;
        Mod.LinguaInglese = c.inglese ? 1 : 0;
        // The file name is added directly to this folder, hence the closing slash. stra.geo and
        // veri.geo still follow PercorsoStraGeo, so the expected log does not change with it.
        Mod.CartellaScambio = cartella.str() + "/";
        Mod.NumeroMacroElementi = c.macro;
        Mod.FlagPortanzaSup = c.portanza;
        Mod.FlagCedimentiSup = c.cedimenti;
        scritti.clear();
        registro.messaggi.clear();
        registro.risposte = {c.risposta, Risposta::No};
        EXPECT_TRUE(UscitaProgramma(dialogo, Registratori()));
        // An old file left in place does not make the hand-back short, unlike a RISU.GEO writer
        // that finds nothing to write.
        EXPECT_FALSE(ConsegnaIncompleta());
        if (*c.file) {
            EXPECT_EQ(cartella.leggi(c.file), precedente);
        }
        // Uses the name as it stands in the folder, so for "risu.geo" the message must show the
        // lower-case name and not the usual one.
        const std::string percorso = Mod.CartellaScambio + c.file;
        const std::string testo =
            c.inglese ? "The advanced results file (" + percorso +
                            ") was not written: it carries the settlements, and there are no settlement results. The "
                            "file already there was left as it was: it holds the settlements of an earlier run, which "
                            "the next launch in mode 4 (inter_winkiter) will read."
                      : "Il file dei risultati avanzati (" + percorso +
                            ") non \xC3\xA8 stato scritto: riporta i cedimenti, e non ci sono risultati dei cedimenti. "
                            "Il file gi\xC3\xA0 presente \xC3\xA8 rimasto com'era: riporta i cedimenti di un calcolo "
                            "precedente, che il prossimo avvio nel modo 4 (inter_winkiter) legger\xC3\xA0.";
        std::vector<std::string> testi;
        for (const Messaggio& m : registro.messaggi) testi.push_back(m.testo);
        if (c.detto) {
            // The question, this message, then the archive offer.
            EXPECT_EQ(scritti, (std::vector<std::string>{"stra.geo", kVeri}));
            ASSERT_EQ(registro.messaggi.size(), 3u);
            EXPECT_EQ(registro.messaggi[1].testo, testo);
            EXPECT_EQ(registro.messaggi[1].titolo, c.inglese ? "Warning!" : "Attenzione!");
            EXPECT_EQ(registro.messaggi[1].icona, Icona::Avviso);
            EXPECT_EQ(registro.messaggi[1].pulsanti, Pulsanti::Ok);
        } else {
            // Every message is searched for the wording of both languages, so one shown in the
            // wrong language is caught as well.
            for (const std::string& t : testi) {
                EXPECT_EQ(t.find("risultati avanzati"), std::string::npos) << t;
                EXPECT_EQ(t.find("advanced results"), std::string::npos) << t;
            }
        }
    }
    Mod.LinguaInglese = 0;
}

// The question of mode 0 follows the program's language, and No closes without opening the dialog.
// Without a loaded job, or in mode 1 even with one, the exit closes without asking.
TEST_F(Uscita, StandAloneAsksOnlyWithAJob) {
    Mod.ModoInterazione = 0;
    for (const Integer inglese : {0, 1}) {
        registro.messaggi.clear();
        Mod.LinguaInglese = inglese;
        registro.risposta = Risposta::No;
        EXPECT_TRUE(UscitaProgramma(dialogo, Registratori()));
        ASSERT_EQ(registro.messaggi.size(), 1u);
        EXPECT_EQ(registro.messaggi[0].testo,
                  inglese ? "Do you want to save before you leave?" : "Vuoi salvare prima di uscire?");
        EXPECT_EQ(registro.messaggi[0].titolo, inglese ? "Exit" : "Uscita dal programma");
        EXPECT_EQ(registro.messaggi[0].pulsanti, Pulsanti::SiNo);
        EXPECT_EQ(registro.messaggi[0].icona, Icona::Nessuna);
    }
    EXPECT_EQ(dialogo.chiamate, 0);
    // Cleared once for the two exits that follow; the list must still be empty after both.
    registro.messaggi.clear();
    Mod.DatiCaricati = 0;
    EXPECT_TRUE(UscitaProgramma(dialogo, Registratori()));
    Mod.ModoInterazione = 1;
    Mod.DatiCaricati = 1;
    EXPECT_TRUE(UscitaProgramma(dialogo, Registratori()));
    EXPECT_TRUE(registro.messaggi.empty());
    EXPECT_TRUE(scritti.empty());
}

// The text of the question stays Italian while its title follows the language. With no elements in
// the model, the question opens as if all checks had been done.
TEST_F(Uscita, HandBackQuestionsStayItalianInEnglish) {
    Mod.LinguaInglese = 1;
    Mod.ModoInterazione = 3;
    registro.risposta = Risposta::Annulla;
    EXPECT_FALSE(UscitaProgramma(dialogo, Registratori()));
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo.rfind("Tutte le verifiche di portanza", 0), 0u);
    EXPECT_EQ(registro.messaggi[0].titolo, "Warning!");
}

// A start-up of launch mode `chiave` on a folder with "stra.geo" and
// "geot.geo" (and "RISU.GEO" in mode 4) whose readers named in `falliti`
// stop at a line; the other readers read one element of each kind.
void AvvioConLetture(const std::string& chiave, const std::vector<std::string>& falliti) {
    test::CartellaTemporanea cartella;
    // The content does not matter, because the readers below do not open the files; they just have
    // to exist in a folder laid out like a real job.
    for (const char* f : {"stra.geo", "geot.geo", "RISU.GEO"}) cartella.scrivi("J_data/geo/" + std::string(f), "x");
    // Holds the list of failing names by reference, and the readers copy that reference. They may
    // therefore run only while this function does, which is enough for the call to Main.
    const auto fallisce = [&](const std::string& f) {
        for (const auto& x : falliti)
            if (x == f) return true;
        return false;
    };
    // The services are global. They are reset before the start-up, with a main window that does
    // nothing, and again after it, so that no later test meets these settings.
    Serv() = Servizi{};
    Serv().MostraFinestraPrincipale = [] {};
    LettoriAvvio lettori;
    lettori.LeggiStraGeo = [=](const std::string& p) {
        if (fallisce("stra.geo")) return Esito::ErroreMostrato(p + ", riga 40: Stratigrafia non compatibile!");
        Mod.NumStratigrafie = 1;
        return Esito::Ok();
    };
    // A failing read returns before it touches the elements, so the model is left without them. A
    // good one gives a shallow element, PLN, and a pile, PAL.
    const auto geot = [=](const std::string& p) {
        if (fallisce("geot.geo")) return Esito::Errore("Errore di lettura del file " + p + ", riga 200: fine del file");
        Mod.Elementi.ridimensiona(2);
        Mod.Elementi[1].Tipo = "PLN";
        Mod.Elementi[2].Tipo = "PAL";
        Mod.NumElementi = 2;
        return Esito::Ok();
    };
    // The same reader goes into both places, so the result does not depend on which of the two a
    // launch mode calls.
    lettori.LeggiGeot = geot;
    lettori.LeggiGeotGeometria = geot;
    lettori.LeggiRisuGeo = [=] {
        return fallisce("RISU.GEO") ? Esito::Errore("RISU.GEO, riga 7: fine del file") : Esito::Ok();
    };
    lettori.InizializzaSezioniPali = [] { return Esito::Ok(); };
    (void)Main(chiave + cartella.str() + "/J_data/geo/", lettori);
    Serv() = Servizi{};
    // Put back to the path of SetUp, because kVeri is compared with the log after a start-up and
    // Main was given another folder.
    Mod.PercorsoStraGeo = "C:\\Lavori\\Ponte_data\\geo\\stra.geo";
}

// Launch modes 2 to 4 with a job loaded in part: whatever the answers would
// be and whatever was calculated, no question is asked, no file is written,
// one message says why and the program may close.
TEST_F(Uscita, AJobLoadedInPartHandsNothingBack) {
    struct Caso {
        const char* chiave;
        std::vector<std::string> falliti;
    };
    const Caso casi[] = {
        {"inter_wink", {"stra.geo"}},
        {"inter_geot", {"geot.geo"}},
        {"inter_winkiter", {"geot.geo"}},
        {"inter_winkiter", {"RISU.GEO"}},
    };
    for (const Caso& c : casi) {
        for (const Risposta r : {Risposta::Si, Risposta::No, Risposta::Ok, Risposta::Annulla}) {
            SCOPED_TRACE(std::string(c.chiave) + " " + c.falliti[0] + " answer " + std::to_string(static_cast<int>(r)));
            AvvioConLetture(c.chiave, c.falliti);
            // Stops the test if the start-up did not mark the job; an ordinary job would ask its
            // questions and hide the real cause.
            ASSERT_TRUE(LavoroIncompleto());
            // Everything is set as present and calculated, so that the incomplete load is the one
            // thing that can hold back the files.
            Mod.NumeroMacroElementi = Mod.NumeroElementiPali = 1;
            Mod.FlagWinklerSup = Mod.FlagWinklerPali = Mod.FlagPortanzaSup = Mod.FlagPortanzaPali = 1;
            Mod.FlagCedimentiSup = Mod.FlagCedimentiPali = 1;
            // Emptied after the start-up, whose own messages about the failed file must not be
            // counted with the one of the exit.
            registro.messaggi.clear();
            registro.risposta = r;
            scritti.clear();
            EXPECT_TRUE(UscitaProgramma(dialogo, Registratori()));
            EXPECT_TRUE(scritti.empty());
            ASSERT_EQ(registro.messaggi.size(), 1u);
            const Messaggio& m = registro.messaggi[0];
            EXPECT_EQ(m.testo, TestoNessunaConsegna());
            EXPECT_EQ(m.pulsanti, Pulsanti::Ok);
            EXPECT_EQ(m.icona, Icona::Avviso);
            EXPECT_EQ(m.titolo, "Attenzione!");
        }
    }
    EXPECT_EQ(dialogo.chiamate, 0);

    // Read whole, the same job hands back as ever.
    AvvioConLetture("inter_geot", {});
    ASSERT_FALSE(LavoroIncompleto());
    Mod.NumeroMacroElementi = Mod.NumeroElementiPali = 1;
    Mod.FlagPortanzaSup = Mod.FlagPortanzaPali = 1;
    // Without settlements RISU.GEO is not due, so the log ends with veri.geo.
    Mod.FlagCedimentiSup = Mod.FlagCedimentiPali = 0;
    registro.messaggi.clear();
    registro.risposte = {Risposta::Si, Risposta::No};
    scritti.clear();
    EXPECT_TRUE(UscitaProgramma(dialogo, Registratori()));
    EXPECT_EQ(scritti, (std::vector<std::string>{"stra.geo", kVeri}));
}

// The message names each file not read whole with the reader's message (its
// line), in the program's language.
TEST_F(Uscita, TheMessageNamesEachFileAndItsLine) {
    AvvioConLetture("inter_winkiter", {"geot.geo", "RISU.GEO"});
    ASSERT_EQ(FileNonLettiPerIntero().size(), 2u);
    // The reader's message holds the path of the temporary folder, which differs from run to run.
    // It is taken from the list and put into the expected text, after checking the part that is
    // fixed.
    const std::string geot = FileNonLettiPerIntero()[0].messaggio;
    EXPECT_NE(geot.find("geot.geo, riga 200: fine del file"), std::string::npos) << geot;
    EXPECT_EQ(TestoNessunaConsegna(),
              "Nessun dato è stato restituito a Strutix: la cartella di scambio è rimasta com'era.\r"
              "\rIl file geot.geo non è stato letto per intero:\r" +
                  geot +
                  "\r\rIl file RISU.GEO non è stato letto per intero:\r"
                  "RISU.GEO, riga 7: fine del file");
    // Changes the sentences around the files; the readers' messages were made during the start-up
    // and stay as they were.
    Mod.LinguaInglese = 1;
    EXPECT_EQ(TestoNessunaConsegna(),
              "Nothing was handed back to Strutix: the exchange folder was left as it was.\r"
              "\rThe file geot.geo was not read whole:\r" +
                  geot +
                  "\r\rThe file RISU.GEO was not read whole:\r"
                  "RISU.GEO, riga 7: fine del file");
}

}  // namespace
}  // namespace vantora
