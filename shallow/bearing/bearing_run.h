// The bearing-capacity and sliding run of the shallow foundations
// (calculation kind 1): every mat as a whole (through its first "PLT"
// element) and every beam "TRV" and plinth "PLN", against every combination
// column enabled for bearing. Per unit and combination it takes the actions,
// calls the element calculation, turns the limit-pressure terms and sliding
// resistances into design values with the factors of the combination type
// and the code of practice, forms the three ratios and stores one record in
// Ris.RisultatiPortanza; then it writes the governing combinations into the
// elements and returns its log.
#pragma once

#include <iosfwd>
#include <string>

namespace vantora {

// The run. Returns its log as RTF runs, without document header or closing
// brace. Clears its own calculation-done flag (FlagPortanzaSup) first and
// no other; with no combination enabled for bearing it returns the single
// Italian message and changes nothing else; otherwise it re-creates the
// result table, sets FlagPortanzaSup, the per-element summary and
// SupNonVerificati. Progress is reported once per check unit
// (AvanzamentoCalcolo).
std::string CalcolaPortanzaSuperficiali();

// One line per beam, plinth and mat element with the governing results of
// the last run ("Name value" pairs): the governing combination and ratio of
// the vertical check, of the longitudinal and of the transverse sliding,
// QmaxPortanza, TLScorrL and TBScorrT. A check that could not be made
// (ratio -1) reads "N.C." for its ratio, as the reports print it, and so
// does the companion value of a check without a governing combination.
void StampaRiepilogoPortanza(std::ostream& out);

}  // namespace vantora
