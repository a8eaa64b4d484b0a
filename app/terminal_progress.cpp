/*
 * Writes one-line progress reports that are rewritten in place with a carriage return, and turns
 * an interrupt during a calculation into a stop request. Calculation progress is drawn on the
 * caller's own thread, whenever it reports counts or a new phase. A long file write reports
 * nothing while it lasts, so a second thread draws its line between Inizia and Finisci. Both
 * remember the length of the last line, to blank out what a shorter one would leave behind and to
 * clear it at the end.
 */
#include "app/terminal_progress.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <csignal>
#include <cstdio>
#include <ostream>

#include "core/numtext.h"
#include "core/platform/arresto.h"

namespace vantora {

std::string RigaAvanzamento(int tipo, long fatti, long totale, double secondi) {
    long percento = 0;
    // Without a positive total the percent stays 0, which avoids a division by zero. The cast
    // drops the fraction: 999 of 1000 gives 99, so 100 appears only once the count reaches the
    // total.
    if (totale > 0)
        percento = static_cast<long>(
            std::clamp(static_cast<double>(fatti) * 100.0 / static_cast<double>(totale), 0.0, 100.0));
    const long s = secondi > 0 ? static_cast<long>(secondi) : 0;
    char tempo[32];
    std::snprintf(tempo, sizeof tempo, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    return InLingua("calcolo di tipo ", "calculation kind ") + std::to_string(tipo) + ": " + std::to_string(percento) +
           "% (" + tempo + ")";
}

std::string RigaAvanzamento(int tipo, long fatti, long totale, double secondi, int fase, int fasi,
                            const std::string& nomeFase) {
    std::string riga = RigaAvanzamento(tipo, fatti, totale, secondi);
    if (fase < 1) return riga;
    const std::string testa = InLingua("calcolo di tipo ", "calculation kind ") + std::to_string(tipo);
    // The short line starts with this same `testa`, so cutting that many characters leaves ": P%
    // (hh:mm:ss)" to follow the phase. Both texts must stay identical.
    return testa + InLingua(", fase ", ", phase ") + std::to_string(fase) + "/" + std::to_string(fasi) + " " + nomeFase +
           riga.substr(testa.size());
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
    // Kept even when no line is drawn below, because Fase redraws with the latest counts.
    fatti_ = fatti;
    totale_ = totale;
    const double ora = Ora();
    if (ora - inizio_ < 1.0) return;
    // A negative `ultima_` means that nothing was drawn yet. Calls at 1.0, 1.1 and 1.25 seconds
    // draw the first and the third.
    if (ultima_ >= 0 && ora - ultima_ < 0.2) return;
    ultima_ = ora;
    Scrivi(RigaAvanzamento(tipo_, fatti, totale, ora - inizio_, fase_, fasi_, nomeFase_));
}

void AvanzamentoTerminale::Fase(int numero, int di, const std::string& nome) {
    fase_ = numero;
    fasi_ = di;
    nomeFase_ = nome;
    if (attivo_ && lunghezza_ > 0)
        Scrivi(RigaAvanzamento(tipo_, fatti_, totale_, Ora() - inizio_, fase_, fasi_, nomeFase_));
}

void AvanzamentoTerminale::Scrivi(const std::string& testo) {
    std::string riga = testo;
    // The length is taken before padding: a line of 40 after one of 45 gets 5 blanks but is
    // remembered as 40.
    const std::size_t l = riga.size();
    if (riga.size() < lunghezza_) riga.append(lunghezza_ - riga.size(), ' ');
    lunghezza_ = l;
    out_ << '\r' << riga << std::flush;
}

void AvanzamentoTerminale::Chiudi() {
    // Zero means no line is showing, so the destructor may call this again after an explicit call.
    if (lunghezza_ == 0) return;
    out_ << '\r' << std::string(lunghezza_, ' ') << '\r' << std::flush;
    lunghezza_ = 0;
}

std::string RigaScrittura(const std::string& cosa, double secondi) {
    const long s = secondi > 0 ? static_cast<long>(secondi) : 0;
    char tempo[32];
    std::snprintf(tempo, sizeof tempo, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    return InLingua("scrittura di ", "writing ") + cosa + " (" + tempo + ")";
}

// The thread that writes the line while the main thread writes the file.
struct ScrittureTerminale::Stato {
    std::mutex m;
    std::condition_variable cv;
    bool fine = false;
    std::thread filo;
};

ScrittureTerminale::ScrittureTerminale(std::ostream& out, bool attivo, double attesa)
    : out_(out), attivo_(attivo), attesa_(attesa) {}

ScrittureTerminale::~ScrittureTerminale() { Finisci(); }

void ScrittureTerminale::Inizia(const std::string& cosa) {
    // While a write is being shown, a further call is ignored and the first name stays until
    // Finisci.
    if (!attivo_ || stato_) return;
    stato_ = std::make_unique<Stato>();
    Stato& st = *stato_;
    // The name is copied into the thread, which may outlast the caller's string; `st` can be a
    // reference because Finisci joins before releasing it.
    st.filo = std::thread([this, &st, cosa] {
        using Orologio = std::chrono::steady_clock;
        const auto inizio = Orologio::now();
        auto prossima = inizio + std::chrono::duration_cast<Orologio::duration>(std::chrono::duration<double>(attesa_));
        std::size_t lunghezza = 0;
        std::unique_lock<std::mutex> l(st.m);
        // The wait yields false when the deadline passes, which draws a line, and true once `fine`
        // is set, which ends the loop.
        while (!st.cv.wait_until(l, prossima, [&st] { return st.fine; })) {
            std::string riga = RigaScrittura(cosa, std::chrono::duration<double>(Orologio::now() - inizio).count());
            const std::size_t n = riga.size();
            if (n < lunghezza) riga.append(lunghezza - n, ' ');
            lunghezza = n;
            out_ << '\r' << riga << std::flush;
            // Counted from the previous deadline, not from now, so drawing time does not add up as
            // drift.
            prossima += std::chrono::seconds(1);
        }
        if (lunghezza > 0) out_ << '\r' << std::string(lunghezza, ' ') << '\r' << std::flush;
    });
}

void ScrittureTerminale::Finisci() {
    if (!stato_) return;
    {
        // Setting the flag under the lock keeps the change from falling between the thread's check
        // and its sleep, where the wake-up would be missed until the next deadline.
        const std::lock_guard<std::mutex> l(stato_->m);
        stato_->fine = true;
    }
    stato_->cv.notify_all();
    // The join must come before the reset: the thread still uses the state, and destroying a
    // joinable thread ends the process.
    stato_->filo.join();
    stato_.reset();
}

bool ErroreStandardTerminale() { return ::isatty(STDERR_FILENO) == 1; }

namespace {

// An interrupt during a run requests its stop; the handler of
// core/platform/arresto.h does the rest.
std::atomic<bool> g_interruzioneRicevuta{false};
// The flag is stored from a signal handler, where an atomic that relied on a lock could deadlock.
static_assert(std::atomic<bool>::is_always_lock_free);

bool SuInterruzione(int segnale) {
    // Only the first interrupt of a running calculation is taken here; false leaves every other
    // signal to the installed handler.
    if (segnale == SIGINT && CalcoloInCorso() && !InterruzioneRichiesta()) {
        g_interruzioneRicevuta.store(true);
        RichiediInterruzione();
        return true;
    }
    return false;
}

}  // namespace

bool InterruzioneRicevuta() { return g_interruzioneRicevuta.load(); }

void InterrompiCalcoloConSegnale() { ImpostaPresaSegnale(SuInterruzione); }

}  // namespace vantora
