// The result views on a generated model: one mat of N elements plus N/10
// beams and N/10 plinths, four settlement points per element, 10
// combinations (N = 2,000 and 20,000). Each case is timed on both sizes in
// one iteration; "piccolo_ms" and "grande_ms" are the best times of the
// iterations (the machine may be busy) and the counter "rapporto" their
// 20,000 : 2,000 ratio (at most 12).
// - BM_TestoCedimenti: the settlement text of display mode 11;
// - with the desktop program (VANTORA_BENCH_QT):
//   - BM_MappaPortanza: the colour map of display mode 2 on the recording
//     picture box (1600 x 1000);
//   - BM_PannelloKWinkler: the document of display mode 8 read into a
//     QTextDocument (offscreen);
//   - BM_PianoPali: the vertical pile plan of N caps "PLP 10".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "bench/smoke.h"
#include "core/combinations.h"
#include "core/model.h"
#include "core/results.h"
#include "piles/capacity/cap_layout.h"
#include "piles/capacity/pile_records.h"
#include "tests/support/fixture_risultati.h"
#include "report/results_text/cedimenti.h"
#include "report/results_text/scala_colori.h"

#ifdef VANTORA_BENCH_QT
#include <QGuiApplication>
#include <QTextDocument>

#include "core/outlines.h"
#include "present/planview/stato.h"
#include "present/planview/superficie_registrata.h"
#include "present/planview/vista.h"
#include "ui/widgets/rich_text.h"
#include "present/results/maps/mappe.h"
#include "report/results_text/testo_risultati.h"
#endif

namespace {

using namespace vantora;

constexpr Long kComb = 10;
// A tenth of each in the smoke run.
const Long kPiccolo = bench::Prova() ? 200 : 2000;
const Long kGrande = bench::Prova() ? 2000 : 20000;

// The small job of the result tests supplies settings, units and the
// stratigraphy; the generators replace its elements and results.
struct Base {
    prova_risultati::Lavoro lavoro;
    Modello modello;
    Base() : modello(Mod) {}
};

Base& Amb() {
    static Base b;
    return b;
}

void Combinazioni(Modello& m) {
    m.CombElementi.ridimensiona(m.NumElementi, kComb);
    for (Long i = 1; i <= m.NumElementi; ++i)
        for (Long c = 1; c <= kComb; ++c) {
            CombElemento& a = m.CombElementi(i, c);
            a.Numero = c;
            a.Tipo = 1;
            a.Sisma = c % 3 == 0 ? 50 : 0;
        }
    // Column lists as the runs leave them: position j at index j - 1.
    m.CmbValidePortanza.clear();
    m.CmbCedimenti.clear();
    for (Long c = 1; c <= kComb; ++c) {
        m.CmbValidePortanza.push_back(c);
        m.CmbCedimenti.push_back(c);
    }
    m.NumCmbValidePortanza = kComb;
    m.NumCmbCedimenti = kComb;
}

void Rettangolo(Elemento& e, Single x, Single y, Single l, Single b) {
    e.X1 = x;
    e.Y1 = y + b / 2;
    e.X2 = x + l;
    e.Y2 = y + b / 2;
    e.B = b;
    e.L = l;
    e.Vertici = {PuntoPiano{x, y}, PuntoPiano{x + l, y}, PuntoPiano{x + l, y + b}, PuntoPiano{x, y + b}};
}

// The shallow model: mat cells of 100 cm on a square grid, then a row of
// beams and a row of plinths below it; every element with its bearing
// ratio, Winkler constants and four settlement points.
void GeneraSuperficiali(Long n) {
    Mod = Amb().modello;
    Ris = Risultati{};
    const Long travi = n / 10, plinti = n / 10, tot = n + travi + plinti;
    const Long lato = static_cast<Long>(std::ceil(std::sqrt(static_cast<double>(n))));
    Mod.NumElementi = tot;
    Mod.Elementi.ridimensiona(tot);
    Mod.ElencoElementiSup.assign(1, 0);
    for (Long i = 1; i <= tot; ++i) {
        Elemento& e = Mod.Elementi[i];
        e.Numero = i;
        e.QuotaBase = 80;
        e.NumComb = kComb;
        e.Strat.Id = 1;
        e.Strat.NumStrati = 3;
        if (i <= n) {
            e.Tipo = "PLT";
            e.Nome = "Platea " + std::to_string(i);
            e.NumMacroPlatea = 1;
            Rettangolo(e, static_cast<Single>(((i - 1) % lato) * 100), static_cast<Single>(((i - 1) / lato) * 100), 100,
                       100);
        } else if (i <= n + travi) {
            e.Tipo = "TRV";
            e.Nome = "Trave " + std::to_string(i);
            Rettangolo(e, static_cast<Single>((i - n - 1) * 300), -300, 250, 60);
        } else {
            e.Tipo = "PLN 1";
            e.Nome = "Plinto " + std::to_string(i);
            Rettangolo(e, static_cast<Single>((i - n - travi - 1) * 300), -600, 150, 150);
        }
        e.RapportoPortanza = static_cast<Single>(i % 97) / 60.0f;
        e.SigmaMaxPortanza = 1.5f;
        e.CmbPortanza = 1 + i % kComb;
        Mod.ElencoElementiSup.push_back(i);
    }
    Mod.NumeroElementiSup = tot;
    Combinazioni(Mod);
    Mod.MacroPlatee.ridimensiona(1);
    Mod.MacroPlatee[1] = MacroPlatea{1, 1};
    Mod.CombMacroPlatee.ridimensiona(1, kComb);
    for (Long c = 1; c <= kComb; ++c) Mod.CombMacroPlatee(1, c) = Mod.CombElementi(1, c);
    Mod.ElencoMacroElementi.assign(1, 0);
    Mod.ElencoMacroElementi.push_back(1);
    for (Long i = n + 1; i <= tot; ++i) Mod.ElencoMacroElementi.push_back(i);
    Mod.NumeroMacroElementi = static_cast<Long>(Mod.ElencoMacroElementi.size()) - 1;
    Mod.ElencoElementiPali.assign(1, 0);
    Mod.NumeroElementiPali = 0;

    Mod.FlagPortanzaSup = 1;
    Mod.FlagWinklerSup = 1;
    Mod.FlagCedimentiSup = 1;
    Imp.MetodoCedimenti = 2;
    Ris.RisultatiPortanza.ridimensiona(tot, kComb);
    Ris.RisultatiWinkler.ridimensiona(tot);
    for (Long i = 1; i <= tot; ++i) {
        RisultatoWinkler& w = Ris.RisultatiWinkler[i];
        w.Elemento = i;
        w.KVerticale = 1.0f + static_cast<Single>(i % 13) / 4.0f;
        w.KOrizzontale = w.KVerticale / 3.0f;
        w.CaricoApplicato = 1.25f;
        w.CaricoNetto = 1.0f;
        w.CedimentoNetto = 0.75f;
        w.RapportoTensioni = 0.1234f;
        w.Profondita = 420;
    }
    Ris.PuntiCedimento.ridimensiona(4 * tot);
    Long p = 0;
    for (Long i = 1; i <= tot; ++i) {
        const Elemento& e = Mod.Elementi[i];
        for (Long k = 0; k < 4; ++k) {
            PuntoCedimento& pt = Ris.PuntiCedimento[++p];
            pt.Elemento = i;
            pt.Indice = p;
            pt.Etichetta = "N" + std::to_string(k + 1);
            pt.Tipo = e.Tipo.str();
            pt.Calcolato = 1;
            pt.PosizioneElenco = i;
            pt.CodiciErrore.ridimensiona(kComb);
            pt.X.ridimensiona(1);
            pt.Y.ridimensiona(1);
            pt.X[1] = e.Vertici[static_cast<std::size_t>(k)].x;
            pt.Y[1] = e.Vertici[static_cast<std::size_t>(k)].y;
            pt.Cedimento.ridimensiona(kComb);
            pt.CedimentoLibero.ridimensiona(kComb);
            pt.CaricoNetto.ridimensiona(kComb, 1);
            for (Long c = 1; c <= kComb; ++c) {
                const Single v = 1.0f + static_cast<Single>((p * 7 + c * 3) % 50) / 10.0f;
                pt.Cedimento[c] = v;
                pt.CedimentoLibero[c] = 2 * v;
                pt.CaricoNetto(c, 1) = -v / 4;
            }
        }
    }
}

// A pass of `f` on the model of `n` elements built by `genera` (not timed),
// in seconds.
template <class G, class F>
double Tempo(G genera, Long n, F f) {
    genera(n);
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

template <class G, class F>
void Rapporto(benchmark::State& state, G genera, F f) {
    Amb();
    double piccolo = 1e30, grande = 1e30;
    for (auto _ : state) {
        piccolo = std::min(piccolo, Tempo(genera, kPiccolo, f));
        grande = std::min(grande, Tempo(genera, kGrande, f));
    }
    state.counters["piccolo_ms"] = 1000 * piccolo;
    state.counters["grande_ms"] = 1000 * grande;
    state.counters["rapporto"] = grande / piccolo;
}

void BM_TestoCedimenti(benchmark::State& state) {
    Rapporto(state, GeneraSuperficiali, [] {
        const std::string testo = TestoCedimenti(11);
        benchmark::DoNotOptimize(testo.data());
    });
}
BENCHMARK(BM_TestoCedimenti)->Iterations(bench::Iterazioni(5))->Unit(benchmark::kMillisecond);

#ifdef VANTORA_BENCH_QT

// N caps "PLP 10" on a grid at 600 cm, every pile placed by the run's
// layout and given a ratio per combination.
void GeneraPali(Long n) {
    Mod = Amb().modello;
    Ris = Risultati{};
    const Long lato = static_cast<Long>(std::ceil(std::sqrt(static_cast<double>(n))));
    Mod.NumElementi = n;
    Mod.Elementi.ridimensiona(n);
    Mod.ElencoElementiSup.assign(1, 0);
    Mod.NumeroElementiSup = 0;
    Mod.ElencoMacroElementi.assign(1, 0);
    Mod.NumeroMacroElementi = 0;
    Mod.ElencoElementiPali.assign(1, 0);
    for (Long i = 1; i <= n; ++i) {
        Elemento& e = Mod.Elementi[i];
        e.Tipo = "PLP 10";
        e.Numero = i;
        e.Nome = "Plinto pali " + std::to_string(i);
        e.NumComb = kComb;
        e.Strat.Id = 1;
        e.Strat.NumStrati = 3;
        e.QuotaBase = 150;
        e.LunghezzaPalo = 1200;
        e.DiametroPalo = 60;
        e.TipoPalo = 2;
        e.InterasseX = 180;
        e.InterasseY = 180;
        Rettangolo(e, static_cast<Single>(((i - 1) % lato) * 600), static_cast<Single>(((i - 1) / lato) * 600), 450, 450);
        e.CmbPaloV = 1 + i % kComb;
        e.CmbPaloO = 1 + (i + 3) % kComb;
        Mod.ElencoElementiPali.push_back(i);
    }
    Mod.NumeroElementiPali = n;
    Combinazioni(Mod);
    Mod.FlagPortanzaPali = 1;
    RicreaRisultatiPali(n);
    for (Long k = 1; k <= n; ++k) {
        RisultatoPali& r = Ris.RisultatiPali[k];
        const Long pali = NumeroPaliElemento(k);
        DimensionaRisultatoElemento(r, kComb, pali);
        r.Elemento = k;
        for (Long q = 1; q <= pali; ++q) {
            RisultatoPalo& palo = r.Pali[q];
            DimensionaRisultatoPalo(palo, kComb);
            for (Long c = 1; c <= kComb; ++c) {
                palo.NumeroCombinazione[c] = c;
                palo.SforzoAssiale[c] = -40000;
                palo.RapportoCompressione[c] = static_cast<Single>((k + q + c) % 12) / 10.0f;
                palo.RapportoOrizzontale[c] = 0.25f;
            }
        }
        PosizioniPaliPlinto("PLP 10", k, k);
    }
}

// The recording picture box in place of the plan view's, the view fitted
// to the model after each generation.
struct Disegno {
    pianta::SuperficieRegistrata superficie{1600, 1000};
    Disegno() { pianta::ImpostaPicture1(&superficie); }
    ~Disegno() { pianta::ImpostaPicture1(nullptr); }
};

template <class G>
auto Adattata(G genera) {
    return [genera](Long n) {
        genera(n);
        Bordi();
        pianta::VistaEstesa();
        MinScalaColori = 0;
        MaxScalaColori = 1.5f;
    };
}

void BM_MappaPortanza(benchmark::State& state) {
    Disegno d;
    Rapporto(state, Adattata(GeneraSuperficiali), [&d] {
        d.superficie.Svuota();
        DisegnaMappaRisultati(2);
        benchmark::DoNotOptimize(d.superficie.registro.data());
    });
}
BENCHMARK(BM_MappaPortanza)->Iterations(bench::Iterazioni(5))->Unit(benchmark::kMillisecond);

void BM_PannelloKWinkler(benchmark::State& state) {
    Rapporto(state, GeneraSuperficiali, [] {
        QTextDocument documento;
        const EsitoLetturaRTF esito = widgets::CaricaRTF(documento, TestoRisultati(8));
        benchmark::DoNotOptimize(&esito);
    });
}
BENCHMARK(BM_PannelloKWinkler)->Iterations(bench::Iterazioni(5))->Unit(benchmark::kMillisecond);

void BM_PianoPali(benchmark::State& state) {
    Disegno d;
    Rapporto(state, Adattata(GeneraPali), [&d] {
        d.superficie.Svuota();
        DisegnaPianoPali(0);
        benchmark::DoNotOptimize(d.superficie.registro.data());
    });
}
BENCHMARK(BM_PianoPali)->Iterations(bench::Iterazioni(5))->Unit(benchmark::kMillisecond);

#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef VANTORA_BENCH_QT
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
