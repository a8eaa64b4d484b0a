// Pictures of the side panels for vantora-schermate: the property panel
// after acquiring each kind of element of the loaded job, and the element
// information, in Italian and in English.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {

class FrmMain;

void SchermatePannelli(FrmMain* f, const std::function<void(QWidget*, const QString&)>& salva);

}  // namespace vantora::ui
