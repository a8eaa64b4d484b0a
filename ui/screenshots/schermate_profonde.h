// Pictures of the pile settings dialog for scripts/screenshots: its three
// tabs (and the bored-pile grid) in Italian and English, on the job loaded.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {

void SchermateProfonde(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva);

}  // namespace vantora::ui
