// Soil stresses below the tips of a pile group.
//
// Below one pile of a pile element the soil is cut into thin sub-layers
// (25 cm for the first 5 m below the tips, then 50, 75, 100 and 200 cm), and
// at the top and bottom of every sub-layer the vertical stress increment of
// the piles is summed from Geddes' solutions, which integrate Mindlin's
// point load in the elastic half-space: a point load Qp at each pile tip and
// a shaft load Qs whose intensity grows linearly from the top of the
// stratigraphy to the tip depth L. The column ends at an imposed depth or
// where the increment has fallen to a percentage of the effective
// lithostatic stress.
//
// Units: cm, daN, daN/cm2, daN/cm3; depths downwards from the top of the
// element's stratigraphy; compression positive. Stored values are single
// precision but for the plan positions (double, as the model holds them),
// the arithmetic between them double; pi = 3.14159265358979.
//
// Nothing here keeps state or touches a global: the layer profile lives in
// the caller's ContestoWinklerPalo and the contributing piles in a
// DatiGruppoPali built once per run, so columns of different piles may be
// computed on several threads at once (one context per thread). The model
// is only read.
#pragma once

#include <string_view>
#include <vector>

#include "core/results.h"
#include "core/types.h"
#include "piles/winkler/winkler_context.h"

namespace vantora {

// One sub-layer of the soil column below a pile tip.
struct StratoSottoPunta {
    Long Comportamento = 0;        // 1 undrained, 2 drained, 3 rock
    Single QuotaSuperiore = 0;     // top depth, cm
    Single QuotaInferiore = 0;     // bottom depth, cm
    Single Nu = 0;                 // Poisson's ratio
    Single SigmaZSuperiore = 0;    // stress increment at the top, daN/cm2
    Single SigmaZInferiore = 0;    // stress increment at the bottom, daN/cm2
    Single SigmaLitostatica = 0;   // effective lithostatic stress at the bottom, daN/cm2
    Single E = 0;                  // Young's modulus, daN/cm2
    Single Eed = 0;                // oedometric modulus, daN/cm2

    bool operator==(const StratoSottoPunta&) const = default;
};

// --- Geddes' influence coefficients ---------------------------------------------

// 8 pi and 4 pi from pi = 3.14159265358979.
inline constexpr double kOttoPiGeddes = 25.13274122871832;
inline constexpr double kQuattroPiGeddes = 12.56637061435916;

// Influence coefficient of a pile load at the point (n = r / L, m = z / L)
// of a soil of Poisson's ratio nu, with F = sqrt(m^2 + n^2),
// A = sqrt((m - 1)^2 + n^2), B = sqrt((m + 1)^2 + n^2). The vertical stress
// increment is Q K / L^2, compression positive.
// - "Punta": Kp, a point load Q at the tip depth L (Mindlin's vertical
//   stress, sign reversed);
// - "Laterale": Ks, a shaft load Q whose intensity grows linearly from 0 at
//   the top to its largest value at the depth L;
// - any other kind: 0.
// nu >= 1, n = 0, or distances that give no finite value throw
// ErroreCalcolo (division by zero, invalid argument, overflow).
double CoefficientiGeddes(std::string_view tipo, double nu, double n, double m, double F, double A, double B);

// Both coefficients at one point, F, A and B formed once (the same values
// as two calls of CoefficientiGeddes).
struct CoppiaGeddes {
    double Kp = 0;
    double Ks = 0;
};
CoppiaGeddes CoefficientiGeddesPuntaLaterale(double nu, double n, double m);

// --- The contributing piles -------------------------------------------------------

// What a pile element hands to the columns below the tips, independent of
// the column: built once after the first pass of the run.
struct PaloGruppo {
    double X = 0, Y = 0;  // plan position of the axis, cm
    double Qp = 0;        // load passed to the soil by the tip, daN
    double Qs = 0;        // load passed to the soil by the shaft (and bulb), daN
};
struct ElementoGruppoPali {
    Long Elemento = 0;          // index in Elementi (WinklerPalo.Elemento)
    Long Gruppo = 0;            // Elemento.Gruppo
    Long IdStratigrafia = 0;    // Elemento.Strat.Id
    Single QuotaPunta = 0;      // tip depth L, cm
    double L2 = 0;              // L^2
    double DiametroPunta = 0;   // Elemento.DiametroBulbo when not smaller than Elemento.DiametroPalo, else DiametroPalo
    bool Carica = false;        // some pile passes a load and L > 0: the element contributes
    std::vector<PaloGruppo> Pali;  // piles 1..n as 0..n-1
};
struct DatiGruppoPali {
    // Settings of the column.
    Long CriterioProfondita = 1;      // 1 percentage of the stress state, 2 imposed depth
    Single PercStatoTensionale = 20;  // percent
    Single ProfonditaImposta = 2000;  // cm
    Long Sovrapposizione = 1;         // 1 every pile element, 2 the same group only
    // Records 1..n in the order of the run's arrays (entry 0 unused).
    std::vector<ElementoGruppoPali> Elementi;
};

// Builds the contributing piles from the run's records (pali and winkler
// with the same bounds, record i belonging to WinklerPali(i)) and the pile
// settings of Imp. Reads the model; call it after the first pass, before
// the columns.
DatiGruppoPali PreparaGruppoPali(const Vettore<PaliElementoWinkler>& pali, const Vettore<WinklerPalo>& winkler);

// --- The column below one pile ----------------------------------------------------

enum class EsitoTensioniGruppo {
    Calcolato = 0,
    StratigrafiaNonValida,  // the element's stratigraphy id names no stratigraphy, or more than one
    PuntaFuoriStratigrafia, // the tip depth is not below the top and above the base of the stratigraphy
    TensioneLitostaticaNulla,  // percentage criterion: a sub-layer with no effective lithostatic stress
    ErroreCalcolo,          // a value that cannot be formed (see ErroreNumero)
};
struct RisultatoTensioniGruppo {
    EsitoTensioniGruppo Esito = EsitoTensioniGruppo::Calcolato;
    Long RicercaStratigrafia = 0;  // StratigrafiaNonValida: the look-up result, for TestoStratigrafiaWinklerNonValida
    int ErroreNumero = 0;          // ErroreCalcolo: run-time error number (5, 6, 9, 11)
    explicit operator bool() const { return Esito == EsitoTensioniGruppo::Calcolato; }
};

// Fills `profilo` (0..k) with the column below the point (XPunto, YPunto) of
// record `elemento` of `pali`: entry 0 carries the tip depth in
// QuotaInferiore, entries 1..k the sub-layers. `ctx` receives the layer
// profile of the element (split at the water table, at the tip and, with
// the imposed depth, at the depth limit). `gruppo` comes from
// PreparaGruppoPali on the same records. The sums over the contributing
// piles follow record i, then pile j, so the result does not depend on how
// the columns are spread over threads; they are taken in double precision,
// so it does not depend on the order of the records either.
// On a failure the column is entry 0 alone and the result says why.
// Several threads may compute columns at once, each with its own context,
// as long as none writes the records meanwhile (the run's writes of XPunto
// and YPunto included: spread whole elements over the threads, or use the
// form below).
RisultatoTensioniGruppo TensioniGruppoPali(ContestoWinklerPalo& ctx, const Vettore<PaliElementoWinkler>& pali,
                                           const DatiGruppoPali& gruppo, Long elemento,
                                           Vettore<StratoSottoPunta>& profilo);

// The same column below the point (xPunto, yPunto) given here instead of
// read from the record: the records stay untouched, so the piles of one
// element may be spread over several threads too.
RisultatoTensioniGruppo TensioniGruppoPali(ContestoWinklerPalo& ctx, const Vettore<PaliElementoWinkler>& pali,
                                           const DatiGruppoPali& gruppo, Long elemento, double xPunto,
                                           double yPunto, Vettore<StratoSottoPunta>& profilo);

}  // namespace vantora
