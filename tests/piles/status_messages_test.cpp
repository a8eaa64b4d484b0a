/*
 * Checks the RTF text that lists the calculation problems of one pile element. ElencoErroriPalo
 * takes a position in the pile list and a mode, and reads the global model Mod and the global
 * results Ris, so the fixture rebuilds both around each test. A report is a heading followed by
 * the problem texts, and is empty when there is nothing to tell. An element status takes
 * precedence over the codes of single piles, and a nonzero mode reads the Winkler results instead.
 */
#include "piles/capacity/status_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "core/model.h"
#include "core/results.h"
#include "core/rtf.h"
#include "piles/capacity/pile_records.h"

using namespace vantora;

namespace {

// Two pile elements: element 3 ("PLP 5", number 12) at position 1 and
// element 5 ("PAL", number 40) at position 2; three combination columns.
class MessaggiPali : public ::testing::Test {
protected:
    // The lists count from 1: slot 0 of ElencoElementiPali is a filler, and positions 1 and 2 lead
    // to elements 3 and 5. The result records must be recreated before Calcola, which fills them
    // by position.
    void SetUp() override {
        Mod = Modello{};
        Ris = Risultati{};
        Mod.Elementi.ridimensiona(5);
        Mod.NumElementi = 5;
        Mod.Elementi[3].Tipo = Testo10("PLP 5");
        Mod.Elementi[3].Numero = 12;
        Mod.Elementi[5].Tipo = Testo10("PAL");
        Mod.Elementi[5].Numero = 40;
        Mod.ElencoElementiPali = {0, 3, 5};
        Mod.NumeroElementiPali = 2;
        RicreaRisultatiPali(2);
        Calcola(1, 3, 2);
        Calcola(2, 5, 1);
    }
    // Mod and Ris outlive the test, so a switched language or a changed status would otherwise
    // carry over to the next one.
    void TearDown() override {
        Mod = Modello{};
        Ris = Risultati{};
    }

    // The record of a calculated element: piles 1..n, columns 1..3 with the
    // combination numbers 7, 8, 123.
    void Calcola(Long k, Long e, Long n) {
        RisultatoPali& r = Ris.RisultatiPali[k];
        r.Elemento = e;
        // The element has to be sized before its piles: this call provides Pali for n piles, and
        // the one in the loop the column arrays that the assignments write to.
        DimensionaRisultatoElemento(r, 3, n);
        for (Long p = 1; p <= n; ++p) {
            DimensionaRisultatoPalo(r.Pali[p], 3);
            r.Pali[p].NumeroCombinazione[1] = 7;
            r.Pali[p].NumeroCombinazione[2] = 8;
            r.Pali[p].NumeroCombinazione[3] = 123;
        }
    }

    // The heading is built with the library's own TestoRTF, so the tests pin its wording and style
    // arguments while the markup follows whatever TestoRTF produces.
    static std::string Intestazione(const std::string& h) {
        return TestoRTF(h, 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0);
    }
};

}  // namespace

TEST_F(MessaggiPali, NothingToReportGivesNoHeading) {
    EXPECT_EQ(ElencoErroriPalo(1, 0), "");
    EXPECT_EQ(ElencoErroriPalo(2, 0), "");
    // Codes other than 20..22 and 30, 31 make no line.
    Ris.RisultatiPali[1].Pali[1].StatoVerticale[2] = 0;
    // 23 has a text as an element status but none as a vertical pile code, and 29 lies just below
    // the horizontal range.
    Ris.RisultatiPali[1].Pali[1].StatoVerticale[3] = 23;
    Ris.RisultatiPali[1].Pali[2].StatoOrizzontale[1] = 29;
    EXPECT_EQ(ElencoErroriPalo(1, 0), "");
}

TEST_F(MessaggiPali, PileLinesInPileThenColumnOrderVerticalFirst) {
    // The codes are assigned in a different order from the report, so the expected string shows
    // the sorting: by pile, then by column, with vertical before horizontal. Pile 2 has codes in
    // columns 1, 3 and 3, printed as combinations 07, 123 and 123.
    RisultatoPali& r = Ris.RisultatiPali[1];
    r.Pali[2].StatoVerticale[3] = kStatoCompressioneNonVerificata;
    r.Pali[2].StatoOrizzontale[3] = kStatoOrizzontaleNonCalcolabile;
    r.Pali[2].StatoVerticale[1] = kStatoCompressioneSoloPeso;
    r.Pali[1].StatoOrizzontale[2] = kStatoOrizzontaleNonVerificata;
    r.Pali[1].StatoVerticale[1] = kStatoTrazioneNonVerificata;
    const std::string atteso =
        Intestazione("Elemento n. 12  -  Plinto su due pali") +
        "Cmb n. 07, palo n. 1 - La verifica a trazione non risulta soddisfatta\\par "
        "Cmb n. 08, palo n. 1 - Verifica di portanza orizzontale NON soddisfatta\\par "
        "Cmb n. 07, palo n. 2 - Il valore di verifica a compressione soddisfa appena il peso proprio\\par "
        "Cmb n. 123, palo n. 2 - La verifica a compressione non risulta soddisfatta\\par "
        "Cmb n. 123, palo n. 2 - Verifica di portanza orizzontale NON calcolabile\\par ";
    EXPECT_EQ(ElencoErroriPalo(1, 0), atteso);

    // The language is read at each call, so the same records give the English text without a new
    // calculation.
    Mod.LinguaInglese = 1;
    const std::string inglese = ElencoErroriPalo(1, 0);
    // A search with rfind from position 0 can match only at the beginning, so a result of 0 means
    // that the text starts with this heading.
    EXPECT_EQ(inglese.rfind(Intestazione("Element n. 12  -  Plinth on 2 piles"), 0), 0u);
    EXPECT_NE(inglese.find("Cmb n. 07, pile n. 1 - Traction verification is not satisfied\\par "), std::string::npos);
    EXPECT_NE(inglese.find("Cmb n. 08, pile n. 1 - Horizontal capacity verification is not satisfied\\par "),
              std::string::npos);
    EXPECT_NE(inglese.find("Cmb n. 123, pile n. 2 - Horizontal capacity verification cannot be calculated\\par "),
              std::string::npos);
}

// A known element status gives the heading and a single text, whatever the piles hold. The heading
// carries the element's Numero, 40, and not its index 5 or its position 2.
TEST_F(MessaggiPali, ElementStatusTextsReplaceThePileLines) {
    struct Caso {
        Long stato;
        const char* italiano;
        const char* inglese;
    } casi[] = {
        {7, "Cuneo di rottura oltre lo spessore della stratigrafia assegnata all'elemento\\par ",
         "Break wedge beyond the thickness of the stratigraphy assigned to the element\\par "},
        {8, "Quota della fondazione oltre lo spessore della stratigrafia assegnata all'elemento\\par ",
         "Foundation share beyond the thickness of the stratigraphy assigned to the element\\par "},
        {18,
         "Il valore dell'indice RQD \\'e8 nullo nello strato di terreno presente alla punta del palo "
         "nell'elemento\\par ",
         "The value of the RQD index is nil in the soil layer present at the tip of the pole in the element\\par "},
        {19,
         "Errore nel calcolo della portanza di punta per dati fuori dal range di validit\\'e0 (Teoria di "
         "Berezantzev) nell'elemento\\par ",
         "Error in calculating pile tip capacity for data outside range of validity (Berezantzev theory) in "
         "element\\par "},
        {23, "Portata del palo \\'e8 insufficiente. Valore inferiore al peso proprio.\\par ",
         "Static pile capacities is inadequate. Value less than its own weight.\\par "},
        {24, "Valore dell'attrito negativo maggiore della resistenza ad attrito del fusto + bulbo\\par ",
         "The negative friction value greater than the friction resistance of the shaft + bulb\\par "},
    };
    // Pile codes do not show with an element status.
    Ris.RisultatiPali[2].Pali[1].StatoVerticale[1] = kStatoCompressioneNonVerificata;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.stato);
        Ris.RisultatiPali[2].Stato = c.stato;
        Mod.LinguaInglese = 0;
        EXPECT_EQ(ElencoErroriPalo(2, 0), Intestazione("Elemento n. 40  -  Palo singolo") + c.italiano);
        Mod.LinguaInglese = 1;
        EXPECT_EQ(ElencoErroriPalo(2, 0), Intestazione("Element n. 40  -  Single pile") + c.inglese);
    }
    // The tip factors without value have their own text; unknown codes none.
    Mod.LinguaInglese = 0;
    Ris.RisultatiPali[2].Stato = kStatoFattoriPuntaNonCalcolabili;
    EXPECT_NE(ElencoErroriPalo(2, 0).find("Fattori di portanza di punta non calcolabili"), std::string::npos);
    // An unknown status still suppresses the pile lines: the compression code set above is in
    // place, yet the result is empty, heading included.
    Ris.RisultatiPali[2].Stato = 9;
    EXPECT_EQ(ElencoErroriPalo(2, 0), "");
}

// Position 1 gets a failed compression code and element status 7, which belong to the capacity
// results. The empty text that follows shows that neither is read in this mode.
TEST_F(MessaggiPali, WinklerModeReadsOnlyTheWinklerStatus) {
    Ris.RisultatiPali[1].Pali[1].StatoVerticale[1] = kStatoCompressioneNonVerificata;
    Ris.RisultatiPali[1].Stato = 7;
    Ris.WinklerPali.ridimensiona(2);
    EXPECT_EQ(ElencoErroriPalo(1, -1), "");
    Ris.WinklerPali[1].Stato = kStatoAttritoNegativoEccessivo;
    EXPECT_EQ(ElencoErroriPalo(1, -1),
              Intestazione("Elemento n. 12  -  Plinto su due pali") +
                  "Valore dell'attrito negativo maggiore della resistenza ad attrito del fusto + bulbo\\par ");
    // The mode works as a flag: 3 and −1 give the same text.
    EXPECT_EQ(ElencoErroriPalo(1, 3), ElencoErroriPalo(1, -1));
}

// After a run that stopped before the second pass the records have no pile
// array: they are reported as not calculated, never as verified.
TEST_F(MessaggiPali, RecordsWithoutPileArrayAreNotCalculated) {
    // Recreating the records discards what SetUp had calculated and leaves them without a pile
    // array.
    RicreaRisultatiPali(2);
    const std::string testo = ElencoErroriPalo(1, 0);
    EXPECT_EQ(testo, Intestazione("Elemento n. 12  -  Plinto su due pali") +
                         "Risultati non disponibili: l'elemento non \\'e8 stato calcolato (calcolo interrotto o non "
                         "eseguito)\\par ");
    // Now even the records are gone. Position 2 is still in the element list, so the answer is the
    // notice and not an empty text.
    Ris.RisultatiPali = {};
    EXPECT_NE(ElencoErroriPalo(2, 0).find("Risultati non disponibili"), std::string::npos);
    Mod.LinguaInglese = 1;
    EXPECT_NE(ElencoErroriPalo(1, -1).find("Results not available"), std::string::npos);  // no Winkler results

    // An element with no pile (a type code without layout) has an empty
    // array, not a missing one: nothing to report.
    RicreaRisultatiPali(2);
    // Sizing for zero piles still counts as calculated. Code that tested only for the number of
    // piles would wrongly print the notice here.
    DimensionaRisultatoElemento(Ris.RisultatiPali[1], 3, 0);
    EXPECT_EQ(ElencoErroriPalo(1, 0), "");
}

// Position 0 is the filler slot and 3 is one past the two elements; −1 is tried in Winkler mode.
TEST_F(MessaggiPali, PositionsOutsideTheListGiveNothing) {
    EXPECT_EQ(ElencoErroriPalo(0, 0), "");
    EXPECT_EQ(ElencoErroriPalo(3, 0), "");
    EXPECT_EQ(ElencoErroriPalo(-1, -1), "");
}

// The padding applies to the digits and not to the sign, so −3 prints as −03, and three-digit
// numbers are not cut.
TEST_F(MessaggiPali, CombinationNumbersHaveAtLeastTwoDigits) {
    RisultatoPali& r = Ris.RisultatiPali[2];
    const struct {
        Long numero;
        const char* testo;
    } casi[] = {{5, "Cmb n. 05,"}, {0, "Cmb n. 00,"}, {12, "Cmb n. 12,"}, {123, "Cmb n. 123,"}, {-3, "Cmb n. -03,"}};
    // A code has to be set, because the combination number appears on the problem lines and an
    // element without problems gives no text.
    r.Pali[1].StatoVerticale[1] = kStatoCompressioneNonVerificata;
    for (const auto& c : casi) {
        r.Pali[1].NumeroCombinazione[1] = c.numero;
        EXPECT_NE(ElencoErroriPalo(2, 0).find(c.testo), std::string::npos) << c.numero;
    }
}
