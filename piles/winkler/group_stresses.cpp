#include "piles/winkler/group_stresses.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/settings.h"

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

DatiGruppoPali PreparaGruppoPali(const Vettore<PaliElementoWinkler>& pali, const Vettore<WinklerPalo>& winkler) {
    DatiGruppoPali g;
    g.CriterioProfondita = Imp.CriterioProfonditaWinklerPali;
    g.PercStatoTensionale = Imp.PercStatoTensionaleWinklerPali;
    g.ProfonditaImposta = Imp.ProfonditaImpostaWinklerPali;
    g.Sovrapposizione = Imp.SovrapposizioneBulbiPali;
    const Long n = std::max<Long>(std::min(pali.limite(), winkler.limite()), 0);
    g.Elementi.resize(static_cast<std::size_t>(n) + 1);
    for (Long i = 1; i <= n; ++i) {
        ElementoGruppoPali& d = g.Elementi[static_cast<std::size_t>(i)];
        const PaliElementoWinkler& p = pali[i];
        d.Elemento = winkler[i].Elemento;
        if (d.Elemento >= 0 && d.Elemento <= Mod.Elementi.limite()) {
            const Elemento& el = Mod.Elementi[d.Elemento];
            d.Gruppo = el.Gruppo;
            d.IdStratigrafia = el.Strat.Id;
            d.DiametroPunta = el.DiametroBulbo >= el.DiametroPalo ? el.DiametroBulbo : el.DiametroPalo;
        }
        d.QuotaPunta = p.QuotaPunta;
        d.L2 = static_cast<double>(p.QuotaPunta) * static_cast<double>(p.QuotaPunta);
        const Long np = std::min({p.XPali.limite(), p.YPali.limite(), p.CaricoPunta.limite(), p.CaricoLaterale.limite()});
        bool carica = false;
        for (Long j = 1; j <= np; ++j) {
            d.Pali.push_back({p.XPali[j], p.YPali[j], p.CaricoPunta[j], p.CaricoLaterale[j]});
            if (p.CaricoPunta[j] != 0 || p.CaricoLaterale[j] != 0) carica = true;
        }
        // A pile whose tip is not below the top of the stratigraphy belongs to
        // an element that failed (it passes no load); it is no source in the
        // half-space and its zero loads would add nothing.
        d.Carica = carica && p.QuotaPunta > 0;
    }
    return g;
}

namespace {

// Step of the sub-layers by the depth already covered below the tips.
double PassoSottostrato(double d) {
    if (d < 500) return 25;
    if (d < 1000) return 50;
    if (d < 1900) return 75;
    if (d < 2600) return 100;
    return 200;
}

// A column longer than this (200 km in the coarsest step) comes from a
// stratigraphy that is not a soil profile.
constexpr std::size_t kMaxSottostrati = 1000000;

constexpr double kNMinimo = 0.002;  // n of a pile on the point's own axis
constexpr double kPassoRicerca = 0.001;  // cm, depth step of the search below an on-axis tip

// One contributing pile as the column sees it.
struct Sorgente {
    Single L;
    double Lf;     // L
    double L2;     // L^2
    double n;      // r / L, at least 0.002
    double Qp, Qs;
    double D;      // diameter of the tip pressure
    // The coefficients at the bottom of the previous entry, reused at the
    // top of the next one when depth and soil are the same.
    Single zCache;
    double nuCache;
    double kpCache, ksCache;
    bool cache;
};

// The tip term of a pile on the point's own axis, at its tip depth: the
// point load is singular there. Down from the tip in steps of 0.001 cm
// (accumulated in double, so the depth always moves) until the tip
// coefficient is within 1 % of the one of the mean tip pressure, or the
// bottom of the entry is reached; both coefficients at that last depth.
CoppiaGeddes PuntaSullAsse(const Sorgente& s, double nu, Single z, Single fondo) {
    const double area = 3.14159265358979 * s.D * s.D / 4.0;
    const double q = Dividi(s.Qp, area);
    const double kStar = Dividi(s.L2 * q, s.Qp);
    const double distanza = static_cast<double>(fondo) - static_cast<double>(z);
    const double limite = distanza > 0 ? std::floor(distanza / kPassoRicerca) + 1.0 : 1.0;
    double zz = z;
    double kp = 0;
    for (double passi = 0; passi < limite;) {
        zz += kPassoRicerca;
        passi += 1;
        const double m = zz / s.Lf;
        const double A = std::sqrt((m - 1.0) * (m - 1.0) + s.n * s.n);
        const double B = std::sqrt((m + 1.0) * (m + 1.0) + s.n * s.n);
        kp = Punta(nu, m, Potenze(A), Potenze(B));
        if (static_cast<Single>(zz) >= fondo) break;
        if (std::fabs(kp - kStar) / kStar < 0.01) break;
    }
    const double m = zz / s.Lf;
    CoppiaGeddes c = CoefficientiGeddesPuntaLaterale(nu, s.n, m);
    c.Kp = kp;
    return c;
}

// Adds the contributions of every source to the stress at depth z.
// `sommità` marks the top point of an entry (the on-axis rule applies
// there); at the bottom point the coefficients are kept for the next top.
Single SommaSorgenti(std::vector<Sorgente>& sorgenti, double nu, Single z, Single fondo, bool sommita) {
    Single somma = 0;
    for (Sorgente& s : sorgenti) {
        if (z < s.L) continue;  // a point above the tips receives nothing from that pile
        CoppiaGeddes c;
        if (sommita && z == s.L && s.n == kNMinimo && s.Qp != 0) {
            c = PuntaSullAsse(s, nu, z, fondo);
        } else if (sommita && s.cache && s.zCache == z && s.nuCache == nu) {
            c = {s.kpCache, s.ksCache};
        } else {
            c = CoefficientiGeddesPuntaLaterale(nu, s.n, z / s.Lf);
        }
        somma = static_cast<Single>(static_cast<double>(somma) + s.Qp * c.Kp / s.L2);
        somma = static_cast<Single>(static_cast<double>(somma) + s.Qs * c.Ks / s.L2);
        if (!sommita) {
            s.zCache = z;
            s.nuCache = nu;
            s.kpCache = c.Kp;
            s.ksCache = c.Ks;
            s.cache = true;
        }
    }
    return somma;
}

RisultatoTensioniGruppo Esito(EsitoTensioniGruppo e) {
    RisultatoTensioniGruppo r;
    r.Esito = e;
    return r;
}

}  // namespace

RisultatoTensioniGruppo TensioniGruppoPali(ContestoWinklerPalo& ctx, const Vettore<PaliElementoWinkler>& pali,
                                           const DatiGruppoPali& gruppo, Long elemento,
                                           Vettore<StratoSottoPunta>& profilo) {
    if (elemento < 1 || elemento > pali.limite()) {
        profilo = Vettore<StratoSottoPunta>(0);
        RisultatoTensioniGruppo r = Esito(EsitoTensioniGruppo::ErroreCalcolo);
        r.ErroreNumero = kErroreIndice;
        return r;
    }
    return TensioniGruppoPali(ctx, pali, gruppo, elemento, pali[elemento].XPunto, pali[elemento].YPunto, profilo);
}

RisultatoTensioniGruppo TensioniGruppoPali(ContestoWinklerPalo& ctx, const Vettore<PaliElementoWinkler>& pali,
                                           const DatiGruppoPali& gruppo, Long elemento, Single xPunto,
                                           Single yPunto, Vettore<StratoSottoPunta>& profilo) {
    profilo = Vettore<StratoSottoPunta>(0);
    try {
        if (elemento < 1 || static_cast<std::size_t>(elemento) >= gruppo.Elementi.size())
            throw ErroreCalcolo(kErroreIndice);
        const ElementoGruppoPali& corrente = gruppo.Elementi[static_cast<std::size_t>(elemento)];
        const PaliElementoWinkler& record = pali[elemento];

        // The element's layer profile, split at the water table and at the tips.
        const Long posizione = PosizioneStratigrafiaWinkler(corrente.IdStratigrafia);
        if (posizione < 0) {
            RisultatoTensioniGruppo r = Esito(EsitoTensioniGruppo::StratigrafiaNonValida);
            r.RicercaStratigrafia = posizione;
            return r;
        }
        const Single spessore = CostruisciStratiWinkler(ctx, posizione);
        ApplicaFaldaWinkler(ctx, Mod.Stratigrafie[posizione].QuotaFalda);
        const Single quotaPunta = record.QuotaPunta;
        if (!(quotaPunta > 0 && quotaPunta < spessore)) return Esito(EsitoTensioniGruppo::PuntaFuoriStratigrafia);
        const Long primo = DividiStratoWinkler(ctx, quotaPunta) + 1;
        Long ultimo = ctx.NumStratiWinkler;
        if (gruppo.CriterioProfondita == 2) {
            const Single p = gruppo.ProfonditaImposta;
            if (p < spessore && p > quotaPunta) {
                ultimo = DividiStratoWinkler(ctx, p);
            } else if (p >= spessore) {
                ultimo = ctx.NumStratiWinkler;
            } else {
                // At or above the tips: 50 cm below them, nothing when that
                // lies below the stratigraphy.
                ultimo = DividiStratoWinkler(ctx, static_cast<Single>(static_cast<double>(quotaPunta) + 50.0));
            }
        }

        // Sub-layers and their lithostatic stress.
        std::vector<StratoSottoPunta> colonna(1);
        colonna[0].QuotaInferiore = primo <= ctx.NumStratiWinkler ? ctx.StratiWinklerPali[primo].QuotaSuperiore
                                                                  : quotaPunta;
        double sigma = TensioneLitostaticaWinklerPali(ctx, colonna[0].QuotaInferiore);
        double coperta = 0;  // depth covered below the tips
        for (Long l = primo; l <= ultimo; ++l) {
            const StratoWinklerPalo& st = ctx.StratiWinklerPali[l];
            const Terreno& suolo = st.Strato.Terreno;
            const bool roccia = suolo.Comportamento == 3;
            if (roccia && l != primo) break;
            const bool sottoFalda = st.Falda == 1;
            double gamma;
            if (suolo.Comportamento == 1)
                gamma = sottoFalda ? suolo.GammaSat : suolo.Gamma;
            else
                gamma = (sottoFalda && !roccia) ? static_cast<double>(suolo.GammaSat) - 0.001 : suolo.Gamma;
            const double spessoreStrato = static_cast<double>(st.QuotaInferiore) - static_cast<double>(st.QuotaSuperiore);
            double t = 0;
            do {
                const double s = PassoSottostrato(coperta);
                t += s;
                StratoSottoPunta e;
                e.QuotaSuperiore = colonna.back().QuotaInferiore;
                const double avanzamento = t <= spessoreStrato ? s : spessoreStrato - (t - s);
                e.QuotaInferiore = ASingolo(static_cast<double>(e.QuotaSuperiore) + avanzamento);
                coperta += avanzamento;
                e.Comportamento = suolo.Comportamento;
                e.Nu = suolo.Nu;
                e.E = suolo.E;
                e.Eed = suolo.Eed;
                sigma += (static_cast<double>(e.QuotaInferiore) - static_cast<double>(e.QuotaSuperiore)) * gamma;
                e.SigmaLitostatica = ASingolo(sigma);
                colonna.push_back(e);
                if (colonna.size() > kMaxSottostrati) throw ErroreCalcolo(kErroreOverflow);
            } while (t < spessoreStrato);
            if (roccia) break;
        }
        const std::size_t k = colonna.size() - 1;

        // The contributing piles, in the order record i, then pile j.
        std::vector<Sorgente> sorgenti;
        const double xp = xPunto, yp = yPunto;
        for (std::size_t i = 1; i < gruppo.Elementi.size(); ++i) {
            const ElementoGruppoPali& g = gruppo.Elementi[i];
            if (!g.Carica) continue;
            if (gruppo.Sovrapposizione == 2 && g.Gruppo != corrente.Gruppo) continue;
            for (const PaloGruppo& p : g.Pali) {
                const double r = std::sqrt((p.X - xp) * (p.X - xp) + (p.Y - yp) * (p.Y - yp));
                double n = Dividi(r, g.QuotaPunta);
                if (n < kNMinimo) n = kNMinimo;
                sorgenti.push_back({g.QuotaPunta, g.QuotaPunta, g.L2, n, p.Qp, p.Qs, g.DiametroPunta, 0, 0, 0, 0, false});
            }
        }

        // Stress increments at the top and at the bottom of every entry.
        for (std::size_t w = 1; w <= k; ++w) {
            StratoSottoPunta& e = colonna[w];
            const double nu = e.Nu;
            e.SigmaZSuperiore = SommaSorgenti(sorgenti, nu, e.QuotaSuperiore, e.QuotaInferiore, true);
            e.SigmaZInferiore = SommaSorgenti(sorgenti, nu, e.QuotaInferiore, e.QuotaInferiore, false);
            Finito(e.SigmaZSuperiore);
            Finito(e.SigmaZInferiore);
        }

        // Depth by percentage of the lithostatic stress: from the peak ratio
        // down, the first entry at or below the percentage is the last.
        if (gruppo.CriterioProfondita == 1 && k >= 1) {
            std::vector<Single> rapporto(k + 1);
            for (std::size_t w = 1; w <= k; ++w) {
                if (colonna[w].SigmaLitostatica == 0) return Esito(EsitoTensioniGruppo::TensioneLitostaticaNulla);
                rapporto[w] = static_cast<Single>(
                    Dividi(colonna[w].SigmaZInferiore, colonna[w].SigmaLitostatica));
            }
            std::size_t picco = 1;
            Single massimo = rapporto[1];
            for (std::size_t w = 2; w <= k; ++w) {
                if (rapporto[w] >= massimo) {
                    massimo = rapporto[w];
                    picco = w;
                }
            }
            const Single soglia = static_cast<Single>(static_cast<double>(gruppo.PercStatoTensionale) / 100.0);
            for (std::size_t w = picco; w <= k; ++w) {
                if (rapporto[w] <= soglia) {
                    colonna.resize(w + 1);
                    break;
                }
            }
        }

        profilo.ridimensiona(static_cast<Long>(colonna.size() - 1));
        for (std::size_t w = 0; w < colonna.size(); ++w) profilo[static_cast<Long>(w)] = colonna[w];
        return {};
    } catch (const std::exception& x) {
        profilo = Vettore<StratoSottoPunta>(0);
        RisultatoTensioniGruppo r = Esito(EsitoTensioniGruppo::ErroreCalcolo);
        r.ErroreNumero = NumeroErroreTrappato(x);
        return r;
    }
}

}  // namespace vantora
