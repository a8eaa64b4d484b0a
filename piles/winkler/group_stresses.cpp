#include "piles/winkler/group_stresses.h"

#include <cmath>

#include "core/checked_math.h"

namespace vantora {

namespace {

// Reciprocal powers of one distance, formed with one checked division.
struct Potenze {
    double r1, r2, r3, r5, r7;
    explicit Potenze(double d) {
        r1 = Dividi(1.0, d);
        r2 = r1 * r1;
        r3 = r2 * r1;
        r5 = r3 * r2;
        r7 = r5 * r2;
    }
};

void VerificaNu(double nu) {
    // 1 - nu divides both coefficients; nu >= 1 (or not a number) is no soil.
    if (!(nu < 1.0)) throw ErroreCalcolo(nu == 1.0 ? kErroreDivisione : kErroreArgomento);
}

// Tip load: the negative of Mindlin's vertical stress (tension positive)
// under a point load at the depth L, times L^2 / Q.
double Punta(double nu, double m, const Potenze& a, const Potenze& b) {
    const double c = 1.0 - 2.0 * nu;
    const double m1 = m - 1.0;
    const double p1 = m + 1.0;
    const double parentesi = 3.0 * (5.0 * m - 1.0) * p1 * b.r5 - 3.0 * (3.0 - 4.0 * nu) * m * p1 * p1 * b.r5 -
                             30.0 * m * p1 * p1 * p1 * b.r7 + c * m1 * b.r3 - c * m1 * a.r3 -
                             3.0 * m1 * m1 * m1 * a.r5;
    return Finito(-Dividi(parentesi, kOttoPiGeddes * (1.0 - nu)));
}

// Shaft load growing linearly with depth: the negative of Geddes' solution
// (Mindlin's stress integrated along 0..L), times L^2 / Q.
double Laterale(double nu, double n, double m, double F, double A, double B, const Potenze& f, const Potenze& a,
                const Potenze& b) {
    const double c = 1.0 - 2.0 * nu;
    const double dn = 2.0 - nu;
    const double n2 = n * n;
    const double q = m * m * Dividi(1.0, n2);  // (m / n)^2
    const double m1 = m - 1.0;
    const double p1 = m + 1.0;
    const double m3 = m * m * m;
    const double p3 = p1 * p1 * p1;
    const double im = Dividi(1.0, m + F);
    double s = m1 * m1 * m1 * a.r3;                                        // 1
    s += n2 * m * a.r3;                                                    // 2
    s += 2.0 * c * m3 * Dividi(1.0, n2) * f.r1;                            // 3
    s += -8.0 * dn * m * f.r1;                                             // 4
    s += 2.0 * dn * (4.0 * m + 1.0) * b.r1;                                // 5
    s += -2.0 * dn * a.r1;                                                 // 6
    s += -2.0 * c * q * p1 * b.r1;                                         // 7
    s += p3 * b.r3;                                                        // 8
    s += (4.0 * m3 + 4.0 * nu * n2 * m - 15.0 * n2 * m) * b.r3;            // 9
    s += -2.0 * (2.0 * nu + 5.0) * q * p3 * b.r3;                          // 10
    s += (2.0 * (7.0 - 2.0 * nu) * n2 * m - 6.0 * m3) * f.r3;              // 11
    s += 2.0 * (2.0 * nu + 5.0) * q * m3 * f.r3;                           // 12
    s += 6.0 * n2 * m * (n2 - m * m) * b.r5;                               // 13
    s += 12.0 * q * p3 * p1 * p1 * b.r5;                                   // 14
    s += -12.0 * q * m3 * m * m * f.r5;                                    // 15
    s += -6.0 * n2 * m * (n2 - m * m) * f.r5;                              // 16
    s += -2.0 * dn * Logaritmo(((m + A - 1.0) * im) * ((m + B + 1.0) * im));  // 17
    return Finito(-Dividi(s, kQuattroPiGeddes * (1.0 - nu)));
}

}  // namespace

double CoefficientiGeddes(std::string_view tipo, double nu, double n, double m, double F, double A, double B) {
    if (tipo == "Punta") {
        VerificaNu(nu);
        return Punta(nu, m, Potenze(A), Potenze(B));
    }
    if (tipo == "Laterale") {
        VerificaNu(nu);
        return Laterale(nu, n, m, F, A, B, Potenze(F), Potenze(A), Potenze(B));
    }
    return 0.0;
}

CoppiaGeddes CoefficientiGeddesPuntaLaterale(double nu, double n, double m) {
    VerificaNu(nu);
    const double n2 = n * n;
    const double F = std::sqrt(m * m + n2);
    const double A = std::sqrt((m - 1.0) * (m - 1.0) + n2);
    const double B = std::sqrt((m + 1.0) * (m + 1.0) + n2);
    const Potenze a(A), b(B), f(F);
    return {Punta(nu, m, a, b), Laterale(nu, n, m, F, A, B, f, a, b)};
}

}  // namespace vantora
