/*
 * Computes the soil reactions on a pile layer by layer and searches for the depth about which the
 * pile turns. PreparaContestoBroms has to run first, since the drained branches read the end
 * stresses and centroids it stores in the context. ResultGround splits a layer at the pivot and
 * returns the net force, ResultGroundMomento gives those forces their lever arms, and
 * DefineMeccFreeHead sums the moments until their sign changes. Reading a passive stress also
 * writes the memo in the context, so one context must not serve two threads at once.
 */
#include "piles/lateral/rotation_depth.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "core/checked_math.h"
#include "core/settings.h"
#include "piles/capacity/pile_errors.h"
#include "shallow/bearing/soil_profile.h"

namespace vantora {

namespace {

// The top end of a portion is read just inside it, the bottom end too.
constexpr double kFattoreTesta = 1.000001;
// At a boundary at 500 cm the layer above is read at 499.9995 and the layer below at 500.0005, so
// each portion gets the stress of its own soil.
constexpr double kFattorePiede = 0.999999;

// Pivot search: first offset and step below the top of the first embedded
// layer, tolerance on the offset, most interpolations after the first.
constexpr double kPassoRicerca = 5.0;
constexpr double kToleranzaRicerca = 1e-5 * kPassoRicerca;
constexpr int kMaxInterpolazioni = 50;

}  // namespace

// The order matters: profile, cohesion factor and an empty memo must be in place before the loop,
// because PassivaBroms uses all three.
void PreparaContestoBroms(ContestoBroms& ctx, const ProfiloPaloLavoro& profilo, Single D, Single L) {
    ctx.Profilo = profilo;
    // Strato(i) checks an index against this count alone, so the count is held within the array's
    // limit. The inner max keeps the clamp bounds in order if that limit is negative.
    ctx.Profilo.NumStratiLavoro =
        static_cast<Integer>(std::clamp<Long>(profilo.NumStratiLavoro, 0, std::max<Long>(profilo.Strati.limite(), 0)));
    ctx.D = D;
    ctx.L = L;
    ctx.CoeffCu = static_cast<double>(Imp.CoeffCuBroms);
    ctx.CoeffPassiva = static_cast<double>(Imp.CoeffPassivaBroms);
    ctx.FattoreCoesione = Imp.CoesioneDrenataPassiva == 1 ? 1.0 : 0.0;
    ctx.ControlloPlastico = Imp.ControlloPlastico;
    // Values left from an earlier pile would otherwise answer for the same depth in the new
    // profile.
    ctx.MemoPassiva = {};
    ctx.ProssimoMemo = 0;

    const Long n = ctx.NumStrati();
    // One extra entry lets the vectors be indexed by layer number from 1; entry 0 stays unused.
    ctx.PassivaTesta.assign(static_cast<std::size_t>(n) + 1, 0.0);
    ctx.PassivaPiede.assign(static_cast<std::size_t>(n) + 1, 0.0);
    ctx.BaricentroStrato.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (Long i = 1; i <= n; ++i) {
        const StratoPalo& s = ctx.Profilo.Strati[i];
        // Undrained layers keep zeros, as their reaction comes from Cu and not from these
        // stresses.
        if (broms::NonDrenato(s)) continue;
        const double top = static_cast<double>(s.QuotaSuperiore);
        const double bot = static_cast<double>(s.QuotaInferiore);
        const double pt = PassivaBroms(ctx, top * kFattoreTesta);
        const double pb = PassivaBroms(ctx, bot * kFattorePiede);
        ctx.PassivaTesta[static_cast<std::size_t>(i)] = pt;
        ctx.PassivaPiede[static_cast<std::size_t>(i)] = pb;
        // A trapezoid without stress carries no reaction: its centroid is
        // never needed.
        if (pt + pb != 0.0) ctx.BaricentroStrato[static_cast<std::size_t>(i)] = BaricentroTrapezio(pt, pb, bot - top);
    }
}

double PassivaBroms(ContestoBroms& ctx, double profondita) {
    // The match is on the exact depth, with no tolerance. Pieno keeps an unused entry, whose Quota
    // is 0, from answering for depth 0.
    for (const auto& m : ctx.MemoPassiva)
        if (m.Pieno && m.Quota == profondita) return m.Valore;
    const ProfiloPaloLavoro& profilo = ctx.Profilo;
    const double valore = TensionePassiva(profondita, ctx.FattoreCoesione, profilo.Strati, profilo.NumStratiLavoro,
                                          [&profilo](Single quota) { return profilo.DefineLitostaticTension(quota); });
    // The four entries are overwritten in turn, the oldest first.
    ContestoBroms::Memo& m = ctx.MemoPassiva[ctx.ProssimoMemo];
    ctx.ProssimoMemo = (ctx.ProssimoMemo + 1) % ctx.MemoPassiva.size();
    m.Quota = profondita;
    m.Valore = valore;
    m.Pieno = true;
    return valore;
}

namespace broms {

bool NonDrenato(const StratoPalo& strato) { return strato.Strato.Terreno.Comportamento == 1; }

double PassivaInizio(ContestoBroms& ctx, Long i, double s) {
    const StratoPalo& strato = ctx.Strato(i);
    // Exact equality works because callers pass the layer top converted from the same Single.
    // Other depths go through the memo.
    if (s == static_cast<double>(strato.QuotaSuperiore)) return ctx.PassivaTesta[static_cast<std::size_t>(i)];
    return PassivaBroms(ctx, s * kFattoreTesta);
}

double PassivaFine(ContestoBroms& ctx, Long i, double t) {
    const StratoPalo& strato = ctx.Strato(i);
    if (t == static_cast<double>(strato.QuotaInferiore)) return ctx.PassivaPiede[static_cast<std::size_t>(i)];
    return PassivaBroms(ctx, t * kFattorePiede);
}

// With a limit of 120, the stretch 100..300 counts for 180 cm, while 0..100 gives -20 and is cut
// to 0.
double LunghezzaEfficace(double s, double t, double limite) {
    const double l = t - std::max(s, limite);
    return l > 0 ? l : 0.0;
}

double ReazionePorzione(ContestoBroms& ctx, Long i, double s, double t) {
    const StratoPalo& strato = ctx.Strato(i);
    const double D = static_cast<double>(ctx.D);
    if (NonDrenato(strato)) {
        // For CoeffCu 9, Cu 0.5, D 80 and the stretch 100..300, k is 4.5, the effective length 180
        // and the reaction 64800 daN.
        const double k = ctx.CoeffCu * static_cast<double>(strato.Strato.Terreno.Cu);
        return k * LunghezzaEfficace(s, t, 1.5 * D) * D;
    }
    // The mean of the two end stresses times the length. Nothing clamps t - s here, so s must lie
    // above t.
    return 0.5 * (PassivaInizio(ctx, i, s) + PassivaFine(ctx, i, t)) * ctx.CoeffPassiva * D * (t - s);
}

double PuntoApplicazionePorzione(ContestoBroms& ctx, Long i, double s, double t, double reazione) {
    const StratoPalo& strato = ctx.Strato(i);
    const double top = static_cast<double>(strato.QuotaSuperiore);
    if (reazione == 0.0) return 0.0;
    if (NonDrenato(strato)) {
        const double l = LunghezzaEfficace(s, t, 1.5 * static_cast<double>(ctx.D));
        // The effective part ends at t, so its middle is half its length above t. For a layer top
        // at 100, t = 300 and l = 180 this gives 110.
        return (t - l / 2) - top;
    }
    // The centroid is measured from s, hence the added distance from the layer top to s.
    return (s - top) + BaricentroTrapezio(PassivaInizio(ctx, i, s), PassivaFine(ctx, i, t), t - s);
}

}  // namespace broms

bool StratiImmersiValidi(const ContestoBroms& ctx, Long q, Long r) { return q >= 1 && r >= q && r <= ctx.NumStrati(); }

double ResultGround(ContestoBroms& ctx, Long i, double z, Integer fDn, Integer fUp) {
    try {
        const StratoPalo& strato = ctx.Strato(i);
        const double top = static_cast<double>(strato.QuotaSuperiore);
        const double bot = static_cast<double>(strato.QuotaInferiore);
        // Clamping the pivot lets one formula serve every position. For a layer 200..500 and z =
        // 900, zc is 500, a is 300 and b is 0, so the whole layer counts as upper soil.
        const double zc = z < top ? top : (z > bot ? bot : z);
        const double a = zc - top;
        const double b = bot - zc;
        const double D = static_cast<double>(ctx.D);
        double su = 0;
        double giu = 0;
        if (broms::NonDrenato(strato)) {
            const double k = ctx.CoeffCu * static_cast<double>(strato.Strato.Terreno.Cu);
            const double limite = 1.5 * D;
            // The limit depth is applied to each portion on its own. With D = 80 the limit is 120,
            // and a layer 0..400 with its pivot at 300 has effective lengths of 180 and 100.
            const double a1 = broms::LunghezzaEfficace(top, zc, limite);
            const double b1 = broms::LunghezzaEfficace(zc, bot, limite);
            if (a1 > 0 && fUp > 0) su = -k * a1 * D * fUp;
            if (b1 > 0 && fDn > 0) giu = k * b1 * D * fDn;
        } else {
            const double K = ctx.CoeffPassiva;
            // The length test also avoids reading stresses for a portion of zero length.
            if (a > 0 && fUp > 0)
                su = -0.5 * (broms::PassivaInizio(ctx, i, top) + broms::PassivaFine(ctx, i, zc)) * K * D * a * fUp;
            if (b > 0 && fDn > 0)
                giu = 0.5 * (broms::PassivaInizio(ctx, i, zc) + broms::PassivaFine(ctx, i, bot)) * K * D * b * fDn;
        }
        return Finito(su + giu);
    } catch (const std::exception& e) {
        MostraErrorePalo(kTagResultGround, e);
        // The caller's sum goes on with the other layers, as if this one had no reaction.
        return 0;
    }
}

double ResultGroundMomento(ContestoBroms& ctx, Long i, double z, Single e, Single z0, Integer fDn, Integer fUp) {
    try {
        const StratoPalo& strato = ctx.Strato(i);
        const double top = static_cast<double>(strato.QuotaSuperiore);
        const double bot = static_cast<double>(strato.QuotaInferiore);
        const double H = bot - top;
        const double zc = z < top ? top : (z > bot ? bot : z);
        const double a = zc - top;
        const double b = bot - zc;
        const double limite = 1.5 * static_cast<double>(ctx.D);
        // Lever arm of the layer top. With top = 300, z0 = 100 and e = 50 the load point is at
        // depth 50 and the arm is 250.
        const double braccio0 = top + static_cast<double>(e) - static_cast<double>(z0);
        const bool nonDrenato = broms::NonDrenato(strato);

        // The strict test guarantees that both portions have a positive length, as the centroid
        // formula needs.
        if (top < z && z < bot) {
            // The two portions about the pivot, each at its own point.
            double msu = 0;
            double mgiu = 0;
            if (fUp > 0) {
                // Passing 0 for the other factor isolates one portion, so its force can take its
                // own arm.
                const double r = ResultGround(ctx, i, z, 0, fUp);
                if (nonDrenato) {
                    msu = r * (braccio0 + a - broms::LunghezzaEfficace(top, zc, limite) / 2);
                } else if (r != 0.0) {
                    msu = r * (braccio0 + BaricentroTrapezio(ctx.PassivaTesta[static_cast<std::size_t>(i)],
                                                             broms::PassivaFine(ctx, i, zc), a));
                }
            }
            if (fDn > 0) {
                const double r = ResultGround(ctx, i, z, fDn, 0);
                if (nonDrenato) {
                    // The lower portion ends at the layer bottom, H below the top, so half its
                    // effective length is taken back from there.
                    mgiu = r * (braccio0 + H - broms::LunghezzaEfficace(zc, bot, limite) / 2);
                } else if (r != 0.0) {
                    mgiu = r * (braccio0 + a +
                                BaricentroTrapezio(broms::PassivaInizio(ctx, i, zc),
                                                   ctx.PassivaPiede[static_cast<std::size_t>(i)], b));
                }
            }
            return Finito(msu + mgiu);
        }

        // Pivot on a boundary or outside the layer: the whole layer pushes one way.
        const double r = ResultGround(ctx, i, z, fDn, fUp);
        double braccio = 0;
        if (nonDrenato) {
            // The effective length of the whole layer (a' with the pivot
            // below it, b' with the pivot above it: the same length).
            braccio = braccio0 + H - broms::LunghezzaEfficace(top, bot, limite) / 2;
        } else {
            // For a layer without passive stress the stored centroid is 0, which does no harm
            // because r is 0 too.
            braccio = braccio0 + ctx.BaricentroStrato[static_cast<std::size_t>(i)];
        }
        return Finito(r * braccio);
    } catch (const std::exception& e) {
        MostraErrorePalo(kTagResultGround, e);
        return 0;
    }
}

Integer DefineMeccFreeHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double Mp, Integer fDn,
                           Integer fUp, double& zRot) {
    try {
        // Leaves zRot untouched, as does a trapped error.
        if (!StratiImmersiValidi(ctx, q, r)) return -1;
        const double testa = static_cast<double>(ctx.Strato(q).QuotaSuperiore);
        const double fondo = static_cast<double>(ctx.Strato(r).QuotaInferiore);

        // A layer wholly above or wholly below the pivot pushes one way with a
        // moment that does not depend on where the pivot is: computed once.
        const std::size_t n = static_cast<std::size_t>(r - q + 1);
        std::vector<double> sopra(n, 0.0), sotto(n, 0.0);
        // Separate flags are needed because 0 is a valid moment and cannot mark a missing value.
        std::vector<char> sopraPronto(n, 0), sottoPronto(n, 0);
        auto somma = [&](double z) {
            double f = 0;
            for (Long i = q; i <= r; ++i) {
                const StratoPalo& s = ctx.Strato(i);
                const std::size_t j = static_cast<std::size_t>(i - q);
                // These inclusive tests mirror the strict one in ResultGroundMomento: a pivot on a
                // boundary leaves the layer on one side, so its stored moment holds. Only the
                // layer cut by the pivot is computed afresh at each trial.
                if (z >= static_cast<double>(s.QuotaInferiore)) {
                    if (!sopraPronto[j]) {
                        sopra[j] = ResultGroundMomento(ctx, i, z, e, z0, fDn, fUp);
                        sopraPronto[j] = 1;
                    }
                    f += sopra[j];
                } else if (z <= static_cast<double>(s.QuotaSuperiore)) {
                    if (!sottoPronto[j]) {
                        sotto[j] = ResultGroundMomento(ctx, i, z, e, z0, fDn, fUp);
                        sottoPronto[j] = 1;
                    }
                    f += sotto[j];
                } else {
                    f += ResultGroundMomento(ctx, i, z, e, z0, fDn, fUp);
                }
            }
            return Finito(f + Mp);
        };

        double x = kPassoRicerca;
        bool conPositivo = false, conNegativo = false;
        // The latest offsets with a non-negative and with a negative sum; together they bracket
        // the pivot once both are set.
        double xPos = -1, fPos = 0, xNeg = -1, fNeg = 0;
        int interpolazioni = 0;
        bool inCorso = true;
        double zProvata = 0;
        do {
            zProvata = testa + x;
            const double f = somma(zProvata);
            // A sum of exactly 0 counts as positive. Interpolation then returns that same offset,
            // and the search closes on it.
            if (f < 0) {
                xNeg = x;
                fNeg = f;
                conNegativo = true;
            } else {
                xPos = x;
                fPos = f;
                conPositivo = true;
            }
            if (!conPositivo || !conNegativo) {
                x = x + kPassoRicerca;
            } else {
                const double xProvata = x;
                // False position on the bracket: xPos = 100 with 300 and xNeg = 105 with -200 give
                // 100 + 300 * 5 / 500 = 103. The divisor is always positive, since fPos is at
                // least 0 and fNeg is below 0.
                x = xPos + Dividi(fPos * (xNeg - xPos), fPos - fNeg);
                ++interpolazioni;
                // The offset just tried is compared with the next one, so on convergence the depth
                // returned differs from the next estimate by less than the tolerance.
                if (std::abs(xProvata - x) < kToleranzaRicerca || interpolazioni > kMaxInterpolazioni) inCorso = false;
            }
        } while (inCorso && !(zProvata > fondo));
        zRot = zProvata;
        // Still running here means the loop ended because the tried depth passed the bottom of
        // layer r. With testa = 100 and fondo = 1098, stepping stops at 1100.
        return inCorso ? -1 : 0;
    } catch (const std::exception& ex) {
        MostraErrorePalo(kTagDefineMeccFreeHead, ex);
        return -2;
    }
}

}  // namespace vantora
