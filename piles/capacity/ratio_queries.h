// The check ratio of one pile of a pile element in one combination column,
// read from the results of the last capacity run (Ris.RisultatiPali).
// The results panel asks them for every pile of an element in its governing
// combination and shows the largest and smallest answer.
#pragma once

#include "core/types.h"

namespace vantora {

// Answer of a query that could not read its value.
inline constexpr Single kRapportoPaloNonDisponibile = -1.0f;

// Vertical check ratio of pile p of the element at position k of
// ElencoElementiPali in combination column c: the compression ratio of a
// compressed pile (0 when it carries the not-computable mark -1), the
// tension ratio otherwise (axial force 0 included).
// -1.0 when the element was not calculated (no record, or no pile array:
// a run that stopped before it), silently. -1.0 with the message "Error
// MinMaxN - " (number 9, line break, description) when p or c lies outside
// the arrays of a calculated element.
Single RapportoVerticalePalo(Long k, Integer p, Integer c);

// Horizontal check ratio, at least 0.0001 (the not-computable mark -1 and
// a ratio of 0 both give 0.0001); -1.0 as RapportoVerticalePalo.
Single RapportoOrizzontalePalo(Long k, Integer p, Integer c);

}  // namespace vantora
