// Checks of every pile of a pile element in every load combination.
//
// Per combination column c enabled for bearing checks (NumCmbValidePortanza
// not 0 and CombUsataPortanza of its type and seismic code), with the five
// partial factors of the combination (pile_factors.h: tip, shaft, bulb,
// tension, transverse) and the element's limit loads (daN, group efficiency
// applied):
//   Rc = Qs/fs + Qp/fp + Qb/fb - Qn - W     (design compressive resistance)
//   Rt = Qb/ft + Qs/ft + W                 (design tensile resistance)
//   (each quotient in single precision), stored per combination;
//   pile in tension (N >= 0): tension ratio |N| / Rt, code 22 above 1;
//   compressed pile, Rc > 0: compression ratio |N| / Rc, code 21 above 1;
//   compressed pile, Rc <= 0: code 20, compression ratio -1;
//   transverse: H = limit load of the pile in c; H > 0: Rtr = H / ftr,
//   ratio |T| / Rtr, code 31 above 1; H <= 0: code 30, Rtr and ratio -1.
// A ratio of exactly 1 satisfies its check. Then, for every combination
// enabled for settlements, the head settlement (settlement_check.h).
//
// Faults: a factor set that is not usable (a factor not positive) is
// reported once for the element (the message names the setting and the
// first combination concerned). The checks that divide by such a factor are
// marked not calculable instead of being left at 0, which would read as
// satisfied: a compressed pile without a usable tip, shaft or bulb factor
// gets code 20 and the compression ratio -1; a pile without a usable
// transverse factor code 30 with Rtr and ratio -1; a pile in tension
// without a usable tension factor gets no tension ratio (the message is the
// only report). The checks with usable factors are made; the settlements
// are still read. Any other run-time error (a zero Rt, an index outside a table)
// is trapped: "Error portanza pali V - " + number + line break +
// description + line break + "Controllare Fond k, palo p, cmb c", and the
// element's remaining piles and combinations keep their zero fields.
#pragma once

#include "core/types.h"

namespace vantora {

inline constexpr const char* kTagVerifichePali = "Error portanza pali V - ";

// Which of the three checks the calculation of an element actually made, in
// at least one pile and one combination:
// - Assiale: the design compressive resistance Rc was formed (usable tip,
//   shaft and bulb factors);
// - Sfilamento: the design tensile resistance Rt was formed (usable tension
//   factor);
// - Trasversale: a pile got a transverse ratio (a transverse limit load and a
//   usable transverse factor); code 30 alone is no check.
// An element without limit loads (status 7 or 8) makes no axial check.
struct VerifichePaliEseguite {
    bool Assiale = false;
    bool Sfilamento = false;
    bool Trasversale = false;

    VerifichePaliEseguite& operator|=(const VerifichePaliEseguite& altre) {
        Assiale = Assiale || altre.Assiale;
        Sfilamento = Sfilamento || altre.Sfilamento;
        Trasversale = Trasversale || altre.Trasversale;
        return *this;
    }
    bool operator==(const VerifichePaliEseguite&) const = default;
};

// The checks of the pile element at position indicePali of
// ElencoElementiPali (index elemento in Elementi, numeroPali piles) on its
// record in Ris.RisultatiPali; returns which checks it made. A record
// without its pile array (not calculated) or with fewer piles than
// numeroPali is reported as a trapped index error and left unchanged.
VerifichePaliEseguite VerificaPaliElemento(Long indicePali, Long numeroPali, Long elemento);

}  // namespace vantora
