// The smoke run of the benchmark programs: with VANTORA_BENCH_PROVA set (as
// their CTest entries run them) every benchmark takes one iteration, so that
// the entry proves the benchmark runs and reports no error, in seconds even
// under the sanitizers. The figures of such a run mean nothing.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace vantora::bench {

inline bool Prova() {
    static const bool prova = std::getenv("VANTORA_BENCH_PROVA") != nullptr;
    return prova;
}

// `n` fixed iterations; one in the smoke run.
inline benchmark::IterationCount Iterazioni(benchmark::IterationCount n) { return Prova() ? 1 : n; }

// A minimum time of `secondi`; in the smoke run one so short that the first
// iteration is the last.
inline double TempoMinimo(double secondi) { return Prova() ? 1e-9 : secondi; }

}  // namespace vantora::bench
