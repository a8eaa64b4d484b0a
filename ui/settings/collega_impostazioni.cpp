#include "ui/settings/collega_impostazioni.h"

#include <QCoreApplication>
#include <QThread>

#include "piles/capacity/pile_run.h"
#include "ui/main/altre_finestre.h"
#include "ui/settings/frm_caratt_pali.h"

namespace vantora::ui {

void CollegaImpostazioni(std::function<QWidget*()> proprietario) {
    // One line per dialog.
    Altre().MostraFrmCarattPali = [proprietario] { FrmCarattPali::Mostra(proprietario()); };
    ServiziPali().MostraCaratteristichePali = [proprietario] {
        // The pile run asks from the thread of the user interface.
        Q_ASSERT_X(QThread::currentThread() == QCoreApplication::instance()->thread(), "MostraCaratteristichePali",
                   "the pile run must call the dialog from the user-interface thread");
        FrmCarattPali::Mostra(proprietario());
    };
}

}  // namespace vantora::ui
