// Pictures of the contour maps and the charts for the screenshot driver: the
// maps of display modes 12 to 15 (settlement method set each way), the bar
// chart in modes 3 and 23 on its first and second page, and the
// load-settlement chart in mode 33 in both scales.
#pragma once

#include <QString>

namespace vantora::ui {
class FrmMain;
}

namespace vantora::grafici {

// Runs the calculations it needs on the job loaded in the window and saves
// the pictures as PNG files into `cartella`.
void SchermateMappeEGrafici(ui::FrmMain* finestra, const QString& cartella);

}  // namespace vantora::grafici
