// The graph area of the main window: its picture box and the chart-scale
// values that the charts drawn on it share. The values belong to the graph
// area alone: the report and any other writer keep working values of their
// own, so that a click on the chart after a report still rescales it with
// the chosen element's values.
#pragma once

#include "core/types.h"
#include "present/planview/superficie.h"

namespace vantora::grafici {

struct StatoScalaGrafico {
    // Pixels per graph unit along x and y (set by FattoriScalaGrafico).
    Single ScalaXGrafico = 1;
    Single ScalaYGrafico = 1;
    // Extents of the chart now drawn.
    Single MaxXGrafico = 0;
    Single MaxYGrafico = 0;
    // Ratio bar chart: the y extent before rounding and the x extent.
    Single MaxRapportoGrafico = 0;
    Single MaxXRapportoGrafico = 0;
    // Load-settlement chart: the curves' extents (kN, mm) and the envelope
    // of the working points of the chosen pile element.
    Single MaxCaricoTrasferimento = 0;
    Single MaxCedimentoTrasferimento = 0;
    Single MaxNPalo = 0;
    Single MaxCedimentoPalo = 0;
    Integer CmbMaxCedimentoPalo = -1;
    // 0 or -1: nonzero scales the load-settlement chart to the curves alone.
    Integer ScalaSoloCurve = 0;
    // Bar chart paging: combinations before the page, and the arrows shown.
    Integer PaginaGrafico = 0;
    Integer FrecciaIndietroAttiva = 0;
    Integer FrecciaAvantiAttiva = 0;

    bool operator==(const StatoScalaGrafico&) const = default;
};

// The state in use: one per program. Tests reset it with
// ScalaGrafico() = StatoScalaGrafico{}.
StatoScalaGrafico& ScalaGrafico();

// The picture box of the graph area (nullptr: the charts draw nothing).
pianta::Superficie* PictureGraf();
void ImpostaPictureGraf(pianta::Superficie* s);

// Entry n (0..15) of the classic 16-colour palette as 32-bit RGB; black for
// any other n.
Long QBColor(Integer n);

}  // namespace vantora::grafici
