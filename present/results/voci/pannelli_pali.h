// The pile result panels of one pile element (display modes 23 vertical
// capacity, 25 transverse capacity, 33 vertical settlement) with their
// chart in the graph area, and the click on the graph area that switches
// the scale of the load-settlement chart. Standard library only: the window
// assigns the document to its panel.
#pragma once

#include <string>

#include "core/types.h"

namespace vantora::voci {

// The whole RTF document of the pile element at position `k` of
// ElencoElementiPali for display mode `tipoVista` (23, 25, 33; any other
// mode gives an empty document). Sets SiglaNonVerificato by the language.
// An element without results (no record, or a record the pile run did not
// reach) gets the title block and an empty table; a combination column
// outside the element's per-combination arrays gives an "N.C." row.
// Draws nothing.
std::string DocumentoRisultatiPali(Long k, Integer tipoVista);

// The document of the display mode now shown (ui::StatoFinestra().TipoVista)
// and its chart: the bar chart (GraficoVerifiche) in modes 23 and 25; in
// mode 33 the graph area cleared when the pile toe is restrained, then the
// load-settlement chart (DisegnaCurveTrasferimento) unless the chart scale
// was refused (Mod.AnnullaOperazione -1). Other modes draw nothing. The
// chart scale (ScalaGraficiPali, ScalaGraficoRisultati) is set by the
// caller. Returns the document.
std::string ScriviRisultatiPali(Long k);

// A mouse-down at (x, y) pixels of the graph area in a display mode above
// 29: when x > W - 20 and H/2 - 15 < y < H/2 + 15, flips ScalaSoloCurve,
// rescales (ScalaGraficoRisultati) and, unless the scale was refused, draws
// the load-settlement chart of the element chosen last
// (pianta::StatoPianta().VoceComboX). Returns true when the click flipped
// the option. Nothing without a graph area.
bool ClickGraficoPali(Single x, Single y);

}  // namespace vantora::voci
