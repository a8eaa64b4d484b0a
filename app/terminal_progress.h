// Progress of a calculation and its stop in the batch host: one line on
// standard error, rewritten in place, while a run lasts more than a second
// and standard error is a terminal; an interrupt (Ctrl+C) stops the run in
// progress as the calculation window's stop does.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

#include "core/progress.h"

namespace vantora {

// "calculation kind K: P% (hh:mm:ss)": P the whole percent of `fatti` over
// `totale` (0 when there is no total), the elapsed time in whole seconds.
std::string RigaAvanzamento(int tipo, long fatti, long totale, double secondi);

class AvanzamentoTerminale : public InterfacciaAvanzamento {
public:
    using Orologio = std::function<double()>;  // seconds from any fixed origin

    // `attivo` false writes nothing (standard error is not a terminal).
    AvanzamentoTerminale(int tipo, std::ostream& out, bool attivo, Orologio orologio = {});
    ~AvanzamentoTerminale() override;

    // After the first second, at most five lines a second, each written over
    // the one before ("\r" and the line, padded to the last one's length).
    void Avanza(long fatti, long totale) override;
    // Clears the line, if one was written.
    void Chiudi();

private:
    double Ora() const;

    int tipo_;
    std::ostream& out_;
    bool attivo_;
    Orologio orologio_;
    double inizio_ = 0, ultima_ = -1;
    std::size_t lunghezza_ = 0;
};

// Whether standard error is a terminal.
bool ErroreStandardTerminale();

// From now on an interrupt signal during a run (core/progress.h) requests its
// stop; outside a run, or a second time, it ends the process as usual.
void InterrompiCalcoloConSegnale();

}  // namespace vantora
