// Progress of a calculation and its stop in the batch host: one line on
// standard error, rewritten in place, while a run lasts more than a second
// and standard error is a terminal (likewise while a file takes more than a
// second to write); an interrupt (Ctrl+C) stops the run in progress as the
// calculation window's stop does.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "core/progress.h"

namespace vantora {

// "calcolo di tipo K: P% (hh:mm:ss)" ("calculation kind K: ..." in English,
// Mod.LinguaInglese): P the whole percent of `fatti` over `totale` (0 when
// there is no total), the elapsed time in whole seconds. With a phase:
// "calcolo di tipo K, fase N/M name: P% (hh:mm:ss)" ("calculation kind K,
// phase N/M name: ..."), P of the whole run.
std::string RigaAvanzamento(int tipo, long fatti, long totale, double secondi);
std::string RigaAvanzamento(int tipo, long fatti, long totale, double secondi, int fase, int fasi,
                            const std::string& nomeFase);

class AvanzamentoTerminale : public InterfacciaAvanzamento {
public:
    using Orologio = std::function<double()>;  // seconds from any fixed origin

    // `attivo` false writes nothing (standard error is not a terminal).
    AvanzamentoTerminale(int tipo, std::ostream& out, bool attivo, Orologio orologio = {});
    ~AvanzamentoTerminale() override;

    // After the first second, at most five lines a second, each written over
    // the one before ("\r" and the line, padded to the last one's length).
    void Avanza(long fatti, long totale) override;
    // The line names the phase from now on; shown at once when a line is
    // already on the terminal.
    void Fase(int numero, int di, const std::string& nome) override;
    // Clears the line, if one was written.
    void Chiudi();

private:
    double Ora() const;

    int tipo_;
    std::ostream& out_;
    bool attivo_;
    Orologio orologio_;
    void Scrivi(const std::string& riga);

    double inizio_ = 0, ultima_ = -1;
    std::size_t lunghezza_ = 0;
    int fase_ = 0, fasi_ = 0;
    std::string nomeFase_;
    long fatti_ = 0, totale_ = 0;
};

// Long writes in the batch host: once a write has lasted `attesa` seconds
// (one by default), one line on standard error, "scrittura di PATH
// (hh:mm:ss)" ("writing PATH (hh:mm:ss)" in English),
// rewritten every second in place while it goes on and cleared when it
// ends, as the progress line is. `attivo` false writes nothing.
class ScrittureTerminale : public InterfacciaLavoroLungo {
public:
    ScrittureTerminale(std::ostream& out, bool attivo, double attesa = 1.0);
    ~ScrittureTerminale() override;
    void Inizia(const std::string& cosa) override;
    void Finisci() override;

private:
    struct Stato;
    std::ostream& out_;
    bool attivo_;
    double attesa_;
    std::unique_ptr<Stato> stato_;
};

// "scrittura di PATH (hh:mm:ss)" ("writing PATH (hh:mm:ss)" in English), the
// elapsed time in whole seconds.
std::string RigaScrittura(const std::string& cosa, double secondi);

// Whether standard error is a terminal.
bool ErroreStandardTerminale();

// From now on an interrupt signal during a run (core/progress.h) requests its
// stop; outside a run, or a second time, it stops the process as
// InstallaArrestoSuSegnali (core/platform/arresto.h) says, which must have
// been called.
void InterrompiCalcoloConSegnale();
// Whether an interrupt was taken for a run: true also when the run ended
// before it reached a step that stops it (the run's own result then says
// nothing of it).
bool InterruzioneRicevuta();

}  // namespace vantora
