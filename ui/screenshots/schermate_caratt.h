// Pictures of the pile material and reinforcement dialog for
// scripts/screenshots: the dialog on the job loaded, with the second pile
// element chosen (its row cyan, its section in the panel).
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {

void SchermateCarattPali(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva);

}  // namespace vantora::ui
