// Paths on this platform. The structural program and the stored jobs name
// files with Windows paths ("C:\Jobs\Bridge_data\geo\"); here both "\" and
// "/" separate folders, names are compared without case where the Windows
// file system would, and files are written by replacing them whole.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/types.h>

#include "core/services.h"

namespace vantora {

// True for "\" and "/".
bool EsSeparatore(char c);

// Position of the last separator of `percorso`; npos when there is none.
std::size_t UltimoSeparatore(std::string_view percorso);

// The part of `percorso` after its last separator ("\" or "/"); the whole
// text when it has none; "Anonimo" when it is empty.
std::string NomeFile(const std::string& percorso);

// The path as the file system of this platform takes it: every "\" becomes
// "/". The names of the job keep the form they were given in; only the
// file-system calls use this one.
std::string PercorsoDiSistema(std::string_view percorso);

// The path a write of `percorso` goes to, for the file system: its "." and
// ".." steps taken as the system takes them, on the folders that are there
// now, and the folders still to be made taken as the writer will make them.
// "." and empty steps ("//") go. A ".." after a folder that is there goes
// back to the folder written before it when that is the folder the system
// reaches ("A/sotto/.." is "A"); after a link to a folder (or a folder bound
// elsewhere) it stays, and the system takes it to the folder above the one
// the link leads to ("X/sl/.." with sl a link to Y/sub is Y, not X). A ".."
// after a folder that is not there, one still to be made, goes back to the
// folder before it ("A/nuova/.." is "A": nothing is made for "nuova"). A
// ".." the system cannot take (after a file, in a folder this user may not
// read) stays as written, for the write to say why. A final separator
// stays. Every writer takes its path so: the checks before a write, the
// check of one file named twice (UscitaDi), the folders an output is given
// and the write itself (FileReale).
std::string PercorsoRisolto(std::string_view percorso);

// Looks in `cartella` (empty: the current folder) for a file whose name
// equals `nome` without regard to case. Returns the name as stored in the
// folder, preferring the exact spelling when both exist; nothing when no
// file matches or the folder cannot be read. Folders never match.
std::optional<std::string> CercaFileSenzaMaiuscole(const std::string& cartella, const std::string& nome);

// Name of the temporary file that SostituisciFile writes beside `percorso`:
// same folder, a name of its own that never ends in ".geo" (the structural
// program watches for that extension), unique per call. It carries the
// process and this machine's name ("Ponte.vtr.~4321@studio-7"), so that
// a temporary file left behind can be told to be this machine's and its
// process's.
std::string NomeFileTemporaneo(const std::string& percorso);

// Removes the temporary files that replacements of `percorso` (links
// followed: beside the file written) left behind when their process ended
// before the rename (killed, or the machine stopped): only files named
// exactly as NomeFileTemporaneo names them for that file, made on this
// machine, regular files of this user, whose process is gone. A file of a
// live process is left: this process's, or another's that has since taken
// the same number (it goes once that one ends too). A temporary file of
// another machine (a network folder shared with it), of another user, or
// named in an earlier form without the machine is left as it is. Every
// replacement calls it for its file, and the opening of a project archive
// for the archive.
void RimuoviTemporaneiAbbandonati(const std::string& percorso);

// The file that replacing `percorso` writes, for the file system: the path
// itself (its "." and ".." taken as PercorsoRisolto takes them), or, when it names a symbolic link, the file the link points to
// (followed link by link, a relative target taken from its link's folder
// as PercorsoRisolto takes it),
// so that the link stays a link and the file it names takes the new
// contents. A link to a file that is not there names that file when its
// folder exists. Fails, naming `percorso`, on a link whose target's folder
// does not exist and on a loop of links.
Esito FileReale(const std::string& percorso, std::string& reale);

// True when `percorso` (links followed) names an existing file that this
// user may not write: the system refuses it, or, for the administrator whom
// the system never refuses, nobody at all may write it (no write permission).
// Such a file is not replaced by any writer of the program.
bool FileDiSolaLettura(const std::string& percorso);

// The folder in which a replacement of `percorso` (links followed) makes
// its new file, when this user may not write it: the system refuses it,
// or, for the administrator, nobody at all may write it. Empty when the
// folder may be written or is not there (the write then says why).
std::string CartellaNonScrivibile(const std::string& percorso);

// The folder of `percorso` (links followed) when only the owner of a file
// may replace it there and this user may not replace the file: a folder
// with the sticky bit (mode 1777, 3775) holding a file of another user, in
// a folder of another user. Empty otherwise: no file there, a file or a
// folder of this user, or the administrator, to whom the rule does not
// apply.
std::string CartellaRiservataAlProprietario(const std::string& percorso);

// The permissions of a new file that takes the place of one of mode
// `vecchio`, owner `proprietario` and group `gruppo`, and that could only be
// given the owner `nuovoProprietario` and the group `nuovoGruppo`: those of
// the old file, except that no bit goes to anyone the old file did not give
// it to. A group that could not be kept gets only what the old file gave
// everyone; an owner that could not be kept (this user now) only what the
// old file gave both its owner and this user (through its group or as
// anyone); the set-id bit of either goes with it. A 0640 file of a group
// this user is not in becomes 0600.
mode_t PermessiDelNuovoFile(mode_t vecchio, uid_t proprietario, gid_t gruppo, uid_t nuovoProprietario,
                            gid_t nuovoGruppo);

// The permissions a new file made by this process takes: 0666 less the
// umask, read without changing it.
mode_t PermessiDiUnNuovoFile();

// The system's reason for the error number `errore` (errno), in the
// program's language: "permesso negato" for EACCES, "permission denied" in
// English, whatever the system's own language.
std::string DescrizioneErrore(int errore);

// Why the file `percorso` (for the file system) could not be opened for
// reading, as " (permesso negato)" (DescrizioneErrore) to add after the
// reader's own text; empty when the system gives no reason.
std::string MotivoNonApribile(const std::string& percorso);

// The folder in which a replacement of `percorso` (links followed) makes
// its new file, when it lies on a disk mounted read-only (nobody may write
// there, whatever the permissions say). Empty otherwise, and when the folder
// is not there.
std::string CartellaSuDiscoDiSolaLettura(const std::string& percorso);

// While it lives, the replacements this thread makes write a project
// archive: the archive's save (archive/save.h), the only writer that may
// replace an archive a program holds (its own, which it holds from then on).
class ScritturaDellArchivio {
public:
    ScritturaDellArchivio();
    ~ScritturaDellArchivio();
    ScritturaDellArchivio(const ScritturaDellArchivio&) = delete;
    ScritturaDellArchivio& operator=(const ScritturaDellArchivio&) = delete;

private:
    bool prima_;
};

// Where a replacement of `percorso` writes (FileReale), checked for a
// replacement: a folder; for any writer but the archive's save
// (ScritturaDellArchivio), the project archive of the job in memory
// (Mod.NomeLavoro, by any name: StessaUscita), a project archive that a
// program holds (this one, another Vantora program, or another program
// with a lock of any kind) and any file another program holds a lock on,
// each named as it is (core/platform/blocco_archivio.h); a file or
// a folder on a disk mounted read-only (CartellaSuDiscoDiSolaLettura); a
// file this user may not write (FileDiSolaLettura), a file in a folder
// this user may not write (CartellaNonScrivibile), or a file of another
// user in a folder where only its owner may replace it
// (CartellaRiservataAlProprietario), is refused with a message naming
// `percorso`.
// Every writer that replaces a file through a temporary file goes through
// it.
Esito DestinazioneDaSostituire(const std::string& percorso, std::string& reale);

// Whether a replacement of `percorso` would be refused before anything is
// written, asked before the work that produces its contents (a batch run
// checks every file it is to write before its first calculation): what
// DestinazioneDaSostituire refuses; a folder of the path that is not there
// (the write could not make its file: "<file>: scrittura non riuscita (file
// o cartella inesistente)", as the write says it); and, for a file of the
// exchange folder (`scambio`, SostituisciFileDiScambio), each file of the
// folder whose name differs only in case that this user may not replace,
// named. Ok when the write may go ahead.
Esito SostituzionePossibile(const std::string& percorso, bool scambio = false);

// What a file was on disk at one moment: the file itself (device and
// node), its size, its modification time and its change time (which the
// system sets at every write and no program can put back); `presente`
// false when there was no file. Links are followed; the path is taken as a
// write takes it (PercorsoRisolto).
struct IdentitaFile {
    bool presente = false;
    unsigned long long dispositivo = 0;
    unsigned long long nodo = 0;
    long long dimensione = 0;
    long long secondi = 0;
    long long nanosecondi = 0;
    long long secondiCambio = 0;
    long long nanosecondiCambio = 0;
    bool operator==(const IdentitaFile&) const = default;
};
IdentitaFile IdentitaDi(const std::string& percorso);

// The file that a write of `percorso` makes or replaces, however the path
// is spelt: the nearest folder of its path that is there, by its device and
// node (the same folder by any path: "\\" or "/", "." and "..", a linked
// folder, a folder bound at a second path as automounted network homes
// are), the folders below it still to be made, as written, and the file's
// name in its folder (links followed, FileReale); and, when the file is
// there, the file itself by its device and node (another name of it, a hard
// link, is the same file).
struct UscitaSuDisco {
    unsigned long long dispositivoCartella = 0;
    unsigned long long nodoCartella = 0;
    std::string cartelleMancanti;
    std::string nome;
    bool presente = false;
    unsigned long long dispositivo = 0;
    unsigned long long nodo = 0;
};
UscitaSuDisco UscitaDi(const std::string& percorso);

// Whether two names of one folder name one file to a writer: spelt alike,
// or, with `senzaMaiuscole` (a hand-back file of the exchange folder, which
// the structural program reads by its name in any case and whose twins of
// other case SostituisciFileDiScambio replaces with it), alike but for
// case.
bool StessoNomeDiUscita(std::string_view a, std::string_view b, bool senzaMaiuscole);

// Whether writes of `a` and `b` write one file: the same file there, or the
// same name (StessoNomeDiUscita) in the same folder. Every check of "the
// same file" among the files written (the outputs of one command line, the
// archive of the job in memory) asks it.
bool StessaUscita(const UscitaSuDisco& a, const UscitaSuDisco& b, bool senzaMaiuscole = false);

// Replaces the file `percorso` with `contenuto` (bytes as given): writes a
// temporary file in the same folder, flushes it to disk and renames it over
// the old file, so that the old file stays whole until the new one is
// complete. A symbolic link stays a link: the file it points to is
// replaced, its temporary file written beside it (FileReale). A file this
// user may not write, or a held archive, is not replaced
// (DestinazioneDaSostituire). The temporary file is readable by its owner
// alone until its contents are complete; it takes its final permissions
// just before the rename: a new file those the user's umask gives, an
// existing file keeps its permissions, and its owner and group where the
// system allows it (the administrator: both; a member of the group: the
// group); one that could not keep them is written all the same and a
// warning, once it is in place, names the file and what changed. Bits are
// never handed to someone the old file did not give them to: a new group
// gets only what the old file gave everyone, a new owner (this user) only
// what the old file gave both its owner and this user, and the set-id bit
// of what was not kept goes. No other
// file is touched: a file whose name differs only in case is another file
// (SostituisciFileDiScambio is the exception). On
// failure the old files are untouched, the temporary file is removed and the
// result names the file and the cause. A stop on SIGINT or SIGTERM
// (core/platform/arresto.h) removes the temporary file too and, once the
// file is in place, names it among the files written; the temporary files
// that replacements of the file killed before their rename left behind go
// before the new one is made (RimuoviTemporaneiAbbandonati).
Esito SostituisciFile(const std::string& percorso, std::string_view contenuto);

// SostituisciFile for a file of the exchange folder, which the structural
// program reads by its name in any case ("STRA.GEO" is "stra.geo" to it): a
// file of the folder whose name differs from the new one only in case is
// the same file there, and it is removed once the new file is in place
// (the new file takes its permissions, owner and group when it is the only
// one). Such a file that this user may not replace (as
// DestinazioneDaSostituire tells of the file itself) refuses the write
// before anything is written, naming it. In a set (InsiemeDiFile) as well.
// Only for the exchange folder: any other file goes through SostituisciFile.
Esito SostituisciFileDiScambio(const std::string& percorso, std::string_view contenuto);

// Writes one piece of a file being replaced; false when it could not be
// written (the producer then stops).
using ScriviPezzo = std::function<bool(std::string_view)>;
// The same replacement with contents produced piece by piece (a large file
// never held whole in memory): `produci` passes consecutive pieces to the
// writer it is given and returns Ok or its own failure. A producer's failure
// (returned or thrown; a thrown one passes on) or a failed write leaves the
// old files untouched and removes the temporary file, as above.
// `primaDiRinominare`, when given, is called with the temporary file,
// complete and synced, just before it is renamed (or, in a set, kept for
// the set's renaming): its failure leaves the old files untouched, removes
// the temporary file and is the result.
Esito SostituisciFileCon(const std::string& percorso, const std::function<Esito(const ScriviPezzo&)>& produci,
                         const std::function<Esito(const std::string& temporaneo)>& primaDiRinominare = {});

// A set of files that belong together (the hand-back of a launch mode, the
// CSV export, the logs of a run), written whole or not at all. While the
// object lives, every file that this thread replaces through
// SostituisciFileCon or SostituisciFile is written to its temporary file and
// synced, and the call returns Ok without renaming it; Conferma then puts
// them all in place. Every old file stays as it was until Conferma, and
// after a failure: the object going without Conferma (or Annulla) removes
// the temporary files. Sets may nest: the inner one is confirmed on its own.
// Nothing else should be written while a set is open.
class InsiemeDiFile {
public:
    InsiemeDiFile();
    ~InsiemeDiFile();
    InsiemeDiFile(const InsiemeDiFile&) = delete;
    InsiemeDiFile& operator=(const InsiemeDiFile&) = delete;

    // Renames every file of the set over its old one. The old files are
    // kept aside until the last rename is done: a rename that fails puts
    // back every file already renamed (a new file is removed), removes the
    // temporary files, and the result names the file not replaced with the
    // system's reason and says that no file of the set was replaced.
    Esito Conferma();
    // A file of the set could not be written (`fallito`, its writer's
    // result, naming it): the temporary files of the set are removed and
    // the result is `fallito` with the text that no file of the set was
    // replaced, naming those written so far: those that were there as not
    // replaced, new ones as not written ("... (spazio su disco esaurito).
    // Nessun file è stato sostituito: <file>; nessun file è stato scritto:
    // <file>.").
    Esito Annulla(const Esito& fallito);
    // Files written into the set so far.
    std::size_t Numero() const;

private:
    friend Esito SostituisciFileCon(const std::string&, const std::function<Esito(const ScriviPezzo&)>&,
                                    const std::function<Esito(const std::string&)>&);
    friend class FuoriDallInsieme;
    void Chiudi();
    std::string TestoNessunoSostituito() const;
    struct Dati;
    std::unique_ptr<Dati> d_;
};

// While it lives, the files this thread replaces are replaced one by one
// again, outside the set being written (a file asked for in the middle of a
// set, such as the project archive offered at the exit, that is none of it).
class FuoriDallInsieme {
public:
    FuoriDallInsieme();
    ~FuoriDallInsieme();
    FuoriDallInsieme(const FuoriDallInsieme&) = delete;
    FuoriDallInsieme& operator=(const FuoriDallInsieme&) = delete;

private:
    InsiemeDiFile* sospeso_;
};

// One file of a set: its path and the producer of its contents, as
// SostituisciFileCon takes them.
struct FileDellInsieme {
    std::string percorso;
    std::function<Esito(const ScriviPezzo&)> produci;
};
// Writes the files as one set (InsiemeDiFile): all replaced, or, on any
// failure, none, with the failure naming the file not written.
Esito SostituisciInsieme(const std::vector<FileDellInsieme>& files);

// True when `percorso` names an existing regular file (links followed; a
// folder is not found, silently). Sets Mod.AnnullaOperazione to 0 first. When
// the path cannot be examined it returns false and sets
// Mod.AnnullaOperazione to -1: a folder of the path that does not exist, a
// drive letter included (error 52), shows "Drive o percorso non trovato.";
// a folder the user may not read (error 75) shows the permission message,
// its lines joined by line feeds, naming the path in Italian only; other
// errors show nothing. A missing file in an existing folder, and an empty
// path, are simply false.
bool EsistePercorso(const std::string& percorso);

// True when `percorso` names an existing folder (links followed).
bool EsisteCartella(const std::string& percorso);

// Creates the folder `percorso` (PercorsoRisolto: where a write into it
// goes) when it does not exist; an existing folder is left as it is. Only the last level is created: a missing parent is an
// error. Returns the system's error (none when the folder is there).
std::error_code CreaCartella(const std::string& percorso);

}  // namespace vantora
