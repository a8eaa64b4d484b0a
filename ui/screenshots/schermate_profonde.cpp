/*
 * Pictures the deep-foundation settings dialog in both languages, one tab after another, and
 * leaves it with reject so that its settings are not accepted.
 */
#include "ui/screenshots/schermate_profonde.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include "core/model.h"
#include "ui/widgets/attendi.h"
#include "ui/settings/frm_set_profonde.h"

namespace vantora::ui {

using widgets::Attendi;

void SchermateProfonde(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva) {
    const Integer lingua = Mod.LinguaInglese;
    // A static member shared by all instances of the dialog, so it is kept here and put back at
    // the end.
    const Long combinazione = FrmSetProfonde::CmbSelezionata;
    for (Integer inglese : {0, 1}) {
        Mod.LinguaInglese = inglese;
        const QString sigla = inglese != 0 ? QStringLiteral("en") : QStringLiteral("it");
        FrmSetProfonde f(principale);
        f.show();
        // The tab index goes into the name: the last tab in English is profonde-2-en.
        for (int scheda = 0; scheda < 3; ++scheda) {
            f.SSTab1->setCurrentIndex(scheda);
            Attendi(200);
            salva(&f, QStringLiteral("profonde-%1-%2").arg(scheda).arg(sigla));
        }
        f.SSTab1->setCurrentIndex(0);
        // SSTab2 is a second tab set, pictured on its second page with the first main tab in
        // front.
        f.SSTab2->setCurrentIndex(1);
        Attendi(200);
        salva(&f, QStringLiteral("profonde-0-trivellati-%1").arg(sigla));
        f.reject();
    }
    Mod.LinguaInglese = lingua;
    FrmSetProfonde::CmbSelezionata = combinazione;
}

}  // namespace vantora::ui
