// Shaft resistance of the pile of the element being processed by the
// single-pile Winkler constants: the limit resistance along the pile split
// into the ordinary shaft, the enlarged injected part of a micropile and the
// layers with negative friction, and the working unit shaft resistance at
// the top and bottom of every layer along the pile.
//
// Shaft layer, perimeter pi D (t thickness, sigma'v the whole-layer
// overburden of the profile at the layer's top and bottom):
//   undrained (Comportamento 1): tau = Alfa Cu at top, bottom and mean;
//   otherwise: tau = C Alfa + tan(delta) K sigma'v;
//   driven pile (TipoPalo 1, not a micropile): K = 1 - tan^2 phi (negative
//   above 45 degrees), tan(delta) = 0.75 tan phi; every other pile:
//   K = 1 - sin phi, tan(delta) = tan phi.
// Bulb layer of a micropile with single (2) or repeated (3) injection,
// perimeter pi Dbe, r = Dbe / D:
//   undrained: pl (MPa) = Cu / 10 x 10 = Cu; chart value (MPa)
//     single:   0.0665 pl / 0.5 below pl = 0.5, else 0.067 pl + 0.033;
//     repeated: 0.1375 pl / 0.5 below pl = 0.5, else 0.085 pl + 0.095;
//     tau = 10 x chart (daN/cm2);
//   otherwise: passive pressure sp(z) = Kp sigma'v + 2 C sqrt(Kp),
//     Kp = tan^2(phi/2 + pi/4), tau = sp / 10.
// Stored working values: s tau etaV / FS (shaft) and s tau etaV r / FS
// (bulb, scaled to the pile perimeter), s = -1 in a layer with negative
// friction; the limit sums t p tau_mean go to the negative-friction sum in
// such a layer, to the shaft or bulb sum otherwise (single precision after
// every layer).
//
// Units cm, daN, daN/cm2; pi = 3.14159265358979; degrees x
// 0.017453292519943278 = radians. Every division, root and tangent goes
// through the checked-math helpers: a failure throws ErroreCalcolo to the
// caller (the single-pile constants turn it into an element status).
#pragma once

#include "core/types.h"
#include "piles/winkler/winkler_context.h"

namespace vantora {

// The three limit sums, daN, without group efficiency or safety factor.
struct ResistenzaLateraleWinkler {
    Single Rs = 0;  // ordinary shaft
    Single Rb = 0;  // enlarged injected part of a micropile
    Single Rn = 0;  // layers with negative friction
};

// The shaft resistance of the element ctx.ElementoWinkler on the profile of
// `ctx`, already cut at the four depths (pile head, soil entry, top of the
// enlarged part, tip). Writes AttritoSuperiore and AttritoInferiore of the
// layers along the pile (the others keep theirs) and leaves
// PrimoStratoWinkler and StratoPuntaWinkler at the last range computed.
// With the tip-only axial option nothing is computed.
ResistenzaLateraleWinkler ResistenzaLateralePalo(ContestoWinklerPalo& ctx, Single zTesta, Single zTerreno,
                                                 Single zBulbo, Single zPunta);

// The layer of the profile whose top is at `quota` exactly (the first one),
// 0 when none.
Long StratoAQuotaWinkler(const ContestoWinklerPalo& ctx, Single quota);


}  // namespace vantora
