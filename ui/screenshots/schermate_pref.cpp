/*
 * Opens the load-combination, preference and old-archive dialogs in turn, gives each time to
 * paint, hands it to the callback and closes it. The first two are shown in both languages through
 * the global language flag, which the dialogs are built under. The Italian pass also presses the
 * default and cancel buttons of the combination dialog and opens it again to picture what was
 * kept.
 */
#include "ui/screenshots/schermate_pref.h"

#include <QApplication>
#include <QPushButton>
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
            // A local dialog in its own block, destroyed before the shared one is opened through
            // Mostra.
            FrmComb f(principale);
            f.show();
            Attendi(300);
            salva(&f, QStringLiteral("combinazioni-") + suffisso);
            f.close();
        }
        // Once is enough, as this sequence is about the ticks and not the wording.
        if (inglese == 0) {
            // "Default DM 96" then "&Annulla": opened again, the dialog shows
            // the job's ticks, not the defaults dropped.
            FrmComb::Mostra(principale);
            Attendi(300);
            // Mostra returns no dialog, so the open one is asked for; the steps are skipped when
            // there is none.
            if (FrmComb* f = FrmComb::Aperta()) {
                f->Command1->click();
                Attendi(200);
                salva(f, QStringLiteral("combinazioni-default-dm96"));
                f->Command4->click();
            }
            // Lets the cancelled dialog finish closing before Mostra is called again.
            Attendi(200);
            FrmComb::Mostra(principale);
            Attendi(300);
            if (FrmComb* f = FrmComb::Aperta()) {
                salva(f, QStringLiteral("combinazioni-default-annulla-riaperta"));
                f->close();
            }
            Attendi(200);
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
    // Built after the language is restored, so its one picture is in the language the program was
    // using.
    FrmVecchiaVers v(principale);
    v.show();
    Attendi(300);
    salva(&v, QStringLiteral("vecchia-versione"));
    v.close();
}

}  // namespace vantora::ui
