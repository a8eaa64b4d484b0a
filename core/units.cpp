#include "core/units.h"

#include "core/settings.h"

namespace vantora {

double FattoreLunghezza(Long unita) {
    switch (unita) {
        case 0: return 0.01;         // m
        case 1: return 1.0;          // cm
        case 2: return 10.0;         // mm
        case 3: return 1.0 / 2.54;   // inch
        case 4: return 1.0 / 30.48;  // ft
        default: return 0.0;
    }
}

// 1 daN is 10 N. The kilogram-force is 9.80665 N (standard gravity), the
// ton 1000 kgf, the pound-force 0.45359237 kg x 9.80665 m/s^2 =
// 4.4482216152605 N and the kip 1000 lbf, all exact by definition.
double FattoreForza(Long unita) {
    switch (unita) {
        case 0: return 10.0;                     // N
        case 1: return 0.01;                     // kN
        case 2: return 10.0 / 9.80665;           // kgf
        case 3: return 10.0 / 9806.65;           // ton
        case 4: return 10.0 / 4.4482216152605;   // lb
        case 5: return 10.0 / 4448.2216152605;   // kips
        case 6: return 1.0;                      // daN
        default: return 0.0;
    }
}

void AggiornaFattoriUnita() {
    // Computed in double precision, kept in single precision: every display
    // conversion multiplies by the kept factor.
    Imp.FattoreUnitaLunghezza = static_cast<Single>(FattoreLunghezza(Imp.IndiceUnitaLunghezza));
    Imp.FattoreUnitaForza = static_cast<Single>(FattoreForza(Imp.IndiceUnitaForza));
}

}  // namespace vantora
