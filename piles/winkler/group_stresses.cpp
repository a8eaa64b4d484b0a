#include "piles/winkler/group_stresses.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <utility>
#include <stdexcept>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/settings.h"
#include "core/threshold_crossing.h"

namespace vantora {

namespace {

// The values of one soil that the coefficients use; 1 - nu, the divisor of
// both, is checked here once (nu >= 1, or not a number, is no soil).
struct FattoriSuolo {
    double nu, c, dn, k8, k4;
    explicit FattoriSuolo(double v) : nu(v) {
        if (!(nu < 1.0)) throw ErroreCalcolo(nu == 1.0 ? kErroreDivisione : kErroreArgomento);
        c = 1.0 - 2.0 * nu;
        dn = 2.0 - nu;
        k8 = Dividi(1.0, kOttoPiGeddes * (1.0 - nu));
        k4 = Dividi(1.0, kQuattroPiGeddes * (1.0 - nu));
    }
};

// n of one pile, with n^2 and 1 / n^2 (n = 0 checked here once).
struct FattoriPalo {
    double n, n2, in2;
    explicit FattoriPalo(double v) : n(v), n2(v * v), in2(Dividi(1.0, v * v)) {}
};

// The kernels below divide only by distances that the callers have proved
// positive (A >= n > 0, B > 1, F > 0) and take the logarithm of a product of
// positive terms; each caller checks that what it keeps is finite.

// Tip load: the negative of Mindlin's vertical stress (tension positive)
// under a point load at the depth L, times L^2 / Q.
double NucleoPunta(const FattoriSuolo& s, double m, double iA, double iB) {
    const double m1 = m - 1.0;
    const double p1 = m + 1.0;
    const double iA2 = iA * iA, iA3 = iA2 * iA, iA5 = iA3 * iA2;
    const double iB2 = iB * iB, iB3 = iB2 * iB, iB5 = iB3 * iB2, iB7 = iB5 * iB2;
    const double parentesi = 3.0 * (5.0 * m - 1.0) * p1 * iB5 - 3.0 * (3.0 - 4.0 * s.nu) * m * p1 * p1 * iB5 -
                             30.0 * m * p1 * p1 * p1 * iB7 + s.c * m1 * iB3 - s.c * m1 * iA3 -
                             3.0 * m1 * m1 * m1 * iA5;
    return -parentesi * s.k8;
}

double ArgomentoLogaritmo(double m, double F, double A, double B) {
    const double mf = m + F;
    return (m + A - 1.0) * (m + B + 1.0) / (mf * mf);
}

// Shaft load growing linearly with depth: the negative of Geddes' solution
// (Mindlin's stress integrated along 0..L), times L^2 / Q.
double NucleoLaterale(const FattoriSuolo& s, const FattoriPalo& p, double m, double logaritmo, double iF, double iA,
                      double iB) {
    const double n2 = p.n2;
    const double q = m * m * p.in2;  // (m / n)^2
    const double m1 = m - 1.0;
    const double p1 = m + 1.0;
    const double m3 = m * m * m;
    const double p3 = p1 * p1 * p1;
    const double iA3 = iA * iA * iA;
    const double iB2 = iB * iB, iB3 = iB2 * iB, iB5 = iB3 * iB2;
    const double iF2 = iF * iF, iF3 = iF2 * iF, iF5 = iF3 * iF2;
    double t = m1 * m1 * m1 * iA3;                                         // 1
    t += n2 * m * iA3;                                                     // 2
    t += 2.0 * s.c * m3 * p.in2 * iF;                                      // 3
    t += -8.0 * s.dn * m * iF;                                             // 4
    t += 2.0 * s.dn * (4.0 * m + 1.0) * iB;                                // 5
    t += -2.0 * s.dn * iA;                                                 // 6
    t += -2.0 * s.c * q * p1 * iB;                                         // 7
    t += p3 * iB3;                                                         // 8
    t += (4.0 * m3 + 4.0 * s.nu * n2 * m - 15.0 * n2 * m) * iB3;           // 9
    t += -2.0 * (2.0 * s.nu + 5.0) * q * p3 * iB3;                         // 10
    t += (2.0 * (7.0 - 2.0 * s.nu) * n2 * m - 6.0 * m3) * iF3;             // 11
    t += 2.0 * (2.0 * s.nu + 5.0) * q * m3 * iF3;                          // 12
    t += 6.0 * n2 * m * (n2 - m * m) * iB5;                                // 13
    t += 12.0 * q * p3 * p1 * p1 * iB5;                                    // 14
    t += -12.0 * q * m3 * m * m * iF5;                                     // 15
    t += -6.0 * n2 * m * (n2 - m * m) * iF5;                               // 16
    t += -2.0 * s.dn * logaritmo;                                          // 17
    return -t * s.k4;
}

// Both coefficients at (n, m), m >= 1 and n > 0 (so every distance is positive).
CoppiaGeddes Coppia(const FattoriSuolo& s, const FattoriPalo& p, double m) {
    const double F = std::sqrt(m * m + p.n2);
    const double A = std::sqrt((m - 1.0) * (m - 1.0) + p.n2);
    const double B = std::sqrt((m + 1.0) * (m + 1.0) + p.n2);
    const double iF = 1.0 / F, iA = 1.0 / A, iB = 1.0 / B;
    return {NucleoPunta(s, m, iA, iB),
            NucleoLaterale(s, p, m, std::log(ArgomentoLogaritmo(m, F, A, B)), iF, iA, iB)};
}

}  // namespace

double CoefficientiGeddes(std::string_view tipo, double nu, double n, double m, double F, double A, double B) {
    if (tipo == "Punta") {
        const FattoriSuolo s(nu);
        return Finito(NucleoPunta(s, m, Dividi(1.0, A), Dividi(1.0, B)));
    }
    if (tipo == "Laterale") {
        const FattoriSuolo s(nu);
        const FattoriPalo p(n);
        const double logaritmo = Logaritmo(ArgomentoLogaritmo(m, Finito(F), Finito(A), Finito(B)));
        return Finito(NucleoLaterale(s, p, m, logaritmo, Dividi(1.0, F), Dividi(1.0, A), Dividi(1.0, B)));
    }
    return 0.0;
}

CoppiaGeddes CoefficientiGeddesPuntaLaterale(double nu, double n, double m) {
    const FattoriSuolo s(nu);
    const FattoriPalo p(n);
    const double F = std::sqrt(m * m + p.n2);
    const double A = std::sqrt((m - 1.0) * (m - 1.0) + p.n2);
    const double B = std::sqrt((m + 1.0) * (m + 1.0) + p.n2);
    const double iF = Dividi(1.0, F), iA = Dividi(1.0, A), iB = Dividi(1.0, B);
    return {Finito(NucleoPunta(s, m, iA, iB)),
            Finito(NucleoLaterale(s, p, m, Logaritmo(ArgomentoLogaritmo(m, F, A, B)), iF, iA, iB))};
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

// Piles that the column sees at the same tip depth L and the same n have
// the same coefficients at every point (regular layouts have many such
// piles): they are formed once per point for each geometry.
struct Geometria {
    Single L;
    double Lf;      // L
    FattoriPalo p;  // n = r / L, at least 0.002
    CoppiaGeddes k; // at the current point
    // The coefficients at the bottom of the previous entry, reused at the
    // top of the next one when depth and soil are the same.
    Single zCache;
    double nuCache;
    CoppiaGeddes kCache;
    bool cache;
};

// One contributing pile as the column sees it.
struct Sorgente {
    std::size_t g;  // its geometry
    Single L;
    double L2;      // L^2
    double Qp, Qs;
    double D;       // diameter of the tip pressure
    bool asse;      // on the point's own axis (n raised to 0.002)
};

struct Sorgenti {
    std::vector<Geometria> geometrie;
    std::vector<Sorgente> pali;  // in the order record i, then pile j
};

// The tip term of a pile on the point's own axis (n raised to 0.002), at
// the depth z at or below its tip. Mindlin's point load there rises from the
// tip level to a peak about n L below it and falls again, far above the
// mean base pressure q = Qp / (pi D^2 / 4) near the base. The stress on the
// axis under a base carrying q cannot exceed q (under a loaded circle of
// radius a it is q [1 - (1 + a^2 / d^2)^-1.5], below q at every depth d), so
// the tip term is the point load's falling branch, taken at the peak above
// it, and never more than the coefficient of q, K* = L^2 / (pi D^2 / 4):
// q at the tip and down to where the point load falls below q, the point
// load beyond. It moves continuously with the depth, the tip depth and the
// sub-layers; it stays above the loaded circle's stress, so the settlement
// it gives errs on the safe side.
double PuntaSullAsse(const Sorgente& s, const Geometria& g, const FattoriSuolo& suolo, Single z) {
    const double area = 3.14159265358979 * s.D * s.D / 4.0;
    const double kStar = Dividi(s.L2, area);
    const auto kp = [&](double d) {
        const double m = (g.Lf + d) / g.Lf;
        const double A = std::sqrt((m - 1.0) * (m - 1.0) + g.p.n2);
        const double B = std::sqrt((m + 1.0) * (m + 1.0) + g.p.n2);
        return NucleoPunta(suolo, m, 1.0 / A, 1.0 / B);
    };
    // The peak of the point load below the tip, within ten times n L of it
    // (ternary search on a single-peaked curve).
    double a = 0, b = 10.0 * g.p.n * g.Lf;
    for (int i = 0; i < 200 && b - a > 1e-9 * g.Lf; ++i) {
        const double x1 = a + (b - a) / 3.0, x2 = b - (b - a) / 3.0;
        if (kp(x1) < kp(x2))
            a = x1;
        else
            b = x2;
    }
    const double picco = (a + b) / 2.0;
    const double d = std::max(static_cast<double>(z) - g.Lf, picco);
    return Finito(std::min(kStar, kp(d)));
}

// The stress at depth z: the contributions of every pile, summed in double
// precision and narrowed once, so that the stress does not depend on the
// order in which the pile elements are listed. `sommita` marks the top
// point of an entry; the coefficients of a bottom point are kept for the
// top of the next entry. The tip term of a pile on the point's own axis
// follows PuntaSullAsse at every point.
Single SommaSorgenti(Sorgenti& sorgenti, const FattoriSuolo& suolo, Single z, bool sommita) {
    for (Geometria& g : sorgenti.geometrie) {
        if (z < g.L) continue;  // a point above the tips receives nothing from those piles
        if (sommita && g.cache && g.zCache == z && g.nuCache == suolo.nu) {
            g.k = g.kCache;
        } else {
            g.k = Coppia(suolo, g.p, z / g.Lf);
        }
        if (!sommita) {
            g.zCache = z;
            g.nuCache = suolo.nu;
            g.kCache = g.k;
            g.cache = true;
        }
    }
    double somma = 0;
    for (const Sorgente& s : sorgenti.pali) {
        if (z < s.L) continue;
        const Geometria& g = sorgenti.geometrie[s.g];
        CoppiaGeddes c = g.k;
        if (s.asse && s.Qp != 0) c.Kp = PuntaSullAsse(s, g, suolo, z);
        somma += s.Qp * c.Kp / s.L2;
        somma += s.Qs * c.Ks / s.L2;
    }
    return ASingolo(Finito(somma));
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
                                           const DatiGruppoPali& gruppo, Long elemento, double xPunto,
                                           double yPunto, Vettore<StratoSottoPunta>& profilo) {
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
        Sorgenti sorgenti;
        std::map<std::pair<Single, double>, std::size_t> indiceGeometria;
        const double xp = xPunto, yp = yPunto;
        for (std::size_t i = 1; i < gruppo.Elementi.size(); ++i) {
            const ElementoGruppoPali& g = gruppo.Elementi[i];
            if (!g.Carica) continue;
            if (gruppo.Sovrapposizione == 2 && g.Gruppo != corrente.Gruppo) continue;
            for (const PaloGruppo& p : g.Pali) {
                const double r = std::sqrt((p.X - xp) * (p.X - xp) + (p.Y - yp) * (p.Y - yp));
                double n = Dividi(r, g.QuotaPunta);
                if (n < kNMinimo) n = kNMinimo;
                const auto [voce, nuova] = indiceGeometria.try_emplace({g.QuotaPunta, n}, sorgenti.geometrie.size());
                if (nuova)
                    sorgenti.geometrie.push_back({g.QuotaPunta, g.QuotaPunta, FattoriPalo(n), {}, 0, 0, {}, false});
                sorgenti.pali.push_back({voce->second, g.QuotaPunta, g.L2, p.Qp, p.Qs, g.DiametroPunta, n == kNMinimo});
            }
        }

        // Stress increments at the top and at the bottom of every entry.
        for (std::size_t w = 1; w <= k; ++w) {
            StratoSottoPunta& e = colonna[w];
            if (sorgenti.pali.empty()) continue;
            const FattoriSuolo suolo(e.Nu);
            e.SigmaZSuperiore = SommaSorgenti(sorgenti, suolo, e.QuotaSuperiore, true);
            e.SigmaZInferiore = SommaSorgenti(sorgenti, suolo, e.QuotaInferiore, false);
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
            // The column ends where the ratio crosses the percentage, inside
            // the first entry at or below it: the entry is cut at the depth
            // where, with the increment and the overburden each linear between
            // its top and its bottom, 100 |increment| = percentage x
            // overburden (the crossing of the shallow settlements), and its
            // bottom takes both there, so that the ratio at the end of the
            // column is the percentage and the end moves with the data, not
            // by whole entries. The peak entry is cut only when its top lies
            // above the percentage; an entry below the peak whose top already
            // lies at or below it (the increment steps down where the Poisson
            // ratio changes) ends at its top.
            const Single soglia = static_cast<Single>(static_cast<double>(gruppo.PercStatoTensionale) / 100.0);
            const double perc = static_cast<double>(gruppo.PercStatoTensionale);
            for (std::size_t w = picco; w <= k; ++w) {
                if (rapporto[w] <= soglia) {
                    StratoSottoPunta& e = colonna[w];
                    const double litoSopra = w > 1 ? static_cast<double>(colonna[w - 1].SigmaLitostatica)
                                                   : TensioneLitostaticaWinklerPali(ctx, colonna[0].QuotaInferiore);
                    const double a0 = e.SigmaZSuperiore, a1 = e.SigmaZInferiore;
                    const double s0 = litoSopra, s1 = e.SigmaLitostatica;
                    const bool sopraInCima = 100.0 * std::fabs(a0) > perc * s0;
                    if (w > picco || sopraInCima) {
                        const double t = FrazioneSoglia(a0, s0, a1, s1, perc);
                        const auto tra = [t](double a, double b) { return a + t * (b - a); };
                        e.QuotaInferiore = ASingolo(tra(e.QuotaSuperiore, e.QuotaInferiore));
                        e.SigmaZInferiore = ASingolo(tra(a0, a1));
                        e.SigmaLitostatica = ASingolo(tra(s0, s1));
                    }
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
