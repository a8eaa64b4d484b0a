/*
 * Fills the callbacks that open the settings dialogs from the main window and from the pile run.
 * Each callback asks proprietario for the owner window when the dialog opens, not when the
 * callback is set. Loading a job also refreshes an open combinations dialog.
 */
#include "ui/settings/collega_impostazioni.h"

#include <QCoreApplication>
#include <QThread>
#include <memory>

#include "piles/capacity/pile_run.h"
#include "present/window/altre_finestre.h"
#include "ui/settings/frm_caratt_pali.h"
#include "ui/settings/frm_comb.h"
#include "ui/settings/frm_pref_gen.h"
#include "ui/settings/frm_set_profonde.h"
#include "ui/settings/frm_vecchia_vers.h"
#include "ui/settings/vantora_form2.h"

namespace vantora::ui {

void CollegaImpostazioni(std::function<QWidget*()> proprietario) {
    // One line per dialog.
    Altre().MostraFrmComb = [proprietario] { FrmComb::Mostra(proprietario()); };
    // The capture copies the handler set before this assignment replaces it; it runs first, so the
    // boxes are refilled after the job is loaded.
    Altre().CaricaLavoro = [carica = Altre().CaricaLavoro] {
        if (carica) carica();
        FrmComb::LavoroCaricato();
    };
    Altre().MostraFrmPrefGen = [proprietario] { FrmPrefGen::Mostra(proprietario()); };
    // Static, because only a raw pointer is handed over below and the object must outlive this
    // call.
    static std::unique_ptr<DialogoVecchiaVersioneQt> vecchiaVersione;
    vecchiaVersione = std::make_unique<DialogoVecchiaVersioneQt>(proprietario);
    ImpostaDialogoVecchiaVersione(vecchiaVersione.get());
    Altre().MostraVantoraForm2 = [proprietario] { VantoraForm2::Mostra(proprietario()); };
    Altre().MostraFrmSetProfonde = [proprietario] { FrmSetProfonde::Mostra(proprietario()); };
    Altre().MostraFrmCarattPali = [proprietario] { FrmCarattPali::Mostra(proprietario()); };
    ServiziPali().MostraCaratteristichePali = [proprietario] {
        // The pile run asks from the thread of the user interface.
        Q_ASSERT_X(QThread::currentThread() == QCoreApplication::instance()->thread(), "MostraCaratteristichePali",
                   "the pile run must call the dialog from the user-interface thread");
        // true marks the pile run: closing then clears outdated results without the warning.
        FrmCarattPali::Mostra(proprietario(), true);
    };
}

}  // namespace vantora::ui
