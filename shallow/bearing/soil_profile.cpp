#include "shallow/bearing/soil_profile.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/numeric.h"
#include "core/platform/messages.h"
#include "shallow/bearing/factors.h"

namespace vantora {

namespace {

constexpr double kPiQuarti = 3.14159265358979 / 4.0;
constexpr double kGammaAcqua = 0.001;  // daN/cm3
constexpr double kScalaPesi = 1000000.0;
constexpr const char* kTitoloApplicazione = "Vantora";

const StratoFondazione& StratoLavoro(const ContestoPortanza& ctx, Long i) {
    if (i < 0) throw std::out_of_range("strato di lavoro");
    return ctx.StratiFondazione.at(static_cast<std::size_t>(i));
}

}  // namespace

namespace detail {
double TangentePassiva(double phiGradi) { return Tangente(kPiQuarti + phiGradi * kRadianteGrado / 2.0); }
}  // namespace detail

void MostraErroreServizio(const std::string& tag, int numero) {
    MostraMessaggio(TestoErroreCalcolo(tag, numero), kTitoloApplicazione, Icona::Avviso, Pulsanti::Ok);
}

Single DefineLitostaticTensionSup(const ContestoPortanza& ctx, Single profondita) {
    try {
        double somma = 0;
        Single tetto = 0;
        for (Long i = 1; i <= ctx.NumStratiLavoro; ++i) {
            const StratoFondazione& s = StratoLavoro(ctx, i);
            const Single fondo = tetto + s.Spessore;
            const double h = fondo <= profondita ? static_cast<double>(s.Spessore)
                                                 : static_cast<double>(profondita) - static_cast<double>(tetto);
            double gamma = 0;
            if (s.InFalda == -1) {
                gamma = s.Gamma / kScalaPesi;
            } else {
                switch (s.Comportamento) {
                    case 1: gamma = s.GammaSat / kScalaPesi; break;
                    case 2: gamma = s.GammaSat / kScalaPesi - kGammaAcqua; break;
                    case 3: gamma = s.Gamma / kScalaPesi; break;
                    default: gamma = 0; break;
                }
            }
            somma += h * gamma;
            if (fondo > profondita) break;
            tetto = fondo;
        }
        return ASingolo(somma);
    } catch (const std::exception& e) {
        MostraErroreServizio(kTagTensioneLitostatica, NumeroErroreTrappato(e));
        return 0.0f;
    }
}

Single SpintaPassiva(const ContestoPortanza& ctx, Long primo, Long fine, Long kp) {
    try {
        // Effective stress and pore pressure at the top and bottom of each
        // layer above `fine`.
        const std::size_t dim = fine > 0 ? static_cast<std::size_t>(fine) : 1;
        std::vector<double> sTetto(dim, 0), sFondo(dim, 0), uTetto(dim, 0), uFondo(dim, 0);
        double sigma = 0, u = 0;
        for (Long i = 1; i <= fine - 1; ++i) {
            const StratoFondazione& s = StratoLavoro(ctx, i);
            const double h = s.Spessore;
            sTetto[static_cast<std::size_t>(i)] = sigma;
            uTetto[static_cast<std::size_t>(i)] = u;
            if (s.InFalda == 1) {
                sigma += h * (s.GammaSat / kScalaPesi - kGammaAcqua);
                u += h * kGammaAcqua;
            } else {
                sigma += h * (s.Gamma / kScalaPesi);
            }
            sFondo[static_cast<std::size_t>(i)] = sigma;
            uFondo[static_cast<std::size_t>(i)] = u;
        }
        double somma = 0;
        for (Long a = std::max<Long>(primo, 1); a <= fine - 1; ++a) {
            const StratoFondazione& s = StratoLavoro(ctx, a);
            const double h = s.Spessore;
            const double t = detail::TangentePassiva(s.Phi);
            const double area = (sTetto[static_cast<std::size_t>(a)] + sFondo[static_cast<std::size_t>(a)]) / 2.0 * h;
            somma += kp == 1 ? t * t * area : area;
            somma += (uTetto[static_cast<std::size_t>(a)] + uFondo[static_cast<std::size_t>(a)]) / 2.0 * h;
            const double coesione = 2.0 * h * (s.Comportamento == 1 ? s.Cu : s.C);
            somma += kp == 1 ? coesione * t : coesione;
        }
        return ASingolo(somma);
    } catch (const std::exception& e) {
        MostraErroreServizio(kTagSpintaPassiva, NumeroErroreTrappato(e));
        return -1.0f;
    }
}

void PortanzaIesima(ContestoPortanza& ctx, Integer /*inFalda*/, Long comportamento, Single phi, Single c, Single cu,
                    Single e, Single nu, Single quotaD, Single q, Single sigmaPunzonamento, Single gamma, Single& qc,
                    Single& qq, Single& qg, Long& codice, std::array<Single, 23>& coefficienti) {
    try {
        const double coesione = comportamento == 1 ? cu : c;
        const double ca = static_cast<double>(ctx.Imp.CoeffCa) * coesione / 10.0;
        const double phiRad = phi;
        Long codiceStrato = codice;
        FattoriPortanza(ctx, comportamento, phiRad);
        FattoriForma(ctx, comportamento, phiRad);
        FattoriProfondita(ctx, comportamento, phiRad, quotaD);
        FattoriInclinazione(ctx, comportamento, phiRad, ca, codiceStrato);
        FattoriPunzonamento(ctx, comportamento, phiRad, coesione, e, nu, sigmaPunzonamento);
        FattorePiastraBowles(ctx);

        const CoefficientiPortanza& k = ctx.Coeff;
        const double baseC = static_cast<double>(k.Nc) * coesione * k.Sc * k.Dc * k.PuC;
        const double baseQ = static_cast<double>(q) * k.Nq * k.Sq * k.Dq * k.PuQ;
        const double baseG = static_cast<double>(gamma) * (static_cast<double>(k.Brid) / 2.0) * k.Ng * k.Sg * k.Dg * k.PuG;
        const double qcB = baseC * k.IcB * k.ShC, qqB = baseQ * k.IqB * k.ShQ, qgB = baseG * k.IgB * k.ShG;
        const double qcL = baseC * k.IcL * k.ShC, qqL = baseQ * k.IqL * k.ShQ, qgL = baseG * k.IgL * k.ShG;
        const bool lungoB = qcB + qqB + qgB < qcL + qqL + qgL;
        const Single rc = ASingolo(lungoB ? qcB : qcL);
        const Single rq = ASingolo(lungoB ? qqB : qqL);
        const Single rg = ASingolo(lungoB ? qgB : qgL);

        const Single valori[22] = {k.Brid, k.Nc,  k.Nq,  k.Ng,  k.Sc,  k.Sq,  k.Sg,  k.Dc,  k.Dq,  k.Dg,  k.PuC,
                                   k.PuQ,  k.PuG, k.IcB, k.IqB, k.IgB, k.IcL, k.IqL, k.IgL, k.ShC, k.ShQ, k.ShG};
        for (std::size_t i = 0; i < 22; ++i) coefficienti[i + 1] = valori[i];
        qc = rc;
        qq = rq;
        qg = rg;
        codice = codiceStrato;
    } catch (const std::exception& ex) {
        MostraErroreServizio(kTagPortanzaIesima, NumeroErroreTrappato(ex));
        // The layer is not computed: nothing of an earlier layer stands for it.
        qc = qq = qg = 0.0f;
        for (std::size_t i = 1; i <= 22; ++i) coefficienti[i] = 0.0f;
        codice = -1;
    }
}

void DefineKTerreno(Long limiteProfilo, Long numStratiLavoro) {
    if (limiteProfilo < numStratiLavoro) MostraErroreServizio(kTagDefineKTerreno, kErroreIndice);
}

double BaricentroTrapezio(double a, double b, double h) {
    try {
        const Single c = ASingolo(Dividi((2.0 * a + b) * h, 3.0 * a + 3.0 * b));
        return h - static_cast<double>(c);
    } catch (const std::exception& e) {
        MostraErroreServizio(kTagBaricentro, NumeroErroreTrappato(e));
        return 0.0;
    }
}

}  // namespace vantora
