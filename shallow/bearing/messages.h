// Check messages of the shallow bearing results: the failed or not
// calculable checks of one beam, plinth or mat, combination by combination,
// as RTF runs (size 9 pt), in Italian or English by Mod.LinguaInglese.
#pragma once

#include <string>

#include "core/types.h"

namespace vantora {

// The messages of the element at index `elemento` of Elementi (for a mat
// element, of its whole mat, labelled with the mat's own combinations): the
// title in bold, then one line per failed or not calculable check of each
// combination column of its row of Ris.RisultatiPortanza, then a closing
// paragraph. "" when every code of the row is 0, and for an index or a row
// outside the tables.
//
// A code that stands for the whole element (1, 3, -3, 4, 5, -5, 7, 8) is
// written once and ends the scan. The codes of the eccentricity family
// (base 2: 2, 12, 13, 23, 32, 33, 42, 44, 63) are told by their record (no
// bearing check: RapportoQ -1 and Qlim 0), since 42 is also 31 + 11 of a
// fully computed record. A record of a trapped run-time failure (code -1)
// reads "unforeseen error" followed by the checks its ratios fail.
std::string MessaggiVerificaSup(Long elemento);

// The name the messages give a check unit: "Macro platea n." and the mat's
// number for a mat element (standing for its whole mat), the element's
// trimmed name otherwise. The index must lie in Elementi.
std::string NomeUnitaPortanza(Long elemento);

}  // namespace vantora
