#include "core/progress.h"

namespace vantora {
namespace {
InterfacciaAvanzamento* g_avanzamento = nullptr;
}

void ImpostaAvanzamento(InterfacciaAvanzamento* interfaccia) { g_avanzamento = interfaccia; }

void AvanzamentoCalcolo(long fatti, long totale) {
    if (g_avanzamento != nullptr) g_avanzamento->Avanza(fatti, totale);
}

}  // namespace vantora
