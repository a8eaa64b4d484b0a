// Vertical limit loads of one pile of a pile element: tip, shaft, bulb of an
// injected micropile and negative skin friction, with the tip values the
// results and the report show. Group efficiency, self-weight, partial
// factors and the comparison with the actions belong to the callers (the
// capacity run and its checks, the pile Winkler constants, the CSV export).
//
// Shaft friction of a layer (perimeter p, thickness t, mean effective
// stress sigma'm of its top and bottom):
//   undrained (Comportamento 1): f = Alfa Cu
//   any other soil:              f = (1 - sin phi) sigma'm tan phi + Alfa C
//   (horizontal thrust K = 1 - sin phi and interface angle phi for every
//   pile type; the Ks settings do not enter), R = t p f.
// Bulb of an injected micropile (perimeter pb):
//   undrained: limit pressure x = Cu (MPa), qs (MPa) = 0.0665 x / 0.5 below
//     0.5, else 0.033 + 0.067 x (single injection); 0.1375 x / 0.5 below 0.5,
//     else 0.095 + 0.085 x (repeated injection); f = 10 qs daN/cm2;
//   other soils: f = mean of the passive stresses Kp sigma' + 2 C sqrt(Kp)
//     at top and bottom, / 10.
// Tip: Qp = Dbase^2 pi / 4 (cTip Nc + sigmaTip Nq), Dbase = max(D, Db), with
// the factors of tip_factors.h on the soil of the layer below the tip (see
// pile_profile.h for a tip at the bottom of the profile).
//
// Units cm, daN/cm2, daN; pi = 3.14159265358979.
#pragma once

#include "core/types.h"
#include "piles/capacity/pile_profile.h"

namespace vantora {

// Tag of the trapped errors of the shaft and bulb friction.
inline constexpr const char* kTagAttritoLaterale = "Error ID Terreno Stratificato - ";
// Tag of a tip load that overflows (absurd data): the tip then carries 0.
inline constexpr const char* kTagPortataPunta = "Error Portata Punta - ";

// Everything one call computes, with the intermediates the report prints.
struct PortanzaVerticale {
    Long Stato = 0;          // 0, 7, 8, 17, 18, 19
    double Nq = 0;
    double Nc = 0;
    Single SigmaPunta = 0;   // daN/cm2
    Single FiPunta = 0;      // degrees, as the tip factors return it
    Single CoesionePunta = 0;
    Single PortataUnitaria = 0;  // cTip Nc + sigmaTip Nq, daN/cm2
    Single Qp = 0, Qs = 0, Qb = 0, Qn = 0;  // daN
    Long StratoPunta = 0;    // layer whose soil the tip rests on (0: tip not computed)
    Integer ErroriStrato = 0;  // layers whose friction failed (trapped, counted as 0 daN)
};

// The calculation on the profile `profilo`, which it (re)builds for element
// e (index in Elementi). D and Db as the callers pass them (the element's
// pile and bulb diameters). Never throws: every failed operation is trapped,
// shown with its tag, number and description, and contributes 0.
PortanzaVerticale CalcolaPortanzaVerticale(ProfiloPaloLavoro& profilo, Long e, Single D, Single Db);

// Shaft resistance (daN) of layer i of `profilo` for the perimeter p;
// trapped errors show "Error ID Terreno Stratificato - " and give -1.
Single AttritoLateraleStrato(const ProfiloPaloLavoro& profilo, Long i, Single p);
// Chart of the injected bulb in undrained soil: unit resistance (MPa) at the
// limit pressure pl (MPa) for the injection kind (2 single, else repeated).
double ResistenzaBulboIniettato(double pl, Long iniezione);
// Bulb resistance (daN) of layer i along a bulb of perimeter pb; the
// injection type is the element e's (TipoIniezione 2 single, else repeated).
Single AttritoLateraleBulbo(const ProfiloPaloLavoro& profilo, Long i, Single pb, Long e);

// --- The interface the other calculations call -------------------------------
//
// PortanzaVerticalePalo(e, D, Db, status, Nq, sigmaTip, Nc, phiTip, cTip, Qp,
// Qs, Qb, Qn): the calculation on the current profile of this thread, which
// it rebuilds for e. All ten outputs are set on return (0 after an early
// return on status 7 or 8). A layer whose friction fails shows its message
// and contributes 0 daN (never -1 added to a capacity).
void PortanzaVerticalePalo(Long e, Single D, Single Db, Long& stato, double& nq, Single& sigmaPunta, double& nc,
                           Single& fiPunta, Single& coesionePunta, Single& qp, Single& qs, Single& qb, Single& qn);

// Values of the last PortanzaVerticalePalo on this thread.
Single PortataUnitariaPunta();  // daN/cm2
Long ElementoPaloCorrente();
Single DiametroPaloCorrente();
Single DiametroBulboCorrente();
Long StratoPuntaCorrente();

// Shorthands on the current profile.
Single AttritoLateraleStrato(Long i, Single p);
Single AttritoLateraleBulbo(Long i, Single pb);

}  // namespace vantora
