#include "app/terminal_progress.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ostream>

namespace vantora {

std::string RigaAvanzamento(int tipo, long fatti, long totale, double secondi) {
    long percento = 0;
    if (totale > 0)
        percento = static_cast<long>(
            std::clamp(static_cast<double>(fatti) * 100.0 / static_cast<double>(totale), 0.0, 100.0));
    const long s = secondi > 0 ? static_cast<long>(secondi) : 0;
    char tempo[32];
    std::snprintf(tempo, sizeof tempo, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    return "calculation kind " + std::to_string(tipo) + ": " + std::to_string(percento) + "% (" + tempo + ")";
}

AvanzamentoTerminale::AvanzamentoTerminale(int tipo, std::ostream& out, bool attivo, Orologio orologio)
    : tipo_(tipo), out_(out), attivo_(attivo), orologio_(std::move(orologio)) {
    inizio_ = Ora();
}

AvanzamentoTerminale::~AvanzamentoTerminale() { Chiudi(); }

double AvanzamentoTerminale::Ora() const {
    if (orologio_) return orologio_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void AvanzamentoTerminale::Avanza(long fatti, long totale) {
    if (!attivo_) return;
    const double ora = Ora();
    if (ora - inizio_ < 1.0) return;
    if (ultima_ >= 0 && ora - ultima_ < 0.2) return;
    ultima_ = ora;
    std::string riga = RigaAvanzamento(tipo_, fatti, totale, ora - inizio_);
    const std::size_t l = riga.size();
    if (riga.size() < lunghezza_) riga.append(lunghezza_ - riga.size(), ' ');
    lunghezza_ = l;
    out_ << '\r' << riga << std::flush;
}

void AvanzamentoTerminale::Chiudi() {
    if (lunghezza_ == 0) return;
    out_ << '\r' << std::string(lunghezza_, ' ') << '\r' << std::flush;
    lunghezza_ = 0;
}

bool ErroreStandardTerminale() { return ::isatty(STDERR_FILENO) == 1; }

namespace {

extern "C" void SuInterruzione(int segnale) {
    if (CalcoloInCorso() && !InterruzioneRichiesta()) {
        RichiediInterruzione();
        return;
    }
    std::signal(segnale, SIG_DFL);
    std::raise(segnale);
}

}  // namespace

void InterrompiCalcoloConSegnale() { std::signal(SIGINT, SuInterruzione); }

}  // namespace vantora
