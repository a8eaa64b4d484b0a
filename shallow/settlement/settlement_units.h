// The shallow check units of the settlement results: the points of each
// unit (a beam, a plinth, or a whole mat through one of its elements), the
// extremes of its settlements over the settlement combinations, and the
// largest settlement the settlement run stores in each unit's element.
#pragma once

#include <map>
#include <vector>

#include "core/types.h"

namespace vantora {

// The settlement points of the unit last listed: entry 0 unused, entries
// 1..n indices into Ris.PuntiCedimento. The calculation report reads it too.
inline std::vector<Long> ElencoPuntiElemento{0};

// The settlement points grouped by element and the shallow elements grouped
// by mat, built once so that listing a unit never scans the whole model
// again. Orders are kept: points by index, elements by list order.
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

// Smallest and largest value of a unit with the 1-based combination
// positions where they first occur; position 0 when none was met.
struct EstremiCedimenti {
    Single minimo = 1e8f, massimo = -1e8f;
    Long posMin = 0, posMax = 0;
    void Aggiungi(Single v, Long j) {
        if (v < minimo) {
            minimo = v;
            posMin = j;
        }
        if (v > massimo) {
            massimo = v;
            posMax = j;
        }
    }
    bool Vuoto() const { return posMin == 0; }
};

// The extremes of unit e over every settlement combination (positions up to
// the point's own bound, NumCmbCedimenti and the size of CmbCedimenti):
// PuntoCedimento.CedimentoLibero when libero, Cedimento otherwise; a point
// whose settlement could not be computed is skipped. Lists the unit's points
// into ElencoPuntiElemento.
EstremiCedimenti EstremiCedimentiUnita(const IndicePuntiCedimento& indice, Long e, bool libero);

// Of every unit of ElencoMacroElementi, its largest settlement (the absolute
// value of its smallest, in cm; -1 when it has none) into its element: with
// the elastic method (MetodoCedimenti 1) CedElasticoMax from the settlements
// with free lateral expansion and CedElasticoMaxImpedito from the restrained
// ones, otherwise CedEdometricoMax. The fields of the other method keep their
// values. The settlement run calls it; the result views only read them.
void MassimiCedimentiUnita();

}  // namespace vantora
