// Tip bearing factors Nq and Nc of the load-transfer settlement analysis of
// a pile (the base limit force of the load-settlement curve is
// (Nq sigma'v + Nc c) times the base area).
//
// This is a calculation of its own, distinct from the tip factors of the
// pile capacity (piles/capacity/tip_factors.h): the factors are returned in
// single precision, the slenderness is the embedded length over the shaft
// diameter (lambda = L/D, both in m), the Berezantzev tables are entered
// with that lambda and take the small-diameter table for D < 0.8 m, and the
// Vesic rigidity index reads the effective vertical stress at the pile tip.
//
// - Rock tip (Comportamento 3), whatever the tip method: Terzaghi or
//   Zienkiewicz (TeoriaRocciaPali), times the square of the RQD fraction,
//   with 1.3 on Nc. RQD 0 or an unknown rock theory: nothing written.
// - Any other tip: the Kishida reduction of the angle when switched on
//   ((phi + 40) / 2 for driven piles, phi - 3 otherwise, never below 0),
//   then the tip method MetodoPuntaPali (1 Meyerhof, 2 Hansen, 3 Zeevaert,
//   4 Berezantzev, 5 Vesic, 6 Janbu): fixed undrained values for
//   Comportamento 1, the drained formulas otherwise. A method outside 1..6:
//   nothing written. Berezantzev outside its tables: Nq = Nc = 0.
//
// Where a formula reuses a factor formed by an earlier step (the Nq0 and
// Nc0 of Meyerhof and Hansen, the Nq of Nc = (Nq - 1) / tan phi) it uses the
// single-precision value, as the outputs hold it; everything else is double.
//
// Values that cannot be formed (a drained tip with a friction angle of 0
// under a method that divides by tan phi, a Vesic tip with E = 0, nu = 1,
// c + sigma tan phi = 0 or a non-positive reduced rigidity index, D = 0) are
// never NaN or infinity: the result reports the run-time error number (5,
// 6 or 11) and leaves both factors 0. The routine shows no message and keeps
// nothing between calls; it may run on several piles at once.
//
// Angles: degrees x 0.017453292519943278 = radians; pi = 3.14159265358979.
#pragma once

#include "core/model.h"
#include "core/types.h"
#include "piles/capacity/tip_factors.h"  // ImpostazioniPunta, TensioneVerticalePunta

namespace vantora {

// The tip layer and the pile whose factors are wanted.
struct DatiPuntaCedimenti {
    const Terreno* Suolo = nullptr;  // soil of the tip layer (the layer of the lowest segment)
    double LunghezzaInfissa = 0;     // embedded length L, m
    double DiametroFusto = 0;        // shaft diameter D, m
    Integer TipoPalo = 0;            // 1 driven (Kishida), 2 bored, 3 micropile
    // Depth (cm below the top of the stratigraphy) at which the Vesic method
    // reads the effective vertical stress: the depth of the pile tip.
    Single QuotaPunta = 0;
};

// The factors with the intermediates a report may print.
struct FattoriPuntaCedimentiRisultato {
    Single Nq = 0;
    Single Nc = 0;
    // False when the case writes nothing (RQD 0, unknown rock theory or
    // tip method, no soil): the caller keeps the values it passed in.
    bool Scritti = false;
    // Run-time error met while forming the factors (0 none; 5 invalid
    // argument, 6 overflow, 11 division by zero). Nq and Nc are then 0.
    int NumeroErrore = 0;
    // Intermediates (0 when the branch taken does not form them).
    double PhiRadianti = 0;  // angle used after Kishida and the floor at 0
    double Lambda = 0;       // L / D
    double K = 0;            // Hansen depth term
    double Sigma = 0;        // Vesic: stress used, daN/cm2 (after the reduction)
    double Ir = 0, Irr = 0, Delta = 0;  // Vesic rigidity, reduced rigidity, volumetric strain
};

// The factors of the tip described by `dati` with the settings `imp`.
// `tensione` is called once, by the Vesic method only, with
// dati.QuotaPunta. Never throws for any soil data.
FattoriPuntaCedimentiRisultato CalcolaFattoriPuntaCedimenti(const DatiPuntaCedimenti& dati,
                                                            const ImpostazioniPunta& imp,
                                                            const TensioneVerticalePunta& tensione);

// The routine as the load-transfer curve calls it: nq and nc (passed in as
// 0) receive the factors where the case writes them; on a run-time error
// both become 0. Returns the run-time error number (0 none).
int FattoriPuntaCedimenti(const DatiPuntaCedimenti& dati, const ImpostazioniPunta& imp,
                          const TensioneVerticalePunta& tensione, Single& nq, Single& nc);

// Nq of the Berezantzev tables of the settlement analysis at the angle
// phiRadianti and the slenderness lambda (= L/D): small-diameter table for
// diametro < 0.8 m (lambda 4..500), large-diameter table otherwise (lambda
// 4..65), angles 8..75 degrees, all bounds inclusive. False (nq 0) outside.
bool NqBerezantzevCedimenti(double phiRadianti, double lambda, double diametro, double& nq);

}  // namespace vantora
