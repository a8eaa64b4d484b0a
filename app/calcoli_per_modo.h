// Which calculation kinds run in which launch mode, for the batch tool: one
// table of the kinds 0 to 6 in the launch modes 0 to 4, then what the loaded
// job must hold for the kind to compute anything. The main window offers a
// kind through its ribbon's enable rules (present/window/abilita.cpp:
// commands 151 -> kind 1, 152 -> 2, 154 -> 4 in modes 0 and 3 as their
// rules say; 150 -> kind 0 and 153 -> kind 3 in mode 2, 150 -> 5 and
// 153 -> 6 in mode 4); the tool runs those, and of the others the ones whose
// results equal those of the same calculation where the window offers it.
// Every other pair is refused before any run.
//
//   kind           0   1   2   3   4   5   6
//   mode 0         s   W   W   s   W   -   s
//   mode 1         -   -   -   -   -   -   -
//   mode 2         W   -   -   W   -   -   s
//   mode 3         s   W   W   s   W   -   s
//   mode 4         -   -   s   s   -   W   W
//
// W: the window offers it on a job that the mode reads; s: the window does
// not, the tool runs it (same results as where it is offered); -: refused.
// Mode 2 reads the geometry alone, without load combinations: the window
// never enables the bearing (1) and settlement (2) runs there.
//
// A kind that the table lets run is still refused when the loaded job lacks
// what it computes from, as the window's enable rules ask it of the job:
// shallow elements for kinds 0, 1, 2 and 5, pile elements for kinds 3, 4
// and 6, combinations valid for bearing for kind 1, combinations enabled for
// settlements for kind 2, load combinations (for bearing or settlements)
// for kind 4.
#pragma once

#include <string>
#include <vector>

namespace vantora {

enum class CalcoloNelModo {
    Offerto,     // the main window offers the kind in the launch mode
    Eseguibile,  // not offered, runs with the results of the mode that offers it
    Rifiutato,   // does not run soundly: refused before any run
};

// The entry of kind `tipo` (0 to 6) in launch mode `modo` (0 to 4); a value
// outside the table is refused.
CalcoloNelModo CalcoloInModo(int tipo, int modo);

// What the loaded job (Mod) lacks for kind `tipo` to compute anything, as a
// relative clause after "this job" ("che non ha ..." / "which has no ...");
// empty when it holds what the kind computes from.
std::string MancanzaDelLavoro(int tipo);

// Why kind `tipo` does not run on the loaded job in its launch mode
// (Mod.ModoInterazione), as the tool says it: the table first, then the job
// (MancanzaDelLavoro); naming the kind, the mode and what the mode or the
// job lacks, in the program's language (Mod.LinguaInglese). Empty when the
// kind runs.
std::string MotivoCalcoloRifiutato(int tipo);

// The order in which the tool runs the kinds asked for: the shallow bearing
// run (kind 1) before the others, the others in the order given. Each run
// replaces its own results only and none reads another's, so the order
// changes no result.
std::vector<int> OrdineDeiCalcoli(const std::vector<int>& calcoli);

}  // namespace vantora
