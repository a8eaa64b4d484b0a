/*
 * Builds the single-pile Winkler data of one element: a layered profile cut at the pile's key
 * depths, horizontal constants, tip and shaft loads, and elastic shortening. CostantiWinklerPalo
 * runs the steps in a fixed order on a shared context, since the layer range must exist before the
 * constants and the shaft stresses before the shortening. Bad input and failed checks end early
 * with a status, and arithmetic or index errors are caught at the end. A usable outcome is a table
 * of depth, constant and friction with two points per layer.
 */
#include "piles/winkler/single_pile_constants.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/settings.h"
#include "piles/capacity/pile_records.h"
#include "piles/capacity/status_messages.h"
#include "piles/capacity/vertical_limit_load.h"

namespace vantora {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kPiQuarti = 0.785398163397448;        // pi / 4
constexpr double kPiSessantaquattresimi = 0.0490873852123405;  // pi / 64

// Adds in double and rounds once. The resulting single-precision depths serve both as cuts and as
// search keys.
Single Somma(Single a, Single b) { return ASingolo(static_cast<double>(a) + static_cast<double>(b)); }

// The geometry checks the profile needs: a pile with a length, a head at or
// below the top of the stratigraphy, a soil entry above the tip.
bool GeometriaValida(const Elemento& el) {
    const auto finito = [](Single v) { return std::isfinite(v); };
    // Comparisons with NaN are false, so a NaN would slip through the range tests below if it were
    // not rejected first.
    if (!finito(el.QuotaBase) || !finito(el.LunghezzaPalo) || !finito(el.TrattoSvettante) ||
        !finito(el.DiametroPalo) || !finito(el.H) || !finito(el.LunghezzaBulbo) || !finito(el.DiametroBulbo))
        return false;
    if (el.LunghezzaPalo <= 0 || el.DiametroPalo <= 0) return false;
    // Equality is refused as well, because a free length equal to the pile length leaves nothing
    // in the soil.
    if (el.TrattoSvettante < 0 || el.TrattoSvettante >= el.LunghezzaPalo) return false;
    if (el.QuotaBase < 0) return false;
    // The enlarged part must fit in the embedded length: a pile of 1000 with 200 free allows at
    // most 800.
    if ((el.TipoIniezione == 2 || el.TipoIniezione == 3) &&
        (el.LunghezzaBulbo < 0 || el.LunghezzaBulbo > el.LunghezzaPalo - el.TrattoSvettante))
        return false;
    return true;
}

// Clears the profile and the soil loads but keeps status, message, depths and the partial loads
// already formed, so a failed element still shows how far it got.
void Svuota(CostantiWinklerPaloRisultato& r) {
    r.Profilo = ProfiloWinklerPalo{};
    r.CaricoPuntaSuolo = 0;
    r.CaricoLateraleSuolo = 0;
}

}  // namespace

// Uses the diameter as step unless that would give more intervals than 99 less the existing
// layers. Length 2000, diameter 20 and 9 layers: 100 exceeds 90, so the step becomes 2000 / 90 =
// 22.2. The early return keeps the divisor positive.
Single PassoGrigliaWinkler(Single lunghezza, Single diametro, Long strati) {
    if (strati >= 99) return diametro;
    const double resto = 99.0 - static_cast<double>(strati);
    if (Dividi(lunghezza, diametro) > resto) return ASingolo(Dividi(lunghezza, resto));
    return diametro;
}

// Reads the layer range from the context, so it has to run after the range is set and before
// ResistenzaLateralePalo moves it. With a method other than 1 or 2 the layers keep the constants
// they have.
void CalcolaKoPalo(ContestoWinklerPalo& ctx, Single zBulbo) {
    const Long metodo = Imp.MetodoKoPali;
    if (metodo != 1 && metodo != 2) return;
    const Elemento& el = Mod.Elementi[ctx.ElementoWinkler];
    const double D = ctx.DiametroPaloWinkler;
    const double ep = el.EPalo;
    const double etaT = el.EffGruppoT;
    for (Long i = ctx.PrimoStratoWinkler; i >= 1 && i < ctx.StratoPuntaWinkler; ++i) {
        StratoWinklerPalo& st = ctx.StratiWinklerPali[i];
        const Terreno& suolo = st.Strato.Terreno;
        // Chosen by the layer's top, so a layer starting exactly at zBulbo already counts as
        // enlarged.
        const double d = st.QuotaSuperiore < zBulbo ? D : static_cast<double>(ctx.DiametroBulboWinkler);
        const double d4 = d * d * d * d;
        const double ip = kPiSessantaquattresimi * d4;
        const double nu = suolo.Nu;
        // 1 - nu^2 must be positive: a Poisson's ratio of 1 or more has no meaning.
        const double unoMenoNu2 = 1.0 - nu * nu;
        // Written as a negated comparison so that a NaN is caught too.
        if (!(unoMenoNu2 > 0)) throw ErroreCalcolo(kErroreArgomento);
        double ko = 0;
        if (metodo == 1) {
            const double eed = suolo.Eed;
            // Since ip is pi d^4 / 64, the ratio in the root works out to 20.4 Eed / Ep; with Eed
            // / Ep = 0.001 the twelfth root is about 0.72. The second method has the same form
            // with E and a factor of 1.3.
            ko = Potenza(Dividi(eed * d4, ep * ip), 1.0 / 12.0) * Dividi(eed, unoMenoNu2) * Dividi(etaT, D);
        } else {
            const double e = suolo.E;
            ko = 2.0 * 0.65 * Potenza(Dividi(e * d4, ep * ip), 1.0 / 12.0) * Dividi(e, unoMenoNu2) * Dividi(etaT, D);
        }
        // The arctangent makes the constant grow with depth: zero at depth 0, 0.785 ko at one
        // diameter, approaching 1.571 ko far below. The depth is the profile's, not the distance
        // from the pile head.
        st.KoSuperiore = ASingolo(ko * std::atan(Dividi(st.QuotaSuperiore, D)));
        st.KoInferiore = ASingolo(ko * std::atan(Dividi(st.QuotaInferiore, D)));
    }
}

// Follows the axial force down the layers, compression negative, adding each layer's shortening.
// It reads the friction stored by the shaft routine, so that must have run first. An empty range
// gives 0.
Single AccorciamentoElasticoPalo(const ContestoWinklerPalo& ctx, Long primo, Long fine, Single portata) {
    if (primo < 1 || fine <= primo) return 0;
    const Elemento& el = Mod.Elementi[ctx.ElementoWinkler];
    const double D = ctx.DiametroPaloWinkler;
    const double dbe = ctx.DiametroBulboWinkler;
    const double ep = el.EPalo;
    const double gammaP = el.PesoPalo;
    const double zb = static_cast<double>(ctx.StratiWinklerPali[primo].QuotaSuperiore) + el.LunghezzaPalo -
                      el.LunghezzaBulbo;
    double n = -static_cast<double>(portata);
    double delta = 0;
    for (Long i = primo; i < fine; ++i) {
        const StratoWinklerPalo& st = ctx.StratiWinklerPali[i];
        const double t = static_cast<double>(st.QuotaInferiore) - st.QuotaSuperiore;
        const double a = st.QuotaSuperiore >= zb ? dbe * dbe * kPiQuarti : D * D * kPiQuarti;
        // Weight adds compression, hence the minus sign.
        const double wi = -gammaP * t * a;
        // The pile diameter is right for bulb layers too, as their stored friction is already
        // scaled to it. Positive friction relieves the compression, while negative friction
        // increases it.
        const double fi = (static_cast<double>(st.AttritoSuperiore) + st.AttritoInferiore) / 2.0 * kPi * D * t;
        const double n1 = n + wi + fi;
        const double rigidezza = ep * a;
        // Smaller compression over the full thickness plus half the difference, which is the mean
        // force when both ends are compressed: -100 and -60 give 60 + 20 = 80.
        delta += Dividi(t * std::fabs(std::max(n, n1)), rigidezza) + Dividi(std::fabs(n - n1) * t, 2.0 * rigidezza);
        // The force at the bottom of this layer loads the top of the next.
        n = n1;
    }
    return ASingolo(delta);
}

CostantiWinklerPaloRisultato CostantiWinklerPalo(ContestoWinklerPalo& ctx, Long elemento) {
    CostantiWinklerPaloRisultato r;
    // Starts from an empty context so that nothing of a previously processed element remains.
    ctx = ContestoWinklerPalo{};
    const Elemento& el = Mod.Elementi[elemento];
    ctx.ElementoWinkler = elemento;
    ctx.DiametroPaloWinkler = el.DiametroPalo;
    // The enlarged diameter is never below the pile's, so the ratio between them is at least 1.
    ctx.DiametroBulboWinkler = el.DiametroBulbo < el.DiametroPalo ? el.DiametroPalo : el.DiametroBulbo;

    try {
        r.QuotaTesta = el.QuotaBase;
        // Depths grow downward, so the cap's top lies above the head: a head at 100 and H = 80
        // give 20.
        r.QuotaPlinto = Somma(el.QuotaBase, -el.H);
        r.QuotaTerreno = Somma(el.QuotaBase, el.TrattoSvettante);
        r.QuotaPunta = Somma(el.QuotaBase, el.LunghezzaPalo);
        r.QuotaBulbo = Somma(r.QuotaPunta, -el.LunghezzaBulbo);

        // The stratigraphy: exactly one with the element's id.
        const Long posizione = PosizioneStratigrafiaWinkler(el.Strat.Id);
        // A negative position means no usable stratigraphy; the message is built from that value.
        if (posizione < 0) {
            r.Stato = kStatoPuntaOltreStratigrafia;
            r.Messaggio = TestoStratigrafiaWinklerNonValida(elemento, posizione);
            return r;
        }
        if (!GeometriaValida(el)) {
            r.Stato = kStatoGeometriaPaloWinkler;
            return r;
        }

        // Profile, water table, fixed cuts.
        r.SpessoreStratigrafia = CostruisciStratiWinkler(ctx, posizione);
        // The tip must lie strictly inside the profile: a layer has to begin at the tip for the
        // later search to find the end of the range.
        if (r.SpessoreStratigrafia <= r.QuotaPunta) {
            r.Stato = kStatoPuntaOltreStratigrafia;
            return r;
        }
        ApplicaFaldaWinkler(ctx, Mod.Stratigrafie[posizione].QuotaFalda);
        // Each cut makes its depth the top of a layer, which the exact search relies on. The bulb
        // cut is made just for the injection types that have an enlarged part.
        DividiStratoWinkler(ctx, r.QuotaPlinto);
        DividiStratoWinkler(ctx, r.QuotaTesta);
        DividiStratoWinkler(ctx, r.QuotaTerreno);
        if (el.TipoIniezione == 2 || el.TipoIniezione == 3) DividiStratoWinkler(ctx, r.QuotaBulbo);
        DividiStratoWinkler(ctx, r.QuotaPunta);

        // Regular grid from the head; the number of cuts is bounded so that a
        // step too small to move a single-precision depth cannot loop.
        r.PassoGriglia = PassoGrigliaWinkler(el.LunghezzaPalo, el.DiametroPalo, ctx.NumStratiWinkler);
        // Two more than the expected number of steps, leaving room for rounding: length 1000 and
        // step 50 allow 22 cuts where 20 reach the tip.
        const double tagli = Dividi(el.LunghezzaPalo, r.PassoGriglia) + 2.0;
        // The negated test also turns away a NaN count.
        if (!(tagli <= kMaxTagliGrigliaWinkler)) {
            r.Stato = kStatoGeometriaPaloWinkler;
            return r;
        }
        Single z = r.QuotaTesta;
        for (double k = 0; k < tagli; k += 1.0) {
            DividiStratoWinkler(ctx, z);
            z = Somma(z, r.PassoGriglia);
            // Stops at the tip, which has been cut already.
            if (!(z < r.QuotaPunta)) break;
        }

        // Pile range (local copies: the shaft resistance moves the context's).
        const Long primo = StratoAQuotaWinkler(ctx, el.TrattoSvettante != 0 ? r.QuotaTerreno : r.QuotaTesta);
        const Long fine = StratoAQuotaWinkler(ctx, r.QuotaPunta);
        // A depth that was not found comes back as 0 and is refused here, before the range is used
        // as an index.
        if (primo < 1 || fine <= primo) {
            r.Stato = kStatoGeometriaPaloWinkler;
            return r;
        }
        // The constants below take their range from the context, while the later steps use the
        // local copies.
        ctx.PrimoStratoWinkler = primo;
        ctx.StratoPuntaWinkler = fine;
        r.PrimoStrato = primo;
        r.StratoPunta = fine;

        CalcolaKoPalo(ctx, r.QuotaBulbo);

        // Tip.
        const double etaV = el.EffGruppoV;
        // Option 3 leaves the tip out, so Qp and T stay 0; option 2 makes the shaft routine return
        // zero sums.
        const Long opzione = el.TipoPalo == 3 ? Imp.OpzioneAssialeMicropali : Imp.OpzioneAssialePali;
        if (opzione != 3) {
            Long stato = 0;
            double nq = 0, nc = 0;
            Single sigma = 0, fi = 0, coesione = 0, qp = 0, qs = 0, qb = 0, qn = 0;
            PortanzaVerticalePalo(elemento, ctx.DiametroPaloWinkler, ctx.DiametroBulboWinkler, stato, nq, sigma, nc,
                                  fi, coesione, qp, qs, qb, qn);
            r.Stato = stato;
            // These two statuses end the calculation. Another status stays in the result while the
            // work goes on, and a later check may replace it.
            if (stato == kStatoCuneoOltreStratigrafia || stato == kStatoPuntaOltreStratigrafia) {
                Svuota(r);
                return r;
            }
            r.Qp = qp;
            // Working tip load: limit load times group efficiency over the tip safety factor. The
            // shaft sums below are treated the same way with their own factor.
            r.T = ASingolo(Dividi(static_cast<double>(qp) * etaV, Imp.FSPuntaWinklerPali));
        }

        // Shaft.
        r.Limite = ResistenzaLateralePalo(ctx, r.QuotaTesta, r.QuotaTerreno, r.QuotaBulbo, r.QuotaPunta);
        const double fsl = Imp.FSLateraleWinklerPali;
        r.S1 = ASingolo(Dividi(static_cast<double>(r.Limite.Rs) * etaV, fsl));
        r.S2 = ASingolo(Dividi(static_cast<double>(r.Limite.Rb) * etaV, fsl));
        r.S3 = ASingolo(Dividi(static_cast<double>(r.Limite.Rn) * etaV, fsl));

        // Self-weight.
        const double D = el.DiametroPalo;
        // The enlarged diameter applies over the bulb length and the pile diameter over the rest;
        // with a bulb length of 0 the plain cylinder is used.
        const double dbe = ctx.DiametroBulboWinkler;
        const double lb = el.LunghezzaBulbo;
        if (el.LunghezzaBulbo != 0)
            r.W = ASingolo((D * D * (static_cast<double>(el.LunghezzaPalo) - lb) * kPiQuarti +
                            dbe * dbe * lb * kPiQuarti) *
                           el.PesoPalo);
        else
            r.W = ASingolo(D * D * el.LunghezzaPalo * kPiQuarti * el.PesoPalo);

        // Checks on the single-precision values.
        const Single portata = ASingolo(static_cast<double>(r.S1) + r.T + r.S2 - r.S3 - r.W);
        if (portata <= 0) {
            r.Stato = kStatoPortataInferiorePeso;
            Svuota(r);
            return r;
        }
        // With negative friction present, the shaft alone must still outweigh it; a strong tip
        // does not make up for that.
        if (r.S3 != 0 && ASingolo(static_cast<double>(r.S1) + r.S2 - r.S3) <= 0) {
            r.Stato = kStatoAttritoNegativoEccessivo;
            Svuota(r);
            return r;
        }

        // Results.
        ProfiloWinklerPalo& p = r.Profilo;
        p.PortataMax = ASingolo(static_cast<double>(r.S1) + r.T + r.S2 - r.W - r.S3);
        p.Accorciamento = AccorciamentoElasticoPalo(ctx, primo, fine, p.PortataMax);
        p.CaricoPunta = r.T;
        // Top and bottom of each layer are separate points, so 5 layers give 10. A boundary
        // appears twice at the same depth, which lets constant and friction jump there.
        p.NumPunti = 2 * (fine - primo);
        // With a vertical restraint at the foot, the soil's tip load is reported as 0, while the
        // profile keeps T.
        r.CaricoPuntaSuolo = el.VincoloPiedeVert == 0 ? r.T : 0.0f;
        // Positive shaft and bulb shares; negative friction is not deducted here.
        r.CaricoLateraleSuolo = ASingolo(static_cast<double>(r.S1) + r.S2);

        // The arrays are sized before filling and are filled from index 1.
        p.Profondita.ridimensiona(p.NumPunti);
        p.KOrizzontale.ridimensiona(p.NumPunti);
        p.AttritoLaterale.ridimensiona(p.NumPunti);
        Long k = 0;
        for (Long i = primo; i < fine; ++i) {
            const StratoWinklerPalo& st = ctx.StratiWinklerPali[i];
            // Depths are shifted to start from the pile head instead of the top of the
            // stratigraphy.
            p.Profondita[k + 1] = ASingolo(static_cast<double>(st.QuotaSuperiore) - r.QuotaTesta);
            p.KOrizzontale[k + 1] = st.KoSuperiore;
            p.AttritoLaterale[k + 1] = st.AttritoSuperiore;
            p.Profondita[k + 2] = ASingolo(static_cast<double>(st.QuotaInferiore) - r.QuotaTesta);
            p.KOrizzontale[k + 2] = st.KoInferiore;
            p.AttritoLaterale[k + 2] = st.AttritoInferiore;
            k += 2;
        }
        return r;
    } catch (const ErroreCalcolo& e) {
        r.Stato = kStatoDatiPaloWinkler;
        // The error number goes into the message; an index outside an array takes the same route
        // with its own number.
        r.Messaggio = TestoErroreCalcolo("Error Costanti Winkler Pali - ", e.numero());
    } catch (const std::out_of_range&) {
        r.Stato = kStatoDatiPaloWinkler;
        r.Messaggio = TestoErroreCalcolo("Error Costanti Winkler Pali - ", kErroreIndice);
    }
    // Reached after a caught error, when the profile may be half filled; the successful path has
    // already returned.
    Svuota(r);
    return r;
}

}  // namespace vantora
