// The 22 bearing-capacity coefficients of every element and bearing
// combination as a CSV file (Italian header and legend, Windows-1252, CR LF).
#pragma once

#include <string>

#include "core/services.h"

namespace vantora {

// The file's text (UTF-8): header, one row per element and bearing
// combination whose Nq is above 0, ";" and the seven legend lines. Each
// coefficient stands under its header label; it is written in the general
// single-precision form (up to 7 significant digits, "." whatever the
// locale, exponent form "1e-05" for very small or large values).
std::string TestoCoefficienti();

// Writes TestoCoefficienti() to `percorso` through a temporary file; on a
// failure the old file stays whole and the result names the file.
Esito WriteCoeff(const std::string& percorso);

}  // namespace vantora
