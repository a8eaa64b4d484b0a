// Status lines of the pile elements: the element status of the capacity run
// (or of the pile Winkler run) and the failed checks of every pile and
// combination, as RTF text for the run logs and the pile state panel.
#pragma once

#include <string>

#include "core/types.h"

namespace vantora {

// The text of an element status in the current language (ending with
// "\par "); empty for 0 and for codes without a text. Codes 7, 8, 17, 18,
// 19, 23, 24.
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
