// Pictures of the per-item result views for the screenshot driver: the
// example job after its runs, the main window in every per-item display
// mode on its first item, the single-element settlement view with a dragged
// cursor, and the pile Winkler view with a restrained and a free toe, in
// other display units, with a dragged cursor and after the window is
// resized.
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

// The job's combinations numbered 11 to 16 (columns 1 to 6 keep their
// places), its runs made again, and the views that name a combination:
// the settlement text, the pile settlement text, the bearing table with its
// bar chart, the pile table with its bar chart, the single-element
// settlement view, the load-settlement chart and a settlement contour map.
// Pictures named "cmb-11-16-" and the display mode. Leaves the numbers so.
void SchermateNumerate(ui::FrmMain* f, const std::function<void(QWidget*, const QString&)>& salva,
                       const std::function<void(int)>& attendi);

}  // namespace vantora::voci
