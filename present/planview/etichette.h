// Labels of the plan view: the text writer of the picture and the two label
// writers that place a text across a point or along a segment.
#pragma once

#include <string>

#include "core/types.h"

namespace vantora::pianta {

// Writes `testo` with its top-left corner at (x, y) (pixels, rounded to
// whole pixels, halves to even), cell height and character width in
// pixels, escapement in degrees, in the colour. Nothing is written unless
// -3000 < x < width + 3000 and -3000 < y < height + 3000 of the picture.
void ScriviTestoVista(Single x, Single y, Long altezza, Long larghezza, Long angolo, const std::string& testo,
                      Long colore);

// A text centred across the point (x, y): height strictly between 5 and
// 1000 pixels (above 20 it becomes 19.14544), character width 0.4 of it,
// top edge half a height below y.
void TestoInPunto(Single x, Single y, double altezza, Long angolo, const std::string& testo, Long colore);

// A text along the segment (x1, y1)-(x2, y2) in model cm, turned to its
// direction on the screen, centred on its midpoint on its upper side, in
// ColoreTesti; character width 0.3 of the height.
void TestoSuSegmento(const std::string& testo, double x1, double y1, double x2, double y2, Single altezza);
// The same in the colour given.
void TestoSuSegmento(const std::string& testo, double x1, double y1, double x2, double y2, Single altezza,
                     Long colore);

// Characters of a UTF-8 text.
int NumeroCaratteri(const std::string& testo);

// The box in pixels that a label takes on the screen (its length along its
// direction and its height), sized as TestoInPunto and TestoSuSegmento size
// it for the same text and height.
struct CellaEtichetta {
    double larghezza = 0;
    double altezza = 0;
};
CellaEtichetta CellaInPunto(const std::string& testo, double altezza);
CellaEtichetta CellaSuSegmento(const std::string& testo, double altezza);

// Whether the label's box fits within an element's extent on the screen
// (pixels): no wider and no taller. An extent that is not a finite number
// holds nothing.
bool EtichettaEntra(const CellaEtichetta& cella, double larghezza, double altezza);

}  // namespace vantora::pianta
