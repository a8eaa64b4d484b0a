// The settlement texts of the results panel: the largest and smallest
// settlement of every shallow check unit over all settlement combinations
// (display modes 11, 16, 17), or in one combination (the contour modes 12
// to 15). Standard library only.
#pragma once

#include <string>

#include "core/types.h"
#include "shallow/settlement/settlement_units.h"

namespace vantora {

// The document of display mode 11, 16 or 17: per unit "Ced. max" and "Ced.
// min", each with the number of its combination in three digits (as the
// report prints it) and the combination's type name. Sets the legend range
// over the units' largest settlements; writes no element value (the
// settlement run stores them, MassimiCedimentiUnita).
std::string TestoCedimenti(Integer tipoVista);

// The document of contour mode 12 to 15 for the combination at 1-based
// position `posizione` of CmbCedimenti: per unit the largest and smallest
// settlement, or contact pressure in mode 15. Writes no element value and
// no range.
std::string TestoCedimentiCombinazione(Integer tipoVista, Long posizione);

}  // namespace vantora
