// Code-of-practice factors of the shallow bearing and sliding checks, in one
// place, laid out as the tables of the decrees so that each row can be held
// against them:
// - the partial resistance factors R of a combination (FattoriParzialiCmb)
//   by combination type, design approach, code of practice and seismic
//   code;
// - the divisors of the four limit-pressure terms (allowable-stress safety
//   factors Fc, Fq, Fg, or the partial factor R of bearing) and whether the
//   sliding resistances are divided by the sliding factor;
// - the M2 partial factors of the design strength parameters;
// - the divisor of the passive share of the sliding resistance in seismic
//   combinations;
// - the Paolucci-Pecker factors of the inertial effects on bearing.
//
// The values themselves are settings (Impostazioni, defaults in
// core/settings.cpp); this module only chooses among them. Codes of
// practice (`Normativa`): 0 D.M. 88/96, 2 and 4 NTC 2008, 5 and 6 NTC 2018.
// Combination types: 0 allowable stress, 9 A2 (others per the structural
// model). Design approach (`ApproccioProgetto`): 1 = approach 1, any other
// value approach 2.
#pragma once

#include <string>

#include "core/settings.h"
#include "core/types.h"

namespace vantora {

// The partial resistance factors chosen for one combination, with the
// names of the settings they come from (for the report).
struct FattoriParziali {
    Single Scorrimento = 1.0f;  // divides the sliding resistances
    Single Portanza = 1.0f;     // divides the limit-pressure terms
    Long Sismica = 0;           // 1 when the seismic code is not 0
    const char* NomeScorrimento = "";  // e.g. "R3ScorrimentoN2"
    const char* NomePortanza = "";     // e.g. "R3PortanzaBis"
    int Regola = 0;             // row of the table of rules (1..7) that chose them
};

// The R factors of a combination (rules in this order, the first that
// applies wins):
//   1  type 9 (A2), Normativa 2           R2ScorrimentoN2  R2PortanzaN2
//   2  type 9 (A2), other Normativa       R2Scorrimento    R2Portanza
//   3  approach 1, Normativa 2            R1ScorrimentoN2  R1PortanzaN2
//   4  approach 1, other Normativa        R1Scorrimento    R1Portanza
//   5  approach 2, Normativa 2            R3ScorrimentoN2  R3PortanzaN2
//   6  approach 2, Normativa > 4, seismic, inertial effects on
//                                         R3Scorrimento    R3PortanzaBis
//   7  approach 2, any other              R3Scorrimento    R3Portanza
FattoriParziali ScegliFattoriParziali(Integer tipo, Integer sisma, Integer normativa, Integer approccio,
                                      Integer effettiInerziali, const Impostazioni& imp);

// The same with the values in use (Mod.Normativa, Imp.ApproccioProgetto,
// Imp.EffettiInerziali): sliding factor, bearing factor and the seismic flag
// (1 when sisma is not 0). Cannot fail.
void FattoriParzialiCmb(Integer tipo, Integer sisma, Single& fattoreScorrimento, Single& fattorePortanza,
                        Long& sismica);

// Divisors of the limit-pressure terms of a fully computed combination.
struct DivisoriPortanza {
    Single Coesione = 1.0f;    // QlimC
    Single Sovraccarico = 1.0f;  // QlimQ
    Single PesoProprio = 1.0f;   // QlimG
    Single Passiva = 1.0f;       // QresP
};

//   type 0, 2, 3, 4, seismic      FcSismico FqSismico FgSismico, passive FqSismico
//   type 0, 2, 3, 4, not seismic  FcStatico FqStatico FgStatico, passive FqStatico
//   any other type, Normativa 2 or >= 4   Rq for all four
//   any other type, other Normativa       1 (terms as computed)
// fattorePortanza = Rq of FattoriParzialiCmb; sismica = its seismic flag.
DivisoriPortanza DivisoriTerminiPortanza(Integer tipo, Long sismica, Integer normativa, Single fattorePortanza,
                                         const Impostazioni& imp);

// True when the sliding resistances of a fully computed combination are
// divided by the sliding factor: Normativa 2 or >= 4.
bool ScorrimentoDivisoPerR(Integer normativa);

// M2 partial factors of tan phi, c and cu: the seismic set when sismico is 1,
// the static set otherwise.
struct FattoriM2 {
    Single TanFi = 1.0f;
    Single C = 1.0f;
    Single Cu = 1.0f;
};
FattoriM2 ScegliFattoriM2(Long sismico, Single tanFiStatico, Single cStatico, Single cuStatico, Single tanFiSismico,
                          Single cSismico, Single cuSismico);

// Divisor rho of the passive share of the sliding resistance:
// CoeffResistenzaLaterale when Normativa > 4 and the combination is seismic
// (sismico not 0), 1 otherwise.
Single DivisoreSpintaPassiva(Integer normativa, Long sismico, Single coeffResistenzaLaterale);

// Whether the Paolucci-Pecker theory holds for kh and the friction angle at
// the base (degrees) as it stands: kh < tan(phi), compared in single
// precision. Beyond it the inertial effects are left out of the call (and
// the bearing run names the element in its warning).
bool PaolucciPeckerApplicabile(Single kh, Single phiGradi);

// Paolucci-Pecker factors of the inertial effects for kh and the friction
// angle at the base (degrees):
//   Fi = the angle rounded to a whole degree (halves to even), as the
//        settings block and the report carry it;
//   Zc = 1 - 0.32 kh;  Zq = (1 - kh / tan(Fi))^0.35  (Zg = Zq).
// Applicati is false, Zc and Zq 1, where the theory does not hold
// (PaolucciPeckerApplicabile false, or kh not a number): no z factor is to
// be applied in that call. Where it holds but kh has reached tan of the
// rounded angle (kh between tan(Fi) and tan(phi), the angle rounded down;
// or Fi = 0 under any kh > 0), Zq is 0: the limit the formula reaches as kh
// tends to tan(Fi), so the result is continuous with the rounded rule, and
// a weaker soil never gets more than a stronger one beside it. Zc then
// applies as always.
struct FattoriInerziali {
    bool Applicati = false;
    Long Fi = 0;
    Single Kh = 0;
    Single Zc = 1.0f;
    Single Zq = 1.0f;
};
FattoriInerziali FattoriPaolucciPecker(Single kh, Single phiGradi);

}  // namespace vantora
