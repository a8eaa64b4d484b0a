// Loading of a large structural model: a mat of 10,000 shells, 1,000 beams
// and 1,000 plinths, 20 load combinations. Two measures on the same file:
// - the whole load (LeggiGeot: reading, mat elements, macro-mats excluded),
//   starting each time from the empty model that the start-up leaves, with
//   one stratigraphy loaded;
// - the bare split of the file into items (LettoreItem, every item read as a
//   free item to the end of the file), the floor of any reading.
// The load should stay within a few times the split. A third measure adds
// what the start-up does right after the load: the combination and element
// lists, with the macro-mats and their resultant actions.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/smoke.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/platform/item_reader.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "core/settings_defaults.h"
#include "core/store.h"
#include "exchange/geot.h"
#include "tests/support/geot_generator.h"

namespace {

using namespace vantora;

constexpr int kTravi = 1000;
constexpr int kPlinti = 1000;
constexpr int kGusci = 10000;
constexpr int kCombinazioni = 20;

// Messages are not shown while measuring.
class MessaggiMuti : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio&) override { return Risposta::Ok; }
};

// The file, written once to a temporary folder, and the empty model each
// load starts from.
struct Ambiente {
    std::filesystem::path cartella;
    std::string percorso;
    std::size_t byte = 0;
    Modello vuoto;
    Impostazioni impostazioni;
    MessaggiMuti muti;

    Ambiente() {
        std::string modello = (std::filesystem::temp_directory_path() / "vantora-bench-XXXXXX").string();
        if (mkdtemp(modello.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        cartella = modello;
        percorso = (cartella / "geot.geo").string();
        const std::string contenuto =
            test::ContenutoGeot(test::ModelloGeotSintetico(kTravi, kPlinti, kGusci, kCombinazioni));
        byte = contenuto.size();
        std::ofstream(percorso, std::ios::binary) << contenuto;

        ImpostaMessaggi(&muti);
        InizializzaDati();
        Imp = Impostazioni{};
        ImpostazioniPredefinite();
        Mod.NumStratigrafie = 1;
        Mod.MaxIdStratigrafie = 1;
        Mod.Stratigrafie.ridimensiona(1);
        Mod.Stratigrafie[0] = Stratigrafia{1, "Argilla su sabbia", 300, 0, 0};
        CollegaServiziGeot();
        vuoto = Mod;
        impostazioni = Imp;
    }
    ~Ambiente() {
        ImpostaMessaggi(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(cartella, ec);
    }
};

Ambiente& Amb() {
    static Ambiente a;
    return a;
}

void BM_CaricaGeot(benchmark::State& state) {
    Ambiente& a = Amb();
    for (auto _ : state) {
        state.PauseTiming();
        Mod = a.vuoto;
        Imp = a.impostazioni;
        state.ResumeTiming();
        const Esito e = LeggiGeot(a.percorso);
        if (!e.ok) {
            state.SkipWithError(e.messaggio.c_str());
            break;
        }
        benchmark::DoNotOptimize(Mod.NumElementi);
    }
    state.counters["elementi"] = static_cast<double>(Mod.NumElementi);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(a.byte));
}

void BM_CaricaGeotConElenchi(benchmark::State& state) {
    Ambiente& a = Amb();
    for (auto _ : state) {
        state.PauseTiming();
        Mod = a.vuoto;
        Imp = a.impostazioni;
        state.ResumeTiming();
        const Esito e = LeggiGeot(a.percorso);
        if (!e.ok) {
            state.SkipWithError(e.messaggio.c_str());
            break;
        }
        ElencaCombinazioni();
        ElencaElementi();
        benchmark::DoNotOptimize(Mod.NumeroMacroElementi);
    }
    state.counters["macro"] = static_cast<double>(Mod.NumeroMacroElementi);
}

void BM_DividiInItem(benchmark::State& state) {
    Ambiente& a = Amb();
    long long item = 0;
    for (auto _ : state) {
        LettoreItem r = LettoreItem::DaFile(a.percorso);
        item = 0;
        while (!r.FineFile()) {
            ItemLibero i = r.LeggiLibero();
            benchmark::DoNotOptimize(i);
            ++item;
        }
        benchmark::DoNotOptimize(item);
    }
    state.counters["item"] = static_cast<double>(item);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(a.byte));
}

BENCHMARK(BM_CaricaGeot)->Unit(benchmark::kMillisecond)->MinTime(bench::TempoMinimo(2.0));
BENCHMARK(BM_CaricaGeotConElenchi)->Unit(benchmark::kMillisecond)->MinTime(bench::TempoMinimo(2.0));
BENCHMARK(BM_DividiInItem)->Unit(benchmark::kMillisecond)->MinTime(bench::TempoMinimo(2.0));

}  // namespace

BENCHMARK_MAIN();
