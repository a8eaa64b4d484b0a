// Macro-mats: each mat of the model checked as one shallow foundation.
//
// A macro-mat's size is the equivalent rectangle its PLT elements carry; its
// actions are the resultants of the nodal pressures and shears of all its
// elements about the mat centroid, expressed in the mat's principal axes in
// the beam-and-plinth meaning of CombElemento (EccB, EccL along the first and
// second principal axis, TB, TL the shears, N the vertical resultant, TTmin
// and TTmax the algebraically largest and smallest nodal pressure).
#pragma once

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

}  // namespace vantora
