// Chart scales of the graph area: the extents of the ratio bar chart and of
// the load-settlement chart of the chosen element, and the scale factors
// they give. They write the graph area's own values (ScalaGrafico()).
#pragma once

#include "core/types.h"

namespace vantora::grafici {

// Largest check ratio of shallow element `elemento` over the combinations
// enabled for bearing, for the display mode (3 RapportoQ, 5 RapportoTL, 7
// RapportoTB, others none), times 1.05, into MaxRapportoGrafico; a ratio of
// -1 never counts. MaxXRapportoGrafico = 17.
void MaxRapportoElemento(Long elemento);

// Axis extents and scale factors of the chart of the display mode: the
// ratio chart below mode 30 (y extent rounded up the ladder 0.1, 0.25, 0.5,
// 1.1 below 1), the load-settlement chart from 30 on. Without curves it
// shows "Cedimenti nulli o non calcolati. Grafico della curva
// Carico/Cedimento non disponibile" and sets AnnullaOperazione to -1;
// otherwise AnnullaOperazione = 0.
void ScalaGraficoRisultati();

// Extents of the chart of pile element at position k of ElencoElementiPali:
// mode 23 and 25 the largest ratio of its piles (times 1.1); any other mode
// the curves' extents and the envelope of the working points. Records the
// pile run did not reach, missing combination slots and damaged curve rows
// count for nothing.
void ScalaGraficiPali(Long k);

}  // namespace vantora::grafici
