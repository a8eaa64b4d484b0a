// The folder of the job: where the files written for the job go (the
// advanced-results file, the proposals of the CSV export, of the report and
// picture dialogs). Not the folder where the archive dialogs start, which
// follows the folder last browsed (Mod.CartellaLavoro).
#pragma once

#include <string>

namespace vantora {

// The folder of the archive the job was last opened from or saved to, with
// its separator; for a launched job not saved yet, its exchange folder; the
// user's documents before any archive. The start-up sets it on every road;
// a successful Apri or save moves it; a refused Apri leaves it.
std::string& CartellaDelLavoro();

}  // namespace vantora
