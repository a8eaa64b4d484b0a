/*
 * Checks the small numeric helpers with tables of inputs and expected results: logarithm, guarded
 * arcsine, rotation about a point, distance, interpolation, swap and bounded rounding. The helpers
 * work on their arguments alone, apart from the arcsine, which reports a NaN through the global
 * message sink. The tables dwell on the limits where a helper changes its rule, so a changed
 * threshold shows up as a failed row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <limits>
#include <optional>
#include <string>

#include "core/numeric.h"
#include "core/platform/messages.h"

using namespace vantora;

TEST(Log10, DecimalLogarithm) {
    const struct {
        Single x;
        double atteso;
    } casi[] = {{1000.0f, 3.0}, {1.0f, 0.0}, {0.5f, -0.30102999566398120}, {1e-3f, -3.0}};
    for (const auto& c : casi) EXPECT_NEAR(Log10(c.x), c.atteso, 1e-7) << c.x;
}

// Beyond 0.999 in size the result jumps to a right angle with the sign of x: 0.9995 gives 1.5708,
// though its true arcsine is about 1.539. Arguments outside -1 to 1, where std::asin would give
// NaN, are covered by the same rule.
TEST(ArcoSeno, GuardedNearOne) {
    const struct {
        double x;
        double atteso;
    } casi[] = {
        {1.0, 1.5707963267949},
        {0.9995, 1.5707963267949},
        {-1.0, -1.5707963267949},
        {-0.9995, -1.5707963267949},
        {2.0, 1.5707963267949},
        {std::numeric_limits<double>::infinity(), 1.5707963267949},
        {0.5, 0.5235987755982989},
        {-0.5, -0.5235987755982989},
        {0.0, 0.0},
        {0.999, std::asin(0.999)},  // the limit itself is computed
    };
    for (const auto& c : casi) EXPECT_NEAR(ArcoSeno(c.x), c.atteso, 1e-13) << c.x;
}

TEST(ArcoSeno, NotANumberShowsMessageAndGivesZero) {
    RegistroMessaggi registro;
    ImpostaMessaggi(&registro);
    const double r = ArcoSeno(std::numeric_limits<double>::quiet_NaN());
    // Removed before the checks, since a failing ASSERT returns at once and the sink is a local
    // object.
    ImpostaMessaggi(nullptr);
    EXPECT_EQ(r, 0.0);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo, "Error Angolo - nan");
    EXPECT_EQ(registro.messaggi[0].titolo, "Vantora");
    EXPECT_EQ(registro.messaggi[0].pulsanti, Pulsanti::Ok);
}

TEST(RuotaPunto, TurnsAboutTheCentre) {
    // Centre, offset from it, angle in degrees (positive is counterclockwise) and expected point.
    // A quarter turn maps (dx, dy) to (-dy, dx): about (5, 5), the offset (0.5, -3) becomes (3,
    // 0.5), so the point is (8, 5.5).
    const struct {
        Single xc, yc, dx, dy, angolo;
        Single x, y;
    } casi[] = {
        {0, 0, 100, 0, 90, 0, 100},
        {0, 0, 100, 0, -90, 0, -100},
        {0, 0, 100, 0, 0, 100, 0},
        {0, 0, -100, 0, 0, -100, 0},
        {10, 20, 100, 100, 0, 110, 120},      // first quadrant
        {0, 0, -100, 100, 0, -100, 100},      // second
        {0, 0, -100, -100, 0, -100, -100},    // third
        {0, 0, 100, -100, 0, 100, -100},      // fourth
        {0, 0, 100, 100, 45, 0, 141.42136f},
        // A small part across keeps its direction: a centre 1 cm off its
        // node stays 1 cm off, beside it and not above it.
        {0, 0, 0.5f, 10, 0, 0.5f, 10},
        {0, 0, 0.5f, 0, 0, 0.5f, 0},
        {0, 0, 1, 0, 0, 1, 0},
        {0, 0, -1, 0, 0, -1, 0},
        {0, 0, -1, -5, 0, -1, -5},
        {0, 0, 1, 0, 90, 0, 1},
        {0, 0, 1, 0, 30, 0.8660254f, 0.5f},
        {5, 5, 0.5f, -3, 90, 5 + 3, 5 + 0.5f},
        {0, 0, 0, 10, 0, 0, 10},   // straight up
        {0, 0, 0, -10, 0, 0, -10},  // straight down
        {0, 0, 0, 0, 37, 0, 0},
    };
    for (const auto& c : casi) {
        // Values no row expects, so an output left unwritten fails the check.
        double x = -999, y = -999;
        RuotaPunto(c.xc, c.yc, c.dx, c.dy, c.angolo, x, y);
        EXPECT_NEAR(x, c.x, 1e-3) << c.dx << ", " << c.dy << " by " << c.angolo;
        EXPECT_NEAR(y, c.y, 1e-3) << c.dx << ", " << c.dy << " by " << c.angolo;
    }
}

TEST(Distanza, PlaneDistance) {
    const struct {
        Single x1, y1, x2, y2, atteso;
    } casi[] = {{0, 0, 3, 4, 5}, {-3, -4, 0, 0, 5}, {1, 1, 1, 1, 0}, {100, 0, 100, -250, 250}};
    for (const auto& c : casi) EXPECT_NEAR(Distanza(c.x1, c.y1, c.x2, c.y2), c.atteso, 1e-5);
}

TEST(Interpola, LinearOrMean) {
    // Two points, the abscissa wanted and the expected ordinate. The points may come in either
    // order. With abscissae 1 and 1.0005 the result is (10 + 20) / 2 = 15 even at x = 7, which
    // avoids dividing by a tiny difference; a gap of 0.0011 is interpolated as usual.
    const struct {
        double x1, y1, x2, y2, x;
        Single atteso;
    } casi[] = {
        {1, 10, 2, 20, 1.5, 15},
        {2, 20, 1, 10, 1.5, 15},
        {1, 10, 2, 20, 3, 30},   // extrapolates
        {1, 10, 2, 20, 0, 0},
        {1, 10, 1.0005, 20, 7, 15},  // abscissae within 0.001: the mean
        {1, 10, 1, 20, 1, 15},
        {0, 0, 0.0011, 1, 0.0011, 1},
    };
    for (const auto& c : casi) EXPECT_NEAR(Interpola(c.x1, c.y1, c.x2, c.y2, c.x), c.atteso, 1e-5) << c.x;
}

TEST(Scambia, AnyType) {
    int a = 1, b = 2;
    Scambia(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    std::string s = "uno", t = "due";
    Scambia(s, t);
    EXPECT_EQ(s, "due");
    EXPECT_EQ(t, "uno");
}

// Rounding to the nearest integer, with halves going to the even one, is combined with the bounds:
// 32767.5 would round to 32768 and is held at 32767. Infinities are not clamped but give no value,
// like NaN, so callers must handle an empty result.
TEST(ArrotondaIntero, HalvesToEvenClampedAndNonFiniteSkipped) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        Long minimo, massimo;
        // nullopt marks a refused input, which a plain 0 could not be told apart from.
        std::optional<Long> atteso;
    } casi[] = {
        {2.5, INT32_MIN, INT32_MAX, 2},
        {3.5, INT32_MIN, INT32_MAX, 4},
        {-2.5, INT32_MIN, INT32_MAX, -2},
        {-3.5, INT32_MIN, INT32_MAX, -4},
        {0.5, INT32_MIN, INT32_MAX, 0},
        {-0.5, INT32_MIN, INT32_MAX, 0},
        {2.4999999, INT32_MIN, INT32_MAX, 2},
        {2.5000001, INT32_MIN, INT32_MAX, 3},
        {-7.6, INT32_MIN, INT32_MAX, -8},
        {1e12, INT32_MIN, INT32_MAX, INT32_MAX},
        {-1e12, INT32_MIN, INT32_MAX, INT32_MIN},
        {40000.0, -32768, 32767, 32767},     // a 16-bit band or font size
        {-40000.0, -32768, 32767, -32768},
        {32767.5, -32768, 32767, 32767},
        {inf, INT32_MIN, INT32_MAX, std::nullopt},
        {-inf, -32768, 32767, std::nullopt},
        {std::nan(""), INT32_MIN, INT32_MAX, std::nullopt},
    };
    for (const auto& c : casi) EXPECT_EQ(ArrotondaIntero(c.v, c.minimo, c.massimo), c.atteso) << c.v;
    EXPECT_EQ(ArrotondaIntero(4.5), 4);  // default bounds: the 32-bit range
}
