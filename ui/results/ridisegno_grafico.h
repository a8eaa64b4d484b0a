// The graph area keeps its drawing: a new size, a move to another screen or a
// change of the device pixel ratio empties or spoils its persistent image,
// so the last drawing made on it is remembered as the routine that made it
// (the pile in its stratigraphy with the K diagrams, a node's soil column,
// the bar chart, the load-settlement chart, the element's stratigraphy) and
// is made again from the model at the picture's new size. The labels laid
// over it follow the new drawing: the tip and node labels are placed again
// by the drawing, and each cursor line of the depth diagrams (over the
// Winkler constants or the node's profile, over the pile's stress diagram)
// is drawn again at its own depth with the read-outs it had beside it.
// Being covered and uncovered needs nothing: the widget paints the image it
// keeps.
#pragma once

#include <functional>

#include "core/types.h"

namespace vantora::ui {

class FinestraRisultati;

// Binds the graph area's resize and change of screen to RidisegnaGrafico,
// and wraps the writers that draw on it (the per-item hooks, the element's
// stratigraphy chart, the page arrows and scale switch of the charts) so
// that each drawing they make is remembered. Call once the selectors are
// bound (after voci::CollegaVoci).
void CollegaRidisegnoGrafico(FinestraRisultati* finestra);

// Runs `disegna`; when it started a new picture on the graph area (cleared
// it), remembers `rifai` (the drawing alone, without the panel text) as the
// way to make that picture again in the current display mode. An empty
// `rifai` keeps the drawing remembered before (the same chart, redrawn on
// another page or scale). `cursore`: a depth diagram whose cursor lines
// and read-outs are carried to the same depth when it is made again.
void DisegnaRicordando(const std::function<void()>& disegna, std::function<void()> rifai, bool cursore = false);

// The remembered drawing made again at the picture's size, when the graph
// area shows it still: nothing has started another picture since and the
// display mode is the one it was made in. False when nothing was drawn.
bool RidisegnaGrafico();

// The depth diagrams as they are made again: the pile at `posizione` of the
// pile element list with the K diagrams of pile `palo` (the Ko, Kv and
// stress read-outs hidden, as the cursor line went with the old image), and
// the soil column of node `nodo` for the settlement combination `voceY`.
void DiagrammiPalo(Long posizione, Long palo);
void ColonnaNodo(Long nodo, Long voceY);

// Forgets the remembered drawing (a job loaded, the window going).
void DimenticaDisegnoGrafico();

}  // namespace vantora::ui
