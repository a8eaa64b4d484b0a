// The hold on a project archive: one desktop program works on an archive at
// a time, and a save onto an archive that another Vantora process holds (or
// another program holds a lock on) is refused. The hold is a lock the kernel keeps on the archive file itself
// (flock: it belongs to the open file, not to a name, and the kernel
// releases it however the process ends), so every program on this machine
// that opens the archive on the machine's own disks sees it, whatever its
// settings folder or its user; through a network folder or a FUSE view of a
// folder (bindfs and the like) programs may not see each other's hold.
// Nothing is written for it. The archive is the same by any name: however
// the path is written ("\\" or "/", relative, through linked folders or a
// link to the archive itself) it is the same file. A file of its folder
// whose name differs only in case is another file on a disk that tells such
// names apart: it is neither held with the archive nor looked at, and a
// save leaves it as it is. A save replaces the archive by a new file
// renamed over it: the new file is locked before the rename
// (TieniArchivioNuovo), so that the archive never stands unheld.
#pragma once

#include <string>
#include <string_view>

namespace vantora {

enum class PresaArchivio {
    Presa,          // held by this process from now on (an archive not yet
                    // written: nothing to hold until a save writes it)
    Occupato,       // another process holds it
    NonBloccabile,  // no hold can be kept here (its folder is missing, the
                    // file cannot be opened, its file system keeps no
                    // locks): the work goes on without the hold
    NonApribile,    // the archive is there but this user may not open it:
                    // whether another process holds it cannot be known, so
                    // it must not be replaced
};

// Takes the hold on the archive `percorso` ("\\" or "/"), besides any this
// process has. An archive this process holds already, by any name, is taken
// again at once.
PresaArchivio PrendiArchivio(const std::string& percorso);

// Called with the new file `temporaneo`, complete, just before it is renamed
// onto the archive `percorso`: holds it, so that the archive is held from
// the moment it is in place. Occupato when a file of that name appeared
// meanwhile that another process holds (the new file must not be renamed);
// NonApribile when such a file is there that this user may not open;
// NonBloccabile when the new file cannot be locked (it is renamed all the
// same, not held).
PresaArchivio TieniArchivioNuovo(const std::string& temporaneo, const std::string& percorso);

// Keeps the hold on `percorso` alone (the archive of the job in memory) and
// lets every other go; a path this process does not hold (or empty) lets
// them all go.
void TieniSoloArchivio(const std::string& percorso);

// True when this process holds the archive `percorso` (by any name).
bool ArchivioTenuto(const std::string& percorso);

// True when `inizio`, the first bytes of a file, are the head of a project
// archive: "VERSIONE", as every archive, text or binary, begins (the
// archive reader refuses any other file as not a project archive).
bool TestaDiArchivio(std::string_view inizio);

// Who holds the file `reale` (for the file system, links followed), and how:
// nobody (no file there, not a regular file, no lock of another program on
// it); this process, as it holds a project archive; another Vantora
// program, as it holds one (a project archive, TestaDiArchivio, under an
// exclusive flock, the lock a Vantora program holds an archive with, of a
// process that is one of this tree's programs: by the mark its executable
// carries or, where this user may not read that, by its name); another
// program, with any other lock on a project archive (a POSIX lock as lockf
// and fcntl take, an open-file lock, a shared flock, or an exclusive flock
// whose holder is not a Vantora program or cannot be seen, as it runs
// outside this process's PID namespace); or
// another program with a lock of any kind on a file that is not a project
// archive (or whose head this user may not read). A lock counts wherever
// its holder runs: read from the kernel's list of locks (which names only
// the holders this process's namespace sees) and, beside it, asked of the
// system on the file itself, which a file this user may not open does not
// allow (its locks are then known by the list alone): the system's test
// for a POSIX or open-file lock, which takes none, and a shared flock taken
// and let go at once, which meets only another's exclusive one (a program
// taking its hold on the archive at that moment waits it out and does not
// find the archive held). Asked by every writer that is not the archive's
// save (core/platform/paths.h), which never replaces a file another program
// holds a lock on, nor an archive this one holds.
enum class DetentoreArchivio { Nessuno, Questo, Altro, ArchivioBloccato, FileBloccato };
DetentoreArchivio DetentoreDi(const std::string& reale);

// Says once per archive (per process) that the archive `percorso`, read or
// written, is not held: another Vantora program may open it and save over
// it. Nothing is said of an archive that is not there.
void AvvisaArchivioNonTenuto(const std::string& percorso);

// The message of an archive that another Vantora process holds, naming it,
// in the program's language: for an open (nothing was read); for a save,
// the cause that follows "Dati non salvati." (nothing was written).
std::string TestoArchivioInUsoApertura(const std::string& percorso);
// The message of an open refused because another program that is not a
// Vantora one (or cannot be seen) holds the archive, naming it.
std::string TestoArchivioBloccatoApertura(const std::string& percorso);
// The message of an open whose hold was refused (PresaArchivio::Occupato):
// TestoArchivioInUsoApertura when a Vantora program holds the archive,
// TestoArchivioBloccatoApertura otherwise (MotivoArchivioBloccatoDaAltri).
std::string TestoArchivioOccupatoApertura(const std::string& percorso);
std::string MotivoArchivioInUso(const std::string& percorso);
// The cause, after "Dati non salvati.", of an archive under a lock of
// another program that is not a Vantora one (or cannot be seen), naming it.
std::string MotivoArchivioBloccato(const std::string& percorso);
// Why the archive `percorso` ("\\" or "/", links followed) may not be
// replaced for the locks other processes hold on it, seen as DetentoreDi
// sees them (a lock of any kind, wherever its holder runs; this process's
// own hold does not count): MotivoArchivioInUso when a Vantora program
// holds it, MotivoArchivioBloccato when another program does; empty when
// no other process holds a lock on it. `occupato`: its hold was refused
// (PresaArchivio::Occupato), so that a holder gone meanwhile is said as
// another program.
std::string MotivoArchivioBloccatoDaAltri(const std::string& percorso, bool occupato = false);
// The cause, after "Dati non salvati.", of an archive that this user may not
// open (PresaArchivio::NonApribile), naming it.
std::string MotivoArchivioNonApribile(const std::string& percorso);
// The notice of an archive that cannot be held, naming it.
std::string TestoArchivioNonTenuto(const std::string& percorso);

namespace interno {
// Test hook: while true, every lock fails as on a file system without locks.
void SenzaBlocchi(bool attivo);
}  // namespace interno

}  // namespace vantora
