/*
 * Cuts a triangle, whose value varies linearly between its corners, into polygons lying in one
 * value band each. TagliaTriangoloInFasce walks the three edges once per band, collecting corners
 * inside the band and the points where the edges cross its limits. Band b holds values above level
 * b - 1 up to and including level b, the rule FasciaDiValore applies to a single value; the first
 * and last bands are open outwards.
 */
#include "present/results/contour/fasce.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vantora::mappa {

namespace {

struct Vertice {
    double x = 0, y = 0;
    bool operator==(const Vertice&) const = default;
};

// The point of value `livello` on the edge a-b (values va != vb), computed
// from the end with the lower value; an end whose value is the level is
// returned as it is.
Vertice Incrocio(Vertice a, double va, Vertice b, double vb, double livello) {
    // Both directions along an edge give the same arithmetic, so neighbouring bands and triangles
    // sharing it get identical points.
    if (va > vb) {
        std::swap(a, b);
        std::swap(va, vb);
    }
    if (livello == va) return a;
    if (livello == vb) return b;
    // Values 2 at (0, 0) and 6 at (4, 0) with level 3 give t = 0.25 and the point (1, 0).
    const double t = (livello - va) / (vb - va);
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// True when the edge with end values va, vb crosses the level: the lower end
// at or below it, the upper end above it.
bool Attraversa(double va, double vb, double livello) {
    // A flat edge never crosses, so Incrocio is not called with equal end values.
    return std::min(va, vb) <= livello && livello < std::max(va, vb);
}

// Positive for counter-clockwise vertices: (0, 0), (4, 0), (0, 3) give 12.
double DoppiaArea(const Vertice* v, int n) {
    double s = 0;
    for (int i = 0; i < n; ++i) {
        const Vertice& p = v[i];
        const Vertice& q = v[(i + 1) % n];
        s += p.x * q.y - q.x * p.y;
    }
    return s;
}

}  // namespace

// Levels 0, 10, 20, 30 make three bands: 10 falls in 1, 10.5 in 2, 99 in 3. A value that is not a
// number ends in the last band.
Long FasciaDiValore(const Livelli& livelli, Long numeroLivelli, double valore) {
    const Long bande = numeroLivelli - 1;
    for (Long b = 1; b < bande; ++b)
        if (valore <= livelli[static_cast<std::size_t>(b)]) return b;
    return std::max<Long>(bande, 1);
}

void TagliaTriangoloInFasce(const Livelli& livelli, Long numeroLivelli, const TreValori& x, const TreValori& y,
                            const TreValori& valori, Long& numeroPezzi, InteriPezzi& fascia,
                            InteriPezzi& numeroVertici, CoordinatePezzi& xPezzi, CoordinatePezzi& yPezzi) {
    // Set first, so each early return below reports no pieces.
    numeroPezzi = 0;
    if (numeroLivelli < 2 || numeroLivelli > kSlotLivelli) return;
    for (Long i = 0; i < numeroLivelli; ++i) {
        const double l = livelli[static_cast<std::size_t>(i)];
        if (!std::isfinite(l)) return;
        if (i > 0 && l < livelli[static_cast<std::size_t>(i - 1)]) return;
    }
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(x[k]) || !std::isfinite(y[k]) || !std::isfinite(valori[k])) return;

    const Vertice angoli[3] = {{x[0], y[0]}, {x[1], y[1]}, {x[2], y[2]}};
    const double area2 = DoppiaArea(angoli, 3);
    double lato2 = 0;
    for (int k = 0; k < 3; ++k) {
        const double dx = x[(k + 1) % 3] - x[k], dy = y[(k + 1) % 3] - y[k];
        lato2 = std::max(lato2, dx * dx + dy * dy);
    }
    // Relative to the longest side squared, so the flatness test does not depend on the triangle's
    // size.
    if (!std::isfinite(area2) || !(std::fabs(area2) > 1e-14 * lato2)) return;
    // Corners counter-clockwise.
    const int ordine[3] = {0, area2 > 0 ? 1 : 2, area2 > 0 ? 2 : 1};

    const Long bande = numeroLivelli - 1;
    for (Long b = 1; b <= bande; ++b) {
        const bool conBasso = b > 1, conAlto = b < bande;
        const double basso = conBasso ? livelli[static_cast<std::size_t>(b - 1)] : 0;
        const double alto = conAlto ? livelli[static_cast<std::size_t>(b)] : 0;
        if (conBasso && conAlto && !(basso < alto)) continue;  // coinciding levels: an empty band

        // Each edge adds at most one corner and two crossings, hence nine slots.
        Vertice pezzo[9];
        int m = 0;
        const auto aggiungi = [&](Vertice p) {
            if (m > 0 && pezzo[m - 1] == p) return;
            pezzo[m++] = p;
        };
        // Corners (0, 0), (4, 0), (0, 4) with values 0, 4, 0 and levels 0, 2, 4: band 1 collects
        // (0, 0), (2, 0), (2, 2), (0, 4) and band 2 collects (2, 0), (4, 0), (2, 2).
        for (int e = 0; e < 3; ++e) {
            const int ia = ordine[e], ic = ordine[(e + 1) % 3];
            const double va = valori[ia], vc = valori[ic];
            if ((!conBasso || va > basso) && (!conAlto || va <= alto)) aggiungi(angoli[ia]);
            const bool tagliaBasso = conBasso && Attraversa(va, vc, basso);
            const bool tagliaAlto = conAlto && Attraversa(va, vc, alto);
            // Along a rising edge the lower level comes first.
            if (va < vc) {
                if (tagliaBasso) aggiungi(Incrocio(angoli[ia], va, angoli[ic], vc, basso));
                if (tagliaAlto) aggiungi(Incrocio(angoli[ia], va, angoli[ic], vc, alto));
            } else {
                if (tagliaAlto) aggiungi(Incrocio(angoli[ia], va, angoli[ic], vc, alto));
                if (tagliaBasso) aggiungi(Incrocio(angoli[ia], va, angoli[ic], vc, basso));
            }
        }
        while (m > 1 && pezzo[m - 1] == pezzo[0]) --m;
        if (m < 3 || m > kMaxVerticiPezzo) continue;
        // Vertices are collected counter-clockwise, so a real piece has positive area; slivers are
        // dropped.
        if (!(DoppiaArea(pezzo, m) > 1e-12 * std::fabs(area2))) continue;
        if (numeroPezzi >= kMaxPezzi) return;
        const auto k = static_cast<std::size_t>(numeroPezzi);
        fascia[k] = b;
        numeroVertici[k] = m;
        for (int j = 0; j < m; ++j) {
            // Vertex j of piece k sits kMaxPezzi slots after vertex j - 1.
            xPezzi[k + kMaxPezzi * static_cast<std::size_t>(j)] = pezzo[j].x;
            yPezzi[k + kMaxPezzi * static_cast<std::size_t>(j)] = pezzo[j].y;
        }
        ++numeroPezzi;
    }
}

}  // namespace vantora::mappa
