// Small numeric routines shared by the readers, the solvers and the views.
#pragma once

#include <limits>
#include <optional>
#include <utility>

#include "core/types.h"

namespace vantora {

// Radians per degree as the whole system uses it: degrees times the factor
// give radians, radians divided by it give degrees.
inline constexpr double kRadianteGrado = 0.017453292519943278;
// pi / 2 as the system uses it.
inline constexpr double kMezzoPiGreco = 1.5707963267949;

// Decimal logarithm ln x / ln 10, double precision; x must be positive.
double Log10(Single x);

// Arcsine in radians: pi/2 above 0.999, -pi/2 below -0.999, otherwise
// arctan(x / sqrt(1 - x^2)). An argument that is not a number shows the
// message "Error Angolo - " followed by the argument and gives 0 (a trapped
// error, SegnalaErroreTrappato).
double ArcoSeno(double x);

// The point at offset (dx, dy) from the centre (xc, yc), turned about the
// centre by `angolo` degrees, counter-clockwise with the y axis up. The
// offset keeps its own direction however small its part across. The centre
// and the point are plan positions (double precision): the offset is turned
// on its own and only then added to the centre, so a centre far from the
// origin gives the point it gives at the origin, moved with it.
void RuotaPunto(double xc, double yc, Single dx, Single dy, Single angolo, double& outX, double& outY);

// A plan position derived by a calculation (a corner turned about its node,
// a centroid, an axis moved off the corners) held to the sixth decimal of a
// cm: the project archive writes six decimals, and gives such a position
// back exactly (the nearest double to its text), as it gives back the
// positions read from the files. A value beyond 9e9 cm, or not finite, is
// left as it is.
double PosizioneArchiviabile(double v);

// A real turned into an integer for a pixel, a font size or a band: the
// nearest integer, halves to the even one (2.5 gives 2, 3.5 gives 4),
// clamped to [minimo, massimo]. Nothing for NaN or infinity: the caller
// skips what it would have drawn (converting them is undefined).
std::optional<Long> ArrotondaIntero(double v, Long minimo = std::numeric_limits<Long>::min(),
                                    Long massimo = std::numeric_limits<Long>::max());

// Exchanges the two values.
template <typename T>
void Scambia(T& a, T& b) {
    using std::swap;
    swap(a, b);
}

// Distance of two plan positions, their differences formed in double.
Single Distanza(double x1, double y1, double x2, double y2);

// Linear interpolation at x between (x1, y1) and (x2, y2), extrapolating
// outside; the mean of y1 and y2 when the abscissae are within 0.001.
Single Interpola(double x1, double y1, double x2, double y2, double x);

}  // namespace vantora
