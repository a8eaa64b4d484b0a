// Pictures of the per-item result views for the screenshot driver: the
// example job after its runs, the main window in every per-item display
// mode on its first item, the single-element settlement view with a dragged
// cursor, and the pile Winkler view with a restrained and a free toe.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {
class FrmMain;
}

namespace vantora::voci {

void SchermateVoci(ui::FrmMain* f, const std::function<void(QWidget*, const QString&)>& salva,
                   const std::function<void(int)>& attendi);

}  // namespace vantora::voci
