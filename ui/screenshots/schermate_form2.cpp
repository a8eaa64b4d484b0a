#include "ui/screenshots/schermate_form2.h"

#include <QApplication>
#include <QTabWidget>

#include "core/model.h"
#include "ui/settings/vantora_form2.h"

namespace vantora::ui {

void SchermateForm2(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva) {
    const Integer lingua = Mod.LinguaInglese;
    for (Integer inglese : {0, 1}) {
        Mod.LinguaInglese = inglese;
        VantoraForm2 f(principale);
        f.show();
        for (int scheda : {0, 1}) {
            f.SSTab1->setCurrentIndex(scheda);
            for (int i = 0; i < 10; ++i) QApplication::processEvents();
            salva(&f, QStringLiteral("form2-%1-scheda-%2").arg(inglese != 0 ? "en" : "it").arg(scheda));
        }
        f.reject();
    }
    Mod.LinguaInglese = lingua;
}

}  // namespace vantora::ui
