#include "core/threshold_crossing.h"

#include <algorithm>
#include <cmath>

namespace vantora {

double FrazioneSoglia(double a0, double s0, double a1, double s1, double perc) {
    const double g0 = 100.0 * std::fabs(a0) - perc * s0, g1 = 100.0 * std::fabs(a1) - perc * s1;
    if (!(g0 > 0.0)) return 0.0;
    if (!(g1 < g0) || g1 > 0.0) return 1.0;
    // (With an increment that turns from compression to tension inside the
    // slice, |a| is not linear there; the line through its two values is
    // taken all the same.)
    return std::clamp(g0 / (g0 - g1), 0.0, 1.0);
}

}  // namespace vantora
