#include "ui/settings/collega_impostazioni.h"

namespace vantora::ui {

void CollegaImpostazioni(std::function<QWidget*()> proprietario) {
    // One line per dialog.
    (void)proprietario;
}

}  // namespace vantora::ui
