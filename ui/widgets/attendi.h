#pragma once
// Lets the event loop run for a while, so that a window shown for a picture
// of the screenshot driver has laid itself out and painted.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace vantora::widgets {

inline void Attendi(int millisecondi) {
    QTimer t;
    t.setSingleShot(true);
    t.start(millisecondi);
    while (t.isActive()) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace vantora::widgets
