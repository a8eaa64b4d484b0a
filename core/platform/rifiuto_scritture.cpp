#include "core/platform/rifiuto_scritture.h"

#include <atomic>
#include <mutex>

namespace vantora {
namespace {

std::mutex guardia;
int restanti = 0;  // files still to write before the refused one; 0: none refused
int erroreImposto = 0;
std::atomic<long> rifiutate{0};

}  // namespace

void RifiutaEnnesimaScrittura(int n, int errore) {
    const std::lock_guard<std::mutex> blocco(guardia);
    restanti = n > 0 ? n : 0;
    erroreImposto = n > 0 ? errore : 0;
}

long ScrittureRifiutate() { return rifiutate.load(); }

namespace interno {

int ErroreImpostoAlFile() {
    const std::lock_guard<std::mutex> blocco(guardia);
    if (restanti <= 0) return 0;
    if (--restanti > 0) return 0;
    const int e = erroreImposto;
    erroreImposto = 0;
    if (e != 0) ++rifiutate;
    return e;
}

}  // namespace interno
}  // namespace vantora
