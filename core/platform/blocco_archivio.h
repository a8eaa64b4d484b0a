// The hold on a project archive: one desktop program works on an archive at
// a time, and a save onto an archive that another Vantora process holds is
// refused. A save replaces the archive by a new file renamed over it, so the
// lock is not kept on the archive itself: it is kept on a file of the user's
// settings folder (CartellaConfigurazione, "archivi-aperti") named after the
// archive's folder, as the file system identifies it (however the path is
// written: "\\" or "/", relative, through linked folders), and the
// archive's name without regard to case (a save replaces a file of the same
// name spelt with other case). The hold is thus between the programs of one
// user. The kernel releases the lock however the process ends; the file is
// removed when the hold is let go.
#pragma once

#include <string>

namespace vantora {

enum class PresaArchivio {
    Presa,          // held by this process from now on
    Occupato,       // another process holds it
    NonBloccabile,  // no hold can be kept here (its folder is missing, the
                    // settings folder cannot be written): the work goes on
                    // without the hold
};

// Takes the hold on the archive `percorso` ("\\" or "/"), besides any this
// process has. An archive this process holds already, by any name, is taken
// again at once.
PresaArchivio PrendiArchivio(const std::string& percorso);

// Keeps the hold on `percorso` alone (the archive of the job in memory) and
// lets every other go; a path this process does not hold (or empty) lets
// them all go.
void TieniSoloArchivio(const std::string& percorso);

// The message of an archive that another Vantora process holds, naming it,
// in the program's language: for an open (nothing was read); for a save,
// the cause that follows "Dati non salvati." (nothing was written).
std::string TestoArchivioInUsoApertura(const std::string& percorso);
std::string MotivoArchivioInUso(const std::string& percorso);

}  // namespace vantora
