// Pictures of the shallow-foundation settings dialog for scripts/screenshots:
// both tabs, in Italian and in English, on the job that is loaded.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {

void SchermateForm2(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva);

}  // namespace vantora::ui
