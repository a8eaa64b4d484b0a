// One libFuzzer target: the entry named by VANTORA_FUZZ_BERSAGLIO.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    // Looked up on the first input only; the pointer stays valid because the target table is
    // itself static. An unknown name aborts at once instead of leaving a null pointer to call
    // through.
    static const vantora::fuzz::Bersaglio* bersaglio = [] {
        const auto* b = vantora::fuzz::TrovaBersaglio(VANTORA_FUZZ_BERSAGLIO);
        if (b == nullptr) {
            std::fprintf(stderr, "no fuzz target named %s\n", VANTORA_FUZZ_BERSAGLIO);
            std::abort();
        }
        return b;
    }();
    bersaglio->entrata(dati, dimensione);
    return 0;
}
