// A run that stops on its own data before its end (the pile capacity run on
// a pile tip below its stratigraphy, or on a pile archive that is full) says
// so here, with the stop's text, so that a batch caller can tell it from a
// run that went through. The run's log says it as well, as before.
// EseguiCalcolo (app/run_calculation.h) clears it before each run.
#pragma once

#include <string>

namespace vantora {

// Notes the stop; `testo` is plain text (UTF-8, lines separated by "\n",
// no RTF). Only on the run's own thread.
void SegnalaArrestoCalcolo(const std::string& testo);
// True after a stop since the last clear; its text.
bool CalcoloArrestato();
const std::string& TestoArrestoCalcolo();
void AzzeraArrestoCalcolo();

// A run that went through and computed no element does not count as done:
// it leaves its flag off and ends its log with the line returned here
// (TestoNessunElementoCalcolato), and a batch caller can tell it from a run
// that computed something. Cleared with the stop.
std::string ChiusuraNessunElementoCalcolato();
bool NessunElementoCalcolato();

}  // namespace vantora
