/*
 * Checks the sizing of the nested per-pile result arrays, and the predicate that tells when a
 * Winkler profile counts more points than its arrays hold. The first test sizes one result object,
 * reads the bound of every array in each pile, then sizes the same object smaller to see that old
 * values are gone. The second builds a fresh profile for each table row, setting just the point
 * count and the array bounds.
 */
#include "core/results.h"

#include <gtest/gtest.h>

using namespace vantora;

TEST(Risultati, PileElementSizingGivesEveryPerCombinationArrayItsBounds) {
    RisultatoPali rp;
    DimensionaRisultatoPali(rp, 3, 4);
    EXPECT_EQ(rp.ResistenzaCompressione.limite(), 3);
    EXPECT_EQ(rp.ResistenzaTrazione.limite(), 3);
    ASSERT_EQ(rp.Pali.limite(), 4);
    EXPECT_EQ(rp.Pali[0], RisultatoPalo{});  // entry 0 is never sized
    for (Long m = 1; m <= 4; ++m) {
        const RisultatoPalo& p = rp.Pali[m];
        // An array added to RisultatoPalo is checked only once its bound is listed here.
        const Long limiti[] = {
            p.NumeroCombinazione.limite(),
            p.StatoVerticale.limite(),
            p.StatoOrizzontale.limite(),
            p.TipoCombinazione.limite(),
            p.SforzoAssiale.limite(),
            p.SforzoTrasversale.limite(),
            p.MomentoTesta.limite(),
            p.PortataTrasversale.limite(),
            p.ResistenzaTrasversale.limite(),
            p.RapportoCompressione.limite(),
            p.RapportoTrazione.limite(),
            p.RapportoOrizzontale.limite(),
            p.Cedimento.limite(),
            p.Riservato.limite(),
            p.MomentoResistente.limite(),
            p.MomentoUltimo.limite(),
            p.ProfonditaMeccanismo.limite(),
            p.MeccanismoRottura.limite(),
        };
        for (Long limite : limiti) EXPECT_EQ(limite, 3) << "pile " << m;
        // A bound is the highest valid index, not a count: with a bound of 3, entries 0 to 3 can
        // be read.
        EXPECT_EQ(p.TipoCombinazione[3], "");
        EXPECT_EQ(p.Cedimento[0], 0.0f);
    }
    // Re-sizing clears what the arrays held.
    rp.Pali[2].RapportoTrazione[1] = 0.5f;
    // Entry [2] of the piles and [1] of the ratio stay within the smaller bounds, so a 0.5 left
    // behind would show.
    DimensionaRisultatoPali(rp, 1, 2);
    EXPECT_EQ(rp.Pali.limite(), 2);
    EXPECT_EQ(rp.Pali[2].RapportoTrazione[1], 0.0f);
}

TEST(ProfiloNonConservato, MorePointsThanAnyArrayHolds) {
    const struct {
        Long numPunti, profondita, kOrizzontale, kVerticale;
        bool atteso;
    } casi[] = {
        {0, -1, -1, -1, false},  // no results: nothing to keep
        {5, 5, 5, 5, false},     // every point held
        {5, 6, 7, 8, false},
        {5, 3, 5, 5, true},      // depths short
        {5, 5, 2, 5, true},      // horizontal moduli short
        {5, 5, 5, 4, true},      // vertical shaft moduli short
        {1, 0, 0, 0, true},      // an earlier writer's single point
    };
    for (const auto& c : casi) {
        WinklerPalo w;
        w.NumPunti = c.numPunti;
        // A row's -1 leaves the array as constructed, while 0 sizes it explicitly.
        if (c.profondita >= 0) w.Profondita.ridimensiona(c.profondita);
        if (c.kOrizzontale >= 0) w.KOrizzontale.ridimensiona(c.kOrizzontale);
        if (c.kVerticale >= 0) w.KVerticaleFusto.ridimensiona(c.kVerticale);
        EXPECT_EQ(ProfiloNonConservato(w), c.atteso) << c.numPunti << " " << c.profondita << " " << c.kOrizzontale;
    }
}
