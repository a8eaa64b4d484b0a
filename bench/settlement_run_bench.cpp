// The settlement run's stresses and settlements (its heaviest work) on a
// generated mat: square elements of 100 cm on a regular grid (2,500 and
// 10,000 elements, 4 points each), 8 layers, 20 settlement combinations,
// overlapping bulbs, stress-percentage criterion, oedometric settlements.
//
// Every point of the mat acts as a corner, but only an evenly spaced sample
// of points is computed (the others are put in a state the run skips), so
// that the reference order stays measurable; the counters give the time per
// computed point and the time extrapolated to every point of the mat.
//   Riferimento:  the reference order (combination, level, cell), 1 thread.
//   Veloce/../1:  influences once per (point, level, cell), 1 thread.
//   Veloce/../n:  the same on n threads (0: all cores).
//   Veloce/../0/0 with no point sampled: the sequential part of the pass
//                 (snapshot of the corners and per-thread tables).
//   PlateaIntera: every point of a whole mat, see there.
//   PlateaGrandeCache: a large mat with the caches of repeated influences
//                 against every influence integrated, see there.
//
// A point of the 10,000-element mat costs tens of milliseconds, so the
// sample holds exactly `campione` points, a multiple of the thread counts:
// one point more than a multiple would leave every thread but one idle for
// the last point and understate the parallel speed-up.
//
// Parallel figures on a shared machine: the wall time also counts the time
// other processes take the cores. The counters tell the two apart, from the
// process's own accounting over the timed pass: cpu_s (CPU seconds of all
// threads), core_ottenuti (cpu_s / wall time: the cores the pass actually
// had), cpu_per_punto (grows with the thread count if the threads contend
// for memory or share cache lines), cambi_volontari (a thread blocking:
// lock, wait, allocation that sleeps) and cambi_involontari (a thread taken
// off its core by another process). The speed-up the code itself gives on n
// threads is about (cpu_per_punto on 1 thread / cpu_per_punto on n) x n when
// cambi_volontari stays near the thread count.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "bench/smoke.h"
#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/settings_defaults.h"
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
    Imp = Impostazioni{};
    ImpostazioniPredefinite();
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
    // Exactly min(campione, tutti) points, evenly spaced from point 1.
    std::vector<char> scelto(static_cast<std::size_t>(w.tutti) + 1, 0);
    const long n = std::min(campione, w.tutti);
    for (long k = 0; k < n; ++k) scelto[static_cast<std::size_t>(1 + k * w.tutti / n)] = 1;
    for (Long p = 1; p <= w.tutti; ++p)
        if (!scelto[static_cast<std::size_t>(p)]) Ris.PuntiCedimento[p].CodiciErrore[0] = kStatoBaseOltreStratigrafia;
        else ++w.campione;
    w.punti = Ris.PuntiCedimento;
    return w;
}

// The mat's side: 10 elements in the smoke run.
// A square mat of `lato` x `lato` cells from (130, 70) on `strati` layers
// of 250 cm, six combinations: its settlement points as laid, before a run.
Vettore<PuntoCedimento> PosaPlatea(ModelloCedimenti& m, Long lato, Long numStrati) {
    std::vector<std::pair<Single, Terreno>> strati;
    for (Long k = 1; k <= numStrati; ++k)
        strati.push_back({250, SuoloCedimenti(k, k % 2 == 0 ? 1 : 2, 80 + 40 * k, 60 + 50 * k, 0.3f)});
    m.Stratigrafia(1, 350, strati);
    constexpr Long kCmb = 6;
    std::vector<Long> cmb;
    for (Long c = 1; c <= kCmb; ++c) cmb.push_back(c);
    m.Prepara(lato * lato, kCmb, cmb);
    const Long nodo = ModelloCedimenti::Nodi(lato, lato, 150, 130, 70, 1);
    ModelloCedimenti::Platea(1, lato, lato, nodo, 1, 150, 80, 1, -0.9f);
    ModelloCedimenti::ElencoSup();
    m.messaggi.messaggi.clear();
    (void)PosaPuntiCedimenti();
    return Ris.PuntiCedimento;
}

Long Lato(const benchmark::State& state) { return bench::Prova() ? 10 : state.range(0); }

void Contatori(benchmark::State& state, const Lavoro& w) {
    state.counters["punti"] = static_cast<double>(w.campione);
    state.counters["core"] = static_cast<double>(std::thread::hardware_concurrency());
    if (w.campione == 0) return;
    state.counters["s_per_punto"] =
        benchmark::Counter(static_cast<double>(w.campione), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
    state.counters["s_tutti_estrapolati"] = benchmark::Counter(
        static_cast<double>(w.campione) / static_cast<double>(w.tutti),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Riferimento(benchmark::State& state) {
    const Lavoro w = Prepara(Lato(state), state.range(1));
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

// The process's CPU time (every thread, the finished ones included) and its
// context switches.
struct Consumo {
    double cpu = 0;
    double volontari = 0, involontari = 0;

    static Consumo Ora() {
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        Consumo c;
        c.cpu = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                1e-6 * static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
        c.volontari = static_cast<double>(r.ru_nvcsw);
        c.involontari = static_cast<double>(r.ru_nivcsw);
        return c;
    }
};

void BM_Veloce(benchmark::State& state) {
    const Lavoro w = Prepara(Lato(state), state.range(1));
    const ContestoTensioni tensioni;
    const ImpostazioniCedimenti imp = ImpostazioniCedimenti::Correnti();
    Consumo somma;
    double reale = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Ris.PuntiCedimento = w.punti;
        const Consumo prima = Consumo::Ora();
        const auto t0 = std::chrono::steady_clock::now();
        state.ResumeTiming();
        IncrementiTensioneTuttiPunti(tensioni, imp, TabelleCedimenti::Correnti(), static_cast<int>(state.range(2)));
        state.PauseTiming();
        reale += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const Consumo dopo = Consumo::Ora();
        somma.cpu += dopo.cpu - prima.cpu;
        somma.volontari += dopo.volontari - prima.volontari;
        somma.involontari += dopo.involontari - prima.involontari;
        state.ResumeTiming();
    }
    Contatori(state, w);
    const double it = static_cast<double>(state.iterations());
    state.counters["thread"] = static_cast<double>(
        state.range(2) > 0 ? state.range(2) : static_cast<long>(std::max(1u, std::thread::hardware_concurrency())));
    state.counters["cpu_s"] = somma.cpu / it;
    state.counters["core_ottenuti"] = reale > 0 ? somma.cpu / reale : 0.0;
    if (w.campione > 0) state.counters["cpu_per_punto"] = somma.cpu / it / static_cast<double>(w.campione);
    state.counters["cambi_volontari"] = somma.volontari / it;
    state.counters["cambi_involontari"] = somma.involontari / it;
}

// A whole mat of n x n shells of 150 cm (every point computed), 4 layers
// of 250 cm, 6 settlement combinations, on `thread` threads (0: all
// cores). With `confronto` 1 the same pass also runs without sharing (every
// point and influence computed, as before coincident points and repeated
// influences were shared) and the two are compared point by point: the
// counters give both times, their ratio (s_senza_condivisione / s_condivisa)
// and `identici` (1 when every value of every point is the same); on a
// shared machine also the CPU seconds of each pass (every thread), their
// ratio `rapporto_cpu` and the cores the shared pass had (`core_ottenuti`),
// since other processes stretch the wall time of both passes unevenly. The
// mat starts at (130, 70), so it crosses several powers of two in x and y,
// where the rounding of the integration points changes.
void BM_PlateaIntera(benchmark::State& state) {
    const Long lato = Lato(state);
    const bool confronto = state.range(1) != 0;
    const int thread = static_cast<int>(state.range(2));
    ModelloCedimenti m;
    const Vettore<PuntoCedimento> iniziali = PosaPlatea(m, lato, 4);
    const ContestoTensioni tensioni;
    const ImpostazioniCedimenti imp = ImpostazioniCedimenti::Correnti();
    double condivisa = 0, senza = 0, cpuCondivisa = 0, cpuSenza = 0;
    bool identici = true;
    for (auto _ : state) {
        Ris.PuntiCedimento = iniziali;
        Consumo c0 = Consumo::Ora();
        auto t0 = std::chrono::steady_clock::now();
        IncrementiTensioneTuttiPunti(tensioni, imp, TabelleCedimenti::Correnti(), thread, {}, true);
        condivisa += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpuCondivisa += Consumo::Ora().cpu - c0.cpu;
        if (confronto) {
            state.PauseTiming();
            const Vettore<PuntoCedimento> nuovi = Ris.PuntiCedimento;
            Ris.PuntiCedimento = iniziali;
            c0 = Consumo::Ora();
            t0 = std::chrono::steady_clock::now();
            IncrementiTensioneTuttiPunti(tensioni, imp, TabelleCedimenti::Correnti(), thread, {}, false);
            senza += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            cpuSenza += Consumo::Ora().cpu - c0.cpu;
            identici = identici && nuovi == Ris.PuntiCedimento;
            state.ResumeTiming();
        }
    }
    const double it = static_cast<double>(state.iterations());
    state.counters["punti"] = static_cast<double>(iniziali.limite());
    state.counters["s_condivisa"] = condivisa / it;
    state.counters["cpu_condivisa"] = cpuCondivisa / it;
    state.counters["core_ottenuti"] = condivisa > 0 ? cpuCondivisa / condivisa : 0.0;
    if (confronto) {
        state.counters["s_senza_condivisione"] = senza / it;
        state.counters["cpu_senza_condivisione"] = cpuSenza / it;
        state.counters["rapporto"] = condivisa > 0 ? senza / condivisa : 0.0;
        state.counters["rapporto_cpu"] = cpuCondivisa > 0 ? cpuSenza / cpuCondivisa : 0.0;
        state.counters["identici"] = identici ? 1.0 : 0.0;
        if (!identici) state.SkipWithError("the shared and the unshared pass differ");
    }
}

// The peak resident memory of the process so far, in MB.
double PiccoMB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// A large mat of n x n shells of 150 cm as BM_PlateaIntera builds it, but
// on 8 layers of 250 cm (some 40 levels below the base, as a real soil
// column of 20 m gives), on all cores, with the caches of repeated influences as the run decides them
// for the memory this process counts on (`s_cache`) against the same pass
// with no memory for them, every influence integrated (`s_diretta`;
// coincident points are still computed once): the counters give both times,
// their ratio `rapporto` (s_diretta / s_cache), the CPU seconds of each pass
// and their ratio `rapporto_cpu`, `identici` (1 when every value of every
// point is the same), and the process's peak resident memory after the
// direct pass and after the cached one (`mb_picco_diretta`,
// `mb_picco_cache`; the direct pass runs first, so their difference is what
// the caches added).
void BM_PlateaGrandeCache(benchmark::State& state) {
    const Long lato = Lato(state);
    ModelloCedimenti m;
    const Vettore<PuntoCedimento> iniziali = PosaPlatea(m, lato, 8);
    const ContestoTensioni tensioni;
    const ImpostazioniCedimenti imp = ImpostazioniCedimenti::Correnti();
    double conCache = 0, diretta = 0, cpuCache = 0, cpuDiretta = 0, piccoDiretta = 0, piccoCache = 0;
    bool identici = true;
    for (auto _ : state) {
        state.PauseTiming();
        Ris.PuntiCedimento = iniziali;
        Consumo c0 = Consumo::Ora();
        auto t0 = std::chrono::steady_clock::now();
        IncrementiTensioneTuttiPunti(tensioni, imp, TabelleCedimenti::Correnti(), 0, {}, true, 1);
        diretta += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpuDiretta += Consumo::Ora().cpu - c0.cpu;
        piccoDiretta = PiccoMB();
        const Vettore<PuntoCedimento> dirette = Ris.PuntiCedimento;
        Ris.PuntiCedimento = iniziali;
        state.ResumeTiming();
        c0 = Consumo::Ora();
        t0 = std::chrono::steady_clock::now();
        IncrementiTensioneTuttiPunti(tensioni, imp, TabelleCedimenti::Correnti(), 0, {}, true);
        conCache += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpuCache += Consumo::Ora().cpu - c0.cpu;
        state.PauseTiming();
        piccoCache = PiccoMB();
        identici = identici && dirette == Ris.PuntiCedimento;
        state.ResumeTiming();
    }
    const double it = static_cast<double>(state.iterations());
    state.counters["punti"] = static_cast<double>(iniziali.limite());
    state.counters["s_cache"] = conCache / it;
    state.counters["s_diretta"] = diretta / it;
    state.counters["rapporto"] = conCache > 0 ? diretta / conCache : 0.0;
    state.counters["cpu_cache"] = cpuCache / it;
    state.counters["cpu_diretta"] = cpuDiretta / it;
    state.counters["rapporto_cpu"] = cpuCache > 0 ? cpuDiretta / cpuCache : 0.0;
    state.counters["mb_picco_diretta"] = piccoDiretta;
    state.counters["mb_picco_cache"] = piccoCache;
    state.counters["identici"] = identici ? 1.0 : 0.0;
    if (!identici) state.SkipWithError("the cached and the direct pass differ");
}

// (elements per side, sample of points[, threads: 1 or 0 = all cores])
BENCHMARK(BM_Riferimento)->Args({50, 8})->Args({100, 4})->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Veloce)->Args({50, 256, 1})->Args({50, 256, 0})
    ->Args({100, 256, 1})->Args({100, 256, 2})->Args({100, 256, 4})->Args({100, 256, 0})
    ->Args({100, 0, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
// (elements per side, compare with the unshared pass, threads)
BENCHMARK(BM_PlateaIntera)
    ->Args({40, 1, 0})
    ->Args({100, 1, 0})
    ->Args({180, 0, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
// (elements per side)
BENCHMARK(BM_PlateaGrandeCache)->Arg(150)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
