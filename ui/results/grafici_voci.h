// The depth diagrams and read-outs bound to the main window: the node
// selector Combo1 (a user's choice draws the node's soil column), the mouse
// moving over the graph area PictureGraf (the cursor line and read-outs
// while the left button is held), the four read-out labels inside it, and
// the pile Winkler panel into RichTextBox1.
#pragma once

#include "core/types.h"

namespace vantora::ui {

class FinestraRisultati;

// Binds Combo1's `activated`, PictureGraf's move handler and the read-out
// labels. Once per window; the labels are forgotten when the window goes.
void CollegaGraficiVoci(FinestraRisultati* finestra);

// Combo1's click handling: NodoCorrente from the chosen entry's item data,
// then the node's soil column. Also run once by the node list's filler
// after it selects the first node. Nothing when no entry is chosen.
void Combo1_Click(FinestraRisultati& finestra);

// The pile Winkler panel of pile `palo` of the pile element at `posizione`:
// RichTextBox1 emptied, then the whole document in one assignment; the
// graph area drawn when the element has results.
void ScriviWinklerPaliFinestra(FinestraRisultati& finestra, Long posizione, Long palo);

}  // namespace vantora::ui
