#include "core/platform/memory.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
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

#if defined(__linux__)
namespace {

// The number a control group's limit file holds; 0 for none ("max", a file
// that is not there or not a number).
std::uint64_t LimiteGruppo(const std::string& file) {
    std::ifstream in(file);
    std::string v;
    if (!(in >> v) || v.empty() || v.find_first_not_of("0123456789") != std::string::npos) return 0;
    try {
        return std::stoull(v);
    } catch (...) {
        return 0;  // past 64 bits: no limit
    }
}

}  // namespace
#endif

std::size_t MemoriaUtilizzabile() {
#if defined(__linux__)
    std::uint64_t m = 0;
    auto minore = [&m](std::uint64_t v) {
        if (v > 0 && (m == 0 || v < m)) m = v;
    };
    const long pagine = sysconf(_SC_PHYS_PAGES), pagina = sysconf(_SC_PAGE_SIZE);
    if (pagine > 0 && pagina > 0) minore(static_cast<std::uint64_t>(pagine) * static_cast<std::uint64_t>(pagina));
    for (const int risorsa : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit l{};
        if (getrlimit(risorsa, &l) == 0 && l.rlim_cur != RLIM_INFINITY) minore(static_cast<std::uint64_t>(l.rlim_cur));
    }
    // The process's groups ("0::/path" for the unified hierarchy,
    // "N:memory:/path" for the memory controller of the older one): the
    // limit of the group and of each group above it, up to the mount point.
    std::ifstream gruppi("/proc/self/cgroup");
    for (std::string riga; std::getline(gruppi, riga);) {
        std::string radice, file;
        std::size_t dove = std::string::npos;
        if (riga.rfind("0::", 0) == 0) {
            radice = "/sys/fs/cgroup";
            file = "/memory.max";
            dove = 3;
        } else if (const std::size_t k = riga.find(":memory:"); k != std::string::npos) {
            radice = "/sys/fs/cgroup/memory";
            file = "/memory.limit_in_bytes";
            dove = k + 8;
        } else {
            continue;
        }
        std::string percorso = riga.substr(dove);
        while (!percorso.empty() && percorso.back() == '/') percorso.pop_back();
        for (;;) {
            minore(LimiteGruppo(radice + percorso + file));
            if (percorso.empty()) break;
            percorso.erase(percorso.rfind('/'));
        }
    }
    return static_cast<std::size_t>(std::min<std::uint64_t>(m, std::numeric_limits<std::size_t>::max()));
#else
    return 0;
#endif
}

}  // namespace vantora
