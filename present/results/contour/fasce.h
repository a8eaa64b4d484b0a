// The band cutter of the contour maps: one triangle with a value at each
// corner, cut into the pieces that lie between consecutive contour levels.
// Standard library only; no allocation.
//
// The value varies linearly over the triangle. With n levels L0..L(n-1)
// (11 in the maps) there are n - 1 bands: band 1 holds v <= L1, band b
// holds L(b-1) < v <= L(b) for b = 2..n-2, band n-1 holds v > L(n-2). Values
// below the first or above the last level therefore fall in the first and
// last bands, and the pieces always cover the whole triangle. Each piece is
// the triangle clipped to its band's strip: convex, at most 5 vertices,
// listed counter-clockwise in plan (x right, y up); pieces come in
// ascending band order and pieces of zero area are left out. Crossings are
// computed on the triangle's own edges, from the end with the lower value,
// so that two triangles sharing an edge cut it at the same points.
//
// Degenerate input gives 0 pieces, never a point that is not a number: a
// triangle of zero area, a coordinate, value or level that is not finite,
// levels that decrease, a level count outside 2..21.
#pragma once

#include <array>

#include "core/types.h"

namespace vantora::mappa {

inline constexpr int kSlotLivelli = 21;      // level slots 0..20
inline constexpr int kMaxPezzi = 20;         // pieces 0..19
inline constexpr int kMaxVerticiPezzo = 5;   // vertices of one piece
inline constexpr int kSlotPezzi = 21;        // band and vertex-count slots 0..20

using Livelli = std::array<double, kSlotLivelli>;
using TreValori = std::array<double, 3>;
using InteriPezzi = std::array<Long, kSlotPezzi>;
// Vertex j of piece k at position k + kMaxPezzi * j.
using CoordinatePezzi = std::array<double, kMaxPezzi * kMaxVerticiPezzo>;

// The ten-buffer call: levels and their count, the corners' x, y and values
// in; the piece count, each piece's band (from 1) and vertex count, and the
// vertices' x and y out.
void TagliaTriangoloInFasce(const Livelli& livelli, Long numeroLivelli, const TreValori& x, const TreValori& y,
                            const TreValori& valori, Long& numeroPezzi, InteriPezzi& fascia,
                            InteriPezzi& numeroVertici, CoordinatePezzi& xPezzi, CoordinatePezzi& yPezzi);

// The band (1..n-1) of a value under the rule above.
Long FasciaDiValore(const Livelli& livelli, Long numeroLivelli, double valore);

}  // namespace vantora::mappa
