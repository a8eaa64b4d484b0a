// The plan drawing: the whole redraw of the plan view, the element fill,
// the pile symbol and the pile-cap symbol.
#pragma once

#include <functional>

#include <string>
#include <vector>

#include "core/types.h"

namespace vantora {
struct Elemento;
}

namespace vantora::pianta {

// Redraws the whole plan into the persistent image of the picture: the
// result overlay of the display mode, every element in the colour of its
// selection state with its node marks and rigid links, then the numbers
// switched on in the preferences. Clears the overlay (hover, rubber band).
void DisegnaPianta();

// Draws the legend of a result overlay over everything else: asked for while
// the plan is being drawn, it is kept and drawn last, after the outlines and
// the labels; at any other time it is drawn at once.
void DisegnaLegenda(const std::function<void()>& legenda);

// Paints element `indice` (1..NumElementi) in the colour: beams, plinths and
// mat elements filled along their corners (even-odd rule), a cap by its
// piles, a single pile by its circle. Leaves the fill style transparent. An
// index outside the model draws nothing.
void ColoraElemento(Long indice, Long colore);

// One pile: a circle of its diameter at the current scale about the plan
// point (x, y), and its number when pile numbering is on.
void DisegnaPalo(Integer numero, double x, double y, Single diametro, Long colore);

// The plan symbol of a pile cap: its outline, its piles with their numbers
// and, in the model display, the mark at its node.
void DisegnaPlintoSuPali(const Elemento& el, Long colore);

// One pile of a cap in plan: its number (0 for the unnumbered pile at the
// node of "PLP 4" and the centre pile of "PLP 8") and its plan point, the
// offset of the pile run's layout turned by the cap's angle about its node.
struct PaloInPianta {
    Integer numero = 0;
    double x = 0, y = 0;  // plan position
};
std::vector<PaloInPianta> PaliInPianta(const Elemento& el);

// The colour in which a text of colour `testo` is written over a fill of
// colour `fondo` (both 0x00BBGGRR): `testo` itself when the two stand apart
// (a contrast ratio of their relative luminances of 3 or more), otherwise
// black or white, whichever stands out more from the fill. The element
// numbers of a result map use it over the colour of each element.
Long ColoreLeggibile(Long testo, Long fondo);

// The element colour of a selection state.
Long ColoreSelezione(Long selezionato);

}  // namespace vantora::pianta
