// Stress and settlement contour maps on the plan view: the value range over
// the settlement points, the eleven contour levels, the heading and legend,
// and every cell of the settlement mesh painted band by band (plinth and
// triangular mat cells as one triangle, beam and quadrilateral mat cells as
// four triangles about their centroid).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/types.h"
#include "present/planview/superficie.h"
#include "present/results/contour/fasce.h"

namespace vantora::mappa {

// The contour levels of the maps, times 100: slots 0..10 hold the eleven
// levels of the last map drawn (the rest stay 0).
Livelli& LivelliMappa();

// The working buffers of one drawing, allocated once for it: the current
// triangle (plan cm, values x 100), the current quadrilateral, the pieces
// of the band cutter and the pieces' pixel points. Nothing is allocated per
// cell, triangle or piece.
struct ContestoMappa {
    TreValori x{}, y{}, valori{};
    std::array<double, 4> qx{}, qy{};  // plan positions
    std::array<double, 4> qv{};
    Long numeroPezzi = 0;
    InteriPezzi fascia{}, numeroVertici{};
    CoordinatePezzi xPezzi{}, yPezzi{};
    std::vector<pianta::PuntoVideo> pixel;  // 101 slots reserved

    ContestoMappa() { pixel.reserve(101); }
};

// Paints the current triangle of the context on Picture1(), piece by piece,
// each in ColoreFascia(band - 1) (fill and outline), its vertices turned
// into whole pixels (single precision, halves to even). A triangle that
// gives no piece paints nothing and leaves the colours as they were.
void RiempiTriangolo(ContestoMappa& c);

// Splits the current quadrilateral of the context at its centroid (its
// first corner when its area is 0) into four triangles, the centre value
// being the plain single-precision mean of the four corners, and paints
// them in order.
void DividiQuadrilatero(ContestoMappa& c);

// The heading and legend in the top right corner of Picture1(): title at
// (W - 125, 2), subtitle at (W - 125, 20), ten boxes of 25 x 20 pixels on an
// 18-pixel pitch from the highest band down, the eleven values "0.0000"
// (locale separator) beside the box edges; black on a light background,
// white otherwise, over a solid ground (white or black) from W - 127 to the
// right edge and from the top down to y 232.
// `grandezze`: the values are printed without their sign (a settlement map,
// whose texts name each settlement by its size, "Cedimento massimo =
// 2.729 cm" where the map's minimum is -2.7291).
void LegendaMappa(Single massimo, Single minimo, const std::string& titolo, const std::string& sottotitolo,
                  bool grandezze = false);

// The map of settlement combination `combinazione` (1-based position in
// CmbCedimenti) for the display mode 12..15. Without a finished settlement
// run, or for a position outside the list, it draws nothing (no legend
// either). Cells whose corner 1 is in error, or whose corners are outside
// the points or lack the combination's slot, are left out; points in error
// or outside the last run count in no range.
void MappaRisultati(Long combinazione);

// The overlay of the plan view for display modes 12 to 15: the map of the
// settlement combination chosen in the result list (VoceComboX + 1).
// Returns false, drawing nothing, for any other mode.
bool MappaDellaVista(Integer tipoVista);

}  // namespace vantora::mappa
