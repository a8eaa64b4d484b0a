// The busy pointer of a command that keeps the program busy for a while: the
// wait cursor from construction to destruction, over every window of the
// program, put back however the work ends. Guards nest.
#pragma once

#include <QApplication>
#include <QCursor>

namespace vantora::widgets {

class CursoreOccupato {
public:
    CursoreOccupato() {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // Shown at once: the work that follows may not return to the event
        // loop for seconds.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~CursoreOccupato() { QApplication::restoreOverrideCursor(); }
    CursoreOccupato(const CursoreOccupato&) = delete;
    CursoreOccupato& operator=(const CursoreOccupato&) = delete;
};

}  // namespace vantora::widgets
