/*
 * Takes the pile characteristics window through two states, just opened and with a row chosen,
 * handing each to `salva` with a name.
 */
#include "ui/settings/schermate_caratt.h"

#include <QApplication>
#include <QTimer>

#include "core/model.h"
#include "ui/main/attendi.h"
#include "ui/settings/frm_caratt_pali.h"

namespace vantora::ui {

void SchermateCarattPali(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva) {
    FrmCarattPali f(principale);
    f.show();
    Attendi(300);
    salva(&f, QStringLiteral("caratt-pali-apertura"));
    // Row 2 when there are at least two elements, otherwise row 1.
    f.ClickGriglia(Mod.NumeroElementiPali >= 2 ? 2 : 1);
    Attendi(200);
    salva(&f, QStringLiteral("caratt-pali-riga-scelta"));
    f.close();
}

}  // namespace vantora::ui
