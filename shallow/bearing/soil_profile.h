// Small calculation services over two layer profiles: the working layer
// list under a shallow element (ContestoPortanza::StratiFondazione, built by
// StratiCuneoRottura in wedge.h) and the layer profile along a pile (owned
// by the pile chain; the services that read it take it as an argument, see
// TensionePassiva and DefineKTerreno).
//
// Every service here runs under its own error trap: a run-time error inside
// it (a division by zero, an overflow, a logarithm out of its domain, an
// index outside a table) shows a message box made of the service's tag, the
// error number, a line break and the error's description (exclamation icon,
// OK button, the application's title) and the service returns the fixed
// value given below, so that its caller goes on. No NaN or infinity comes out
// of these services.
//
// Unit weight of water 0.001 daN/cm3; angles converted with
// 0.017453292519943278; 45 degrees is pi/4 with pi = 3.14159265358979.
#pragma once

#include "core/checked_math.h"

#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "core/types.h"
#include "shallow/bearing/context.h"

namespace vantora {

// Error tags of the trapped services.
inline constexpr const char* kTagTensioneLitostatica = "Define Litostatic Tension Failer - ";
inline constexpr const char* kTagTensionePassiva = "Define Passiv Tension Failer - ";
inline constexpr const char* kTagSpintaPassiva = "Error Spinta Passiva - ";
inline constexpr const char* kTagPortanzaIesima = "Error Portanza I-esima - ";
inline constexpr const char* kTagDefineKTerreno = "Error Define K Terreno - ";
inline constexpr const char* kTagBaricentro = "Error Define baricentro - ";

// Shows the box of a trapped run-time error: tag, number, line break and
// description; exclamation icon, OK, the application's title.
void MostraErroreServizio(const std::string& tag, int numero);

// Effective overburden (daN/cm2) at `profondita` cm below the top of the
// working list of ctx (entries 1..ctx.NumStratiLavoro): above the water table
// Gamma; below it GammaSat for undrained soil, GammaSat - 0.001 for drained
// soil, Gamma for rock, nothing for other behaviours. A depth at or below the
// bottom of the list gives the overburden of the whole list.
// After a trapped error: 0.
Single DefineLitostaticTensionSup(const ContestoPortanza& ctx, Single profondita);

// Passive thrust per unit length (daN/cm) of the working layers
// primo..fine - 1: effective-stress area times Kp = tan^2(45 + Phi/2) (or
// alone when kp is not 1), plus the pore-pressure area (never times Kp),
// plus 2 h c (cu for undrained layers) times tan(45 + Phi/2) (or alone when
// kp is not 1). Unit weights: Gamma above the water table, GammaSat - 0.001
// below it, whatever the behaviour. The element calculation calls it with
// (first layer beside the footing, first layer under the base, 1) and, for
// the side resistance of layer k, with (k, k + 1, 0).
// After a trapped error: -1.
Single SpintaPassiva(const ContestoPortanza& ctx, Long primo, Long fine, Long kp);

// Bearing terms of one layer with its own parameters and the element's
// geometry. Runs FattoriPortanza, FattoriForma, FattoriProfondita,
// FattoriInclinazione, FattoriPunzonamento, FattorePiastraBowles (factors.h)
// into ctx.Coeff, then forms the three terms once with the inclination
// factors of the shear along B' and once along L' and returns the set with
// the smaller sum (the L' set on equal sums); the unit-weight term takes B',
// the shorter effective side.
// Arguments: inFalda (not read), comportamento (1, 2, 3), phi (radians,
// passed on unchanged), c, cu (daN/cm2), e (Young's modulus), nu,
// quotaD (the foundation level Dbase for the depth factors), q (overburden
// at Dbase), sigmaPunzonamento (stress at Dbase + B/2), gamma (unit weight of
// the layer, daN/cm3).
// Outputs: qc, qq, qg (daN/cm2), coefficienti[1..22] = Brid, Nc, Nq, Ng, Sc,
// Sq, Sg, Dc, Dq, Dg, PuC, PuQ, PuG, IcB, IqB, IgB, IcL, IqL, IgL, ShC, ShQ,
// ShG ([0] untouched).
// codice (in/out): left as it was when the layer computes; 6 when the
// inclination factors cannot be determined (the terms are then 0); -1 after
// a trapped run-time error, reported in its box: the layer is NOT computed
// and qc, qq, qg and coefficienti[1..22] are all 0 (never an earlier layer's
// values). A -1 of any layer means the element's limit pressure is not
// calculable: the caller must carry it as its own outcome and must not add
// check codes to it.
// Reads ctx.ComportamentoStrato for the plate factor (set it to the layer's
// behaviour before the call, as the element calculation does).
void PortanzaIesima(ContestoPortanza& ctx, Integer inFalda, Long comportamento, Single phi, Single c, Single cu,
                    Single e, Single nu, Single quotaD, Single q, Single sigmaPunzonamento, Single gamma, Single& qc,
                    Single& qq, Single& qg, Long& codice, std::array<Single, 23>& coefficienti);

// Passive stress (daN/cm2) at `profondita` cm from the top of a pile
// profile: sigma'v Kp + m 2 c sqrt(Kp), Kp = tan^2(45 + phi/2), phi and c
// (Terreno.Phi degrees, Terreno.C) of the profile layer holding the depth
// (layers 1..numStrati taken in order by their accumulated thickness; a depth
// exactly on a boundary belongs to the layer below), sigma'v =
// tensioneLitostatica(depth as Single) of the pile chain
// (DefineLitostaticTension). A depth at or below the bottom of the profile
// gives 0. After a trapped error: 0.
// `profilo` is indexable 1..numStrati with records holding QuotaSuperiore,
// QuotaInferiore (Single, cm) and Strato.Terreno (Phi, C) — the pile
// profile's StratoPalo records. `m` is the cohesion multiplier chosen by
// the caller (Broms: 0 or 1).
template <class Profilo, class FunzioneTensione>
double TensionePassiva(double profondita, double m, const Profilo& profilo, Long numStrati,
                       FunzioneTensione&& tensioneLitostatica);

// Visits the pile-profile layers 0..numStratiLavoro and changes nothing; it
// shows its box (index outside a table, number 9) when the profile, whose
// upper bound is limiteProfilo, holds fewer than numStratiLavoro + 1
// entries.
void DefineKTerreno(Long limiteProfilo, Long numStratiLavoro);

// Distance of the centroid of a trapezoid from its side a (a, b the
// parallel sides, h the height): h - (2a + b) h / (3a + 3b), the quotient
// held in single precision; a = b gives h/2, b = 0 gives h/3. After a
// trapped error (a + b = 0): 0.
double BaricentroTrapezio(double a, double b, double h);

// ---------------------------------------------------------------------------

namespace detail {
// tan^2(45 + phi/2) and tan(45 + phi/2) for phi in degrees, checked.
double TangentePassiva(double phiGradi);
}  // namespace detail

template <class Profilo, class FunzioneTensione>
double TensionePassiva(double profondita, double m, const Profilo& profilo, Long numStrati,
                       FunzioneTensione&& tensioneLitostatica) {
    try {
        double cumulata = 0;
        for (Long i = 1; i <= numStrati; ++i) {
            const auto& strato = profilo[i];
            cumulata += static_cast<double>(strato.QuotaInferiore - strato.QuotaSuperiore);
            if (cumulata > profondita) {
                const double t = detail::TangentePassiva(static_cast<double>(strato.Strato.Terreno.Phi));
                const double kp = t * t;
                const double sigma = static_cast<double>(tensioneLitostatica(static_cast<Single>(profondita)));
                const double c = static_cast<double>(strato.Strato.Terreno.C);
                const double r = sigma * kp + m * 2.0 * c * t;
                if (!std::isfinite(r)) MostraErroreServizio(kTagTensionePassiva, 6);
                return std::isfinite(r) ? r : 0.0;
            }
        }
        return 0.0;
    } catch (const std::exception& e) {
        MostraErroreServizio(kTagTensionePassiva, NumeroErroreTrappato(e));
        return 0.0;
    }
}

}  // namespace vantora
