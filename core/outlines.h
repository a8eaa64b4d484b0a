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

// The message text that Bordi shows for the given failing beam numbers.
std::string MessaggioErroriBordi(const std::vector<Long>& travi);

}  // namespace vantora
