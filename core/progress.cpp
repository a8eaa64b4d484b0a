#include "core/progress.h"

#include <atomic>

namespace vantora {
namespace {
InterfacciaAvanzamento* g_avanzamento = nullptr;
std::atomic<long> g_elemento{0};
}  // namespace

void ImpostaAvanzamento(InterfacciaAvanzamento* interfaccia) { g_avanzamento = interfaccia; }

void AvanzamentoCalcolo(long fatti, long totale) {
    if (g_avanzamento != nullptr) g_avanzamento->Avanza(fatti, totale);
}

void NotaElementoInCalcolo(long elemento) { g_elemento.store(elemento, std::memory_order_relaxed); }

long ElementoInCalcolo() { return g_elemento.load(std::memory_order_relaxed); }

}  // namespace vantora
