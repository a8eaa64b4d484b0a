// The documents of the results panel for the display modes of the shallow
// checks (1 to 6), the shallow Winkler constants (8, 9) and the pile checks
// (21 to 32). Each builder sets the legend range of the colour maps over the
// values it shows (scala_colori.h). Standard library only: the window
// assigns the document to its panel.
#pragma once

#include <string>

#include "core/types.h"

namespace vantora {

// The whole RTF document of display mode `tipoVista`: header, body, end.
// Sets SiglaNonVerificato by the language and the legend range (reset to
// 9999 / 0, then widened by the values shown). Modes without a body give
// the header and the end only.
std::string TestoRisultati(Integer tipoVista);

// Appends the Winkler-constant tables of every shallow element (mode 8
// vertical, 9 horizontal) and widens the range by each constant.
void TestoKWinkler(Integer modo, std::string& testo);

// Appends the pile sections of mode 21 (check messages), 22 (vertical
// check), 24 (horizontal check), 25 (title only) or 32 (head settlement) and
// widens the range by the values of the mode.
void TestoVerifichePali(Integer modo, std::string& testo);

}  // namespace vantora
