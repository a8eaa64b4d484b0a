#include "ui/screenshots/schermate_form2.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QTabWidget>
#include <memory>

#include "core/model.h"
#include "core/platform/messages.h"
#include "ui/settings/vantora_form2.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/messaggi_qt.h"

namespace vantora::ui {

namespace {

// "abc" typed into Fc stat. and the box left: the dialog, with the box
// showing its setting again, and over it the refusal as the program shows it.
void Rifiuto(VantoraForm2& f, const QString& nome, const std::function<void(QWidget*, const QString&)>& salva) {
    RegistroMessaggi registro;
    InterfacciaMessaggi& prima = Messaggi();
    ImpostaMessaggi(&registro);
    QLineEdit* box = f.Text4[0];
    QFocusEvent entrata(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &entrata);
    box->setText(QStringLiteral("abc"));
    QFocusEvent uscita(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &uscita);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    ImpostaMessaggi(&prima);
    QPixmap immagine = f.grab();
    if (!registro.messaggi.empty()) {
        std::unique_ptr<QMessageBox> messaggio = widgets::MessaggiQt::CreaFinestra(registro.messaggi.front(), &f);
        messaggio->show();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        const QPixmap finestra = messaggio->grab();
        QPainter p(&immagine);
        // Below the box left, so that the box shows its setting beside it.
        const int sotto = box->mapTo(&f, QPoint(0, box->height())).y() + 40;
        p.drawPixmap((immagine.width() - finestra.width()) / 2, sotto, finestra);
        messaggio->hide();
    }
    QLabel quadro;
    quadro.setPixmap(immagine);
    quadro.resize(immagine.size());
    salva(&quadro, nome);
}

}  // namespace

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
        f.SSTab1->setCurrentIndex(0);
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        Rifiuto(f, QStringLiteral("form2-%1-rifiuto").arg(inglese != 0 ? "en" : "it"), salva);
        f.reject();
    }
    Mod.LinguaInglese = lingua;
}

}  // namespace vantora::ui
