// Graph primitives of the graph area: graph coordinates (origin 45 pixels
// from the left and bottom edges, y upwards) to pixels, lines, rotated texts
// and the page arrows. Everything draws on PictureGraf() and reads the
// scale factors of ScalaGrafico(); without a picture nothing is drawn.
#pragma once

#include <optional>
#include <string>

#include "core/types.h"

namespace vantora::grafici {

// ScalaXGrafico = (W - 65) / (xmax - xmin), exactly 1 for a zero range;
// ScalaYGrafico the same with H and the y range.
void FattoriScalaGrafico(Single xmin, Single xmax, Single ymin, Single ymax);

// Pixel x and y of a graph point: ScalaXGrafico x + 45 and
// (H - 45) - ScalaYGrafico y, single precision.
Single XGrafico(Single x);
Single YGrafico(Single y);

// Degrees to radians: d / 180 x 3.14159265359 in double, rounded to single.
Single GradiInRadianti(Single gradi);

// A line between two graph points in QBColor(colore); styles 1 and 3 are
// dotted (the picture's line style goes back to solid after the line).
void LineaGrafico(Single x1, Single y1, Single x2, Single y2, Integer colore, Integer stile);

// A text at a graph point in QBColor(colore), turned by `angolo` degrees;
// size code 1, 2, 3 (heights 2.5, 10, 14; any other code 0); alignment 1
// centred, 2 right-aligned, otherwise starting at the point; the text stands
// above the point. Ends in ScriviTestoFont with the text's top-left corner.
void TestoGrafico(Single x, Single y, const std::string& testo, Integer colore, Single angolo, Integer dimensione,
                  Integer allineamento);

// Where TestoGrafico puts a text: the top-left corner, cell height, average
// character width and angle that it hands to ScriviTestoFont; nothing when it
// would draw nothing (no picture, a coordinate out of range).
struct PostoTesto {
    Long x = 0, y = 0, altezza = 0, larghezza = 0, angolo = 0;
};
std::optional<PostoTesto> PostoTestoGrafico(Single x, Single y, const std::string& testo, Single angolo,
                                            Integer dimensione, Integer allineamento);

// A text with its top-left corner at pixel (x, y) of the graph area, cell
// height and average character width in pixels, turned counter-clockwise by
// `angolo` degrees about that corner, in the picture's foreground colour.
void ScriviTestoFont(Long x, Long y, Long altezza, Long larghezza, Long angolo, const std::string& testo);

// Page arrows, grey, pen width 4 (back to 1 after): pointing right at the
// right edge, pointing left at the left edge, pointing left at the right
// edge.
void FrecciaAvanti();
void FrecciaIndietro();
void FrecciaIndietroDestra();

}  // namespace vantora::grafici
