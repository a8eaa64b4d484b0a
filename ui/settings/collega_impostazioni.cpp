#include "ui/settings/collega_impostazioni.h"

#include "ui/main/altre_finestre.h"
#include "ui/settings/vantora_form2.h"

namespace vantora::ui {

void CollegaImpostazioni(std::function<QWidget*()> proprietario) {
    // One line per dialog.
    Altre().MostraVantoraForm2 = [proprietario] { VantoraForm2::Mostra(proprietario()); };
}

}  // namespace vantora::ui
