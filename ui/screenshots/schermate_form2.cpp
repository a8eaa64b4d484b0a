#include "ui/screenshots/schermate_form2.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>
#include <memory>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/settings.h"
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

// The dialog under a title bar drawn as a desktop draws it: the title in the
// bar's face beside the icon and the three buttons, cut in the middle when
// the window is too narrow for it.
void ConBarraDelTitolo(VantoraForm2& f, const QString& nome, const std::function<void(QWidget*, const QString&)>& salva) {
    const QFont carattere = widgets::MessaggiQt::CarattereBarraTitolo();
    const QFontMetrics fm(carattere);
    const int pulsante = 2 * fm.height();
    const QPixmap finestra = f.grab();
    QPixmap immagine(finestra.width(), finestra.height() + pulsante);
    immagine.fill(QColor(60, 90, 150));
    QPainter p(&immagine);
    p.drawPixmap(0, pulsante, finestra);
    p.setPen(Qt::white);
    p.setFont(carattere);
    const int spazio = finestra.width() - 4 * pulsante - pulsante;
    const QString titolo = fm.elidedText(f.windowTitle(), Qt::ElideMiddle, spazio);
    p.drawText(QRect(pulsante + pulsante / 2, 0, spazio, pulsante), Qt::AlignLeft | Qt::AlignVCenter, titolo);
    for (int k = 1; k <= 3; ++k)
        p.drawRect(finestra.width() - k * pulsante - pulsante / 2 + 4, 4, pulsante - 8, pulsante - 8);
    p.end();
    QLabel quadro;
    quadro.setPixmap(immagine);
    quadro.resize(immagine.size());
    salva(&quadro, nome);
}

// Launch mode 4, both sets of springs computed: another calculation
// combination and OK clear them, with the warning that names them.
void AvvisoCombinazioneCalcolo(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva) {
    const Long flagSup = Mod.FlagWinklerSup;
    const Long flagPali = Mod.FlagWinklerPali;
    const Long cmb = Mod.CmbCalcoloWinkler;
    const Long scelta = VantoraForm2::CmbSelezionata;
    const Impostazioni imp = Imp;
    const std::vector<Long> cmbWinkOK = Mod.CmbWinkOK;
    const Long numCmbWinkOK = Mod.NumCmbWinkOK;
    // The list as a finished Winkler iteration leaves it (its RISU.GEO and
    // the combinations it kept), when the job has not got one yet.
    const std::filesystem::path risu = std::filesystem::path(Mod.CartellaScambio) / "RISU.GEO";
    const bool risuAggiunto = !std::filesystem::exists(risu) && Mod.CombElementi.colonne() >= 2;
    if (risuAggiunto) {
        std::ofstream(risu) << "";
        Mod.CmbWinkOK = {1, 2};
        Mod.NumCmbWinkOK = 2;
    }
    Mod.FlagWinklerSup = Mod.FlagWinklerPali = 1;
    RegistroMessaggi registro;
    InterfacciaMessaggi& prima = Messaggi();
    ImpostaMessaggi(&registro);
    {
        VantoraForm2 f(principale);
        f.show();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        if (f.Combo1->count() >= 2) {
            const int voce = f.Combo1->currentIndex() == 1 ? 0 : 1;
            f.Combo1->setCurrentIndex(voce);
            emit f.Combo1->activated(voce);
            f.Command1->click();
        } else {
            std::fprintf(stderr, "form2: fewer than two calculation combinations\n");
            f.reject();
        }
    }
    ImpostaMessaggi(&prima);
    if (!registro.messaggi.empty()) {
        std::unique_ptr<QMessageBox> box = widgets::MessaggiQt::CreaFinestra(registro.messaggi.back(), principale);
        box->show();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        salva(box.get(), QStringLiteral("form2-cmb-calcolo-avviso"));
        box->hide();
    }
    if (risuAggiunto) {
        std::error_code e;
        std::filesystem::remove(risu, e);
        Mod.CmbWinkOK = cmbWinkOK;
        Mod.NumCmbWinkOK = numCmbWinkOK;
    }
    Imp = imp;
    Mod.CmbCalcoloWinkler = cmb;
    VantoraForm2::CmbSelezionata = scelta;
    Mod.FlagWinklerSup = flagSup;
    Mod.FlagWinklerPali = flagPali;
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
        ConBarraDelTitolo(f, QStringLiteral("form2-%1-titolo").arg(inglese != 0 ? "en" : "it"), salva);
        Rifiuto(f, QStringLiteral("form2-%1-rifiuto").arg(inglese != 0 ? "en" : "it"), salva);
        f.reject();
    }
    Mod.LinguaInglese = lingua;
    if (Mod.ModoInterazione == 4) AvvisoCombinazioneCalcolo(principale, salva);
}

}  // namespace vantora::ui
