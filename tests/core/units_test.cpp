/*
 * Checks the conversion factors of the length and force units in two ways: by calling the two
 * lookup functions with an index, and by storing indices in the global settings Imp and having
 * AggiornaFattoriUnita refill the stored factors. The first way compares doubles, the second the
 * Single values kept in Imp. Both include indices outside the tables, which must give 0.
 */
#include <gtest/gtest.h>

#include "core/settings.h"
#include "core/units.h"

using namespace vantora;

TEST(FattoriUnita, LengthAndForceTables) {
    const struct {
        double (*funzione)(Long);
        Long indice;
        double atteso;
    } casi[] = {
        {FattoreLunghezza, 0, 0.01},
        {FattoreLunghezza, 1, 1.0},
        {FattoreLunghezza, 2, 10.0},
        {FattoreLunghezza, 3, 0.39370078740157477},
        {FattoreLunghezza, 4, 0.03280839895013123},
        {FattoreLunghezza, -1, 0.0},
        {FattoreLunghezza, 5, 0.0},
        {FattoreForza, 0, 10.0},
        {FattoreForza, 1, 0.01},
        // 1 daN = 10 N; 1 kgf = 9.80665 N, 1 lbf = 4.4482216152605 N.
        {FattoreForza, 2, 1.0197162129779282},
        {FattoreForza, 3, 0.0010197162129779282},
        {FattoreForza, 4, 2.2480894309971045},
        {FattoreForza, 5, 0.0022480894309971045},
        {FattoreForza, 6, 1.0},
        {FattoreForza, -1, 0.0},
        {FattoreForza, 7, 0.0},
    };
    for (const auto& c : casi) {
        // The tolerance scales with the expected factor, so an expected 0 leaves a tolerance of 0:
        // an index outside the table must give exactly 0.
        const double f = c.funzione(c.indice);
        // Double precision: the factors must agree to the last bits.
        EXPECT_NEAR(f, c.atteso, 1e-15 * c.atteso) << "index " << c.indice;
    }
}

TEST(FattoriUnita, KeptInSinglePrecision) {
    const struct {
        Long lunghezza, forza;
        Single l, f;
    } casi[] = {
        {1, 6, 1.0f, 1.0f},
        {0, 1, 0.01f, 0.01f},
        {3, 4, static_cast<Single>(1.0 / 2.54), static_cast<Single>(2.2480894309971045)},
        {4, 5, static_cast<Single>(1.0 / 30.48), static_cast<Single>(0.0022480894309971045)},
        {0, 2, 0.01f, static_cast<Single>(1.0197162129779282)},
        {0, 3, 0.01f, static_cast<Single>(0.0010197162129779282)},
        {5, 7, 0.0f, 0.0f},  // outside the tables: no factor
    };
    for (const auto& c : casi) {
        // Both indices are set before the call, which derives the stored factors from them; Imp is
        // global and keeps the previous case's values.
        Imp.IndiceUnitaLunghezza = c.lunghezza;
        Imp.IndiceUnitaForza = c.forza;
        AggiornaFattoriUnita();
        EXPECT_EQ(Imp.FattoreUnitaLunghezza, c.l) << "length index " << c.lunghezza;
        EXPECT_EQ(Imp.FattoreUnitaForza, c.f) << "force index " << c.forza;
    }
}
