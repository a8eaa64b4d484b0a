// Messages of the desktop program: each message is a modal message box.
#pragma once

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
    // message (CR, CR LF) become line breaks of the box.
    static std::unique_ptr<QMessageBox> CreaFinestra(const Messaggio& m, QWidget* genitore);

    // Shows the box modally and returns the button pressed.
    Risposta Mostra(const Messaggio& m) override;

private:
    QWidget* genitore_;
};

}  // namespace vantora::widgets
