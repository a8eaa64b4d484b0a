// Elastic settlement of a shallow foundation under a uniform net pressure,
// for the vertical Winkler constant: the soil below the base is cut into
// sub-layers of 10 cm, the stress increment under the centre of the B x L
// base is taken from Westergaard's corner factor (four corner rectangles of
// B/2 x L/2), and the deformable layer ends either at a fixed depth below the
// base (a multiple of the width) or where the increment falls to a fraction
// of the lithostatic stress. The settlement sums, sub-layer by sub-layer, the
// mean increment times the thickness over the oedometric modulus (Young's
// modulus for rock).
//
// Units: cm, daN/cm2, daN/cm3; all arithmetic in double precision unless
// said otherwise. Depths of the stratigraphy below its top.
//
// Element -1 stands for an element drawn in the soil-column graph of the
// main window (the one edited in the property panel, or the one the
// information tool shows): the stratigraphy is the one at
// ctx.StratigrafiaScelta, by default Mod.StratigrafiaCorrente, the width and
// length come from the arguments, and only the thickness result is read.
//
// The working state lives in a context owned by the caller (one per
// calculation), so that elements may be worked on in parallel.
#pragma once

#include <vector>

#include "core/types.h"

namespace vantora {

// Codes of the elastic settlement.
inline constexpr Long kCedimentoElasticoOk = 0;
// The deformable depth asked for (a multiple of the width) exceeds the soil
// below the base, with no rock.
inline constexpr Long kStratoDeformabileOltreStratigrafia = 17;
// The settlement cannot be computed: a Poisson ratio above 0.5 (Westergaard's
// factor takes the square root of a negative number; 1 divides by zero), a
// zero modulus in a sub-layer that counts (E of rock, Eed of soil), or a zero
// lithostatic stress where the stress ratio is compared with the threshold.
// Its text is "Carico e cedimento non definito".
inline constexpr Long kCedimentoNonDefinito = 18;

// One sub-layer (entry 0 stands for the foundation level).
struct SottostratoCedimento {
    Long Comportamento = 0;          // 3 = rock
    double Spessore = 0;             // cm
    double Nu = 0;
    double Eed = 0;                  // daN/cm2
    double E = 0;                    // daN/cm2
    double IncrementoTensione = 0;   // under the centre at the bottom; entry 0: the net pressure
    // Under the centre at the top, with this sub-layer's own Poisson ratio
    // (the bottom value of the sub-layer above when the soil is the same;
    // the net pressure for the first): the settlement integrates each soil
    // with its own stresses, so that a layer of vanishing thickness adds
    // nothing to its neighbour's share.
    double IncrementoTensioneTetto = 0;
    double SigmaLitostatica = 0;     // at the bottom; entry 0: at the foundation level

    bool operator==(const SottostratoCedimento&) const = default;
};

// The settings the calculation reads (Imp's values by default).
struct ImpostazioniCedimentoElastico {
    Long CriterioProfonditaWinkler = 1;        // 1 stress percentage, other values multiple of the width
    Single PercStatoTensionaleWinkler = 0.2f;  // threshold of the stress ratio, as a fraction
    Single MoltiplicatoreBaseWinkler = 5;

    static ImpostazioniCedimentoElastico Correnti();
};

// Working state of the layer methods; each call of a layer method replaces
// it.
struct ContestoCedimentoElastico {
    ImpostazioniCedimentoElastico Impostazioni = ImpostazioniCedimentoElastico::Correnti();

    // Entries 0..the sub-layers built; the first NumSottostratiCedimento
    // count for the settlement.
    std::vector<SottostratoCedimento> SottostratiCedimento = std::vector<SottostratoCedimento>(1);
    Long NumSottostratiCedimento = 0;
    Long CodiceCedimentoElastico = 0;  // 0, 17 or 18
    // The number of layers of the stratigraphy used (Stratigrafia.NumStrati).
    Long NumStratiLavoro = 0;
    // For element -1: the position in Stratigrafie of the stratigraphy to
    // read; -1 (the default) reads the current one (StratigrafiaCorrente).
    Long StratigrafiaScelta = -1;
};

// Westergaard's influence factor of the corner of an a x b loaded rectangle
// at depth z for Poisson's ratio nu: 0.25 at z -> 0, falling with depth. A
// z of 0 becomes 1e-19 and a nu of exactly 0.5 becomes 0.499, in the
// caller's variables. Throws ErroreCalcolo for nu above 0.5 (a negative
// eta^2; nu = 1 divides by zero).
double FattoreInfluenza(double a, double b, double& z, double& nu);

// Sub-layers down to `limite` cm below the base (the multiple of the width):
// with rock under other layers the rock is left out and the depth may stay
// short of the limit; with rock directly under the base its thickness is
// capped at the limit; without rock a soil thinner than the limit is code 17
// (spessore = 1.5 times the soil below the base, the sub-layers of the last
// calculation left as they were). spessore receives the deformable thickness
// below the base. larghezza and lunghezza are read only for element -1
// (otherwise Elemento.B and Elemento.LTravata).
void CedimentoStrati(ContestoCedimentoElastico& ctx, Long elemento, double quotaBase, double sigmaLitostatica,
                     double caricoNetto, double limite, double& spessore, double larghezza, double lunghezza);

// Sub-layers down to where the stress ratio increment / lithostatic stress
// (rounded to single precision, at the top and the bottom of each
// sub-layer) falls through the threshold (ctx.Impostazioni.
// PercStatoTensionaleWinkler, a fraction) for the last time, the sub-layer
// cut there (the rule of shallow/settlement/deformable_layer.h); when the
// ratio is still above it at the last sub-layer, every sub-layer counts and
// spessore is the depth of the last (times 1.5 without rock); when it is
// above it nowhere, down to where it is largest (the first sub-layer, whole,
// unless a deeper soil's Poisson ratio lifts it there). With no layer below the base
// spessore is left unchanged.
void CedimentoPercentualeTensioni(ContestoCedimentoElastico& ctx, Long elemento, double quotaBase, double& spessore,
                                  double sigmaLitostatica, double caricoNetto, double larghezza, double lunghezza);

// Outcome of CedimentoElasticoWinkler.
struct EsitoCedimentoElastico {
    Long Codice = 0;               // 0, 17 or 18; with a code the values are 0
    double Cedimento = 0;          // cm
    double RapportoTensioni = 0;   // increment / lithostatic stress at the bottom, fraction
    double Profondita = 0;         // bottom of the deformable layer below the top of the stratigraphy, cm
};

// The elastic settlement of element `elemento` (1 or more) under the net
// pressure `caricoNetto`, with the lithostatic stress `sigmaLitostatica` at
// its base, by the depth criterion of ctx.Impostazioni.
EsitoCedimentoElastico CedimentoElasticoWinkler(ContestoCedimentoElastico& ctx, Long elemento, double caricoNetto,
                                                double sigmaLitostatica);
// The same with its own context on Imp's settings, results by reference.
void CedimentoElasticoWinkler(Long elemento, double caricoNetto, Long& codice, double& cedimento,
                              double& rapportoTensioni, double& profondita, double sigmaLitostatica);

}  // namespace vantora
