// The combination table of one shallow check unit (a beam, a plinth or a
// whole mat) in the display modes 3 (vertical bearing), 5 (longitudinal
// sliding) and 7 (transverse sliding): one row per combination enabled for
// the bearing checks, then the unit's ratio bar chart in the graph area.
// Standard library only: the window assigns the document to its panel.
#pragma once

#include <string>

#include "core/types.h"

namespace vantora::voci {

// The whole RTF document of the table of element `elemento` (an entry of
// ElencoMacroElementi: a beam, a plinth, or the first mat element standing
// for its mat) for display mode `tipoVista` (3, 5 or 7; any other mode gives
// the header and the end only). Reads the model and the bearing results and
// changes nothing. An element outside the model, a mat whose number is not
// in MacroPlatee, or a combination column outside the tables gives no row
// (a missing column an "N.C." row); nothing throws.
std::string DocumentoTabellaCmbElemento(Long elemento, Integer tipoVista);

// The document of the display mode now shown (ui::StatoFinestra().TipoVista),
// after which the bar chart of the element is drawn in the graph area
// (GraficoVerifiche, with the scale set before). Returns the document.
std::string TabellaCmbElemento(Long elemento);

}  // namespace vantora::voci
