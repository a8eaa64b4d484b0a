// Messages of the desktop program: each message is a modal message box.
#pragma once

#include <QFont>

#include <QMessageBox>
#include <memory>

#include "core/platform/messages.h"

class QWidget;

namespace vantora::widgets {

QMessageBox::Icon IconaQt(Icona icona);
QMessageBox::StandardButtons PulsantiQt(Pulsanti pulsanti);
// The answer of a pressed button; Annulla for a box closed without one
// (Ok when Ok is the only button).
Risposta RispostaDa(QMessageBox::StandardButton pulsante, Pulsanti pulsanti);

class MessaggiQt : public InterfacciaMessaggi {
public:
    explicit MessaggiQt(QWidget* genitore = nullptr) : genitore_(genitore) {}
    void ImpostaGenitore(QWidget* genitore) { genitore_ = genitore; }

    // Builds the box of a message without showing it. Line breaks of the
    // message (CR, CR LF) become line breaks of the box. The box is at least
    // LarghezzaPerTitolo wide. Enter presses the first button (OK or Sì);
    // Escape presses "Annulla", or OK on a box of OK alone, and does nothing
    // on a Yes/No question (nor does its close box).
    static std::unique_ptr<QMessageBox> CreaFinestra(const Messaggio& m, QWidget* genitore);

    // The width a window needs for the desktop's title bar to show `titolo`
    // whole: the title in a bold face a fifth larger than the toolkit's
    // title font, with the bar's icon and three buttons beside it. A short
    // message ("Dati non salvati.") would otherwise make its box so narrow
    // that the title bar cuts "Attenzione!" down.
    static int LarghezzaPerTitolo(const QString& titolo);
    // The face in which a desktop draws a window's title bar.
    static QFont CarattereBarraTitolo();

    // Shows the box modally and returns the button pressed.
    Risposta Mostra(const Messaggio& m) override;

private:
    QWidget* genitore_;
};

}  // namespace vantora::widgets
