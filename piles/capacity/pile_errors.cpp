#include "piles/capacity/pile_errors.h"

#include <stdexcept>

#include "core/checked_math.h"
#include "core/platform/messages.h"

namespace vantora {

int NumeroErrorePalo(const std::exception& e) {
    if (const auto* calcolo = dynamic_cast<const ErroreCalcolo*>(&e)) return calcolo->numero();
    if (dynamic_cast<const std::out_of_range*>(&e) != nullptr) return kErrorePaliIndice;
    return kErroreArgomento;
}

void MostraErrorePalo(const std::string& tag, const std::exception& e, const std::string& coda) {
    MostraMessaggio(TestoErroreCalcolo(tag, NumeroErrorePalo(e)) + coda, kTitoloErroriPali, Icona::Avviso,
                    Pulsanti::Ok);
}

}  // namespace vantora
