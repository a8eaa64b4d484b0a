// The settlement run's stresses and settlements (its heaviest work) on a
// generated mat: square elements of 100 cm on a regular grid (2,500 and
// 10,000 elements, 4 points each), 8 layers, 20 settlement combinations,
// overlapping bulbs, stress-percentage criterion, oedometric settlements.
//
// Every point of the mat acts as a corner, but only an evenly spaced sample
// of points is computed (the others are put in a state the run skips), so
// that the reference order stays measurable; the counters give the time per
// computed point and the time extrapolated to every point of the mat.
//   Riferimento: the reference order (combination, level, cell), 1 thread.
//   Veloce/1:    influences once per (point, level, cell), 1 thread.
//   Veloce/0:    the same on all cores.
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"
#include "shallow/settlement/settlement_points.h"
#include "shallow/settlement/settlement_run.h"
#include "shallow/settlement/stress_increments.h"
#include "tests/shallow/settlement_test_support.h"

namespace {

using namespace vantora;
using vantora::test::ModelloCedimenti;
using vantora::test::SuoloCedimenti;

constexpr Long kCombinazioni = 20;

struct Lavoro {
    Vettore<PuntoCedimento> punti;  // after the first pass, sample marked
    long tutti = 0;
    long campione = 0;
};

// The mat of n x n elements with its first pass done and `campione` points
// left to compute.
Lavoro Prepara(Long lato, long campione) {
    ModelloCedimenti m;
    std::vector<std::pair<Single, Terreno>> strati;
    for (Long k = 1; k <= 8; ++k)
        strati.push_back({250, SuoloCedimenti(k, k % 2 == 0 ? 1 : 2, 80 + 40 * k, 60 + 50 * k, 0.3f)});
    m.Stratigrafia(1, 350, strati);
    std::vector<Long> cmb;
    for (Long c = 1; c <= kCombinazioni; ++c) cmb.push_back(c);
    m.Prepara(lato * lato, kCombinazioni, cmb);
    const Long nodo = ModelloCedimenti::Nodi(lato, lato, 100, 0, 0, 1);
    ModelloCedimenti::Platea(1, lato, lato, nodo, 1, 100, 80, 1, -0.9f);
    ModelloCedimenti::ElencoSup();
    m.messaggi.messaggi.clear();
    Lavoro w;
    w.tutti = PosaPuntiCedimenti();
    const long passo = std::max<long>(1, w.tutti / campione);
    for (Long p = 1; p <= w.tutti; ++p)
        if ((p - 1) % passo != 0) Ris.PuntiCedimento[p].CodiciErrore[0] = kStatoBaseOltreStratigrafia;
        else ++w.campione;
    w.punti = Ris.PuntiCedimento;
    return w;
}

void Contatori(benchmark::State& state, const Lavoro& w) {
    state.counters["punti"] = static_cast<double>(w.campione);
    state.counters["s_per_punto"] =
        benchmark::Counter(static_cast<double>(w.campione), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
    state.counters["s_tutti_estrapolati"] = benchmark::Counter(
        static_cast<double>(w.campione) / static_cast<double>(w.tutti),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["core"] = static_cast<double>(std::thread::hardware_concurrency());
}

void BM_Riferimento(benchmark::State& state) {
    const Lavoro w = Prepara(state.range(0), state.range(1));
    const ContestoTensioni tensioni;
    const ImpostazioniCedimenti imp = ImpostazioniCedimenti::Correnti();
    for (auto _ : state) {
        state.PauseTiming();
        Ris.PuntiCedimento = w.punti;
        state.ResumeTiming();
        const TabelleCedimenti t = TabelleCedimenti::Correnti();
        for (Long p = 1; p <= Ris.PuntiCedimento.limite(); ++p)
            if (Ris.PuntiCedimento[p].CodiciErrore[0] < 1) IncrementiTensioneSuperficiali(p, tensioni, imp, t);
    }
    Contatori(state, w);
}

void BM_Veloce(benchmark::State& state) {
    const Lavoro w = Prepara(state.range(0), state.range(1));
    const ContestoTensioni tensioni;
    const ImpostazioniCedimenti imp = ImpostazioniCedimenti::Correnti();
    for (auto _ : state) {
        state.PauseTiming();
        Ris.PuntiCedimento = w.punti;
        state.ResumeTiming();
        IncrementiTensioneTuttiPunti(tensioni, imp, TabelleCedimenti::Correnti(), static_cast<int>(state.range(2)));
    }
    Contatori(state, w);
}

// (elements per side, sample of points[, threads: 1 or 0 = all cores])
BENCHMARK(BM_Riferimento)->Args({50, 8})->Args({100, 4})->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Veloce)->Args({50, 256, 1})->Args({50, 256, 0})->Args({100, 128, 1})->Args({100, 128, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
