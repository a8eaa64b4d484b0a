// Piles in their cap and the actions on each pile.
//
// Positions: every pile of a pile element in plan, from the cap centre, in
// the cap's own axes (the element's plan rotation is not applied), from the
// trimmed type code and the two pile spacings IX = Elemento.InterasseX,
// IY = Elemento.InterasseY:
//
//   code            piles  pile   x              y
//   "PAL", "PLP 4"  1      1      0              0
//   "PLP 5"         2      1      -IX/2          0
//                          2      IX/2           0
//   "PLP 6"         3      1      0.5 IX         -0.288675 IX
//   (triangle,             2      0              0.57735 IX
//    side IX)              3      -0.5 IX        -0.288675 IX
//   "PLP 7"         4      1      0.5 IX         0.5 IY
//   (rectangle)            2      -0.5 IX        0.5 IY
//                          3      -0.5 IX        -0.5 IY
//                          4      0.5 IX         -0.5 IY
//   "PLP 8"         5      1      0              0
//   (centre and            2      -IX            0.5 IY
//    four corners)         3      IX             0.5 IY
//                          4      IX             -0.5 IY
//                          5      -IX            -0.5 IY
//   "PLP 9"         5      1      -0.5 IX        -0.688191 IX
//   (pentagon,             2      -0.809017 IX   0.262866 IX
//    side IX)              3      0              0.850651 IX
//                          4      0.809017 IX    0.262866 IX
//                          5      0.5 IX         -0.688191 IX
//   "PLP 10"        6      1      -IX            IY/2
//   (two rows              2      0              IY/2
//    of three)             3      IX             IY/2
//                          4      IX             -IY/2
//                          5      0              -IY/2
//                          6      -IX            -IY/2
//
// Codes are compared exactly (no trimming, case-sensitive); any other code
// places nothing.
//
// Actions: the cap actions of each combination column (CombElemento of the
// pile element: EccB = M1 = My + H Fx, EccL = M2 = Mx - H Fy, TB = Fy,
// TL = Fx, N negative in compression, TTmin = Mz) are shared by the rigid-
// cap rule:
//   N_k = N / n + M1 x_k / sum x^2 + M2 y_k / sum y^2
//         (a moment term is dropped when its sum of squares is not above
//         0.0001 cm2);
//   head moment: sqrt(M1^2 + M2^2) for one pile, M2 / 2 for two, else 0;
//   horizontal force: |(Fx / n + Tx, Fy / n + Ty)|, where the torque gives
//         each pile at distance r_k > 0 from the centre the force Mz / r_k
//         perpendicular to its radius (Tx = -y_k / r_k Mz / r_k,
//         Ty = x_k / r_k Mz / r_k). Each pile takes the whole torque over
//         its own distance: on the safe side of the rigid-cap share
//         Mz r_k / sum r^2, never below it.
#pragma once

#include <string>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "core/types.h"

namespace vantora {

struct PosizionePalo {
    Single X = 0;  // cm
    Single Y = 0;
    bool operator==(const PosizionePalo&) const = default;
};

// The positions of piles 1..n of a layout (returned at indices 0..n-1);
// empty for a code without a layout.
std::vector<PosizionePalo> PosizioniDisposizione(const std::string& codice, Single interasseX, Single interasseY);

// Writes RisultatoPalo.X and .Y of piles 1..n of the element at position k
// of Ris.RisultatiPali, from the element e's spacings. Writes only piles the
// record has; a code without a layout, a position outside the table or an
// element outside Elementi writes nothing. Cannot fail.
void PosizioniPaliPlinto(const std::string& codice, Long k, Long e);

// Re-dimensions the eighteen per-combination arrays of piles 1..n of the
// record at position k to 0..Elemento(e).NumComb, keeping their values;
// positions untouched. An index outside its table raises std::out_of_range
// (the caller traps it).
void DimensionaRisultatiPali(Long k, Long n, Long e);

// The per-pile actions of one combination (before they are stored in single
// precision): the intermediates of the share.
struct AzioniPalo {
    double SforzoAssiale = 0;      // daN, negative in compression
    double SforzoTrasversale = 0;  // daN, magnitude
    double MomentoTesta = 0;       // daN cm
    double QuotaMomentoX = 0;      // M1 x_k / sum x^2, daN
    double QuotaMomentoY = 0;      // M2 y_k / sum y^2, daN
    double ForzaTorsione = 0;      // Mz / r_k, daN
};

// The share of the actions `azioni` of one combination for pile `palo` of
// `n` piles at `posizioni` (piles 1..n at indices 0..n-1). Sums of squares
// in single precision. Checked arithmetic: ErroreCalcolo on an overflow.
AzioniPalo RipartisciAzioni(const CombElemento& azioni, const std::vector<PosizionePalo>& posizioni, Long palo);

// For every combination column c = 1..Elemento(e).NumComb and pile 1..n of
// the record at position k: combination number and type (decimal text),
// axial force, horizontal force and head moment of the share above. First
// sizes the piles' arrays (DimensionaRisultatiPali). Traps its errors
// ("Error portanza pali V - ", number, line break, description) and stops:
// the columns and piles not reached keep what they held.
void RipartizioneCarichiPali(Long k, Long n, Long e);

}  // namespace vantora
