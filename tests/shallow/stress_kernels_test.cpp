// Stress under a loaded quadrilateral or triangle: integration rules, field
// and order choice, the three kernels against their closed forms, the
// influence coefficients and the guarded singular cases.
#include "shallow/settlement/stress_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/settings.h"
#include "core/store.h"

namespace vantora {
namespace {

constexpr double kPi = 3.14159265358979323846;

class TensioniTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Imp = Impostazioni{};
        DefaultSuperficiali();
        InizializzaDati();  // Gauss tables
    }
    static ContestoTensioni Contesto(Long metodo, Long livello = 1) {
        ImpostazioniTensioni i;
        i.MetodoTensioni = metodo;
        i.PrecisioneIntegrazione = livello;
        return ContestoTensioni(i);
    }
};

// --- Closed forms (compression-positive stress per unit load) -------------

// Boussinesq, vertical point load at the surface, point at depth z, offset r.
double BoussinesqPunto(double r, double z) { return 3 * z * z * z / (2 * kPi * std::pow(r * r + z * z, 2.5)); }

// Westergaard, point load.
double WestergaardPunto(double r, double z, double nu) {
    const double eta = std::sqrt((1 - 2 * nu) / (2 - 2 * nu));
    return eta / (2 * kPi * z * z) / std::pow((r / z) * (r / z) + eta * eta, 1.5);
}

// Mindlin, point load at depth c, point at depth z (Poulos and Davis).
double MindlinPunto(double r, double z, double c, double nu) {
    const double R1 = std::sqrt(r * r + (z - c) * (z - c));
    const double R2 = std::sqrt(r * r + (z + c) * (z + c));
    const double s = (1 - 2 * nu) * (z - c) / std::pow(R1, 3) - (1 - 2 * nu) * (z - c) / std::pow(R2, 3) +
                     3 * std::pow(z - c, 3) / std::pow(R1, 5) +
                     (3 * (3 - 4 * nu) * z * (z + c) * (z + c) - 3 * c * (z + c) * (5 * z - c)) / std::pow(R2, 5) +
                     30 * c * z * std::pow(z + c, 3) / std::pow(R2, 7);
    return s / (8 * kPi * (1 - nu));
}

// Fadum's influence factor of the corner of a uniformly loaded B x L
// rectangle at depth z (Boussinesq).
double Fadum(double B, double L, double z) {
    const double m = B / z, n = L / z;
    const double v = m * m + n * n + 1;
    const double t1 = 2 * m * n * std::sqrt(v) / (v + m * m * n * n) * (v + 1) / v;
    double t2 = std::atan(2 * m * n * std::sqrt(v) / (v - m * m * n * n));
    if (v - m * m * n * n < 0) t2 += kPi;
    return (t1 + t2) / (4 * kPi);
}

// Westergaard's factor of the corner of a loaded rectangle.
double WestergaardAngolo(double B, double L, double z, double nu) {
    const double eta = std::sqrt((1 - 2 * nu) / (2 - 2 * nu));
    const double m = B / z, n = L / z;
    return std::atan(m * n / (eta * std::sqrt(eta * eta + m * m + n * n))) / (2 * kPi);
}

// A square of side a centred at (0, 0), corners counterclockwise from the
// south-west, under a uniform pressure p at plane depth c.
double Quadrato(const ContestoTensioni& ctx, double a, double c, double nu, double p, double x, double y, double z) {
    const auto h = static_cast<Single>(a / 2);
    const auto pp = static_cast<Single>(p);
    return TensioneElementoCaricato(ctx, -h, -h, h, -h, h, h, -h, h, static_cast<Single>(c), static_cast<Single>(nu),
                                    pp, pp, pp, pp, static_cast<Single>(x), static_cast<Single>(y),
                                    static_cast<Single>(z));
}

// --- Integration rules ------------------------------------------------------

// Every rule integrates constants and linear functions exactly: the areas
// (4 for the square, 2 for the triangle), the first moments and the shape
// functions of the corners. The triangle rule split at xi = 0 is what makes
// this hold: one rule across the kink of its line length loses 4 % at order 4.
TEST_F(TensioniTest, RulesIntegrateConstantAndLinearLoadsExactly) {
    const ContestoTensioni ctx = Contesto(kMetodoBoussinesq);
    for (Long n = 2; n <= 20; n += 2) {
        SCOPED_TRACE("order " + std::to_string(n));
        double area = 0, sxi = 0, seta = 0;
        std::array<double, 3> nk{};
        for (const PuntoIntegrazione& p : ctx.PuntiTriangolo(n)) {
            area += p.Peso;
            sxi += p.Peso * p.Xi;
            seta += p.Peso * p.Eta;
            for (std::size_t k = 0; k < 3; ++k) nk[k] += p.Peso * p.N[k];
        }
        EXPECT_NEAR(area, 2.0, 1e-11);
        EXPECT_NEAR(sxi, 0.0, 1e-11);
        EXPECT_NEAR(seta, -2.0 / 3.0, 1e-11);  // centroid at eta = -1/3
        for (double v : nk) EXPECT_NEAR(v, 2.0 / 3.0, 1e-11);
        // A quadratic is integrated exactly too (the integral of xi^2 over
        // the reference triangle is 1/3).
        double xi2 = 0;
        for (const PuntoIntegrazione& p : ctx.PuntiTriangolo(n)) xi2 += p.Peso * p.Xi * p.Xi;
        EXPECT_NEAR(xi2, 1.0 / 3.0, 1e-11);

        double quad = 0;
        for (const PuntoIntegrazione& p : ctx.PuntiQuadrilatero(n)) quad += p.Peso;
        EXPECT_NEAR(quad, 4.0, 1e-11);
        EXPECT_EQ(ctx.PuntiQuadrilatero(n).size(), static_cast<std::size_t>(n * n));
    }
    // Kernel evaluations in the far field at level 1: 4 for the
    // quadrilateral, 24 for the triangle (2 x (2 + 2 + 4 + 4)).
    EXPECT_EQ(ctx.PuntiQuadrilatero(2).size(), 4u);
    EXPECT_EQ(ctx.PuntiTriangolo(4).size(), 24u);
}

// The rules do not depend on where the Gauss tables come from: a context
// built without tables computes the same nodes.
TEST_F(TensioniTest, ContextWithoutTablesMatchesTheTables) {
    const ContestoTensioni conTabelle = Contesto(kMetodoBoussinesq);
    const ContestoTensioni senza(ImpostazioniTensioni{}, Vettore<RegolaGauss>{});
    for (Long n = 2; n <= 20; n += 2) {
        ASSERT_EQ(conTabelle.PuntiTriangolo(n).size(), senza.PuntiTriangolo(n).size());
        for (std::size_t i = 0; i < senza.PuntiTriangolo(n).size(); ++i)
            EXPECT_EQ(conTabelle.PuntiTriangolo(n)[i].Peso, senza.PuntiTriangolo(n)[i].Peso);
    }
}

// --- Field and order --------------------------------------------------------

TEST_F(TensioniTest, FieldAndOrderFollowTheDistanceBands) {
    struct Caso {
        const char* nome;
        Long livello;
        double xP, zP;  // point at (xP, 0, zP) under the square [0,100]^2 in the plane c = 0
        bool lontano;
        Long quad, tri;
    };
    const Caso casi[] = {
        {"301 below a corner: near, last band", 1, 0, 301, false, 4, 6},
        {"301.5 below: far", 1, 0, 301.5, true, 2, 4},
        {"26 below a corner: first band", 1, 0, 26, false, 14, 16},
        {"26.5 below a corner: second band", 1, 0, 26.5, false, 12, 14},
        {"level 2, band 76-126", 2, 0, 100, false, 12, 14},
        {"level 3, band 176-226", 3, 0, 200, false, 10, 12},
        {"level 3 far", 3, 0, 1000, true, 6, 8},
        {"level with the plane, 400 away: far", 1, -400, 0, true, 2, 4},
        {"level with the plane, 300 away: near", 1, -300, 0, false, 4, 6},
    };
    const std::array<double, 4> x{0, 100, 100, 0};
    const std::array<double, 4> y{0, 0, 100, 100};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const ContestoTensioni ctx = Contesto(kMetodoBoussinesq, k.livello);
        const auto xP = static_cast<Single>(k.xP), zP = static_cast<Single>(k.zP);
        const SceltaIntegrazione q = ctx.Scelta(x.data(), y.data(), 4, 0, xP, 0, zP);
        const SceltaIntegrazione t = ctx.Scelta(x.data(), y.data(), 3, 0, xP, 0, zP);
        EXPECT_EQ(q.CampoLontano, k.lontano);
        EXPECT_EQ(q.Ordine, k.quad);
        EXPECT_EQ(t.Ordine, k.tri);
        EXPECT_DOUBLE_EQ(q.ProfonditaNucleo, k.zP + (k.lontano ? 0.0 : 10.0));
    }
}

// Method and level outside 1..3 (an old or damaged archive) take the
// defaults instead of indexing past the tables.
TEST_F(TensioniTest, SettingsOutsideTheirRangeTakeTheDefaults) {
    struct Caso {
        Long metodo, livello, attesoMetodo, attesoLivello;
    };
    const Caso casi[] = {{2, 3, 2, 3}, {0, 0, 1, 1}, {4, 4, 1, 1}, {-1, 7, 1, 1}, {3, -2, 3, 1}};
    for (const Caso& k : casi) {
        Imp.MetodoTensioni = k.metodo;
        Imp.PrecisioneIntegrazione = k.livello;
        const ContestoTensioni ctx;
        EXPECT_EQ(ctx.Impostazioni().MetodoTensioni, k.attesoMetodo);
        EXPECT_EQ(ctx.Impostazioni().PrecisioneIntegrazione, k.attesoLivello);
    }
    // A level-4 request integrates like level 1.
    Imp.MetodoTensioni = 1;
    Imp.PrecisioneIntegrazione = 4;
    const ContestoTensioni fuori;
    EXPECT_EQ(Quadrato(fuori, 100, 0, 0.3, -1, 0, 0, 50), Quadrato(Contesto(1, 1), 100, 0, 0.3, -1, 0, 0, 50));
}

// --- Kernels against closed forms -------------------------------------------

// The worked cases: a 100 x 100 square under -1 daN/cm2. Far below the
// centre (2 x 2 points) about -0.004755, with the corners listed either way
// round; 50 cm below the centre the point is near (corners 86.6 cm
// away, 10 x 10 points) and taken at 60 cm: about -0.6064, which is four
// Fadum corners of 50 x 50 at 60 cm.
TEST_F(TensioniTest, SquareUnderUniformPressure) {
    const ContestoTensioni ctx = Contesto(kMetodoBoussinesq);
    const double lontano = Quadrato(ctx, 100, 0, 0.3, -1, 0, 0, 1000);
    EXPECT_NEAR(lontano, -0.004755, 0.0000005);
    EXPECT_NEAR(lontano, -4 * Fadum(50, 50, 1000), 1e-3 * 4 * Fadum(50, 50, 1000));
    EXPECT_NEAR(-1e4 * BoussinesqPunto(0, 1000), -0.004775, 0.0000005);
    const double orario = TensioneElementoCaricato(ctx, -50, -50, -50, 50, 50, 50, 50, -50, 0, 0.3f, -1, -1, -1, -1,
                                                   0, 0, 1000);
    EXPECT_NEAR(orario, lontano, 1e-15);

    const double vicino = Quadrato(ctx, 100, 0, 0.3, -1, 0, 0, 50);
    EXPECT_NEAR(vicino, -0.6064, 0.00005);
    EXPECT_NEAR(vicino, -4 * Fadum(50, 50, 60), 1e-3 * 4 * Fadum(50, 50, 60));
}

// Point loads in the far field (a 10 x 10 cm square, |c - z| > 301): each
// kernel against its closed form, on the axis and off it, within 0.1 %.
TEST_F(TensioniTest, PointLoadsInTheFarFieldMatchClosedForms) {
    struct Caso {
        const char* nome;
        Long metodo;
        double nu, c, x, z;
        double (*atteso)(double r, double z, double c, double nu);
    };
    auto bous = [](double r, double z, double c, double) { return BoussinesqPunto(r, z - c); };
    auto west = [](double r, double z, double c, double nu) { return WestergaardPunto(r, z - c, nu); };
    auto mind = [](double r, double z, double c, double nu) { return MindlinPunto(r, z, c, nu); };
    const Caso casi[] = {
        {"Boussinesq on the axis", 1, 0.3, 0, 0, 500, bous},
        {"Boussinesq off the axis", 1, 0.3, 100, 300, 600, bous},
        {"Westergaard nu 0", 2, 0.0, 0, 0, 500, west},
        {"Westergaard nu 0.3 off the axis", 2, 0.3, 0, 250, 400, west},
        {"Mindlin base at 200", 3, 0.3, 200, 0, 700, mind},
        {"Mindlin base at 500, off the axis", 3, 0.25, 500, 200, 1000, mind},
        {"Mindlin nu 0.5", 3, 0.5, 300, 0, 700, mind},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const ContestoTensioni ctx = Contesto(k.metodo);
        const double v = Quadrato(ctx, 10, k.c, k.nu, -1, -k.x, 0, k.z);
        const double atteso = -100 * k.atteso(k.x, k.z, k.c, k.nu);
        EXPECT_NEAR(v, atteso, 1e-3 * std::fabs(atteso));
    }
}

// Near the area the kernels take the point 10 cm deeper: a small square
// 100 cm above the point (corners ~100 cm away, near) gives the point-load
// value at 110 cm.
TEST_F(TensioniTest, NearFieldIsComparedAtTheShiftedDepth) {
    struct Caso {
        const char* nome;
        Long metodo;
        double nu, c;
    };
    const Caso casi[] = {{"Boussinesq", 1, 0.3, 0}, {"Westergaard", 2, 0.2, 0}, {"Mindlin", 3, 0.3, 150}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const ContestoTensioni ctx = Contesto(k.metodo, 2);
        const double zP = k.c + 100;
        const double v = Quadrato(ctx, 4, k.c, k.nu, -1, 0, 0, zP);
        double atteso = 0;
        if (k.metodo == 1) atteso = BoussinesqPunto(0, 110);
        if (k.metodo == 2) atteso = WestergaardPunto(0, 110, k.nu);
        if (k.metodo == 3) atteso = MindlinPunto(0, zP + 10, k.c, k.nu);
        EXPECT_NEAR(v, -16 * atteso, 1e-3 * 16 * atteso);
    }
}

// Under the corner of a uniformly loaded rectangle: Fadum's factor
// (Boussinesq) and Westergaard's, at the shifted depth, within 0.1 %, at all
// three levels. The closed form is first checked against Fadum's table.
TEST_F(TensioniTest, RectangleCornerMatchesInfluenceFactors) {
    EXPECT_NEAR(Fadum(100, 100, 100), 0.1752, 5e-5);
    EXPECT_NEAR(Fadum(200, 100, 100), 0.1999, 5e-5);
    EXPECT_NEAR(Fadum(50, 50, 100), 0.0840, 5e-5);
    EXPECT_NEAR(Fadum(200, 200, 100), 0.2325, 5e-5);

    struct Caso {
        double B, L, zP;
    };
    const Caso casi[] = {{200, 100, 90}, {100, 100, 90}, {300, 150, 140}, {150, 150, 40}, {100, 50, 240}};
    for (Long livello = 1; livello <= 3; ++livello) {
        const ContestoTensioni bous = Contesto(kMetodoBoussinesq, livello);
        const ContestoTensioni west = Contesto(kMetodoWestergaard, livello);
        for (const Caso& k : casi) {
            SCOPED_TRACE("level " + std::to_string(livello) + ", " + std::to_string(k.B) + " x " +
                         std::to_string(k.L) + " at " + std::to_string(k.zP));
            const auto B = static_cast<Single>(k.B), L = static_cast<Single>(k.L), z = static_cast<Single>(k.zP);
            const double vb = TensioneElementoCaricato(bous, 0, 0, B, 0, B, L, 0, L, 0, 0.3f, -1, -1, -1, -1, 0, 0, z);
            const double ab = Fadum(k.B, k.L, k.zP + 10);
            EXPECT_NEAR(vb, -ab, 1e-3 * ab);
            const double vw = TensioneElementoCaricato(west, 0, 0, B, 0, B, L, 0, L, 0, 0.3f, -1, -1, -1, -1, 0, 0, z);
            const double aw = WestergaardAngolo(k.B, k.L, k.zP + 10, 0.3);
            EXPECT_NEAR(vw, -aw, 1e-3 * aw);
        }
    }
}

// --- Westergaard as nu approaches 0.5 ----------------------------------------

// Westergaard's factor of the corner of a loaded rectangle, written so that
// eta = 0 (nu = 0.5) gives its limit 1/4.
double AngoloWestergaard(double B, double L, double z, double nu) {
    const double eta = std::sqrt((1 - 2 * nu) / (2 - 2 * nu));
    const double m = B / z, n = L / z;
    return std::atan2(m * n, eta * std::sqrt(eta * eta + m * m + n * n)) / (2 * kPi);
}

// Westergaard's stress (compression positive, per unit pressure) at depth z
// below the point (xP, yP) under the uniformly loaded rectangle [x0, x1] x
// [y0, y1]: corner factors of the four rectangles from the point to the
// corners, added and taken away.
double RettangoloWestergaard(double x0, double x1, double y0, double y1, double xP, double yP, double z, double nu) {
    auto angolo = [&](double X, double Y) {
        if (X == 0 || Y == 0) return 0.0;
        const double segno = (X > 0) == (Y > 0) ? 1.0 : -1.0;
        return segno * AngoloWestergaard(std::fabs(X), std::fabs(Y), z, nu);
    };
    const double a0 = x0 - xP, a1 = x1 - xP, b0 = y0 - yP, b1 = y1 - yP;
    return angolo(a1, b1) - angolo(a0, b1) - angolo(a1, b0) + angolo(a0, b0);
}

// A rectangle [0, 200] x [0, 100] loaded by `p(x, y)`, meshed in cells of
// 50 cm (quadrilaterals, or each split into two triangles) or taken as a
// single cell: the stress at (xP, yP, zP).
double RettangoloSuddiviso(const ContestoTensioni& ctx, int maglia, Single nu, Single xP, Single yP, Single zP,
                           const std::function<Single(Single, Single)>& p) {
    if (maglia == 0)
        return TensioneElementoCaricato(ctx, 0, 0, 200, 0, 200, 100, 0, 100, 0, nu, p(0, 0), p(200, 0), p(200, 100),
                                        p(0, 100), xP, yP, zP);
    double s = 0;
    for (Single x = 0; x < 200; x += 50)
        for (Single y = 0; y < 100; y += 50) {
            const Single X = x + 50, Y = y + 50;
            if (maglia == 1) {
                s += TensioneElementoCaricato(ctx, x, y, X, y, X, Y, x, Y, 0, nu, p(x, y), p(X, y), p(X, Y), p(x, Y), xP,
                                              yP, zP);
            } else {
                s += TensioneTriangoloCaricato(ctx, x, y, X, y, X, Y, 0, nu, p(x, y), p(X, y), p(X, Y), xP, yP, zP);
                s += TensioneTriangoloCaricato(ctx, x, y, X, Y, x, Y, 0, nu, p(x, y), p(X, Y), p(x, Y), xP, yP, zP);
            }
        }
    return s;
}

// As nu approaches 0.5 the bell of Westergaard's kernel narrows under the
// point (0.14 cm wide at nu 0.4999, 10 cm under the plane), and the stress
// under a loaded area tends to its pressure. Under the centre, a corner, a
// point of a cell that is no mesh node and a point beside the rectangle, at
// the first level under the base, in the near field and in the far field,
// for a single cell, a mesh of quadrilaterals and one of triangles, at every
// level of precision: the closed form of the corner factors within 1 %,
// growing with nu under the area and falling beside it, and at nu = 0.5 the
// pressure under the area, a quarter of it at the corner, nothing beside.
TEST_F(TensioniTest, WestergaardNearHalfFollowsTheCornerFactors) {
    struct Punto {
        const char* nome;
        Single x, y;
        double limite;  // share of the pressure at nu = 0.5
    };
    const Punto punti[] = {{"centre", 100, 50, 1.0}, {"corner", 0, 0, 0.25}, {"inside a cell", 70, 30, 1.0},
                           {"beside", 300, 50, 0.0}};
    const Single nus[] = {0.45f, 0.49f, 0.499f, 0.4999f, 0.5f};
    const auto uniforme = [](Single, Single) { return -1.0f; };
    for (Long livello = 1; livello <= 3; ++livello) {
        const ContestoTensioni ctx = Contesto(kMetodoWestergaard, livello);
        for (const int maglia : {0, 1, 2}) {
            for (const Single zP : {0.01f, 90.0f, 450.0f}) {
                const double z = zP > 301 ? zP : zP + 10.0;  // far field below 301 cm
                for (const Punto& pt : punti) {
                    SCOPED_TRACE("level " + std::to_string(livello) + ", mesh " + std::to_string(maglia) + ", " +
                                 pt.nome + " at " + std::to_string(zP));
                    double prima = 0;
                    for (std::size_t i = 0; i < std::size(nus); ++i) {
                        const double nu = nus[i];
                        const double v = RettangoloSuddiviso(ctx, maglia, nus[i], pt.x, pt.y, zP, uniforme);
                        const double atteso = -RettangoloWestergaard(0, 200, 0, 100, pt.x, pt.y, z, nu);
                        EXPECT_NEAR(v, atteso, 1e-2 * std::fabs(atteso) + 1e-12) << "nu " << nu;
                        if (i > 0) {
                            if (pt.limite > 0) {
                                EXPECT_LT(v, prima) << "nu " << nu;
                            } else {
                                EXPECT_GT(v, prima) << "nu " << nu;
                            }
                        }
                        prima = v;
                    }
                    EXPECT_NEAR(prima, -pt.limite, 1e-12);
                }
            }
        }
    }
}

// No jump anywhere in nu, where the closed-form part comes in (from 0.40 to
// 0.45) nor at 0.5, even where the rule alone is far off (a point inside a
// single cell right under the plane): neighbouring values of nu give
// neighbouring stresses, and the last ones before 0.5 approach its value.
TEST_F(TensioniTest, WestergaardIsContinuousInNu) {
    const auto uniforme = [](Single, Single) { return -1.0f; };
    for (const int maglia : {0, 2}) {
        const ContestoTensioni ctx = Contesto(kMetodoWestergaard, 1);
        auto v = [&](Single nu) { return RettangoloSuddiviso(ctx, maglia, nu, 70, 30, 0.01f, uniforme); };
        for (int i = 300; i < 500; ++i) {
            const Single a = static_cast<Single>(i) / 1000, b = static_cast<Single>(i + 1) / 1000;
            EXPECT_NEAR(v(std::nextafter(a, 1.0f)), v(a), 1e-5) << "mesh " << maglia << ", nu " << a;
            EXPECT_LT(std::fabs(v(b) - v(a)), 0.02) << "mesh " << maglia << ", nu " << a << " to " << b;
        }
        EXPECT_NEAR(v(0.49999f), v(0.5f), 2e-3) << "mesh " << maglia;
        EXPECT_NEAR(v(std::nextafter(0.5f, 0.0f)), v(0.5f), 1e-4) << "mesh " << maglia;
    }
}

// A pressure that varies in plan: by the radial symmetry of the kernel a
// pressure linear in x adds nothing to the stress under the centre of a
// rectangle beyond its mean, so near 0.5 that point gets the centre's
// pressure times the corner factors; at nu = 0.5 every point under the
// area gets the pressure at its own plan position (half of it on an edge),
// whatever the cells.
TEST_F(TensioniTest, WestergaardNearHalfUnderAVaryingPressure) {
    const auto lineare = [](Single x, Single) { return -1.0f - 0.01f * x; };  // -1 at x = 0, -3 at x = 200
    for (Long livello = 1; livello <= 3; ++livello) {
        const ContestoTensioni ctx = Contesto(kMetodoWestergaard, livello);
        for (const int maglia : {0, 1, 2}) {
            SCOPED_TRACE("level " + std::to_string(livello) + ", mesh " + std::to_string(maglia));
            for (const Single nu : {0.45f, 0.49f, 0.499f, 0.4999f}) {
                for (const Single zP : {0.01f, 90.0f, 450.0f}) {
                    const double z = zP > 301 ? zP : zP + 10.0;
                    const double v = RettangoloSuddiviso(ctx, maglia, nu, 100, 50, zP, lineare);
                    const double atteso = -2.0 * RettangoloWestergaard(0, 200, 0, 100, 100, 50, z, nu);
                    EXPECT_NEAR(v, atteso, 1e-2 * std::fabs(atteso)) << "nu " << nu << " at " << zP;
                }
            }
            const auto sella = [](Single x, Single y) { return -1.0f - 0.01f * x + 0.0001f * x * y; };
            struct Caso {
                Single x, y;
                double atteso;
            };
            const Caso casi[] = {{100, 50, -1.5}, {70, 30, -1.49}, {130, 80, -1.26}, {100, 30, -1.7},
                                 {120, 0, -1.1},  {300, 50, 0.0}};
            for (const Caso& k : casi)
                for (const Single zP : {0.01f, 450.0f}) {
                    // A saddle on the mesh of rectangles, which carries it
                    // exactly; the linear pressure on the others.
                    const bool suSella = maglia == 1;
                    const double v = RettangoloSuddiviso(ctx, maglia, 0.5f, k.x, k.y, zP, suSella ? sella : lineare);
                    const double atteso =
                        suSella ? k.atteso : (k.y == 0 ? 0.5 : 1.0) * (k.x >= 200 ? 0.0 : -1.0 - 0.01 * k.x);
                    EXPECT_NEAR(v, atteso, 1e-6) << "(" << k.x << ", " << k.y << ") at " << zP;
                }
        }
        // An irregular quadrilateral carries a linear pressure exactly: at
        // nu = 0.5 a point inside gets it, a point beside nothing, whichever
        // way its corners run.
        const auto p = [](Single x, Single y) { return -1.0f - 0.01f * x - 0.005f * y; };
        const Single qx[] = {0, 120, 130, -10}, qy[] = {0, 10, 90, 80};
        for (const auto& [x, y, dentro] : {std::tuple<Single, Single, bool>{40, 30, true}, {110, 70, true},
                                           {-20, 20, false}, {125, 5, false}}) {
            const double antiorario =
                TensioneElementoCaricato(ctx, qx[0], qy[0], qx[1], qy[1], qx[2], qy[2], qx[3], qy[3], 0, 0.5f,
                                         p(qx[0], qy[0]), p(qx[1], qy[1]), p(qx[2], qy[2]), p(qx[3], qy[3]), x, y, 60);
            const double orario =
                TensioneElementoCaricato(ctx, qx[3], qy[3], qx[2], qy[2], qx[1], qy[1], qx[0], qy[0], 0, 0.5f,
                                         p(qx[3], qy[3]), p(qx[2], qy[2]), p(qx[1], qy[1]), p(qx[0], qy[0]), x, y, 60);
            EXPECT_NEAR(antiorario, dentro ? -1.0 - 0.01 * x - 0.005 * y : 0.0, 1e-6) << "(" << x << ", " << y << ")";
            EXPECT_NEAR(orario, antiorario, 1e-12) << "(" << x << ", " << y << ")";
        }
    }
}

// On the axis of a point load Westergaard (nu = 0) gives 2/3 of Boussinesq;
// with the load at the surface Mindlin is Boussinesq.
TEST_F(TensioniTest, KernelRatiosOnTheAxis) {
    const double b = Quadrato(Contesto(kMetodoBoussinesq), 10, 0, 0.0, -1, 0, 0, 800);
    const double w = Quadrato(Contesto(kMetodoWestergaard), 10, 0, 0.0, -1, 0, 0, 800);
    EXPECT_NEAR(w / b, 2.0 / 3.0, 1e-4);
    for (double z : {50.0, 200.0, 800.0}) {
        const double m = Quadrato(Contesto(kMetodoMindlin), 100, 0, 0.3, -1, 20, 10, z);
        const double bb = Quadrato(Contesto(kMetodoBoussinesq), 100, 0, 0.3, -1, 20, 10, z);
        EXPECT_NEAR(m, bb, 1e-12 * std::fabs(bb));
    }
}

// --- Triangles ----------------------------------------------------------------

// A rectangle split along a diagonal into two triangles carries the same
// load: far from it (4 outer points a triangle) and near it, the two
// triangles give the rectangle's value and Fadum's, for a uniform and a
// linear pressure.
TEST_F(TensioniTest, TwoTrianglesMakeTheRectangle) {
    for (Long livello = 1; livello <= 3; ++livello) {
        const ContestoTensioni ctx = Contesto(kMetodoBoussinesq, livello);
        struct Caso {
            double x, y, z, tolleranza;
        };
        const Caso casi[] = {{50, 25, 600, 1e-4}, {-300, 400, 350, 1e-4}, {0, 0, 90, 1e-3}, {50, 25, 30, 1e-3}};
        for (const Caso& k : casi) {
            SCOPED_TRACE("level " + std::to_string(livello) + " z " + std::to_string(k.z));
            const auto X = static_cast<Single>(k.x), Y = static_cast<Single>(k.y), Z = static_cast<Single>(k.z);
            // Uniform -1 over [0,100] x [0,50].
            const double r = TensioneElementoCaricato(ctx, 0, 0, 100, 0, 100, 50, 0, 50, 0, 0.3f, -1, -1, -1, -1, X, Y,
                                                      Z);
            const double t = TensioneTriangoloCaricato(ctx, 0, 0, 100, 0, 100, 50, 0, 0.3f, -1, -1, -1, X, Y, Z) +
                             TensioneTriangoloCaricato(ctx, 0, 0, 100, 50, 0, 50, 0, 0.3f, -1, -1, -1, X, Y, Z);
            EXPECT_NEAR(t, r, k.tolleranza * std::fabs(r));
            // Linear in x: -1 at x = 0, -3 at x = 100 (bilinear = linear here).
            const double rl = TensioneElementoCaricato(ctx, 0, 0, 100, 0, 100, 50, 0, 50, 0, 0.3f, -1, -3, -3, -1, X,
                                                       Y, Z);
            const double tl = TensioneTriangoloCaricato(ctx, 0, 0, 100, 0, 100, 50, 0, 0.3f, -1, -3, -3, X, Y, Z) +
                              TensioneTriangoloCaricato(ctx, 0, 0, 100, 50, 0, 50, 0, 0.3f, -1, -3, -1, X, Y, Z);
            EXPECT_NEAR(tl, rl, k.tolleranza * std::fabs(rl));
        }
        // Under a corner, near: Fadum at the shifted depth.
        const double t = TensioneTriangoloCaricato(ctx, 0, 0, 100, 0, 100, 50, 0, 0.3f, -1, -1, -1, 0, 0, 90) +
                         TensioneTriangoloCaricato(ctx, 0, 0, 100, 50, 0, 50, 0, 0.3f, -1, -1, -1, 0, 0, 90);
        EXPECT_NEAR(t, -Fadum(100, 50, 100), 1e-3 * Fadum(100, 50, 100));
    }
}

// The eight triangles of a 200 x 100 plinth under a uniform pressure give
// mirror points (about either axis) the same stress: far and near.
TEST_F(TensioniTest, MirrorPointsOfASymmetricPlinthAgree) {
    struct P {
        Single x, y;
    };
    const P C{0, 0}, S{0, -50}, E{100, 0}, N{0, 50}, O{-100, 0};
    const P SE{100, -50}, NE{100, 50}, NO{-100, 50}, SO{-100, -50};
    const std::array<std::array<P, 3>, 8> celle{{{C, S, E},
                                                 {C, E, N},
                                                 {C, N, O},
                                                 {C, O, S},
                                                 {S, SE, E},
                                                 {E, NE, N},
                                                 {N, NO, O},
                                                 {O, SO, S}}};
    for (Long metodo = 1; metodo <= 3; ++metodo) {
        for (Long livello = 1; livello <= 3; ++livello) {
            const ContestoTensioni ctx = Contesto(metodo, livello);
            auto tensione = [&](Single x, Single y, Single z) {
                double s = 0;
                for (const auto& t : celle)
                    s += TensioneTriangoloCaricato(ctx, t[0].x, t[0].y, t[1].x, t[1].y, t[2].x, t[2].y, 0, 0.3f, -2,
                                                   -2, -2, x, y, z);
                return s;
            };
            struct Caso {
                Single x, y, z;
                double tolleranza;
            };
            const Caso casi[] = {{30, -20, 400, 1e-6}, {150, 80, 500, 1e-6}, {30, -20, 100, 1e-6},
                                 {60, 40, 50, 1e-6},   {100, 50, 20, 1e-6},  {0, -50, 200, 1e-6}};
            for (const Caso& k : casi) {
                SCOPED_TRACE("method " + std::to_string(metodo) + " level " + std::to_string(livello) + " at (" +
                             std::to_string(k.x) + ", " + std::to_string(k.y) + ", " + std::to_string(k.z) + ")");
                const double a = tensione(k.x, k.y, k.z);
                EXPECT_LT(a, 0);
                EXPECT_NEAR(tensione(k.x, -k.y, k.z), a, k.tolleranza * std::fabs(a));
                EXPECT_NEAR(tensione(-k.x, k.y, k.z), a, k.tolleranza * std::fabs(a));
                EXPECT_NEAR(tensione(-k.x, -k.y, k.z), a, k.tolleranza * std::fabs(a));
            }
        }
    }
}

// A triangle whose corner 3 lies straight above the point is relabelled
// (3, 1, 2), each corner keeping its pressure: the same value as the
// triangle listed from that corner, and the coefficients still belong to
// the caller's corners.
TEST_F(TensioniTest, TriangleWithCornerThreeAboveThePointIsRelabelled) {
    const ContestoTensioni ctx = Contesto(kMetodoBoussinesq);
    const double a = TensioneTriangoloCaricato(ctx, 0, 0, 100, 0, 40, 80, 0, 0.3f, -1, -2, -3, 40, 80, 60);
    const double b = TensioneTriangoloCaricato(ctx, 40, 80, 0, 0, 100, 0, 0, 0.3f, -3, -1, -2, 40, 80, 60);
    EXPECT_EQ(a, b);
    const InfluenzaCella i = ctx.InfluenzaTriangolo(0, 0, 100, 0, 40, 80, 0, 0.3f, 40, 80, 60);
    const InfluenzaCella j = ctx.InfluenzaTriangolo(40, 80, 0, 0, 100, 0, 0, 0.3f, 40, 80, 60);
    EXPECT_EQ(i.Coefficienti[0], j.Coefficienti[1]);
    EXPECT_EQ(i.Coefficienti[1], j.Coefficienti[2]);
    EXPECT_EQ(i.Coefficienti[2], j.Coefficienti[0]);
    EXPECT_EQ(i.Coefficienti[3], 0.0);
    // The corner above the point weighs most.
    EXPECT_GT(i.Coefficienti[2], i.Coefficienti[0]);
}

// A loaded area is the same area whichever way its corners run: a mat
// shell numbered clockwise compresses the soil below it as the same shell
// numbered counterclockwise does (each corner keeping its pressure), with
// every kernel, under the area, beside it and far below, for an irregular
// quadrilateral (listed backwards) and a triangle (its first two corners
// exchanged). Either listing puts the integration points in the same places.
TEST_F(TensioniTest, CornersClockwiseGiveTheCounterclockwiseStress) {
    const double qx[] = {0, 120, 130, -10}, qy[] = {0, 10, 90, 80};
    const Single qp[] = {-1.0f, -1.5f, -0.5f, -2.0f};
    const double tx[] = {0, 100, 40}, ty[] = {0, 0, 80};
    const struct {
        double x, y;
        Single z;
    } punti[] = {{40, 30, 60}, {60, 45, 5}, {-20, 20, 150}, {125, 5, 30}, {50, 40, 900}};
    // At 0.45 Westergaard's bell takes its closed-form part as well.
    for (const auto& [metodo, nu] : {std::pair<Long, Single>{kMetodoBoussinesq, 0.3f}, {kMetodoWestergaard, 0.3f},
                                     {kMetodoWestergaard, 0.45f}, {kMetodoMindlin, 0.3f}}) {
        const ContestoTensioni ctx = Contesto(metodo);
        for (const auto& [x, y, z] : punti) {
            const std::string dove = "method " + std::to_string(metodo) + ", nu " + std::to_string(nu) + " at (" +
                                     std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
            const double antiorario = TensioneElementoCaricato(ctx, qx[0], qy[0], qx[1], qy[1], qx[2], qy[2], qx[3],
                                                               qy[3], 0, nu, qp[0], qp[1], qp[2], qp[3], x, y, z);
            const double orario = TensioneElementoCaricato(ctx, qx[3], qy[3], qx[2], qy[2], qx[1], qy[1], qx[0],
                                                           qy[0], 0, nu, qp[3], qp[2], qp[1], qp[0], x, y, z);
            EXPECT_LT(antiorario, 0) << dove;
            EXPECT_NEAR(orario, antiorario, 1e-12 * std::fabs(antiorario)) << dove;
            const double triangolo =
                TensioneTriangoloCaricato(ctx, tx[0], ty[0], tx[1], ty[1], tx[2], ty[2], 0, nu, -1, -2, -3, x, y, z);
            const double triangoloOrario =
                TensioneTriangoloCaricato(ctx, tx[1], ty[1], tx[0], ty[0], tx[2], ty[2], 0, nu, -2, -1, -3, x, y, z);
            EXPECT_LT(triangolo, 0) << dove;
            EXPECT_NEAR(triangoloOrario, triangolo, 1e-12 * std::fabs(triangolo)) << dove;
        }
    }
}

// --- Influence coefficients -------------------------------------------------

// The stress is the influence applied to the corner pressures, bit for bit,
// and linear in them: a caller may compute the influence once per point,
// level and cell and apply it to every combination.
TEST_F(TensioniTest, InfluenceIsLinearAndReproducesTheStress) {
    for (Long metodo = 1; metodo <= 3; ++metodo) {
        SCOPED_TRACE("method " + std::to_string(metodo));
        const ContestoTensioni ctx = Contesto(metodo, 2);
        const InfluenzaCella q = ctx.InfluenzaElemento(0, 0, 120, 10, 130, 90, -10, 80, 50, 0.3f, 40, 30, 120);
        const double s = TensioneElementoCaricato(ctx, 0, 0, 120, 10, 130, 90, -10, 80, 50, 0.3f, -1.5f, -0.5f, 0,
                                                  -2, 40, 30, 120);
        EXPECT_EQ(s, q.Applica(-1.5f, -0.5f, 0, -2));
        double somma = 0;
        const std::array<Single, 4> p{-1.5f, -0.5f, 0, -2};
        for (std::size_t k = 0; k < 4; ++k) {
            std::array<Single, 4> e{};
            e[k] = 1;
            somma += p[k] * TensioneElementoCaricato(ctx, 0, 0, 120, 10, 130, 90, -10, 80, 50, 0.3f, e[0], e[1], e[2],
                                                     e[3], 40, 30, 120);
        }
        EXPECT_NEAR(s, somma, 1e-12 * std::fabs(s));

        const InfluenzaCella t = ctx.InfluenzaTriangolo(0, 0, 120, 10, 60, 90, 50, 0.3f, 40, 30, 120);
        EXPECT_EQ(TensioneTriangoloCaricato(ctx, 0, 0, 120, 10, 60, 90, 50, 0.3f, -1, -2, -3, 40, 30, 120),
                  t.Applica(-1, -2, -3));
    }
}

// The influence coefficients against the integration written out directly:
// at every Gauss point the pressure interpolated from the corners, the
// position mapped from them, the kernel of the method with that pressure,
// the Jacobian (per point for the quadrilateral, -JT for the triangle). An
// irregular quadrilateral and a triangle, unequal corner pressures, near
// and far points, three methods, three levels: the same value within
// rounding, so the corner coefficients belong to the right corners.
namespace diretto {

double Nucleo(Long metodo, double nu, double p, double r2, double zp, double c) {
    const double delta = c - zp;
    switch (metodo) {
        case kMetodoWestergaard: {
            const double eta = std::sqrt((1 - 2 * nu) / (2 - 2 * nu));
            return -p * eta / (6.28318530717959 * delta * delta) / std::pow(r2 / (delta * delta) + eta * eta, 1.5);
        }
        case kMetodoMindlin: {
            const double R1 = std::sqrt(r2 + (zp - c) * (zp - c)), R2 = std::sqrt(r2 + (zp + c) * (zp + c));
            const double s = (1 - 2 * nu) * (zp - c) * (1 / std::pow(R2, 3) - 1 / std::pow(R1, 3)) -
                             3 * std::pow(zp - c, 3) / std::pow(R1, 5) +
                             ((zp + c) * (zp + c) * (-3 * (3 - 4 * nu) * zp) + 3 * c * (zp + c) * (5 * zp - c)) /
                                 std::pow(R2, 5) -
                             30 * c * zp * std::pow(zp + c, 3) / std::pow(R2, 7);
            return p / (25.13274122871832 * (1 - nu)) * s;
        }
        default:
            return 3 * p * delta * delta * delta / (6.28318530717959 * std::pow(r2 + delta * delta, 2.5));
    }
}

double Quadrilatero(const ContestoTensioni& ctx, const std::array<Single, 4>& x, const std::array<Single, 4>& y,
                    const std::array<Single, 4>& p, Single c, Single nu, Single xP, Single yP, Single zP) {
    const std::array<double, 4> xd{x[0], x[1], x[2], x[3]}, yd{y[0], y[1], y[2], y[3]};
    const SceltaIntegrazione s = ctx.Scelta(xd.data(), yd.data(), 4, c, xP, yP, zP);
    const RegolaGauss& g = Mod.TabelleGauss[s.Ordine];
    double somma = 0;
    for (Long i = 1; i <= s.Ordine; ++i)
        for (Long j = 1; j <= s.Ordine; ++j) {
            const double xi = g.Nodi[static_cast<std::size_t>(i)], eta = g.Nodi[static_cast<std::size_t>(j)];
            const double N[4] = {(1 - xi) * (1 - eta) / 4, (1 - xi) * (1 + eta) / 4, (1 + xi) * (1 + eta) / 4,
                                 (1 + xi) * (1 - eta) / 4};
            const double dNxi[4] = {-(1 - eta) / 4, -(1 + eta) / 4, (1 + eta) / 4, (1 - eta) / 4};
            const double dNeta[4] = {-(1 - xi) / 4, (1 - xi) / 4, (1 + xi) / 4, -(1 + xi) / 4};
            double xg = 0, yg = 0, pg = 0, xx = 0, xe = 0, yx = 0, ye = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                xg += N[k] * x[k];
                yg += N[k] * y[k];
                pg += N[k] * p[k];
                xx += dNxi[k] * x[k];
                xe += dNeta[k] * x[k];
                yx += dNxi[k] * y[k];
                ye += dNeta[k] * y[k];
            }
            const double r2 = (xg - xP) * (xg - xP) + (yg - yP) * (yg - yP);
            somma += g.Pesi[static_cast<std::size_t>(i)] * g.Pesi[static_cast<std::size_t>(j)] * (xx * ye - xe * yx) *
                     Nucleo(ctx.Impostazioni().MetodoTensioni, nu, pg, r2, s.ProfonditaNucleo, c);
        }
    return somma;
}

double Triangolo(const ContestoTensioni& ctx, const std::array<Single, 3>& x, const std::array<Single, 3>& y,
                 const std::array<Single, 3>& p, Single c, Single nu, Single xP, Single yP, Single zP) {
    const std::array<double, 3> xd{x[0], x[1], x[2]}, yd{y[0], y[1], y[2]};
    const SceltaIntegrazione s = ctx.Scelta(xd.data(), yd.data(), 3, c, xP, yP, zP);
    auto mappa = [](const std::array<Single, 3>& v, double xi, double eta) {
        return xi * (v[1] - v[0]) / 2.0 + eta * (2.0 * v[2] - v[0] - v[1]) / 4.0 + (2.0 * v[2] + v[0] + v[1]) / 4.0;
    };
    const double jt = (x[1] - x[0]) / 2.0 * (2.0 * y[2] - y[0] - y[1]) / 4.0 -
                      (2.0 * x[2] - x[0] - x[1]) / 4.0 * (y[1] - y[0]) / 2.0;
    double somma = 0;
    for (const PuntoIntegrazione& q : ctx.PuntiTriangolo(s.Ordine)) {
        const double xg = mappa(x, q.Xi, q.Eta), yg = mappa(y, q.Xi, q.Eta), pg = mappa(p, q.Xi, q.Eta);
        const double r2 = (xg - xP) * (xg - xP) + (yg - yP) * (yg - yP);
        somma += q.Peso * Nucleo(ctx.Impostazioni().MetodoTensioni, nu, pg, r2, s.ProfonditaNucleo, c);
    }
    return -jt * somma;
}

}  // namespace diretto

TEST_F(TensioniTest, InfluenceMatchesTheDirectIntegration) {
    const std::array<Single, 4> xq{0, 120, 130, -10}, yq{0, 10, 90, 80}, pq{-1.5f, -0.5f, -0.2f, -2.0f};
    const std::array<Single, 3> xt{0, 120, 60}, yt{0, 10, 90}, pt{-1.0f, -2.0f, -3.5f};
    struct Punto {
        Single x, y, z;
    };
    const Punto punti[] = {{40, 30, 120}, {125, 85, 70}, {-5, 5, 60}, {400, -200, 700}, {60, 40, 420}};
    const Single c = 50;
    for (Long metodo = 1; metodo <= 3; ++metodo)
        for (Long livello = 1; livello <= 3; ++livello) {
            const ContestoTensioni ctx = Contesto(metodo, livello);
            const Single nu = metodo == kMetodoWestergaard ? 0.2f : 0.3f;
            for (const Punto& q : punti) {
                SCOPED_TRACE("method " + std::to_string(metodo) + " level " + std::to_string(livello) + " at (" +
                             std::to_string(q.x) + ", " + std::to_string(q.y) + ", " + std::to_string(q.z) + ")");
                const double dq = diretto::Quadrilatero(ctx, xq, yq, pq, c, nu, q.x, q.y, q.z);
                const double vq = TensioneElementoCaricato(ctx, xq[0], yq[0], xq[1], yq[1], xq[2], yq[2], xq[3], yq[3],
                                                           c, nu, pq[0], pq[1], pq[2], pq[3], q.x, q.y, q.z);
                EXPECT_LT(dq, 0);
                EXPECT_NEAR(vq, dq, 1e-11 * std::fabs(dq));
                const double dt = diretto::Triangolo(ctx, xt, yt, pt, c, nu, q.x, q.y, q.z);
                const double vt = TensioneTriangoloCaricato(ctx, xt[0], yt[0], xt[1], yt[1], xt[2], yt[2], c, nu,
                                                            pt[0], pt[1], pt[2], q.x, q.y, q.z);
                EXPECT_LT(dt, 0);
                EXPECT_NEAR(vt, dt, 1e-11 * std::fabs(dt));
            }
        }
}

// A zero pressure adds nothing, whatever its coefficient.
TEST_F(TensioniTest, ZeroPressureNeverMakesNaN) {
    InfluenzaCella i;
    i.Coefficienti = {std::numeric_limits<double>::infinity(), 2.0, std::numeric_limits<double>::quiet_NaN(), 1.0};
    EXPECT_EQ(i.Applica(0, -1, 0, 0), -2.0);
    EXPECT_EQ(i.Applica(0, 0, 0, 0), 0.0);
}

// --- Singular and refused cases ---------------------------------------------

TEST_F(TensioniTest, SingularPointsGiveTheirLimits) {
    // Westergaard with nu = 0.5 (eta = 0): the whole pressure under the
    // area at any depth, nothing beside it.
    EXPECT_NEAR(Quadrato(Contesto(kMetodoWestergaard), 100, 0, 0.5, -1, 0, 0, 50), -1.0, 1e-12);
    EXPECT_NEAR(Quadrato(Contesto(kMetodoWestergaard), 100, 0, 0.5, -1, 0, 0, 1000), -1.0, 1e-12);
    EXPECT_NEAR(Quadrato(Contesto(kMetodoWestergaard), 100, 0, 0.5, -1, 80, 0, 50), 0.0, 1e-12);
    // A point level with the plane and far from the area: 0 for Boussinesq
    // and Westergaard (at nu = 0.5 as well); Mindlin keeps its image terms,
    // finite.
    EXPECT_EQ(Quadrato(Contesto(kMetodoBoussinesq), 100, 0, 0.3, -1, 500, 0, 0), 0.0);
    EXPECT_EQ(Quadrato(Contesto(kMetodoWestergaard), 100, 0, 0.3, -1, 500, 0, 0), 0.0);
    EXPECT_EQ(Quadrato(Contesto(kMetodoWestergaard), 100, 0, 0.5, -1, 500, 0, 0), 0.0);
    EXPECT_TRUE(std::isfinite(Quadrato(Contesto(kMetodoMindlin), 100, 200, 0.3, -1, 500, 0, 200)));
    EXPECT_EQ(Quadrato(Contesto(kMetodoMindlin), 100, 0, 0.3, -1, 500, 0, 0), 0.0);
    // A point exactly 10 cm above a plane whose near-field shift brings it
    // onto the plane, straight under a Gauss point of a 2-point rule: no NaN.
    for (Long metodo = 1; metodo <= 3; ++metodo) {
        const double v = Quadrato(Contesto(metodo), 100, 300, 0.3, -1, 0, 0, 290);
        EXPECT_TRUE(std::isfinite(v)) << metodo;
    }
}

// A Poisson ratio the kernel cannot take is an error with a number, never a
// NaN: Westergaard above 0.5 (a negative eta^2; 1 divides by zero), Mindlin
// at 1 (F = 0). Boussinesq does not use nu.
TEST_F(TensioniTest, InvalidPoissonRatioIsRefused) {
    struct Caso {
        Long metodo;
        Single nu;
        int errore;
    };
    const Caso casi[] = {{kMetodoWestergaard, 0.6f, kErroreArgomento}, {kMetodoWestergaard, 1.0f, kErroreDivisione},
                         {kMetodoWestergaard, 1.5f, kErroreArgomento}, {kMetodoWestergaard, 0.5f, 0},
                         {kMetodoWestergaard, -0.2f, 0},              {kMetodoMindlin, 1.0f, kErroreDivisione},
                         {kMetodoMindlin, 0.6f, 0},                   {kMetodoBoussinesq, 1.0f, 0}};
    for (const Caso& k : casi) {
        SCOPED_TRACE("method " + std::to_string(k.metodo) + " nu " + std::to_string(k.nu));
        EXPECT_EQ(ErroreNuTensioni(k.metodo, k.nu), k.errore);
        const ContestoTensioni ctx = Contesto(k.metodo);
        if (k.errore == 0) {
            EXPECT_TRUE(std::isfinite(Quadrato(ctx, 100, 0, k.nu, -1, 0, 0, 100)));
        } else {
            try {
                (void)TensioneTriangoloCaricato(ctx, 0, 0, 100, 0, 50, 80, 0, k.nu, -1, -1, -1, 0, 0, 100);
                ADD_FAILURE() << "no error";
            } catch (const ErroreCalcolo& e) {
                EXPECT_EQ(e.numero(), k.errore);
            }
        }
    }
}

}  // namespace
}  // namespace vantora
