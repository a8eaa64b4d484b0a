// Contact pressures at the four corners of a rigid rectangular base under an
// axial force and two bending moments, with a soil that takes no tension.
//
// The base stays plane, so the pressure is linear over the part in contact:
// p(x, y) = p0 + gx x + gy y. When a linear distribution over the whole base
// would put part of it in tension, the compressed part (the contact polygon,
// bounded by the zero-pressure line) is found by clipping the base with the
// current pressure plane and solving the equilibrium again on the clipped
// polygon, until the polygon or the plane stops changing.
//
// Units and signs: cm, daN, daN cm, daN/cm2; forces and pressures negative in
// compression. Local frame at the centre of the base, x and y along its
// sides. Corners: 1 = (+a, -b), 2 = (-a, -b), 3 = (-a, +b), 4 = (+a, +b)
// (clockwise with x to the right and y upwards); index 0 of each corner
// array is a working copy of corner 4 that closes the outline.
//
// The routine keeps no state between calls and touches nothing but its
// arguments.
#pragma once

#include <array>

#include "core/types.h"

namespace vantora {

// Result codes.
inline constexpr Integer kContattoPieno = 0;          // full contact
inline constexpr Integer kContattoParziale = 1;       // the zero line crosses the base
inline constexpr Integer kContattoAzioniNulle = -1;   // N, MomentoX and MomentoY all exactly zero
inline constexpr Integer kContattoNonCompresso = -2;  // N >= 0
inline constexpr Integer kContattoEccY = -3;          // |MomentoX / N| + 0.01 >= YAngoli(4)
// |MomentoY / N| + 0.01 >= XAngoli(4); or no equilibrium on the contact
// polygon: a factorisation pivot that is not positive (a degenerate polygon
// with fewer than three vertices or no area included), a polygon with more
// vertices than a plane can cut from a rectangle, or a value that is not
// finite. The corner pressures then stay those of the last solution found
// (zero at the first).
inline constexpr Integer kContattoEccX = -4;

// Pressure-plane iterations after the first solution (2001 passes at most);
// reaching the bound is not an error.
inline constexpr int kPassateContattoMax = 2000;

// XAngoli, YAngoli: x and y of corners 1..4 at indices 1..4 (in; index 0 is
// set to a copy of index 4). SforzoNormale: N. MomentoX = integral of p y dA
// = N ey, MomentoY = integral of p x dA = N ex.
// Outputs (every entry cleared on entry): Codice; PressioniAngoli 1..4 the
// pressures at corners 1..4 (index 0 a copy of index 4), read only with code
// 0 or 1: a corner beyond the zero line gets the positive value of the plane
// extended over the lifted part, and magnitudes below 1e-7 become exactly 0;
// XContatto, YContatto the contact polygon (vertices 0..n-1 with a copy of
// vertex 0 at n, walked 4 -> 1 -> 2 -> 3 -> 4); IndiciZero 1..NumZero the
// polygon indices of the vertices on the zero line of the last clipping.
void PressioniContatto(std::array<Single, 5>& XAngoli, std::array<Single, 5>& YAngoli, Single SforzoNormale,
                       Single MomentoX, Single MomentoY, Integer& Codice, std::array<double, 6>& PressioniAngoli,
                       std::array<Single, 6>& XContatto, std::array<Single, 6>& YContatto,
                       std::array<Integer, 6>& IndiciZero, Integer& NumZero);

}  // namespace vantora
