#include "piles/winkler/settlement_tip_factors.h"

#include <cmath>
#include <cstddef>

#include "core/checked_math.h"

namespace vantora {

namespace {

constexpr double kGradiRadianti = 0.017453292519943278;
constexpr double kPi = 3.14159265358979;
constexpr double kPiQuarti = kPi / 4.0;
constexpr double kTrePiQuarti = 2.3561944901923426;        // 0.75 pi
constexpr double kTrePiMezzi = 4.7123889803847;            // 1.5 pi (Zeevaert)
constexpr double kPiMezzi = 1.5707963267949;               // pi / 2 (Vesic)
constexpr double kUnoPiuTrePiMezzi = 5.712388980384685;    // 1 + 1.5 pi (Terzaghi, phi = 0)
constexpr double kNcNonDrenatoMeyerhof = 6.169911184307748;  // 1.2 (pi + 2)

constexpr Long kNonDrenato = 1;
constexpr Long kRoccia = 3;

// Berezantzev: Nq by friction angle (rows) and slenderness L/D (columns).
constexpr std::size_t kNumAngoli = 21;
constexpr std::size_t kNumSnellezze = 10;
constexpr double kDiametroGrande = 0.8;  // m: from here on the large-diameter table
constexpr Single kAngoli[kNumAngoli] = {8, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34,
                                        36, 38, 40, 42, 44, 46, 48, 50, 60, 75};
constexpr Single kSnellezzePiccolo[kNumSnellezze] = {4, 12, 20, 28, 36, 50, 75, 100, 200, 500};
constexpr Single kSnellezzeGrande[kNumSnellezze] = {4, 12, 20, 28, 36, 44, 52, 56, 60, 65};

// Small diameter (D < 0.8 m). Columns: L/D 4, 12, 20, 28, 36, 50, 75, 100, 200, 500.
constexpr Single kTabellaPiccolo[kNumAngoli][kNumSnellezze] = {
    /*  8 */ {1.07f, 1.04f, 1.03f, 1.03f, 1.02f, 1.02f, 1.02f, 1.01f, 1.01f, 1.01f},
    /* 16 */ {2.18f, 1.77f, 1.63f, 1.54f, 1.49f, 1.42f, 1.35f, 1.31f, 1.22f, 1.14f},
    /* 18 */ {3.15f, 2.46f, 2.2f, 2.05f, 1.94f, 1.82f, 1.69f, 1.61f, 1.44f, 1.29f},
    /* 20 */ {4.72f, 3.64f, 3.2f, 2.93f, 2.75f, 2.53f, 2.3f, 2.14f, 1.84f, 1.55f},
    /* 22 */ {7.15f, 5.52f, 4.82f, 4.4f, 4.1f, 3.74f, 3.33f, 3.07f, 2.54f, 2.02f},
    /* 24 */ {10.73f, 8.42f, 7.38f, 6.72f, 6.26f, 5.68f, 5.02f, 4.6f, 3.71f, 2.82f},
    /* 26 */ {15.85f, 12.71f, 11.22f, 10.26f, 9.57f, 8.7f, 7.69f, 7.02f, 5.6f, 4.14f},
    /* 28 */ {22.95f, 18.85f, 16.82f, 15.48f, 14.49f, 13.23f, 11.74f, 10.74f, 8.56f, 6.24f},
    /* 30 */ {32.62f, 27.44f, 24.76f, 22.96f, 21.6f, 19.84f, 17.73f, 16.28f, 13.05f, 9.5f},
    /* 32 */ {45.56f, 39.21f, 35.79f, 33.43f, 31.64f, 29.27f, 26.37f, 24.34f, 19.73f, 14.45f},
    /* 34 */ {62.69f, 55.07f, 50.83f, 47.84f, 45.53f, 42.45f, 38.58f, 35.84f, 29.43f, 21.83f},
    /* 36 */ {85.18f, 76.2f, 71.06f, 67.37f, 64.48f, 60.56f, 55.55f, 51.95f, 43.3f, 32.64f},
    /* 38 */ {114.53f, 104.13f, 98.01f, 93.54f, 90.0f, 85.14f, 78.82f, 74.19f, 62.82f, 48.25f},
    /* 40 */ {152.71f, 140.81f, 133.65f, 128.35f, 124.1f, 118.18f, 110.38f, 104.56f, 89.95f, 70.49f},
    /* 42 */ {202.32f, 188.86f, 180.59f, 174.39f, 169.36f, 162.3f, 152.84f, 145.68f, 127.29f, 101.85f},
    /* 44 */ {266.82f, 251.72f, 242.29f, 235.13f, 229.27f, 220.95f, 209.67f, 201.02f, 178.3f, 145.69f},
    /* 46 */ {350.86f, 334.05f, 323.39f, 315.21f, 308.46f, 298.8f, 285.53f, 275.23f, 247.63f, 206.57f},
    /* 48 */ {460.79f, 442.17f, 430.21f, 420.95f, 413.26f, 402.16f, 386.74f, 374.64f, 341.59f, 290.75f},
    /* 50 */ {605.36f, 584.82f, 571.48f, 561.08f, 552.38f, 539.74f, 522.01f, 507.95f, 468.9f, 406.87f},
    /* 60 */ {2522.11f, 2489.58f, 2467.66f, 2450.13f, 2435.17f, 2412.9f, 2380.59f, 2354.02f, 2275.5f, 2134.26f},
    /* 75 */ {45194.79f, 45121.08f, 45070.47f, 45029.42f, 44993.98f, 44940.51f, 44861.41f, 44794.94f, 44590.68f,
              44190.85f},
};

// Large diameter (D >= 0.8 m). Columns: L/D 4, 12, 20, 28, 36, 44, 52, 56, 60, 65.
constexpr Single kTabellaGrande[kNumAngoli][kNumSnellezze] = {
    /*  8 */ {1.16f, 1.21f, 1.26f, 1.3f, 1.35f, 1.39f, 1.44f, 1.46f, 1.49f, 1.51f},
    /* 16 */ {3.09f, 3.14f, 3.18f, 3.22f, 3.27f, 3.31f, 3.35f, 3.37f, 3.39f, 3.42f},
    /* 18 */ {3.95f, 3.98f, 4.01f, 4.04f, 4.07f, 4.1f, 4.14f, 4.15f, 4.17f, 4.19f},
    /* 20 */ {5.04f, 5.05f, 5.06f, 5.07f, 5.08f, 5.09f, 5.1f, 5.1f, 5.11f, 5.12f},
    /* 22 */ {6.44f, 6.42f, 6.39f, 6.36f, 6.34f, 6.31f, 6.29f, 6.27f, 6.26f, 6.25f},
    /* 24 */ {8.22f, 8.14f, 8.06f, 7.99f, 7.91f, 7.83f, 7.75f, 7.71f, 7.67f, 7.62f},
    /* 26 */ {10.5f, 10.34f, 10.18f, 10.02f, 9.86f, 9.7f, 9.54f, 9.46f, 9.38f, 9.28f},
    /* 28 */ {13.41f, 13.13f, 12.85f, 12.57f, 12.3f, 12.02f, 11.74f, 11.6f, 11.46f, 11.29f},
    /* 30 */ {17.12f, 16.68f, 16.23f, 15.78f, 15.33f, 14.88f, 14.44f, 14.21f, 13.99f, 13.71f},
    /* 32 */ {21.87f, 21.18f, 20.49f, 19.81f, 19.12f, 18.43f, 17.74f, 17.4f, 17.06f, 16.63f},
    /* 34 */ {27.92f, 26.9f, 25.88f, 24.86f, 23.84f, 22.81f, 21.79f, 21.28f, 20.77f, 20.13f},
    /* 36 */ {35.65f, 34.17f, 32.69f, 31.2f, 29.72f, 28.23f, 26.75f, 26.0f, 25.26f, 24.33f},
    /* 38 */ {45.53f, 43.41f, 41.29f, 39.17f, 37.04f, 34.92f, 32.8f, 31.74f, 30.68f, 29.35f},
    /* 40 */ {58.14f, 55.15f, 52.16f, 49.16f, 46.17f, 43.18f, 40.19f, 38.7f, 37.2f, 35.33f},
    /* 42 */ {74.24f, 70.07f, 65.89f, 61.72f, 57.55f, 53.38f, 49.21f, 47.12f, 45.03f, 42.43f},
    /* 44 */ {94.8f, 89.03f, 83.26f, 77.49f, 71.72f, 65.95f, 60.18f, 57.3f, 54.42f, 50.81f},
    /* 46 */ {121.05f, 113.13f, 105.21f, 97.29f, 89.38f, 81.46f, 73.54f, 69.58f, 65.62f, 60.67f},
    /* 48 */ {154.57f, 143.77f, 132.97f, 122.16f, 111.36f, 100.56f, 89.76f, 84.36f, 78.96f, 72.21f},
    /* 50 */ {197.38f, 182.72f, 168.06f, 153.4f, 138.75f, 124.09f, 109.43f, 102.1f, 94.77f, 85.61f},
    /* 60 */ {670.1f, 606.53f, 542.97f, 479.4f, 415.84f, 352.27f, 288.7f, 256.92f, 225.14f, 185.41f},
    /* 75 */ {4191.83f, 3680.19f, 3168.55f, 2656.91f, 2145.26f, 1633.62f, 1121.98f, 866.16f, 610.34f, 290.56f},
};

// Interpolation in the angle within one row of a table (column c >= 1 with
// its left neighbour; column 0 stands alone).
double InAngolo(const Single (&tabella)[kNumAngoli][kNumSnellezze], std::size_t riga, std::size_t c,
                double phiGradi) {
    const double destra = static_cast<double>(tabella[c][riga]);
    if (c == 0) return destra;
    const double sinistra = static_cast<double>(tabella[c - 1][riga]);
    const double a0 = static_cast<double>(kAngoli[c - 1]);
    const double a1 = static_cast<double>(kAngoli[c]);
    return sinistra + (destra - sinistra) * (phiGradi - a0) / (a1 - a0);
}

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
        k0 = Dividi(nu, 1.0 - nu);
    } else {
        c = static_cast<double>(t.C);
        k0 = 1.0 - std::sin(phi);
    }
    double sigma = tensione ? Finito(tensione(quota)) : 0.0;
    if (sigma == 0) sigma = 0.0001;
    if (imp.RiduzioneVesic == 1) sigma = (1.0 + 2.0 * k0) * sigma / 3.0;
    r.Sigma = sigma;
    r.Delta = Dividi(sigma * (1.0 + nu) * (1.0 - 2.0 * nu), es * (1.0 - nu));
    r.Ir = Dividi(Dividi(es, 2.0 * (1.0 + nu)), c + sigma * Tangente(phi));
    r.Irr = Dividi(r.Ir, 1.0 + r.Ir * r.Delta);
}

// The factors of a soil tip; false when the method writes nothing.
bool FattoriTerreno(const DatiPuntaCedimenti& d, const ImpostazioniPunta& imp, const TensioneVerticalePunta& tensione,
                    double phi, FattoriPuntaCedimentiRisultato& r) {
    const Terreno& suolo = *d.Suolo;
    const bool nonDrenato = suolo.Comportamento == kNonDrenato;
    const Long metodo = imp.MetodoPuntaPali;
    if (metodo < kPuntaMeyerhof || metodo > kPuntaJanbu) return false;

    auto lambda = [&] {
        r.Lambda = Dividi(d.LunghezzaInfissa, d.DiametroFusto);
        return r.Lambda;
    };

    if (nonDrenato) {
        switch (metodo) {
            case kPuntaMeyerhof:
                r.Nq = 1;
                r.Nc = ASingolo(kNcNonDrenatoMeyerhof * (1.0 + 0.2 * lambda()));
                break;
            case kPuntaHansen:
                r.K = TermineHansen(lambda());
                r.Nq = 1;
                r.Nc = ASingolo(kNcNonDrenatoMeyerhof * (1.0 + 0.4 * r.K));
                break;
            case kPuntaZeevaert:
            case kPuntaBerezantzev:
                r.Nq = 1;
                r.Nc = 9;
                break;
            case kPuntaVesic:
                r.PhiRadianti = 0;
                RigidezzaVesic(suolo, true, 0.0, imp, tensione, d.QuotaPunta, r);
                r.Nq = 1;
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
    const double radiceKp = Tangente(phi / 2.0 + kPiQuarti);
    const double kp = radiceKp * radiceKp;
    switch (metodo) {
        case kPuntaMeyerhof: {
            const double l = lambda();
            const Single nq0 = ASingolo(kp * Esponenziale(kPi * t));
            const Single nc0 = NcDaNq(nq0, t);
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
            r.Nq = ASingolo(q0 * (1.0 + t) * (1.0 + 2.0 * t * (1.0 - s) * (1.0 - s) * r.K));
            r.Nc = ASingolo(c0 * (1.0 + Dividi(q0, c0)) * (1.0 + 0.4 * r.K));
            break;
        }
        case kPuntaZeevaert: {
            const double cosPhi = std::cos(phi);
            const double cosM = std::cos(phi / 2.0 + kPiQuarti);
            r.Nq = ASingolo(Dividi(cosPhi * cosPhi, 2.0 * cosM * cosM) * Esponenziale((phi + kTrePiMezzi) * t));
            r.Nc = NcDaNq(r.Nq, t);
            break;
        }
        case kPuntaBerezantzev: {
            double nq = 0;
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
            RigidezzaVesic(suolo, false, phi, imp, tensione, d.QuotaPunta, r);
            const double esponente = 4.0 * s / (3.0 * (1.0 + s));
            r.Nq = ASingolo(3.0 / (3.0 - s) * Esponenziale((kPiMezzi - phi) * t) * kp * Potenza(r.Irr, esponente));
            r.Nc = NcDaNq(r.Nq, t);
            break;
        }
        default: {  // Janbu
            const double psi = (0.45 * static_cast<double>(suolo.Dr) + 60.0) * kGradiRadianti;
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
    if (rqd == 0) return false;
    const double riduzione = rqd * rqd;
    if (imp.TeoriaRocciaPali == kRocciaTerzaghi) {
        const double a = Esponenziale((kTrePiQuarti - phi / 2.0) * Tangente(phi));
        const double cosM = std::cos(phi / 2.0 + kPiQuarti);
        const double nq0 = Dividi(a * a, 2.0 * cosM * cosM);
        r.Nq = ASingolo(nq0 * riduzione);
        if (phi == 0)
            r.Nc = ASingolo(kUnoPiuTrePiMezzi * riduzione * 1.3);
        else
            r.Nc = ASingolo(Dividi(nq0 - 1.0, Tangente(phi)) * riduzione * 1.3);
        return true;
    }
    if (imp.TeoriaRocciaPali == kRocciaZienkiewicz) {
        const double tm = Tangente(phi / 2.0 + kPiQuarti);
        const double t2 = tm * tm;
        r.Nq = ASingolo(t2 * t2 * t2 * riduzione);
        r.Nc = ASingolo(5.0 * t2 * t2 * riduzione * 1.3);
        return true;
    }
    return false;
}

}  // namespace

bool NqBerezantzevCedimenti(double phiRadianti, double lambda, double diametro, double& nq) {
    nq = 0;
    if (!(phiRadianti >= 8.0 * kGradiRadianti && phiRadianti <= 75.0 * kGradiRadianti)) return false;
    const bool grande = diametro >= kDiametroGrande;
    const Single(&snellezze)[kNumSnellezze] = grande ? kSnellezzeGrande : kSnellezzePiccolo;
    const Single(&tabella)[kNumAngoli][kNumSnellezze] = grande ? kTabellaGrande : kTabellaPiccolo;
    if (!(lambda >= 4.0 && lambda <= static_cast<double>(snellezze[kNumSnellezze - 1]))) return false;

    const double phiGradi = phiRadianti / kGradiRadianti;
    const Single phiSingolo = static_cast<Single>(phiGradi);
    const Single lambdaSingolo = static_cast<Single>(lambda);
    // First column not below the angle and first row not below the ratio;
    // a value that rounds just past the last entry takes the last one.
    std::size_t c = 0;
    while (c + 1 < kNumAngoli && kAngoli[c] < phiSingolo) ++c;
    std::size_t j = 0;
    while (j + 1 < kNumSnellezze && snellezze[j] < lambdaSingolo) ++j;

    const double nj = InAngolo(tabella, j, c, phiGradi);
    if (j == 0) {
        nq = nj;
        return true;
    }
    const double nPrima = InAngolo(tabella, j - 1, c, phiGradi);
    const double l0 = static_cast<double>(snellezze[j - 1]);
    const double l1 = static_cast<double>(snellezze[j]);
    nq = nPrima + (nj - nPrima) * (lambda - l0) / (l1 - l0);
    return true;
}

FattoriPuntaCedimentiRisultato CalcolaFattoriPuntaCedimenti(const DatiPuntaCedimenti& dati,
                                                            const ImpostazioniPunta& imp,
                                                            const TensioneVerticalePunta& tensione) {
    FattoriPuntaCedimentiRisultato r;
    if (dati.Suolo == nullptr) return r;
    const Terreno& suolo = *dati.Suolo;
    try {
        double phi = static_cast<double>(suolo.Phi) * kGradiRadianti;
        if (suolo.Comportamento == kRoccia) {
            r.PhiRadianti = phi;
            r.Scritti = FattoriRoccia(suolo, imp, phi, r);
        } else {
            if (imp.RiduzioneKishida == 1) {
                double gradi = phi / kGradiRadianti;
                gradi = dati.TipoPalo == 1 ? (gradi + 40.0) / 2.0 : gradi - 3.0;
                phi = gradi * kGradiRadianti;
            }
            if (phi < 0) phi = 0;
            r.PhiRadianti = phi;
            r.Scritti = FattoriTerreno(dati, imp, tensione, phi, r);
        }
        if (!r.Scritti) {
            r.Nq = 0;
            r.Nc = 0;
        }
    } catch (const ErroreCalcolo& e) {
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
