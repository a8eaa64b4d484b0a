// The pile capacity run (calculation kind 4) on a generated model: 200 pile
// caps of 6 piles ("PLP 10"), 50 load combinations (SLU STR and SLE rare
// alternating: 25 bearing and 25 settlement columns under the NTC 2018
// defaults) with different actions in every combination and on every cap,
// all on one stratigraphy of 12 layers with a water table; 20
// distinct pile lengths, so 20 archive records with their two load-settlement
// curves each. The reinforcement is marked as defined (no question). Each
// iteration starts from the loaded model and runs the whole calculation:
// profiles, archive and curves, limit loads, Broms, checks, settlements,
// status list and envelope; the second pass single-threaded (threads 1) and
// on all cores (threads 0). With sections 0 the pile sections are left
// unassigned, so the restrained heads of the caps get only the short-pile
// mechanism; with sections 1 every element has its default section (8 bars
// of 16 mm in a 60 cm pile) marked as assigned, so all three mechanisms run
// with the resisting moment of the section under every combination's axial
// force: the costly case.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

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
#include "piles/capacity/pile_run.h"
#include "piles/sections/pile_sections.h"
#include "tests/support/geot_generator.h"

namespace {

using namespace vantora;
using vantora::bench::StratigrafiaAlternata;

// A tenth of the caps and of the combinations in the smoke run.
const int kPlinti = bench::Prova() ? 20 : 200;
const int kCombinazioni = bench::Prova() ? 5 : 50;
constexpr int kStrati = 12;
constexpr int kLunghezze = 20;

class MessaggiMuti : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio&) override { return Risposta::No; }
};

test::ModelloGeot ModelloPali() {
    test::ModelloGeot g;
    g.normativa = 6;
    for (int c = 1; c <= kCombinazioni; ++c)
        g.combinazioni.push_back({c, static_cast<Integer>(c % 2 == 1 ? 1 : 2), 0, 1});
    for (int i = 0; i < kPlinti; ++i) {
        test::PaloGeot p;
        p.numero = 1000 + i;
        p.strat = 1;
        p.tipo = 10;
        p.x = static_cast<Single>(600 * (i % 20));
        p.y = static_cast<Single>(600 * (i / 20));
        p.z = -50;
        p.hPlinto = 100;
        p.diametro = 60;
        p.lunghezza = static_cast<Single>(1000 + 10 * (i % kLunghezze));
        p.ix = 180;
        p.iy = 180;
        p.azioni = {2000, 1000, -300000, 400000, 200000, 10000, 0, 0};
        // Different actions in every combination and on every cap, so that
        // no mechanism or section check of one combination serves another.
        for (int c = 0; c < kCombinazioni; ++c) {
            const Single f = 0.6f + 0.02f * static_cast<Single>(c) + 0.001f * static_cast<Single>(i % 7);
            test::AzioniNodoGeot a = p.azioni;
            a.fx *= f;
            a.fy *= 2.0f - f;
            a.n *= f;
            a.mx *= 1.5f - 0.5f * f;
            a.my *= f;
            a.mz *= f;
            p.perComb.push_back(a);
        }
        g.pali.push_back(p);
    }
    return g;
}

// The loaded model each run starts from.
struct Ambiente {
    Modello caricato;
    Impostazioni impostazioni;
    Vettore<SezionePalo> sezioni;  // every section assigned
    MessaggiMuti muti;

    Ambiente() {
        std::string modello = (std::filesystem::temp_directory_path() / "vantora-bench-XXXXXX").string();
        if (mkdtemp(modello.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        const std::filesystem::path cartella = modello;
        const std::string percorso = (cartella / "geot.geo").string();
        std::ofstream(percorso, std::ios::binary) << test::ContenutoGeot(ModelloPali());

        ImpostaMessaggi(&muti);
        InizializzaDati();
        Imp = Impostazioni{};
        ImpostazioniPredefinite();
        FattoriResistenzaDefault();
        // Twelve layers of 250 cm alternating drained and undrained soils,
        // groundwater at 300 cm.
        StratigrafiaAlternata(kStrati, 250);
        CollegaServiziGeot();
        CollegaCurvePali();
        const Esito e = LeggiGeot(percorso);
        std::error_code ec;
        std::filesystem::remove_all(cartella, ec);
        if (!e.ok) throw std::runtime_error(e.messaggio);
        ElencaCombinazioni();
        ElencaElementi();
        Mod.ArmatureDefinite = 0;
        if (const Esito s = InizializzaSezioniPali(); !s) throw std::runtime_error(s.messaggio);
        sezioni = SezioniPali;
        for (Long k = 1; k <= sezioni.limite(); ++k) sezioni[k].Stato = kSezioneAssegnata;
        Mod.ArmatureDefinite = 1;
        caricato = Mod;
        impostazioni = Imp;
    }
    ~Ambiente() { ImpostaMessaggi(nullptr); }
};

Ambiente& Amb() {
    static Ambiente a;
    return a;
}

// state.range(0): threads of the second pass (1 single-threaded, 0 all
// cores); state.range(1): 1 every section assigned, 0 none.
void BM_CalcolaPortanzaCedimentiPali(benchmark::State& state) {
    Ambiente& a = Amb();
    ImpostaThreadCalcoloPali(static_cast<unsigned>(state.range(0)));
    SezioniPali = a.sezioni;
    if (state.range(1) == 0)
        for (Long k = 1; k <= SezioniPali.limite(); ++k) SezioniPali[k].Stato = kSezioneNonAssegnata;
    std::size_t log = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Mod = a.caricato;
        Imp = a.impostazioni;
        state.ResumeTiming();
        const std::string testo = CalcolaPortanzaCedimentiPali();
        log = testo.size();
        benchmark::DoNotOptimize(Ris.RisultatiPali);
    }
    state.counters["elementi"] = static_cast<double>(Mod.NumeroElementiPali);
    state.counters["combinazioni"] = static_cast<double>(Mod.Elementi[1].NumComb);
    state.counters["log"] = static_cast<double>(log);
    state.counters["core"] = static_cast<double>(std::thread::hardware_concurrency());
}

BENCHMARK(BM_CalcolaPortanzaCedimentiPali)
    ->ArgNames({"threads", "sections"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::TempoMinimo(2.0))
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
