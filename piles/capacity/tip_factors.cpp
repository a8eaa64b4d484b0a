#include "piles/capacity/tip_factors.h"

#include <cmath>
#include <cstddef>
#include <exception>

#include "core/checked_math.h"
#include "core/numeric.h"
#include "core/settings.h"
#include "piles/capacity/berezantzev_tables.h"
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
using berezantzev::kNumAngoli;
using berezantzev::kNumSnellezze;
constexpr Single kDiametroTabellaB = 80.0f;  // cm
constexpr double kPhiMinBerezantzev = 0.13962634015954623;  // 8 degrees
constexpr double kPhiMaxBerezantzev = 1.3089969389957459;   // 75 degrees

constexpr const auto& kAngoliBerezantzev = berezantzev::kAngoli;
constexpr const auto& kSnellezzeA = berezantzev::kSnellezzePiccolo;
constexpr const auto& kSnellezzeB = berezantzev::kSnellezzeGrande;
constexpr const auto& kTabellaA = berezantzev::kTabellaPiccolo;  // D < 80 cm
constexpr const auto& kTabellaB = berezantzev::kTabellaGrande;   // D >= 80 cm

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
    if (imp.RiduzioneKishida == 1) phi = AngoloKishida(phi, d.TipoPalo);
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

double AngoloKishida(double phiRadianti, Long tipoPalo) {
    const double gradi = phiRadianti / kRadianteGrado;
    return (tipoPalo == 1 ? (gradi + 40.0) / 2.0 : gradi - 3.0) * kRadianteGrado;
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
