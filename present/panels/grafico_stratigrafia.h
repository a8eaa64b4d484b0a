// The soil column under the current element, drawn on a picture box
// (PictureGraf in the program, a recording surface in tests): sky and
// ground, groundwater, the layers with their hatch and colour strip, the
// ground line, footing and stem, the piles, the dotted red failure wedge and,
// for shallow elements, the dotted blue depth of the Winkler settlement. No
// text. Standard library only.
//
// Guards beyond the drawing rules: an element outside the elements
// draws nothing; a stratigraphy list without an entry at
// StratigrafiaCorrente, or whose layers add up to no thickness, gives the
// sky and the ground only; the layer bounds are sized by the layer count;
// soil colours outside the tables take palette entry 0; a calculation that
// fails inside the wedge or the Winkler depth gives depth 0.
//
// The graph is drawn again at every click, resize and edit; the messages of
// its calculations (a trapped error of the bearing capacity, say) are shown
// once per element and state of the job: drawn again on the same element
// with nothing changed that the graph reads (the element and its edit copy,
// the stratigraphies, layers and archive soils, the settings), it shows none;
// a change of any of them shows them again. Questions always pass.
#pragma once

#include <string>
#include <vector>

#include "core/model.h"
#include "core/types.h"
#include "present/planview/superficie.h"

namespace vantora::ui {

inline constexpr Long kColoreCielo = pianta::Rgb(174, 255, 255);
inline constexpr Long kColoreTerreno = pianta::Rgb(245, 245, 171);
inline constexpr Long kColoreFalda = pianta::Rgb(180, 255, 255);
inline constexpr Long kBordoFalda = pianta::Rgb(0, 250, 250);
inline constexpr Long kColoreGrigio = pianta::Rgb(128, 128, 128);
inline constexpr Long kColoreCuneo = pianta::Rgb(255, 0, 0);
inline constexpr Long kColoreWinkler = pianta::Rgb(0, 0, 255);

// The depths the graph computed (for tests and the benchmark): total
// thickness, failure wedge and Winkler depth in cm; -1 when not drawn.
struct ProfonditaGrafico {
    double spessore = -1;
    double cuneo = -1;
    double winkler = -1;
};

// What one drawing shows: the element, the copy whose depth, pile length and
// diameter it draws, and the position of the stratigraphy in the list. The
// wedge and the Winkler depth are computed on that stratigraphy; the bearing
// capacity behind the Winkler depth on the property panel's edit copy
// (Mod.CopiaElemento) when `inModifica`, otherwise on the stored element
// (whose copy the column then holds, pile defaults aside).
struct ColonnaDisegnata {
    Long elemento = 0;
    Elemento copia;
    Long stratigrafia = 0;
    bool inModifica = false;
};
// The property panel's: ElementoCorrente, its edit copy and the panel's
// StratigrafiaCorrente.
ColonnaDisegnata ColonnaInModifica();
// The information tool's: the element as stored (pile defaults filled as the
// panel fills them) on its own stratigraphy (the first when its id names
// none). Reads the model only: the edit copy, the element being edited and
// the panel's stratigraphy are not the information tool's.
ColonnaDisegnata ColonnaInformazioni(Long elemento);

// Draws the graph. `tipo` is the element's type code (only its first three
// characters count); when empty it is first set to the drawn element's.
// Without a column, the property panel's. Changes nothing of the job: a
// setting the calculations behind the wedge and the Winkler depth write is
// given back its value.
ProfonditaGrafico GraficoStratigrafia(pianta::Superficie& pic, std::string& tipo);
ProfonditaGrafico GraficoStratigrafia(pianta::Superficie& pic, std::string& tipo, const ColonnaDisegnata& colonna);

// Forgets which elements' messages were shown: each is shown again at its
// next drawing.
void DimenticaAvvisiGrafico();

}  // namespace vantora::ui
