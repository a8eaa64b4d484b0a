// Macro-mats: each mat of the model checked as one shallow foundation.
//
// A macro-mat's size is the equivalent rectangle its PLT elements carry; its
// actions are the resultants of the nodal pressures and shears of all its
// elements about the mat centroid, expressed in the mat's principal axes in
// the beam-and-plinth meaning of CombElemento (EccB, EccL along the first and
// second principal axis, TB, TL the shears, N the vertical resultant, TTmin
// and TTmax the algebraically largest and smallest nodal pressure).
#pragma once

#include "core/model.h"

namespace vantora {

// Rebuilds Mod.MacroPlatee (one entry per mat number, in order of first
// appearance, with its first PLT element), Mod.ElencoCmbPlatee (the distinct
// combinations of the PLT elements, sorted by the zero-padded number followed
// by the type) and Mod.CombMacroPlatee. Column c of CombMacroPlatee for a mat
// holds the resultant of the combination that the mat's first element
// carries in its column c (same number, type and seismic code), so that the
// bearing check and the verification file address mats and elements by the
// same column. A mat any of whose elements names a node that is not in
// Mod.NodiPlatee is left out (no geometry, no resultants). A model without
// PLT elements leaves the three arrays with their empty entry 0. The arrays
// change only when the whole rebuild succeeded.
void ElencaMacroPlatee();

// What the rebuild reads of the model beyond the element list: the element
// actions, the mat nodes and the element areas. By default the model's own;
// a caller can give them otherwise (the values as an archive will read them
// back) without touching the model.
class IngressoMacroPlatee {
public:
    virtual ~IngressoMacroPlatee() = default;
    // Bounds of the element actions, and one cell (1..Righe, 1..Colonne):
    // its combination identity is what the macro-mat columns follow.
    virtual Long Righe() const;
    virtual Long Colonne() const;
    virtual CombElemento Cella(Long elemento, Long colonna) const;
    // The cell's values as the resultants take them (by default the cell).
    virtual CombElemento Azione(Long elemento, Long colonna) const;
    virtual NodoPlatea Nodo(Long indice) const;
    virtual Single Area(Long elemento) const;
};

struct MacroPlateeCalcolate {
    Vettore<MacroPlatea> macro{0};
    Vettore<CmbPlatea> elenco{0};
    Matrice<CombElemento> azioni{0, 0};
};

// The rebuild of ElencaMacroPlatee, returned instead of stored: reads the
// model's elements and their combination identities, and `ingresso` for the
// values. Only reads the model.
MacroPlateeCalcolate CalcolaMacroPlatee(const IngressoMacroPlatee& ingresso);

}  // namespace vantora
