// Bearing-capacity factors of a pile tip: Nq (multiplies the effective
// vertical stress at the tip) and Nc (multiplies the cohesion), with the
// friction angle actually used and a status.
//
// - Rock tip soil (Comportamento 3): Terzaghi or Zienkiewicz
//   (TeoriaRocciaPali), scaled by the square of the RQD fraction, with 1.3
//   on Nc; no Kishida correction.
// - Any other soil: the tip method MetodoPuntaPali (1 Meyerhof, 2 Hansen,
//   3 Zeevaert, 4 Berezantzev, 5 Vesic, 6 Janbu), undrained formulas for
//   Comportamento 1 and drained ones for every other value, after the
//   optional Kishida correction of the angle ((phi + 40) / 2 for driven
//   piles, phi - 3 for the others, never below 0); Vesic may take the mean
//   effective stress in its rigidity index (RiduzioneVesic).
//
// Status: 18 rock with RQD 0 (nothing else written), 19 data outside the
// Berezantzev tables (factors 0), 17 factors without a value for the data
// (a drained angle of 0 under a method that divides by tan phi, a Vesic
// rigidity index that cannot be formed, a logarithm or fractional power of
// a non-positive rigidity, no soil layer below the tip): factors 0, so the
// tip carries nothing. Nothing here shows a message; the status reaches the
// user through the status list of the run.
//
// Angles: pi = 3.14159265358979, degrees to radians by 0.017453292519943278.
#pragma once

#include <functional>

#include "core/model.h"
#include "core/types.h"

namespace vantora {

// Tip methods (MetodoPuntaPali) and rock theories (TeoriaRocciaPali).
inline constexpr Long kPuntaMeyerhof = 1;
inline constexpr Long kPuntaHansen = 2;
inline constexpr Long kPuntaZeevaert = 3;
inline constexpr Long kPuntaBerezantzev = 4;
inline constexpr Long kPuntaVesic = 5;
inline constexpr Long kPuntaJanbu = 6;
inline constexpr Long kRocciaTerzaghi = 1;
inline constexpr Long kRocciaZienkiewicz = 2;

// The settings the tip factors read.
struct ImpostazioniPunta {
    Long MetodoPuntaPali = kPuntaVesic;
    Long TeoriaRocciaPali = kRocciaTerzaghi;
    Long RiduzioneKishida = 1;  // 1 = apply the Kishida correction
    Long RiduzioneVesic = 0;    // 1 = Vesic uses the mean effective stress
    // The values in use (Imp).
    static ImpostazioniPunta Correnti();
};

// The tip layer and the pile.
struct DatiPunta {
    // Soil of the profile layer whose top lies at the tip; nullptr when no
    // layer lies below the tip (status 17).
    const Terreno* Suolo = nullptr;
    Single Quota = 0;          // top depth z of that layer (= tip depth), cm
    Long TipoPalo = 0;         // 1 driven, 2 bored, 3 micropile
    Single LunghezzaPalo = 0;  // L, cm (Berezantzev slenderness L/D)
    Single DiametroPalo = 0;   // D, cm
};

// Effective vertical stress (daN/cm2) at a depth (cm) of the current pile
// profile; read by the Vesic method only, at the tip depth.
using TensioneVerticalePunta = std::function<double(Single quota)>;

// The result with the intermediates of the report. `ScrittoPhi` and
// `ScrittiFattori` tell which outputs the calculation writes (a caller
// that clears them beforehand reads 0 for the others).
struct FattoriPunta {
    Single PhiUsato = 0;  // degrees
    double Nq = 0;
    double Nc = 0;
    Long Stato = 0;  // 0, 17, 18 or 19
    bool ScrittoPhi = false;
    bool ScrittiFattori = false;
    // Intermediates (0 when the branch taken does not form them).
    double PhiRadianti = 0;  // angle used, radians
    double Kp = 0;           // tan^2(pi/4 + phi/2), soils
    double ZSuD = 0;         // z / D (Meyerhof, Hansen)
    double LSuD = 0;         // L / D (Berezantzev)
    double Sigma = 0;        // stress used in the rigidity index (Vesic)
    double Ir = 0, Irr = 0, Delta = 0;  // rigidity, reduced rigidity, volumetric strain (Vesic)
};

// The factors of the tip of `dati` with the settings `imp`. Never throws:
// every formula goes through the checked arithmetic, and a value that
// cannot be formed ends in status 17 with zero factors.
FattoriPunta CalcolaFattoriPunta(const DatiPunta& dati, const ImpostazioniPunta& imp,
                                 const TensioneVerticalePunta& tensione);

// The same with the settings in use, written as the pile limit load expects
// them: phiUsato, nq and nc only where the calculation writes them, stato
// only when it is 17, 18 or 19 (left as it was otherwise).
void FattoriPortanzaPunta(const DatiPunta& dati, const TensioneVerticalePunta& tensione, Single& phiUsato,
                          double& nq, double& nc, Long& stato);

// The friction angle at the tip (radians) with Kishida's reduction: the mean
// of the angle and 40 degrees for a driven pile (TipoPalo 1), 3 degrees less
// otherwise; not yet bounded below by 0.
double AngoloKishida(double phiRadianti, Long tipoPalo);

// Nq of the Berezantzev tables at the angle phiRadianti and the
// slenderness lSuD; false (and nq 0) when either lies outside the table of
// the diameter: table A for D < 80 cm (L/D 4..500), table B for D >= 80 cm
// (L/D 4..65), angles 8..75 degrees (checked in radians against
// 0.13962634015954623 and 1.3089969389957459).
bool NqBerezantzev(double phiRadianti, double lSuD, Single diametro, double& nq);

}  // namespace vantora
