/*
 * Handles Enter and Escape for a dialog through an event filter that the dialog owns. UsaTastiera
 * clears the default mark from the dialog's push buttons before installing it. The filter acts on
 * events sent to the dialog itself, and a key press gets there once the focused control has
 * ignored it. Showing the dialog leads to Attiva, which turns to PrimoControllo when no usable
 * control has the focus.
 */
#include "ui/widgets/tastiera.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace vantora::widgets {

namespace {

// isVisibleTo() answers as if the window were shown, so a hidden window has to be ruled out
// separately.
bool Utilizzabile(const QWidget* w, const QWidget* finestra) {
    return w != nullptr && w->isEnabled() && w->isVisibleTo(finestra) && finestra->isVisible();
}

class FiltroTastiera : public QObject {
public:
    FiltroTastiera(QDialog* dialogo, QAbstractButton* conferma, QAbstractButton* annulla)
        : QObject(dialogo), dialogo_(dialogo), conferma_(conferma), annulla_(annulla) {}

    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (oggetto != dialogo_) return QObject::eventFilter(oggetto, evento);
        if (evento->type() == QEvent::Show) {
            // After the window system has shown the window: activating it
            // before would be lost.
            QTimer::singleShot(0, dialogo_, [d = dialogo_] { Attiva(d); });
        } else if (evento->type() == QEvent::KeyPress) {
            auto* tasto = static_cast<QKeyEvent*>(evento);
            // The keypad's Enter arrives with KeypadModifier set; unmasked, it would count as a
            // modified key.
            const bool senzaModificatori = (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (!senzaModificatori) return false;
            if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
                tasto->accept();
                Invio();
                // Ends the event here, or QDialog's own key handling would press the default
                // button as well.
                return true;
            }
            if (tasto->key() == Qt::Key_Escape) {
                tasto->accept();
                Esc();
                return true;
            }
        }
        return QObject::eventFilter(oggetto, evento);
    }

    static void Attiva(QDialog* d) {
        if (!d->isVisible()) return;
        d->raise();
        d->activateWindow();
        const QWidget* attuale = d->focusWidget();
        if (attuale == nullptr || !Utilizzabile(attuale, d)) {
            if (QWidget* primo = PrimoControllo(d)) primo->setFocus(Qt::ActiveWindowFocusReason);
        }
    }

private:
    // A focused push or tool button that is disabled swallows Enter without passing it to the
    // confirming button. A check box is neither kind, so Enter there confirms.
    void Invio() {
        QWidget* fuoco = dialogo_->focusWidget();
        if (auto* b = qobject_cast<QAbstractButton*>(fuoco);
            b != nullptr && (qobject_cast<QPushButton*>(b) != nullptr || qobject_cast<QToolButton*>(b) != nullptr)) {
            if (Utilizzabile(b, dialogo_)) b->click();
            return;
        }
        if (conferma_ && Utilizzabile(conferma_, dialogo_)) conferma_->click();
    }

    // A cancelling button that is disabled or hidden makes Escape do nothing; reject() is reached
    // when none was given or it has been destroyed, which empties the QPointer.
    void Esc() {
        if (annulla_) {
            if (Utilizzabile(annulla_, dialogo_)) annulla_->click();
            return;
        }
        dialogo_->reject();
    }

    QDialog* dialogo_;
    QPointer<QAbstractButton> conferma_;
    QPointer<QAbstractButton> annulla_;
};

}  // namespace

// The focus chain is circular, so coming back to `finestra` ends the search. It can also pass
// through child windows, hence the window() test.
QWidget* PrimoControllo(QWidget* finestra) {
    QWidget* w = finestra->nextInFocusChain();
    while (w != nullptr && w != finestra) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(finestra) &&
            w->window() == finestra)
            return w;
        w = w->nextInFocusChain();
    }
    return nullptr;
}

void UsaTastiera(QDialog* dialogo, QAbstractButton* conferma, QAbstractButton* annulla) {
    if (dialogo == nullptr) return;
    // Enter is ours: no button of the dialog takes it as the default one.
    for (QPushButton* b : dialogo->findChildren<QPushButton*>()) {
        if (b->window() != dialogo) continue;
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The confirming button shows that Enter presses it.
    if (auto* b = qobject_cast<QPushButton*>(conferma)) b->setDefault(true);
    dialogo->installEventFilter(new FiltroTastiera(dialogo, conferma, annulla));
}

}  // namespace vantora::widgets
