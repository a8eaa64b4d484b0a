// The shallow calculation report on a generated model, every section
// running: all combinations and all mat elements (RelSoloGravose and
// RelSoloMacro off), bearing records of every check unit and four
// settlement points per shallow element filled directly (not by the
// solvers). Full model: 1,000 beams, 1,000 plinths and a mat of 10,000
// elements, 50 combinations; then the same model halved. The cost must grow
// linearly: the counter "rapporto" (full time / half time, measured in the
// same run, thread CPU time) stays below 2.3.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <time.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/alternating_profile.h"
#include "bench/smoke.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/settings_defaults.h"
#include "core/store.h"
#include "exchange/geot.h"
#include "report/relazione.h"
#include "shallow/bearing/bearing_record.h"
#include "tests/support/geot_generator.h"

namespace {

using namespace vantora;

// Every message gets Ok at once and nothing is shown, so one raised while a model is read or a
// report is built cannot hold up the run waiting for an answer.
class MessaggiMuti : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio&) override { return Risposta::Ok; }
};

// Copies by value of the globals Mod, Imp and Ris. Prepara takes them and Tempo puts them back,
// which lets two model sizes share one set of globals.
struct Lavoro {
    Modello modello;
    Impostazioni impostazioni;
    Risultati risultati;
};

std::filesystem::path CartellaTemporanea() {
    std::string p = (std::filesystem::temp_directory_path() / "vantora-bench-XXXXXX").string();
    // mkdtemp overwrites the six X characters inside p itself, so p holds the real folder name
    // only after this call.
    if (mkdtemp(p.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return p;
}

// Bearing records of every check unit and combination, four settlement
// points per shallow element.
void RiempiRisultati() {
    // Must come first: the loop below takes its column count from the sized matrix.
    DimensionaRisultatiPortanza();
    for (Long u = 1; u <= Mod.NumeroMacroElementi; ++u) {
        const Long e = Mod.ElencoMacroElementi[static_cast<std::size_t>(u)];
        for (Long c = 1; c <= Ris.RisultatiPortanza.colonne(); ++c) {
            RisultatoPortanza& r = Ris.RisultatiPortanza(e, c);
            r.Elemento = e;
            r.QlimC = 1.1f;
            r.QlimQ = 2.2f;
            r.QlimG = 0.7f;
            r.Qlim = 4.0f;
            r.SigmaLitostatica = -0.3f;
            r.TBlim = 5000;
            r.TLlim = 6000;
            // Varies by combination between 0.2 and 0.69: c = 1 gives 0.21, c = 49 gives 0.69 and
            // c = 50 wraps to 0.2.
            r.RapportoQ = 0.2f + 0.01f * static_cast<Single>(c % 50);
            r.RapportoTB = 0.3f;
            r.RapportoTL = 0.1f;
            for (std::size_t k = 1; k <= 22; ++k) r.Coefficienti[k] = static_cast<Single>(k);
        }
    }
    const Long nk = Mod.NumCmbCedimenti;
    Ris.PuntiCedimento.ridimensiona(4 * Mod.NumeroElementiSup);
    Long p = 0;
    for (Long j = 1; j <= Mod.NumeroElementiSup; ++j) {
        const Long e = Mod.ElencoElementiSup[static_cast<std::size_t>(j)];
        for (int q = 0; q < 4; ++q) {
            // The increment comes before the access because points count from 1: element j fills
            // points 4j - 3 to 4j.
            PuntoCedimento& pt = Ris.PuntiCedimento[++p];
            pt.Elemento = e;
            pt.Etichetta = std::to_string(Mod.Elementi[e].Numero) + " CE";
            pt.Tipo = Mod.Elementi[e].Tipo.str();
            pt.CodiciErrore.ridimensiona(nk);
            pt.CaricoNetto.ridimensiona(nk, 1);
            pt.Profondita.ridimensiona(nk);
            pt.RapportoTensioni.ridimensiona(nk);
            pt.Cedimento.ridimensiona(nk);
            pt.CedimentoLibero.ridimensiona(nk);
            for (Long k = 1; k <= nk; ++k) {
                pt.CaricoNetto(k, 1) = 0.5f;
                pt.Profondita[k] = 500;
                pt.RapportoTensioni[k] = 20;
                // The factor runs from 0 to 9, so values go from 0 (q = 0, k = 7) to -0.9 (q = 3,
                // k = 6); the free settlement is 1.2 times as large.
                pt.Cedimento[k] = -0.1f * static_cast<Single>(q + k % 7);
                pt.CedimentoLibero[k] = -0.12f * static_cast<Single>(q + k % 7);
            }
        }
    }
    Mod.FlagPortanzaSup = 1;
    Mod.FlagCedimentiSup = 1;
}

// Rebuilds the globals from scratch and returns copies of them. Each call overwrites the same
// geot.geo and the globals, so an earlier model survives only in the Lavoro it returned.
Lavoro Prepara(int travi, int plinti, int gusci, const std::filesystem::path& cartella) {
    const std::string percorso = (cartella / "geot.geo").string();
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before LeggiGeot opens it.
    std::ofstream(percorso, std::ios::binary)
        << test::ContenutoGeot(test::ModelloGeotSintetico(travi, plinti, gusci, 50));
    InizializzaDati();
    Imp = Impostazioni{};
    ImpostazioniPredefinite();
    bench::StratigrafiaAlternata(10, 200);
    CollegaServiziGeot();
    const Esito e = LeggiGeot(percorso);
    if (!e.ok) throw std::runtime_error(e.messaggio);
    ElencaCombinazioni();
    ElencaElementi();
    Ris = Risultati{};
    // Needs the model and its element lists in place, because it sizes and walks the results by
    // them.
    RiempiRisultati();
    Imp.RelSoloGravose = 0;
    Imp.RelSoloMacro = 0;
    Imp.RelDatiGeometrici = 1;
    Imp.RelIntroTeorie = 1;
    Imp.MetodoCedimenti = 1;
    Mod.SiglaNonVerificato = "N.V.";
    Mod.SiglaGradi = "Gradi";
    return Lavoro{Mod, Imp, Ris};
}

struct Ambiente {
    MessaggiMuti muti;
    std::filesystem::path cartella;
    Lavoro intero, meta;

    Ambiente() {
        ImpostaMessaggi(&muti);
        cartella = CartellaTemporanea();
        std::filesystem::create_directories(cartella / "Data");
        ImpostaCartellaProgramma(cartella.string());
        // A hundredth of each in the smoke run.
        const int d = bench::Prova() ? 100 : 1;
        intero = Prepara(1000 / d, 1000 / d, 10000 / d, cartella);
        // Both divisors leave whole numbers, so the smoke run keeps the exact 2 : 1 proportion:
        // 10, 10 and 100 against 5, 5 and 50.
        meta = Prepara(500 / d, 500 / d, 5000 / d, cartella);
    }
    ~Ambiente() {
        // The registered pointer refers to the member muti, so it is withdrawn before that member
        // is destroyed.
        ImpostaMessaggi(nullptr);
        // With an error code remove_all reports a failed deletion without throwing a filesystem
        // error, which would end the program if it left this destructor.
        std::error_code ec;
        std::filesystem::remove_all(cartella, ec);
    }
};

Ambiente& Amb() {
    // Built on the first call and kept until exit, so both models are generated once, before the
    // timed loop.
    static Ambiente a;
    return a;
}

// CPU time of this thread, ms: the ratio stays meaningful on a loaded
// machine.
double TempoCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Restoring the globals happens before t0 and is left out of the returned time, but the
// benchmark's own time column includes it; read the counters instead.
double Tempo(const Lavoro& l, std::size_t& dimensione) {
    Mod = l.modello;
    Imp = l.impostazioni;
    Ris = l.risultati;
    const double t0 = TempoCpu();
    const std::string doc = RelSuperficiali();
    const double t1 = TempoCpu();
    dimensione = doc.size();
    benchmark::DoNotOptimize(doc.data());
    return t1 - t0;
}

void BM_RelazioneSuperficiali(benchmark::State& state) {
    Ambiente& a = Amb();
    double intero = 0, meta = 0;
    std::size_t bIntero = 0, bMeta = 0;
    for (auto _ : state) {
        intero += Tempo(a.intero, bIntero);
        meta += Tempo(a.meta, bMeta);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["intero_ms"] = intero / n;
    state.counters["meta_ms"] = meta / n;
    // Both sums cover the same iterations, so their ratio equals that of the averages: 420 ms
    // against 200 ms gives 2.1, where exact linearity gives 2.
    state.counters["rapporto"] = meta > 0 ? intero / meta : 0;
    state.counters["MB_intero"] = static_cast<double>(bIntero) / 1e6;
    state.counters["MB_meta"] = static_cast<double>(bMeta) / 1e6;
}

BENCHMARK(BM_RelazioneSuperficiali)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterazioni(3));

}  // namespace

BENCHMARK_MAIN();
