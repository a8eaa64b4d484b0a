// Pictures of the stratigraphy editor for the screenshot driver: the job's
// stratigraphies (as in launch mode 1) in Italian and English, a selected
// layer, the two pop-up menus, a stratigraphy with groundwater, many thin
// layers, and the "Anonimo" start with the prototype database. The tables
// are put back as they were afterwards.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {

void SchermateStratigrafie(const std::function<void(QWidget*, const QString&)>& salva);

}  // namespace vantora::ui
