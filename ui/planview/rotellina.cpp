/*
 * Turns the application's wheel events into handler calls for one hooked window. Hooking fills a
 * single filter object and installs it on the application, so eventFilter sees events before their
 * receivers do. The object outlives the window: it stays installed until it is unhooked, and a
 * later hook can reuse it.
 */
#include "ui/planview/rotellina.h"

#include <QApplication>
#include <QWheelEvent>
#include <memory>

#include "present/planview/mouse.h"
#include "ui/planview/riquadro.h"

namespace vantora::pianta {

namespace {
std::unique_ptr<FiltroRotellina> filtro;
}

bool FiltroRotellina::eventFilter(QObject* oggetto, QEvent* evento) {
    // Reads null once the window is destroyed, so the filter then lets every event pass.
    QWidget* w = finestra.data();
    if (!w || !oggetto->isWidgetType()) return false;
    QWidget* ricevente = static_cast<QWidget*>(oggetto);
    if (ricevente != w && !w->isAncestorOf(ricevente)) return false;
    if (evento->type() == QEvent::Wheel) {
        // The plan view itself, or the window once no widget took it.
        if (ricevente != w && !qobject_cast<RiquadroPianta*>(ricevente)) return false;
        auto* ruota = static_cast<QWheelEvent*>(evento);
        ultimoRotellina = true;
        // The horizontal delta counts only when the vertical one is zero.
        const int delta = ruota->angleDelta().y() != 0 ? ruota->angleDelta().y() : ruota->angleDelta().x();
        accumulato += delta;
        const int tasti = static_cast<int>(ruota->buttons().toInt() & 0xFFFF);
        const QPoint p = ruota->globalPosition().toPoint();
        // With 100 left over, a delta of 150 gives 250: two calls, and 10 stays for the next
        // event.
        while (accumulato >= 120 || accumulato <= -120) {
            const bool su = accumulato > 0;
            accumulato += su ? -120 : 120;
            if (gestore) gestore(tasti, su ? "Su" : "Giù", p.x(), p.y());
        }
        ruota->accept();
        return true;
    }
    if (ultimoRotellina) {
        // Cleared before the call, so events that arrive while the handler runs do not report the
        // stop again.
        ultimoRotellina = false;
        if (gestore) gestore(0, "Sono Fermo", 0, 0);
    }
    return false;
}

void AgganciaRotellina(QWidget* finestra, GestoreRotellina gestore) {
    if (!finestra || !qApp) return;
    if (filtro && filtro->finestra) return;  // hooked once
    if (filtro) {
        // The hooked window was destroyed without unhooking: hook the new one.
        filtro->finestra = finestra;
        filtro->gestore = gestore ? std::move(gestore) : GestoreRotellina(MouseWheel);
        filtro->ultimoRotellina = false;
        filtro->accumulato = 0;
        return;
    }
    filtro = std::make_unique<FiltroRotellina>();
    filtro->finestra = finestra;
    filtro->gestore = gestore ? std::move(gestore) : GestoreRotellina(MouseWheel);
    qApp->installEventFilter(filtro.get());
}

void SganciaRotellina() {
    if (!filtro) return;
    if (qApp) qApp->removeEventFilter(filtro.get());
    filtro.reset();
}

bool RotellinaAgganciata() { return filtro != nullptr; }

}  // namespace vantora::pianta
