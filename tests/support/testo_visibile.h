// Whether a line box shows its whole text, read from the rendered box: the
// ink of its text equals the ink of the same text, font and state in a box
// wide enough for it. An empty string when it does, else what was seen.
#pragma once

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <cstdlib>

namespace vantora::prova {

// Pixels of the box's text: inside the frame, unlike the background.
inline int Inchiostro(QLineEdit* casella) {
    const QImage img = casella->grab().toImage();
    const QRect dentro = casella->rect().adjusted(3, 3, -3, -3);
    const QRgb sfondo = img.pixel(dentro.topLeft());
    int n = 0;
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            if (img.pixel(x, y) != sfondo) ++n;
    return n;
}

inline QString TestoNonIntero(QLineEdit* casella) {
    QLineEdit largo;
    largo.setFont(casella->font());
    largo.setPalette(casella->palette());
    largo.setAlignment(casella->alignment());
    largo.setEnabled(casella->isEnabled());
    largo.setText(casella->text());
    largo.resize(QFontMetrics(casella->font()).horizontalAdvance(casella->text()) * 2 + 40, casella->height());
    casella->clearFocus();
    casella->end(false);  // as shown after the text was written
    const int visto = Inchiostro(casella), intero = Inchiostro(&largo);
    if (visto != intero)
        return QStringLiteral("%1 \"%2\": %3 pixels of ink in a %4 px box, %5 when whole (font %6 pt)")
            .arg(casella->objectName(), casella->text())
            .arg(visto)
            .arg(casella->width())
            .arg(intero)
            .arg(casella->font().pointSizeF());
    return {};
}

}  // namespace vantora::prova
