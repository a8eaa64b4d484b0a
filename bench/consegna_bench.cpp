// The files handed back to the structural program at exit, written for a
// mat of n x n elements (4 settlement points each, 6 combinations of which 3
// for settlements, bearing and Winkler results everywhere): "RISU.GEO",
// "veri.geo" and "wink.geo", each on its own, at three sizes so
// that the ratio of the times shows how a writer grows with the model (4
// for a writer linear in the elements between 60 x 60 and 120 x 120, 9 up
// to 180 x 180). The counter s_per_elemento is the time per mat element
// (CPU; the wall time adds the file's sync to disk). "stra.geo" holds the
// settings and the stratigraphies only, nothing per element: not measured.
//
// The settlement points are laid out by the settlement run's first pass;
// their settlements and pressures are filled in without the stress pass,
// which the writers do not need.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"
#include "exchange/risu_geo.h"
#include "exchange/veri_geo.h"
#include "exchange/wink_geo.h"
#include "shallow/settlement/settlement_run.h"
#include "tests/shallow/settlement_test_support.h"

namespace {

using namespace vantora;
using vantora::test::ModelloCedimenti;
using vantora::test::SuoloCedimenti;

constexpr Long kCombinazioni = 6;

// The exchange folder of the benchmark, emptied at the start.
std::string Cartella() {
    static const std::string cartella = [] {
        const std::filesystem::path p = std::filesystem::temp_directory_path() / "vantora_consegna_bench";
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        return p.string() + "/";
    }();
    return cartella;
}

// The mat of lato x lato elements with every result the writers read.
void Prepara(Long lato) {
    static Long preparato = 0;
    if (preparato == lato) return;
    preparato = lato;
    Mod = Modello{};
    Ris = Risultati{};
    ModelloCedimenti m;
    m.Stratigrafia(1, 350, {{400, SuoloCedimenti(1, 2, 120, 150, 0.3f)}, {900, SuoloCedimenti(2, 2, 300, 350, 0.3f)}});
    const Long n = lato * lato;
    m.Prepara(n, kCombinazioni, {4, 5, 6});
    // Combinations 1 to 3 ultimate, 4 to 6 serviceability (rare, frequent,
    // quasi-permanent): the last three are the Winkler combinations.
    for (Long i = 1; i <= n; ++i)
        for (Long c = 1; c <= kCombinazioni; ++c) Mod.CombElementi(i, c).Tipo = c <= 3 ? 1 : static_cast<Integer>(c - 2);
    const Long nodo = ModelloCedimenti::Nodi(lato, lato, 100, 0, 0, 1);
    ModelloCedimenti::Platea(1, lato, lato, nodo, 1, 100, 80, 1, -0.9f);
    ModelloCedimenti::ElencoSup();
    Mod.NumeroMacroElementi = 1;
    Mod.ElencoMacroElementi = {0, 1};
    Mod.MacroPlatee.ridimensiona(1);
    Mod.MacroPlatee[1].NumPlatea = 1;
    Mod.MacroPlatee[1].PrimoElemento = 1;
    Mod.CombMacroPlatee.ridimensiona(1, kCombinazioni);
    for (Long c = 1; c <= kCombinazioni; ++c) Mod.CombMacroPlatee(1, c) = Mod.CombElementi(1, c);
    m.messaggi.messaggi.clear();

    // Settlement points laid out, their values filled in.
    PosaPuntiCedimenti();
    for (Long p = 1; p <= Ris.PuntiCedimento.limite(); ++p) {
        PuntoCedimento& P = Ris.PuntiCedimento[p];
        P.Cedimento.ridimensiona(3);
        P.CedimentoLibero.ridimensiona(3);
        for (Long j = 1; j <= 3; ++j) {
            P.Cedimento[j] = -0.01f * static_cast<Single>(p % 97 + j);
            P.CedimentoLibero[j] = -0.012f * static_cast<Single>(p % 89 + j);
        }
    }
    Mod.FlagCedimentiSup = 1;

    // Bearing ratios and Winkler constants of every element.
    Ris.RisultatiPortanza.ridimensiona(n, kCombinazioni);
    for (Long i = 1; i <= n; ++i)
        for (Long c = 1; c <= kCombinazioni; ++c)
            ModelloCedimenti::Rapporti(i, c, 0.1f * static_cast<Single>(c), 0.2f, 0.3f + 0.001f * static_cast<Single>(i % 100));
    Mod.FlagPortanzaSup = 1;
    Ris.RisultatiWinkler.ridimensiona(n);
    for (Long i = 1; i <= n; ++i) {
        Ris.RisultatiWinkler[i].KVerticale = 1.5f + 0.001f * static_cast<Single>(i % 50);
        Ris.RisultatiWinkler[i].KOrizzontale = 0.5f;
    }
    Mod.FlagWinklerSup = 1;

    Mod.ModoInterazione = 3;
    Mod.CartellaScambio = Cartella();
}

void Contatori(benchmark::State& state) {
    const double elementi = static_cast<double>(state.range(0) * state.range(0));
    state.counters["elementi"] = elementi;
    state.counters["s_per_elemento"] =
        benchmark::Counter(elementi, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename Scrivi>
void Misura(benchmark::State& state, Scrivi scrivi) {
    Prepara(state.range(0));
    for (auto _ : state) {
        const Esito e = scrivi();
        if (!e) {
            state.SkipWithError(e.messaggio.c_str());
            break;
        }
    }
    Contatori(state);
}

void BM_RisuGeo(benchmark::State& state) { Misura(state, [] { return ScriviRisuGeo(); }); }
void BM_VeriGeo(benchmark::State& state) { Misura(state, [] { return ScriviVeriGeo(Cartella() + "veri.geo"); }); }
void BM_WinkGeo(benchmark::State& state) { Misura(state, [] { return ScriviWinkGeo(Cartella() + "wink.geo"); }); }

void Lati(benchmark::internal::Benchmark* b) {
    b->Arg(60)->Arg(120)->Arg(180)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_RisuGeo)->Apply(Lati);
BENCHMARK(BM_VeriGeo)->Apply(Lati);
BENCHMARK(BM_WinkGeo)->Apply(Lati);

BENCHMARK_MAIN();
