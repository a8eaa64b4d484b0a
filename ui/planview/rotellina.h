// The mouse wheel of the main window: an event filter installed once by
// AgganciaRotellina and removed by SganciaRotellina (twice has no effect
// either way). A wheel event that reaches the plan view, or the hooked
// window unconsumed (lists and text boxes scroll as usual), calls the wheel handler with "Su" (positive) or "Giù" (negative), one call
// per notch of 120 units (smaller deltas accumulate); the first other event
// of the window or its widgets after wheel events calls it with
// (0, "Sono Fermo", 0, 0).
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

namespace vantora::pianta {

using GestoreRotellina = std::function<void(int tasti, const std::string& direzione, int x, int y)>;

class FiltroRotellina : public QObject {
    Q_OBJECT
public:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

    QPointer<QWidget> finestra;
    GestoreRotellina gestore;
    bool ultimoRotellina = false;
    int accumulato = 0;
};

// Hooks `finestra`; the handler defaults to the plan view's MouseWheel.
void AgganciaRotellina(QWidget* finestra, GestoreRotellina gestore = {});
void SganciaRotellina();
bool RotellinaAgganciata();

}  // namespace vantora::pianta
