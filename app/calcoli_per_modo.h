// Which calculation kinds run in which launch mode, for the batch tool: one
// table of the kinds 0 to 6 in the launch modes 0 to 4. The main window
// offers a kind through its ribbon's enable rules
// (present/window/abilita.cpp: commands 151 -> kind 1, 152 -> 2, 154 -> 4
// in modes 0, 2 and 3 as their rules say; 150 -> kind 0 and 153 -> kind 3 in
// mode 2, 150 -> 5 and 153 -> 6 in mode 4); the tool runs those, and of the
// others the ones whose results equal those of the same calculation where
// the window offers it. Every other pair is refused before any run.
//
//   kind           0   1   2   3   4   5   6
//   mode 0         s   W   W   s   W   -   s
//   mode 1         -   -   -   -   -   -   -
//   mode 2         W   W   W   W   -   -   s
//   mode 3         s   W   W   s   W   -   s
//   mode 4         -   -   s   s   -   W   W
//
// W: the window offers it; s: the window does not, the tool runs it (same
// results as where it is offered); -: refused.
#pragma once

#include <string>

namespace vantora {

enum class CalcoloNelModo {
    Offerto,     // the main window offers the kind in the launch mode
    Eseguibile,  // not offered, runs with the results of the mode that offers it
    Rifiutato,   // does not run soundly: refused before any run
};

// The entry of kind `tipo` (0 to 6) in launch mode `modo` (0 to 4); a value
// outside the table is refused.
CalcoloNelModo CalcoloInModo(int tipo, int modo);

// Why kind `tipo` does not run in launch mode `modo`, as the tool says it
// (naming the kind and the mode, in the program's language: Mod.LinguaInglese);
// empty when the kind runs there.
std::string MotivoCalcoloRifiutato(int tipo, int modo);

}  // namespace vantora
