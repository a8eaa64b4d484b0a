// Pictures of the "Manuale" command for scripts/screenshots: the message of
// a manual the desktop could not open, over the main window, in Italian and
// in English.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {

void SchermateManuale(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva);

}  // namespace vantora::ui
