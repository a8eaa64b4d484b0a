// Pictures of the soil editors for scripts/screenshots: the soil parts of the
// stratigraphy editor on the job in the store (Italian and English), the
// soils database window with the installed prototype open and a soil shown,
// and the splash window.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {

void SchermateTerreni(const std::function<void(QWidget*, const QString&)>& salva);

}  // namespace vantora::ui
