#include "ui/screenshots/schermate_pref.h"

#include <QApplication>
#include <QTimer>

#include "core/model.h"
#include "ui/widgets/attendi.h"
#include "ui/settings/frm_comb.h"
#include "ui/settings/frm_pref_gen.h"
#include "ui/settings/frm_vecchia_vers.h"

namespace vantora::ui {

using widgets::Attendi;

void SchermatePreferenze(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva) {
    const Integer lingua = Mod.LinguaInglese;
    for (Integer inglese : {0, 1}) {
        Mod.LinguaInglese = inglese;
        const QString suffisso = inglese != 0 ? QStringLiteral("en") : QStringLiteral("it");
        {
            FrmComb f(principale);
            f.show();
            Attendi(300);
            salva(&f, QStringLiteral("combinazioni-") + suffisso);
            f.close();
        }
        {
            // Opened and closed without a button: the colours and background
            // it sets at opening are those in force.
            FrmPrefGen f(principale);
            f.show();
            Attendi(300);
            salva(&f, QStringLiteral("preferenze-") + suffisso);
            f.close();
        }
    }
    Mod.LinguaInglese = lingua;
    FrmVecchiaVers v(principale);
    v.show();
    Attendi(300);
    salva(&v, QStringLiteral("vecchia-versione"));
    v.close();
}

}  // namespace vantora::ui
