// Element outlines and plan sizes. `Bordi` writes the four plan corners
// (`Elemento.Vertici`) of every beam, pile cap and single pile, and the plan
// angle of every beam, after each load of a model; plinths and mat elements
// get theirs from the readers. `DimensioniPianta` gives the plan length and
// width of one element by its type. Standard library only: the report, the
// archive and the plan view all use the same corners and sizes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/types.h"

namespace vantora {

struct Elemento;

// One polygon point of a triangular or pentagonal cap, offset from the node
// in the cap's own axes.
struct OffsetPianta {
    Single dx = 0;
    Single dy = 0;
};

// The hexagon around the three piles of "PLP 6" (points 1 to 6) and the
// pentagon of "PLP 9" (points 1 to 5), from the spacing sx and the edge
// distance e; coefficients of six decimals, as the drawings give them.
std::array<OffsetPianta, 6> EsagonoPlp6(Single sx, Single e);
std::array<OffsetPianta, 5> PentagonoPlp9(Single sx, Single e);

// Outline of one element by its kind: the beam rectangle (also writes
// `Angolo`), the cap outline of "PLP 4" to "PLP 10", the square of a single
// pile. Other kinds and cap codes are left unchanged. False when the beam's
// two ends coincide: the element is then left exactly as it was.
bool BordoElemento(Elemento& el);

// Outlines of elements 1..NumElementi of the model. A beam whose ends
// coincide keeps its previous corners and angle; the pass goes on with the
// next elements and then shows one message "Errori Metodo Bordi" followed by
// the description, naming the beams (OK only, no icon, the program's title).
// Returns the numbers of the failing beams.
std::vector<Long> Bordi();

// Plan length L and width B of element `indice` (1-based) by its type:
// beams and plinths their own L and B, caps from e, sx and sy, a single pile
// 0 and 0; mat elements, unknown cap codes and other kinds leave L and B
// unchanged, as does an index outside the model.
void DimensioniPianta(Long indice, Single& L, Single& B);
// The same on one element.
void DimensioniPianta(const Elemento& el, Single& L, Single& B);

// How the two points of a beam's plan extent, as the structural model
// writes them, give the ends of its axis.
enum class FormaIngombro {
    Asse,          // the points are the axis ends
    Angoli,        // the points are opposite corners of the beam's rectangle
    Incerta,       // neither: the points are kept as the axis ends
    SenzaVerso,    // the beam's two nodes coincide: the points are kept
};

// What AsseTrave made of a beam's extent.
struct AsseLetto {
    FormaIngombro forma = FormaIngombro::Asse;
    // The distance of the second point from the first across the line of
    // the nodes, cm (positive to the left of node 1 -> node 2).
    double scarto = 0;
};

// Tolerance on that distance, cm: the points are the axis ends when it is
// within this of 0, opposite corners when within this of the width B.
double TolleranzaIngombro(double b);

// Turns the two points of a beam's extent (`Ingombro`) into the ends of its
// axis, in place: the axis the outline, the plan, the settlement points and
// the archive all use. With u the direction from node 1 (`X1`, `Y1`) to
// node 2 (`X2`, `Y2`) and n its normal (u turned by +90 degrees), the points
// are first ordered so that the first lies towards node 1; then d = (second
// - first) . n. When |d| is near 0 they are the axis ends; when |d| is near
// `B` they are opposite corners of the beam's rectangle (either diagonal),
// and the axis ends are the first point moved by d/2 n and the second by
// -d/2 n. Any other d keeps them as the axis ends (FormaIngombro::Incerta,
// for the reader to warn). An axis set off from its nodes by rigid links
// keeps its offset. Beams whose nodes coincide are left as they are.
AsseLetto AsseTrave(Elemento& el);

// The message text that Bordi shows for the given failing beam numbers.
std::string MessaggioErroriBordi(const std::vector<Long>& travi);

}  // namespace vantora
