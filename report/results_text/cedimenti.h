// The settlement texts of the results panel: the largest and smallest
// settlement of every shallow check unit over all settlement combinations
// (display modes 11, 16, 17), or in one combination (the contour modes 12
// to 15). Standard library only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/types.h"

namespace vantora {

// The settlement points of the unit last listed: entry 0 unused, entries
// 1..n indices into Ris.PuntiCedimento. The calculation report reads it too.
inline std::vector<Long> ElencoPuntiElemento{0};

// The settlement points grouped by element and the shallow elements grouped
// by mat, built once per text so that listing a unit never scans the whole
// model again. Orders are kept: points by index, elements by list order.
class IndicePuntiCedimento {
public:
    IndicePuntiCedimento();
    // Rebuilds ElencoPuntiElemento for unit e (a beam, a plinth, or a mat
    // through one of its elements): a beam or plinth takes its own points
    // but plinth points labelled "DIS...", a mat the points of every mat
    // element of the same mat. Returns the count.
    Long ElencaPunti(Long e) const;

private:
    std::vector<std::vector<Long>> puntiElemento_;       // by element index
    std::map<Long, std::vector<Long>> elementiPlatea_;  // mat number -> elements in ElencoElementiSup order
};

// The document of display mode 11, 16 or 17: per unit "Ced. max" and "Ced.
// min", each with the number of its combination in three digits (as the
// report prints it) and the combination's type name. Stores each unit's largest
// settlement in its element (CedEdometricoMax, CedElasticoMax or
// CedElasticoMaxImpedito; -1 for a unit without points) and sets the legend
// range over them.
std::string TestoCedimenti(Integer tipoVista);

// The document of contour mode 12 to 15 for the combination at 1-based
// position `posizione` of CmbCedimenti: per unit the largest and smallest
// settlement, or contact pressure in mode 15. Writes no element value and
// no range.
std::string TestoCedimentiCombinazione(Integer tipoVista, Long posizione);

}  // namespace vantora
