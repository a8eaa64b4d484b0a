// Soil columns below the pile tips of a large group: 200 caps of 6 piles
// ("PLP 10", two rows of three at 90 cm) on a 10 x 20 grid at 3 m, tips
// 16 m down, one stratigraphy of 12 layers with the water table at 2 m,
// depth limit at 20 % of the lithostatic stress, every cap loading every
// column. One column under a central pile; then every column of the model
// (1,200) on one thread and on all cores, whole elements per thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "bench/smoke.h"
#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/settings_defaults.h"
#include "piles/winkler/group_stresses.h"

namespace {

using namespace vantora;

// Elements are numbered from 1 row by row, so element e stands in column (e - 1) % kColonne and
// row (e - 1) / kColonne.
constexpr int kColonne = 10;
const int kRighe = bench::Prova() ? 2 : 20;  // 2 rows of caps in the smoke run
constexpr int kStrati = 12;
constexpr Long kPaliPerPlinto = 6;

struct GruppoProva {
    Vettore<PaliElementoWinkler> pali;
    Vettore<WinklerPalo> winkler;
    DatiGruppoPali dati;
};

// The static is filled once by the lambda, at the first call, and both benchmarks share it. The
// lambda also writes the globals Mod and Imp, which belong to the same setup: code that reassigns
// them between benchmarks would leave the returned pile data without its model.
GruppoProva& ModelloGruppo() {
    static GruppoProva m = [] {
        GruppoProva r;
        Mod = vantora::Modello{};
        Imp = Impostazioni{};
        ImpostazioniPredefinite();
        Imp.CriterioProfonditaWinklerPali = 1;
        Imp.PercStatoTensionaleWinklerPali = 20;
        Imp.ProfonditaImpostaWinklerPali = 2000;
        Imp.SovrapposizioneBulbiPali = 1;

        Mod.NumStratigrafie = 1;
        Mod.Stratigrafie.ridimensiona(1);
        Stratigrafia& s = Mod.Stratigrafie[0];
        s.Id = 1;
        s.QuotaFalda = 200;
        s.NumStrati = kStrati;
        Mod.Strati.ridimensiona(1, kStrati);
        for (Long i = 1; i <= kStrati; ++i) {
            Strato& l = Mod.Strati(1, i);
            // Thicknesses repeat 350, 400, 450, 300 cm, 4500 cm in all. The first four layers end
            // at 1500 cm, so tips at 1600 cm lie 100 cm inside the fifth.
            l.Spessore = 300 + 50 * static_cast<Single>(i % 4);
            Terreno& t = l.Terreno;
            t.Comportamento = i % 3 == 0 ? 1 : 2;
            t.Gamma = 0.0018f;
            t.GammaSat = 0.002f;
            t.Nu = t.Comportamento == 1 ? 0.45f : 0.3f;
            t.E = 300;
            t.Eed = 250;
        }

        const Long n = kColonne * kRighe;
        Mod.Elementi.ridimensiona(n);
        Mod.NumElementi = n;
        r.pali.ridimensiona(n);
        r.winkler.ridimensiona(n);
        const Single sx = 90, ty = 90;
        // Offsets from the cap centre, read with j - 1: piles 1 to 3 run left to right at y = +45,
        // piles 4 to 6 right to left at y = -45.
        const Single dx[] = {-sx, 0, sx, sx, 0, -sx};
        const Single dy[] = {ty / 2, ty / 2, ty / 2, -ty / 2, -ty / 2, -ty / 2};
        for (Long e = 1; e <= n; ++e) {
            Elemento& el = Mod.Elementi[e];
            el.Tipo = Testo10("PLP 10");
            el.Strat.Id = 1;
            el.DiametroPalo = 60;
            el.Gruppo = 1;
            // The division is an integer one, made before the cast: e = 25 gives column 4 and row
            // 2, so X1 = 1200 and Y1 = 600.
            el.X1 = static_cast<Single>(((e - 1) % kColonne) * 300);
            el.Y1 = static_cast<Single>(((e - 1) / kColonne) * 300);
            r.winkler[e].Elemento = e;
            PaliElementoWinkler& p = r.pali[e];
            p.XPali.ridimensiona(kPaliPerPlinto);
            p.YPali.ridimensiona(kPaliPerPlinto);
            p.CaricoPunta.ridimensiona(kPaliPerPlinto);
            p.CaricoLaterale.ridimensiona(kPaliPerPlinto);
            for (Long j = 1; j <= kPaliPerPlinto; ++j) {
                p.XPali[j] = el.X1 + dx[j - 1];
                p.YPali[j] = el.Y1 + dy[j - 1];
                p.CaricoPunta[j] = 30000;
                p.CaricoLaterale[j] = 60000;
            }
            p.QuotaPunta = 1600;
        }
        // The group data are derived from both arrays, so this comes after every cap has its
        // coordinates, loads and tip depth.
        r.dati = PreparaGruppoPali(r.pali, r.winkler);
        return r;
    }();
    return m;
}

void BM_ColonnaCentrale(benchmark::State& state) {
    GruppoProva& m = ModelloGruppo();
    // With 20 rows this is element 105, at X1 = 1200 and Y1 = 3000; with 2 rows it is element 15.
    // Pile 2 has a zero x offset, so the column lies below (1200, 3045) in the full model.
    const Long e = (kRighe / 2) * kColonne + kColonne / 2;
    ContestoWinklerPalo ctx;
    Vettore<StratoSottoPunta> profilo;
    for (auto _ : state) {
        const auto esito = TensioniGruppoPali(ctx, m.pali, m.dati, e, m.pali[e].XPali[2], m.pali[e].YPali[2], profilo);
        if (!esito) state.SkipWithError("column not computed");
        benchmark::DoNotOptimize(profilo);
    }
    // The counters read the profile left by the last iteration. The stress sum makes a change in
    // the computed values visible beside the timing.
    state.counters["sub-layers"] = static_cast<double>(profilo.limite());
    double somma = 0;
    for (Long w = 1; w <= profilo.limite(); ++w) somma += profilo[w].SigmaZSuperiore + profilo[w].SigmaZInferiore;
    state.counters["stress-sum"] = somma;
}
BENCHMARK(BM_ColonnaCentrale)->Unit(benchmark::kMillisecond);

// Every column of the model; argument: threads (0 = all cores).
void BM_TutteLeColonne(benchmark::State& state) {
    GruppoProva& m = ModelloGruppo();
    const Long n = m.pali.limite();
    unsigned fili = static_cast<unsigned>(state.range(0));
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one
    // thread.
    if (fili == 0) fili = std::max(1u, std::thread::hardware_concurrency());
    for (auto _ : state) {
        // Shared ticket counter, starting at 1 like the element indices. Each fetch hands one
        // element to one thread, and a thread stops at its first ticket above n: with 200 elements
        // and 4 threads the counter ends at 205.
        std::atomic<Long> prossimo{1};
        std::atomic<int> errori{0};
        const auto lavoro = [&] {
            // Context and profile are local to the worker, so threads don't write into each
            // other's working data.
            ContestoWinklerPalo ctx;
            Vettore<StratoSottoPunta> profilo;
            for (Long e = prossimo++; e <= n; e = prossimo++) {
                for (Long j = 1; j <= kPaliPerPlinto; ++j) {
                    if (!TensioniGruppoPali(ctx, m.pali, m.dati, e, m.pali[e].XPali[j], m.pali[e].YPali[j], profilo))
                        ++errori;
                    benchmark::DoNotOptimize(profilo);
                }
            }
        };
        std::vector<std::thread> t;
        // Counting starts at 1 because the calling thread also runs the worker; with one thread
        // none is created.
        for (unsigned i = 1; i < fili; ++i) t.emplace_back(lavoro);
        lavoro();
        // The joins come before the error count is read and before the locals captured by
        // reference go out of scope.
        for (auto& x : t) x.join();
        if (errori) state.SkipWithError("column not computed");
    }
    state.counters["threads"] = fili;
}
// Wall-clock time is needed here, since the default CPU time covers the main thread and would miss
// the work of the others.
BENCHMARK(BM_TutteLeColonne)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
