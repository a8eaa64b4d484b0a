#include "piles/sections/section_solver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantora {

namespace {

constexpr double kPi = std::numbers::pi;

// MPa·cm² to kN and MPa·cm³ to kN·m.
constexpr double kForzaKN = 0.1;
constexpr double kMomentoKNm = 0.001;

// Strips of each compressed zone of the concrete.
constexpr int kStrisce = 16;

// Abscissae and weights of the Gauss–Legendre rule on [−1, 1], by Newton's
// iteration on the Legendre polynomial.
struct RegolaGauss {
    std::array<double, kStrisce> x{};
    std::array<double, kStrisce> w{};
};

RegolaGauss CostruisciRegola() {
    RegolaGauss g;
    constexpr int n = kStrisce;
    for (int i = 0; i < (n + 1) / 2; ++i) {
        double z = std::cos(kPi * (i + 0.75) / (n + 0.5));
        double dp = 0;
        for (int it = 0; it < 100; ++it) {
            double p0 = 1;
            double p1 = z;
            for (int j = 2; j <= n; ++j) {
                const double p2 = ((2.0 * j - 1.0) * z * p1 - (j - 1.0) * p0) / j;
                p0 = p1;
                p1 = p2;
            }
            dp = n * (z * p1 - p0) / (z * z - 1.0);
            const double dz = p1 / dp;
            z -= dz;
            if (std::fabs(dz) < 1e-16) break;
        }
        // Recompute the derivative at the converged abscissa for the weight.
        double p0 = 1;
        double p1 = z;
        for (int j = 2; j <= n; ++j) {
            const double p2 = ((2.0 * j - 1.0) * z * p1 - (j - 1.0) * p0) / j;
            p0 = p1;
            p1 = p2;
        }
        dp = n * (z * p1 - p0) / (z * z - 1.0);
        const double w = 2.0 / ((1.0 - z * z) * dp * dp);
        g.x[static_cast<std::size_t>(i)] = -z;
        g.x[static_cast<std::size_t>(n - 1 - i)] = z;
        g.w[static_cast<std::size_t>(i)] = w;
        g.w[static_cast<std::size_t>(n - 1 - i)] = w;
    }
    return g;
}

const RegolaGauss& Regola() {
    static const RegolaGauss regola = CostruisciRegola();
    return regola;
}

// An angle brought into (−π, π].
double Scarto(double a) {
    while (a > kPi) a -= 2 * kPi;
    while (a <= -kPi) a += 2 * kPi;
    return a;
}

bool Finito(double x) { return std::isfinite(x); }

// Parameter steps of the bisections: the interval [0, 1] of one pivot range
// is halved until it is below 1e-13, and never more than this.
constexpr int kMaxBisezioni = 80;
// Tolerance on the direction of the resisting moment, rad.
constexpr double kTolleranzaDirezione = 1e-11;

}  // namespace

LimitiDeformazione LimitiDeformazioneNormativa(Integer normativa) {
    if (normativa == 0) return {0.002, 0.0035, 0.010};
    return {0.002, 0.0035, 0.0675};
}

std::string TestoEsitoSezione(EsitoSezione esito, bool inglese) {
    switch (esito) {
        case EsitoSezione::Pronta: return {};
        case EsitoSezione::RaggioNonValido:
            return inglese ? "Section radius not positive" : "Raggio della sezione non positivo";
        case EsitoSezione::TroppeBarre:
            return (inglese ? "More bars than the maximum of " : "Barre oltre il massimo di ") +
                   std::to_string(kMaxBarreSezione);
        case EsitoSezione::BarraNonValida:
            return inglese ? "Bar position or area not valid" : "Posizione o area di una barra non valida";
        case EsitoSezione::CalcestruzzoNonValido:
            return inglese ? "Design strength of the concrete not positive"
                           : "Resistenza di progetto del calcestruzzo non positiva";
        case EsitoSezione::AcciaioNonValido:
            return inglese ? "Design strength or modulus of the steel not positive"
                           : "Resistenza di progetto o modulo dell'acciaio non positivi";
        case EsitoSezione::LimitiNonValidi:
            return inglese ? "Strain limits not valid" : "Limiti di deformazione non validi";
    }
    return {};
}

EsitoSezione SolutoreSezioneCircolare::Imposta(DatiSezioneCircolare dati) {
    Svuota();
    if (!Finito(dati.Raggio) || dati.Raggio <= 0) return EsitoSezione::RaggioNonValido;
    if (dati.Barre.size() > static_cast<std::size_t>(kMaxBarreSezione)) return EsitoSezione::TroppeBarre;
    for (const BarraSezione& b : dati.Barre) {
        if (!Finito(b.X) || !Finito(b.Y) || !Finito(b.Area) || b.Area < 0) return EsitoSezione::BarraNonValida;
    }
    if (!Finito(dati.Fcd) || dati.Fcd <= 0) return EsitoSezione::CalcestruzzoNonValido;
    if (!Finito(dati.Fyd) || dati.Fyd <= 0 || !Finito(dati.Es) || dati.Es <= 0) return EsitoSezione::AcciaioNonValido;
    const LimitiDeformazione& l = dati.Limiti;
    if (!Finito(l.Ec2) || !Finito(l.Ecu) || !Finito(l.Eud) || l.Ec2 <= 0 || l.Ecu < l.Ec2 || l.Eud <= 0)
        return EsitoSezione::LimitiNonValidi;

    dati_ = std::move(dati);
    pronto_ = true;
    nMassimo_ = Risultanti({0, dati_.Limiti.Ec2, 0}).N;
    nMinimo_ = Risultanti({0, -dati_.Limiti.Eud, 0}).N;
    scalaMomento_ = std::max(nMassimo_, 1e-6) * dati_.Raggio * 0.01;
    if (!Finito(nMassimo_) || !Finito(nMinimo_) || !Finito(scalaMomento_)) {
        // Sizes beyond any section: the resultants overflow.
        Svuota();
        return EsitoSezione::RaggioNonValido;
    }
    return EsitoSezione::Pronta;
}

void SolutoreSezioneCircolare::Svuota() {
    dati_ = DatiSezioneCircolare{};
    pronto_ = false;
    nMassimo_ = 0;
    nMinimo_ = 0;
    scalaMomento_ = 0;
}

double SolutoreSezioneCircolare::TensioneCalcestruzzo(double eps) const {
    if (eps <= 0) return 0;
    const double fcd = kFattoreLungaDurata * dati_.Fcd;
    const double ec2 = dati_.Limiti.Ec2;
    if (eps >= ec2) return fcd;
    const double r = 1.0 - eps / ec2;
    return fcd * (1.0 - r * r);
}

double SolutoreSezioneCircolare::TensioneAcciaio(double eps) const {
    return std::clamp(dati_.Es * eps, -dati_.Fyd, dati_.Fyd);
}

// Force (MPa·cm²) and moment about the centre along the strain gradient
// (MPa·cm³) of the concrete for ε(s) = epsSup − curvatura·(R − s).
void SolutoreSezioneCircolare::IntegraCalcestruzzo(double epsSup, double curvatura, double& n, double& m) const {
    const double r = dati_.Raggio;
    n = 0;
    m = 0;
    if (!(curvatura > 0)) {
        n = TensioneCalcestruzzo(epsSup) * kPi * r * r;
        return;
    }
    // Fibres where the law changes: the neutral axis and the εc2 fibre.
    const double sNeutro = r - epsSup / curvatura;
    const double sPicco = r - (epsSup - dati_.Limiti.Ec2) / curvatura;
    const RegolaGauss& g = Regola();
    auto zona = [&](double a, double b) {
        a = std::clamp(a, -r, r);
        b = std::clamp(b, -r, r);
        if (!(b > a)) return;
        const double fa = std::asin(a / r);
        const double fb = std::asin(b / r);
        const double meta = 0.5 * (fb - fa);
        const double centro = 0.5 * (fb + fa);
        for (int i = 0; i < kStrisce; ++i) {
            const double fi = centro + meta * g.x[static_cast<std::size_t>(i)];
            const double seno = std::sin(fi);
            const double coseno = std::cos(fi);
            const double s = r * seno;
            const double sigma = TensioneCalcestruzzo(epsSup - curvatura * (r - s));
            const double area = g.w[static_cast<std::size_t>(i)] * meta * 2.0 * r * r * coseno * coseno;
            n += sigma * area;
            m += sigma * s * area;
        }
    };
    zona(sPicco, r);        // plateau: εc2 ≤ ε ≤ εcu
    zona(sNeutro, sPicco);  // parabola: 0 ≤ ε ≤ εc2
}

PuntoResistente SolutoreSezioneCircolare::Risultanti(const PianoDeformazione& piano) const {
    PuntoResistente p;
    p.Piano = piano;
    if (!pronto_) return p;
    const double r = dati_.Raggio;
    const double c = std::cos(piano.Angolo);
    const double s = std::sin(piano.Angolo);
    double n = 0;
    double m = 0;
    IntegraCalcestruzzo(piano.EpsSuperiore, piano.Curvatura, n, m);
    double mx = m * c;
    double my = m * s;
    for (const BarraSezione& b : dati_.Barre) {
        const double x = b.X - r;
        const double y = b.Y - r;
        const double eps = piano.EpsSuperiore - piano.Curvatura * (r - (x * c + y * s));
        const double f = b.Area * (TensioneAcciaio(eps) - TensioneCalcestruzzo(eps));
        n += f;
        mx += f * x;
        my += f * y;
    }
    p.N = n * kForzaKN;
    p.Mx = mx * kMomentoKNm;
    p.My = my * kMomentoKNm;
    return p;
}

// Depth below the most compressed fibre of the tension pivot: the most
// tensioned bar, at least the centre; the opposite fibre without bars.
double SolutoreSezioneCircolare::ProfonditaPivotA(double angolo) const {
    const double r = dati_.Raggio;
    const double c = std::cos(angolo);
    const double s = std::sin(angolo);
    bool trovata = false;
    double sMinimo = 0;
    for (const BarraSezione& b : dati_.Barre) {
        if (!(b.Area > 0)) continue;
        const double sb = (b.X - r) * c + (b.Y - r) * s;
        if (!trovata || sb < sMinimo) sMinimo = sb;
        trovata = true;
    }
    if (!trovata) return 2 * r;
    return std::max(r - sMinimo, r);
}

PianoDeformazione SolutoreSezioneCircolare::PianoUltimo(double angolo, double t) const {
    const LimitiDeformazione& l = dati_.Limiti;
    const double h = 2 * dati_.Raggio;
    const double dA = ProfonditaPivotA(angolo);
    PianoDeformazione p;
    p.Angolo = angolo;
    t = std::clamp(t, 0.0, 3.0);
    if (t <= 1) {
        // Tension pivot: the most tensioned bar at −εud.
        p.EpsSuperiore = -l.Eud + t * (l.Ecu + l.Eud);
        p.Curvatura = (p.EpsSuperiore + l.Eud) / dA;
    } else if (t <= 2) {
        // Crushing pivot: the top fibre at εcu.
        const double epsFondo1 = std::min(l.Ecu - (l.Ecu + l.Eud) * h / dA, 0.0);
        const double epsFondo = epsFondo1 * (2.0 - t);
        p.EpsSuperiore = l.Ecu;
        p.Curvatura = (l.Ecu - epsFondo) / h;
    } else {
        // Whole section compressed: the fibre at (1 − εc2/εcu)·h at εc2.
        const double epsFondo = (t - 2.0) * l.Ec2;
        p.EpsSuperiore = l.Ec2 + (l.Ec2 - epsFondo) * (l.Ecu / l.Ec2 - 1.0);
        p.Curvatura = (p.EpsSuperiore - epsFondo) / h;
    }
    return p;
}

std::optional<PuntoResistente> SolutoreSezioneCircolare::EquilibrioInDirezione(double angolo, double n) const {
    if (!pronto_ || !Finito(n) || !Finito(angolo)) return std::nullopt;
    if (n > nMassimo_ || n < nMinimo_) return std::nullopt;
    // The axial force grows along each pivot range; the first range that
    // brackets n is bisected.
    double nInizio = nMinimo_;
    for (int k = 0; k < 3; ++k) {
        const double nFine = k == 2 ? nMassimo_ : Risultanti(PianoUltimo(angolo, k + 1.0)).N;
        if (nInizio <= n && n <= nFine) {
            double basso = k;
            double alto = k + 1.0;
            for (int it = 0; it < kMaxBisezioni && alto - basso > 1e-13; ++it) {
                const double medio = 0.5 * (basso + alto);
                if (Risultanti(PianoUltimo(angolo, medio)).N < n)
                    basso = medio;
                else
                    alto = medio;
            }
            return Risultanti(PianoUltimo(angolo, 0.5 * (basso + alto)));
        }
        nInizio = nFine;
    }
    return std::nullopt;
}

// Angle between the moment of the ultimate state at (angolo, n) and the
// direction fi; 0 when that moment vanishes.
std::optional<double> SolutoreSezioneCircolare::ScartoDirezione(double angolo, double n, double fi,
                                                                PuntoResistente& punto) const {
    const auto p = EquilibrioInDirezione(angolo, n);
    if (!p) return std::nullopt;
    punto = *p;
    if (std::hypot(p->Mx, p->My) <= 1e-12 * scalaMomento_) return 0.0;
    return Scarto(std::atan2(p->My, p->Mx) - fi);
}

// Refines the neutral-axis direction between a and b, whose direction errors
// ea and eb have opposite signs (Illinois variant of the false position).
std::optional<PuntoResistente> SolutoreSezioneCircolare::AffinaDirezione(double n, double fi, double a, double ea,
                                                                          double b, double eb) const {
    PuntoResistente punto;
    PuntoResistente migliore;
    double scartoMigliore = 1e300;
    for (int it = 0; it < 200; ++it) {
        double m = b - eb * (b - a) / (eb - ea);
        const double lo = std::min(a, b);
        const double hi = std::max(a, b);
        if (!(m > lo && m < hi)) m = 0.5 * (a + b);
        const auto e = ScartoDirezione(m, n, fi, punto);
        if (!e) return std::nullopt;
        if (std::fabs(*e) < scartoMigliore) {
            scartoMigliore = std::fabs(*e);
            migliore = punto;
        }
        if (std::fabs(*e) <= kTolleranzaDirezione || hi - lo < 1e-13) return migliore;
        if (*e * eb < 0) {
            a = b;
            ea = eb;
        } else {
            ea *= 0.5;
        }
        b = m;
        eb = *e;
    }
    return migliore;
}

std::optional<PuntoResistente> SolutoreSezioneCircolare::MomentoResistente(double n, double mx, double my) const {
    if (!pronto_ || !Finito(mx) || !Finito(my)) return std::nullopt;
    const double fi = std::atan2(my, mx);
    PuntoResistente punto;
    const auto e0 = ScartoDirezione(fi, n, fi, punto);
    if (!e0) return std::nullopt;
    if (std::fabs(*e0) <= kTolleranzaDirezione) return punto;
    // The moment turns with the neutral axis: step against the error until
    // its sign changes, at most a quarter turn away.
    double a = fi;
    double ea = *e0;
    double passo = -*e0;
    for (int it = 0; it < 40 && std::fabs(passo) <= kPi / 2; ++it) {
        const double b = fi + passo;
        const auto eb = ScartoDirezione(b, n, fi, punto);
        if (!eb) return std::nullopt;
        if (std::fabs(*eb) <= kTolleranzaDirezione) return punto;
        if (*eb * ea < 0) return AffinaDirezione(n, fi, a, ea, b, *eb);
        a = b;
        ea = *eb;
        passo *= 2;
    }
    return std::nullopt;
}

std::optional<PuntoResistente> SolutoreSezioneCircolare::MomentoResistenteScansione(double n, double mx,
                                                                                    double my) const {
    if (!pronto_ || !Finito(mx) || !Finito(my)) return std::nullopt;
    const double fi = std::atan2(my, mx);
    constexpr int kPassi = 72;
    std::optional<PuntoResistente> migliore;
    double scartoMigliore = 1e300;
    std::optional<double> ePrec;
    double aPrec = 0;
    for (int j = 0; j <= kPassi; ++j) {
        const double a = fi - kPi + 2 * kPi * j / kPassi;
        PuntoResistente punto;
        const auto e = ScartoDirezione(a, n, fi, punto);
        if (!e) return std::nullopt;
        if (std::fabs(*e) < scartoMigliore) {
            scartoMigliore = std::fabs(*e);
            migliore = punto;
        }
        // A change of sign from below to above (not the jump at ±π).
        if (ePrec && *ePrec < 0 && *e > 0 && *e - *ePrec < kPi) {
            const auto affinato = AffinaDirezione(n, fi, aPrec, *ePrec, a, *e);
            if (affinato) {
                PuntoResistente controllo;
                const auto ea = ScartoDirezione(affinato->Piano.Angolo, n, fi, controllo);
                if (ea && std::fabs(*ea) < scartoMigliore) {
                    scartoMigliore = std::fabs(*ea);
                    migliore = affinato;
                }
            }
        }
        ePrec = e;
        aPrec = a;
    }
    if (scartoMigliore > 1e-6) return std::nullopt;
    return migliore;
}

// Resisting moment at axial force n along the direction of (mx, my): the
// component along that direction, 0 when there is none.
double SolutoreSezioneCircolare::CapacitaLungo(double n, double mx, double my, PuntoResistente* punto) const {
    auto p = MomentoResistente(n, mx, my);
    if (!p) p = MomentoResistenteScansione(n, mx, my);
    if (!p) return 0;
    if (punto) *punto = *p;
    const double fi = std::atan2(my, mx);
    return std::max(0.0, p->Mx * std::cos(fi) + p->My * std::sin(fi));
}

std::optional<PuntoResistente> SolutoreSezioneCircolare::IntersezioneRaggio(double mx, double my, double n) const {
    if (!pronto_ || !Finito(mx) || !Finito(my) || !Finito(n)) return std::nullopt;
    if (n > nMassimo_) return std::nullopt;
    const double am = std::hypot(mx, my);
    if (am == 0 && n == 0) return std::nullopt;
    const double fi = std::atan2(my, mx);
    const double ux = std::cos(fi);
    const double uy = std::sin(fi);
    auto punto = [&](double nn, double m) {
        PuntoResistente p;
        p.N = nn;
        p.Mx = m * ux;
        p.My = m * uy;
        return p;
    };
    // Along the axis of the axial force: the end of the domain on that side.
    if (am == 0) {
        const double limite = n > 0 ? nMassimo_ : nMinimo_;
        return punto(limite, CapacitaLungo(limite, ux, uy, nullptr));
    }
    // In the plane of the axial force and the moment direction the section
    // of the domain is convex and holds the origin: the ray meets its edge
    // where g(N) = N·|m| − n·M(N) changes sign, M(N) the resisting moment
    // along the direction at N.
    const double limite = n >= 0 ? nMassimo_ : nMinimo_;
    auto g = [&](double nn) { return nn * am - n * CapacitaLungo(nn, mx, my, nullptr); };
    const double gLimite = g(limite);
    // The ray leaves through the end of the domain.
    if ((n >= 0 && gLimite <= 0) || (n < 0 && gLimite >= 0)) {
        if (n == 0) return punto(0, CapacitaLungo(0, mx, my, nullptr));
        const double lambda = limite / n;
        return punto(limite, lambda * am);
    }
    double basso = 0;
    double alto = limite;
    for (int it = 0; it < 200; ++it) {
        const double medio = 0.5 * (basso + alto);
        if (medio == basso || medio == alto) break;
        const double gm = g(medio);
        // g rises from ≤ 0 at N = 0 to > 0 at the end (compression side) and
        // falls from ≥ 0 to < 0 on the tension side.
        if ((n >= 0 && gm <= 0) || (n < 0 && gm >= 0))
            basso = medio;
        else
            alto = medio;
        if (std::fabs(alto - basso) <= 1e-12 * std::max(1.0, std::fabs(limite))) break;
    }
    const double nn = 0.5 * (basso + alto);
    PuntoResistente p;
    const double m = CapacitaLungo(nn, mx, my, &p);
    PuntoResistente r = punto(nn, m);
    r.Piano = p.Piano;
    return r;
}

Long SolutoreSezioneCircolare::Esegui(Long operazione, const std::array<double, 6>& azione,
                                      std::array<double, 12>& risultati) const {
    if (!pronto_) return 0;
    std::optional<PuntoResistente> p;
    switch (operazione) {
        case kOperazioneMomentoResistente:
        case kOperazioneMomentoScansione: {
            p = operazione == kOperazioneMomentoResistente
                    ? MomentoResistente(azione[2], azione[0], azione[1])
                    : MomentoResistenteScansione(azione[2], azione[0], azione[1]);
            if (!p) return 0;
            // The resisting moment along the acting one.
            const double fi = std::atan2(azione[1], azione[0]);
            const double m = std::max(0.0, p->Mx * std::cos(fi) + p->My * std::sin(fi));
            risultati[2] = m * std::cos(fi);
            risultati[3] = m * std::sin(fi);
            risultati[4] = p->N;
            return 1;
        }
        case kOperazioneRaggio:
            p = IntersezioneRaggio(azione[0], azione[1], azione[2]);
            if (!p) return 0;
            risultati[2] = p->Mx;
            risultati[3] = p->My;
            risultati[4] = p->N;
            return 1;
        default:
            return 0;
    }
}

}  // namespace vantora
