// The warnings and errors of the settlement run, read back from the states
// and codes its points hold, and the number of calculation levels kept by
// the project archive. All texts are Italian whatever the language.
#pragma once

#include <string>

#include "core/results.h"
#include "core/types.h"

namespace vantora {

// The line of one code of a point for element name `nome` (trailing blanks
// removed by the caller): state -1 (null pressures), 8 (base beyond the
// stratigraphy), 9 (calculation error), or a plinth code 25, 26, 27 at the
// combination column `colonna` (written with at least three digits). Any
// other code gives the empty text.
std::string TestoErroreElemento(Long codice, const std::string& nome, Long colonna = 0);

// The note that closes a list with at least one null-pressure line.
std::string NotaPressioniNulle();

// The list of the run's warnings and errors over the computed points
// (PuntoCedimento.Calcolato = 1) of Ris.PuntiCedimento, or the empty text.
// An element's base line and its plinth combination lines come from its
// first flagged point only; a null-pressure line is written for every point
// in that state. Raises Ris.MaxLivelliCedimento to the deepest level in use.
std::string TestoErroriCedimenti();

}  // namespace vantora
