#include "shallow/settlement/contact_pressure.h"

#include <cmath>

namespace vantora {

namespace {

struct Piano {
    double p0 = 0, gx = 0, gy = 0;
};

// Equilibrium of the plane over the polygon held in xs, ys at 0..n (vertex n
// = vertex 0): integral of p = N, of p x = MomentoY, of p y = MomentoX,
// solved by Cholesky factorisation of the symmetric section matrix. False
// when a pivot is not positive or a value is not finite: no plane carries
// the actions on that polygon.
bool Risolvi(const std::array<Single, 6>& xs, const std::array<Single, 6>& ys, int n, double N, double momentoX,
             double momentoY, Piano& piano) {
    double A = 0, Sx = 0, Sy = 0, Ixx = 0, Iyy = 0, Ixy = 0;
    if (n >= 2) {
        for (int i = 0; i < n; ++i) {
            const double x0 = xs[static_cast<std::size_t>(i)], y0 = ys[static_cast<std::size_t>(i)];
            const double x1 = xs[static_cast<std::size_t>(i + 1)], y1 = ys[static_cast<std::size_t>(i + 1)];
            const double t = (x1 * y0 - x0 * y1) / 2;  // positive for the clockwise walk
            A += t;
            Sx += t * (x0 + x1) / 3;
            Sy += t * (y0 + y1) / 3;
            Ixx += t * (x0 * x0 + x0 * x1 + x1 * x1) / 6;
            Iyy += t * (y0 * y0 + y0 * y1 + y1 * y1) / 6;
            Ixy += t * (x0 * y0 + x0 * y1 / 2 + x1 * y0 / 2 + x1 * y1) / 6;
        }
    }
    if (!(A > 0)) return false;
    const double l11 = std::sqrt(A);
    const double l21 = Sx / l11;
    const double l31 = Sy / l11;
    const double pivot2 = Ixx - l21 * l21;
    if (!(pivot2 > 0)) return false;
    const double l22 = std::sqrt(pivot2);
    const double l32 = (Ixy - l21 * l31) / l22;
    const double r = Iyy - l31 * l31 - l32 * l32;
    if (!(r > 0)) return false;
    const double l33 = std::sqrt(r);

    const double z1 = N / l11;
    const double z2 = (momentoY - l21 * z1) / l22;
    const double z3 = (momentoX - l31 * z1 - l32 * z2) / l33;
    Piano p;
    p.gy = z3 / l33;
    p.gx = (z2 - l32 * p.gy) / l22;
    p.p0 = (z1 - l21 * p.gx - l31 * p.gy) / l11;
    if (!std::isfinite(p.p0) || !std::isfinite(p.gx) || !std::isfinite(p.gy)) return false;
    piano = p;
    return true;
}

void PressioniDalPiano(const Piano& p, const std::array<Single, 5>& x, const std::array<Single, 5>& y,
                       std::array<double, 6>& pressioni) {
    for (std::size_t k = 1; k <= 4; ++k)
        pressioni[k] = p.p0 + p.gx * static_cast<double>(x[k]) + p.gy * static_cast<double>(y[k]);
    pressioni[0] = pressioni[4];
}

// The part of the base where the current plane compresses the soil, walked
// 4 -> 1 -> 2 -> 3 -> 4. Returns the index of the closing copy of vertex 0,
// or -1 when the plane leaves no vertex or more than five.
int Ritaglia(const std::array<Single, 5>& x, const std::array<Single, 5>& y, const std::array<double, 6>& pressioni,
             std::array<Single, 6>& xc, std::array<Single, 6>& yc, std::array<Integer, 6>& indiciZero,
             Integer& numZero) {
    numZero = 0;
    int n = -1;
    auto aggiungi = [&](double xv, double yv) {
        ++n;
        if (n > 4) return false;  // a sixth vertex would leave no room for the closing copy
        xc[static_cast<std::size_t>(n)] = static_cast<Single>(xv);
        yc[static_cast<std::size_t>(n)] = static_cast<Single>(yv);
        return true;
    };
    for (std::size_t i = 0; i <= 3; ++i) {
        const double xi = x[i], yi = y[i], xj = x[i + 1], yj = y[i + 1];
        const double pi = pressioni[i], pj = pressioni[i + 1];
        const double lato = std::sqrt((xj - xi) * (xj - xi) + (yj - yi) * (yj - yi));
        if (pi <= 0 && !aggiungi(xi, yi)) return -1;
        if (pi * pj < 0) {
            const double cx = (xj - xi) / lato, cy = (yj - yi) / lato;
            const double s = lato * pi / (pi - pj);
            if (!aggiungi(xi + s * cx, yi + s * cy)) return -1;
            ++numZero;
            indiciZero[static_cast<std::size_t>(numZero)] = static_cast<Integer>(n);
        }
    }
    if (n < 0) return -1;
    ++n;
    xc[static_cast<std::size_t>(n)] = xc[0];
    yc[static_cast<std::size_t>(n)] = yc[0];
    return n;
}

}  // namespace

void PressioniContatto(std::array<Single, 5>& XAngoli, std::array<Single, 5>& YAngoli, Single SforzoNormale,
                       Single MomentoX, Single MomentoY, Integer& Codice, std::array<double, 6>& PressioniAngoli,
                       std::array<Single, 6>& XContatto, std::array<Single, 6>& YContatto,
                       std::array<Integer, 6>& IndiciZero, Integer& NumZero) {
    PressioniAngoli.fill(0.0);
    XContatto.fill(0.0f);
    YContatto.fill(0.0f);
    IndiciZero.fill(0);
    NumZero = 0;
    Codice = kContattoPieno;

    // Admissibility (eccentricities compared in single precision).
    if (SforzoNormale == 0 && MomentoX == 0 && MomentoY == 0) {
        Codice = kContattoAzioniNulle;
        return;
    }
    if (SforzoNormale >= 0) {
        Codice = kContattoNonCompresso;
        return;
    }
    if (std::fabs(MomentoX / SforzoNormale) + 0.01f >= YAngoli[4]) {
        Codice = kContattoEccY;
        return;
    }
    if (std::fabs(MomentoY / SforzoNormale) + 0.01f >= XAngoli[4]) {
        Codice = kContattoEccX;
        return;
    }

    const double N = SforzoNormale, mx = MomentoX, my = MomentoY;

    // The whole base.
    for (std::size_t k = 1; k <= 4; ++k) {
        XContatto[k] = XAngoli[k];
        YContatto[k] = YAngoli[k];
    }
    XAngoli[0] = XAngoli[4];
    YAngoli[0] = YAngoli[4];
    XContatto[0] = XContatto[4];
    YContatto[0] = YContatto[4];
    Piano piano;
    if (!Risolvi(XContatto, YContatto, 4, N, mx, my, piano)) {
        Codice = kContattoEccX;
        return;
    }
    PressioniDalPiano(piano, XAngoli, YAngoli, PressioniAngoli);

    std::array<Single, 6> xRicordo{}, yRicordo{};
    for (int passata = 0;; ++passata) {
        const Piano prima = piano;
        const int n = Ritaglia(XAngoli, YAngoli, PressioniAngoli, XContatto, YContatto, IndiciZero, NumZero);
        if (n < 0) {
            Codice = kContattoEccX;
            return;
        }
        bool uguale = true;
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (std::fabs(XContatto[k] - xRicordo[k]) > 0.1f || std::fabs(YContatto[k] - yRicordo[k]) > 0.1f) {
                uguale = false;
                break;
            }
        }
        if (uguale) break;
        for (int i = 0; i < n; ++i) {
            xRicordo[static_cast<std::size_t>(i)] = XContatto[static_cast<std::size_t>(i)];
            yRicordo[static_cast<std::size_t>(i)] = YContatto[static_cast<std::size_t>(i)];
        }
        if (!Risolvi(XContatto, YContatto, n, N, mx, my, piano)) {
            Codice = kContattoEccX;
            return;
        }
        PressioniDalPiano(piano, XAngoli, YAngoli, PressioniAngoli);
        const bool cambia = std::fabs(piano.p0 - prima.p0) > 0.01 || std::fabs(piano.gx - prima.gx) > 0.01 ||
                            std::fabs(piano.gy - prima.gy) > 0.01;
        if (!cambia || passata + 1 > kPassateContattoMax) break;
    }

    Codice = NumZero != 0 ? kContattoParziale : kContattoPieno;
    for (std::size_t k = 1; k <= 4; ++k)
        if (std::fabs(PressioniAngoli[k]) < 1e-7) PressioniAngoli[k] = 0.0;
}

}  // namespace vantora
