/*
 * Ties the box's text, selection and colours to focus changes and to Enter. Gaining focus arranges
 * the selection by the reason for the entry and then emits Entrata; an entry by mouse also sets a
 * flag that the following press consumes. Losing focus rewrites the text, if the box has a
 * pattern, before Lasciata goes out, so handlers connected to it read the normalised text. The
 * colour setters store their state and leave the palette to AggiornaColore.
 */
#include "ui/widgets/casella_numerica.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

#include "core/numtext.h"
#include "ui/widgets/testo_intero.h"

namespace vantora::widgets {

namespace {

bool EInvio(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// The next control in the focus chain of the window, as a Tab keystroke.
void PassaAlSuccessivo(QWidget* w) {
    // The walk follows a ring: coming back to `w` means that no other control can take a Tab, and
    // the focus then stays where it is.
    QWidget* prossimo = w->nextInFocusChain();
    while (prossimo && prossimo != w &&
           (!(prossimo->focusPolicy() & Qt::TabFocus) || !prossimo->isEnabled() || !prossimo->isVisibleTo(w->window())))
        prossimo = prossimo->nextInFocusChain();
    if (prossimo && prossimo != w) prossimo->setFocus(Qt::TabFocusReason);
}

}  // namespace

bool GestisciInvio(QLineEdit* casella, QKeyEvent* evento, bool tab) {
    // On false the event is untouched, so the caller can still hand it to the normal key handling.
    if (!EInvio(evento)) return false;
    evento->accept();
    if (tab) PassaAlSuccessivo(casella);
    return true;
}

CasellaNumerica::CasellaNumerica(QWidget* genitore) : QLineEdit(genitore) {
    normale_ = palette().color(QPalette::Base);
    // Kept from before any red is applied: AggiornaColore takes the normal text colours from here,
    // since palette() may already hold the red ones.
    testoNormale_ = palette();
    MostraTestoIntero(this);
}

Single CasellaNumerica::Valore() const {
    return ValoreNumerico(text().toStdString());
}

void CasellaNumerica::ImpostaValore(double valore) {
    setText(QString::fromStdString(FormattaNumero(valore, decimali_ < 0 ? 0 : decimali_)));
}

void CasellaNumerica::ImpostaRossa(bool rossa) {
    rossa_ = rossa;
    AggiornaColore();
}

void CasellaNumerica::ImpostaColoreNormale(const QColor& colore) {
    normale_ = colore;
    AggiornaColore();
}

void CasellaNumerica::AggiornaColore() {
    QPalette p = palette();
    const QColor c = rossa_ ? ColoreRosso() : normale_;
    p.setColor(QPalette::Active, QPalette::Base, c);
    p.setColor(QPalette::Inactive, QPalette::Base, c);
    p.setColor(QPalette::Disabled, QPalette::Base, c);
    // Text is set group by group because a disabled red box uses a different colour from an
    // enabled one.
    for (const auto gruppo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(gruppo, QPalette::Text,
                   rossa_ ? ColoreTestoRosso(gruppo != QPalette::Disabled)
                          : testoNormale_.color(gruppo, QPalette::Text));
    setPalette(p);
}

void CasellaNumerica::focusInEvent(QFocusEvent* evento) {
    // Read before the base handler, which may select text itself; selectionStart() is -1 when
    // nothing is selected.
    const int inizio = selectionStart();
    const int lunghezza = selectedText().size();
    const int cursore = cursorPosition();
    QLineEdit::focusInEvent(evento);
    entrataConMouse_ = false;
    switch (evento->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        selectAll();
        break;
    case Qt::MouseFocusReason:
        // The press that follows places the caret; it is moved to the end
        // once the press has been handled.
        entrataConMouse_ = true;
        deselect();
        end(false);
        break;
    default:
        // Any other entry keeps the selection (and caret) as they were.
        if (inizio >= 0 && lunghezza > 0)
            setSelection(inizio, lunghezza);
        else {
            deselect();
            setCursorPosition(cursore);
        }
        break;
    }
    emit Entrata();
}

void CasellaNumerica::mousePressEvent(QMouseEvent* evento) {
    QLineEdit::mousePressEvent(evento);
    if (entrataConMouse_) {
        // Cleared after one press, so later clicks in the focused box place the caret where the
        // user points.
        entrataConMouse_ = false;
        deselect();
        end(false);
    }
}

void CasellaNumerica::focusOutEvent(QFocusEvent* evento) {
    // Drops a flag that no press consumed, which would otherwise move the caret at a later click.
    entrataConMouse_ = false;
    QLineEdit::focusOutEvent(evento);
    // With 2 decimals, "3,5" becomes "3.50". The base handler has run by now, so editingFinished
    // comes before this rewrite and Lasciata after it.
    if (decimali_ >= 0) setText(QString::fromStdString(FormattaNumero(Valore(), decimali_)));
    emit Lasciata();
}

void CasellaNumerica::keyPressEvent(QKeyEvent* evento) {
    if (EInvio(evento)) {
        // The base class never sees Enter, so the key does not emit returnPressed or
        // editingFinished; accepting it also keeps it from a dialog's default button.
        evento->accept();
        switch (invio_) {
        case Invio::Niente:
            break;
        case Invio::Tab:
            focusNextChild();
            break;
        case Invio::Conferma:
            emit Confermata();
            break;
        }
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

}  // namespace vantora::widgets
