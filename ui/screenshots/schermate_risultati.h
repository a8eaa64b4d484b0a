// Pictures of the result views for scripts/screenshots: the example job
// after its calculations, the main window in each result display mode with
// its panel and overlay, and the export folder dialog.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {

class FrmMain;

void SchermateRisultati(FrmMain* f, const std::function<void(QWidget*, const QString&)>& salva,
                        const std::function<void(int)>& attendi);

}  // namespace vantora::ui
