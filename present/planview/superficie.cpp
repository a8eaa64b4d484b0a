/*
 * Takes drawing calls in the picture's current units, maps them to pixels and passes on only
 * coordinates an implementation can handle. Lines and polygons are cut at a margin around the
 * picture and boxes are clamped to it, while circles and texts are kept or dropped whole. The two
 * clipping functions work on pixels and know nothing of the surface. Polygons and polylines are
 * mapped into buffers held by the object, which the next call of the same kind overwrites.
 */
#include "present/planview/superficie.h"

#include <algorithm>
#include <cmath>

namespace vantora::pianta {

namespace {

// Tested before the range checks because every comparison with NaN is false, so a NaN would pass
// them unnoticed.
bool Finito(PuntoVideo p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

// Narrows the visible part of a + t * (b - a) from 0..1 to t0..t1, one edge at a time. With the
// rectangle 0..10 on both axes, (-5, 5) to (15, 5) gives t0 = 0.25 and t1 = 0.75, so the ends
// become (0, 5) and (10, 5). When the result is false, a and b are unchanged.
bool TagliaSegmento(PuntoVideo& a, PuntoVideo& b, double x0, double y0, double x1, double y1) {
    if (!Finito(a) || !Finito(b)) return false;
    // Liang-Barsky.
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: there is no crossing to divide for, and a negative q puts the
        // whole segment outside.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        // A negative p means the segment enters across this edge and can only raise t0; a positive
        // one means it leaves and can only lower t1.
        if (p[i] < 0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
    }
    // Both cuts are measured from the original start, and an end that was not cut keeps its exact
    // coordinates.
    const PuntoVideo a0 = a;
    if (t1 < 1) b = {a0.x + t1 * dx, a0.y + t1 * dy};
    if (t0 > 0) a = {a0.x + t0 * dx, a0.y + t0 * dy};
    return true;
}

std::vector<PuntoVideo> TagliaPoligono(const std::vector<PuntoVideo>& punti, double x0, double y0, double x1,
                                       double y1) {
    for (const PuntoVideo& p : punti)
        if (!Finito(p)) return {};
    std::vector<PuntoVideo> uscita = punti;
    // Each edge of the rectangle: inside test and intersection.
    for (int lato = 0; lato < 4 && !uscita.empty(); ++lato) {
        const auto dentro = [&](PuntoVideo p) {
            switch (lato) {
                case 0: return p.x >= x0;
                case 1: return p.x <= x1;
                case 2: return p.y >= y0;
                default: return p.y <= y1;
            }
        };
        // Called only for points on opposite sides of the edge, so the divisor is not zero. For
        // the edge x = 0, (-10, 0) and (10, 20) give t = 0.5 and the point (0, 10).
        const auto incrocio = [&](PuntoVideo p, PuntoVideo q) {
            const double v = lato == 0 ? x0 : lato == 1 ? x1 : lato == 2 ? y0 : y1;
            if (lato < 2) {
                const double t = (v - p.x) / (q.x - p.x);
                return PuntoVideo{v, p.y + t * (q.y - p.y)};
            }
            const double t = (v - p.y) / (q.y - p.y);
            return PuntoVideo{p.x + t * (q.x - p.x), v};
        };
        // The output of one edge is the input of the next; the clear gives the moved-from vector a
        // known empty state.
        const std::vector<PuntoVideo> entrata = std::move(uscita);
        uscita.clear();
        for (std::size_t i = 0; i < entrata.size(); ++i) {
            const PuntoVideo cur = entrata[i];
            // Adding the size before subtracting 1 keeps the unsigned index from wrapping; point 0
            // is paired with the last.
            const PuntoVideo prec = entrata[(i + entrata.size() - 1) % entrata.size()];
            if (dentro(cur)) {
                // The entry crossing goes in before the point itself, which keeps the outline in
                // order.
                if (!dentro(prec)) uscita.push_back(incrocio(prec, cur));
                uscita.push_back(cur);
            } else if (dentro(prec)) {
                uscita.push_back(incrocio(prec, cur));
            }
        }
    }
    return uscita;
}

void Superficie::Linea(double x1, double y1, double x2, double y2, Long colore) {
    PuntoVideo a{AVideoX(x1), AVideoY(y1)}, b{AVideoX(x2), AVideoY(y2)};
    if (!TagliaSegmento(a, b, -kMargine, -kMargine, Larghezza() + kMargine, Altezza() + kMargine)) return;
    EseguiLinea(a, b, colore);
}

void Superficie::Rettangolo(double x1, double y1, double x2, double y2, Long colore, bool pieno) {
    PuntoVideo a{AVideoX(x1), AVideoY(y1)}, b{AVideoX(x2), AVideoY(y2)};
    if (!Finito(a) || !Finito(b)) return;
    const double lo = -kMargine, hx = Larghezza() + kMargine, hy = Altezza() + kMargine;
    // Must come before the clamp, which would otherwise flatten a box lying wholly beyond the
    // margin into a line along it.
    if (std::max(a.x, b.x) < lo || std::min(a.x, b.x) > hx || std::max(a.y, b.y) < lo || std::min(a.y, b.y) > hy)
        return;
    a = {std::clamp(a.x, lo, hx), std::clamp(a.y, lo, hy)};
    b = {std::clamp(b.x, lo, hx), std::clamp(b.y, lo, hy)};
    EseguiRettangolo(a, b, colore, pieno);
}

void Superficie::Cerchio(double cx, double cy, double r, Long colore) {
    const PuntoVideo c{AVideoX(cx), AVideoY(cy)};
    // The radius follows the horizontal scale alone: 50 units in a picture 1000 units and 400
    // pixels wide become 20 pixels. A negative width would make it negative, hence the absolute
    // value.
    double rv = inPixel_ ? r : r * Larghezza() / scala_.larghezza;
    rv = std::fabs(rv);
    if (!Finito(c) || !std::isfinite(rv)) return;
    // Entirely outside the picture, or so large that it would reach beyond
    // the range the rasteriser handles.
    if (c.x + rv < 0 || c.x - rv > Larghezza() || c.y + rv < 0 || c.y - rv > Altezza()) return;
    if (rv > kMargine || std::fabs(c.x) > kMargine || std::fabs(c.y) > kMargine) return;
    EseguiCerchio(c, rv, colore);
}

void Superficie::Poligono(const std::vector<PuntoVideo>& punti, Long colore) {
    if (punti.size() < 2) return;
    // The buffer is kept between calls: a contour map paints hundreds of
    // thousands of small polygons.
    std::vector<PuntoVideo>& v = poligono_;
    v.clear();
    bool lontano = false;
    for (const PuntoVideo& p : punti) {
        v.push_back({AVideoX(p.x), AVideoY(p.y)});
        if (!Finito(v.back())) return;
        if (std::fabs(v.back().x) > kMargine || std::fabs(v.back().y) > kMargine) lontano = true;
    }
    // Clipping allocates new vectors, so it runs only when some point lies beyond the margin.
    if (lontano) v = TagliaPoligono(v, -kMargine, -kMargine, Larghezza() + kMargine, Altezza() + kMargine);
    if (v.size() < 2) return;
    EseguiPoligono(v, colore);
}

void Superficie::Spezzata(const std::vector<PuntoVideo>& punti, Long colore, bool chiusa) {
    if (punti.size() < 2) return;
    bool vicino = true;
    std::vector<PuntoVideo>& v = spezzata_;
    v.clear();
    for (const PuntoVideo& p : punti) {
        v.push_back({AVideoX(p.x), AVideoY(p.y)});
        if (!Finito(v.back()) || std::fabs(v.back().x) > kMargine || std::fabs(v.back().y) > kMargine) vicino = false;
    }
    // With every point in range the hook receives the polyline as a whole, including whether it is
    // closed.
    if (vicino) {
        EseguiSpezzata(v, colore, chiusa);
        return;
    }
    // Far or damaged points: segment by segment, each clipped.
    const std::size_t n = chiusa ? v.size() : v.size() - 1;
    // An open line has one segment fewer than points; a closed one wraps from the last point to
    // the first. A point that is not finite costs only the segments that touch it.
    for (std::size_t k = 0; k < n; ++k) {
        PuntoVideo a = v[k], b = v[(k + 1) % v.size()];
        if (TagliaSegmento(a, b, -kMargine, -kMargine, Larghezza() + kMargine, Altezza() + kMargine))
            EseguiLinea(a, b, colore);
    }
}

void Superficie::Testo(double x, double y, int altezza, int larghezza, int angolo, const std::string& testo,
                       Long colore) {
    const PuntoVideo p{AVideoX(x), AVideoY(y)};
    if (!Finito(p) || testo.empty()) return;
    if (std::fabs(p.x) > kMargine || std::fabs(p.y) > kMargine) return;
    EseguiTesto(p, altezza, larghezza, angolo, testo, colore);
}

double Superficie::LarghezzaTesto(int altezza, int larghezza, const std::string& testo) {
    // Characters, not bytes: a UTF-8 continuation byte adds nothing.
    double n = 0;
    for (const char c : testo)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    // Without a given width, a cell height of 10 yields 4.5, rounded up to 5 pixels per character,
    // so "abc" measures 15.
    const double media = larghezza > 0 ? larghezza : std::ceil(std::max(1, altezza) * 0.45);
    return n * media;
}

}  // namespace vantora::pianta
