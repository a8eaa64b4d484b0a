// The verification bar chart of the graph area: one bar per combination
// enabled for the bearing checks, sixteen to a page, green below 1, red
// from 1, "non calcolabile" where the check is not calculable; and its page
// arrows.
#pragma once

#include "core/types.h"

namespace vantora::grafici {

// Each bar is labelled with its combination's number in three digits, as
// the table above the chart and the report give it; the grid's labels all
// have two decimals.
// Draws the chart of the display mode (3, 5, 7: shallow element index `voce`;
// 23, 25: pile element at position `voce` of ElencoElementiPali) on the page
// PaginaGrafico, with the scale set last by ScalaGraficoRisultati. A pile
// record the pile run did not reach, or a missing result, counts as not
// calculable.
void GraficoVerifiche(Long voce);

// A click at (x, y) pixels of the graph area: on the shown forward arrow
// (x > W - 20, H/2 - 15 < y < H/2 + 15) the next page (back to the first
// past the last), on the shown back arrow (x < 20) the previous one; the
// chart is then redrawn for the chosen item. Returns true when the click
// changed the page.
bool PaginaAvantiGrafico(Single x, Single y);
bool PaginaIndietroGrafico(Single x, Single y);

}  // namespace vantora::grafici
