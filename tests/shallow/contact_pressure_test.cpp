// Contact pressures under a rigid rectangular base: full contact inside the
// middle third, the contact polygon beyond it, the refused actions and the
// degenerate polygons.
#include "shallow/settlement/contact_pressure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vantora {
namespace {

struct Esito {
    Integer codice = 99;
    std::array<Single, 5> x{}, y{};
    std::array<double, 6> p{};
    std::array<Single, 6> xc{}, yc{};
    std::array<Integer, 6> zeri{};
    Integer numZero = 99;
};

// Base 2a x 2b with corners 1 = (+a, -b), 2 = (-a, -b), 3 = (-a, +b),
// 4 = (+a, +b); N and the eccentricities ex (along x), ey (along y). The
// outputs start filled with garbage, which the routine must clear.
Esito Calcola(Single a, Single b, Single N, Single ex, Single ey) {
    Esito e;
    e.x = {-7, a, -a, -a, a};
    e.y = {-7, -b, -b, b, b};
    e.p.fill(123.0);
    e.xc.fill(55.0f);
    e.yc.fill(55.0f);
    e.zeri.fill(9);
    PressioniContatto(e.x, e.y, N, N * ey, N * ex, e.codice, e.p, e.xc, e.yc, e.zeri, e.numZero);
    return e;
}

// Inside the middle third every corner gets N/A (1 + 3 ex x/a^2 + 3 ey y/b^2)
// after one pass, with full contact.
TEST(PressioniContatto, FullContactInsideTheMiddleThird) {
    struct Caso {
        Single a, b, N, ex, ey;
    };
    const Caso casi[] = {{100, 50, -10000, 0, 0},  {100, 50, -10000, 20, 0},   {100, 50, -10000, 0, 10},
                         {100, 50, -10000, 10, 5}, {100, 50, -25000, -15, 8},  {60, 120, -8000, 5, -20},
                         {75, 75, -1000, -12, -12}};
    for (const Caso& k : casi) {
        SCOPED_TRACE("ex " + std::to_string(k.ex) + " ey " + std::to_string(k.ey));
        const Esito e = Calcola(k.a, k.b, k.N, k.ex, k.ey);
        EXPECT_EQ(e.codice, kContattoPieno);
        EXPECT_EQ(e.numZero, 0);
        const double A = 4.0 * k.a * k.b;
        for (std::size_t c = 1; c <= 4; ++c) {
            const double x = e.x[c], y = e.y[c];
            const double atteso = k.N / A * (1 + 3.0 * k.ex * x / (k.a * k.a) + 3.0 * k.ey * y / (k.b * k.b));
            EXPECT_NEAR(e.p[c], atteso, 1e-5 * std::fabs(k.N / A)) << "corner " << c;
        }
        EXPECT_EQ(e.p[0], e.p[4]);
        EXPECT_EQ(e.x[0], e.x[4]);
        EXPECT_EQ(e.y[0], e.y[4]);
        // The contact polygon is the whole base, walked 4 -> 1 -> 2 -> 3.
        EXPECT_EQ(e.xc[0], k.a);
        EXPECT_EQ(e.yc[0], k.b);
        EXPECT_EQ(e.xc[1], k.a);
        EXPECT_EQ(e.yc[1], -k.b);
        EXPECT_EQ(e.xc[4], e.xc[0]);
    }
}

// On the edge of the middle third the two far corners carry nothing (a
// value below 1e-7 is exactly 0) and the near ones 2N/A.
TEST(PressioniContatto, EdgeOfTheMiddleThird) {
    const Esito e = Calcola(100, 50, -10000, 100.0f / 3.0f, 0);
    EXPECT_EQ(e.codice, kContattoPieno);
    EXPECT_NEAR(e.p[1], -1.0, 1e-6);
    EXPECT_NEAR(e.p[4], -1.0, 1e-6);
    EXPECT_EQ(e.p[2], 0.0);
    EXPECT_EQ(e.p[3], 0.0);
}

// Beyond the middle third along x the contact width tends to 3 (a - ex) from
// the loaded side, with the peak 2N / (3 (a - ex) 2b) at the loaded corners;
// the lifted corners get the positive value of the extended plane.
TEST(PressioniContatto, OneWayEccentricityBeyondTheMiddleThird) {
    struct Caso {
        Single a, b, N, ex;
    };
    const Caso casi[] = {{100, 50, -10000, 60}, {100, 50, -10000, 40}, {100, 50, -10000, 80},
                         {100, 50, -10000, 95}, {50, 100, -3000, 30}};
    for (const Caso& k : casi) {
        SCOPED_TRACE("a " + std::to_string(k.a) + " ex " + std::to_string(k.ex));
        const Esito e = Calcola(k.a, k.b, k.N, k.ex, 0);
        EXPECT_EQ(e.codice, kContattoParziale);
        EXPECT_EQ(e.numZero, 2);
        const double larghezza = 3.0 * (k.a - k.ex);
        const double picco = 2.0 * k.N / (larghezza * 2 * k.b);
        const double sollevato = picco * (2 * k.a - larghezza) / -larghezza;  // plane extended to x = -a
        EXPECT_NEAR(e.p[1], picco, 0.01 * std::fabs(picco));
        EXPECT_NEAR(e.p[4], picco, 0.01 * std::fabs(picco));
        EXPECT_NEAR(e.p[2], sollevato, 0.01 * std::fabs(picco));
        EXPECT_NEAR(e.p[3], sollevato, 0.01 * std::fabs(picco));
        EXPECT_GT(e.p[2], 0.0);
        // The zero line crosses the two long sides near x = a - 3 (a - ex)
        // (the iteration stops once the plane moves by 0.01 or less).
        for (Integer i = 1; i <= e.numZero; ++i)
            EXPECT_NEAR(e.xc[static_cast<std::size_t>(e.zeri[static_cast<std::size_t>(i)])], k.a - larghezza,
                        0.05 * larghezza);
    }
    // The worked figures: a = 100, b = 50, N = -10000, ex = 60.
    const Esito e = Calcola(100, 50, -10000, 60, 0);
    EXPECT_NEAR(e.p[1], -1.667, 0.005);
    EXPECT_NEAR(e.p[2], 1.111, 0.005);
}

// Near a corner the contact polygon is a triangle (one corner and two
// points on the zero line) that carries N with its resultant at the
// eccentricities: a linear pressure vanishing at two vertices of a triangle
// has its resultant at (2 v_corner + v_1 + v_2) / 4.
TEST(PressioniContatto, TwoWayEccentricityNearACorner) {
    const Single a = 100, b = 50, N = -10000, ex = 80, ey = 40;
    const Esito e = Calcola(a, b, N, ex, ey);
    EXPECT_EQ(e.codice, kContattoParziale);
    ASSERT_EQ(e.numZero, 2);
    EXPECT_LT(e.p[4], 0.0);  // the loaded corner (+a, +b)
    EXPECT_GT(e.p[1], 0.0);
    EXPECT_GT(e.p[2], 0.0);
    EXPECT_GT(e.p[3], 0.0);
    // Vertices: corner 4 and the two zero points, closed by a copy.
    EXPECT_EQ(e.xc[0], a);
    EXPECT_EQ(e.yc[0], b);
    EXPECT_EQ(e.xc[3], e.xc[0]);
    EXPECT_EQ(e.yc[3], e.yc[0]);
    const double x1 = e.xc[1], y1 = e.yc[1], x2 = e.xc[2], y2 = e.yc[2];
    const double area = std::fabs((x1 - a) * (y2 - b) - (x2 - a) * (y1 - b)) / 2;
    EXPECT_NEAR(e.p[4] * area / 3, N, 0.01 * std::fabs(N));
    EXPECT_NEAR((2 * a + x1 + x2) / 4, ex, 0.5);
    EXPECT_NEAR((2 * b + y1 + y2) / 4, ey, 0.5);
}

// Refused actions: every output stays cleared.
TEST(PressioniContatto, RefusedActionsLeaveOutputsCleared) {
    struct Caso {
        const char* nome;
        Single a, b, N, Mx, My;
        Integer codice;
    };
    const Caso casi[] = {
        {"all actions zero", 100, 50, 0, 0, 0, kContattoAzioniNulle},
        {"N zero with a moment", 100, 50, 0, 500, 0, kContattoNonCompresso},
        {"N in tension", 100, 50, 1000, 0, 0, kContattoNonCompresso},
        {"ey + 0.01 reaches b", 100, 50, -1000, -1000 * 49.995f, 0, kContattoEccY},
        {"ex + 0.01 reaches a", 100, 50, -1000, 0, -1000 * 99.995f, kContattoEccX},
        {"ey beyond b on a tall base", 50, 100, -1000, -1000 * 100.0f, 0, kContattoEccY},
        {"ex beyond a on a tall base", 50, 100, -1000, 0, 1000 * 60.0f, kContattoEccX},
        {"zero-size base", 0, 0, -1000, 0, 0, kContattoEccY},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Esito e;
        e.x = {-7, k.a, -k.a, -k.a, k.a};
        e.y = {-7, -k.b, -k.b, k.b, k.b};
        e.p.fill(123.0);
        e.xc.fill(55.0f);
        e.zeri.fill(9);
        PressioniContatto(e.x, e.y, k.N, k.Mx, k.My, e.codice, e.p, e.xc, e.yc, e.zeri, e.numZero);
        EXPECT_EQ(e.codice, k.codice);
        for (double v : e.p) EXPECT_EQ(v, 0.0);
        for (Single v : e.xc) EXPECT_EQ(v, 0.0f);
        for (Integer v : e.zeri) EXPECT_EQ(v, 0);
        EXPECT_EQ(e.numZero, 0);
    }
    // Just inside the margin the base is solved.
    EXPECT_EQ(Calcola(100, 50, -1000, 0, 49.98f).codice, kContattoParziale);
}

// A contact polygon on which no plane carries the actions (here a base
// walked the wrong way round, whose area comes out negative) and a
// non-finite action end with -4, never with NaN pressures.
TEST(PressioniContatto, DegeneratePolygonsGiveTheFactorisationCode) {
    Esito e;
    e.x = {0, -100, -100, 100, 100};  // corners 4 -> 1 -> 2 -> 3 counterclockwise
    e.y = {0, 50, -50, -50, 50};
    PressioniContatto(e.x, e.y, -1000, 0, 0, e.codice, e.p, e.xc, e.yc, e.zeri, e.numZero);
    EXPECT_EQ(e.codice, kContattoEccX);
    for (double v : e.p) EXPECT_EQ(v, 0.0);

    const Single nan = std::numeric_limits<Single>::quiet_NaN();
    const Esito f = Calcola(100, 50, -1000, nan, 0);
    EXPECT_EQ(f.codice, kContattoEccX);
    for (double v : f.p) EXPECT_FALSE(std::isnan(v));
}

}  // namespace
}  // namespace vantora
