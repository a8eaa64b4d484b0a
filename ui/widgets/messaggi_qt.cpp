#include "ui/widgets/messaggi_qt.h"

#include <QAbstractButton>

#include "core/model.h"

#include <QPushButton>
#include <QString>

namespace vantora::widgets {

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
    return box;
}

Risposta MessaggiQt::Mostra(const Messaggio& m) {
    const auto box = CreaFinestra(m, genitore_);
    box->exec();
    return RispostaDa(box->standardButton(box->clickedButton()), m.pulsanti);
}

}  // namespace vantora::widgets
