// Pictures of the load-combination choice and of the preferences in Italian
// and English, and of the old-archive code-of-practice question, for
// scripts/screenshots.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {

void SchermatePreferenze(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva);

}  // namespace vantora::ui
