/*
 * Walks the layers between two depths of the pile and adds their limit resistance to one of three
 * sums, storing signed working stresses in the layers as it goes. ResistenzaLateralePalo picks the
 * ranges from the pile and injection type, then hands them to the shaft or bulb routine. Depths
 * are turned into layer numbers by exact comparison, so the profile must have been cut at those
 * same depths beforehand. The sums carry no efficiency or safety factor, while the stored stresses
 * carry both.
 */
#include "piles/winkler/shaft_resistance.h"

#include <algorithm>
#include <cmath>

#include "core/checked_math.h"
#include "core/numeric.h"
#include "core/model.h"
#include "core/settings.h"
#include "piles/capacity/vertical_limit_load.h"

namespace vantora {

namespace {

constexpr double kPi = 3.14159265358979;

// Selects the pair of K and tan(delta) formulas for the drained shaft.
enum class Regola { Infisso, Trivellato };

struct Tau {
    double t = 0, b = 0, m = 0;  // top, bottom, mean
};

// The sign goes into the stored stresses; the limit sums take magnitudes and separate the layer by
// the same flag.
double Segno(const StratoWinklerPalo& st) { return st.Strato.Terreno.AttritoNegativo != 0 ? -1.0 : 1.0; }

// Ordinary shaft over layers primo .. fine - 1.
void IntervalloFusto(ContestoWinklerPalo& ctx, Long primo, Long fine, Regola regola, double etaV, double fs,
                     ResistenzaLateraleWinkler& r) {
    const double d = ctx.DiametroPaloWinkler;
    // A depth that was not found arrives as layer 0; the test on i makes a range starting there
    // empty, and an end of 0 does the same.
    for (Long i = primo; i >= 1 && i < fine; ++i) {
        StratoWinklerPalo& st = ctx.StratiWinklerPali[i];
        const Terreno& suolo = st.Strato.Terreno;
        const double z1 = st.QuotaSuperiore;
        const double z2 = st.QuotaInferiore;
        const double t = z2 - z1;
        Tau tau;
        if (suolo.Comportamento == 1) {
            // Constant over the layer, so the overburden is not needed here.
            tau.t = tau.b = tau.m = static_cast<double>(suolo.Alfa) * suolo.Cu;
        } else {
            const double phi = static_cast<double>(suolo.Phi) * kRadianteGrado;
            const double ca = static_cast<double>(suolo.C) * suolo.Alfa;
            const double sigmaT = TensioneLitostaticaWinklerPali(ctx, st.QuotaSuperiore);
            const double sigmaB = TensioneLitostaticaWinklerPali(ctx, st.QuotaInferiore);
            double k = 0, tanDelta = 0;
            if (regola == Regola::Infisso) {
                const double tp = Tangente(phi);
                // At 30 degrees K is 0.667 and tan(delta) 0.433, a product of 0.289.
                k = 1.0 - tp * tp;
                tanDelta = 0.75 * tp;
            } else {
                k = 1.0 - std::sin(phi);
                tanDelta = Tangente(phi);
            }
            tau.t = ca + tanDelta * k * sigmaT;
            tau.b = ca + tanDelta * k * sigmaB;
            // The stress is taken as linear between the two faces, so the average of their
            // overburdens gives the mean.
            tau.m = ca + tanDelta * k * (sigmaT + sigmaB) / 2.0;
        }
        const double s = Segno(st);
        st.AttritoSuperiore = ASingolo(Dividi(s * tau.t * etaV, fs));
        st.AttritoInferiore = ASingolo(Dividi(s * tau.b * etaV, fs));
        // Full limit force of the layer: t = 100, d = 50 and a mean of 0.5 give 7854 daN. The
        // caller applies efficiency and safety factor to the finished sums, so adding them here
        // would count them twice.
        const double contributo = t * kPi * d * tau.m;
        // Negative friction is summed as a positive amount that the pile balance later subtracts.
        if (suolo.AttritoNegativo != 0)
            r.Rn = ASingolo(static_cast<double>(r.Rn) + contributo);
        else
            r.Rs = ASingolo(static_cast<double>(r.Rs) + contributo);
    }
}

// Enlarged injected part over layers primo .. fine - 1.
void IntervalloBulbo(ContestoWinklerPalo& ctx, Long primo, Long fine, Long iniezione, double etaV, double fs,
                     ResistenzaLateraleWinkler& r) {
    const double d = ctx.DiametroPaloWinkler;
    const double dbe = ctx.DiametroBulboWinkler;
    // Lets later code use the pile perimeter throughout: with D = 20 and an enlarged diameter of
    // 30 the stored stress is raised by 1.5, and stress times pi D still gives the bulb force.
    const double rapporto = Dividi(dbe, d);
    for (Long i = primo; i >= 1 && i < fine; ++i) {
        StratoWinklerPalo& st = ctx.StratiWinklerPali[i];
        const Terreno& suolo = st.Strato.Terreno;
        const double t = static_cast<double>(st.QuotaInferiore) - st.QuotaSuperiore;
        Tau tau;
        if (suolo.Comportamento == 1) {
            const double pl = static_cast<double>(suolo.Cu) * 0.1 * 10.0;
            tau.t = tau.b = tau.m = 10.0 * ResistenzaBulboIniettato(pl, iniezione);
        } else {
            const double phi = static_cast<double>(suolo.Phi) * kRadianteGrado;
            const double tp = Tangente(phi / 2.0 + kPi / 4.0);
            const double kp = tp * tp;
            const double coesione = 2.0 * suolo.C * Radice(kp);
            // Passive pressure at the layer top: 30 degrees, no cohesion and an overburden of 1
            // give 3, hence a stress of 0.3 after the division by 10.
            const double sp1 = kp * TensioneLitostaticaWinklerPali(ctx, st.QuotaSuperiore) + coesione;
            const double sp2 = kp * TensioneLitostaticaWinklerPali(ctx, st.QuotaInferiore) + coesione;
            tau.t = sp1 / 10.0;
            tau.b = sp2 / 10.0;
            tau.m = (sp1 + sp2) / 2.0 / 10.0;
        }
        const double s = Segno(st);
        st.AttritoSuperiore = ASingolo(Dividi(s * tau.t * etaV * rapporto, fs));
        st.AttritoInferiore = ASingolo(Dividi(s * tau.b * etaV * rapporto, fs));
        // Uses the enlarged perimeter with the unscaled mean; applying the ratio as well would
        // count the enlargement twice.
        const double contributo = t * kPi * dbe * tau.m;
        if (suolo.AttritoNegativo != 0)
            r.Rn = ASingolo(static_cast<double>(r.Rn) + contributo);
        else
            r.Rb = ASingolo(static_cast<double>(r.Rb) + contributo);
    }
}

}  // namespace

// Exact equality works because the cuts and the search use the same single-precision depths; a
// depth recomputed with another rounding could miss its layer. The count is capped at the array
// limit.
Long StratoAQuotaWinkler(const ContestoWinklerPalo& ctx, Single quota) {
    const Long n = std::min<Long>(ctx.NumStratiWinkler, ctx.StratiWinklerPali.limite());
    for (Long i = 1; i <= n; ++i)
        if (ctx.StratiWinklerPali[i].QuotaSuperiore == quota) return i;
    return 0;
}

ResistenzaLateraleWinkler ResistenzaLateralePalo(ContestoWinklerPalo& ctx, Single zTesta, Single zTerreno,
                                                 Single zBulbo, Single zPunta) {
    ResistenzaLateraleWinkler r;
    const Elemento& el = Mod.Elementi[ctx.ElementoWinkler];
    const double etaV = el.EffGruppoV;
    const double fs = Imp.FSLateraleWinklerPali;

    // With a free length the friction starts at soil entry rather than at the head. This is set
    // even when the option below ends the routine.
    ctx.PrimoStratoWinkler = StratoAQuotaWinkler(ctx, el.TrattoSvettante != 0 ? zTerreno : zTesta);
    if (el.TipoPalo != 3) {
        if (Imp.OpzioneAssialePali == 2) return r;
        ctx.StratoPuntaWinkler = StratoAQuotaWinkler(ctx, zPunta);
        IntervalloFusto(ctx, ctx.PrimoStratoWinkler, ctx.StratoPuntaWinkler,
                        el.TipoPalo == 1 ? Regola::Infisso : Regola::Trivellato, etaV, fs, r);
        return r;
    }
    // Micropiles have their own option, separate from the one for other piles.
    if (Imp.OpzioneAssialeMicropali == 2) return r;
    if (el.TipoIniezione == 1) {
        ctx.StratoPuntaWinkler = StratoAQuotaWinkler(ctx, zPunta);
        IntervalloFusto(ctx, ctx.PrimoStratoWinkler, ctx.StratoPuntaWinkler, Regola::Trivellato, etaV, fs, r);
    } else if (el.TipoIniezione == 2 || el.TipoIniezione == 3) {
        ctx.StratoPuntaWinkler = StratoAQuotaWinkler(ctx, zBulbo);
        IntervalloFusto(ctx, ctx.PrimoStratoWinkler, ctx.StratoPuntaWinkler, Regola::Trivellato, etaV, fs, r);
        // The bulb starts at the layer where the shaft range stopped, so no layer is skipped or
        // counted twice.
        ctx.PrimoStratoWinkler = ctx.StratoPuntaWinkler;
        ctx.StratoPuntaWinkler = StratoAQuotaWinkler(ctx, zPunta);
        IntervalloBulbo(ctx, ctx.PrimoStratoWinkler, ctx.StratoPuntaWinkler, el.TipoIniezione, etaV, fs, r);
    }
    return r;
}

}  // namespace vantora
