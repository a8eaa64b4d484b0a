// A text box shows its whole text: when the text is wider than the box, the
// box's font shrinks (by half points, down to a floor) until it fits; a text
// that still does not fit shows its beginning while the box has not the
// focus, so the leading digits of a number are never the ones hidden. The
// tooltip always holds the whole text (after the box's own tooltip, if any).
#pragma once

#include <QLineEdit>
#include <QString>

namespace vantora::widgets {

// Applies the rule to one box; a second call on the same box does nothing.
void MostraTestoIntero(QLineEdit* casella);
// Applies the rule to every line box inside the window, except the editors
// of combo and spin boxes.
void MostraTestiInteri(QWidget* finestra);

// The width in pixels left for the text and its caret inside the box (frame
// and margins taken off).
int LarghezzaPerTesto(const QLineEdit* casella);

// The smallest point size a box shrinks to for a font of the given size.
double PuntiMinimi(double puntiBase);

}  // namespace vantora::widgets
