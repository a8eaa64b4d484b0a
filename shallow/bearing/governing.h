// Governing combinations of the shallow bearing results: for one beam,
// plinth or mat, the combination column whose result governs the
// transverse sliding, the longitudinal sliding or the vertical bearing
// check, and the per-element summary that the bearing run writes into the
// elements.
//
// The governing column is the one with the largest ratio, scanning
// CmbValidePortanza in list order; a column whose check could not be made
// (ratio -1.0) wins at once; of equal ratios the first stays; ratios of 0 or
// below never beat the start value 0, so with none above 0 the first column
// that passed the filters is returned. Filters: the combination-type slot
// (classified on the first element's, or first mat's, action record; a
// negative slot means no filter) and, when the report option RelFiltroN is
// on, the small tensile axial forces 0 < N < RelSogliaN. Columns that the
// unit itself does not have (beyond its NumComb, or beyond the mats'
// combination table) are passed over. -1 when no column qualifies.
#pragma once

#include "core/types.h"

namespace vantora {

// Report options of the governing search: the small-axial-load skip (not 0 =
// on) and its threshold (daN). Kept in memory only; off at start-up.
extern Integer RelFiltroN;
extern Single RelSogliaN;

// Beam or plinth at index `elemento` of Elementi (its own row of the
// results).
Integer CmbPeggioreScorrimentoTras(Long elemento, Integer slot);
Integer CmbPeggioreScorrimentoLong(Long elemento, Integer slot);
Integer CmbPeggiorePortanza(Long elemento, Integer slot);

// Mat at position `platea` of MacroPlatee (the row of its first mat
// element; N from its resultant actions in CombMacroPlatee).
Integer CmbPeggioreScorrimentoTrasMacro(Long platea, Integer slot);
Integer CmbPeggioreScorrimentoLongMacro(Long platea, Integer slot);
Integer CmbPeggiorePortanzaMacro(Long platea, Integer slot);

// The three governing columns of an element (cmbTras, cmbLong, cmbPortanza;
// -1 when none) and the companions |TB| of cmbTras, |TL| of cmbLong and
// the soil pressure of cmbPortanza that its bearing check takes
// (PressioneMassimaPortanza; 0 for a column of -1). A "PLT" element uses the
// mat at position `unita` of MacroPlatee and its actions; any other element
// its own row and actions.
void CmbPiuGravose(Long elemento, Long unita, Integer slot, Integer& cmbTras, Integer& cmbLong, Integer& cmbPortanza,
                   Single& tb, Single& tl, Single& qmax);

// Writes the governing combination, ratio and companion value of the three
// checks into every element (CmbPortanza, RapportoPortanza, SigmaMaxPortanza;
// CmbScorrL, RapportoScorrL, TLGovernante; CmbScorrT, RapportoScorrT,
// TBGovernante), ratios from the element's own row. A check with no
// qualifying column gets column -1, ratio -1.0 (not computed) and companion
// 0. Does nothing when no combination is enabled for bearing.
void RiepilogoCmbPeggiore();

}  // namespace vantora
