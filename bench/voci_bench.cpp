// The per-item result views on a generated model: one mat of N elements
// (N = 2,000 and 20,000), four settlement points each with a stress profile
// of eight levels, 10 settlement combinations. Each case is timed on both
// sizes in one iteration; "piccolo_ms" and "grande_ms" are the best times
// of the iterations (the machine may be busy) and the counter "rapporto"
// their 20,000 : 2,000 ratio (at most 12).
// - BM_VociElementi: the item list of every shallow element (display mode
//   18);
// - BM_SceltaElemento: one element chosen in mode 18: the combination list,
//   the settlement table (one pass over the points), the node list and the
//   soil column of the first node on the recording picture box;
// - BM_TabellaCmbElemento: the combination table of a mat with 100
//   combinations and its bar chart (20 tables a pass);
// - with the desktop program (VANTORA_BENCH_QT):
//   - BM_ComboBoxX: the element list filled into a QComboBox (offscreen).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/smoke.h"
#include "core/model.h"
#include "core/results.h"
#include "bench/tabella_cmb_caso.h"
#include "tests/support/fixture_risultati.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/planview/superficie_registrata.h"
#include "present/results/charts/stato_grafico.h"
#include "present/results/voci/andamento.h"
#include "present/results/voci/selettori.h"

#ifdef VANTORA_BENCH_QT
#include <QApplication>
#include <QComboBox>

#include "ui/results/selettori_qt.h"
#endif

namespace {

using namespace vantora;

constexpr Long kComb = 10;
constexpr Long kLivelli = 8;
// A tenth of each in the smoke run.
const Long kPiccolo = bench::Prova() ? 200 : 2000;
const Long kGrande = bench::Prova() ? 2000 : 20000;

// The small job of the result tests supplies settings, units and the
// stratigraphy; the generator replaces its elements and results.
struct Base {
    prova_risultati::Lavoro lavoro;
    Modello modello;
    Base() : modello(Mod) {}
};

Base& Amb() {
    static Base b;
    return b;
}

void GeneraPlatea(Long n) {
    Mod = Amb().modello;
    Ris = Risultati{};
    Mod.NumElementi = n;
    Mod.Elementi.ridimensiona(n);
    Mod.ElencoElementiSup.assign(1, 0);
    for (Long i = 1; i <= n; ++i) {
        Elemento& e = Mod.Elementi[i];
        e.Tipo = "PLT";
        e.Numero = i;
        e.Nome = std::to_string(i);
        e.NumMacroPlatea = 1;
        e.QuotaBase = 80;
        e.H = 50;
        e.NumComb = kComb;
        e.Strat.Id = 1;
        e.Strat.NumStrati = 3;
        Mod.ElencoElementiSup.push_back(i);
    }
    Mod.NumeroElementiSup = n;
    Mod.CombElementi.ridimensiona(n, kComb);
    Mod.CmbCedimenti.clear();
    for (Long c = 1; c <= kComb; ++c) {
        for (Long i = 1; i <= n; ++i) {
            CombElemento& a = Mod.CombElementi(i, c);
            a.Numero = c;
            a.Tipo = 1;
            a.Sisma = c % 3 == 0 ? 50 : 0;
        }
        Mod.CmbCedimenti.push_back(c);
    }
    Mod.NumCmbCedimenti = kComb;
    Mod.FlagCedimentiSup = 1;
    Imp.MetodoCedimenti = 2;
    Ris.PuntiCedimento.ridimensiona(4 * n);
    Long p = 0;
    for (Long i = 1; i <= n; ++i) {
        for (Long k = 0; k < 4; ++k) {
            PuntoCedimento& pt = Ris.PuntiCedimento[++p];
            pt.Elemento = i;
            pt.Indice = p;
            pt.Etichetta = "N" + std::to_string(p);
            pt.Tipo = "PLT";
            pt.Calcolato = 1;
            pt.PosizioneElenco = i;
            pt.CodiciErrore.ridimensiona(kComb);
            pt.Quote.ridimensiona(kLivelli);
            pt.CaricoNetto.ridimensiona(kComb, kLivelli);
            for (Vettore<Single>* v : {&pt.Profondita, &pt.RapportoTensioni, &pt.Cedimento, &pt.CedimentoLibero})
                v->ridimensiona(kComb);
            for (Long l = 1; l <= kLivelli; ++l) pt.Quote[l] = 80.0f + 50.0f * static_cast<Single>(l - 1);
            for (Long c = 1; c <= kComb; ++c) {
                for (Long l = 1; l <= kLivelli; ++l)
                    pt.CaricoNetto(c, l) = 1.5f / static_cast<Single>(l) + 0.01f * static_cast<Single>(c);
                pt.Profondita[c] = pt.Quote[kLivelli];
                pt.RapportoTensioni[c] = 12.5f;
                pt.Cedimento[c] = 0.5f + 0.01f * static_cast<Single>((p + c) % 50);
                pt.CedimentoLibero[c] = pt.Cedimento[c];
            }
        }
    }
}

// The two models, generated once and swapped in for each pass, so that no
// pass pays for the allocator's state that a fresh generation leaves.
struct Modelli {
    Modello modello[2];
    Risultati risultati[2];
    Modelli() {
        for (int i = 0; i < 2; ++i) {
            GeneraPlatea(i == 0 ? kPiccolo : kGrande);
            modello[i] = std::move(Mod);
            risultati[i] = std::move(Ris);
        }
    }
};

Modelli& Generati() {
    static Modelli m;
    return m;
}

// A pass of `f` on the model of size index i (0 small, 1 large), in seconds;
// `prima` runs first, untimed.
template <class F, class P>
double Tempo(int i, F f, P prima) {
    Modelli& m = Generati();
    std::swap(Mod, m.modello[i]);
    std::swap(Ris, m.risultati[i]);
    prima();
    const auto t0 = std::chrono::steady_clock::now();
    f(i == 0 ? kPiccolo : kGrande);
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::swap(Mod, m.modello[i]);
    std::swap(Ris, m.risultati[i]);
    return t;
}

// `prima` releases what the last pass left, so that no pass pays for the
// release of the other size's lists.
template <class F, class P = void (*)()>
void Rapporto(benchmark::State& state, F f, P prima = [] {}) {
    Amb();
    double piccolo = 1e30, grande = 1e30;
    for (auto _ : state) {
        piccolo = std::min(piccolo, Tempo(0, f, prima));
        grande = std::min(grande, Tempo(1, f, prima));
    }
    state.counters["piccolo_ms"] = 1000 * piccolo;
    state.counters["grande_ms"] = 1000 * grande;
    state.counters["rapporto"] = grande / piccolo;
}

void BM_VociElementi(benchmark::State& state) {
    std::vector<voci::Voce> v;
    Rapporto(
        state,
        [&v](Long) {
            v = voci::VociComboSup2();
            benchmark::DoNotOptimize(v.data());
        },
        [&v] { std::vector<voci::Voce>().swap(v); });
}
BENCHMARK(BM_VociElementi)->Iterations(bench::Iterazioni(5))->Unit(benchmark::kMillisecond);

// The choice of the middle element in mode 18, on in-memory lists; the
// panel's document is kept, the model view not redrawn.
void BM_SceltaElemento(benchmark::State& state) {
    pianta::SuperficieRegistrata grafico{520, 600};
    grafici::ImpostaPictureGraf(&grafico);
    voci::ListaVociMemoria x, y, nodi;
    voci::ImpostaSelettori(&x, &y, &nodi);
    voci::Agganci() = voci::AgganciVoci{};
    voci::AgganciaScrittori();
    std::string documento;
    voci::Agganci().MostraPannello = [&documento](const std::string& d) { documento = d; };
    voci::Agganci().DisegnaPianta = [] {};
    ui::StatoFinestra().TipoVista = 18;
    Rapporto(
        state,
        [&](Long n) {
            x.Riempi({{"e", n / 2}});
            x.Seleziona(0);
            voci::ComboBoxX_Click();
            benchmark::DoNotOptimize(documento.data());
        },
        [&] {
            grafico.Svuota();
            voci::PuntiCedimentoElemento().assign(1, PuntoCedimento{});
        });
    voci::ImpostaSelettori(nullptr, nullptr, nullptr);
    voci::Agganci() = voci::AgganciVoci{};
    grafici::ImpostaPictureGraf(nullptr);
}
BENCHMARK(BM_SceltaElemento)->Iterations(bench::Iterazioni(5))->Unit(benchmark::kMillisecond);

// The combination table of a mat with 100 combinations and its bar chart,
// on its own generated mats of both sizes.
void BM_TabellaCmbElemento(benchmark::State& state) {
    Amb();
    double tempi[2] = {1e30, 1e30};
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            bench_voci::GeneraPlateaCmb(i == 0 ? kPiccolo : kGrande);
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(bench_voci::CasoTabellaCmbElemento());
            tempi[i] = std::min(tempi[i],
                                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    state.counters["piccolo_ms"] = 1000 * tempi[0];
    state.counters["grande_ms"] = 1000 * tempi[1];
    state.counters["rapporto"] = tempi[1] / tempi[0];
}
BENCHMARK(BM_TabellaCmbElemento)->Iterations(bench::Iterazioni(5))->Unit(benchmark::kMillisecond);

#ifdef VANTORA_BENCH_QT

void BM_ComboBoxX(benchmark::State& state) {
    QComboBox combo;
    voci::ListaCombo lista(&combo);
    Rapporto(
        state,
        [&lista](Long) {
            lista.Riempi(voci::VociComboSup2());
            lista.Seleziona(0);
            benchmark::DoNotOptimize(lista.Conta());
        },
        [&lista] { lista.Riempi({}); });
}
BENCHMARK(BM_ComboBoxX)->Iterations(bench::Iterazioni(5))->Unit(benchmark::kMillisecond);

#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef VANTORA_BENCH_QT
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
