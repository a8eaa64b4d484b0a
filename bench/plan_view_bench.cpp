// The plan view on generated models: mats of 2,500, 10,000 and 40,000
// elements with 1,000 beams, 500 plinths and 200 pile caps, drawn offscreen
// into a 1600 x 1000 image in the model display.
// - the whole redraw (DisegnaPianta) with every number off and on: the time
//   per element should not grow with the model (largest over smallest below
//   1.5), numbering on over off stays below 4 with the font cache;
// - the hover search at one cursor position over the whole model
//   (EvidElementi, nothing hit): 40,000 over 2,500 below 20;
// - the outline pass (Bordi): 40,000 over 2,500 below 20;
// - the same outlines filled with QPainter::drawPolygon on the same image,
//   the rasteriser's own cost: the redraw of the 40,000-element model with
//   numbering off stays below 2 times it.
// Read the ratios from one run's per-element figures (items per second).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <map>

#include "bench/smoke.h"
#include "core/model.h"
#include "core/outlines.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "present/planview/evidenzia.h"
#include "present/planview/pianta.h"
#include "present/window/altre_finestre.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "ui/planview/superficie_qt.h"
#include "present/planview/vista.h"

namespace {

using namespace vantora;
using namespace vantora::pianta;

class MessaggiMuti : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio&) override { return Risposta::Ok; }
};

// Mat of n elements (a square grid of 50 cm shells) beside 1,000 beams,
// 500 plinths and 200 caps.
Modello Genera(int nMat) {
    Modello m;
    const int lato = static_cast<int>(std::lround(std::sqrt(nMat)));
    const int totale = nMat + 1000 + 500 + 200;
    m.Elementi.ridimensiona(totale);
    m.NumNodiPlatee = (lato + 1) * (lato + 1);
    m.NodiPlatee.ridimensiona(m.NumNodiPlatee);
    for (int j = 0; j <= lato; ++j)
        for (int i = 0; i <= lato; ++i) {
            NodoPlatea& n = m.NodiPlatee[j * (lato + 1) + i + 1];
            n.Numero = j * (lato + 1) + i + 1;
            n.X = static_cast<Single>(i * 50);
            n.Y = static_cast<Single>(j * 50);
        }
    Long k = 0;
    for (int j = 0; j < lato; ++j)
        for (int i = 0; i < lato; ++i) {
            Elemento& e = m.Elementi[++k];
            e.Tipo = "PLT";
            e.Numero = k;
            e.NumMacroPlatea = 1;
            const Long n1 = j * (lato + 1) + i + 1;
            e.Nodi = {n1, n1 + 1, n1 + lato + 2, n1 + lato + 1};
            const Single x = static_cast<Single>(i * 50), y = static_cast<Single>(j * 50);
            e.Vertici = {{{x, y + 50}, {x + 50, y + 50}, {x + 50, y}, {x, y}}};
            e.XC = x + 25;
            e.YC = y + 25;
        }
    const Single ox = static_cast<Single>(lato * 50 + 500);
    for (int b = 0; b < 1000; ++b) {
        Elemento& e = m.Elementi[++k];
        e.Tipo = "TRV";
        e.Numero = k;
        const Single x = ox + static_cast<Single>((b % 40) * 300), y = static_cast<Single>((b / 40) * 300);
        e.Ingombro = {x, y, x + 250, y + 40};
        e.X1 = x;
        e.Y1 = y;
        e.X2 = x + 250;
        e.Y2 = y + 40;
        e.B = 40;
        e.Nodi = {k, k + 1, 0, 0};
    }
    for (int p = 0; p < 500; ++p) {
        Elemento& e = m.Elementi[++k];
        e.Tipo = "PLN";
        e.Numero = k;
        const Single x = ox + static_cast<Single>((p % 25) * 400), y = -1000 - static_cast<Single>((p / 25) * 400);
        e.X1 = x;
        e.Y1 = y;
        e.XC = x + 10;
        e.YC = y + 10;
        e.Vertici = {{{x - 90, y + 110}, {x + 110, y + 110}, {x + 110, y - 90}, {x - 90, y - 90}}};
        e.Nodi = {k, 0, 0, 0};
    }
    static const char* codici[] = {"PLP 4", "PLP 5", "PLP 6", "PLP 7", "PLP 8", "PLP 9", "PLP 10"};
    for (int c = 0; c < 200; ++c) {
        Elemento& e = m.Elementi[++k];
        e.Tipo = codici[c % 7];
        e.Numero = k;
        e.X1 = -1000 - static_cast<Single>((c % 20) * 600);
        e.Y1 = static_cast<Single>((c / 20) * 600);
        e.InterasseX = 180;
        e.InterasseY = 150;
        e.DistanzaBordo = 40;
        e.DiametroPalo = 60;
        e.Angolo = static_cast<Single>(c % 4) * 30;
        e.Gruppo = c % 9;
        e.Nodi = {k, 0, 0, 0};
    }
    m.NumElementi = k;
    m.ElementoCorrente = k;
    return m;
}

struct Ambiente {
    std::map<int, Modello> modelli;
    SuperficieQt superficie{QSize(1600, 1000)};
    MessaggiMuti muti;
    Ambiente() {
        ImpostaMessaggi(&muti);
        // The smoke run draws the smallest mat only.
        for (int n : {2500, 10000, 40000})
            if (n == 2500 || !bench::Prova()) modelli[n] = Genera(n);
        Imp.ColoreSfondo = Rgb(0, 0, 0);
        Imp.ColoreElementi = Rgb(255, 255, 255);
        Imp.ColoreNodi = Rgb(0, 255, 255);
        Imp.ColoreTesti = Rgb(255, 255, 0);
        Imp.ColoreTrattiRigidi = Rgb(255, 0, 255);
        Imp.ColoreGruppiPali = Rgb(0, 0, 255);
        superficie.ImpostaColoreSfondo(Imp.ColoreSfondo);
        ImpostaPicture1(&superficie);
    }
    // The model in the store, its outlines computed and the view fitted.
    void Usa(int n) {
        Mod = modelli.at(n);
        Bordi();
        VistaEstesa();
    }
};

Ambiente& Amb() {
    static Ambiente a;
    return a;
}

void BM_DisegnaPianta(benchmark::State& state) {
    Ambiente& a = Amb();
    const int n = static_cast<int>(state.range(0));
    a.Usa(n);
    const bool numeri = state.range(1) != 0;
    Imp.FlagNumerazione = numeri ? std::array<Long, 6>{0, 1, 1, 1, 1, 0} : std::array<Long, 6>{};
    for (auto _ : state) {
        DisegnaPianta();
        a.superficie.Termina();
    }
    state.SetItemsProcessed(state.iterations() * Mod.NumElementi);
    state.SetLabel(numeri ? "numbers on" : "numbers off");
}
BENCHMARK(BM_DisegnaPianta)
    ->ArgsProduct({{2500, 10000, 40000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The rasteriser's floor: the same outlines (four corners of each element,
// whole pixels) filled by one painter on the same image, as the element fill
// draws them (even-odd rule, solid brush, pen of the same colour).
void BM_SoloPoligoni(benchmark::State& state) {
    Ambiente& a = Amb();
    a.Usa(bench::Prova() ? 2500 : static_cast<int>(state.range(0)));
    std::vector<QPolygonF> poligoni;
    for (Long i = 1; i <= Mod.NumElementi; ++i) {
        QPolygonF p;
        for (const PuntoPiano& v : Mod.Elementi[i].Vertici)
            p << QPointF(std::nearbyint(XVideo(v.x)), std::nearbyint(YVideo(v.y)));
        poligoni.push_back(p);
    }
    QImage img(1600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        img.fill(Qt::black);
        QPainter p(&img);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(QColor(Qt::gray));
        for (const QPolygonF& q : poligoni) p.drawPolygon(q, Qt::OddEvenFill);
    }
    state.SetItemsProcessed(state.iterations() * Mod.NumElementi);
}
BENCHMARK(BM_SoloPoligoni)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_EvidElementi(benchmark::State& state) {
    Ambiente& a = Amb();
    a.Usa(static_cast<int>(state.range(0)));
    ui::StatoFinestra().ModoMouse = kSelezionaElemento;
    StatoPianta().ElementoEvidenziato = 0;
    for (auto _ : state) EvidElementi(-50, -50);  // outside every element: the whole scan
    state.SetItemsProcessed(state.iterations() * Mod.NumElementi);
}
BENCHMARK(BM_EvidElementi)->Arg(2500)->Arg(40000)->Unit(benchmark::kMicrosecond);

void BM_Bordi(benchmark::State& state) {
    Ambiente& a = Amb();
    Mod = a.modelli.at(static_cast<int>(state.range(0)));
    for (auto _ : state) Bordi();
    state.SetItemsProcessed(state.iterations() * Mod.NumElementi);
}
BENCHMARK(BM_Bordi)->Arg(2500)->Arg(40000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ImpostaPicture1(nullptr);
    return 0;
}
