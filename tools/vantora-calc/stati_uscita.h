// The exit statuses of vantora-calc: every status the tool ends with, and
// what each means. main() returns them, the usage lists them from here.
#pragma once

#include <array>
#include <csignal>

namespace vantora::calc {

enum StatoUscita : int {
    kFatto = 0,
    kFallito = 1,
    kUso = 2,
    kNonDisponibile = 3,
    kInterrotto = 130,  // SIGINT, as a shell reports it
    kTerminato = 143,   // SIGTERM
};

// The statuses set by a signal are those the stop on a signal ends the
// process with (core/platform/arresto.h: 128 plus the signal's number).
static_assert(kInterrotto == 128 + SIGINT);
static_assert(kTerminato == 128 + SIGTERM);

struct VoceStatoUscita {
    StatoUscita stato;
    const char* significato;  // for the usage, lines joined by '\n'
};

inline constexpr std::array<VoceStatoUscita, 6> kStatiUscita{{
    {kFatto,
     "done (an element a run finds not calculable, \"non calcolabile\", is a\n"
     "result, as long as the run computed some element; a shallow report\n"
     "without a bearing run is written all the same)"},
    {kFallito,
     "a step failed, its message on standard error: the start-up found\n"
     "nothing to work on, the exchange folder does not exist, is a file or is\n"
     "held by another Vantora process; the project archive was not read whole\n"
     "(nothing is run or written); the archive of --save-archive is held by\n"
     "another Vantora program, or a file or folder the command line names\n"
     "would be refused by its writer (nothing is run or written); a kind\n"
     "does not run in the launch mode or on the loaded job (refused before\n"
     "any run, nothing written); a factor\n"
     "out of its range stopped a run; a run or the report trapped an internal\n"
     "error (\"Error ... - \"); a pile capacity run stopped on its data; a\n"
     "run computed no element at all (it does not count as done: its flag\n"
     "stays 0, said so on standard error); a\n"
     "kind 5 run found no mean settlements (no wink.geo is handed back);\n"
     "--exit handed back wink.geo with springs that no run computed, no\n"
     "RISU.GEO after settlements (no settlement combination is valid for the\n"
     "Winkler constants), or nothing for a job not read whole; a file or\n"
     "folder could not be written\n"
     "or made; a deep report without pile results; a coefficient CSV of\n"
     "bearing results read from a project archive (it keeps no coefficients)"},
    {kUso,
     "bad usage, its reason and a line pointing to --help on standard error:\n"
     "an unknown option, an option without its value, or an ARGUMENT that is\n"
     "neither a launch keyword with its folder nor a project archive that is\n"
     "there (nothing is read or made)"},
    {kNonDisponibile, "a calculation kind is not available in this build"},
    {kInterrotto,
     "stopped by an interrupt (SIGINT, Ctrl+C): a run stops with the job as it\n"
     "was; the last lines on standard error name the files written before"},
    {kTerminato, "stopped by SIGTERM, at once, ending as on an interrupt"},
}};

}  // namespace vantora::calc
