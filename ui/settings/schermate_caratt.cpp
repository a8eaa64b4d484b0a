#include "ui/settings/schermate_caratt.h"

#include <QApplication>
#include <QTimer>

#include "core/model.h"
#include "ui/settings/frm_caratt_pali.h"

namespace vantora::ui {

void SchermateCarattPali(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva) {
    const auto attendi = [](int millisecondi) {
        QTimer t;
        t.setSingleShot(true);
        t.start(millisecondi);
        while (t.isActive()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    FrmCarattPali f(principale);
    f.show();
    attendi(300);
    salva(&f, QStringLiteral("caratt-pali-apertura"));
    f.ClickGriglia(Mod.NumeroElementiPali >= 2 ? 2 : 1);
    attendi(200);
    salva(&f, QStringLiteral("caratt-pali-riga-scelta"));
    f.close();
}

}  // namespace vantora::ui
