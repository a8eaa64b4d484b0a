// Settlement points and loaded cells of the shallow foundations.
//
// Every beam, plinth and mat element gets a fixed pattern of points on its
// base, and the points are joined into loaded cells (quadrilaterals, or
// triangles written with their first corner repeated as the fourth) that
// carry the net base pressure into the soil:
// - beam "TRV" with n stations: n axis points (" CE"), n left points (" SX")
//   and n right points (" DX") at half the width from the axis, labelled
//   with the station abscissa; two cells per interval between stations (the
//   left strip, then the right strip);
// - plinth "PLN": centre, four corners and four side points, labelled with
//   the plinth's node number; eight triangles;
// - mat element "PLT": one point per node (three for a triangle, four for a
//   quadrilateral), labelled with the node number; one cell.
//
// Plinth points carry one plan position per settlement combination (their
// side points move onto the zero-pressure line); beam and mat points one.
// Indices are 32-bit: a model of 10,000 mat elements has 40,000 points.
#pragma once

#include <string>

#include "core/results.h"
#include "core/types.h"

namespace vantora {

// State of a point (PuntoCedimento.CodiciErrore(0)).
inline constexpr Long kStatoPuntoCalcolato = 0;
inline constexpr Long kStatoPressioniNulle = -1;       // a cell with all corner pressures 0 (warning)
inline constexpr Long kStatoBaseOltreStratigrafia = 8;  // no layer below the base
// A calculation error at the point: a Poisson ratio the stress kernel or the
// factor 1 - 2 nu^2 / (1 - nu) of the prevented lateral strain cannot take
// (nu > 0.5), or
// a value that is not a finite number. The combinations hit have zero
// increments and settlements.
inline constexpr Long kStatoErroreCalcolo = 9;

// Codes of a plinth point at a combination position whose contact pressures
// could not be found.
inline constexpr Long kCodiceAzioniNulle = 25;
inline constexpr Long kCodiceSforzoNormale = 26;
inline constexpr Long kCodiceFlessione = 27;

// A point of element `elemento` with its per-combination arrays sized as the
// kind wants (plinth: codes and positions 0..numCmb; others 0..0 and 0..1),
// Quote 0..1 and CaricoNetto (0..numCmb, 0..1), every value zero.
PuntoCedimento NuovoPuntoCedimento(Long elemento, const Testo10& tipo, bool plinto, Long numCmb);

// The label of a plinth or mat node: the number in decimal with one leading
// blank, or a minus sign in its place.
std::string EtichettaNodo(Long numero);

// Appends the points and cells of element `elemento` (position `posizione`
// in ElencoElementiSup) by its kind; any other kind adds nothing. Every
// point gets its element, type, list position and Quote(1) = base depth;
// every cell its element, type, base depth and list position. Plinth side
// points are left at (0, 0) (their positions come with the pressures).
// Returns the number of points appended.
Long AccodaPuntiElemento(Long elemento, Long posizione, Long numCmb, Vettore<PuntoCedimento>& punti,
                         Vettore<CellaMappaCedimenti>& celle);

}  // namespace vantora
