// The combination table of a mat with 100 bearing combinations (display
// mode 3, with its bar chart) on a mat of 2,000 and of 20,000 elements, in
// one run: "piccolo_ms" and "grande_ms" are the best times of the
// iterations (the machine may be busy), "rapporto" their 20,000 : 2,000
// ratio (at most 12; the table reads the mat's resultant record alone).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/tabella_cmb_caso.h"

namespace {

using namespace vantora;

double Tempo(Long n) {
    bench_voci::GeneraPlateaCmb(n);
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(bench_voci::CasoTabellaCmbElemento());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_TabellaCmbElemento(benchmark::State& state) {
    double piccolo = 1e30, grande = 1e30;
    for (auto _ : state) {
        piccolo = std::min(piccolo, Tempo(2000));
        grande = std::min(grande, Tempo(20000));
    }
    state.counters["piccolo_ms"] = 1000 * piccolo;
    state.counters["grande_ms"] = 1000 * grande;
    state.counters["rapporto"] = grande / piccolo;
}
BENCHMARK(BM_TabellaCmbElemento)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
