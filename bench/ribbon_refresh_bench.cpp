// One refresh of the ribbon: the enable rule of each of its controls, on a
// small and on a large model. Read the ratio of the two in one run: it
// stays near 1 because no rule looks at the elements.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/model.h"
#include "present/window/abilita.h"
#include "present/window/comandi.h"

namespace {

using namespace vantora;
using namespace vantora::ui;

void Modello(Long elementi) {
    Mod = vantora::Modello{};
    Mod.NumElementi = elementi;
    Mod.Elementi.ridimensiona(elementi);
    Mod.NumeroMacroElementi = elementi;
    Mod.NumCmbValidePortanza = 10;
    Mod.FlagPortanzaSup = 1;
}

void BM_AggiornaRibbon(benchmark::State& state) {
    Modello(static_cast<Long>(state.range(0)));
    std::vector<Long> ids;
    const TabellaRibbon tabella = TabellaComandi();
    for (const ControlloRibbon* c : ControlliDellaTabella(tabella)) ids.push_back(c->id);
    for (auto _ : state) {
        for (Long id : ids) {
            StatoControllo s;
            AggiornaComando(id, s);
            benchmark::DoNotOptimize(s);
        }
    }
    state.counters["controlli"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_AggiornaRibbon)->Arg(10)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
