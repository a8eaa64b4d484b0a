/*
 * Exercises the global pile result table through its life: recreated empty, sized one element at a
 * time, then read through guarded lookups. Arrays keep a slot 0 besides the slots 1 to limite(),
 * so the loops and bounds here count from either end on purpose. A record counts as calculated
 * once its arrays are sized, even to zero combinations and piles.
 */
#include "piles/capacity/pile_records.h"

#include <gtest/gtest.h>

#include "core/results.h"

using namespace vantora;

namespace {

class RecordPali : public ::testing::Test {
protected:
    // Ris is global, so tables sized by one test would otherwise still be there in the next.
    void SetUp() override { Ris = Risultati{}; }
    void TearDown() override { Ris = Risultati{}; }
};

}  // namespace

TEST_F(RecordPali, RecreatedTableHasEmptyRecords) {
    Ris.RisultatiPali.ridimensiona(5);
    Ris.RisultatiPali[3].Stato = 7;
    RicreaRisultatiPali(2);
    ASSERT_EQ(Ris.RisultatiPali.limite(), 2);
    for (Long k = 0; k <= 2; ++k) {
        EXPECT_EQ(Ris.RisultatiPali[k], RisultatoPali{});
        EXPECT_FALSE(RisultatoPaliCalcolato(Ris.RisultatiPali[k]));
    }
    // A negative count ends with the same limit as zero.
    RicreaRisultatiPali(-3);
    EXPECT_EQ(Ris.RisultatiPali.limite(), 0);
}

TEST_F(RecordPali, ElementSizingLeavesThePilesToTheirOwnSizing) {
    RicreaRisultatiPali(1);
    RisultatoPali& r = Ris.RisultatiPali[1];
    DimensionaRisultatoElemento(r, 3, 2);
    EXPECT_TRUE(RisultatoPaliCalcolato(r));
    EXPECT_EQ(r.ResistenzaCompressione.limite(), 3);
    EXPECT_EQ(r.ResistenzaTrazione.limite(), 3);
    ASSERT_EQ(r.Pali.limite(), 2);
    // Only the list of piles is sized here; each pile's own arrays stay empty.
    EXPECT_TRUE(r.Pali[1].SforzoAssiale.vuoto());
    EXPECT_EQ(r.Riservato, 0.0f);

    // No combinations, no piles: still sized (index 0 only), so calculated.
    RisultatoPali vuoto;
    DimensionaRisultatoElemento(vuoto, 0, 0);
    EXPECT_EQ(vuoto.ResistenzaTrazione.limite(), 0);
    EXPECT_EQ(vuoto.Pali.limite(), 0);
    EXPECT_TRUE(RisultatoPaliCalcolato(vuoto));
    DimensionaRisultatoElemento(vuoto, -2, -1);
    EXPECT_EQ(vuoto.Pali.limite(), 0);
}

TEST_F(RecordPali, GuardedAccessToThePiles) {
    RicreaRisultatiPali(2);
    DimensionaRisultatoElemento(Ris.RisultatiPali[1], 1, 3);
    Ris.RisultatiPali[1].Pali[3].X = 12;
    struct Caso {
        Long k, p;
        bool trovato;
    } casi[] = {
        {1, 3, true}, {1, 1, true}, {1, 0, false}, {1, 4, false}, {1, -1, false},
        {2, 1, false},  // record without pile array
        {0, 0, false},  {3, 1, false}, {-1, 1, false},
    };
    // Pile 0 is refused although its slot exists; {1, 4} fails because element 1 has 3 piles.
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.k) + " " + std::to_string(c.p));
        EXPECT_EQ(PaloRisultato(c.k, c.p) != nullptr, c.trovato);
    }
    EXPECT_EQ(PaloRisultato(1, 3)->X, 12.0f);
    // Element 2 has a record but no piles, so this lookup succeeds where PaloRisultato(2, 1) gave
    // null.
    EXPECT_NE(RisultatoPaliPosizione(2), nullptr);
    EXPECT_EQ(RisultatoPaliPosizione(3), nullptr);

    // Unlike PaloRisultato, this check accepts slot 0, except on a default-constructed vector.
    Vettore<Single> v(2);
    EXPECT_TRUE(SlotPresente(v, 0));
    EXPECT_TRUE(SlotPresente(v, 2));
    EXPECT_FALSE(SlotPresente(v, 3));
    EXPECT_FALSE(SlotPresente(v, -1));
    EXPECT_FALSE(SlotPresente(Vettore<Single>{}, 0));
}
