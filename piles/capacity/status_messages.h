// Status lines of the pile elements: the element status of the capacity run
// (or of the pile Winkler run) and the failed checks of every pile and
// combination, as RTF text for the run logs and the pile state panel.
#pragma once

#include <string>

#include "core/types.h"

namespace vantora {

// Element statuses of the pile Winkler run beyond those of the capacity
// service (7, 8, 17, 18, 19) and of the single-pile constants (23, 24): data
// on which the constants cannot be formed. The element has no profile and
// passes no load to the soil; the run names it in its log.
// Pile geometry not usable: length zero or negative, free length not
// shorter than the pile, pile head above the top of the stratigraphy,
// diameter zero or negative, enlarged part longer than the embedded pile.
inline constexpr Long kStatoGeometriaPaloWinkler = 40;
// Pile or soil data that make a division by zero or a value out of its
// domain (pile modulus 0, Poisson's ratio of 1 or more, safety factor 0).
inline constexpr Long kStatoDatiPaloWinkler = 41;
// Settlement of the pile zero or not computable (shortening or mean
// settlement 0, soil modulus 0 or effective overburden 0 below the tips):
// the vertical moduli cannot be formed.
inline constexpr Long kStatoCedimentoPaloWinkler = 42;
// Type code of the pile element outside the known caps and single pile.
inline constexpr Long kStatoTipoPaloWinkler = 43;

// The text of an element status in the current language (ending with
// "\par "); empty for 0 and for codes without a text. Codes 7, 8, 17, 18,
// 19, 23, 24, 40, 41, 42, 43.
std::string TestoStatoElementoPalo(Long stato);

// The line ending of a per-pile check code in the current language (" - ...
// \par "); empty for codes without one. Vertical 20, 21, 22; horizontal 30,
// 31.
std::string FineRigaStatoPalo(Long codice);

// The line of an element whose results do not exist: a capacity run that
// stopped or was cancelled before reaching it, or no run at all.
std::string TestoElementoPaloNonCalcolato();

// The status paragraph of the pile element at position k of
// ElencoElementiPali:
// - modo 0: the capacity results (Ris.RisultatiPali(k)): the element
//   status text, or, with status 0, one line per failed check ("Cmb n. 07,
//   palo n. 2 - ..."), pile by pile and combination by combination, the
//   vertical line before the horizontal one;
// - any other modo: the pile Winkler results (Ris.WinklerPali(k)): the
//   element status text only.
// A record that does not exist, or (modo 0) has no pile array, is reported
// as not calculated. Empty when there is nothing to report, or when k is
// not a position of the list. Otherwise: a bold 9-point heading
// "Elemento n. <Numero>  -  <type>" ("Element n. ..."), a break, then the
// lines (non-ASCII characters as RTF escapes).
std::string ElencoErroriPalo(Long k, Integer modo);

}  // namespace vantora
