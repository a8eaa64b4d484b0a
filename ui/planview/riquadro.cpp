/*
 * Paints the plan's surface and passes Qt's mouse, size, show and screen events to handlers set by
 * the owner; an unset handler is skipped. The surface in turn asks the widget for its size and for
 * repaints. On a resize the surface is adapted before the owner is told, so a redraw made there
 * already finds the new size.
 */
#include "ui/planview/riquadro.h"

#include <QEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>

namespace vantora::pianta {

RiquadroPianta::RiquadroPianta(QWidget* genitore) : QWidget(genitore), superficie_(QSize(1, 1)) {
    // Without tracking, Qt reports moves only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    superficie_.Modificata = [this] { update(); };
    superficie_.Dimensione = [this] { return size(); };
}

void RiquadroPianta::ImpostaPuntatore(int codice) {
    if (codice == 99)
        setCursor(Qt::ClosedHandCursor);
    else if (codice == 2)
        setCursor(Qt::CrossCursor);
    else
        setCursor(Qt::ArrowCursor);
}

int RiquadroPianta::Pulsanti(Qt::MouseButtons b) {
    // Left and right held together give 1 + 2 = 3.
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int RiquadroPianta::Maiuscole(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

bool RiquadroPianta::event(QEvent* e) {
    // A move to another screen reaches every widget of the window.
    if (e->type() == QEvent::ScreenChangeInternal) NotificaSchermo();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (e->type() == QEvent::DevicePixelRatioChange) NotificaSchermo();
#endif
    return QWidget::event(e);
}

void RiquadroPianta::NotificaSchermo() {
    // Stored before the handler runs, so the next paint finds no difference and does not notify
    // again.
    rapportoPixel_ = devicePixelRatioF();
    if (SchermoCambiato) SchermoCambiato();
}

void RiquadroPianta::paintEvent(QPaintEvent*) {
    // A ratio changed with no event for it (a screen's scale changed in
    // place): the picture is drawn again once this paint is over.
    const qreal rapporto = devicePixelRatioF();
    // A stored 0 means nothing was painted yet, so the first paint does not count as a change.
    if (rapportoPixel_ != 0 && rapporto != rapportoPixel_)
        QMetaObject::invokeMethod(this, [this] { NotificaSchermo(); }, Qt::QueuedConnection);
    rapportoPixel_ = rapporto;
    QPainter p(this);
    superficie_.Dipingi(p);
}

void RiquadroPianta::resizeEvent(QResizeEvent* e) {
    superficie_.Ridimensiona(size());
    if (Ridimensionato) Ridimensionato(e->oldSize());
}

void RiquadroPianta::showEvent(QShowEvent*) {
    if (Mostrato) Mostrato();
}

void RiquadroPianta::mousePressEvent(QMouseEvent* e) {
    if (Premuto)
        Premuto(Pulsanti(e->button()), Maiuscole(e->modifiers()), static_cast<Single>(e->position().x()),
                static_cast<Single>(e->position().y()));
}

void RiquadroPianta::mouseMoveEvent(QMouseEvent* e) {
    // A move reports the buttons held, 0 when merely hovering, while a press reports just the
    // button that went down.
    if (Mosso)
        Mosso(Pulsanti(e->buttons()), Maiuscole(e->modifiers()), static_cast<Single>(e->position().x()),
              static_cast<Single>(e->position().y()));
}

void RiquadroPianta::mouseReleaseEvent(QMouseEvent* e) {
    // The released button is no longer in buttons(), so button() is what identifies it.
    if (Rilasciato)
        Rilasciato(Pulsanti(e->button()), Maiuscole(e->modifiers()), static_cast<Single>(e->position().x()),
                   static_cast<Single>(e->position().y()));
}

}  // namespace vantora::pianta
