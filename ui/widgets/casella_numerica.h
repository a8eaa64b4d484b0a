// A numeric text box with the common behaviour of the program's numeric
// boxes:
// - entering it by Tab or Backtab selects the whole text; entering it by a
//   mouse press puts the caret at the end with nothing selected; any other
//   entry keeps the selection as it was;
// - Enter (Return or the keypad's Enter) is swallowed, then, by the box's
//   mode, nothing more happens, the focus moves to the next control as a Tab
//   keystroke would, or the box commits its value (Confermata);
// - leaving it reads the text with ValoreNumerico (comma or point, 0 for a
//   text that is not a number) and, when the box has a pattern (decimals 0
//   or more), writes the value back in that pattern with a point.
// The box also shows the red back colour of an invalid value (RGB 255, 0, 0)
// over a normal colour that the window copies from a reference control.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPalette>

#include "core/types.h"

namespace vantora::widgets {

class CasellaNumerica : public QLineEdit {
    Q_OBJECT
public:
    enum class Invio {
        Niente,    // swallowed, the caret stays
        Tab,       // swallowed, the focus moves to the next control
        Conferma,  // swallowed, Confermata is emitted
    };

    explicit CasellaNumerica(QWidget* genitore = nullptr);

    void ImpostaInvio(Invio modo) { invio_ = modo; }
    Invio ModoInvio() const { return invio_; }

    // Decimals of the pattern used on leaving ("0" 0, "0.0" 1, ...); -1 (the
    // default) leaves the text to the window's own leaving handler.
    void ImpostaDecimali(int decimali) { decimali_ = decimali; }
    int Decimali() const { return decimali_; }

    // The text read with ValoreNumerico.
    Single Valore() const;
    // The value shown through the pattern (the box's decimals, 0 when it has
    // none) with a point as decimal separator.
    void ImpostaValore(double valore);

    // Back colours: red marks an invalid value, a light red under dark text
    // (black, dark grey when the box is disabled) that reads as well as the
    // normal box.
    void ImpostaRossa(bool rossa);
    bool Rossa() const { return rossa_; }
    void ImpostaColoreNormale(const QColor& colore);
    QColor ColoreNormale() const { return normale_; }
    static QColor ColoreRosso() { return QColor(255, 190, 190); }
    static QColor ColoreTestoRosso(bool abilitata) { return abilitata ? QColor(0, 0, 0) : QColor(70, 70, 70); }

signals:
    // Enter in a box of mode Conferma.
    void Confermata();
    // After the entry rules ran (the GotFocus handler of the window).
    void Entrata();
    // After the text was normalised on leaving (the LostFocus handler).
    void Lasciata();

protected:
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void AggiornaColore();

    Invio invio_ = Invio::Niente;
    int decimali_ = -1;
    bool rossa_ = false;
    QPalette testoNormale_;  // the text colours of the box when not red
    QColor normale_;
    bool entrataConMouse_ = false;
};

// Enter in any line box treated as the common rule says (used by boxes that
// are not numeric, such as a name box): true when the key was Enter and was
// handled (swallowed, and the focus moved on when `tab` is set).
bool GestisciInvio(QLineEdit* casella, QKeyEvent* evento, bool tab);

}  // namespace vantora::widgets
