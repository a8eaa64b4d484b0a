// The pile Winkler run (calculation kinds 3 and 6): for every pile element
// ("PAL", "PLP 4" .. "PLP 10") in the order of ElencoElementiPali,
//   first pass:  the single-pile constants (single_pile_constants.h), the
//                plan position of every pile of the element and the loads
//                each pile passes to the soil;
//   second pass: below every pile tip the soil column with the stress
//                increments of the contributing piles (group_stresses.h),
//                the settlement of every pile, the mean settlement of the
//                element and the division of the vertical quantities by it
//                (a restrained tip: by the elastic shortening); in launch
//                mode 4 the tip spring from the previous pass kept from
//                "RISU.GEO";
//   log:         the elements that could not be calculated.
// Results in Ris.WinklerPali; FlagWinklerPali := 1 whatever the statuses.
// The run writes nothing else: PaliNonVerificati belongs to the pile
// capacity run and stays as that run left it.
//
// Pile positions in the element's own axes (s = InterasseX, t =
// InterasseY), turned with Elemento.Angolo about the node (X1, Y1):
//   "PAL", "PLP 4": the node;  "PLP 5": (-s/2, 0), (s/2, 0);
//   "PLP 6": (-0.5 s, -0.288675 s), (0, 0.57735 s), (0.5 s, -0.288675 s);
//   "PLP 7": (-s/2, s/2), (s/2, s/2), (s/2, -s/2), (-s/2, -s/2);
//   "PLP 8": the node, then the four corners of "PLP 7";
//   "PLP 9": (-0.5 s, -0.688191 s), (-0.809017 s, 0.262866 s),
//            (0, 0.850651 s), (0.809017 s, 0.262866 s), (0.5 s, -0.688191 s);
//   "PLP 10": (-s, t/2), (0, t/2), (s, t/2), (s, -t/2), (0, -t/2), (-s, -t/2).
//
// Element statuses: those of the single-pile constants (7, 8, 23, 24 and
// the data statuses 40, 41) leave the element without profile; 17, 18 and
// 19 come with a full profile and are completed like 0 (the status stays,
// so the log still names the element); a settlement that is zero or cannot
// be formed in the second pass gives 42, an unknown type code 43. A failed
// element keeps its piles' positions and passes no load to the soil.
#pragma once

#include <iosfwd>
#include <string>

#include "core/model.h"
#include "core/results.h"
#include "core/types.h"

namespace vantora {

// The run; returns the log as RTF runs (no document header).
std::string CalcolaWinklerPali();

// Threads of the second pass: 0 (the default) all cores, 1 one element after
// the other. WinklerPali is the same, bit for bit, for any number: each
// element's sums follow record i, then pile j, and each element writes only
// its own record; the progress advances in element order.
void ImpostaThreadWinklerPali(unsigned thread);

// Number of piles of a trimmed type code; 0 for a code outside the table.
Long NumeroPaliWinkler(const std::string& codice);

// Plan positions of the piles of element e into x and y (0..number of
// piles, entry 0 zero). False for an unknown type code (arrays 0..0).
bool PosizioniPaliWinkler(Long e, Vettore<double>& x, Vettore<double>& y);

// The element values of the second pass for a free tip, once every pile's
// CedimentoPali holds its shortening plus the settlement below its tip: the
// mean settlement wm (double sum over the piles / number of piles), the tip
// spring KVerticale / wm (in launch mode 4, -F / w from the previous pass
// kept for position i and CmbCalcoloWinkler, w floored at 0.00001; kept
// data that are missing, out of range or negative, the "not computed" mark,
// leave the ordinary spring and set RisuMancante; the shaft-only option
// keeps the tip load, 0) and every shaft modulus KVerticaleFusto / wm.
// A mean settlement that is not positive gives status 42 and changes
// nothing.
struct EsitoMediaWinkler {
    Long Stato = 0;
    double CedimentoMedio = 0;
    bool RisuMancante = false;
};
EsitoMediaWinkler CompletaElementoWinkler(WinklerPalo& w, Long i, const Elemento& el);

// One line per pile element of the last run: element number, status,
// NumPunti, PortataMax, KVerticale, every pile's CedimentoPali, and Ko and
// the shaft modulus at the first and last point.
void StampaRiepilogoWinklerPali(std::ostream& out);

}  // namespace vantora
