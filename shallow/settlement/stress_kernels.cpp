#include "shallow/settlement/stress_kernels.h"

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

Long Banda(double d) {
    for (std::size_t b = 0; b < kLimitiBande.size(); ++b)
        if (d <= kLimitiBande[b]) return static_cast<Long>(b);
    return 6;
}

void Controlla(const InfluenzaCella& inf) {
    for (double v : inf.Coefficienti) Finito(v);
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

SceltaIntegrazione ContestoTensioni::Scelta(const Single* x, const Single* y, int numAngoli, Single c, Single xP,
                                            Single yP, Single zP) const {
    const double delta0 = static_cast<double>(c) - static_cast<double>(zP);
    Long banda = 6;
    if (std::fabs(delta0) <= kLimiteCampoLontano) {
        double d = 0;
        for (int k = 0; k < numAngoli; ++k) {
            const double dx = static_cast<double>(x[k]) - static_cast<double>(xP);
            const double dy = static_cast<double>(y[k]) - static_cast<double>(yP);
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

InfluenzaCella ContestoTensioni::InfluenzaElemento(Single x1, Single y1, Single x2, Single y2, Single x3, Single y3,
                                                   Single x4, Single y4, Single c, Single nu, Single xP, Single yP,
                                                   Single zP) const {
    const Costanti k = CostantiMetodo(imp_.MetodoTensioni, nu);
    const std::array<Single, 4> xs{x1, x2, x3, x4};
    const std::array<Single, 4> ys{y1, y2, y3, y4};
    const SceltaIntegrazione s = Scelta(xs.data(), ys.data(), 4, c, xP, yP, zP);
    const double cd = static_cast<double>(c);
    const double delta = cd - s.ProfonditaNucleo;
    const double px = xP, py = yP;

    // Bilinear map written as a0 + a1 xi + a2 eta + a3 xi eta (and b for y).
    const MappaQuadrilatero m(x1, y1, x2, y2, x3, y3, x4, y4);
    const double a1 = m.a1, a2 = m.a2, a3 = m.a3, b1 = m.b1, b2 = m.b2, b3 = m.b3;

    InfluenzaCella inf;
    for (const PuntoIntegrazione& p : quad_[static_cast<std::size_t>(s.Ordine)]) {
        const double xg = m.X(p);
        const double yg = m.Y(p);
        const double j = (a1 + a3 * p.Eta) * (b2 + b3 * p.Xi) - (a2 + a3 * p.Xi) * (b1 + b3 * p.Eta);
        const double f = p.Peso * j * Nucleo(k, xg - px, yg - py, delta, s.ProfonditaNucleo, cd);
        for (std::size_t a = 0; a < 4; ++a) inf.Coefficienti[a] += f * p.N[a];
    }
    Controlla(inf);
    return inf;
}

InfluenzaCella ContestoTensioni::InfluenzaTriangolo(Single x1, Single y1, Single x2, Single y2, Single x3, Single y3,
                                                    Single c, Single nu, Single xP, Single yP, Single zP) const {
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
    const std::array<Single, 3> xs{static_cast<Single>(x[0]), static_cast<Single>(x[1]), static_cast<Single>(x[2])};
    const std::array<Single, 3> ys{static_cast<Single>(y[0]), static_cast<Single>(y[1]), static_cast<Single>(y[2])};
    const SceltaIntegrazione s = Scelta(xs.data(), ys.data(), 3, c, xP, yP, zP);
    const double cd = static_cast<double>(c);
    const double delta = cd - s.ProfonditaNucleo;
    const double px = xP, py = yP;

    // Affine map: x = xi (x2 - x1)/2 + eta (2 x3 - x1 - x2)/4 + (2 x3 + x1 + x2)/4.
    const MappaTriangolo m(x[0], y[0], x[1], y[1], x[2], y[2]);
    const double jt = m.axi * m.beta - m.aeta * m.bxi;

    std::array<double, 3> somma{};
    for (const PuntoIntegrazione& p : tri_[static_cast<std::size_t>(s.Ordine)]) {
        const double xg = m.X(p);
        const double yg = m.Y(p);
        const double f = p.Peso * Nucleo(k, xg - px, yg - py, delta, s.ProfonditaNucleo, cd);
        for (std::size_t a = 0; a < 3; ++a) somma[a] += f * p.N[a];
    }
    InfluenzaCella inf;
    for (std::size_t a = 0; a < 3; ++a) inf.Coefficienti[ordine[a]] = -jt * somma[a];
    Controlla(inf);
    return inf;
}

double TensioneElementoCaricato(const ContestoTensioni& ctx, Single x1, Single y1, Single x2, Single y2, Single x3,
                                Single y3, Single x4, Single y4, Single c, Single nu, Single p1, Single p2, Single p3,
                                Single p4, Single xP, Single yP, Single zP) {
    return ctx.InfluenzaElemento(x1, y1, x2, y2, x3, y3, x4, y4, c, nu, xP, yP, zP).Applica(p1, p2, p3, p4);
}

double TensioneTriangoloCaricato(const ContestoTensioni& ctx, Single x1, Single y1, Single x2, Single y2, Single x3,
                                 Single y3, Single c, Single nu, Single p1, Single p2, Single p3, Single xP, Single yP,
                                 Single zP) {
    return ctx.InfluenzaTriangolo(x1, y1, x2, y2, x3, y3, c, nu, xP, yP, zP).Applica(p1, p2, p3);
}

}  // namespace vantora
