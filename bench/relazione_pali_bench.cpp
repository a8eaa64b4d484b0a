// The deep calculation report on a generated model: 200 caps "PLP 10" on six
// piles with 50 combinations (60,000 rows in each pile table), all
// combinations printed, pile results filled directly (not by the pile run);
// then the same model halved. The cost must grow linearly: the counter
// "rapporto" (full time / half time, thread CPU time, same run) stays below
// 2.3.
//
// With the desktop program (VANTORA_BENCH_QT) the same two reports are also
// read into a QTextDocument through the report window's RTF view, offscreen:
// "rapporto" below 2.5.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/smoke.h"
#include "core/combinations.h"
#include "core/model.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/settings_defaults.h"
#include "core/units.h"
#include "report/relazione.h"
#include "shallow/bearing/governing.h"

#ifdef VANTORA_BENCH_QT
#include <QApplication>
#include <QTextDocument>

#include "ui/widgets/rich_text.h"
#endif

namespace {

using namespace vantora;

// Answers Ok to every message without showing it, so a report can't stop to wait for a user.
class MessaggiMuti : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio&) override { return Risposta::Ok; }
};

// Snapshot of the three globals a report starts from: Prepara fills it and Tempo copies it back.
struct Lavoro {
    Modello modello;
    Impostazioni impostazioni;
    Risultati risultati;
};

constexpr Long kCombinazioni = 50;
constexpr Long kPali = 6;

// Builds the model in the globals Mod, Imp and Ris, then returns copies. The globals are reset
// first, so a second call takes nothing over from the first, but whatever they held before is
// lost.
Lavoro Prepara(Long plinti) {
    Mod = Modello{};
    Ris = Risultati{};
    Imp = Impostazioni{};
    ImpostazioniPredefinite();  // lengths in cm, forces in daN
    AggiornaFattoriUnita();
    Imp.RelSoloGravose = 0;
    Imp.RelDatiGeometrici = 1;
    Imp.RelIntroTeorie = 1;
    Mod.Normativa = 6;
    Mod.SiglaNonVerificato = "N.V.";
    Mod.SiglaGradi = "Gradi";
    Mod.FlagCombPortanza.fill(0);
    Mod.FlagCombCedimenti.fill(0);
    Mod.FlagCombPortanza[2] = Mod.FlagCombPortanza[3] = 1;
    Mod.FlagCombCedimenti[2] = Mod.FlagCombCedimenti[3] = 1;

    Mod.NumElementi = plinti;
    Mod.Elementi.ridimensiona(plinti);
    Mod.CombElementi.ridimensiona(plinti, kCombinazioni);
    Ris.RisultatiPali.ridimensiona(plinti);
    for (Long i = 1; i <= plinti; ++i) {
        Elemento& e = Mod.Elementi[i];
        e.Tipo = "PLP 10";
        e.Numero = i;
        e.Nome = "Plinto " + std::to_string(i);
        // The index starts at 1, so cap 9 is at (2700, 0) and cap 10 opens the next row at (0,
        // 300); no two caps coincide.
        e.X1 = 300.0f * static_cast<Single>(i % 10);
        e.Y1 = 300.0f * static_cast<Single>(i / 10);
        e.QuotaBase = 150;
        e.H = 100;
        e.NumComb = kCombinazioni;
        e.TipoPalo = 2;
        e.DiametroPalo = 60;
        e.LunghezzaPalo = 1500;
        e.DistanzaBordo = 60;
        e.InterasseX = 180;
        e.InterasseY = 180;
        e.EffGruppoV = e.EffGruppoC = e.EffGruppoT = 1;
        RisultatoPali& r = Ris.RisultatiPali[i];
        // Sizes the per-combination and per-pile arrays, so it must precede the indexed writes
        // below.
        DimensionaRisultatoPali(r, kCombinazioni, kPali);
        r.Elemento = i;
        r.NqPunta = 40;
        r.SigmaPunta = 2.5f;
        r.FiPunta = 32;
        r.NcPunta = 50;
        r.PortataLaterale = 60000;
        r.PortataPunta = 90000;
        r.PesoPalo = 8000;
        for (Long c = 1; c <= kCombinazioni; ++c) {
            CombElemento& a = Mod.CombElementi(i, c);
            a.Numero = c;
            a.Tipo = 1;
            a.Sisma = c % 5 == 0 ? 50 : 0;
            a.N = -60000.0f - static_cast<Single>(c);
            a.TB = 2000;
            a.TL = 1500;
            a.EccB = 30000;
            a.EccL = 20000;
            r.ResistenzaCompressione[c] = 120000;
            r.ResistenzaTrazione[c] = 50000;
        }
        for (Long q = 1; q <= kPali; ++q) {
            RisultatoPalo& p = r.Pali[q];
            // Piles 1 to 6 get x = -225, -135, -45, 45, 135, 225, centred on the cap, with y
            // alternating between -90 and 90.
            p.X = static_cast<Single>(q * 90 - 315);
            p.Y = q % 2 == 0 ? 90.0f : -90.0f;
            for (Long c = 1; c <= kCombinazioni; ++c) {
                p.NumeroCombinazione[c] = c;
                p.SforzoAssiale[c] = -10000.0f - static_cast<Single>(q * c);
                // The ratios fall on both sides of 1: pile 3 has 1.17 in combination 39 and 0 in
                // combination 40, where the product reaches 120 and wraps.
                p.RapportoCompressione[c] = 0.01f * static_cast<Single>((q * c) % 120);
                p.Cedimento[c] = 0.1f * static_cast<Single>(c % 30);
                p.SforzoTrasversale[c] = 400;
                // Cycles through 2, 3, 1 as c grows, so all three mechanism codes occur in each
                // pile's rows.
                p.MeccanismoRottura[c] = static_cast<Integer>(c % 3 + 1);
                p.MomentoResistente[c] = 250000;
                p.ResistenzaTrasversale[c] = 5000;
                // Runs from 0.04 (q + c = 2) to 1.12 (q + c = 56), passing 1 once q + c exceeds
                // 50.
                p.RapportoOrizzontale[c] = 0.02f * static_cast<Single>((q + c) % 60);
            }
        }
    }
    // Set by hand, because no pile calculation runs here to set them.
    Mod.FlagPortanzaPali = 1;
    Mod.FlagCedimentiPali = 1;
    return Lavoro{Mod, Imp, Ris};
}

std::filesystem::path CartellaTemporanea() {
    std::string p = (std::filesystem::temp_directory_path() / "vantora-bench-XXXXXX").string();
    // mkdtemp replaces the six X in place and creates the directory, so p holds the real path
    // afterwards.
    if (mkdtemp(p.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return p;
}

// Owns the message handler, the temporary program folder, the two models and the last text of each
// report. The texts outlive the benchmark that writes them, so the view benchmark can read them
// again.
struct Ambiente {
    MessaggiMuti muti;
    std::filesystem::path cartella;
    Lavoro intero, meta;
    std::string docIntero, docMeta;

    Ambiente() {
        ImpostaMessaggi(&muti);
        cartella = CartellaTemporanea();
        std::filesystem::create_directories(cartella / "Data");
        ImpostaCartellaProgramma(cartella.string());
        // A tenth of the caps in the smoke run.
        const Long d = bench::Prova() ? 10 : 1;
        // Both sizes are divided by the same d, which keeps them at 2 to 1: 200 and 100 caps, or
        // 20 and 10 in the smoke run.
        intero = Prepara(200 / d);
        meta = Prepara(100 / d);
    }
    ~Ambiente() {
        // The handler is unregistered before muti is destroyed, so no dangling pointer stays
        // behind.
        ImpostaMessaggi(nullptr);
        std::error_code ec;
        // With the error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(cartella, ec);
    }
};

// Built at the first call from a benchmark, hence after main has done its setup.
Ambiente& Amb() {
    static Ambiente a;
    return a;
}

// CPU time of this thread, ms: the ratio stays meaningful on a loaded
// machine.
double TempoCpu() {
    // Counts the calling thread alone; work handed to other threads would not appear. 2 s and
    // 500,000,000 ns give 2500 ms.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Restores the globals before the clock starts, so each report begins from the same state and the
// copying stays out of the returned time. The benchmark's own time column does include it.
double Tempo(const Lavoro& l, std::string& doc) {
    Mod = l.modello;
    Imp = l.impostazioni;
    Ris = l.risultati;
    const double t0 = TempoCpu();
    doc = RelPali();
    const double t1 = TempoCpu();
    benchmark::DoNotOptimize(doc.data());
    return t1 - t0;
}

void BM_RelazionePali(benchmark::State& state) {
    Ambiente& a = Amb();
    double intero = 0, meta = 0;
    for (auto _ : state) {
        // Full and half reports alternate within one iteration, so a change in machine speed
        // touches both sums. The ratio is taken between the sums: 460 ms over 200 ms gives 2.3.
        intero += Tempo(a.intero, a.docIntero);
        meta += Tempo(a.meta, a.docMeta);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["intero_ms"] = intero / n;
    state.counters["meta_ms"] = meta / n;
    state.counters["rapporto"] = meta > 0 ? intero / meta : 0;
    state.counters["MB_intero"] = static_cast<double>(a.docIntero.size()) / 1e6;
    state.counters["MB_meta"] = static_cast<double>(a.docMeta.size()) / 1e6;
}
BENCHMARK(BM_RelazionePali)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterazioni(3));

#ifdef VANTORA_BENCH_QT
// Each reading gets a new empty document; its construction and destruction fall outside the two
// clock readings.
double TempoVista(const std::string& doc) {
    QTextDocument d;
    const double t0 = TempoCpu();
    widgets::CaricaRTF(d, doc);
    const double t1 = TempoCpu();
    benchmark::DoNotOptimize(d.blockCount());
    return t1 - t0;
}

void BM_VistaRelazionePali(benchmark::State& state) {
    Ambiente& a = Amb();
    // Under a filter that runs this benchmark alone the texts are still empty, so they are
    // produced here, outside the loop, and their time is discarded.
    if (a.docIntero.empty()) Tempo(a.intero, a.docIntero);
    if (a.docMeta.empty()) Tempo(a.meta, a.docMeta);
    double intero = 0, meta = 0;
    for (auto _ : state) {
        intero += TempoVista(a.docIntero);
        meta += TempoVista(a.docMeta);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["intero_ms"] = intero / n;
    state.counters["meta_ms"] = meta / n;
    state.counters["rapporto"] = meta > 0 ? intero / meta : 0;
}
BENCHMARK(BM_VistaRelazionePali)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterazioni(2));
#endif

}  // namespace

#ifdef VANTORA_BENCH_QT
int main(int argc, char** argv) {
    // Must precede the QApplication, which picks its platform when constructed; a non-empty choice
    // from the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
#else
BENCHMARK_MAIN();
#endif
