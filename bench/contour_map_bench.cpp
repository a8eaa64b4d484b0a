// The contour map, the one drawing of the results that grows with the model:
// a generated mat of N quadrilateral beam cells (four triangles each, values
// across the ten bands) painted offscreen onto a 1600 x 1000 image through
// the Qt picture.
// - BM_Mappa: N = 2,000 and 20,000, cells per second;
// - BM_RapportoMappa: both sizes drawn in one iteration; the counter
//   "rapporto" is the 20,000 : 2,000 time ratio (at most 12);
// - BM_TaglioTriangolo: the band cutter alone, triangles per second;
// - BM_MappaControPianta: the whole plan redraw of the same model with the
//   map (display mode 12) against the plain redraw (mode 0); the counter
//   "rapporto" is map over plain.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <cmath>

#include "bench/smoke.h"
#include "core/model.h"
#include "core/outlines.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "present/window/stato_finestra.h"
#include "present/planview/pianta.h"
#include "present/planview/stato.h"
#include "ui/planview/superficie_qt.h"
#include "present/planview/vista.h"
#include "present/results/contour/fasce.h"
#include "present/results/contour/mappa.h"

namespace {

using namespace vantora;

class MessaggiMuti : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio&) override { return Risposta::Ok; }
};

// A square mat of about n cells of 50 cm, as beam elements with their
// settlement points and cells; values 0..10 cm in waves across the mat.
void Genera(Long n) {
    const Long lato = static_cast<Long>(std::lround(std::sqrt(static_cast<double>(n))));
    const Long celle = lato * lato;
    Mod = Modello{};
    Ris = Risultati{};
    Mod.FlagCedimentiSup = 1;
    Mod.CmbCedimenti = {0, 0};
    Mod.NumCmbCedimenti = 1;
    Mod.Elementi.ridimensiona(celle);
    Ris.PuntiCedimento.ridimensiona((lato + 1) * (lato + 1));
    for (Long j = 0; j <= lato; ++j)
        for (Long i = 0; i <= lato; ++i) {
            PuntoCedimento& p = Ris.PuntiCedimento[j * (lato + 1) + i + 1];
            p.Tipo = "TRV";
            p.Calcolato = 1;
            p.CodiciErrore = Vettore<Long>(1);
            p.X = Vettore<double>(1);
            p.Y = Vettore<double>(1);
            p.Cedimento = Vettore<Single>(1);
            p.CedimentoLibero = Vettore<Single>(1);
            p.X[1] = i * 50;
            p.Y[1] = j * 50;
            p.Cedimento[1] = p.CedimentoLibero[1] =
                static_cast<Single>(5 + 5 * std::sin(i * 0.7) * std::cos(j * 0.45));
        }
    Ris.NodiMappaCedimenti.ridimensiona(celle);
    Long k = 0;
    for (Long j = 0; j < lato; ++j)
        for (Long i = 0; i < lato; ++i) {
            ++k;
            const Long n1 = j * (lato + 1) + i + 1;
            CellaMappaCedimenti& c = Ris.NodiMappaCedimenti[k];
            c.Tipo = "TRV";
            c.Punti = {n1, n1 + 1, n1 + lato + 2, n1 + lato + 1};
            Elemento& e = Mod.Elementi[k];
            e.Tipo = "TRV";
            e.Numero = k;
            const Single x = static_cast<Single>(i * 50), y = static_cast<Single>(j * 50);
            e.Vertici = {{{x, y + 50}, {x + 50, y + 50}, {x + 50, y}, {x, y}}};
            e.X1 = x;
            e.Y1 = y + 25;
            e.X2 = x + 50;
            e.Y2 = y + 25;
            e.B = 50;
            e.Nodi = {n1, n1 + 1, 0, 0};
        }
    Mod.NumElementi = celle;
    Mod.ElementoCorrente = celle;
    Bordi();
    pianta::VistaEstesa();
}

struct Ambiente {
    pianta::SuperficieQt superficie{QSize(1600, 1000)};
    MessaggiMuti muti;
    Ambiente() {
        ImpostaMessaggi(&muti);
        Imp.MetodoCedimenti = 2;
        Imp.ColoreSfondo = pianta::Rgb(0, 0, 0);
        Imp.ColoreElementi = pianta::Rgb(255, 255, 255);
        superficie.ImpostaColoreSfondo(Imp.ColoreSfondo);
        pianta::ImpostaPicture1(&superficie);
        pianta::AzioniPianta().DisegnaSovrapposizione = [](Integer tv) { mappa::MappaDellaVista(tv); };
        ui::StatoFinestra().TipoVista = 12;
    }
    double Tempo(Long n) {
        Genera(n);
        superficie.ImpostaPersistente(true);
        const auto t0 = std::chrono::steady_clock::now();
        mappa::MappaRisultati(1);
        superficie.Termina();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

Ambiente& Amb() {
    static Ambiente a;
    return a;
}

// A tenth of the cells in the smoke run.
Long Celle(Long n) { return bench::Prova() ? n / 10 : n; }

void BM_Mappa(benchmark::State& state) {
    Ambiente& a = Amb();
    Genera(state.range(0));
    a.superficie.ImpostaPersistente(true);
    for (auto _ : state) {
        mappa::MappaRisultati(1);
        a.superficie.Termina();
    }
    state.SetItemsProcessed(state.iterations() * Ris.NodiMappaCedimenti.limite());
}
BENCHMARK(BM_Mappa)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_RapportoMappa(benchmark::State& state) {
    Ambiente& a = Amb();
    double piccola = 0, grande = 0;
    for (auto _ : state) {
        piccola += a.Tempo(Celle(2000));
        grande += a.Tempo(Celle(20000));
    }
    state.counters["rapporto"] = grande / piccola;
}
BENCHMARK(BM_RapportoMappa)->Iterations(bench::Iterazioni(5))->Unit(benchmark::kMillisecond);

void BM_TaglioTriangolo(benchmark::State& state) {
    mappa::Livelli l{};
    for (int i = 0; i <= 10; ++i) l[static_cast<std::size_t>(i)] = i * 100.0;
    mappa::TreValori x{0, 50, 25}, y{0, 0, 50}, v{0, 0, 0};
    Long n = 0;
    mappa::InteriPezzi fascia{}, vertici{};
    mappa::CoordinatePezzi px{}, py{};
    long k = 0;
    for (auto _ : state) {
        v = {static_cast<double>(k % 1000), static_cast<double>((k * 7) % 1000), static_cast<double>((k * 13) % 1000)};
        mappa::TagliaTriangoloInFasce(l, 11, x, y, v, n, fascia, vertici, px, py);
        benchmark::DoNotOptimize(n);
        ++k;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TaglioTriangolo);

void BM_MappaControPianta(benchmark::State& state) {
    Ambiente& a = Amb();
    Genera(Celle(state.range(0)));
    double mappa = 0, semplice = 0;
    for (auto _ : state) {
        ui::StatoFinestra().TipoVista = 12;
        auto t0 = std::chrono::steady_clock::now();
        pianta::DisegnaPianta();
        a.superficie.Termina();
        mappa += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ui::StatoFinestra().TipoVista = 0;
        t0 = std::chrono::steady_clock::now();
        pianta::DisegnaPianta();
        a.superficie.Termina();
        semplice += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    ui::StatoFinestra().TipoVista = 12;
    state.counters["rapporto"] = mappa / semplice;
}
BENCHMARK(BM_MappaControPianta)->Arg(20000)->Iterations(bench::Iterazioni(5))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
