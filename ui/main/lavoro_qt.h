// Wires the project's life into the main window's table of other windows:
// open (with its question before a loaded job is replaced), save and save
// as, the exit questions, the calculation window, the about box and the
// manual; and the toolkit's file dialog behind the shared dialog object,
// owned by the main window.
#pragma once

#include <functional>

class QWidget;

namespace vantora::ui {

// `proprietario` gives the main window (created on first use) when a
// dialog is shown.
void CollegaLavoro(std::function<QWidget*()> proprietario);

// Undoes CollegaLavoro: the default entries and no file dialog.
void ScollegaLavoro();

// The desktop program's exit status once its event loop returned `esito`:
// 1 when the exit that closed the program handed back less than the
// structural program expects, zero springs that no run computed included
// (ConsegnaIncompleta, app/uscita.h), as
// vantora-calc --exit does; else `esito`.
int EsitoDelProgramma(int esito);

}  // namespace vantora::ui
