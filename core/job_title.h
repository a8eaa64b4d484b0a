// The job as the main window's caption names it: the launch files that the
// start-up did not read whole, and the caption itself. The start-up notes
// the files; saving an archive sets the caption again.
#pragma once

#include <string>
#include <vector>

#include "core/services.h"

namespace vantora {

// A launch file that the start-up did not read whole: its name as found in
// the exchange folder and the reader's message (naming the file and the
// line where the reading stopped).
struct FileNonLetto {
    std::string file;
    std::string messaggio;
};

// The launch files of modes 2 to 4 ("stra.geo", "geot.geo", and "RISU.GEO"
// of mode 4 when it is there) whose reading did not complete in this run, in
// the order read; empty when the job was read whole. Each start-up sets it
// afresh. A job loaded in part hands nothing back at exit.
const std::vector<FileNonLetto>& FileNonLettiPerIntero();
inline bool LavoroIncompleto() { return !FileNonLettiPerIntero().empty(); }

// Adds a launch file that was not read whole (the start-up's own note).
void NotaFileNonLetto(FileNonLetto file);

// The job in memory no longer comes from the launch files (a project archive
// was opened): it counts as read whole again.
void LavoroIntegro();

// The main window's caption: "File:  [ " + NomeFile(TitoloLavoro) + " ]",
// followed, for a job loaded in part, by " - caricamento incompleto: " (or
// " - incomplete load: ") and the names of the files not read whole.
std::string TestoTitoloFinestra();

// Sets the main window's caption (ImpostaTitoloFinestra of Serv()); a
// failure when no window service is set.
Esito TitoloFinestra();

}  // namespace vantora
