// The rule both settings dialogs apply when the user leaves a numeric box:
// a number in the box's range is shown in the box's pattern; anything else
// (a word, an empty box, a value outside the range) is refused with a
// message that quotes what was typed and the allowed range, and the box
// shows the setting again. Settings change only at OK.
#pragma once

#include <string>

#include "core/physical_ranges.h"
#include "core/types.h"

namespace vantora::ui {

struct CasellaLasciata {
    std::string testo;    // what the box shows afterwards
    std::string rifiuto;  // empty when the text was taken
};

// `didascalia` is the box's caption as the dialog shows it (runs of blanks
// are written as one blank in the refusal); `impostazione` the value the box
// shows for its setting; `decimali` the box's pattern ("0" 0, "0.0" 1, ...).
CasellaLasciata LasciaCasellaNumerica(const std::string& didascalia, const std::string& testo,
                                      const IntervalloFisico& intervallo, double impostazione, int decimali);

// The refusal shown as the dialogs show their warnings; nothing when empty.
void MostraRifiuto(const std::string& rifiuto);

// The value OK takes from a box: while the box still reads `mostrato`, the
// text the dialog shows for the stored value, the stored value whole (one
// held with more decimals than the box shows, read from a file or the
// registry, is not rounded by an OK that did not touch it); otherwise the
// box as ValoreCasella reads it.
Single ValoreConfermato(const std::string& testo, const std::string& mostrato, Single memorizzato);

}  // namespace vantora::ui
