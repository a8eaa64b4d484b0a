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
// negative slot means no filter) and, when the caller's FiltroN is on, the
// small tensile axial forces 0 < N < its threshold. Columns that the
// unit itself does not have (beyond its NumComb, or beyond the mats'
// combination table) are passed over. -1 when no column qualifies.
#pragma once

#include "core/types.h"

namespace vantora {

// The small-axial-load skip of a search: when `attivo`, a column whose axial
// force N (daN, negative in compression) lies strictly between 0 and
// `soglia` is passed over. The stored results (the bearing run's summary)
// and every view search without it; only the printed report passes its own
// option.
struct FiltroN {
    bool attivo = false;
    Single soglia = 0.0f;

    bool Scarta(Single n) const { return attivo && n > 0.0f && n < soglia; }
};

// No skip: every column of the slot takes part.
inline constexpr FiltroN kSenzaFiltroN{};

// Beam or plinth at index `elemento` of Elementi (its own row of the
// results).
Integer CmbPeggioreScorrimentoTras(Long elemento, Integer slot, const FiltroN& filtro);
Integer CmbPeggioreScorrimentoLong(Long elemento, Integer slot, const FiltroN& filtro);
Integer CmbPeggiorePortanza(Long elemento, Integer slot, const FiltroN& filtro);

// Mat at position `platea` of MacroPlatee (the row of its first mat
// element; N from its resultant actions in CombMacroPlatee).
Integer CmbPeggioreScorrimentoTrasMacro(Long platea, Integer slot, const FiltroN& filtro);
Integer CmbPeggioreScorrimentoLongMacro(Long platea, Integer slot, const FiltroN& filtro);
Integer CmbPeggiorePortanzaMacro(Long platea, Integer slot, const FiltroN& filtro);

// The three governing columns of an element (cmbTras, cmbLong, cmbPortanza;
// -1 when none) and the companions |TB| of cmbTras, |TL| of cmbLong and
// the soil pressure of cmbPortanza that its bearing check takes
// (PressioneMassimaPortanza; 0 for a column of -1). A "PLT" element uses the
// mat at position `unita` of MacroPlatee and its actions; any other element
// its own row and actions. `filtro` as for the search above.
void CmbPiuGravose(Long elemento, Long unita, Integer slot, const FiltroN& filtro, Integer& cmbTras, Integer& cmbLong,
                   Integer& cmbPortanza, Single& tb, Single& tl, Single& qmax);

// Writes the governing combination, ratio and companion value of the three
// checks into every element (CmbPortanza, RapportoPortanza, SigmaMaxPortanza;
// CmbScorrL, RapportoScorrL, TLGovernante; CmbScorrT, RapportoScorrT,
// TBGovernante), ratios from the element's own row. A check with no
// qualifying column gets column -1, ratio -1.0 (not computed) and companion
// 0. The search has no axial-force skip: the summary depends on the job
// alone, whatever the report options. Does nothing when no combination is
// enabled for bearing.
void RiepilogoCmbPeggiore();

}  // namespace vantora
