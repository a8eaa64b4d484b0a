#include "shallow/settlement/deformable_layer.h"

#include <algorithm>
#include <cmath>

namespace vantora {

namespace {

constexpr double kStessaProfondita = 1e-3;  // cm: two samples this close lie at one depth

}  // namespace

double ProfonditaMassimaCompressione(const std::vector<double>& z, const std::vector<double>& a) {
    const std::size_t n = std::min(z.size(), a.size());
    if (n == 0) return 0.0;
    std::size_t k = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (a[i] <= a[k]) k = i;
    // The nearest sample above i at another depth (n: none), and below.
    const auto sopra = [&](std::size_t i) {
        for (std::size_t j = i; j-- > 0;)
            if (z[j] < z[i] - kStessaProfondita) return j;
        return n;
    };
    const auto sotto = [&](std::size_t i) {
        for (std::size_t j = i + 1; j < n; ++j)
            if (z[j] > z[i] + kStessaProfondita) return j;
        return n;
    };
    // Three samples at distinct depths around k, and the depths the vertex
    // is kept between.
    std::size_t i0 = sopra(k), i1 = k, i2 = sotto(k);
    if (i0 == n) return z[k];
    double alto = z[i0], basso = i2 == n ? z[k] : z[i2];
    if (i2 == n) {
        // The bottom of the column: the two samples above it.
        i2 = k;
        i1 = i0;
        i0 = sopra(i1);
        if (i0 == n) return z[k];
        alto = z[i1];
    }
    const double d1 = (a[i1] - a[i0]) / (z[i1] - z[i0]);
    const double d2 = (a[i2] - a[i1]) / (z[i2] - z[i1]);
    const double c = (d2 - d1) / (z[i2] - z[i0]);
    if (!(c > 0.0) || !std::isfinite(c)) return z[k];
    const double vertice = (z[i0] + z[i1]) / 2.0 - d1 / (2.0 * c);
    if (!std::isfinite(vertice)) return z[k];
    return std::clamp(vertice, alto, basso);
}

}  // namespace vantora
