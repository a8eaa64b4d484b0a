#include "present/planview/vista.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/model.h"
#include "core/numeric.h"
#include "present/planview/pianta.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"

namespace vantora::pianta {

namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Modello& lavoro = Mod;

Single S(double v) { return static_cast<Single>(v); }

bool Finita(const Finestra& f) {
    return std::isfinite(f.XMin) && std::isfinite(f.XMax) && std::isfinite(f.YMin) && std::isfinite(f.YMax);
}

}  // namespace

StatoVista& Vista() {
    static StatoVista v;
    return v;
}

int LarghezzaVista() { return Picture1() ? Picture1()->Larghezza() : 0; }
int AltezzaVista() { return Picture1() ? Picture1()->Altezza() : 0; }

Long Arrotonda(double v) { return ArrotondaIntero(v).value_or(0); }

Single XVideo(double x) {
    const StatoVista& v = Vista();
    return S((x - v.FinestraVista.XMin) * v.ScalaFinestra);
}

Single YVideo(double y) {
    const StatoVista& v = Vista();
    return S((v.FinestraVista.YMin - y) * v.ScalaFinestra + AltezzaVista());
}

double XModello(Single px, Single s) { return static_cast<double>(px) / s + Vista().FinestraVista.XMin; }

double YModello(Single py, Single s) {
    return (static_cast<double>(AltezzaVista()) - py) / s + Vista().FinestraVista.YMin;
}

Single ScalaVista(double xmin, double ymin, double xmax, double ymax) {
    const int w = LarghezzaVista(), h = AltezzaVista();
    if (w <= 0 || h <= 0) {
        const Single s = Vista().ScalaFinestra;
        return std::isfinite(s) && s > 0 ? s : 1;
    }
    const double dx = xmax - xmin, dy = ymax - ymin;
    double s = 1;
    if (dx != 0 && dy != 0) {
        s = w / dx;
        const double sy = h / dy;
        if (sy < s) s = sy;
    } else if (dx == 0 && dy != 0) {
        s = h / dy;
    } else if (dx != 0 && dy == 0) {
        s = w / dx;
    }
    if (s > 1000) s = 1000;
    return S(s);
}

Single ScalaVista(const Finestra& f) { return ScalaVista(f.XMin, f.YMin, f.XMax, f.YMax); }

void CalcolaEstensione() {
    Finestra& e = Vista().EstensioneModello;
    e = {};
    const auto& el = lavoro.Elementi;
    if (el.limite() < 1) return;
    e.XMin = e.XMax = el[1].Vertici[0].x;
    e.YMin = e.YMax = el[1].Vertici[0].y;
    const Long n = std::max<Long>(1, std::min<Long>(lavoro.NumElementi, el.limite()));
    for (Long i = 1; i <= n; ++i) {
        for (const PuntoPiano& p : el[i].Vertici) {
            if (p.x <= e.XMin) e.XMin = p.x;
            if (p.x >= e.XMax) e.XMax = p.x;
            if (p.y <= e.YMin) e.YMin = p.y;
            if (p.y >= e.YMax) e.YMax = p.y;
        }
    }
}

void AdattaFinestraVista() {
    StatoVista& v = Vista();
    const int w = LarghezzaVista(), h = AltezzaVista();
    if (w <= 0 || h <= 0 || !(v.ScalaFinestra > 0)) return;
    const Finestra& e = v.EstensioneModello;
    const double dxe = e.XMax - e.XMin, dye = e.YMax - e.YMin;
    const double r = static_cast<double>(w) / h;
    bool verticale = true;
    if (std::fabs(dye) > 0.00001) verticale = dxe / dye > r;
    const double s = v.ScalaFinestra;
    if (verticale) {
        v.FinestraVista.YMin = (e.YMin + e.YMax) / 2 - h / s / 2;
        v.FinestraVista.YMax = v.FinestraVista.YMin + h / s;
    }
    v.FinestraVista.XMin = (e.XMin + e.XMax) / 2 - w / s / 2;
    v.FinestraVista.XMax = v.FinestraVista.XMin + w / s;
}

void ApplicaEstensione() {
    StatoVista& v = Vista();
    const Finestra& e = v.EstensioneModello;
    const double ex = (e.XMax - e.XMin) / 8.8;
    const double ey = (e.YMax - e.YMin) / 8.8;
    v.FinestraPrecedente = v.FinestraVista;
    v.FinestraVista = {e.XMin - ex, e.XMax + ex, e.YMin - ey, e.YMax + ey};
    v.ScalaFinestra = ScalaVista(v.FinestraVista);
    AdattaFinestraVista();
}

void VistaEstesa() {
    CalcolaEstensione();
    Integer& modo = ui::StatoFinestra().ModoMouse;
    if (modo != kAcquisisciProprieta && modo != kInformazioni) modo = kNessunStrumento;
    ApplicaEstensione();
    DisegnaPianta();
}

namespace {

// The legend of a result view stands in the top right corner of the
// picture, drawn over what is there: the widest (the contour map's) with a
// margin, and as deep as the deepest.
constexpr double kLarghezzaLegenda = 132;
constexpr double kAltezzaLegenda = 254;

// Widens the extent on the right until the model, as fitted, stays clear of
// the legend: its right edge left of the legend, or its top below it.
void LasciaSpazioLegenda(const Finestra& modello) {
    const int w = LarghezzaVista();
    if (w <= 2 * kLarghezzaLegenda) return;
    Finestra& e = Vista().EstensioneModello;
    for (int passo = 0; passo < 12; ++passo) {
        const double s = Vista().ScalaFinestra;
        const double destra = XVideo(modello.XMax), alto = YVideo(modello.YMax);
        if (!(s > 0) || !std::isfinite(destra) || !std::isfinite(alto)) return;
        if (destra <= w - kLarghezzaLegenda || alto >= kAltezzaLegenda) return;
        const double manca = (destra - (w - kLarghezzaLegenda)) / s;
        const Finestra prima = e;
        e.XMax = e.XMax + std::max(manca * 1.25, (e.XMax - e.XMin) * 0.02);
        if (!std::isfinite(e.XMax)) {
            e = prima;
            return;
        }
        ApplicaEstensione();
    }
}

}  // namespace

void VistaEstesaRisultati() {
    CalcolaEstensione();
    ui::StatoFinestra().ModoMouse = kNessunStrumento;
    Finestra& e = Vista().EstensioneModello;
    const Finestra modello = e;
    e.XMax = e.XMax + (e.XMax - e.XMin) * 0.1;
    ApplicaEstensione();
    LasciaSpazioLegenda(modello);
    DisegnaPianta();
}

void MantieniCentro(int larghezzaPrima, int altezzaPrima) {
    StatoVista& v = Vista();
    const int w = LarghezzaVista(), h = AltezzaVista();
    const double s = v.ScalaFinestra;
    if (larghezzaPrima <= 0 || altezzaPrima <= 0 || w <= 0 || h <= 0 || !(s > 0) || !std::isfinite(s)) return;
    if (w == larghezzaPrima && h == altezzaPrima) return;
    // x grows from the left edge (XMin), y from the bottom edge (YMin).
    const double dx = (larghezzaPrima - w) / 2.0 / s, dy = (altezzaPrima - h) / 2.0 / s;
    Finestra f = v.FinestraVista;
    f.XMin = f.XMin + dx;
    f.YMin = f.YMin + dy;
    f.XMax = f.XMin + w / s;
    f.YMax = f.YMin + h / s;
    if (Finita(f)) v.FinestraVista = f;
}

bool ZoomOut() {
    StatoVista& v = Vista();
    v.FinestraPrecedente = v.FinestraVista;
    Finestra f = v.FinestraVista;
    const double ex = (f.XMax - f.XMin) * 0.05;
    f.XMin -= ex;
    f.XMax += ex;
    const double ey = (f.YMax - f.YMin) * 0.05;
    f.YMin -= ey;
    f.YMax += ey;
    if (!Finita(f)) return false;
    v.FinestraVista = f;
    v.ScalaFinestra = ScalaVista(f);
    return true;
}

bool ZoomIn() {
    StatoVista& v = Vista();
    v.FinestraPrecedente = v.FinestraVista;
    Finestra f = v.FinestraVista;
    if (!(f.XMax - f.XMin > 0.3)) return false;
    const double w = f.XMax - f.XMin, h = f.YMax - f.YMin;
    f.XMin = f.XMin + 0.05 * w;
    f.XMax = f.XMax - 0.05 * w;
    f.YMin = f.YMin + 0.05 * h;
    f.YMax = f.YMax - 0.05 * h;
    if (!Finita(f)) return false;
    v.FinestraVista = f;
    v.ScalaFinestra = ScalaVista(f);
    return true;
}

void VistaPrecedente() {
    StatoVista& v = Vista();
    std::swap(v.FinestraVista, v.FinestraPrecedente);
    v.ScalaFinestra = ScalaVista(v.FinestraVista);
}

}  // namespace vantora::pianta
