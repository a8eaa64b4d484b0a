// Progress of a calculation: the calculation window shows it with a bar and
// lets the user interface breathe once per element; the batch host ignores it.
#pragma once

namespace vantora {

class InterfacciaAvanzamento {
public:
    virtual ~InterfacciaAvanzamento() = default;
    // `fatti` of `totale` units done.
    virtual void Avanza(long fatti, long totale) = 0;
};

// The interface in use; none (nothing shown) until the host sets one.
void ImpostaAvanzamento(InterfacciaAvanzamento* interfaccia);
// Reports progress through the interface in use, if any; then, on the run's
// thread, throws CalcoloInterrotto when a stop was requested.
void AvanzamentoCalcolo(long fatti, long totale);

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
