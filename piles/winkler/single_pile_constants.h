// Single-pile Winkler constants of a pile element: the layer profile along
// the pile cut at every depth that matters and on a regular grid, the
// horizontal modulus Ko at the top and bottom of every layer along the pile,
// the maximum working load of one pile from its tip and shaft limit loads
// and the Winkler safety factors, the elastic shortening of the pile under
// that load, and per depth point the depth, Ko and the working unit shaft
// resistance. All piles of an element are equal: one call serves them all.
//
// Characteristic depths (cm below the top of the stratigraphy):
//   z_cap = QuotaBase - H, z_head = QuotaBase, z_soil = z_head +
//   TrattoSvettante, z_tip = z_head + LunghezzaPalo, z_bulb = z_tip -
//   LunghezzaBulbo.
// Grid: with n layers after the fixed cuts, step L / (99 - n) when
// L / D > 99 - n, else D; with 99 layers or more the step is D (the
// formula has no positive step then).
// Ko (d = D above the bulb top, Dbe from it down, Ip = pi d^4 / 64):
//   Chiarugi-Maia: (Eed d^4 / (Ep Ip))^(1/12) Eed / (1 - nu^2) etaT / D
//   Vesic:         1.3 (E d^4 / (Ep Ip))^(1/12) E / (1 - nu^2) etaT / D
//   at a depth z: Ko atan(z / D), z from the top of the stratigraphy.
// Working loads: T = Qp etaV / FSp (0 with the shaft-only option),
//   S1, S2, S3 = Rs, Rb, Rn x etaV / FSl; W the pile's self-weight;
//   PortataMax = S1 + T + S2 - W - S3.
// Shortening: axial force from -PortataMax at the head, growing by the
//   shaft friction and the self-weight layer by layer,
//   delta = sum t |max(N, N')| / (Ep A) + |N - N'| t / (2 Ep A).
//
// Units cm, daN, daN/cm2, daN/cm3; pi = 3.14159265358979. Stored values in
// single precision, the arithmetic between them in double precision.
#pragma once

#include <string>

#include "core/types.h"
#include "piles/winkler/shaft_resistance.h"
#include "piles/winkler/winkler_context.h"

namespace vantora {

// The result for one pile of the element.
struct ProfiloWinklerPalo {
    Long NumPunti = 0;                // 2 per layer along the pile
    Vettore<Single> Profondita;       // 0..NumPunti: depth below the pile head, cm
    Vettore<Single> KOrizzontale;     // 0..NumPunti: Ko, daN/cm3
    Vettore<Single> AttritoLaterale;  // 0..NumPunti: working unit shaft resistance, daN/cm2
    Single CaricoPunta = 0;           // working tip load T, daN
    Single PortataMax = 0;            // maximum working load of the pile, daN
    Single Accorciamento = 0;         // elastic shortening under PortataMax, cm

    bool operator==(const ProfiloWinklerPalo&) const = default;
};

// Everything one call computes, with its intermediates.
struct CostantiWinklerPaloRisultato {
    Long Stato = 0;               // 0, 7, 8, 17, 18, 19, 23, 24, or the data statuses of the pile Winkler run
    ProfiloWinklerPalo Profilo;
    Single CaricoPuntaSuolo = 0;  // tip load passed to the soil (0 when the tip is restrained)
    Single CaricoLateraleSuolo = 0;  // shaft and bulb load passed to the soil, S1 + S2
    // Intermediates.
    Single QuotaPlinto = 0, QuotaTesta = 0, QuotaTerreno = 0, QuotaPunta = 0, QuotaBulbo = 0;
    Single SpessoreStratigrafia = 0;
    Single PassoGriglia = 0;
    Long PrimoStrato = 0, StratoPunta = 0;  // pile range, first .. end - 1
    Single Qp = 0;                          // tip limit load of the capacity service, daN
    ResistenzaLateraleWinkler Limite;       // shaft, bulb, negative-friction limit loads, daN
    Single T = 0, S1 = 0, S2 = 0, S3 = 0, W = 0;  // daN
    // A message for the user besides the status (a stratigraphy that cannot
    // be used, a calculation error with its number and description); empty
    // otherwise. Plain UTF-8 text.
    std::string Messaggio;
};

// The single-pile constants of element `elemento` (index in Elementi). The
// context is rebuilt for the element and left as the call built it. Never
// throws on data: a failure of the checked arithmetic or of the geometry
// becomes a status, with the profile empty and both soil loads 0.
CostantiWinklerPaloRisultato CostantiWinklerPalo(ContestoWinklerPalo& ctx, Long elemento);

// Ko at the top and bottom of layers PrimoStratoWinkler .. StratoPuntaWinkler
// - 1 of the context (d = Dbe for layers whose top is at or below zBulbo).
// MetodoKoPali other than 1 or 2 leaves 0 (on a fresh profile).
void CalcolaKoPalo(ContestoWinklerPalo& ctx, Single zBulbo);

// Elastic shortening (cm) of the pile of ctx.ElementoWinkler over layers
// primo .. fine - 1 under the head load `portata` (daN).
Single AccorciamentoElasticoPalo(const ContestoWinklerPalo& ctx, Long primo, Long fine, Single portata);

// The grid step for the pile length L, diameter D and the layer count after
// the fixed cuts (D when that count is 99 or more).
Single PassoGrigliaWinkler(Single lunghezza, Single diametro, Long strati);

// The most cuts the regular grid may make along one pile. Below 99 working
// layers the grid makes fewer than 99; from 99 on it cuts every diameter, so
// only a pile more slender than any real one (L/D above this number) reaches
// it. Such a pile is given kStatoGeometriaPaloWinkler and the run goes on
// with the next element: the depth points, and the work that grows with
// their square, stay bounded.
inline constexpr double kMaxTagliGrigliaWinkler = 5000;

}  // namespace vantora
