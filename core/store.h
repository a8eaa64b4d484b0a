// Routines that reset and resize the model store.
#pragma once

#include <vector>

#include "core/model.h"

namespace vantora {

// Colour of palette entry 0: the system colour of tooltip backgrounds
// (R + 256 G + 65536 B). The core has no access to the desktop's colours, so
// it starts at the usual light yellow (255, 255, 225); the user interface may
// set the desktop's own value here before InizializzaDati runs.
inline constexpr Long kColoreSuggerimentiPredefinito = 255 + 256 * 255 + 65536 * 225;
extern Long ColoreSfondoSuggerimenti;

// Empties the model tables (every record zero, every text blank), gives
// `Strati`, `TerreniArchivio`, `Elementi` and `CombElementi` their minimal
// bounds, and builds the colour palette (entries 0..1000) and the
// Gauss-Legendre tables (n = 2, 4, ..., 20 on [-1, 1]). No count is reset.
void InizializzaDati();

// Re-dimensions `CombElementi` to element rows 0..n, keeping the column bound
// and every action stored in a kept row; new rows start empty. A negative n
// is an error of the caller (std::out_of_range).
void RidimensionaCombElementi(Long n);

// Nodes and weights of the n-point Gauss-Legendre rule on [x1, x2], stored at
// positions 1..n of the two arrays (position 0 unused and zero). Previous
// contents are dropped. For n < 1 both arrays hold position 0 only.
void GaussLegendre(Long n, Single x1, Single x2, std::vector<double>& nodi, std::vector<double>& pesi);

// The fill colour of palette entry `indice` (Mod.TavolozzaColori): the one
// look-up of the palette for every drawing of a soil. An index outside
// 0..1000 (a database of more than 1000 soils gives its soils their
// position as index), or a palette not built yet, gives entry 0 (0 when even
// that is missing), never an error.
Long ColoreTavolozza(Long indice);

// Re-dimensions the soils archives to the stratigraphies in use: raises
// Mod.MaxIdStratigrafie to the highest Stratigrafia.Id, and gives
// Mod.TerreniArchivio and Mod.OrigineTerreniArchivio rows 0..MaxIdStratigrafie
// by soils 0..the highest Stratigrafia.NumTerreni, keeping every entry that
// lies inside both the old and the new bounds. The tables never shrink below
// one row and one soil.
void RidimensionaTerreniArchivio();

// Whole-record copy of the actions of one combination.
void CopiaCombinazione(const CombElemento& sorgente, CombElemento& destinazione);

}  // namespace vantora
