// Progress of a calculation: the calculation window shows it with a bar and
// lets the user interface breathe once per element; the batch host ignores it.
#pragma once

#include <string>
#include <vector>

namespace vantora {

class InterfacciaAvanzamento {
public:
    virtual ~InterfacciaAvanzamento() = default;
    // `fatti` of `totale` units done.
    virtual void Avanza(long fatti, long totale) = 0;
    // A run of several phases begins phase `numero` of `di` (from 1), named
    // in the program's language; Avanza then counts the whole run. A run of
    // one phase never calls it.
    virtual void Fase(int /*numero*/, int /*di*/, const std::string& /*nome*/) {}
};

// The interface in use; none (nothing shown) until the host sets one.
void ImpostaAvanzamento(InterfacciaAvanzamento* interfaccia);
// Reports progress through the interface in use, if any; then, on the run's
// thread, throws CalcoloInterrotto when a stop was requested. Within a phase
// (below) `fatti` of `totale` counts the phase, and the interface is told
// the corresponding part of the whole run: fatti/totale of the phase's share
// after the shares of the phases before it, out of kUnitaFasi.
void AvanzamentoCalcolo(long fatti, long totale);

// Phases of a run whose parts are counted in different units (elements,
// then points): the run declares its phases, each with its share of the
// whole (any positive weights), then begins each one in turn; the progress
// it reports within a phase never goes back on the whole. Only on the
// run's thread. FineFasi (also when the run ends by an exception: see
// FasiCalcolo) returns to plain counts.
inline constexpr long kUnitaFasi = 10000;
struct FaseDichiarata {
    std::string nome;
    double peso = 1;
};
void DichiaraFasi(std::vector<FaseDichiarata> fasi);
// Begins phase `numero` (from 1) and tells the interface its name; its
// progress follows with the run's next report.
void IniziaFase(int numero);
void FineFasi();
// Declares the phases for the lifetime of the object.
class FasiCalcolo {
public:
    explicit FasiCalcolo(std::vector<FaseDichiarata> fasi) { DichiaraFasi(std::move(fasi)); }
    ~FasiCalcolo() { FineFasi(); }
    FasiCalcolo(const FasiCalcolo&) = delete;
    FasiCalcolo& operator=(const FasiCalcolo&) = delete;
};

// Long work outside a run (a hand-back file, the project archive): the host
// shows that it goes on (the desktop program the busy pointer, the batch
// tool a line on a terminal after a second). Guards nest; the host is told
// of the outermost only.
class InterfacciaLavoroLungo {
public:
    virtual ~InterfacciaLavoroLungo() = default;
    // `cosa`: what is being written (a file's path).
    virtual void Inizia(const std::string& cosa) = 0;
    virtual void Finisci() = 0;
};
// The interface in use; none (nothing shown) until the host sets one.
void ImpostaLavoroLungo(InterfacciaLavoroLungo* interfaccia);
class LavoroLungo {
public:
    explicit LavoroLungo(const std::string& cosa);
    ~LavoroLungo();
    LavoroLungo(const LavoroLungo&) = delete;
    LavoroLungo& operator=(const LavoroLungo&) = delete;

private:
    InterfacciaLavoroLungo* interfaccia_ = nullptr;
};

// Stopping a run. A stop is requested (by the calculation window once the
// user confirms it, or by an interrupt signal in the batch host); the next
// progress report on the run's own thread then throws CalcoloInterrotto,
// so the run ends at the next element or point, and the shared run puts the
// model, the settings, the results and the flags back as they were
// (app/run_calculation.h). Reports from other threads never throw. Not a
// std::exception, so that no handler of a calculation error takes it for
// one.
struct CalcoloInterrotto {};

// Safe from a signal handler (one lock-free atomic store).
void RichiediInterruzione();
bool InterruzioneRichiesta();
// Clears a request; the shared run does so when it starts and ends.
void AzzeraInterruzione();
// The thread whose progress reports may stop the run: the calling thread
// (true) or none (false).
void ImpostaThreadCalcolo(bool questo);
// True between the two (safe from a signal handler).
bool CalcoloInCorso();

// The element (index in Elementi) a run is computing, noted by the run when
// it starts on it, so that a failure that escapes the run (memory running
// out) can name it; 0 when none was noted since the last reset. With several
// threads it is the element one of them started last.
void NotaElementoInCalcolo(long elemento);
long ElementoInCalcolo();

}  // namespace vantora
