#include "ui/widgets/messaggi_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QSpacerItem>
#include <algorithm>

#include "core/model.h"

#include <QPushButton>
#include <QString>

namespace vantora::widgets {

namespace {

// A Yes/No question has nothing to cancel: Escape and the close box leave
// it open, so that no key answers "No" to "Vuoi salvare prima di uscire?"
// by mistake. The box's own buttons close it as ever.
class SoloRisposta : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Close) {
            evento->ignore();
            return true;
        }
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
            evento->accept();
            return true;
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

}  // namespace

QMessageBox::Icon IconaQt(Icona icona) {
    switch (icona) {
        case Icona::Informazione: return QMessageBox::Information;
        case Icona::Avviso: return QMessageBox::Warning;
        case Icona::Critico: return QMessageBox::Critical;
        case Icona::Domanda: return QMessageBox::Question;
        case Icona::Nessuna: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons PulsantiQt(Pulsanti pulsanti) {
    switch (pulsanti) {
        case Pulsanti::OkAnnulla: return QMessageBox::Ok | QMessageBox::Cancel;
        case Pulsanti::SiNo: return QMessageBox::Yes | QMessageBox::No;
        case Pulsanti::SiNoAnnulla: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Pulsanti::Ok: break;
    }
    return QMessageBox::Ok;
}

Risposta RispostaDa(QMessageBox::StandardButton pulsante, Pulsanti pulsanti) {
    switch (pulsante) {
        case QMessageBox::Ok: return Risposta::Ok;
        case QMessageBox::Yes: return Risposta::Si;
        case QMessageBox::No: return Risposta::No;
        case QMessageBox::Cancel: return Risposta::Annulla;
        default: break;
    }
    return pulsanti == Pulsanti::Ok ? Risposta::Ok : Risposta::Annulla;
}

std::unique_ptr<QMessageBox> MessaggiQt::CreaFinestra(const Messaggio& m, QWidget* genitore) {
    QString testo = QString::fromStdString(m.testo);
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto box = std::make_unique<QMessageBox>(IconaQt(m.icona), QString::fromStdString(m.titolo), testo,
                                             PulsantiQt(m.pulsanti), genitore);
    // The buttons speak the program's language, whatever the system's.
    const bool inglese = Mod.LinguaInglese != 0;
    const struct {
        QMessageBox::StandardButton pulsante;
        const char* italiano;
        const char* english;
    } didascalie[] = {{QMessageBox::Ok, "OK", "OK"},
                      {QMessageBox::Cancel, "Annulla", "Cancel"},
                      {QMessageBox::Yes, "&S\u00ec", "&Yes"},
                      {QMessageBox::No, "&No", "&No"}};
    for (const auto& d : didascalie)
        if (QAbstractButton* b = box->button(d.pulsante)) b->setText(QString::fromUtf8(inglese ? d.english : d.italiano));
    // The first button is the default one, as in the program's message boxes.
    box->setDefaultButton(m.pulsanti == Pulsanti::SiNo || m.pulsanti == Pulsanti::SiNoAnnulla ? QMessageBox::Yes
                                                                                             : QMessageBox::Ok);
    // Escape: "Annulla" where the box has it, OK on a box of OK alone;
    // nothing on a Yes/No question.
    if (m.pulsanti == Pulsanti::SiNo) box->installEventFilter(new SoloRisposta(box.get()));
    // The box sizes itself to its text when shown, allowing the title only
    // a little room: a strut across the whole layout keeps it wide enough
    // for the title bar.
    if (auto* griglia = qobject_cast<QGridLayout*>(box->layout())) {
        const QMargins m = griglia->contentsMargins();
        const int larghezza = LarghezzaPerTitolo(box->windowTitle()) - m.left() - m.right();
        griglia->addItem(new QSpacerItem(larghezza, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), griglia->rowCount(), 0,
                         1, std::max(1, griglia->columnCount()));
    }
    return box;
}

QFont MessaggiQt::CarattereBarraTitolo() {
    QFont carattere = QApplication::font("QMdiSubWindowTitleBar");
    carattere.setBold(true);
    if (carattere.pointSizeF() > 0)
        carattere.setPointSizeF(carattere.pointSizeF() * 1.2);
    else
        carattere.setPixelSize(carattere.pixelSize() * 6 / 5);
    return carattere;
}

int MessaggiQt::LarghezzaPerTitolo(const QString& titolo) {
    const QFontMetrics fm(CarattereBarraTitolo());
    // The bar's icon and buttons: squares of about twice the text's height,
    // and a margin of half of one at each end.
    const int pulsante = 2 * fm.height();
    return fm.horizontalAdvance(titolo) + 4 * pulsante + pulsante;
}

Risposta MessaggiQt::Mostra(const Messaggio& m) {
    const auto box = CreaFinestra(m, genitore_);
    box->exec();
    return RispostaDa(box->standardButton(box->clickedButton()), m.pulsanti);
}

}  // namespace vantora::widgets
