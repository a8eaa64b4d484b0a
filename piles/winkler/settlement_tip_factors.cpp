/*
 * Turns one tip layer and the analysis settings into Nq and Nc. The rock or soil branch writes
 * factors and intermediates straight into the result and returns whether the case produced
 * anything. The angle is settled before the branch runs, because the soil formulas take it as
 * given. Arithmetic failures travel as ErroreCalcolo up to CalcolaFattoriPuntaCedimenti, which
 * turns them into an error number. FattoriPuntaCedimenti then maps the result onto the caller's
 * two references.
 */
#include "piles/winkler/settlement_tip_factors.h"

#include <cmath>

#include "core/checked_math.h"
#include "core/numeric.h"

namespace vantora {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kPiQuarti = kPi / 4.0;
constexpr double kTrePiQuarti = 2.3561944901923426;        // 0.75 pi
constexpr double kTrePiMezzi = 4.7123889803847;            // 1.5 pi (Zeevaert)
constexpr double kPiMezzi = 1.5707963267949;               // pi / 2 (Vesic)
constexpr double kUnoPiuTrePiMezzi = 5.712388980384685;    // 1 + 1.5 pi (Terzaghi, phi = 0)
constexpr double kNcNonDrenatoMeyerhof = 6.169911184307748;  // 1.2 (pi + 2)

// Soil behaviour codes; a value other than these two takes the drained formulas.
constexpr Long kNonDrenato = 1;
constexpr Long kRoccia = 3;

// Berezantzev: from this diameter on the large-diameter table, m.
constexpr double kDiametroGrande = 0.8;

// (Nq - 1) / tan phi with the stored single-precision Nq.
Single NcDaNq(Single nq, double t) { return ASingolo(Dividi(static_cast<double>(nq) - 1.0, t)); }

// Hansen's depth term: lambda up to 1, arctan lambda beyond.
double TermineHansen(double lambda) { return lambda <= 1.0 ? lambda : std::atan(lambda); }

// Vesic: stress, rigidity index and its reduced value; `phi` is the angle
// used in the rigidity (0 for an undrained tip).
void RigidezzaVesic(const Terreno& t, bool nonDrenato, double phi, const ImpostazioniPunta& imp,
                    const TensioneVerticalePunta& tensione, Single quota, FattoriPuntaCedimentiRisultato& r) {
    const double es = static_cast<double>(t.E);
    const double nu = static_cast<double>(t.Nu);
    double c, k0;
    if (nonDrenato) {
        c = static_cast<double>(t.Cu);
        // At-rest coefficient from elasticity: nu 0.3 gives 0.43. The drained branch takes it from
        // the friction angle instead.
        k0 = Dividi(nu, 1.0 - nu);
    } else {
        c = static_cast<double>(t.C);
        k0 = 1.0 - std::sin(phi);
    }
    // An empty callback counts as zero stress, which the next line replaces.
    double sigma = tensione ? Finito(tensione(quota)) : 0.0;
    // The small stress keeps c + sigma tan phi above zero for a cohesionless soil with friction.
    // The replacement must come before the reduction, which would leave a zero at zero.
    if (sigma == 0) sigma = 0.0001;
    // Mean of one vertical and two horizontal stresses: with k0 = 0.5 a stress of 1.5 becomes 1.0.
    if (imp.RiduzioneVesic == 1) sigma = (1.0 + 2.0 * k0) * sigma / 3.0;
    r.Sigma = sigma;
    // The factor 1 - 2 nu makes this zero at nu = 0.5, and the reduced index then equals Ir.
    r.Delta = Dividi(sigma * (1.0 + nu) * (1.0 - 2.0 * nu), es * (1.0 - nu));
    // Shear modulus over shear strength. With E = 260, nu = 0.3, sigma = 1 and strength 1, the
    // modulus is 100, so Ir = 100; Delta is 0.00286 and Irr becomes 100 / 1.286 = 77.8.
    r.Ir = Dividi(Dividi(es, 2.0 * (1.0 + nu)), c + sigma * Tangente(phi));
    r.Irr = Dividi(r.Ir, 1.0 + r.Ir * r.Delta);
}

// The factors of a soil tip; false when the method writes nothing.
bool FattoriTerreno(const DatiPuntaCedimenti& d, const ImpostazioniPunta& imp, const TensioneVerticalePunta& tensione,
                    double phi, FattoriPuntaCedimentiRisultato& r) {
    // The caller has already rejected a null soil.
    const Terreno& suolo = *d.Suolo;
    const bool nonDrenato = suolo.Comportamento == kNonDrenato;
    const Long metodo = imp.MetodoPuntaPali;
    // Rejecting unknown methods here is what lets the default label of both switches stand for
    // Janbu.
    if (metodo < kPuntaMeyerhof || metodo > kPuntaJanbu) return false;

    // Formed on demand, so a zero diameter is an error just for the methods that use the
    // slenderness. Under the others Lambda stays 0 in the result.
    auto lambda = [&] {
        r.Lambda = Dividi(d.LunghezzaInfissa, d.DiametroFusto);
        return r.Lambda;
    };

    if (nonDrenato) {
        switch (metodo) {
            case kPuntaMeyerhof:
                r.Nq = 1;
                // Grows linearly with depth: lambda 10 gives 6.17 x 3 = 18.5.
                r.Nc = ASingolo(kNcNonDrenatoMeyerhof * (1.0 + 0.2 * lambda()));
                break;
            case kPuntaHansen:
                r.K = TermineHansen(lambda());
                r.Nq = 1;
                // Levels off with depth because K stays below pi / 2: lambda 10 gives K = 1.471
                // and Nc = 9.80.
                r.Nc = ASingolo(kNcNonDrenatoMeyerhof * (1.0 + 0.4 * r.K));
                break;
            case kPuntaZeevaert:
            case kPuntaBerezantzev:
                r.Nq = 1;
                r.Nc = 9;
                break;
            case kPuntaVesic:
                // Replaces the angle recorded by the caller, since the rigidity here is formed
                // with an angle of 0 and the strength is Cu alone.
                r.PhiRadianti = 0;
                RigidezzaVesic(suolo, true, 0.0, imp, tensione, d.QuotaPunta, r);
                r.Nq = 1;
                // Needs the Irr just formed, and needs it positive for the logarithm. Irr = 100
                // gives 4/3 x 5.605 + 2.571 = 10.04.
                r.Nc = ASingolo(4.0 / 3.0 * (Logaritmo(r.Irr) + 1.0) + kPiMezzi + 1.0);
                break;
            default:  // Janbu
                r.Nq = 1;
                r.Nc = 5.74f;
                break;
        }
        return true;
    }

    const double t = Tangente(phi);
    const double s = std::sin(phi);
    // Square root of the passive coefficient: 30 degrees gives 1.732, hence kp = 3.
    const double radiceKp = Tangente(phi / 2.0 + kPiQuarti);
    const double kp = radiceKp * radiceKp;
    switch (metodo) {
        case kPuntaMeyerhof: {
            const double l = lambda();
            // Rounded to single before the shape and depth factors are applied; Nc0 below starts
            // from the same rounded value.
            const Single nq0 = ASingolo(kp * Esponenziale(kPi * t));
            const Single nc0 = NcDaNq(nq0, t);
            // At 30 degrees and lambda 10: 18.40 x 1.3 x 2.732 = 65.4.
            r.Nq = ASingolo(static_cast<double>(nq0) * (1.0 + 0.1 * kp) * (1.0 + 0.1 * std::sqrt(kp) * l));
            r.Nc = ASingolo(static_cast<double>(nc0) * (1.0 + 0.2 * kp) * (1.0 + 0.2 * std::sqrt(kp) * l));
            break;
        }
        case kPuntaHansen: {
            r.K = TermineHansen(lambda());
            const Single nq0 = ASingolo(kp * Esponenziale(kPi * t));
            const Single nc0 = NcDaNq(nq0, t);
            const double q0 = static_cast<double>(nq0);
            const double c0 = static_cast<double>(nc0);
            // Shape factor 1 + tan phi, then the depth factor, which carries K; Nc below uses its
            // own pair of factors instead of being derived from the final Nq.
            r.Nq = ASingolo(q0 * (1.0 + t) * (1.0 + 2.0 * t * (1.0 - s) * (1.0 - s) * r.K));
            r.Nc = ASingolo(c0 * (1.0 + Dividi(q0, c0)) * (1.0 + 0.4 * r.K));
            break;
        }
        case kPuntaZeevaert: {
            const double cosPhi = std::cos(phi);
            const double cosM = std::cos(phi / 2.0 + kPiQuarti);
            // At 30 degrees the quotient is 0.75 / 0.5 = 1.5 and the exponential 20.55, so Nq is
            // about 30.8.
            r.Nq = ASingolo(Dividi(cosPhi * cosPhi, 2.0 * cosM * cosM) * Esponenziale((phi + kTrePiMezzi) * t));
            r.Nc = NcDaNq(r.Nq, t);
            break;
        }
        case kPuntaBerezantzev: {
            double nq = 0;
            // Leaving the tables is a written result: the zeros reach the caller because the
            // function still returns true.
            if (!NqBerezantzevCedimenti(phi, lambda(), d.DiametroFusto, nq)) {
                r.Nq = 0;
                r.Nc = 0;
                break;
            }
            r.Nq = ASingolo(nq);
            r.Nc = NcDaNq(r.Nq, t);
            break;
        }
        case kPuntaVesic: {
            // Must run first: the power below reads r.Irr.
            RigidezzaVesic(suolo, false, phi, imp, tensione, d.QuotaPunta, r);
            // The exponent grows with the angle, from 0 at zero friction to 0.444 at 30 degrees.
            const double esponente = 4.0 * s / (3.0 * (1.0 + s));
            r.Nq = ASingolo(3.0 / (3.0 - s) * Esponenziale((kPiMezzi - phi) * t) * kp * Potenza(r.Irr, esponente));
            r.Nc = NcDaNq(r.Nq, t);
            break;
        }
        default: {  // Janbu
            // The angle psi rises with Dr: Dr 50 gives 82.5 degrees, converted to radians here.
            const double psi = (0.45 * static_cast<double>(suolo.Dr) + 60.0) * kRadianteGrado;
            // Equals tan(pi/4 + phi/2), so its square is the passive coefficient: 0.577 + 1.155 =
            // 1.732 at 30 degrees.
            const double a = t + std::sqrt(1.0 + t * t);
            r.Nq = ASingolo(a * a * Esponenziale(2.0 * psi * t));
            r.Nc = NcDaNq(r.Nq, t);
            break;
        }
    }
    return true;
}

// The factors of a rock tip; false when nothing is written.
bool FattoriRoccia(const Terreno& suolo, const ImpostazioniPunta& imp, double phi, FattoriPuntaCedimentiRisultato& r) {
    const double rqd = static_cast<double>(suolo.RQD) / 100.0;
    // Leaves before any factor is touched, so the caller's values survive.
    if (rqd == 0) return false;
    // RQD 80 gives 0.8 squared, a multiplier of 0.64.
    const double riduzione = rqd * rqd;
    if (imp.TeoriaRocciaPali == kRocciaTerzaghi) {
        const double a = Esponenziale((kTrePiQuarti - phi / 2.0) * Tangente(phi));
        const double cosM = std::cos(phi / 2.0 + kPiQuarti);
        // Stays in double, unlike the soil factors, and without the RQD reduction, because Nc
        // needs the unreduced value. At 30 degrees it is about 22.5.
        const double nq0 = Dividi(a * a, 2.0 * cosM * cosM);
        r.Nq = ASingolo(nq0 * riduzione);
        // At zero friction nq0 is 1 and the general formula would be 0 / 0, so a closed value
        // takes its place.
        if (phi == 0)
            r.Nc = ASingolo(kUnoPiuTrePiMezzi * riduzione * 1.3);
        else
            r.Nc = ASingolo(Dividi(nq0 - 1.0, Tangente(phi)) * riduzione * 1.3);
        return true;
    }
    if (imp.TeoriaRocciaPali == kRocciaZienkiewicz) {
        const double tm = Tangente(phi / 2.0 + kPiQuarti);
        const double t2 = tm * tm;
        // Sixth power of the tangent for Nq, fourth for Nc: at 30 degrees and RQD 80 they are 27 x
        // 0.64 = 17.28 and 45 x 0.64 x 1.3 = 37.44.
        r.Nq = ASingolo(t2 * t2 * t2 * riduzione);
        r.Nc = ASingolo(5.0 * t2 * t2 * riduzione * 1.3);
        return true;
    }
    return false;
}

}  // namespace

bool NqBerezantzevCedimenti(double phiRadianti, double lambda, double diametro, double& nq) {
    // The tables, their bounds and their interpolation are those of the
    // capacity tip; only the choice of table is made here, on the diameter in
    // m, so that the 0.8 m boundary stays exact (a single-precision diameter
    // in cm would move it): 80 cm selects the large-diameter table, 0 the
    // small one.
    return NqBerezantzev(phiRadianti, lambda, diametro >= kDiametroGrande ? 80.0f : 0.0f, nq);
}

FattoriPuntaCedimentiRisultato CalcolaFattoriPuntaCedimenti(const DatiPuntaCedimenti& dati,
                                                            const ImpostazioniPunta& imp,
                                                            const TensioneVerticalePunta& tensione) {
    FattoriPuntaCedimentiRisultato r;
    if (dati.Suolo == nullptr) return r;
    const Terreno& suolo = *dati.Suolo;
    try {
        double phi = static_cast<double>(suolo.Phi) * kRadianteGrado;
        if (suolo.Comportamento == kRoccia) {
            r.PhiRadianti = phi;
            r.Scritti = FattoriRoccia(suolo, imp, phi, r);
        } else {
            // Applied to undrained soil too, but not to rock, which keeps its full angle.
            if (imp.RiduzioneKishida == 1) phi = AngoloKishida(phi, dati.TipoPalo);
            // A bored pile in soil of 2 degrees would otherwise carry -1 degree into the formulas.
            if (phi < 0) phi = 0;
            r.PhiRadianti = phi;
            r.Scritti = FattoriTerreno(dati, imp, tensione, phi, r);
        }
    } catch (const ErroreCalcolo& e) {
        // A branch can fail after storing one factor, as when Nq is set and the division for Nc
        // then fails, so both are cleared. Intermediates formed before the failure remain in the
        // result.
        r.Nq = 0;
        r.Nc = 0;
        r.Scritti = false;
        r.NumeroErrore = e.numero();
    }
    return r;
}

int FattoriPuntaCedimenti(const DatiPuntaCedimenti& dati, const ImpostazioniPunta& imp,
                          const TensioneVerticalePunta& tensione, Single& nq, Single& nc) {
    const FattoriPuntaCedimentiRisultato r = CalcolaFattoriPuntaCedimenti(dati, imp, tensione);
    // Tested first because Scritti is false both after an error and when nothing is written, and
    // the two cases treat the caller's values differently.
    if (r.NumeroErrore != 0) {
        nq = 0;
        nc = 0;
    } else if (r.Scritti) {
        nq = r.Nq;
        nc = r.Nc;
    }
    return r.NumeroErrore;
}

}  // namespace vantora
