// Whether a line box shows its whole text, read from the box itself: with
// the caret before the first character and after the last, the distance
// between the two caret rectangles is the text's advance in the box's font
// (the box did not scroll either way) and both carets lie inside the box.
#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <cstdlib>

namespace vantora::prova {

inline QString TestoNonIntero(QLineEdit* casella) {
    const int cursore = casella->cursorPosition();
    // The box scrolls its text when it paints.
    casella->setCursorPosition(0);
    casella->repaint();
    const QRect primo = casella->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    casella->end(false);
    casella->repaint();
    const QRect ultimo = casella->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    casella->setCursorPosition(cursore);
    const int avanzamento = QFontMetrics(casella->font()).horizontalAdvance(casella->text());
    const QRect dentro = casella->contentsRect();
    if (primo.left() < dentro.left() || ultimo.right() > dentro.right() + 1 ||
        std::abs(ultimo.left() - primo.left() - avanzamento) > 1)
        return QStringLiteral("%1 \"%2\": carets %3..%4, advance %5, box %6 px")
            .arg(casella->objectName(), casella->text())
            .arg(primo.left())
            .arg(ultimo.left())
            .arg(avanzamento)
            .arg(casella->width());
    return {};
}

}  // namespace vantora::prova
