// The readers as the fuzzers and the replay test drive them. Each entry takes
// the bytes of one file, puts them where the program would find them, loads
// them through the program's own staged path (the start-up with its launch
// keyword, the archive load, the stratigraphy archive, the pile files) and,
// when the load succeeds, runs the calculations the model allows on one
// thread (kinds 1, 2 and 4 at least), with the combinations capped so that
// one input stays fast. An entry never throws; what it must never do is
// crash, hang or run out of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantora::fuzz {

struct Bersaglio {
    const char* nome;  // the target's name: its fuzzer, its seed and fault folders
    void (*entrata)(const std::uint8_t* dati, std::size_t dimensione);
};

// Every target, in a fixed order.
const std::vector<Bersaglio>& Bersagli();

// The target named `nome`; nullptr when there is none.
const Bersaglio* TrovaBersaglio(const std::string& nome);

}  // namespace vantora::fuzz
