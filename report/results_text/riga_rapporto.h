// One line of rich text stating one check of a shallow foundation: action,
// limit, their ratio, the outcome and the load combination. The results
// panel writes one per check unit; the calculation report three per unit.
#pragma once

#include <string>

#include "core/types.h"

namespace vantora {

// kind 1 or 4 transverse sliding, 2 or 5 longitudinal sliding (forces), 3 or
// 6 vertical bearing (stresses); kinds 4 to 6 write the short
// not-calculable text. `rapporto` exactly -1.0 is not calculable
// (RapportoSupNonCalcolabile). A
// combination type of -1 gives the short reference "(Cmb. n. 007)",
// otherwise "(Cmb 07   SLU STR)" with the seismic suffix. Every number
// takes ".", the ratio as the action and the limit beside it, so the line
// has one decimal separator whatever the regional one. One paragraph at 9
// pt; a kind outside 1 to 6 has no description. A limit that was not
// computed (`limiteCalcolato` false) reads "N.C.".
std::string RigaRapporto(Integer tipo, Integer numeroCmb, Single limite, Single valore, Single rapporto,
                         Integer tipoCmb, Integer sisma, bool limiteCalcolato = true);

}  // namespace vantora
