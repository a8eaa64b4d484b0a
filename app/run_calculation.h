// One calculation kind run as the calculation window and vantora-calc run it:
// memory running out inside the run is never what the user reads. The run's
// own failures (its error codes and messages) are the run's business; this
// only catches a std::bad_alloc that escapes it, and notes whether the run
// was refused or trapped an internal error.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace vantora {

struct EsitoEsecuzioneCalcolo {
    // False when the kind has no calculation (its CalcoliProgramma entry empty).
    bool disponibile = false;
    // True when memory ran out: the model, the settings, the results and the
    // calculation-done flags are back as they were before the run.
    bool memoriaEsaurita = false;
    // True when the run did not start because a setting it divides by lies
    // outside its range (its log and message name the setting).
    bool rifiutato = false;
    // True when the run was stopped on request (core/progress.h): everything
    // is back as before the run, as when memory runs out.
    bool interrotto = false;
    // True when the run trapped an internal error ("Error ... - " with its
    // number and description, core/checked_math.h) and went on: its message
    // went out during the run. An element that is not calculable is no such
    // error.
    bool erroreTrappato = false;
    // True when the run stopped on its data before its end (a pile tip below
    // its stratigraphy, the pile archive full; core/run_stop.h): its log
    // says so, and `messaggio` holds the stop's text as plain text.
    bool arrestato = false;
    // True when the run went through and computed no element: its flag
    // stays off and its log ends saying so (core/run_stop.h).
    bool nessunElemento = false;
    // The run's RTF log; after memory ran out, a log holding `messaggio`.
    std::string log;
    // After memory ran out: which calculation and which element, in the
    // program's language (Mod.LinguaInglese); after a stop, that it was
    // stopped; after a run that stopped on its data, the stop's text;
    // empty otherwise.
    std::string messaggio;
};

// The program's calculation kinds 0 to 6 (0 shallow Winkler constants from
// the bearing load, 1 shallow bearing capacity, 2 shallow settlements, 3 pile
// Winkler constants, 4 pile capacity and settlements, 5 shallow Winkler
// constants from the settlement analysis, 6 pile Winkler constants in mode 4):
// each runs its solver on the model and returns its log as one RTF document.
// The table starts with the shallow and pile runs; tests replace entries (and
// put them back).
using CalcoloProgramma = std::function<std::string()>;
std::array<CalcoloProgramma, 7>& CalcoliProgramma();

// Runs calculation kind `tipo` (0 to 6) through CalcoliProgramma() with
// Mod.TipoCalcolo set to it. A std::bad_alloc that escapes the run (or the
// copy of the model taken before it) is turned into the message, and so is a
// stop requested during the run (the calling thread is the one whose
// progress reports may stop it; a request left from before is cleared at
// the start); any other exception passes on to the caller unchanged.
EsitoEsecuzioneCalcolo EseguiCalcolo(int tipo);

// "Calcolo ... interrotto ..." for kind `tipo`, in the program's language.
std::string TestoCalcoloInterrotto(int tipo);

// The name of calculation kind `tipo` in the program's language.
std::string NomeCalcolo(int tipo);

// "Memoria insufficiente ..." for kind `tipo` and the element (index in
// Elementi, 0 when none is known).
std::string TestoMemoriaEsaurita(int tipo, long elemento);

}  // namespace vantora
