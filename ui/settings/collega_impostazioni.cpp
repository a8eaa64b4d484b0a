#include "ui/settings/collega_impostazioni.h"

#include "ui/main/altre_finestre.h"
#include "ui/settings/frm_set_profonde.h"

namespace vantora::ui {

void CollegaImpostazioni(std::function<QWidget*()> proprietario) {
    // One line per dialog.
    Altre().MostraFrmSetProfonde = [proprietario] { FrmSetProfonde::Mostra(proprietario()); };
}

}  // namespace vantora::ui
