#include "core/platform/memory.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vantora {

void PagineGrandi(void* p, std::size_t n) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kPagina = std::uintptr_t{2} << 20;
    if (n < 2 * kPagina) return;
    const auto inizio = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t a = (inizio + kPagina - 1) & ~(kPagina - 1);
    const std::uintptr_t b = (inizio + n) & ~(kPagina - 1);
    if (b > a) (void)madvise(reinterpret_cast<void*>(a), b - a, MADV_HUGEPAGE);
#else
    (void)p;
    (void)n;
#endif
}

}  // namespace vantora
