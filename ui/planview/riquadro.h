// The plan view's picture box widget: shows the picture of a SuperficieQt
// (persistent image, overlay, rubber band) and hands the mouse to the plan
// view's tools with the button masks 1 left, 2 right, 4 middle.
#pragma once

#include <QWidget>
#include <functional>

#include "ui/planview/superficie_qt.h"

namespace vantora::pianta {

class RiquadroPianta : public QWidget {
    Q_OBJECT
public:
    explicit RiquadroPianta(QWidget* genitore = nullptr);

    SuperficieQt& Superficie_() { return superficie_; }
    // Pointer codes: 2 the cross-hair, 99 the pan hand; others the arrow.
    void ImpostaPuntatore(int codice);

    // Mouse handlers (button mask, shift mask, x, y in pixels) and the
    // resize handler with the former size (the owner redraws).
    std::function<void(int, int, Single, Single)> Premuto, Mosso, Rilasciato;
    std::function<void(QSize prima)> Ridimensionato;
    // Called each time the widget is shown.
    std::function<void()> Mostrato;
    // Called when the window moved to another screen or the device pixel
    // ratio it paints at changed (the owner draws the picture again).
    std::function<void()> SchermoCambiato;

    static int Pulsanti(Qt::MouseButtons b);
    static int Maiuscole(Qt::KeyboardModifiers m);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void NotificaSchermo();

    SuperficieQt superficie_;
    // The device pixel ratio of the last paint (0: none yet).
    qreal rapportoPixel_ = 0;
};

}  // namespace vantora::pianta
