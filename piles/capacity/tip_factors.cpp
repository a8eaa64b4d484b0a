#include "piles/capacity/tip_factors.h"

#include <cmath>
#include <cstddef>
#include <exception>

#include "core/checked_math.h"
#include "core/numeric.h"
#include "core/settings.h"
#include "piles/capacity/pile_records.h"

namespace vantora {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kPiQuarti = kPi / 4.0;              // 0.7853981633974475
constexpr double kNcMeyerhofNonDrenato = 6.169911184307748;  // 1.2 (pi + 2)
constexpr double kNcTerzaghiPhiNullo = 5.712388980384685;    // 3 pi / 2 + 1
constexpr double kTrePiQuarti = 2.3561944901923426;          // 3 pi / 4
constexpr double kTrePiMezziZeevaert = 4.7123889803847;      // as written in the Zeevaert formula
constexpr double kMezzoPiVesic = 1.5707963267949;            // as written in the Vesic formulas

// Berezantzev: Nq by friction angle (rows) and slenderness L/D (columns),
// single precision. Table A serves piles with D < 80 cm, table B D >= 80 cm.
constexpr std::size_t kNumAngoli = 21;
constexpr std::size_t kNumSnellezze = 10;
constexpr Single kDiametroTabellaB = 80.0f;  // cm
constexpr double kPhiMinBerezantzev = 0.13962634015954623;  // 8 degrees
constexpr double kPhiMaxBerezantzev = 1.3089969389957459;   // 75 degrees

constexpr Single kAngoliBerezantzev[kNumAngoli] = {8,  16, 18, 20, 22, 24, 26, 28, 30, 32, 34,
                                                   36, 38, 40, 42, 44, 46, 48, 50, 60, 75};
constexpr Single kSnellezzeA[kNumSnellezze] = {4, 12, 20, 28, 36, 50, 75, 100, 200, 500};
constexpr Single kSnellezzeB[kNumSnellezze] = {4, 12, 20, 28, 36, 44, 52, 56, 60, 65};

// Table A (D < 80 cm). Columns: L/D 4, 12, 20, 28, 36, 50, 75, 100, 200, 500.
constexpr Single kTabellaA[kNumAngoli][kNumSnellezze] = {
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

// Table B (D >= 80 cm). Columns: L/D 4, 12, 20, 28, 36, 44, 52, 56, 60, 65.
constexpr Single kTabellaB[kNumAngoli][kNumSnellezze] = {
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

// Index of the first node not less than v (the last node when v is above
// them all).
std::size_t PrimoNodoNonMinore(const Single* nodi, std::size_t n, Single v) {
    for (std::size_t i = 0; i < n; ++i)
        if (nodi[i] >= v) return i;
    return n - 1;
}

double Quadrato(double x) { return x * x; }

// Nq0 and Nc0 shared by Meyerhof and Hansen (drained).
void FattoriBaseMeyerhof(double kp, double tanPhi, double& nq0, double& nc0) {
    nq0 = Finito(kp * Esponenziale(kPi * tanPhi));
    nc0 = Dividi(nq0 - 1.0, tanPhi);
}

// Rock: Terzaghi or Zienkiewicz, scaled by R = (RQD / 100)^2.
void FattoriRoccia(const Terreno& t, double phi, const ImpostazioniPunta& imp, FattoriPunta& r) {
    const double rqd = static_cast<double>(t.RQD) / 100.0;
    if (rqd == 0) {
        r.Stato = kStatoRQDNullo;
        return;
    }
    r.PhiRadianti = phi;
    r.PhiUsato = ASingolo(phi / kRadianteGrado);
    r.ScrittoPhi = true;
    const double R = rqd * rqd;
    switch (imp.TeoriaRocciaPali) {
        case kRocciaTerzaghi: {
            const double tanPhi = Tangente(phi);
            const double nq0 = Dividi(Esponenziale(2.0 * (kTrePiQuarti - phi / 2.0) * tanPhi),
                                      2.0 * Quadrato(std::cos(kPiQuarti + phi / 2.0)));
            r.Nq = Finito(R * nq0);
            r.Nc = phi == 0 ? 1.3 * R * kNcTerzaghiPhiNullo : Finito(1.3 * R * Dividi(nq0 - 1.0, tanPhi));
            r.ScrittiFattori = true;
            break;
        }
        case kRocciaZienkiewicz: {
            const double t2 = Quadrato(Tangente(kPiQuarti + phi / 2.0));
            r.Nq = Finito(R * t2 * t2 * t2);
            r.Nc = Finito(1.3 * 5.0 * R * t2 * t2);
            r.ScrittiFattori = true;
            break;
        }
        default: break;  // no factors
    }
}

// Vesic, undrained or drained (phi already corrected; 0 for undrained).
void FattoriVesic(const DatiPunta& d, const Terreno& t, bool nonDrenato, double phi, double kp,
                  const ImpostazioniPunta& imp, const TensioneVerticalePunta& tensione, FattoriPunta& r) {
    const double es = t.E;
    const double nu = t.Nu;
    const double c = nonDrenato ? t.Cu : t.C;
    if (nonDrenato) phi = 0;
    double sigma = tensione(d.Quota);
    if (imp.RiduzioneVesic == 1) {
        const double k0 = nonDrenato ? Dividi(nu, 1.0 - nu) : 1.0 - std::sin(phi);
        sigma = (1.0 + 2.0 * k0) * sigma / 3.0;
    }
    const double tanPhi = Tangente(phi);
    const double ir = Dividi(es, 2.0 * (1.0 + nu) * (c + sigma * tanPhi));
    const double delta = Dividi(sigma * (1.0 + nu) * (1.0 - 2.0 * nu), es * (1.0 - nu));
    const double irr = Dividi(ir, 1.0 + ir * delta);
    r.Sigma = sigma;
    r.Ir = ir;
    r.Delta = delta;
    r.Irr = irr;
    if (nonDrenato) {
        r.Nq = 1.0;
        r.Nc = Finito(4.0 / 3.0 * (Logaritmo(irr) + 1.0) + kMezzoPiVesic + 1.0);
    } else {
        const double s = std::sin(phi);
        r.Nq = Finito(Dividi(3.0, 3.0 - s) * Esponenziale((kMezzoPiVesic - phi) * tanPhi) * kp *
                      Potenza(irr, Dividi(4.0 * s, 3.0 * (1.0 + s))));
        r.Nc = Dividi(r.Nq - 1.0, tanPhi);
    }
    r.ScrittiFattori = true;
}

// Any soil other than rock.
void FattoriTerreno(const DatiPunta& d, const Terreno& t, double phi, const ImpostazioniPunta& imp,
                    const TensioneVerticalePunta& tensione, FattoriPunta& r) {
    const bool nonDrenato = t.Comportamento == 1;
    if (imp.RiduzioneKishida == 1) {
        double gradi = phi / kRadianteGrado;
        gradi = d.TipoPalo == 1 ? (gradi + 40.0) / 2.0 : gradi - 3.0;
        phi = gradi * kRadianteGrado;
    }
    if (phi < 0) phi = 0;
    r.PhiRadianti = phi;
    // The angle used: 0 for an undrained soil, the corrected one otherwise.
    r.PhiUsato = nonDrenato ? 0.0f : ASingolo(phi / kRadianteGrado);
    r.ScrittoPhi = true;

    const double kp = Quadrato(Tangente(kPiQuarti + phi / 2.0));
    r.Kp = kp;
    const double tanPhi = Tangente(phi);

    switch (imp.MetodoPuntaPali) {
        case kPuntaMeyerhof: {
            const double zd = Dividi(d.Quota, d.DiametroPalo);
            r.ZSuD = zd;
            if (nonDrenato) {
                r.Nq = 1.0;
                r.Nc = Finito(kNcMeyerhofNonDrenato * (1.0 + 0.2 * zd));
            } else {
                double nq0 = 0, nc0 = 0;
                FattoriBaseMeyerhof(kp, tanPhi, nq0, nc0);
                const double rk = Radice(kp);
                r.Nq = Finito((1.0 + 0.1 * kp) * (1.0 + 0.1 * rk * zd) * nq0);
                r.Nc = Finito((1.0 + 0.2 * kp) * (1.0 + 0.2 * rk * zd) * nc0);
            }
            r.ScrittiFattori = true;
            break;
        }
        case kPuntaHansen: {
            const double zd = Dividi(d.Quota, d.DiametroPalo);
            r.ZSuD = zd;
            const double k = zd <= 1.0 ? zd : std::atan(zd);
            if (nonDrenato) {
                r.Nq = 1.0;
                r.Nc = Finito(kNcMeyerhofNonDrenato * (1.0 + 0.4 * k));
            } else {
                double nq0 = 0, nc0 = 0;
                FattoriBaseMeyerhof(kp, tanPhi, nq0, nc0);
                const double s = std::sin(phi);
                r.Nq = Finito((1.0 + tanPhi) * (1.0 + 2.0 * tanPhi * Quadrato(1.0 - s) * k) * nq0);
                r.Nc = Finito((1.0 + Dividi(nq0, nc0)) * (1.0 + 0.4 * k) * nc0);
            }
            r.ScrittiFattori = true;
            break;
        }
        case kPuntaZeevaert:
            if (nonDrenato) {
                r.Nq = 1.0;
                r.Nc = 9.0;
            } else {
                r.Nq = Dividi(Esponenziale((phi + kTrePiMezziZeevaert) * tanPhi) * Quadrato(std::cos(phi)),
                              2.0 * Quadrato(std::cos(kPiQuarti + phi / 2.0)));
                r.Nc = Dividi(r.Nq - 1.0, tanPhi);
            }
            r.ScrittiFattori = true;
            break;
        case kPuntaBerezantzev:
            if (nonDrenato) {
                r.Nq = 1.0;
                r.Nc = 9.0;
            } else {
                const double ld = Dividi(d.LunghezzaPalo, d.DiametroPalo);
                r.LSuD = ld;
                double nq = 0;
                if (!NqBerezantzev(phi, ld, d.DiametroPalo, nq)) {
                    // Outside the tables: zero factors; the angle stays reported.
                    r.Nq = 0;
                    r.Nc = 0;
                    r.Stato = kStatoFuoriBerezantzev;
                    r.ScrittiFattori = true;
                    return;
                }
                r.Nq = nq;
                r.Nc = Dividi(nq - 1.0, tanPhi);
            }
            r.ScrittiFattori = true;
            break;
        case kPuntaVesic: FattoriVesic(d, t, nonDrenato, phi, kp, imp, tensione, r); break;
        case kPuntaJanbu:
            if (nonDrenato) {
                r.Nq = 1.0;
                r.Nc = 5.74;
            } else {
                const double psi = (0.45 * static_cast<double>(t.Dr) + 60.0) * kRadianteGrado;
                r.Nq = Finito(Quadrato(tanPhi + Radice(1.0 + tanPhi * tanPhi)) * Esponenziale(2.0 * psi * tanPhi));
                r.Nc = Dividi(r.Nq - 1.0, tanPhi);
            }
            r.ScrittiFattori = true;
            break;
        default: break;  // no factors
    }
}

}  // namespace

ImpostazioniPunta ImpostazioniPunta::Correnti() {
    ImpostazioniPunta i;
    i.MetodoPuntaPali = Imp.MetodoPuntaPali;
    i.TeoriaRocciaPali = Imp.TeoriaRocciaPali;
    i.RiduzioneKishida = Imp.RiduzioneKishida;
    i.RiduzioneVesic = Imp.RiduzioneVesic;
    return i;
}

bool NqBerezantzev(double phiRadianti, double lSuD, Single diametro, double& nq) {
    nq = 0;
    if (!(phiRadianti >= kPhiMinBerezantzev && phiRadianti <= kPhiMaxBerezantzev)) return false;
    const bool tabellaB = diametro >= kDiametroTabellaB;
    const Single* snellezze = tabellaB ? kSnellezzeB : kSnellezzeA;
    const auto& tabella = tabellaB ? kTabellaB : kTabellaA;
    if (!(lSuD >= snellezze[0] && lSuD <= snellezze[kNumSnellezze - 1])) return false;

    const double gradi = phiRadianti / kRadianteGrado;
    const std::size_t j = PrimoNodoNonMinore(kAngoliBerezantzev, kNumAngoli, static_cast<Single>(gradi));
    const std::size_t i = PrimoNodoNonMinore(snellezze, kNumSnellezze, static_cast<Single>(lSuD));

    // Along the angle, on slenderness node r.
    auto lungoAngolo = [&](std::size_t r) -> double {
        if (j == 0) return tabella[0][r];
        const double a0 = kAngoliBerezantzev[j - 1], a1 = kAngoliBerezantzev[j];
        const double t0 = tabella[j - 1][r], t1 = tabella[j][r];
        return t0 + (t1 - t0) * (gradi - a0) / (a1 - a0);
    };
    if (i == 0) {
        nq = lungoAngolo(0);
    } else {
        const double n0 = lungoAngolo(i - 1), n1 = lungoAngolo(i);
        const double l0 = snellezze[i - 1], l1 = snellezze[i];
        nq = n0 + (lSuD - l0) * (n1 - n0) / (l1 - l0);
    }
    return true;
}

FattoriPunta CalcolaFattoriPunta(const DatiPunta& dati, const ImpostazioniPunta& imp,
                                 const TensioneVerticalePunta& tensione) {
    FattoriPunta r;
    if (dati.Suolo == nullptr) {
        r.Stato = kStatoFattoriPuntaNonCalcolabili;
        r.ScrittiFattori = true;
        return r;
    }
    const Terreno& t = *dati.Suolo;
    try {
        const double phi = std::fabs(static_cast<double>(t.Phi) * kRadianteGrado);
        if (t.Comportamento == 3)
            FattoriRoccia(t, phi, imp, r);
        else
            FattoriTerreno(dati, t, phi, imp, tensione, r);
    } catch (const std::exception&) {
        // A formula without a value for these data: no tip factors.
        r.Nq = 0;
        r.Nc = 0;
        r.ScrittiFattori = true;
        r.Stato = kStatoFattoriPuntaNonCalcolabili;
    }
    return r;
}

void FattoriPortanzaPunta(const DatiPunta& dati, const TensioneVerticalePunta& tensione, Single& phiUsato,
                          double& nq, double& nc, Long& stato) {
    const FattoriPunta r = CalcolaFattoriPunta(dati, ImpostazioniPunta::Correnti(), tensione);
    if (r.ScrittoPhi) phiUsato = r.PhiUsato;
    if (r.ScrittiFattori) {
        nq = r.Nq;
        nc = r.Nc;
    }
    if (r.Stato != 0) stato = r.Stato;
}

}  // namespace vantora
