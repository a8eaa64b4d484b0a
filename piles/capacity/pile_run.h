// The pile capacity and settlement run (calculation kind 4): for every pile
// element ("PAL", "PLP 4" .. "PLP 10") in the order of ElencoElementiPali,
//   first pass:  the soil profile along the pile, the archive of distinct
//                piles and the two load-settlement curves of each new record;
//   (when ArmatureDefinite is not 1, the reinforcement question);
//   second pass: piles and positions, actions per pile, single-pile vertical
//                limit loads (group efficiency applied, self-weight), the
//                transverse limit load of every pile in every combination,
//                the checks and settlements;
// then the status list, the done flags and the envelope. Returns the log as
// RTF runs (no document header).
//
// Stops: no combination enabled at all ("Non esistono combinazioni
// valide\par ", nothing else changes); a tip below the stratigraphy of an
// element (first pass: "Errore! Calcolo interrotto.\par Palo n. <number>,
// ...", the element named by Elemento.Numero, the done flags set as at the
// end, the results left as empty records that every reader treats as not
// calculated); more than 501 distinct piles (the archive's stop text, flags
// untouched); Cancel at the reinforcement question (empty text, flags
// untouched). The two stops on the data (the tip, the archive) are also
// noted with their plain text (core/run_stop.h).
//
// An element whose stratigraphy id matches no stratigraphy is reported by a
// message naming it (first pass) and gets no soil: status 8, no capacity.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "core/types.h"
#include "piles/capacity/pile_checks.h"

namespace vantora {

// The question of the run when the pile reinforcement is not defined
// (Yes/No/Cancel, title "Attenzione", question icon).
inline constexpr const char* kDomandaArmature =
    "Armature non definite per calcolo del momento ultimo.\r\n Si vuole procedere con la definizione?";
inline constexpr const char* kTitoloDomandaArmature = "Attenzione";

// The window that the run may open (the desktop program connects it; it may
// be left unset):
// - MostraCaratteristichePali(): the pile material and reinforcement dialog,
//   shown modally after a Yes to the reinforcement question. Unset: the
//   run says so and goes on as after a No.
struct ServiziCalcoloPali {
    std::function<void()> MostraCaratteristichePali;
};
ServiziCalcoloPali& ServiziPali();

// The transverse limit load of every pile of the element at position k
// (index e) in every combination, into RisultatoPalo.PortataTrasversale,
// with `efficienza` the element's EffGruppoT; `stato` as Broms' sets it.
using CalcoloTrasversale = std::function<void(Long k, Long e, Long& stato, Single efficienza)>;
// The run computes it with Broms' method (PortanzaTrasversaleBroms,
// piles/lateral/broms.h); a test may put a calculation of its own in its
// place (an empty one restores Broms').
CalcoloTrasversale& CalcoloTrasversaleDiProva();

// The run.
std::string CalcolaPortanzaCedimentiPali();

// Threads of the second pass: 0 (the default) all cores, 1 one element after
// the other. The results are the same for any number: each element is
// computed on its own (its own profile and working values, its own record),
// its messages are shown in element order on the calling thread and the
// progress advances in element order. Everything the second pass calls
// (PortanzaTrasversaleBroms included) must therefore keep its
// working values per call or per thread and write only the element's own
// record.
void ImpostaThreadCalcoloPali(unsigned thread);

// Which checks the last run made (pile_checks.h), over all its elements:
// none when it made no second pass (refused, no combination, a tip below
// the stratigraphy, the archive full, Cancel at the reinforcement question)
// or no element reached a check.
VerifichePaliEseguite VerificheCalcoloPali();

// The checks block that opens the log document of kind 4: the three pile
// checks, fixed text, Italian in every language; each says "Calcolo
// eseguito" (blue) when `fatte` has it made, "Calcolo non eseguito" (red)
// otherwise.
std::string BloccoVerifichePali(const VerifichePaliEseguite& fatte);

// Connects the load-settlement curves (CurvePali(), piles/winkler/curves.h)
// to the run.
void CollegaCurvePali();

// One line per pile element with what the last run stored ("Name value"
// pairs): the element status, the envelope (vertical ratio, horizontal ratio
// and settlement, each with its combination, the ratios with their pile) and
// the limit loads (tip, shaft, bulb, negative friction) of RisultatiPali;
// "non calcolato" for an element whose record has no pile array. A value
// the run could not form reads "N.C." (the envelope's rules in
// piles/capacity/envelope.h; the tip and shaft loads as
// PuntaCalcolata and CapacitaVerticaleCalcolata), as the panels and the
// reports print it: never the mark stored in its place (the horizontal
// ratio 2.0, the settlement -1.0).
void StampaRiepilogoPali(std::ostream& out);

}  // namespace vantora
