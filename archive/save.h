// Saving the project into a text project archive.
//
// SalvaLavoro decides the target (the current archive, or the path chosen in
// the save dialog) and then writes the archive; SalvaArchivioSu does the
// write to a given path, headless (the batch driver's --save-archive).
//
// The write is all-or-nothing: the whole archive is composed in memory and
// checked first, then written to a temporary file beside the target,
// flushed and renamed over it. On failure "Dati non salvati." ("Data not
// saved.") is shown once with the file and the reason below it, the
// temporary file is removed and an existing archive stays byte for byte as
// it was. The project takes the target's name
// (NomeLavoro, TitoloLavoro, caption) only once the archive is in place.
#pragma once

#include <string>

#include "core/services.h"
#include "core/types.h"

namespace vantora {

// How the save dialog ended.
enum class EsitoDialogoSalva {
    Scelto,     // `nome` holds the chosen full path
    Annullato,  // the user cancelled; `nome` unchanged
    Fallito,    // the dialog failed (its message already shown); `nome` unchanged
};

// The save dialog. `nome` comes in as the proposed file name; once a path is
// chosen it holds the chosen full path, in the case the user gave it (a path
// is never lower-cased: on this platform that would name another file).
class DialogoSalvaArchivio {
public:
    virtual ~DialogoSalvaArchivio() = default;
    virtual EsitoDialogoSalva DialogoSalva(std::string& nome) = 0;
};

// How a save ended: written; nothing written because the dialog was
// cancelled or the filter text or an empty name was chosen; or failed (the
// dialog failed, or the archive could not be written: the message is shown).
enum class EsitoSalvataggio { Salvato, Annullato, Fallito };

// Save (modo 0: straight to the current archive when there is one) or save
// as (any other modo: always through the dialog). The ".vtr" test of the
// current archive's name ignores case.
// A target that is the file the job was read from damaged
// (SostituisceArchivioDanneggiato) is written only on the user's word:
// DomandaSostituisciArchivioDanneggiato is asked, Yes writes it (the file
// then holds the job and is no longer taken as damaged), No shows the save
// dialog for another name (asked again should the same file be chosen),
// Cancel ends the save with nothing written. A target this user may not
// write, may not open or may not replace in its folder is not replaced:
// DomandaArchivioNonSostituibile is asked, Yes shows the save dialog for another name, No ends the save
// (Fallito) with nothing written. A target that is the archive the job was
// read from or last saved to, changed on disk since
// (ArchivioCambiatoSulDisco), is replaced only after Yes to
// DomandaArchivioCambiato; No ends the save (Annullato) with nothing
// written and nothing of the job changed.
EsitoSalvataggio SalvaLavoro(const Integer& modo, DialogoSalvaArchivio& dialogo);

// True when `percorso` names the file that the job in memory was read from
// damaged (ArchivioLettoDanneggiato, archive/archive_outcome.h), however the
// path is written, and that file is still there.
bool SostituisceArchivioDanneggiato(const std::string& percorso);

// The question before a save over that file: the reader's message, the file
// and what the save would drop, then the meaning of the three answers. In
// the program's language; lines joined by CR.
std::string DomandaSostituisciArchivioDanneggiato(const std::string& percorso);

// Writes the archive to `percorso` (a link is kept: the file it points to is
// written) with MaxCombElemento raised to the
// largest NumComb of the elements and, once it is in place, names the
// project after it and refreshes the caption; a write that fails leaves
// MaxCombElemento, as the rest of the job, as it was. An archive that another Vantora process
// holds (core/platform/blocco_archivio.h) is not written and nothing of the
// job changes: "Dati non salvati." with MotivoArchivioInUso; so is one
// under any other program's lock, wherever it runs (a flock, a POSIX lock
// as lockf and fcntl take, an open-file lock), with MotivoArchivioBloccato,
// as no other writer replaces it; so is one this
// user may not open or may not write (PrendiArchivioDaSostituire). The
// archive the job was read from or last saved to, changed on disk since
// (ArchivioCambiatoSulDisco), is not replaced ("Dati non salvati." with
// MotivoArchivioCambiato) unless `ancheSeCambiato` (the user agreed). The hold moves
// to the archive written (its new file is held before it is renamed into
// place; one that cannot be held is written all the same, and
// AvvisaArchivioNonTenuto says so); a save that failed keeps only the hold
// on the job's archive. On failure shows TestoSalvataggioNonRiuscito
// and returns an error (already shown) whose text is the file and the cause.
Esito SalvaArchivioSu(const std::string& percorso, bool ancheSeCambiato = false);

// Takes the hold on the archive `percorso` (PrendiArchivio) and says why it
// may not be replaced: another Vantora process holds it
// (MotivoArchivioInUso), another program holds a lock of any kind on it
// (MotivoArchivioBloccato), this user may not open it so that its hold cannot
// be known (MotivoArchivioNonApribile), this user may not write it
// (MotivoArchivioDiSolaLettura) or its folder (MotivoCartellaNonScrivibile),
// or only its owner may replace it there (MotivoCartellaRiservata); empty
// when it may be replaced.
std::string PrendiArchivioDaSostituire(const std::string& percorso);

// "L'archivio <file> è di sola lettura: non è stato sostituito." (or its
// English form): the cause after "Dati non salvati.".
std::string MotivoArchivioDiSolaLettura(const std::string& percorso);
// The question of Salva onto a read-only archive, offering Salva con Nome.
std::string DomandaArchivioDiSolaLettura(const std::string& percorso);
// "La cartella <cartella> non è scrivibile da questo utente: l'archivio
// <file> non può esservi salvato." (or its English form): the cause after
// "Dati non salvati." of an archive in a folder this user may not write.
std::string MotivoCartellaNonScrivibile(const std::string& percorso, const std::string& cartella);
// "Il disco della cartella <cartella> è di sola lettura: l'archivio <file>
// non può esservi salvato." (or its English form): the cause after "Dati
// non salvati." of an archive on a disk mounted read-only, new or not.
std::string MotivoDiscoDiSolaLettura(const std::string& percorso, const std::string& cartella);
// "Nella cartella <cartella> solo il proprietario di un file può
// sostituirlo: l'archivio <file> è di un altro utente e non può essere
// sostituito da questo." (or its English form): the cause after "Dati non
// salvati." of an archive of another user in a folder where only a file's
// owner may replace it (CartellaRiservataAlProprietario).
std::string MotivoCartellaRiservata(const std::string& percorso, const std::string& cartella);
// The question of a save onto an archive that may not be replaced, saying
// why (this user may not open it, so that its hold cannot be known; may not
// write it; may not write its folder) and offering Salva con Nome; empty
// when it may be replaced.
std::string DomandaArchivioNonSostituibile(const std::string& percorso);
// "L'archivio <file> è stato modificato da un altro programma dopo
// l'apertura. Sostituirlo?" (or its English form).
std::string DomandaArchivioCambiato(const std::string& percorso);
// The cause after "Dati non salvati." of a save refused for that reason.
std::string MotivoArchivioCambiato(const std::string& percorso);

// "Dati non salvati." or "Data not saved." (Mod.LinguaInglese not 0).
std::string TestoDatiNonSalvati();
// The message of a save that failed: TestoDatiNonSalvati, then after an
// empty line `motivo`, the file and the reason
// (".../x.vtr: scrittura non riuscita (Operation not permitted)").
std::string TestoSalvataggioNonRiuscito(const std::string& motivo);

}  // namespace vantora
