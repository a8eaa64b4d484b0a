// An independent strain-compatibility computation of a circular
// reinforced-concrete section for the tests, written from the laws of the
// codes of practice and not from the section check's own routines:
//  - concrete, parabola-rectangle without tensile strength reaching
//    fcd = 0.85·f'cd (f'cd = fck/γc, or fck/FC for an existing material),
//    integrated over the circular segments in closed form;
//  - steel, elastic-perfectly plastic (Es, ±fyd), the bars one by one, each
//    displacing the concrete it occupies;
//  - the ultimate plane at a given axial force found by bisection on the
//    depth x of the neutral axis below the most compressed fibre: the most
//    tensioned bar at −εud while x is small, then the top fibre at εcu down
//    to x = D, then the fibre at (1 − εc2/εcu)·D at εc2 (the section wholly
//    compressed, towards the uniform strain εc2).
// Units: cm, cm², MPa; forces in kN (compression positive), moments in kN·m.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vantora::prova {

// Long-term factor on the concrete's design strength.
inline constexpr double kAlfaCC = 0.85;

// One bar: centre from the corner of the square circumscribing the section.
struct BarraEsatta {
    double x = 0, y = 0, area = 0;
};

struct SezioneEsatta {
    double R = 0;                     // cm
    std::vector<BarraEsatta> barre;
    double fcdPrimo = 0;              // f'cd, MPa: the law reaches kAlfaCC·f'cd
    double fyd = 0;                   // MPa
    double Es = 206000;               // MPa
    double ec2 = 0.002, ecu = 0.0035, eud = 0.0675;
};

// Plane of strains along the direction `angolo` (towards the most compressed
// fibre): ε(s) = epsTop − k·(R − s), s the coordinate from the centre.
struct PianoEsatto {
    double angolo = 0, epsTop = 0, k = 0;
};

struct RisultanteEsatta {
    double N = 0, Mx = 0, My = 0;
};

// n bars of diameter fi (mm) on the circle through their centres, radius
// (D − 2·(fiStaffe/10 + cover + fi/20))/2, bar 0 on the side of small x,
// counter-clockwise.
inline std::vector<BarraEsatta> BarreSulCerchio(int n, double D, double fi, double copriferro, double fiStaffe) {
    const double r = (D - 2 * (fiStaffe / 10 + copriferro + fi / 20)) / 2;
    std::vector<BarraEsatta> b;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        b.push_back({D / 2 - r * std::cos(a), D / 2 - r * std::sin(a), std::numbers::pi * fi * fi / 400});
    }
    return b;
}

// ∫ 2·s^k·√(R² − s²) ds, the moments of the strips of the circle.
inline double PrimitivaCerchio(int k, double R, double s) {
    s = std::clamp(s, -R, R);
    const double q = std::sqrt(std::max(R * R - s * s, 0.0));
    const double a = std::asin(s / R);
    switch (k) {
        case 0: return s * q + R * R * a;
        case 1: return -2.0 / 3.0 * q * q * q;
        case 2: return s / 4.0 * (2 * s * s - R * R) * q + R * R * R * R / 4.0 * a;
        default: return -2.0 / 3.0 * s * s * q * q * q - 4.0 / 15.0 * std::pow(q, 5);
    }
}

inline double IntegraleCerchio(int k, double R, double a, double b) {
    return PrimitivaCerchio(k, R, b) - PrimitivaCerchio(k, R, a);
}

inline double TensioneCalcestruzzoEsatta(const SezioneEsatta& d, double e) {
    const double fc = kAlfaCC * d.fcdPrimo;
    if (e <= 0) return 0;
    if (e >= d.ec2) return fc;
    return fc * (2 * e / d.ec2 - e * e / (d.ec2 * d.ec2));
}

inline RisultanteEsatta RisultantiEsatte(const SezioneEsatta& d, const PianoEsatto& p) {
    const double R = d.R;
    const double ec2 = d.ec2;
    const double f = kAlfaCC * d.fcdPrimo;
    const double k = p.k;
    const double alfa = p.epsTop - k * R;  // ε(s) = alfa + k·s
    double n = 0, m = 0;
    if (k <= 0) {
        n = TensioneCalcestruzzoEsatta(d, p.epsTop) * std::numbers::pi * R * R;
    } else {
        const double s0 = -alfa / k, s1 = (ec2 - alfa) / k;
        // Plateau above the εc2 fibre.
        double a = std::max(-R, s1), b = R;
        if (a < b) {
            n += f * IntegraleCerchio(0, R, a, b);
            m += f * IntegraleCerchio(1, R, a, b);
        }
        // Parabola between the neutral axis and the εc2 fibre: σ = c0 + c1·s + c2·s².
        a = std::max(-R, s0);
        b = std::min(R, s1);
        if (a < b) {
            const double c0 = f * (2 * alfa / ec2 - alfa * alfa / (ec2 * ec2));
            const double c1 = f * (2 * k / ec2 - 2 * alfa * k / (ec2 * ec2));
            const double c2 = -f * k * k / (ec2 * ec2);
            n += c0 * IntegraleCerchio(0, R, a, b) + c1 * IntegraleCerchio(1, R, a, b) +
                 c2 * IntegraleCerchio(2, R, a, b);
            m += c0 * IntegraleCerchio(1, R, a, b) + c1 * IntegraleCerchio(2, R, a, b) +
                 c2 * IntegraleCerchio(3, R, a, b);
        }
    }
    const double c = std::cos(p.angolo), s = std::sin(p.angolo);
    double mx = m * c, my = m * s;
    for (const BarraEsatta& bar : d.barre) {
        const double x = bar.x - R, y = bar.y - R;
        const double e = alfa + k * (x * c + y * s);
        const double fb = bar.area * (std::clamp(d.Es * e, -d.fyd, d.fyd) - TensioneCalcestruzzoEsatta(d, e));
        n += fb;
        mx += fb * x;
        my += fb * y;
    }
    return {n * 0.1, mx * 0.001, my * 0.001};
}

// The ultimate plane with the side of large x compressed whose neutral axis
// lies at depth x below the most compressed fibre.
inline PianoEsatto PianoUltimoEsatto(const SezioneEsatta& d, double x) {
    const double h = 2 * d.R;
    // The tension pivot: the most tensioned bar, the opposite fibre without bars.
    double dA = h;
    if (!d.barre.empty()) {
        dA = 0;
        for (const BarraEsatta& b : d.barre) dA = std::max(dA, d.R - (b.x - d.R));
    }
    const double xLim = dA * d.ecu / (d.ecu + d.eud);
    PianoEsatto p;
    if (x <= xLim) {
        p.k = d.eud / (dA - x);
        p.epsTop = p.k * x;
    } else if (x <= h) {
        p.epsTop = d.ecu;
        p.k = d.ecu / x;
    } else {
        // εc2 at depth (1 − εc2/εcu)·h: k·(x − (1 − εc2/εcu)·h) = εc2.
        p.k = d.ec2 / (x - (1 - d.ec2 / d.ecu) * h);
        p.epsTop = p.k * x;
    }
    return p;
}

// The resisting moment (kN·m, about the y axis, the side of large x
// compressed) at the axial force n (kN, compression positive). The axial
// force grows with x: x is bisected up to D, then y = D/x from 1 down to 0
// (the uniform strain εc2).
inline double MomentoUltimoEsatto(const SezioneEsatta& d, double n) {
    const double h = 2 * d.R;
    auto sforzo = [&](double x) { return RisultantiEsatte(d, PianoUltimoEsatto(d, x)).N; };
    double x = 0;
    if (sforzo(h) >= n) {
        double lo = 0, hi = h;
        for (int i = 0; i < 200; ++i) (sforzo(0.5 * (lo + hi)) > n ? hi : lo) = 0.5 * (lo + hi);
        x = 0.5 * (lo + hi);
    } else {
        double lo = 0, hi = 1;  // y = D/x
        for (int i = 0; i < 200; ++i) (sforzo(h / (0.5 * (lo + hi))) > n ? lo : hi) = 0.5 * (lo + hi);
        x = h / (0.5 * (lo + hi));
    }
    return RisultantiEsatte(d, PianoUltimoEsatto(d, x)).Mx;
}

}  // namespace vantora::prova
