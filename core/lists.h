// Lists derived from the model after every load: combination columns enabled
// for bearing, for settlements and usable for Winkler constants, the distinct
// bearing slots met, and the element lists of the shallow check units, of
// every shallow element and of the pile elements.
//
// Each combination column is classed once, by the type and seismic code that
// element 1 carries in it; the number of columns is element 1's NumComb.
// Column lists are 0-based and keep one entry more than their count (the
// entry at the count is 0); element lists are 1-based with position 0 at 0.
#pragma once

#include "core/types.h"

namespace vantora {

// Rebuilds CmbValidePortanza, TipiCmbPortanza, CmbCedimenti and their counts.
// Columns that element 1 does not have in CombElementi are not classed.
void ElencaCombinazioni();
// Rebuilds CmbWinkOK and its count from CmbCedimenti, and sets
// CmbCalcoloWinkler to the 1-based position of the first rare (type 2)
// column, or 1 when there is none.
void CmbValideWinkler();
// Winkler class of a column by element 1's type in it: 1 allowable stresses
// (type 0), 2 rare, 3 frequent, 4 quasi-permanent; 0 for other types and for
// a column element 1 does not have.
Integer TipoCmbWinkler(Integer colonna);
// Rebuilds ElencoMacroElementi, ElencoElementiSup and ElencoElementiPali;
// between the first and the second it runs the macro-mat service
// (Serv().ElencaMacroPlatee) when one is set.
void ElencaElementi();

// Position (0..NumStratigrafie - 1) in Stratigrafie of the stratigraphy whose
// Id is `id`; -1 when none has it. The spare position after the last
// stratigraphy is never searched.
Long PosizioneStratigrafia(Long id);

// Every element's copy of its stratigraphy's header (and the property
// panel's edit copy) becomes the header of the stratigraphy with its Id, as
// the stratigraphy now holds it (name, water level, layer and soil counts).
// A copy whose Id names no stratigraphy is left as it is. Runs after every
// load that rebuilds the stratigraphies (the soils merge may lower a soil
// count, and a copy read from a file keeps fewer decimals than the
// stratigraphy): the runs read the copies, so they must not drift.
void AllineaTestateElementi();

// Property mode 9: the reference element of the property panel
// (RiferimentoProprieta, when it names one) becomes the edit copy, and the
// six calculation-done flags are cleared. (The shallow bearing run does not
// use it: a run clears its own flag only.)
void PreparaCalcoloPortanza();

}  // namespace vantora
