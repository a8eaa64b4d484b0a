// The stop on SIGINT or SIGTERM: every temporary file the process is writing
// is removed, each file being replaced stays as it was, and standard error
// says which files were written before the stop and which were left as they
// were. The process then ends with 128 plus the signal's number (130 for
// SIGINT, 143 for SIGTERM).
//
// The handler touches only fixed-size records kept by the writers
// (SostituisciFileCon and the settings file) and calls only
// async-signal-safe functions. It runs on the thread that installed it: a
// signal delivered to another thread is passed on to that one, so that the
// records it reads are those of a writer paused between two steps.
#pragma once

#include <string>
#include <vector>

namespace vantora {

// Installs the handler for SIGINT and SIGTERM on the calling thread (the
// program's main thread). `programma` begins the message ("vantora-calc: ...").
// SIGXFSZ is ignored: a write beyond the file-size limit then fails as a
// refused write (EFBIG) and the program goes on. A program started from here
// should have it back to its default.
void InstallaArrestoSuSegnali(const char* programma);

// The text of a stop begins on a line of its own: on a terminal always, and
// otherwise when the last byte written to standard error through std::cerr
// or std::clog did not end a line, or when standard output goes to the same
// file and was written to after standard error. Call once at the start of
// main, before anything is written: std::cout, std::cerr and std::clog then
// pass their bytes on as before, noting where each write ended.
void SeguiFineRigaStandard();

// The language of the stop text from now on, once the program has settled
// the language of its session: Italian ("vantora-calc: arrestato da SIGINT;
// nulla è stato scritto") or English ("vantora-calc: stopped by SIGINT;
// nothing was written"). Until it is called the text is the English one.
// The handler reads it lock-free.
void ImpostaLinguaArresto(bool inglese);

// Whether a line of standard error may be open now, as SeguiFineRigaStandard
// follows it (a terminal aside): a stop text that the program writes itself
// then begins with a line end. Async-signal-safe.
bool RigaErroreAperta();

// Asked first by the handler: true when it takes the signal itself (a run
// in progress that stops at its next step), and the process goes on. Must be
// async-signal-safe. Null: every signal stops the process.
using PresaSegnale = bool (*)(int segnale);
void ImpostaPresaSegnale(PresaSegnale presa);

// Stops the process as the handler does (for a handler of the program's own
// that does not take the signal). Never returns.
[[noreturn]] void ArrestaPerSegnale(int segnale);

// A temporary file being written, recorded from before it is made until it
// is renamed over `destinazione` or removed: a stop in between removes it.
// Paths longer than the records hold are written without a record.
class TemporaneoRegistrato {
public:
    TemporaneoRegistrato(const std::string& temporaneo, const std::string& destinazione);
    ~TemporaneoRegistrato();
    TemporaneoRegistrato(const TemporaneoRegistrato&) = delete;
    TemporaneoRegistrato& operator=(const TemporaneoRegistrato&) = delete;

    // Call just before the rename; after it, Rinominato() once it succeeded
    // (the destination is then listed as written, when `elencare`).
    void PrimaDellaSostituzione();
    void Rinominato(bool elencare);

private:
    int posto_ = -1;
};

// A folder the program made for files it is to write (an output folder and
// each folder above it that it made), for the file system. A stop removes
// every folder recorded that is still empty, the last made first: a stopped
// write leaves no folder of its own behind. Folders beyond the records'
// room are not recorded.
void RegistraCartellaCreata(const std::string& cartella);
// Removes every recorded folder that is still empty, the last made first,
// and forgets them all: for a program that ends with a write refused or
// failed. A folder that holds anything stays.
void RimuoviCartelleCreateVuote();

// The files written by SostituisciFileCon so far, in order (as named to it).
std::vector<std::string> FileScrittiFinora();

// The message of a stop: "<programma>: stopped by <segnale>; ..." with the
// files written so far, one a line (no final line end), in the language of
// ImpostaLinguaArresto as the handler's.
std::string TestoArresto(const std::string& programma, const std::string& segnale);

}  // namespace vantora
