/*
 * Checks two lookups at their limits: a palette index outside the table falls back to entry zero,
 * and the soil archive takes its size from the stratigraphies. Both tests reset the global Mod
 * first, then call InizializzaDati, which builds what they read.
 */
#include <gtest/gtest.h>

#include "core/model.h"
#include "core/store.h"

using namespace vantora;

namespace {

TEST(TavolozzaTerreni, IndicesOutsideThePaletteGiveEntryZero) {
    Mod = Modello{};
    EXPECT_EQ(ColoreTavolozza(5), 0);  // no palette yet
    InizializzaDati();
    const Long zero = Mod.TavolozzaColori[0];
    const std::pair<Long, Long> casi[] = {{0, zero},  {1000, Mod.TavolozzaColori[1000]},
                                          {1001, zero}, {-1, zero},
                                          {7, Mod.TavolozzaColori[7]}, {40000, zero}};
    for (const auto& [indice, colore] : casi) EXPECT_EQ(ColoreTavolozza(indice), colore) << indice;
    // If entry 1000 held the same colour as entry zero, the row for the last valid index could not
    // show a wrong fallback.
    EXPECT_NE(ColoreTavolozza(1000), zero);
}

TEST(ArchivioTerreni, GrowsToTheStratigraphiesKeepingItsEntries) {
    Mod = Modello{};
    InizializzaDati();
    Mod.NumStratigrafie = 2;
    // Rows follow the largest Id (3) and columns the largest NumTerreni (4), not the count of 2.
    Mod.Stratigrafie.ridimensiona(2);
    Mod.Stratigrafie[0].Id = 1;
    Mod.Stratigrafie[0].NumTerreni = 1;
    Mod.Stratigrafie[1].Id = 3;
    Mod.Stratigrafie[1].NumTerreni = 4;
    Mod.TerreniArchivio(1, 1).Nome = "Kept";
    Mod.OrigineTerreniArchivio(1, 1) = "origine";
    RidimensionaTerreniArchivio();
    EXPECT_EQ(Mod.MaxIdStratigrafie, 3);
    EXPECT_EQ(Mod.TerreniArchivio.righe(), 3);
    EXPECT_EQ(Mod.TerreniArchivio.colonne(), 4);
    EXPECT_EQ(Mod.OrigineTerreniArchivio.colonne(), 4);
    EXPECT_EQ(Mod.TerreniArchivio(1, 1).Nome.rifilato(), "Kept");
    EXPECT_EQ(Mod.OrigineTerreniArchivio(1, 1).rifilato(), "origine");
    Mod.TerreniArchivio(3, 4).Nome = "Last";
    // Shrinking to 2 columns still leaves (1, 1) inside.
    Mod.Stratigrafie[1].NumTerreni = 2;
    RidimensionaTerreniArchivio();
    EXPECT_EQ(Mod.TerreniArchivio.colonne(), 2);
    EXPECT_EQ(Mod.TerreniArchivio(1, 1).Nome.rifilato(), "Kept");
}

}  // namespace
