#include "shallow/bearing/bearing_element.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/numeric.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "exchange/settings_block.h"
#include "shallow/bearing/bearing_record.h"
#include "shallow/bearing/code_factors.h"
#include "shallow/bearing/factors.h"
#include "shallow/bearing/soil_profile.h"

namespace vantora {

const char* const kTestoPaolucciPecker =
    "La teoria di Paolucci Pecker è applicabile solo se:\n"
    "Kh = ag S / g < tan(Fi)\n"
    "Non essendo rispettata questa condizione, non verranno calcolati i fattori correttivi per effetti inerziali e "
    "verrà utilizzato il coef. parz. R3 relativo al calcolo senza fattori correttivi per effetti inerziali.";
const char* const kTestoPaolucciPeckerInglese =
    "Paolucci Pecker's theory is applicable only if:\n"
    "Kh = ag S / g < tan(Fi)\n"
    "As this condition is not met, the corrective factors for inertial effects will not be calculated and the "
    "partial factor R3 of the calculation without corrective factors for inertial effects will be used.";

namespace {

// A run-time failure of the calculation itself: the limit pressure cannot
// be formed. Carries nothing; the message was shown where it was caught.
struct LimiteNonCalcolabile {};

// The soil of working layer k into the layer working values; the friction
// angle (degrees), c and cu through the references.
void CaricaTerreno(ContestoPortanza& ctx, const StratoFondazione& s, Single& phi, Single& c, Single& cu) {
    ctx.ComportamentoStrato = s.Comportamento;
    ctx.GammaStrato = s.Gamma / 1000000.0f;
    ctx.GammaSatStrato = s.GammaSat / 1000000.0f;
    ctx.EStrato = s.E;
    ctx.NuStrato = s.Nu;
    phi = s.Phi;
    c = s.C;
    cu = s.Cu;
    ctx.PhiRadStrato = static_cast<Single>(static_cast<double>(phi) * kRadianteGrado);
}

void CaricaStrato(ContestoPortanza& ctx, Long k, Single& phi, Single& c, Single& cu) {
    CaricaTerreno(ctx, ctx.StratiFondazione.at(static_cast<std::size_t>(k)), phi, c, cu);
}

// Two working layers of the same soil (a layer the stratigraphy, the base,
// the wedge or the water table cut in pieces).
bool StessoTerreno(const StratoFondazione& a, const StratoFondazione& b) {
    StratoFondazione x = a, y = b;
    x.Spessore = y.Spessore = 0;
    x.InFalda = y.InFalda = -1;
    return x == y;
}

// Unit weight of a submerged layer in the unit-weight term. The water table
// dw below the foundation level, inside the failure zone of depth h under
// the base: the weight of the zone's soil, dry above the water and buoyant
// below it, weighted by the zone's depth (Bowles, Foundation Analysis and
// Design: gamma_e = (2h - dw) dw / h^2 gamma + (h - dw)^2 / h^2 gamma').
// The water at the base gives gamma' (the buoyant weight), at the zone's
// bottom the dry weight, and every level between a weight between them.
Single PesoInFalda(Single gamma, Single gammaSommerso, double dw, double h) {
    if (!(h > 0.0) || !(dw > 0.0)) return gammaSommerso;
    if (dw >= h) return gamma;
    const double r = dw / h;
    return ASingolo(static_cast<double>(gamma) * (2.0 - r) * r +
                    static_cast<double>(gammaSommerso) * (1.0 - r) * (1.0 - r));
}

// Depth of the failure mechanism that a layer's check as a base of its own
// takes for granted: the wedge of its soil under the whole footing width
// (B/2 undrained, B/2 tan(45 + phi/2) drained and rock); 0 for a layer
// without soil.
double ProfonditaMeccanismo(const StratoFondazione& s, double b) {
    if (s.Comportamento == 1) return b / 2.0;
    if (s.Comportamento == 2 || s.Comportamento == 3)
        return b / 2.0 * Tangente(3.14159265358979 / 4.0 + static_cast<double>(s.Phi) * kRadianteGrado / 2.0);
    return 0.0;
}

// A layer t thick on a different soil whose check as a base of its own
// takes a mechanism h deep: the mechanism squeezes the thinner layer
// against what lies below it, and its capacity grows as the layer thins.
// The factor is the thin clay layer's on a firm base, Nc = 4.14 + 0.5 B/t
// for B/t >= 2 (Meyerhof and Chaplin; Mandel and Salencon), over
// Nc = pi + 2 of the thick layer, with the depth of the mechanism h in
// place of B/2: 1 from t = h on, growing without end as t tends to 0.
double FattoreStratoSottile(double t, double h) {
    if (!(h > 0.0) || t >= h) return 1.0;
    if (!(t > 0.0)) return std::numeric_limits<double>::infinity();
    return 1.0 + (h / t - 1.0) / (3.14159265358979 + 2.0);
}

// The soil of the layer cannot be computed: -3/-5 for an undrained layer
// without undrained cohesion, 3/5 for another layer without friction angle;
// 0 when it can.
Long ErroreStrato(const ContestoPortanza& ctx, Single cu, Long codiceCu, Long codicePhi) {
    if (ctx.ComportamentoStrato == 1) return cu <= 0.0f ? codiceCu : 0;
    return ctx.PhiRadStrato <= 0.0f ? codicePhi : 0;
}

// The stratigraphy the element stands on: the last of Stratigrafie
// 0..NumStratigrafie - 1 with the element's id, position 0 when none (an
// empty header when the list is empty).
Stratigrafia StratigrafiaDi(Long id) {
    const Long ultima = std::min<Long>(Mod.NumStratigrafie - 1, Mod.Stratigrafie.limite());
    Long trovata = 0;
    for (Long p = 0; p <= ultima; ++p)
        if (Mod.Stratigrafie[p].Id == id) trovata = p;
    if (Mod.Stratigrafie.limite() < 0) return {};
    return Mod.Stratigrafie[trovata];
}

// The values of the last inertial correction, kept with the settings for
// the settings block and the report: the one write of this module into Imp,
// and not into any setting of the user.
void RegistraUltimaCorrezione(const FattoriInerziali& f) {
    Impostazioni& ultima = vantora::Imp;
    ultima.KhEffettiInerziali = f.Kh;
    ultima.FiEffettiInerziali = f.Fi;
    ultima.FattoreZc = f.Zc;
    ultima.FattoreZq = f.Zq;
}

// Tables of the layer walk, by working layer (0..NumStratiLavoro).
struct TabelleStrati {
    std::vector<Single> Qc, Qq, Qg;
    std::vector<double> Laterale, Somma, Totale;
    std::vector<std::array<Single, 23>> Coefficienti;

    explicit TabelleStrati(Long n) {
        const std::size_t dim = static_cast<std::size_t>(std::max<Long>(n, 0)) + 1;
        Qc.assign(dim, 0);
        Qq.assign(dim, 0);
        Qg.assign(dim, 0);
        Laterale.assign(dim, 0);
        Somma.assign(dim, 0);
        Totale.assign(dim, 0);
        Coefficienti.assign(dim, {});
    }
};

// The calculation proper; fills `out` as it goes. Throws ErroreCalcolo (or
// another std::exception) on a run-time failure of its own steps, and
// LimiteNonCalcolabile when a layer's terms could not be computed.
// The settings come in read-only (imp): nothing here can change them.
void Calcola(ContestoPortanza& ctx, const ImpostazioniPortanza& imp, const Elemento& el, Long elemento, Long sismica,
             Long progetto, const AzioniPortanza& az, Integer tipoCmb, ListeStratiLavoro* liste,
             EsitoPortanzaElemento& out) {

    // Geometry (mat elements reduced).
    ctx.BFondazione = el.B;
    ctx.HFondazione = el.H;
    ctx.LFondazione = el.L;
    ctx.LTravataFondazione = el.LTravata;
    ctx.QuotaFondazione = el.QuotaBase;
    if (el.Genere() == "PLT") {
        ctx.BFondazione = ctx.BFondazione * (1.0f - imp.RiduzioneBasePlatea);
        ctx.LFondazione = ctx.LFondazione * (1.0f - imp.RiduzioneLunghezzaPlatea);
        ctx.LTravataFondazione = ctx.LTravataFondazione * (1.0f - imp.RiduzioneLunghezzaPlatea);
    }
    const Single B = ctx.BFondazione, H = ctx.HFondazione, L = ctx.LFondazione, LT = ctx.LTravataFondazione;
    const Single D = ctx.QuotaFondazione;

    // Stratigraphy.
    ctx.IdStratigrafiaLavoro = el.Strat.Id;
    const Stratigrafia strat = StratigrafiaDi(el.Strat.Id);
    ctx.QuotaFaldaLavoro = strat.QuotaFalda;
    ctx.NumStratiLavoro = static_cast<Integer>(strat.NumStrati);

    // Actions.
    ctx.EccBFondazione = az.EccB;
    ctx.EccLFondazione = az.EccL;
    ctx.NFondazione = az.N;
    ctx.TBFondazione = az.TB;
    ctx.TLFondazione = az.TL;

    // Dimensions.
    if (B == 0.0f || L == 0.0f || LT == 0.0f) {
        out.Codice = kCodiceDimensioneNulla;
        return;
    }
    if (B > LT) {
        out.Codice = kCodiceBMaggioreLT;
        return;
    }

    // Working layers.
    const Long codiceLista = liste != nullptr
                                 ? liste->StratiCuneoRottura(ctx, elemento, sismica, progetto, strat.NumTerreni)
                                 : StratiCuneoRottura(ctx, sismica, progetto, strat.NumTerreni);
    if (codiceLista != kCodiceCuneoOk) {
        out.Codice = codiceLista;
        return;
    }
    const Long n = ctx.NumStratiLavoro;
    const auto strato = [&ctx](Long k) -> const StratoFondazione& {
        return ctx.StratiFondazione.at(static_cast<std::size_t>(k));
    };

    // Foundation level: the layer bottom nearest to D among those within
    // 1 % of it (the first of equally near ones). The list has a boundary
    // at D (or within 0.01 cm of it); a thin layer ending just above the
    // base is beside the footing, not under it.
    Long k0 = 1;
    Single dBase = 0;
    {
        Single z = 0;
        Single scarto = -1;
        for (Long i = 1; i <= n; ++i) {
            z += strato(i).Spessore;
            if (z > 0.0f && std::fabs(z - D) / z < 0.01f) {
                const Single d = std::fabs(z - D);
                if (scarto < 0.0f || d < scarto) {
                    scarto = d;
                    k0 = i + 1;
                    dBase = z;
                }
            }
        }
    }
    // The list always continues below the base (the wedge has a depth); a
    // list that does not is a base beyond the stratigraphy.
    if (k0 > n) {
        out.Codice = kCodiceBaseOltre;
        return;
    }
    const Single zB = dBase + 0.5f * B;

    // Soil at the base.
    Single phi = 0, c = 0, cu = 0;
    CaricaStrato(ctx, k0, phi, c, cu);
    if (ctx.ComportamentoStrato == 1) {
        const double seno = Dividi(1.0 - 2.0 * ctx.NuStrato, 1.0 - ctx.NuStrato);
        out.PhiBase = ASingolo(ArcoSeno(seno) / kRadianteGrado);
    } else {
        out.PhiBase = phi;
    }
    const bool rocciaBase = ctx.ComportamentoStrato == 3;

    // Applicability of the inertial-effect factors to this base: decided
    // here for this element and combination only; the setting stays as the
    // user left it.
    out.EffettiInerzialiNonApplicabili = imp.ModoInterazione != 4 && imp.EffettiInerziali == 1 &&
                                         !PaolucciPeckerApplicabile(imp.KhModello, out.PhiBase);

    out.SigmaLitostatica = DefineLitostaticTensionSup(ctx, dBase);
    if (imp.ModoInterazione == 4) return;

    // Base soil.
    if (const Long e = ErroreStrato(ctx, cu, kCodiceCuBase, kCodicePhiBase); e != 0) {
        out.Codice = e;
        return;
    }

    // Eccentricity of an allowable-stress combination.
    if (tipoCmb == 0) {
        const Single rB = static_cast<Single>(az.EccB / B);
        const Single rL = static_cast<Single>(az.EccL / L);
        if (rB < 0.0f || rB > 0.3f || rL < 0.0f || rL > 0.3f) {
            out.Codice = kCodiceEccentricita;
            return;
        }
    }

    // Effective dimensions and base sliding resistance (the adhesion over
    // the element's own effective area).
    DimensioniEfficaci(ctx, ctx.ComportamentoStrato);
    const bool nonDrenato = ctx.ComportamentoStrato == 1;
    const double delta = static_cast<double>(imp.CoeffDelta) * ctx.PhiRadStrato / 10.0;
    const double ca = static_cast<double>(imp.CoeffCa) * (nonDrenato ? cu : c) / 10.0;
    const double rBase = ca * ctx.Coeff.BridElemento * ctx.Coeff.Lrid + (nonDrenato ? 0.0 : az.N * Tangente(delta));

    // Top of the footing.
    Long k1 = 1;
    {
        Single z = 0;
        for (Long j = 1; j <= n; ++j) {
            z += strato(j).Spessore;
            if (std::fabs(z - (D - H)) < 0.01f) {
                k1 = j + 1;
                break;
            }
        }
    }

    // Passive share and sliding resistances.
    double pL = 0, pB = 0;
    if (D != 0.0f && !rocciaBase) {
        const double p = SpintaPassiva(ctx, k1, k0, 1);
        const double rho = DivisoreSpintaPassiva(imp.Normativa, sismica, imp.CoeffResistenzaLaterale);
        pL = Dividi(p * L * imp.FrazioneSpintaPassiva, rho);
        pB = Dividi(p * B * imp.FrazioneSpintaPassiva, rho);
    }
    out.TBlim = ASingolo(rBase + pL);
    out.TLlim = ASingolo(rBase + pB);

    // Layer walk.
    const Single s0 = DefineLitostaticTensionSup(ctx, dBase);
    const Single sB = DefineLitostaticTensionSup(ctx, zB);
    TabelleStrati t(n);
    // The water table below the foundation level and the depth of the
    // failure zone under the base.
    const double faldaSottoBase = static_cast<double>(ctx.QuotaFaldaLavoro) - dBase;
    const double zonaRottura = static_cast<double>(ctx.QuotaFondoCuneo) - dBase;
    bool stopRoccia = false;
    Long codice = 0;
    Long ultimo = n;
    for (Long k = k0; k <= ultimo; ++k) {
        const std::size_t ik = static_cast<std::size_t>(k);
        Single phiK = 0, cK = 0, cuK = 0;
        CaricaStrato(ctx, k, phiK, cK, cuK);
        const Single r = strato(k).RQD / 100.0f;
        if (const Long e = ErroreStrato(ctx, cuK, kCodiceCuCuneo, kCodicePhiCuneo); e != 0) {
            out.Codice = e;
            out.PhiBase = 0;
            return;
        }
        codice = 0;
        const Single gamma = strato(k).InFalda == -1
                                 ? ctx.GammaStrato
                                 : PesoInFalda(ctx.GammaStrato, ctx.GammaSatStrato - 0.001f, faldaSottoBase, zonaRottura);
        PortanzaIesima(ctx, strato(k).InFalda, ctx.ComportamentoStrato, ctx.PhiRadStrato, cK, cuK, ctx.EStrato,
                       ctx.NuStrato, dBase, s0, sB, gamma, t.Qc[ik], t.Qq[ik], t.Qg[ik], codice, t.Coefficienti[ik]);
        if (codice == kCodiceErroreCalcolo) throw LimiteNonCalcolabile{};

        const bool roccia = ctx.ComportamentoStrato == 3;
        if (roccia) {
            t.Qc[ik] = t.Qc[ik] * (r * r);
            t.Qq[ik] = t.Qq[ik] * (r * r);
            t.Qg[ik] = t.Qg[ik] * (r * r);
        } else {
            // Side resistance of the layer over the perimeter of the run.
            const double s = SpintaPassiva(ctx, k, k + 1, 0);
            const double kSide = Dividi(ctx.NuStrato, 1.0 - ctx.NuStrato) * Tangente(ctx.PhiRadStrato);
            const double coesione = ctx.ComportamentoStrato == 1 ? cuK : cK;
            t.Laterale[ik] = Finito(Dividi(2.0 * (static_cast<double>(LT) + B), static_cast<double>(LT) * B) *
                                    (static_cast<double>(strato(k).Spessore) * coesione + kSide * s));
        }
        t.Somma[ik] = k == k0 ? 0.0 : t.Somma[ik - 1] + t.Laterale[ik - 1];
        t.Totale[ik] = Finito(static_cast<double>(t.Qq[ik]) + t.Qc[ik] + t.Qg[ik] + t.Somma[ik]);
        if (roccia) {
            ultimo = k;
            ctx.NumStratiLavoro = k;
            stopRoccia = true;
            break;
        }
    }

    // Thin layers. A layer's check as a base of its own takes its soil as
    // deep as the mechanism under the footing (ProfonditaMeccanismo). A
    // soil thinner than that is squeezed against the soil under it: its
    // bearing terms grow by FattoreStratoSottile, but to no more than the
    // bearing of the soil under it at the same level (the least of the
    // grown terms of the layers below, and of the soil under the list's
    // end), nor less than its own. A layer as thick as the mechanism keeps
    // its own check; a layer of no thickness bears what the soil under it
    // bears, so it never governs. The soil's thickness counts from the
    // layer's top to where the soil changes, whatever cut it in pieces
    // (the base, the wedge, the water table, the stratigraphy), so that one
    // soil split into layers checks as the whole.
    const std::vector<double> efficace = [&] {
        std::vector<double> e(t.Totale);
        const auto idx = [](Long k) { return static_cast<std::size_t>(k); };
        const auto termini = [&](Long k) { return static_cast<double>(t.Qc[idx(k)]) + t.Qq[idx(k)] + t.Qg[idx(k)]; };
        // Soil thickness from the top of each layer, and whether the soil
        // reaches the list's end.
        std::vector<double> resto(idx(n) + 2, 0.0);
        std::vector<char> finoAllaFine(idx(n) + 2, 0);
        for (Long k = n; k >= 1; --k) {
            const bool segue = k < n && StessoTerreno(strato(k), strato(k + 1));
            resto[idx(k)] = strato(k).Spessore + (k == n ? ctx.SpessoreOltreCuneo : segue ? resto[idx(k + 1)] : 0.0);
            finoAllaFine[idx(k)] = k == n || (segue && finoAllaFine[idx(k + 1)] != 0);
        }
        const double b = B;
        // The bearing terms of the soil under the list's end, when asked for.
        bool sottoCalcolato = false;
        double sotto = std::numeric_limits<double>::quiet_NaN();
        const auto terminiSotto = [&]() -> double {
            if (sottoCalcolato) return sotto;
            sottoCalcolato = true;
            if (!ctx.EsisteStratoSottoCuneo) return sotto;
            ContestoPortanza c2 = ctx;
            const StratoFondazione& s = ctx.StratoSottoCuneo;
            Single phiS = 0, cS = 0, cuS = 0;
            CaricaTerreno(c2, s, phiS, cS, cuS);
            // A soil whose terms cannot be formed (no strength; no modulus for
            // the punching factors) lends no bearing: the layer above keeps
            // its own check, and no message is shown for a soil outside the
            // wedge.
            if (ErroreStrato(c2, cuS, kCodiceCuCuneo, kCodicePhiCuneo) != 0) return sotto;
            if (imp.FattoriAttivi[4] != -1 && c2.ComportamentoStrato != 3 && !(c2.EStrato > 0.0f)) return sotto;
            const Single gammaS = s.InFalda == -1 ? c2.GammaStrato
                                                  : PesoInFalda(c2.GammaStrato, c2.GammaSatStrato - 0.001f,
                                                                faldaSottoBase, zonaRottura);
            Single qc = 0, qq = 0, qg = 0;
            Long cod = 0;
            std::array<Single, 23> coeff{};
            PortanzaIesima(c2, s.InFalda, c2.ComportamentoStrato, c2.PhiRadStrato, cS, cuS, c2.EStrato, c2.NuStrato,
                           dBase, s0, sB, gammaS, qc, qq, qg, cod, coeff);
            if (cod == kCodiceErroreCalcolo) return sotto;
            const double r = s.RQD / 100.0f;
            sotto = (static_cast<double>(qc) + qq + qg) * (c2.ComportamentoStrato == 3 ? r * r : 1.0);
            return sotto;
        };
        // Groups of one soil from the bottom up; `minimoSotto` holds the
        // least grown terms of the layers below the group in hand.
        double minimoSotto = std::numeric_limits<double>::quiet_NaN();
        const auto conMinimo = [](double a, double x) { return std::isnan(a) ? x : std::isnan(x) ? a : std::min(a, x); };
        Long fine = ultimo;
        while (fine >= k0) {
            Long inizio = fine;
            while (inizio > k0 && StessoTerreno(strato(inizio - 1), strato(fine))) --inizio;
            bool sottile = false;
            for (Long k = inizio; k <= fine; ++k)
                sottile = sottile || resto[idx(k)] < ProfonditaMeccanismo(strato(k), b);
            double sottoGruppo = minimoSotto;
            if (sottile && finoAllaFine[idx(fine)] != 0) sottoGruppo = conMinimo(sottoGruppo, terminiSotto());
            double minimoGruppo = std::numeric_limits<double>::quiet_NaN();
            for (Long k = inizio; k <= fine; ++k) {
                const std::size_t ik = idx(k);
                const double propri = termini(k);
                double cresciuti = propri;
                const double f = FattoreStratoSottile(resto[ik], ProfonditaMeccanismo(strato(k), b));
                if (f > 1.0 && propri > 0.0 && !std::isnan(sottoGruppo)) {
                    cresciuti = std::min(f * propri, std::max(propri, sottoGruppo));
                    if (cresciuti > propri) e[ik] = t.Somma[ik] + cresciuti;
                }
                minimoGruppo = conMinimo(minimoGruppo, cresciuti);
            }
            minimoSotto = conMinimo(minimoSotto, minimoGruppo);
            fine = inizio - 1;
        }
        return e;
    }();

    // Governing layer: the smallest check, the deeper one on equal checks.
    Long kMin = k0;
    double minimo = efficace[static_cast<std::size_t>(k0)];
    for (Long kk = k0 + 1; kk <= ultimo; ++kk) {
        if (minimo >= efficace[static_cast<std::size_t>(kk)]) {
            minimo = efficace[static_cast<std::size_t>(kk)];
            kMin = kk;
        }
    }
    const std::size_t im = static_cast<std::size_t>(kMin);
    out.StratoGovernante = kMin + 1 - k0;
    out.NumStratiNota = stopRoccia ? ultimo + 1 - k0 : ctx.NumStratiFuoriBase;
    out.QlimC = t.Qc[im];
    out.QlimQ = t.Qq[im];
    out.QlimG = t.Qg[im];
    if (efficace[im] != t.Totale[im]) {
        // A thin layer governs with its grown check: its three terms grow
        // in the same proportion.
        const double termini = static_cast<double>(t.Qc[im]) + t.Qq[im] + t.Qg[im];
        const double f = (efficace[im] - t.Somma[im]) / termini;
        out.QlimC = ASingolo(t.Qc[im] * f);
        out.QlimQ = ASingolo(t.Qq[im] * f);
        out.QlimG = ASingolo(t.Qg[im] * f);
    }
    out.QresP = ASingolo(t.Somma[im]);
    out.Coefficienti = t.Coefficienti[im];
    out.Codice = codice;

    // Inertial-effect factors (Paolucci-Pecker), where the theory applies.
    if (sismica != 0 && imp.EffettiInerziali == 1 && !out.EffettiInerzialiNonApplicabili) {
        const FattoriInerziali f = FattoriPaolucciPecker(imp.KhModello, out.PhiBase);
        if (f.Applicati) {
            RegistraUltimaCorrezione(f);
            out.FattoriInerzialiApplicati = true;
            out.QlimC = out.QlimC * f.Zc;
            out.QlimQ = out.QlimQ * f.Zq;
            out.QlimG = out.QlimG * f.Zq;
        }
    }
}

}  // namespace

EsitoPortanzaElemento PortanzaElemento(ContestoPortanza& ctx, Long elemento, Long sismica, Long parametriProgetto,
                                       const AzioniPortanza& azioni, Integer tipoCombinazione,
                                       ListeStratiLavoro* liste) {
    const bool copia = sismica == -1 && parametriProgetto == -1;
    const Elemento& el = copia ? Mod.CopiaElemento : Mod.Elementi[elemento];
    ctx.Elemento = copia ? 0 : elemento;
    EsitoPortanzaElemento out;
    try {
        const ImpostazioniPortanza& imp = ctx.Imp;
        Calcola(ctx, imp, el, elemento, sismica, parametriProgetto, azioni, tipoCombinazione, copia ? nullptr : liste,
                out);
    } catch (const LimiteNonCalcolabile&) {
        // Reported by the layer service itself.
        out.Codice = kCodiceErroreCalcolo;
    } catch (const std::exception& e) {
        MostraErroreServizio(kTagPortanzaElemento, NumeroErroreTrappato(e));
        out.Codice = kCodiceErroreCalcolo;
    }
    if (out.Codice == kCodiceErroreCalcolo) {
        // The limit pressure cannot be formed: none of its terms stands.
        out.QlimC = out.QlimQ = out.QlimG = out.QresP = 0;
        out.StratoGovernante = out.NumStratiNota = 0;
        out.Coefficienti.fill(0);
    }
    return out;
}

EsitoPortanzaElemento PortanzaElemento(Long elemento, Long sismica, Long parametriProgetto,
                                       const AzioniPortanza& azioni, Integer tipoCombinazione) {
    ContestoPortanza ctx;
    ctx.Imp = ImpostazioniPortanza::Correnti();
    return PortanzaElemento(ctx, elemento, sismica, parametriProgetto, azioni, tipoCombinazione, nullptr);
}

}  // namespace vantora
