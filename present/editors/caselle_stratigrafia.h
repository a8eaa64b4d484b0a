// The stratigraphy editor's numeric boxes, the layer thickness and the
// groundwater level, committed by Enter, by leaving the box or by the
// editor's own commits before a command: the settings dialogs' rule
// (present/settings/casella_lasciata.h). A number in the box's range is
// stored and shown as "0.0"; anything else (a word, an empty box, a value
// outside the range) stores nothing, is refused with a message that quotes
// what was typed and the range, and the box shows the stored value again.
#pragma once

#include <string>

#include "core/model.h"
#include "core/types.h"

namespace vantora::ui {

struct CasellaStratigrafia {
    std::string testo;        // what the box shows afterwards
    std::string rifiuto;      // empty when the text was taken
    bool modificato = false;  // the stored value changed (the editor is modified)
    bool ridisegna = false;   // the column is drawn again
};

// The captions of the two boxes, as the editor shows them.
std::string DidascaliaSpessore();
std::string DidascaliaQuotaFalda();

// The thickness box of layer k of the current stratigraphy. Nothing (the
// text as it stands, no refusal) when k is no layer of it.
CasellaStratigrafia LasciaSpessore(Long k, const std::string& testo);

// The level box of stratigraphy s while its groundwater is on: from 0 (the
// ground surface) down to the physical range; with the groundwater off the
// box is left alone.
CasellaStratigrafia LasciaQuotaFalda(Stratigrafia& s, const std::string& testo, bool attiva);

}  // namespace vantora::ui
