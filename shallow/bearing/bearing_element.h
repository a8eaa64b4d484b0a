// Bearing capacity of one shallow element (beam "TRV", plinth "PLN", or the
// first element "PLT" standing for a whole mat) under one load combination:
// the limit pressure of the soil under the base in four terms (cohesion,
// overburden, unit weight, side resistance of the layers between the base
// and the governing layer), the sliding resistances along B and along L, the
// lithostatic stress at the foundation level and the 22 report coefficients
// of the governing layer. Every value is unfactored: the caller applies the
// safety and partial factors and forms the ratios.
//
// The element is cut into its working layer list (wedge.h); each layer of
// the failure wedge from the base down gets its three bearing terms
// (soil_profile.h) plus the side resistance of the layers above it; the
// layer with the smallest total governs (the deeper one on equal totals); a
// rock layer ends the walk.
//
// Units: cm, daN, daN/cm2, daN/cm3; angles in degrees where stated.
#pragma once

#include <array>

#include "core/types.h"
#include "shallow/bearing/context.h"
#include "shallow/bearing/wedge.h"

namespace vantora {

// The actions of the combination, as magnitudes: eccentricities along B and
// L (cm), vertical load (compression, daN), shears along B and L (daN).
struct AzioniPortanza {
    Single EccB = 0;
    Single EccL = 0;
    Single N = 0;
    Single TB = 0;
    Single TL = 0;
};

// What the element calculation gives back. Outputs not reached by the
// calculation stay 0.
struct EsitoPortanzaElemento {
    // 0 computed; 6 inclination factors not determinable (last layer walked);
    // -1 a run-time failure, reported in a message box, that leaves the
    // limit pressure not calculable (its four terms 0); element errors 4, 1,
    // 8, 7, -3, 3, -5, 5 and 2 (eccentricity of an allowable-stress
    // combination).
    Long Codice = 0;
    Long NumStratiNota = 0;       // layers considered (second number of the note)
    Long StratoGovernante = 0;    // governing layer, 1 = the layer under the base
    Single PhiBase = 0;           // friction angle at the foundation level, degrees
    Single TLlim = 0;             // sliding resistance against the shear along L, daN
    Single TBlim = 0;             // sliding resistance against the shear along B, daN
    Single QlimC = 0;             // cohesion term, daN/cm2
    Single QlimQ = 0;             // overburden term
    Single QlimG = 0;             // unit-weight term
    Single QresP = 0;             // side resistance of the layers above the governing one
    Single SigmaLitostatica = 0;  // lithostatic stress at the foundation level, daN/cm2
    // The governing layer's coefficients at 1..22: B' (the shorter
    // effective side), Nc, Nq, Ng, sc, sq, sg, dc, dq, dg, psi-c, psi-q,
    // psi-g, ic, iq, ig of the shear along B', ic, iq, ig of the shear along
    // L', shc, shq, shg. All 0 unless the layer walk ran.
    std::array<Single, 23> Coefficienti{};
    // True when the inertial-effect factors zc and zq corrected the terms of
    // this call (zq may be 0: kh has reached tan of the friction angle
    // rounded to whole degrees). A seismic call with the inertial effects on
    // leaves them out where the theory does not apply to this base: its
    // terms are then those of the uncorrected case and take its partial
    // factor.
    bool FattoriInerzialiApplicati = false;
    // True when the inertial effects are on and this element's base fails
    // the condition of the theory, kh < tan(friction angle at the base)
    // (not in launch mode 4): no z factor corrects this call. The bearing
    // run names such elements in one warning (kTestoPaolucciPecker).
    bool EffettiInerzialiNonApplicabili = false;
};

// Tag of the message box of a run-time failure inside the element
// calculation itself (outside the trapped soil-profile services).
inline constexpr const char* kTagPortanzaElemento = "Error Portanza Elemento - ";

// The element calculation.
// - elemento: index in Elementi. With both selectors `sismica` and
//   `parametriProgetto` at -1 (no load combination) the property panel's
//   edit copy Mod.CopiaElemento is computed instead, with its own
//   foundation depth and stratigraphy; the index is not read.
// - sismica: not 0 = seismic combination (passive share divided by
//   CoeffResistenzaLaterale under NTC 2018, inertial-effect factors); the
//   working list takes the seismic M2 factors only when it is 1.
// - parametriProgetto: 1 = strength parameters divided by the M2 factors
//   (A2 combinations).
// - tipoCombinazione: 0 (allowable stress) switches the eccentricity check
//   eB/B, eL/L in 0..0.3 on; other callers pass 1.
// - ctx: the working state (its settings ctx.Imp are read as they stand,
//   never written); liste: working lists already built in this run, or
//   nullptr.
// Whether the inertial-effect factors apply is decided for this call alone,
// from its own base: with the effects on (ctx.Imp.EffettiInerziali 1) and
// kh >= tan(friction angle at the base) the call is computed without them
// and says so (EffettiInerzialiNonApplicabili); it shows no message and
// changes no setting, so every element's result is the same whatever was
// computed before it.
// Effects beyond the result: ctx holds the working state of the last layer
// computed; when z factors corrected a seismic call, Imp.KhEffettiInerziali,
// Imp.FiEffettiInerziali, Imp.FattoreZc and Imp.FattoreZq record the values
// used (the last correction made).
EsitoPortanzaElemento PortanzaElemento(ContestoPortanza& ctx, Long elemento, Long sismica, Long parametriProgetto,
                                       const AzioniPortanza& azioni, Integer tipoCombinazione,
                                       ListeStratiLavoro* liste = nullptr);

// The same with a working state of its own, taken from the settings in use.
EsitoPortanzaElemento PortanzaElemento(Long elemento, Long sismica, Long parametriProgetto,
                                       const AzioniPortanza& azioni, Integer tipoCombinazione);

// Text of the warning of a run in which the inertial-effect factors do not
// apply to some elements (the run adds their names), in Italian and in
// English.
extern const char* const kTestoPaolucciPecker;
extern const char* const kTestoPaolucciPeckerInglese;

}  // namespace vantora
