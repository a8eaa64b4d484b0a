#include "shallow/settlement/deformable_layer.h"

#include <algorithm>
#include <cmath>

namespace vantora {

namespace {

constexpr double kStessaProfondita = 1e-3;  // cm: two samples this close lie at one depth

}  // namespace

PiccoColonna PiccoDelMassimo(const std::vector<double>& z, const std::vector<double>& v) {
    PiccoColonna p;
    const std::size_t n = std::min(z.size(), v.size());
    if (n == 0) return p;
    std::size_t k = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (v[i] >= v[k]) k = i;
    p.campione = k;
    p.profondita = p.basso = z[k];
    p.valore = v[k];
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
    if (i0 == n) return p;
    double alto = z[i0], basso = i2 == n ? z[k] : z[i2];
    if (i2 == n) {
        // The bottom of the column: the two samples above it.
        i2 = k;
        i1 = i0;
        i0 = sopra(i1);
        if (i0 == n) return p;
        alto = z[i1];
    }
    const double d1 = (v[i1] - v[i0]) / (z[i1] - z[i0]);
    const double d2 = (v[i2] - v[i1]) / (z[i2] - z[i1]);
    const double c = (d2 - d1) / (z[i2] - z[i0]);
    if (!(c < 0.0) || !std::isfinite(c)) return p;
    const double vertice = (z[i0] + z[i1]) / 2.0 - d1 / (2.0 * c);
    if (!std::isfinite(vertice)) return p;
    const double zv = std::clamp(vertice, alto, basso);
    const double valore = v[i0] + d1 * (zv - z[i0]) + c * (zv - z[i0]) * (zv - z[i1]);
    if (!std::isfinite(valore)) return p;
    p.profondita = zv;
    p.valore = valore;
    p.curvatura = zv == vertice ? c : 0.0;  // a vertex kept at the bottom: the parabola still rises there
    p.basso = basso;
    return p;
}

double ProfonditaDelMassimo(const std::vector<double>& z, const std::vector<double>& v) {
    return PiccoDelMassimo(z, v).profondita;
}

double DiscesaDalPicco(const PiccoColonna& p, double soglia) {
    if (!(p.valore > soglia) || !(p.curvatura < 0.0)) return p.profondita;
    const double d = p.profondita + std::sqrt((p.valore - soglia) / -p.curvatura);
    return std::isfinite(d) ? std::min(d, p.basso) : p.basso;
}

}  // namespace vantora
