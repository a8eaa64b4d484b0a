/*
 * Drives the pile dialog without a modal loop, picturing it on opening, with a row chosen and
 * after each of two moments is assigned. The row is 2 when the job has at least two pile elements,
 * otherwise 1.
 */
#include "ui/screenshots/schermate_caratt.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/model.h"
#include "ui/widgets/attendi.h"
#include "ui/settings/frm_caratt_pali.h"

namespace vantora::ui {

using widgets::Attendi;

void SchermateCarattPali(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva) {
    FrmCarattPali f(principale);
    f.show();
    Attendi(300);
    salva(&f, QStringLiteral("caratt-pali-apertura"));
    f.ClickGriglia(Mod.NumeroElementiPali >= 2 ? 2 : 1);
    Attendi(200);
    salva(&f, QStringLiteral("caratt-pali-riga-scelta"));
    // A large resisting moment assigned, then read back into its box.
    const int riga = Mod.NumeroElementiPali >= 2 ? 2 : 1;
    for (const char* momento : {"2000000", "300000000"}) {
        // A disabled box cannot take the focus, and without the focus it could not lose it below,
        // which is what formats the value.
        f.Text[7]->setEnabled(true);
        f.Text[7]->setFocus();
        f.Text[7]->setText(QString::fromLatin1(momento));
        f.Command1[0]->setFocus();  // leaving the box writes the value in its pattern
        Attendi(100);
        f.Command1[2]->click();
        // With two or more elements this goes to row 1 and back to row 2, so the box is filled
        // again from the stored section.
        f.ClickGriglia(riga == 1 && Mod.NumeroElementiPali >= 2 ? 2 : 1);
        f.ClickGriglia(riga);
        Attendi(200);
        salva(&f, QStringLiteral("caratt-pali-momento-%1").arg(QString::fromLatin1(momento)));
    }
    f.close();
}

}  // namespace vantora::ui
