/*
 * Passes a run's progress to the interface the host installed and turns a stop request into an
 * exception on the registered calculation thread. Phases rescale each report to a share of the
 * whole run, so they must be declared before one is begun. The state is file-wide, and the stop
 * flag, phase number and current element are atomic. Separate guards announce long work outside a
 * run.
 */
#include "core/progress.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace vantora {
namespace {
InterfacciaAvanzamento* g_avanzamento = nullptr;
std::atomic<long> g_elemento{0};
std::atomic<bool> g_interruzione{false};
static_assert(std::atomic<bool>::is_always_lock_free);
std::thread::id g_threadCalcolo;
std::atomic<bool> g_inCorso{false};
// Phases of the run (DichiaraFasi), the one begun (0: none), and the thread
// that declared them: reports from other threads during phases are not
// shown (the run's thread reports their progress).
std::vector<FaseDichiarata> g_fasi;
std::atomic<int> g_fase{0};  // read by the reports of any thread
std::thread::id g_threadFasi;

// fatti/totale of the phase begun, as a part of the whole run in kUnitaFasi.
long ParteIntera(long fatti, long totale) {
    double prima = 0, tutte = 0, questa = 0;
    const int fase = g_fase.load();
    for (std::size_t i = 0; i < g_fasi.size(); ++i) {
        // A weight of zero or less counts as no share; if no weight is positive, the result is 0
        // instead of a division by zero.
        const double peso = g_fasi[i].peso > 0 ? g_fasi[i].peso : 0.0;
        if (static_cast<int>(i) + 1 < fase) prima += peso;
        if (static_cast<int>(i) + 1 == fase) questa = peso;
        tutte += peso;
    }
    if (tutte <= 0) return 0;
    const double parte = totale > 0 ? std::clamp(static_cast<double>(fatti) / static_cast<double>(totale), 0.0, 1.0) : 0.0;
    // With weights 1 and 3, 50 of 100 in phase 2 gives (1 + 3 * 0.5) / 4 * 10000 = 6250.
    return static_cast<long>(std::floor((prima + questa * parte) / tutte * static_cast<double>(kUnitaFasi)));
}
}  // namespace

void RichiediInterruzione() { g_interruzione.store(true); }
bool InterruzioneRichiesta() { return g_interruzione.load(); }
void AzzeraInterruzione() { g_interruzione.store(false); }
void ImpostaThreadCalcolo(bool questo) {
    // A default id matches no running thread, so passing false disables the throw.
    g_threadCalcolo = questo ? std::this_thread::get_id() : std::thread::id{};
    g_inCorso.store(questo);
}
bool CalcoloInCorso() { return g_inCorso.load(); }

void ImpostaAvanzamento(InterfacciaAvanzamento* interfaccia) { g_avanzamento = interfaccia; }

void DichiaraFasi(std::vector<FaseDichiarata> fasi) {
    g_fasi = std::move(fasi);
    g_fase = 0;
    g_threadFasi = std::this_thread::get_id();
}

void IniziaFase(int numero) {
    if (numero < 1 || numero > static_cast<int>(g_fasi.size())) return;
    g_fase = numero;
    if (g_avanzamento != nullptr)
        g_avanzamento->Fase(numero, static_cast<int>(g_fasi.size()), g_fasi[static_cast<std::size_t>(numero - 1)].nome);
}

void FineFasi() {
    g_fasi.clear();
    g_fase = 0;
}

void AvanzamentoCalcolo(long fatti, long totale) {
    if (g_avanzamento != nullptr) {
        if (g_fase.load() < 1)
            g_avanzamento->Avanza(fatti, totale);
        else if (std::this_thread::get_id() == g_threadFasi)
            g_avanzamento->Avanza(ParteIntera(fatti, totale), kUnitaFasi);
    }
    // Checked outside the interface test, so a run with nothing shown can stop too. The request
    // stays set until AzzeraInterruzione.
    if (g_interruzione.load() && g_threadCalcolo != std::thread::id{} && std::this_thread::get_id() == g_threadCalcolo)
        throw CalcoloInterrotto();
}

namespace {
InterfacciaLavoroLungo* g_lavoroLungo = nullptr;
int g_lavoriLunghi = 0;  // guards alive
}  // namespace

void ImpostaLavoroLungo(InterfacciaLavoroLungo* interfaccia) { g_lavoroLungo = interfaccia; }

LavoroLungo::LavoroLungo(const std::string& cosa) {
    // The count rises even with no interface set, so one installed while a guard is alive hears
    // nothing from nested guards.
    if (g_lavoriLunghi++ == 0 && g_lavoroLungo != nullptr) {
        interfaccia_ = g_lavoroLungo;
        interfaccia_->Inizia(cosa);
    }
}

LavoroLungo::~LavoroLungo() {
    --g_lavoriLunghi;
    // Only the guard that called Inizia holds a pointer, so Finisci reaches that same interface
    // even if another was set since.
    if (interfaccia_ != nullptr) interfaccia_->Finisci();
}

void NotaElementoInCalcolo(long elemento) { g_elemento.store(elemento, std::memory_order_relaxed); }

long ElementoInCalcolo() { return g_elemento.load(std::memory_order_relaxed); }

}  // namespace vantora
