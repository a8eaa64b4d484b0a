// Geddes' coefficients against Mindlin's point load in the elastic
// half-space, written here from the textbook form: the tip coefficient is
// Mindlin's vertical stress under a point load at the tip depth; the shaft
// coefficient is the same stress integrated along the pile with an
// intensity 2 c / L^2 (linear growth, unit total load).
#include "piles/winkler/group_stresses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "core/checked_math.h"

using namespace vantora;

namespace {

// Mindlin (1936): vertical stress, tension positive, at (r, z) under a
// vertical point load P acting downwards at depth c.
double MindlinSigmaZ(double P, double nu, double r, double z, double c) {
    const double R1 = std::sqrt(r * r + (z - c) * (z - c));
    const double R2 = std::sqrt(r * r + (z + c) * (z + c));
    const double k = 1.0 - 2.0 * nu;
    const double b = -k * (z - c) / std::pow(R1, 3) + k * (z - c) / std::pow(R2, 3) -
                     3.0 * std::pow(z - c, 3) / std::pow(R1, 5) -
                     3.0 * (3.0 - 4.0 * nu) * z * (z + c) * (z + c) / std::pow(R2, 5) +
                     3.0 * c * (z + c) * (5.0 * z - c) / std::pow(R2, 5) -
                     30.0 * c * z * std::pow(z + c, 3) / std::pow(R2, 7);
    return P / (8.0 * std::numbers::pi * (1.0 - nu)) * b;
}

double SimpsonAdattivo(const std::function<double(double)>& f, double a, double b, double fa, double fm, double fb,
                       double intero, double tol, int profondita) {
    const double m = 0.5 * (a + b);
    const double lm = 0.5 * (a + m), rm = 0.5 * (m + b);
    const double flm = f(lm), frm = f(rm);
    const double sx = (m - a) / 6.0 * (fa + 4.0 * flm + fm);
    const double dx = (b - m) / 6.0 * (fm + 4.0 * frm + fb);
    if (profondita <= 0 || std::fabs(sx + dx - intero) <= 15.0 * tol) return sx + dx + (sx + dx - intero) / 15.0;
    return SimpsonAdattivo(f, a, m, fa, flm, fm, sx, tol / 2, profondita - 1) +
           SimpsonAdattivo(f, m, b, fm, frm, fb, dx, tol / 2, profondita - 1);
}

double Integra(const std::function<double(double)>& f, double a, double b) {
    const double fa = f(a), fb = f(b), fm = f(0.5 * (a + b));
    return SimpsonAdattivo(f, a, b, fa, fm, fb, (b - a) / 6.0 * (fa + 4.0 * fm + fb), 1e-14, 40);
}

constexpr double kL = 1500.0;  // any tip depth: the coefficients are dimensionless

double KpOracolo(double nu, double n, double m) { return -MindlinSigmaZ(1.0, nu, n * kL, m * kL, kL) * kL * kL; }

double KsOracolo(double nu, double n, double m) {
    const auto f = [&](double c) { return 2.0 * c / (kL * kL) * MindlinSigmaZ(1.0, nu, n * kL, m * kL, c); };
    return -Integra(f, 0.0, kL) * kL * kL;
}

double Geddes(const char* tipo, double nu, double n, double m) {
    const double F = std::sqrt(m * m + n * n);
    const double A = std::sqrt((m - 1) * (m - 1) + n * n);
    const double B = std::sqrt((m + 1) * (m + 1) + n * n);
    return CoefficientiGeddes(tipo, nu, n, m, F, A, B);
}

struct Punto {
    double nu, n, m;
    double kp, ks;  // published to six decimals; NaN when not published
};

}  // namespace

TEST(CoefficientiGeddes, AgreeWithMindlinPointLoadAndItsIntegralAlongTheShaft) {
    const double nd = std::nan("");
    const Punto punti[] = {
        {0.3, 0.5, 1.2, 0.130487, 0.219791},
        {0.3, 0.2, 2.0, 0.220401, 0.165081},
        {0.3, 1.0, 1.0, 0.046366, 0.061629},
        {0.25, 0.3, 1.5, nd, nd},
        {0.45, 2.0, 3.0, nd, nd},
        {0.0, 0.7, 1.05, nd, nd},
        {0.49, 0.05, 4.0, nd, nd},
    };
    for (const Punto& p : punti) {
        SCOPED_TRACE("nu " + std::to_string(p.nu) + ", n " + std::to_string(p.n) + ", m " + std::to_string(p.m));
        const double kp = Geddes("Punta", p.nu, p.n, p.m);
        const double ks = Geddes("Laterale", p.nu, p.n, p.m);
        const double kpO = KpOracolo(p.nu, p.n, p.m);
        const double ksO = KsOracolo(p.nu, p.n, p.m);
        EXPECT_NEAR(kp, kpO, 1e-6 * std::fabs(kpO));
        EXPECT_NEAR(ks, ksO, 1e-6 * std::fabs(ksO));
        if (!std::isnan(p.kp)) {
            EXPECT_NEAR(kp, p.kp, 5e-7);
            EXPECT_NEAR(ks, p.ks, 5e-7);
        }
        // Both at once give exactly the two separate values.
        const CoppiaGeddes c = CoefficientiGeddesPuntaLaterale(p.nu, p.n, p.m);
        EXPECT_EQ(c.Kp, kp);
        EXPECT_EQ(c.Ks, ks);
    }
}

TEST(CoefficientiGeddes, OtherKindGivesZeroAndAnInvalidSoilIsReportedNotComputed) {
    EXPECT_EQ(Geddes("Bulbo", 0.3, 0.5, 1.2), 0.0);
    EXPECT_EQ(Geddes("punta", 0.3, 0.5, 1.2), 0.0);  // the kind is matched exactly
    EXPECT_EQ(Geddes("", 0.3, 0.5, 1.2), 0.0);
    EXPECT_EQ(Geddes("Bulbo", 1.0, 0.0, 1.0), 0.0);  // nothing is formed for another kind

    struct Errato {
        const char* cosa;
        const char* tipo;
        double nu, n, m;
        int numero;
    };
    const Errato errati[] = {
        {"nu = 1, tip", "Punta", 1.0, 0.5, 1.2, kErroreDivisione},
        {"nu = 1, shaft", "Laterale", 1.0, 0.5, 1.2, kErroreDivisione},
        {"nu > 1", "Punta", 1.2, 0.5, 1.2, kErroreArgomento},
        {"nu not a number", "Laterale", std::nan(""), 0.5, 1.2, kErroreArgomento},
        {"n = 0, shaft", "Laterale", 0.3, 0.0, 1.2, kErroreDivisione},
    };
    for (const Errato& e : errati) {
        SCOPED_TRACE(e.cosa);
        try {
            Geddes(e.tipo, e.nu, e.n, e.m);
            ADD_FAILURE() << "no error";
        } catch (const ErroreCalcolo& x) {
            EXPECT_EQ(x.numero(), e.numero);
        }
    }
}
