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

// 1 daN is taken as 1 kgf: the ton is 1000 kgf, the pound 0.453592 kgf and
// the kip 453.592 kgf.
double FattoreForza(Long unita) {
    switch (unita) {
        case 0: return 10.0;              // N
        case 1: return 0.01;              // kN
        case 2: return 1.0;               // kgf
        case 3: return 0.001;             // ton
        case 4: return 1.0 / 0.453592;    // lb
        case 5: return 1.0 / 453.592;     // kips
        case 6: return 1.0;               // daN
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
