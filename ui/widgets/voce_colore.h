// The colour item of the property editor: a title, a colour value (red in
// the low byte, as the settings hold colours), a numeric id; the value cell
// shows a swatch and the colour's components; editing opens a colour
// dialog, and a new colour sends ValueChanged with the item.
#pragma once

#include <QColor>

#include "core/types.h"
#include "ui/widgets/griglia_proprieta.h"

namespace vantora::widgets {

inline constexpr int kVoceColore = kGenerePrimoLibero + 1;

// A colour value (R + 256 G + 65536 B; the high byte ignored) as a QColor,
// and back.
QColor ColoreDaValore(Long valore);
Long ValoreDaColore(const QColor& colore);

// Registers the kind with the property editor (once; later calls do nothing).
void RegistraVoceColore();

// Adds a colour item under a category.
VoceGriglia AggiungiVoceColore(GrigliaProprieta& griglia, VoceGriglia categoria, const QString& titolo,
                               Long valore, int id);
// The item's colour value, and a new one (swatch and text follow).
Long ValoreVoceColore(const VoceGriglia& voce);
void ImpostaValoreVoceColore(VoceGriglia& voce, Long valore);

}  // namespace vantora::widgets
