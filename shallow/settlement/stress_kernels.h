// Vertical stress increment in the soil under one loaded area of a shallow
// foundation: a quadrilateral whose pressure varies bilinearly between its
// four corners, or a triangle whose pressure varies linearly between its
// three corners. The soil is an elastic half-space whose surface is the top
// of the stratigraphy; the loaded area lies in the horizontal plane of its
// element's base (depth c). The point-load kernel is Boussinesq's,
// Westergaard's or Mindlin's (`MetodoTensioni` 1, 2, 3) and the area is
// integrated with Gauss-Legendre points whose number grows as the point comes
// closer to the area and with `PrecisioneIntegrazione` (levels 1 to 3).
//
// Conventions: lengths cm, pressures and stresses daN/cm2, depths downwards
// from the top of the stratigraphy; pressures negative in compression. The
// result is the integral over the area of the pressure times the
// compression-positive influence value of a vertical point load: a
// compressive pressure gives a negative (compressive) increment at points
// below the plane, whether the corners run counterclockwise or clockwise in
// plan (a mat shell may be numbered either way; the map's Jacobian, negative
// for counterclockwise corners, is taken with the sign of that order).
//
// Field and depth. With D0 = c - zP, a point is far when |D0| > 301 cm
// (no corner distance is then computed) or when its smallest distance d from
// the corners exceeds 301 cm; otherwise it is near and the kernels take it
// 10 cm deeper than zP. The number of points per direction follows the band
// of d (a distance on a band limit belongs to the lower band):
//
//   d (cm)           triangle 1/2/3   quadrilateral 1/2/3
//   0 .. 26          16 / 18 / 20     14 / 16 / 18
//   26 .. 76         14 / 16 / 18     12 / 14 / 16
//   76 .. 126        12 / 14 / 16     10 / 12 / 14
//   126 .. 176       10 / 12 / 14      8 / 10 / 12
//   176 .. 226        8 / 10 / 12      6 /  8 / 10
//   226 .. 301        6 /  8 / 10      4 /  6 /  8
//   far               4 /  6 /  8      2 /  4 /  6
//
// Triangle rule. The reference triangle (-1,-1), (1,-1), (0,1) is swept by
// lines of constant xi, each integrated along eta over [-1, 1 - 2|xi|]. The
// length of a line, 1 - |xi|, has a kink at xi = 0, so the xi range is split
// there and the order-n rule is applied on each half (one rule across the
// kink does not even integrate a constant load exactly: 4 % short at order
// 4). Each half keeps the inner orders of the collapsed order-n scheme (2,
// 4, ..., n, n, ..., 2), given in rising order towards xi = 0 where the
// lines are longest: the k-th line from the corner end of a half gets
// 2 ceil(k/2) points. Constant and linear loads are integrated exactly at
// every order, and a triangle symmetric about the axis through its third
// corner gives mirror points mirror values.
//
// Speed. The increment is linear in the corner pressures for every kernel:
// the influence coefficients of a (point, level, cell) - the increment per
// unit pressure at each corner - are computed once and applied to every load
// combination with InfluenzaCella::Applica, as long as the cell's corners,
// the point and the Poisson ratio stay the same (the side points of a
// plinth move with the combination). The free functions
// TensioneElementoCaricato and TensioneTriangoloCaricato compute exactly
// that (same arithmetic, same bits). ContestoTensioni holds the settings and
// the integration rules, built once from the Gauss tables and only read
// afterwards: one context may serve several threads.
//
// Errors. A Poisson ratio the kernel cannot take raises ErroreCalcolo
// (core/checked_math.h): Westergaard with nu > 0.5 (the square root of a
// negative eta^2; nu = 1 divides by zero), Mindlin with nu = 1 (F = 8 pi
// (1 - nu) = 0). ErroreNuTensioni tells the same in advance. No NaN or
// infinity leaves these routines: an influence that is not finite raises
// ErroreCalcolo (overflow).
//
// Singular points. A kernel at an integration point level with the
// calculation point (Delta = c - z' = 0) is 0 for Boussinesq and Westergaard
// (their limit for r > 0; straight above the point the integrand is a delta
// that no integration point can carry); Mindlin drops the terms multiplied by
// z' - c there, and the image terms when z' + c = 0 as well.
//
// Westergaard near nu = 0.5. The kernel concentrates under the point as nu
// approaches 0.5 (eta -> 0), faster than any rule can follow; from nu 0.40
// on (fully from 0.45) the linear part of the cell's pressure about the
// point is integrated in closed form and the rule keeps the rest (see the
// source). The increment is continuous in nu up to 0.5, where it is the
// pressure at the point's plan position times the share of the plane angle
// around the point that the cell takes (the pressure under the area, 0
// outside).
#pragma once

#include <array>
#include <vector>

#include "core/model.h"
#include "core/types.h"

namespace vantora {

inline constexpr double kLimiteCampoLontano = 301.0;      // cm
inline constexpr double kApprofondimentoCampoVicino = 10.0;  // cm

// Kernel methods (`MetodoTensioni`).
inline constexpr Long kMetodoBoussinesq = 1;
inline constexpr Long kMetodoWestergaard = 2;
inline constexpr Long kMetodoMindlin = 3;

// The settings the stress integration reads, taken once per run.
struct ImpostazioniTensioni {
    Long MetodoTensioni = kMetodoBoussinesq;  // 1 Boussinesq, 2 Westergaard, 3 Mindlin
    Long PrecisioneIntegrazione = 1;          // 1, 2, 3

    // Imp's values; a value outside 1..3 (an old or damaged archive) takes
    // the default (Boussinesq, level 1).
    static ImpostazioniTensioni Correnti();
    // The same rule on any pair of values.
    static ImpostazioniTensioni Normalizzate(Long metodo, Long precisione);
};

// Field and number of points per direction chosen for a point and a cell.
struct SceltaIntegrazione {
    bool CampoLontano = true;
    Long Ordine = 0;            // Gauss points per direction (outer order for a triangle)
    double ProfonditaNucleo = 0;  // z' used by the kernels: zP, or zP + 10 in the near field
};

// Influence coefficients of one cell at one calculation point: the stress
// increment per unit pressure at each corner (corners 1..4 at [0..3]; a
// triangle leaves [3] at 0), for the corners in the order the caller gave.
struct InfluenzaCella {
    std::array<double, 4> Coefficienti{};

    // Sum of p_k times the coefficient of corner k, in corner order; a
    // corner with a zero pressure adds nothing.
    double Applica(double p1, double p2, double p3, double p4 = 0.0) const {
        double s = 0.0;
        if (p1 != 0.0) s += p1 * Coefficienti[0];
        if (p2 != 0.0) s += p2 * Coefficienti[1];
        if (p3 != 0.0) s += p3 * Coefficienti[2];
        if (p4 != 0.0) s += p4 * Coefficienti[3];
        return s;
    }
};

// One integration point of a reference shape: its natural coordinates, the
// weight (with the line length and the half-range factor for a triangle) and
// the shape functions of the corners (the share of each corner's pressure).
struct PuntoIntegrazione {
    double Xi = 0, Eta = 0;
    double Peso = 0;
    std::array<double, 4> N{};
};

// Plan position of an integration point on a quadrilateral (bilinear map,
// x = a0 + a1 xi + a2 eta + a3 xi eta, b for y) and on a triangle (affine
// map). The integration and whatever must know the exact doubles it works
// on (the repeated-influence cache) compute them here, with one expression.
struct MappaQuadrilatero {
    double a0 = 0, a1 = 0, a2 = 0, a3 = 0, b0 = 0, b1 = 0, b2 = 0, b3 = 0;
    MappaQuadrilatero(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4)
        : a0((X1 + X2 + X3 + X4) / 4), a1((-X1 - X2 + X3 + X4) / 4), a2((-X1 + X2 + X3 - X4) / 4),
          a3((X1 - X2 + X3 - X4) / 4), b0((Y1 + Y2 + Y3 + Y4) / 4), b1((-Y1 - Y2 + Y3 + Y4) / 4),
          b2((-Y1 + Y2 + Y3 - Y4) / 4), b3((Y1 - Y2 + Y3 - Y4) / 4) {}
    double X(const PuntoIntegrazione& p) const { return a0 + a1 * p.Xi + a2 * p.Eta + a3 * p.Xi * p.Eta; }
    double Y(const PuntoIntegrazione& p) const { return b0 + b1 * p.Xi + b2 * p.Eta + b3 * p.Xi * p.Eta; }
};

// x = xi (x2 - x1)/2 + eta (2 x3 - x1 - x2)/4 + (2 x3 + x1 + x2)/4, y likewise.
struct MappaTriangolo {
    double axi = 0, aeta = 0, a0 = 0, bxi = 0, beta = 0, b0 = 0;
    MappaTriangolo(double x1, double y1, double x2, double y2, double x3, double y3)
        : axi((x2 - x1) / 2), aeta((2 * x3 - x1 - x2) / 4), a0((2 * x3 + x1 + x2) / 4), bxi((y2 - y1) / 2),
          beta((2 * y3 - y1 - y2) / 4), b0((2 * y3 + y1 + y2) / 4) {}
    double X(const PuntoIntegrazione& p) const { return p.Xi * axi + p.Eta * aeta + a0; }
    double Y(const PuntoIntegrazione& p) const { return p.Xi * bxi + p.Eta * beta + b0; }
};

// The error number (kErroreArgomento, kErroreDivisione) that the kernel of
// `metodo` (normalised as in ImpostazioniTensioni) raises for nu; 0 when nu
// is usable.
int ErroreNuTensioni(Long metodo, Single nu);

class ContestoTensioni {
public:
    // Rules built from `tabelle` (Mod.TabelleGauss: even orders 2..20,
    // nodes ascending); an order the tables lack is computed by the same
    // Gauss-Legendre routine that fills them.
    explicit ContestoTensioni(const ImpostazioniTensioni& impostazioni = ImpostazioniTensioni::Correnti(),
                              const Vettore<RegolaGauss>& tabelle = Mod.TabelleGauss);

    const ImpostazioniTensioni& Impostazioni() const { return imp_; }

    // Field, order and kernel depth for a cell with `numAngoli` corners (3
    // or 4) at the given plan positions, loaded plane c, point (xP, yP, zP).
    // Plan positions are doubles (see PuntoPiano): the kernels work on their
    // differences, which a job far from the origin keeps as it keeps them at
    // the origin.
    SceltaIntegrazione Scelta(const double* x, const double* y, int numAngoli, Single c, double xP, double yP,
                              Single zP) const;

    // Influence coefficients of a quadrilateral (corners 1..4) and of a
    // triangle (corners 1..3) at the point (xP, yP, zP).
    InfluenzaCella InfluenzaElemento(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                     double y4, Single c, Single nu, double xP, double yP, Single zP) const;
    InfluenzaCella InfluenzaTriangolo(double x1, double y1, double x2, double y2, double x3, double y3, Single c,
                                      Single nu, double xP, double yP, Single zP) const;

    // Integration points of the quadrilateral (n x n) and of the triangle
    // rule of outer order n (n even, 2..20); empty for other n.
    const std::vector<PuntoIntegrazione>& PuntiQuadrilatero(Long n) const;
    const std::vector<PuntoIntegrazione>& PuntiTriangolo(Long n) const;

private:
    ImpostazioniTensioni imp_;
    std::array<std::vector<PuntoIntegrazione>, 21> quad_;
    std::array<std::vector<PuntoIntegrazione>, 21> tri_;
};

// Stress increment (daN/cm2) at (xP, yP, zP) under a loaded quadrilateral,
// arguments in the order of the settlement calculation: corners, plane
// depth c, Poisson ratio, corner pressures, point.
double TensioneElementoCaricato(const ContestoTensioni& ctx, double x1, double y1, double x2, double y2, double x3,
                                double y3, double x4, double y4, Single c, Single nu, Single p1, Single p2, Single p3,
                                Single p4, double xP, double yP, Single zP);

// The same under a loaded triangle.
double TensioneTriangoloCaricato(const ContestoTensioni& ctx, double x1, double y1, double x2, double y2, double x3,
                                 double y3, Single c, Single nu, Single p1, Single p2, Single p3, double xP, double yP,
                                 Single zP);

}  // namespace vantora
