#include "core/progress.h"

#include <atomic>
#include <thread>

namespace vantora {
namespace {
InterfacciaAvanzamento* g_avanzamento = nullptr;
std::atomic<long> g_elemento{0};
std::atomic<bool> g_interruzione{false};
static_assert(std::atomic<bool>::is_always_lock_free);
std::thread::id g_threadCalcolo;
std::atomic<bool> g_inCorso{false};
}  // namespace

void RichiediInterruzione() { g_interruzione.store(true); }
bool InterruzioneRichiesta() { return g_interruzione.load(); }
void AzzeraInterruzione() { g_interruzione.store(false); }
void ImpostaThreadCalcolo(bool questo) {
    g_threadCalcolo = questo ? std::this_thread::get_id() : std::thread::id{};
    g_inCorso.store(questo);
}
bool CalcoloInCorso() { return g_inCorso.load(); }

void ImpostaAvanzamento(InterfacciaAvanzamento* interfaccia) { g_avanzamento = interfaccia; }

void AvanzamentoCalcolo(long fatti, long totale) {
    if (g_avanzamento != nullptr) g_avanzamento->Avanza(fatti, totale);
    if (g_interruzione.load() && g_threadCalcolo != std::thread::id{} && std::this_thread::get_id() == g_threadCalcolo)
        throw CalcoloInterrotto();
}

void NotaElementoInCalcolo(long elemento) { g_elemento.store(elemento, std::memory_order_relaxed); }

long ElementoInCalcolo() { return g_elemento.load(std::memory_order_relaxed); }

}  // namespace vantora
