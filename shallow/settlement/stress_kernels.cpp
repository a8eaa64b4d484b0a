#include "shallow/settlement/stress_kernels.h"

#include <algorithm>
#include <cmath>

#include "core/checked_math.h"
#include "core/settings.h"
#include "core/store.h"

namespace vantora {

namespace {

constexpr double kDuePi = 6.28318530717959;
constexpr double kOttoPi = 25.13274122871832;

// Band limits of the smallest corner distance (cm) and the orders of each
// band by precision level; the last row is the far field.
constexpr std::array<double, 6> kLimitiBande{26.0, 76.0, 126.0, 176.0, 226.0, 301.0};
constexpr std::array<std::array<Long, 3>, 7> kOrdiniTriangolo{{
    {16, 18, 20}, {14, 16, 18}, {12, 14, 16}, {10, 12, 14}, {8, 10, 12}, {6, 8, 10}, {4, 6, 8}}};
constexpr std::array<std::array<Long, 3>, 7> kOrdiniQuadrilatero{{
    {14, 16, 18}, {12, 14, 16}, {10, 12, 14}, {8, 10, 12}, {6, 8, 10}, {4, 6, 8}, {2, 4, 6}}};

// The Gauss rule of order n (positions 1..n), from the tables or computed.
RegolaGauss Regola(const Vettore<RegolaGauss>& tabelle, Long n) {
    if (n <= tabelle.limite()) {
        const RegolaGauss& r = tabelle[n];
        if (static_cast<Long>(r.Nodi.size()) == n + 1 && static_cast<Long>(r.Pesi.size()) == n + 1) return r;
    }
    RegolaGauss r;
    GaussLegendre(n, -1.0f, 1.0f, r.Nodi, r.Pesi);
    return r;
}

std::vector<PuntoIntegrazione> CostruisciQuadrilatero(const Vettore<RegolaGauss>& tabelle, Long n) {
    const RegolaGauss g = Regola(tabelle, n);
    std::vector<PuntoIntegrazione> punti;
    punti.reserve(static_cast<std::size_t>(n * n));
    for (Long i = 1; i <= n; ++i) {
        for (Long j = 1; j <= n; ++j) {
            PuntoIntegrazione p;
            const double xi = g.Nodi[static_cast<std::size_t>(i)];
            const double eta = g.Nodi[static_cast<std::size_t>(j)];
            p.Xi = xi;
            p.Eta = eta;
            p.Peso = g.Pesi[static_cast<std::size_t>(i)] * g.Pesi[static_cast<std::size_t>(j)];
            // Corner 1 at (-1,-1), 2 at (-1,1), 3 at (1,1), 4 at (1,-1).
            p.N = {(1 - xi) * (1 - eta) / 4, (1 - xi) * (1 + eta) / 4, (1 + xi) * (1 + eta) / 4,
                   (1 + xi) * (1 - eta) / 4};
            punti.push_back(p);
        }
    }
    return punti;
}

// Triangle (-1,-1), (1,-1), (0,1): xi split at 0 and the order-n rule
// applied on each half (xi = (u - 1)/2 and (u + 1)/2), each line of constant
// xi integrated along eta over [-1, 1 - 2|xi|]. The inner orders are those
// of the collapsed order-n scheme (2, 4, ..., n, n, ..., 2), on each half
// given in rising order towards xi = 0, where the lines are longest: the
// k-th line from the corner end of a half gets 2 * ceil(k / 2).
std::vector<PuntoIntegrazione> CostruisciTriangolo(const Vettore<RegolaGauss>& tabelle, Long n) {
    const RegolaGauss g = Regola(tabelle, n);
    std::vector<PuntoIntegrazione> punti;
    for (const double lato : {-1.0, 1.0}) {
        for (Long i = 1; i <= n; ++i) {
            const double u = g.Nodi[static_cast<std::size_t>(i)];
            const double xi = (u + lato) / 2;
            const double larghezza = 1 - std::fabs(xi);
            const double pesoEsterno = g.Pesi[static_cast<std::size_t>(i)] / 2;
            const Long rango = lato < 0 ? i : n + 1 - i;  // 1 at the corner end of the half
            const Long m = 2 * ((rango + 1) / 2);
            const RegolaGauss interna = Regola(tabelle, m);
            for (Long j = 1; j <= m; ++j) {
                const double t = interna.Nodi[static_cast<std::size_t>(j)];
                PuntoIntegrazione p;
                p.Xi = xi;
                p.Eta = larghezza * (t + 1) - 1;
                p.Peso = pesoEsterno * interna.Pesi[static_cast<std::size_t>(j)] * larghezza;
                // Linear shape functions of the affine map: p = pk at corner k.
                p.N = {(1 - 2 * xi - p.Eta) / 4, (1 + 2 * xi - p.Eta) / 4, (1 + p.Eta) / 2, 0.0};
                punti.push_back(p);
            }
        }
    }
    return punti;
}

// Method constants of one call.
struct Costanti {
    Long Metodo = kMetodoBoussinesq;
    double Eta = 0;  // Westergaard
    double F = 0;    // Mindlin
    double Nu = 0;
};

Costanti CostantiMetodo(Long metodo, Single nuSingolo) {
    Costanti k;
    k.Metodo = metodo;
    k.Nu = static_cast<double>(nuSingolo);
    if (metodo == kMetodoWestergaard) {
        // nu = 1 divides by zero; 0.5 < nu < 1 gives a negative eta^2; a
        // ratio above 1 gives a positive one that means nothing: all three
        // are refused alike.
        if (k.Nu > 0.5 && k.Nu != 1.0) throw ErroreCalcolo(kErroreArgomento);
        k.Eta = Radice(Dividi(1 - 2 * k.Nu, 2 - 2 * k.Nu));
    } else if (metodo == kMetodoMindlin) {
        k.F = kOttoPi * (1 - k.Nu);
        if (k.F == 0) throw ErroreCalcolo(kErroreDivisione);
    }
    return k;
}

// Kernel per unit pressure at plan offset (dx, dy) from the point, with
// delta = c - z' (c the loaded plane, z' the kernel depth of the point).
double Nucleo(const Costanti& k, double dx, double dy, double delta, double zp, double c) {
    const double r2 = dx * dx + dy * dy;
    switch (k.Metodo) {
        case kMetodoWestergaard: {
            if (k.Eta == 0 || delta == 0) return 0.0;
            const double q = r2 / (delta * delta) + k.Eta * k.Eta;
            return -k.Eta / (kDuePi * delta * delta) / (q * std::sqrt(q));
        }
        case kMetodoMindlin: {
            const double a = zp - c;  // depth below the loaded plane
            const double b = zp + c;
            double s = 0.0;
            const double r2b = r2 + b * b;
            if (a != 0) {
                const double r2a = r2 + a * a;
                const double r1 = std::sqrt(r2a);
                const double r1c = r2a * r1;
                const double inv2 = r2b > 0 ? 1.0 / (r2b * std::sqrt(r2b)) : 0.0;
                s += (1 - 2 * k.Nu) * a * (inv2 - 1.0 / r1c) - 3 * a * a * a / (r1c * r2a);
            }
            if (r2b > 0) {
                const double r2c = std::sqrt(r2b) * r2b;  // R2^3
                const double r25 = r2c * r2b;             // R2^5
                const double r27 = r25 * r2b;             // R2^7
                s += (b * b * (-3 * (3 - 4 * k.Nu) * zp) + 3 * c * b * (5 * zp - c)) / r25 -
                     30 * c * zp * b * b * b / r27;
            }
            return s / k.F;
        }
        default: {
            if (delta == 0) return 0.0;
            const double s = r2 + delta * delta;
            return 3 * delta * delta * delta / (kDuePi * (s * s * std::sqrt(s)));
        }
    }
}

// Westergaard near nu = 0.5. Per unit pressure the kernel is a bell of unit
// volume, eta |delta| wide, centred under the point: as nu approaches 0.5 it
// concentrates there, and under a loaded area the increment tends to the
// pressure at the point's plan position (0 outside the area). No rule of
// fixed order follows such a bell (at nu = 0.4999 it is 0.14 cm wide 10 cm
// under the plane). From kNuCorrezioneDa on, the linear part p_l of the
// cell's pressure about the point's plan position (about the nearest point
// of the cell when the point lies outside it) is integrated in closed form,
// and the rule keeps only p - p_l, which vanishes to second order where the
// bell peaks (and everywhere on a triangle):
//   result = rule(p K) + w (exact(p_l K) - rule(p_l K)),
// with w rising linearly from 0 at kNuCorrezioneDa to 1 at kNuCorrezioneA,
// so that the increment is continuous in nu. Below kNuCorrezioneDa the rule
// stands alone. At nu = 0.5 (eta = 0) the rule gives 0 and the result is the
// pressure at the point's plan position times the share of the plane angle
// around it that the cell takes: the pressure under the area, half of it on
// an edge, 0 outside; the cells around a mesh node add up to its pressure.
constexpr double kNuCorrezioneDa = 0.40;
constexpr double kNuCorrezioneA = 0.45;

double PesoCorrezione(const Costanti& k) {
    if (k.Metodo != kMetodoWestergaard || !(k.Nu > kNuCorrezioneDa)) return 0.0;
    if (k.Nu >= kNuCorrezioneA) return 1.0;
    return (k.Nu - kNuCorrezioneDa) / (kNuCorrezioneA - kNuCorrezioneDa);
}

// Integrals of Westergaard's bell k(r) (compression-positive, unit volume)
// over the polygon of n corners given relative to the point's plan
// position, in their order: the volume and the first moments (of x and y
// about the point); positive for corners counterclockwise.
//
// Volume: the signed sum over the sides of the triangles (point, corner i,
// corner i + 1). Over such a triangle, in polar coordinates about the point
// with the angle phi taken from the foot of the perpendicular (length h) on
// the side, the radial integral is (1 - eta / sqrt(a^2 / cos^2 phi + eta^2))
// / 2 pi with a = h / |delta|, and the angular one
//   (phi_b - phi_a - asin(q sin phi_b) + asin(q sin phi_a)) / 2 pi,
// q = eta / sqrt(a^2 + eta^2). A side whose line passes through the point
// adds nothing.
// Moments: (x, y) k(r) is the gradient of F(r) = -eta / (2 pi sqrt(r^2 /
// delta^2 + eta^2)), so they are the sum over the sides of the outward
// normal times the integral of F along the side,
//   -eta |delta| / 2 pi (asinh(t_b / c) - asinh(t_a / c)),  c = sqrt(h^2 + eta^2 delta^2),
// t the abscissa along the side from the foot of the perpendicular.
// Level with the plane (delta = 0) the kernel is 0; at eta = 0 the moments
// are 0.
struct IntegraliBulbo {
    double Volume = 0, Mx = 0, My = 0;
};

IntegraliBulbo IntegraliWestergaard(const double* dx, const double* dy, int n, double delta, double eta) {
    IntegraliBulbo r;
    if (delta == 0) return r;
    const double profondita = std::fabs(delta);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const double ax = dx[i], ay = dy[i], bx = dx[j], by = dy[j];
        const double ex = bx - ax, ey = by - ay;
        const double lato = std::hypot(ex, ey);
        if (lato == 0) continue;
        const double doppiaArea = ax * by - ay * bx;
        const double h = std::fabs(doppiaArea) / lato;
        const double ta = (ax * ex + ay * ey) / lato, tb = (bx * ex + by * ey) / lato;
        if (doppiaArea != 0) {
            double s = std::atan2(tb, h) - std::atan2(ta, h);
            if (eta > 0) {
                const double a = h / profondita;
                const double q = eta / std::sqrt(a * a + eta * eta);
                s -= std::asin(q * tb / std::hypot(tb, h)) - std::asin(q * ta / std::hypot(ta, h));
            }
            r.Volume += doppiaArea > 0 ? s : -s;
        }
        if (eta > 0) {
            const double c = std::sqrt(h * h + eta * eta * delta * delta);
            const double f = -eta * profondita * (std::asinh(tb / c) - std::asinh(ta / c)) / lato;
            r.Mx += ey * f;
            r.My -= ex * f;
        }
    }
    r.Volume /= kDuePi;
    r.Mx /= kDuePi;
    r.My /= kDuePi;
    return r;
}

// The linear part of a cell's pressure about the point's plan position:
// p_l(x, y) = sum over the corners of p_k (A_k + Bx_k x + By_k y), x and y
// taken from the point.
struct ParteLineare {
    std::array<double, 4> A{}, Bx{}, By{};
};

// On the side a-b (relative to the point) the parameter of the point
// nearest to the point, and its squared distance in `d2`.
double ParametroLato(double ax, double ay, double bx, double by, double& d2) {
    const double ex = bx - ax, ey = by - ay;
    const double l2 = ex * ex + ey * ey;
    double t = l2 > 0 ? -(ax * ex + ay * ey) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double px = ax + t * ex, py = ay + t * ey;
    d2 = px * px + py * py;
    return t;
}

// Quadrilateral (bilinear map, corners 1..4 at (-1,-1), (-1,1), (1,1),
// (1,-1)): the pressure linearised at the point's plan position when it lies
// in the cell, else at the nearest point of the boundary.
ParteLineare LineareQuadrilatero(const double* dx, const double* dy) {
    static constexpr std::array<double, 4> kXi{-1, -1, 1, 1}, kEta{-1, 1, 1, -1};
    const double a0 = (dx[0] + dx[1] + dx[2] + dx[3]) / 4, a1 = (-dx[0] - dx[1] + dx[2] + dx[3]) / 4,
                 a2 = (-dx[0] + dx[1] + dx[2] - dx[3]) / 4, a3 = (dx[0] - dx[1] + dx[2] - dx[3]) / 4;
    const double b0 = (dy[0] + dy[1] + dy[2] + dy[3]) / 4, b1 = (-dy[0] - dy[1] + dy[2] + dy[3]) / 4,
                 b2 = (-dy[0] + dy[1] + dy[2] - dy[3]) / 4, b3 = (dy[0] - dy[1] + dy[2] - dy[3]) / 4;
    double xi = 0, et = 0;
    bool trovato = false;
    for (std::size_t k = 0; k < 4 && !trovato; ++k)
        if (dx[k] == 0 && dy[k] == 0) {
            xi = kXi[k];
            et = kEta[k];
            trovato = true;
        }
    if (!trovato) {
        // Newton on x(xi, eta) = 0, y(xi, eta) = 0 from the centre.
        bool converge = false;
        for (int it = 0; it < 50 && !converge; ++it) {
            const double fx = a0 + a1 * xi + a2 * et + a3 * xi * et;
            const double fy = b0 + b1 * xi + b2 * et + b3 * xi * et;
            const double j11 = a1 + a3 * et, j12 = a2 + a3 * xi, j21 = b1 + b3 * et, j22 = b2 + b3 * xi;
            const double det = j11 * j22 - j12 * j21;
            if (det == 0 || !std::isfinite(det)) break;
            const double dxi = (fx * j22 - fy * j12) / det, deta = (j11 * fy - j21 * fx) / det;
            xi -= dxi;
            et -= deta;
            if (!std::isfinite(xi) || !std::isfinite(et) || std::fabs(xi) > 4 || std::fabs(et) > 4) break;
            converge = std::fabs(dxi) + std::fabs(deta) < 1e-13;
        }
        trovato = converge && std::fabs(xi) <= 1 && std::fabs(et) <= 1;
    }
    if (!trovato) {
        double migliore = -1;
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t j = (i + 1) % 4;
            double d2 = 0;
            const double t = ParametroLato(dx[i], dy[i], dx[j], dy[j], d2);
            if (migliore < 0 || d2 < migliore) {
                migliore = d2;
                xi = kXi[i] + t * (kXi[j] - kXi[i]);
                et = kEta[i] + t * (kEta[j] - kEta[i]);
            }
        }
    }
    const std::array<double, 4> n{(1 - xi) * (1 - et) / 4, (1 - xi) * (1 + et) / 4, (1 + xi) * (1 + et) / 4,
                                  (1 + xi) * (1 - et) / 4};
    const std::array<double, 4> nXi{-(1 - et) / 4, -(1 + et) / 4, (1 + et) / 4, (1 - et) / 4};
    const std::array<double, 4> nEta{-(1 - xi) / 4, (1 - xi) / 4, (1 + xi) / 4, -(1 + xi) / 4};
    const double xXi = a1 + a3 * et, xEta = a2 + a3 * xi, yXi = b1 + b3 * et, yEta = b2 + b3 * xi;
    const double det = xXi * yEta - xEta * yXi;
    // The linearisation point, from the point.
    const double px = a0 + a1 * xi + a2 * et + a3 * xi * et, py = b0 + b1 * xi + b2 * et + b3 * xi * et;
    ParteLineare l;
    for (std::size_t k = 0; k < 4; ++k) {
        if (det != 0 && std::isfinite(det)) {
            l.Bx[k] = (nXi[k] * yEta - nEta[k] * yXi) / det;
            l.By[k] = (nEta[k] * xXi - nXi[k] * xEta) / det;
        }
        l.A[k] = n[k] - l.Bx[k] * px - l.By[k] * py;
    }
    return l;
}

// Triangle (linear map, p = p_k at corner k): the pressure itself, through
// the barycentric coordinates extended to the whole plane. False for a
// triangle of no area.
bool LineareTriangolo(const double* dx, const double* dy, ParteLineare& l) {
    const double d = (dx[1] - dx[0]) * (dy[2] - dy[0]) - (dy[1] - dy[0]) * (dx[2] - dx[0]);
    if (d == 0 || !std::isfinite(d)) return false;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t b = (k + 1) % 3, c = (k + 2) % 3;
        l.A[k] = (dx[b] * dy[c] - dy[b] * dx[c]) / d;
        l.Bx[k] = (dy[b] - dy[c]) / d;
        l.By[k] = (dx[c] - dx[b]) / d;
    }
    return true;
}

Long Banda(double d) {
    for (std::size_t b = 0; b < kLimitiBande.size(); ++b)
        if (d <= kLimitiBande[b]) return static_cast<Long>(b);
    return 6;
}

void Controlla(const InfluenzaCella& inf) {
    for (double v : inf.Coefficienti) Finito(v);
}

// Twice the signed area of the polygon of n corners, formed from their
// differences from the first corner: positive when they run
// counterclockwise.
double DoppiaAreaOrientata(const double* x, const double* y, int n) {
    double a = 0;
    for (int i = 1; i + 1 < n; ++i)
        a += (x[i] - x[0]) * (y[i + 1] - y[0]) - (x[i + 1] - x[0]) * (y[i] - y[0]);
    return a;
}

// The map's Jacobian carries the direction in which the corners run: the
// integrals above are those of the counterclockwise order, negated for the
// clockwise one. A cell is the same loaded area whichever way its corners
// are listed, so a clockwise cell takes the counterclockwise value.
void ComeAntiorario(InfluenzaCella& inf, const double* x, const double* y, int n) {
    if (DoppiaAreaOrientata(x, y, n) < 0)
        for (double& v : inf.Coefficienti) v = -v;
}

}  // namespace

ImpostazioniTensioni ImpostazioniTensioni::Normalizzate(Long metodo, Long precisione) {
    ImpostazioniTensioni i;
    i.MetodoTensioni = (metodo >= 1 && metodo <= 3) ? metodo : kMetodoBoussinesq;
    i.PrecisioneIntegrazione = (precisione >= 1 && precisione <= 3) ? precisione : 1;
    return i;
}

ImpostazioniTensioni ImpostazioniTensioni::Correnti() {
    return Normalizzate(Imp.MetodoTensioni, Imp.PrecisioneIntegrazione);
}

int ErroreNuTensioni(Long metodo, Single nu) {
    const ImpostazioniTensioni i = ImpostazioniTensioni::Normalizzate(metodo, 1);
    try {
        (void)CostantiMetodo(i.MetodoTensioni, nu);
    } catch (const ErroreCalcolo& e) {
        return e.numero();
    }
    return 0;
}

ContestoTensioni::ContestoTensioni(const ImpostazioniTensioni& impostazioni, const Vettore<RegolaGauss>& tabelle)
    : imp_(ImpostazioniTensioni::Normalizzate(impostazioni.MetodoTensioni, impostazioni.PrecisioneIntegrazione)) {
    for (Long n = 2; n <= 20; n += 2) {
        quad_[static_cast<std::size_t>(n)] = CostruisciQuadrilatero(tabelle, n);
        tri_[static_cast<std::size_t>(n)] = CostruisciTriangolo(tabelle, n);
    }
}

const std::vector<PuntoIntegrazione>& ContestoTensioni::PuntiQuadrilatero(Long n) const {
    static const std::vector<PuntoIntegrazione> vuoto;
    return (n >= 0 && n <= 20) ? quad_[static_cast<std::size_t>(n)] : vuoto;
}

const std::vector<PuntoIntegrazione>& ContestoTensioni::PuntiTriangolo(Long n) const {
    static const std::vector<PuntoIntegrazione> vuoto;
    return (n >= 0 && n <= 20) ? tri_[static_cast<std::size_t>(n)] : vuoto;
}

SceltaIntegrazione ContestoTensioni::Scelta(const double* x, const double* y, int numAngoli, Single c, double xP,
                                            double yP, Single zP) const {
    const double delta0 = static_cast<double>(c) - static_cast<double>(zP);
    Long banda = 6;
    if (std::fabs(delta0) <= kLimiteCampoLontano) {
        double d = 0;
        for (int k = 0; k < numAngoli; ++k) {
            const double dx = x[k] - xP;
            const double dy = y[k] - yP;
            const double dk = std::sqrt(dx * dx + dy * dy + delta0 * delta0);
            if (k == 0 || dk < d) d = dk;
        }
        banda = Banda(d);
    }
    const auto livello = static_cast<std::size_t>(imp_.PrecisioneIntegrazione - 1);
    const auto b = static_cast<std::size_t>(banda);
    SceltaIntegrazione s;
    s.CampoLontano = banda == 6;
    s.Ordine = numAngoli == 3 ? kOrdiniTriangolo[b][livello] : kOrdiniQuadrilatero[b][livello];
    s.ProfonditaNucleo = static_cast<double>(zP) + (s.CampoLontano ? 0.0 : kApprofondimentoCampoVicino);
    return s;
}

InfluenzaCella ContestoTensioni::InfluenzaElemento(double x1, double y1, double x2, double y2, double x3, double y3,
                                                   double x4, double y4, Single c, Single nu, double xP, double yP,
                                                   Single zP) const {
    const Costanti k = CostantiMetodo(imp_.MetodoTensioni, nu);
    const std::array<double, 4> xs{x1, x2, x3, x4};
    const std::array<double, 4> ys{y1, y2, y3, y4};
    const SceltaIntegrazione s = Scelta(xs.data(), ys.data(), 4, c, xP, yP, zP);
    const double cd = static_cast<double>(c);
    const double delta = cd - s.ProfonditaNucleo;
    const double px = xP, py = yP;

    // Bilinear map written as a0 + a1 xi + a2 eta + a3 xi eta (and b for y).
    const MappaQuadrilatero m(x1, y1, x2, y2, x3, y3, x4, y4);
    const double a1 = m.a1, a2 = m.a2, a3 = m.a3, b1 = m.b1, b2 = m.b2, b3 = m.b3;

    InfluenzaCella inf;
    const double w = PesoCorrezione(k);
    IntegraliBulbo regola;  // the rule's integrals of the kernel alone (with w)
    for (const PuntoIntegrazione& p : quad_[static_cast<std::size_t>(s.Ordine)]) {
        const double xg = m.X(p);
        const double yg = m.Y(p);
        const double j = (a1 + a3 * p.Eta) * (b2 + b3 * p.Xi) - (a2 + a3 * p.Xi) * (b1 + b3 * p.Eta);
        const double f = p.Peso * j * Nucleo(k, xg - px, yg - py, delta, s.ProfonditaNucleo, cd);
        for (std::size_t a = 0; a < 4; ++a) inf.Coefficienti[a] += f * p.N[a];
        if (w > 0) {
            regola.Volume += f;
            regola.Mx += f * (xg - px);
            regola.My += f * (yg - py);
        }
    }
    if (w > 0 && delta != 0) {
        const std::array<double, 4> dx{x1 - px, x2 - px, x3 - px, x4 - px};
        const std::array<double, 4> dy{y1 - py, y2 - py, y3 - py, y4 - py};
        const IntegraliBulbo esatti = IntegraliWestergaard(dx.data(), dy.data(), 4, delta, k.Eta);
        const ParteLineare l = LineareQuadrilatero(dx.data(), dy.data());
        for (std::size_t a = 0; a < 4; ++a)
            inf.Coefficienti[a] += w * (l.A[a] * (esatti.Volume - regola.Volume) + l.Bx[a] * (esatti.Mx - regola.Mx) +
                                        l.By[a] * (esatti.My - regola.My));
    }
    ComeAntiorario(inf, xs.data(), ys.data(), 4);
    Controlla(inf);
    return inf;
}

InfluenzaCella ContestoTensioni::InfluenzaTriangolo(double x1, double y1, double x2, double y2, double x3, double y3,
                                                    Single c, Single nu, double xP, double yP, Single zP) const {
    const Costanti k = CostantiMetodo(imp_.MetodoTensioni, nu);
    // A corner 3 straight above the point becomes corner 1 (cyclic
    // relabelling, each corner keeping its pressure): `ordine` maps the
    // working corners back to the caller's.
    std::array<double, 3> x{x1, x2, x3};
    std::array<double, 3> y{y1, y2, y3};
    std::array<std::size_t, 3> ordine{0, 1, 2};
    if (x3 == xP && y3 == yP) {
        x = {x3, x1, x2};
        y = {y3, y1, y2};
        ordine = {2, 0, 1};
    }
    const SceltaIntegrazione s = Scelta(x.data(), y.data(), 3, c, xP, yP, zP);
    const double cd = static_cast<double>(c);
    const double delta = cd - s.ProfonditaNucleo;
    const double px = xP, py = yP;

    // Affine map: x = xi (x2 - x1)/2 + eta (2 x3 - x1 - x2)/4 + (2 x3 + x1 + x2)/4.
    const MappaTriangolo m(x[0], y[0], x[1], y[1], x[2], y[2]);
    const double jt = m.axi * m.beta - m.aeta * m.bxi;

    const double w = PesoCorrezione(k);
    std::array<double, 3> somma{};
    IntegraliBulbo regola;  // the rule's sums of the kernel alone (with w)
    for (const PuntoIntegrazione& p : tri_[static_cast<std::size_t>(s.Ordine)]) {
        const double xg = m.X(p);
        const double yg = m.Y(p);
        const double f = p.Peso * Nucleo(k, xg - px, yg - py, delta, s.ProfonditaNucleo, cd);
        for (std::size_t a = 0; a < 3; ++a) somma[a] += f * p.N[a];
        if (w > 0) {
            regola.Volume += f;
            regola.Mx += f * (xg - px);
            regola.My += f * (yg - py);
        }
    }
    InfluenzaCella inf;
    for (std::size_t a = 0; a < 3; ++a) inf.Coefficienti[ordine[a]] = -jt * somma[a];
    ParteLineare l;
    if (w > 0 && delta != 0) {
        const std::array<double, 3> dx{x[0] - px, x[1] - px, x[2] - px};
        const std::array<double, 3> dy{y[0] - py, y[1] - py, y[2] - py};
        if (LineareTriangolo(dx.data(), dy.data(), l)) {
            const IntegraliBulbo esatti = IntegraliWestergaard(dx.data(), dy.data(), 3, delta, k.Eta);
            for (std::size_t a = 0; a < 3; ++a)
                inf.Coefficienti[ordine[a]] += w * (l.A[a] * (esatti.Volume + jt * regola.Volume) +
                                                    l.Bx[a] * (esatti.Mx + jt * regola.Mx) +
                                                    l.By[a] * (esatti.My + jt * regola.My));
        }
    }
    ComeAntiorario(inf, x.data(), y.data(), 3);
    Controlla(inf);
    return inf;
}

double TensioneElementoCaricato(const ContestoTensioni& ctx, double x1, double y1, double x2, double y2, double x3,
                                double y3, double x4, double y4, Single c, Single nu, Single p1, Single p2, Single p3,
                                Single p4, double xP, double yP, Single zP) {
    return ctx.InfluenzaElemento(x1, y1, x2, y2, x3, y3, x4, y4, c, nu, xP, yP, zP).Applica(p1, p2, p3, p4);
}

double TensioneTriangoloCaricato(const ContestoTensioni& ctx, double x1, double y1, double x2, double y2, double x3,
                                 double y3, Single c, Single nu, Single p1, Single p2, Single p3, double xP, double yP,
                                 Single zP) {
    return ctx.InfluenzaTriangolo(x1, y1, x2, y2, x3, y3, c, nu, xP, yP, zP).Applica(p1, p2, p3);
}

}  // namespace vantora
