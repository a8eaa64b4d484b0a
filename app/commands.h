// Commands that change the loaded model outside the readers: editing the
// stratigraphies, assigning properties from the property panel's edit copy to
// the selected elements, and the view filters by foundation kind.
#pragma once

#include "core/lists.h"
#include "core/types.h"

namespace vantora {

// The kinds of element that stand on a stratigraphy the editor changed:
// their results no longer follow from the job's inputs.
struct StratigrafieModificate {
    bool superficiali = false;  // beams, plinths, mats
    bool pali = false;          // single piles and pile caps
    bool nessuna() const { return !superficiali && !pali; }
    bool operator==(const StratigrafieModificate&) const = default;
};

// Shows the stratigraphy editor modally, then reconciles the elements with
// what was edited:
// - no stratigraphy left: DatiCaricati 0, a warning, and every element's
//   header becomes the position-0 header with a blank name; every element
//   counts as changed;
// - otherwise DatiCaricati 1, and for each stratigraphy the elements used
//   before editing (matched by Id): when it still exists its current header
//   is copied into its elements, which count as changed when its header or
//   any of its layers (their soils included) changed, the stratigraphy
//   itself compared before and after the editor (not the elements' copies
//   of its header); when it was deleted
//   its elements receive the header of the first stratigraphy (position 0),
//   count as changed, and a warning names them.
// Returns the kinds of the changed elements; the calculation-done flags are
// left to the caller, which clears the result families of those kinds. A
// stratigraphy no element stands on changes no result.
// The property panel's edit copy (CopiaElemento) follows: it takes the
// current header of its stratigraphy, or, when that was deleted, the header
// its element now carries (the first stratigraphy when none), so that
// neither "Applica" nor an assign command can write a deleted stratigraphy
// back. Opening and closing the editor without changes changes nothing.
StratigrafieModificate ModificaStratigrafie();

// Copies the group of properties of `modo` (0..10) from CopiaElemento to every
// selected element. A reference element (RiferimentoProprieta > 0) first
// replaces the edit copy; -1 (or any negative value) uses the edit copy as it
// is. With no reference (0, or an index beyond the elements) nothing is
// copied and no flag is cleared, except in mode 9, which copies nothing and
// only clears the six flags. The stratigraphy group takes the header of the
// stratigraphy with the edit copy's Id; an Id that matches no stratigraphy
// leaves the element's header unchanged. Modes outside 0..10 do nothing.
void AssegnaProprieta(Integer modo);

// View filters by kind: 0 beams, 1 plinths, 2 mats, 3 piles; 4 clears the
// one-kind choices and, when every kind is excluded, warns and clears the
// exclusions. Any other kind does nothing.
void EscludiTipologia(Integer tipo);

}  // namespace vantora
