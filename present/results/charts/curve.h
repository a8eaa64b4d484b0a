// The load-settlement chart of a pile element in the graph area: its pile
// definition's transfer curve, the working point of every pile in every
// settlement combination, their envelope in red and the arrow that switches
// the chart's scale.
#pragma once

#include <vector>

#include "core/types.h"

namespace vantora::grafici {

// Draws the chart of the pile element at position `posizione` of
// ElencoElementiPali with the scale set last by ScalaGraficoRisultati. A toe
// restrained against vertical translation gets two lines of text instead.
// Damaged curve rows, missing combination slots and records the pile run did
// not reach draw nothing of their own.
void DisegnaCurveTrasferimento(Long posizione);

// The tick values of an axis of extent `massimo`: k the smallest of 1..10
// with massimo / 10^k < 1 (else 0), a step of 10^k x 0.1 (or x 0.05 when
// massimo / 10^k is below 0.5), at least 0.05; the ticks step, 2 step, ...
// up to 10^k, counted in single precision. At most 20, whatever the extent.
std::vector<Single> TacchePerAsse(Single massimo);

}  // namespace vantora::grafici
