#pragma once
// Puts the settings dialogs behind the main window's commands and the
// engine's questions (the pile material dialog of the pile run, the code of
// practice of an old archive).
#include <QWidget>
#include <functional>

namespace vantora::ui {

// proprietario gives the window that owns the dialogs (the main window).
void CollegaImpostazioni(std::function<QWidget*()> proprietario);

}  // namespace vantora::ui
