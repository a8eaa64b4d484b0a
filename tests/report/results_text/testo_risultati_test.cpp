/*
 * Compares the RTF text of the results panel, mostly character by character, with text put
 * together from the same formatting helpers. Lavoro fills the global Mod and Ris, a test alters
 * some entries, and the builders turn them into text while widening the shared colour range
 * MinScalaColori to MaxScalaColori. TestoRisultati starts that range afresh and wraps the body in
 * header and end. TestoKWinkler and TestoVerifichePali write a body into a string, and the tests
 * that read the range after a direct call run AzzeraScalaColori first. Values that could not be
 * computed have to show as such and stay out of the range.
 */
#include "report/results_text/testo_risultati.h"

#include <gtest/gtest.h>

#include <string>

#include "core/combinations.h"
#include "core/rtf.h"
#include "tests/support/fixture_risultati.h"
#include "report/results_text/riga_rapporto.h"
#include "report/results_text/scala_colori.h"

namespace vantora {
namespace {

using prova_risultati::Lavoro;

// The last argument 1 asks for bold; Par uses 0, so the break after a title is a separate plain
// run.
std::string Grassetto(const std::string& t) { return TestoRTF(t, 18, 0, 1); }
std::string Par() { return TestoRTF("\\par ", 18, 0, 0); }
std::string Documento(const std::string& corpo) { return IntestazioneRTF() + corpo + ChiusuraRTF(); }

TEST(TestoRisultati, ModesWithoutBodyGiveHeaderAndEndAndTheStartingRange) {
    Lavoro lavoro;
    for (Integer modo : {0, 3, 5, 7, 10, 11, 12, 20, 23, 26, 31, 33, 35}) {
        // Values different from the starting ones, so that the checks below prove the range was
        // reset. It starts with the minimum above the maximum, 9999 and 0, and so shows that no
        // value has been counted.
        MinScalaColori = 1;
        MaxScalaColori = 2;
        EXPECT_EQ(TestoRisultati(modo), Documento("")) << modo;
        EXPECT_EQ(MinScalaColori, 9999.0f) << modo;
        EXPECT_EQ(MaxScalaColori, 0.0f) << modo;
    }
    // The abbreviation is set again on every call, so a change of language takes effect at the
    // next document, even one without a body.
    Mod.LinguaInglese = 1;
    TestoRisultati(0);
    EXPECT_EQ(Mod.SiglaNonVerificato, "Unc.");
    Mod.LinguaInglese = 0;
    TestoRisultati(0);
    EXPECT_EQ(Mod.SiglaNonVerificato, "N.V.");
}

// Beams and plinths first in list order, then each mat once under its
// number; the range covers every computed ratio, mats included.
TEST(TestoRisultati, ShallowChecksListUnitsThenMats) {
    Lavoro lavoro;
    // Number, type and seismic mark come from column c of element i, while limit, action and ratio
    // are passed as literals. A wrong column in the builder therefore shows up as a difference in
    // the row.
    const auto blocco = [](const std::string& titolo, Long i, Integer tipo, Single limite, Single azione,
                           Single rapporto, Long c) {
        const CombElemento& ce = Mod.CombElementi(i, c);
        return Grassetto(titolo) + Par() +
               RigaRapporto(tipo, static_cast<Integer>(ce.Numero), limite, azione, rapporto, ce.Tipo, ce.Sisma) +
               "\\par ";
    };
    Mod.SiglaNonVerificato = "N.V.";
    const std::string atteso2 = Documento(blocco("Elemento: Trave 1", 1, 6, 2.0f, 1.5f, 0.5f, 1) +
                                          blocco("Elemento: Plinto 2", 2, 6, 2.0f, 1.5f, 1.25f, 1) +
                                          blocco("Macro platea: 7", 3, 6, 2.0f, 1.5f, 0.75f, 1));
    // The three ratios are 0.5, 1.25 and 0.75, so the range has to run from 0.5 to 1.25.
    EXPECT_EQ(TestoRisultati(2), atteso2);
    EXPECT_EQ(MinScalaColori, 0.5f);
    EXPECT_EQ(MaxScalaColori, 1.25f);
    // A rebuild gives the same text and range.
    EXPECT_EQ(TestoRisultati(2), atteso2);
    EXPECT_EQ(MinScalaColori, 0.5f);

    // Here the ratio is the action over the limit, 1000 / 5000 = 0.2, and the rows come from
    // column 2 and not from column 1.
    EXPECT_EQ(TestoRisultati(4), Documento(blocco("Elemento: Trave 1", 1, 5, 5000, 1000, 0.2f, 2) +
                                           blocco("Elemento: Plinto 2", 2, 5, 5000, 1000, 0.2f, 2) +
                                           blocco("Macro platea: 7", 3, 5, 5000, 1000, 0.2f, 2)));
    EXPECT_EQ(TestoRisultati(6), Documento(blocco("Elemento: Trave 1", 1, 4, 4000, 400, 0.1f, 1) +
                                           blocco("Elemento: Plinto 2", 2, 4, 4000, 400, 0.1f, 1) +
                                           blocco("Macro platea: 7", 3, 4, 4000, 400, 0.1f, 1)));
    // Both ends are 0.1 because each document restarts the range; the ratios of the modes built
    // before must leave no trace.
    EXPECT_EQ(MinScalaColori, 0.1f);
    EXPECT_EQ(MaxScalaColori, 0.1f);
}

TEST(TestoRisultati, RatiosNotComputedStayOutOfTheRangeAndBadColumnsWriteNonCalc) {
    Lavoro lavoro;
    Mod.Elementi[1].RapportoPortanza = -1.0f;   // not calculable: listed, not in the range
    Mod.Elementi[2].CmbPortanza = -1;           // no qualifying column
    Mod.Elementi[3].CmbPortanza = 9;            // beyond the tables
    const std::string s = TestoRisultati(2);
    const CombElemento& ce = Mod.CombElementi(1, 1);
    const std::string nonCalc = TestoRTFRosso(" Non calc.", 18, 0, 0) + Par() + "\\par ";
    EXPECT_EQ(s, Documento(Grassetto("Elemento: Trave 1") + Par() +
                           RigaRapporto(6, 7, 2.0f, 1.5f, -1.0f, ce.Tipo, ce.Sisma) + "\\par " +
                           Grassetto("Elemento: Plinto 2") + Par() + nonCalc + Grassetto("Macro platea: 7") + Par() +
                           nonCalc));
    // The range is taken from the ratios and not from the columns: elements 2 and 3 have unusable
    // columns and print "Non calc.", yet their 1.25 and 0.75 still count.
    EXPECT_EQ(MinScalaColori, 0.75f);
    EXPECT_EQ(MaxScalaColori, 1.25f);

    // No ratio computed: the range keeps its starting values.
    for (Long i = 1; i <= 4; ++i) Mod.Elementi[i].RapportoPortanza = -0.5f;
    TestoRisultati(2);
    EXPECT_EQ(MinScalaColori, 9999.0f);
    EXPECT_EQ(MaxScalaColori, 0.0f);
}

TEST(TestoRisultati, NoMatsAndEmptyListsGiveDefinedDocuments) {
    Lavoro lavoro;
    Mod.MacroPlatee.ridimensiona(0);
    const std::string s = TestoRisultati(2);
    EXPECT_EQ(s.find("Macro platea"), std::string::npos);
    // Index 0 is a filler, so this list holds no element at all.
    Mod.ElencoMacroElementi = {0};
    Mod.NumeroMacroElementi = 5;  // count beyond the list: the list bounds
    EXPECT_EQ(TestoRisultati(4), Documento(""));
}

TEST(TestoKWinkler, FullAndShortLayoutsWithMessages) {
    Lavoro lavoro;
    // Limits the table to the beam and the plinth, which keeps the whole expected text short.
    Mod.NumeroElementiSup = 2;
    Ris.RisultatiWinkler[2].CodiceErrore = 16;
    // Five stops serve six columns, since the first column starts at the margin. The short layout
    // uses the same stops and leaves the last three idle.
    const std::string tab = "\\pard" + TabDestro(2.75f) + TabDestro(4.5f) + TabDestro(6.25f) + TabDestro(8.75f) +
                            TabDestro(10.5f);
    const auto testa = [](const char* nome) { return Grassetto(std::string("Elemento: ") + nome) + TestoRTF("\\par ", 16, 0, 0); };
    const std::string messaggio = TestoRTF("Il carico netto risulta nullo (fondazione compensata)\\par ", 18, 0, 0);
    const std::string intestazione = "K Vert.\\tab Car.Appl.\\tab Car.Netto\\tab Ced.Netto\\tab Sigm.Z/Sigm.Lit.\\tab "
                                     "Profondit\\'e0\\par daN/cmc\\tab daN/cmq\\tab daN/cmq\\tab cm\\tab %\\tab cm\\par ";
    std::string s;
    TestoKWinkler(8, s);
    EXPECT_EQ(s, Grassetto("K Winkler verticale:\\par\\par ") + tab + testa("Trave 1") + intestazione +
                     "1.500\\tab 1.250\\tab 1.000\\tab 0.750\\tab 12.3%\\tab 420.0\\par \\par " + testa("Plinto 2") +
                     intestazione + "3.000\\tab 1.250\\tab 1.000\\tab 0.750\\tab 12.3%\\tab 420.0\\par " + messaggio +
                     "\\par ");

    // Mode 4 selects the short layout with three columns. The range is cleared as well, because
    // the 3.000 of the vertical table would otherwise remain as its maximum.
    Mod.ModoInterazione = 4;
    AzzeraScalaColori();
    s.clear();
    TestoKWinkler(9, s);
    const std::string breve = "K Oriz.\\tab Car.Appl.\\tab Cedimento\\par daN/cmc\\tab daN/cmq\\tab cm\\par ";
    // The text after the last message differs from the vertical table: two breaks written together
    // instead of one.
    EXPECT_EQ(s, Grassetto("K Winkler orizzontale:\\par\\par ") + tab + testa("Trave 1") + breve +
                     "0.500\\tab 1.000\\tab 0.750\\par \\par " + testa("Plinto 2") + breve +
                     "1.000\\tab 1.000\\tab 0.750\\par " + messaggio + "\\par\\par ");
    EXPECT_EQ(MinScalaColori, 0.5f);
    EXPECT_EQ(MaxScalaColori, 1.0f);
}

TEST(TestoKWinkler, ZeroConstantsCountInTheRange) {
    Lavoro lavoro;
    // A zero is a real value here, unlike the negative marks of the checks, so it becomes the
    // minimum.
    Ris.RisultatiWinkler[3].KVerticale = 0.0f;
    TestoRisultati(8);
    EXPECT_EQ(MinScalaColori, 0.0f);
    EXPECT_EQ(MaxScalaColori, 6.0f);
}

// An entry no run filled (the settlement-based run without the previous
// pass's mean values) shows "N.C." in every value and the reason, in either
// layout, and stays out of the range; the computed ones still span it.
TEST(TestoKWinkler, EntriesNoRunFilledReadNCAndStayOutOfTheRange) {
    Lavoro lavoro;
    for (const Integer modo : {0, 4}) {
        SCOPED_TRACE(modo);
        Mod.ModoInterazione = modo;
        // A default-built record stands for an entry that no run filled.
        Ris.RisultatiWinkler[2] = RisultatoWinkler{};
        AzzeraScalaColori();
        std::string s;
        TestoKWinkler(8, s);
        const std::string valori =
            modo == 4 ? "N.C.\\tab N.C.\\tab N.C.\\par " : "N.C.\\tab N.C.\\tab N.C.\\tab N.C.\\tab N.C.\\tab N.C.\\par ";
        const std::string ragione = TestoRTF("Carico e cedimento non definito\\par ", 18, 0, 0) + "\\par ";
        // The search for the values starts at the plinth's title, so a match cannot come from the
        // beam listed before it.
        const std::size_t plinto = s.find(Grassetto("Elemento: Plinto 2"));
        ASSERT_NE(plinto, std::string::npos) << s;
        EXPECT_NE(s.find(valori + ragione, plinto), std::string::npos) << s;
        // Zeros in the empty record must not be printed as if they were results.
        EXPECT_EQ(s.find("0.000\\tab"), std::string::npos) << s;
        EXPECT_EQ(MinScalaColori, 1.5f);
        EXPECT_EQ(MaxScalaColori, 6.0f);
    }
}

class TestoPali : public ::testing::Test {
protected:
    Lavoro lavoro;
    // Clears the range and starts from an empty string, so each call shows the text and the range
    // of one mode alone.
    std::string Tabella(Integer modo) {
        std::string s;
        AzzeraScalaColori();
        TestoVerifichePali(modo, s);
        return s;
    }
};

TEST_F(TestoPali, VerticalTableRowsAndRatioCells) {
    // Cap piles: pile 1 not computed (-1), pile 2 in tension (limit from
    // the tension resistance) with a failing ratio.
    RisultatoPalo& p1 = Ris.RisultatiPali[2].Pali[1];
    RisultatoPalo& p2 = Ris.RisultatiPali[2].Pali[2];
    p1.RapportoCompressione[1] = -1.0f;
    p2.SforzoAssiale[1] = 1000;
    // The colour follows the value before rounding: 1.0004 is above 1 and has to be red, although
    // it prints as 1.000.
    p2.RapportoCompressione[1] = 1.0004f;
    // The cell must show the compression ratio 1.000, not this 0.3, even though the pile is in
    // tension and its limit is the tension one.
    p2.RapportoTrazione[1] = 0.3f;
    p2.NumeroCombinazione[1] = 99;  // never read: the number comes from pile 1
    const std::string s = Tabella(22);
    const std::string nome = NomeCombinazioneSism(1, 0);
    const std::string riga2a = " 007\\tab " + Rifila(nome) + "\\tab  1\\tab " + ValoreForza(-45000, 18) + "\\tab " +
                               ValoreForza(-90000, 18) + "\\tab " + TestoRTFRosso("N.C.", 18, 0, 0) + Par();
    const std::string riga2b = " 007\\tab " + Rifila(nome) + "\\tab  2\\tab " + ValoreForza(1000, 18) + "\\tab " +
                               ValoreForza(30000, 18) + "\\tab " + TestoRTFRosso("1.000", 18, 0, 0) + Par();
    EXPECT_NE(s.find(riga2a + riga2b), std::string::npos) << s;
    // rfind from position 0 tests that the table opens with this title.
    EXPECT_EQ(s.rfind(TestoRTF("VERIFICA PORTANZA VERTICALE\\par \\par", 18, 0, 1), 0), 0u);
    EXPECT_NE(s.find(Grassetto("Elemento: 106  -  " + NomeTipoPalo(6) + "\\par ")), std::string::npos);
    EXPECT_NE(s.find(Grassetto("Cmb.\\tab Tipo\\tab Palo\\tab N" + Pedice("ed") + "\\tab N" + Pedice("limite") +
                               "\\tab Ver.N")),
              std::string::npos);
    // Single pile: blue 0.500.
    EXPECT_NE(s.find(TestoRTFBlu("0.500", 18, 0, 0)), std::string::npos);
}

TEST_F(TestoPali, HorizontalThresholdsAndTheForcesDecimalPoint) {
    // The limit for "N.C." lies between 0.0005 and 0.001: the first is treated as not computed,
    // the second is printed in blue.
    struct Caso {
        Single r;
        std::string cella;
    } casi[] = {
        {0.0005f, TestoRTFRosso("N.C.", 18, 0, 0)},
        {0.001f, TestoRTFBlu("0.001", 18, 0, 0)},
        {1.5f, TestoRTFRosso("1.500", 18, 0, 0)},
    };
    // The ratio cells have to keep their point under a decimal comma. The force cells are built by
    // ValoreForza under the same setting on both sides.
    ImpostaSeparatoreDecimale(',');
    for (const Caso& c : casi) {
        Ris.RisultatiPali[1].Pali[1].RapportoOrizzontale[2] = c.r;
        const std::string s = Tabella(24);
        EXPECT_NE(s.find(ValoreForza(8000, 18) + "\\tab " + c.cella + Par()), std::string::npos) << c.r;
    }
}

// A transverse resistance the checks could not form (-1) reads "N.C." in
// red beside its ratio, not -1.0 in the force unit.
TEST_F(TestoPali, HorizontalResistanceNotCalculableReadsNC) {
    RisultatoPalo& p = Ris.RisultatiPali[1].Pali[1];
    p.ResistenzaTrasversale[2] = -1.0f;
    p.RapportoOrizzontale[2] = -1.0f;
    const std::string nc = TestoRTFRosso("N.C.", 18, 0, 0);
    const std::string s = Tabella(24);
    EXPECT_NE(s.find("\\tab " + nc + TestoRTF("\\tab ", 18, 0, 0) + nc + Par()), std::string::npos) << s;
    EXPECT_EQ(s.find(ValoreForza(-1.0f, 18)), std::string::npos) << s;
}

TEST_F(TestoPali, TitlesOnlyAndEmptyModes) {
    EXPECT_EQ(Tabella(25), TestoRTF("VERIFICA PORTANZA ORIZZONTALE\\par \\par", 18, 0, 1));
    // These modes write nothing, not even a title, and leave the range at its starting values.
    for (Integer modo : {23, 26, 27, 30, 31}) {
        EXPECT_EQ(Tabella(modo), "") << modo;
        EXPECT_EQ(MinScalaColori, 9999.0f);
        EXPECT_EQ(MaxScalaColori, 0.0f);
    }
}

// A governing column of -1, or a record the run did not reach, writes the
// heading and one red N.C. line and adds nothing to the range.
TEST_F(TestoPali, MissingColumnOrRecordGivesNC) {
    Mod.Elementi[5].CmbPaloV = -1;
    Ris.RisultatiPali[2].Pali.svuota();  // the tip stop: no pile array
    const std::string s = Tabella(22);
    const std::string nc = TestoRTFRosso("N.C.", 18, 0, 0) + Par();
    // Counts the red lines: one for element 5, which has no column, and one for element 6, whose
    // record has no piles.
    std::size_t volte = 0;
    for (std::size_t p = s.find(nc); p != std::string::npos; p = s.find(nc, p + 1)) ++volte;
    EXPECT_EQ(volte, 2u);
    EXPECT_EQ(MinScalaColori, 9999.0f);
    EXPECT_EQ(MaxScalaColori, 0.0f);
    // The gaps are told in the text alone; no message may appear.
    EXPECT_TRUE(lavoro.messaggi.messaggi.empty());
}

TEST_F(TestoPali, SettlementBlocks) {
    // The two cases side by side: -1 means no settlement and prints "N.C.", while 0 is a computed
    // value, prints 0.0000 and enters the range.
    Mod.Elementi[6].CedimentoPalo = -1.0f;
    Mod.Elementi[5].CedimentoPalo = 0.0f;
    // The combination of column 1 is named by its number, as the element's
    // tables and the report name it: the one pile 1 carries.
    Ris.RisultatiPali[1].Pali[1].NumeroCombinazione[1] = 14;
    // Elements 5 and 6 appear as 105 and 106, and the title is repeated before each of them.
    // Combination 14 is padded to three digits, 014.
    const std::string s = Tabella(32);
    const std::string titolo = TestoRTF("CALCOLO CEDIMENTI VERTICALE\\par \\par", 18, 0, 1);
    EXPECT_EQ(s, titolo + Grassetto("Elemento: 105  -  " + NomeTipoPalo(5) + "\\par ") +
                     TestoRTF("Ced. max = 0.0000  mm in cmb n. 014\\par\\par ", 18, 0, 0) + titolo +
                     Grassetto("Elemento: 106  -  " + NomeTipoPalo(6) + "\\par ") +
                     TestoRTF("Ced. max = N.C.\\par\\par ", 18, 0, 0));
    // The -1 of the element without a settlement is a mark: the legend of
    // the settlement map, drawn from this range, never reads it as a value.
    EXPECT_EQ(MinScalaColori, 0.0f);
    EXPECT_EQ(MaxScalaColori, 0.0f);
    Mod.Elementi[5].CedimentoPalo = 2.5f;
    Tabella(32);
    // With one computed settlement, minimum and maximum are the same 2.5; the -1 of element 6 is
    // still left out.
    EXPECT_EQ(MinScalaColori, 2.5f);
    EXPECT_EQ(MaxScalaColori, 2.5f);
}

}  // namespace
}  // namespace vantora
