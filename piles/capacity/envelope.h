// Envelope of the pile checks: three governing values per pile element,
// stored in the element (Elemento):
//   - RapportoPaloV / CmbRapportoPaloV / PaloRapportoPaloV: the largest
//     vertical ratio (compression, unless it is the mark -1, or tension)
//     over the piles and the bearing combinations (CmbValidePortanza);
//   - RapportoPaloO / CmbRapportoPaloO / PaloRapportoPaloO: the largest
//     horizontal ratio above 0.00001; a not-calculable pile (-1) sets 2.0
//     with its pile and combination, whatever was held before;
//   - CedimentoPalo / CmbCedimentoPalo: the largest head settlement over the
//     settlement combinations (CmbCedimenti), -1.0 when none exceeds -1.0.
// Both envelopes start at the first listed combination and pile 1; with an
// empty list the combination is -1 (ratios 0, settlement -1.0). Comparisons
// are strict: among equal values the first met keeps the place
// (combinations in list order, piles ascending, compression before
// tension).
//
// An element whose record has no pile array (the run stopped before it) is
// not calculated: its envelope is reset to the empty values (ratios 0,
// settlement -1.0, combinations -1) and no pile is read.
#pragma once

namespace vantora {

void InviluppoVerifichePali();

}  // namespace vantora
