// The shallow bearing run (calculation kind 1) on a generated model: 1,000
// beams and 1,000 plinths, 50 load combinations (20 of them enabled for
// bearing under the NTC 2018 defaults: SLU STR and SLV A1), all on one
// stratigraphy of 10 layers with a water table. Each iteration starts from
// the loaded model and runs the whole calculation single-threaded: records,
// summary and log.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/lists.h"
#include "bench/alternating_profile.h"
#include "bench/smoke.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/settings_defaults.h"
#include "core/store.h"
#include "exchange/geot.h"
#include "shallow/bearing/bearing_run.h"
#include "tests/support/geot_generator.h"

namespace {

using namespace vantora;
using vantora::bench::StratigrafiaAlternata;

constexpr int kTravi = 1000;
constexpr int kPlinti = 1000;
constexpr int kCombinazioni = 50;
constexpr int kStrati = 10;

class MessaggiMuti : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio&) override { return Risposta::Ok; }
};

// The loaded model each run starts from.
struct Ambiente {
    Modello caricato;
    Impostazioni impostazioni;
    MessaggiMuti muti;

    Ambiente() {
        std::string modello = (std::filesystem::temp_directory_path() / "vantora-bench-XXXXXX").string();
        if (mkdtemp(modello.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        const std::filesystem::path cartella = modello;
        const std::string percorso = (cartella / "geot.geo").string();
        std::ofstream(percorso, std::ios::binary)
            << test::ContenutoGeot(test::ModelloGeotSintetico(kTravi, kPlinti, 0, kCombinazioni));

        ImpostaMessaggi(&muti);
        InizializzaDati();
        Imp = Impostazioni{};
        ImpostazioniPredefinite();
        // Ten layers of 200 cm alternating drained and undrained soils,
        // groundwater at 300 cm.
        StratigrafiaAlternata(kStrati, 200);
        CollegaServiziGeot();
        const Esito e = LeggiGeot(percorso);
        std::error_code ec;
        std::filesystem::remove_all(cartella, ec);
        if (!e.ok) throw std::runtime_error(e.messaggio);
        ElencaCombinazioni();
        ElencaElementi();
        caricato = Mod;
        impostazioni = Imp;
    }
    ~Ambiente() { ImpostaMessaggi(nullptr); }
};

Ambiente& Amb() {
    static Ambiente a;
    return a;
}

void BM_CalcolaPortanzaSuperficiali(benchmark::State& state) {
    Ambiente& a = Amb();
    std::size_t log = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Mod = a.caricato;
        Imp = a.impostazioni;
        state.ResumeTiming();
        const std::string testo = CalcolaPortanzaSuperficiali();
        log = testo.size();
        benchmark::DoNotOptimize(Ris.RisultatiPortanza);
    }
    state.counters["unita"] = static_cast<double>(Mod.NumeroMacroElementi);
    state.counters["combinazioni"] = static_cast<double>(Mod.NumCmbValidePortanza);
    state.counters["log"] = static_cast<double>(log);
}

BENCHMARK(BM_CalcolaPortanzaSuperficiali)->Unit(benchmark::kMillisecond)->MinTime(bench::TempoMinimo(2.0));

}  // namespace

BENCHMARK_MAIN();
