/*
 * Traces shear and bending moment down a laterally loaded pile, starting from the head values and
 * adding the soil reactions met above each section. Every layer is split at the pivot: soil above
 * it pushes against positive shear, soil below it pushes the other way. The split feeds both the
 * layer's shear and its moment about the load level, and the diagram loop sums these at regular
 * depths. The finished point list is then compared with a resisting moment or searched for its
 * peak.
 */
#include "piles/lateral/internal_forces.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/checked_math.h"
#include "piles/capacity/pile_errors.h"

namespace vantora {

namespace {

constexpr double kPassoDiagramma = 1.5;  // cm between the points of the diagram
// Most points of one diagram: far beyond any pile (about 15 km), a guard
// against a length that is not a number of centimetres.
constexpr std::size_t kMaxPuntiDiagramma = 1'000'000;

// The two portions of layer i above the section zk about the pivot zRot.
struct Porzioni {
    double Top = 0;
    double SuInizio = 0, SuFine = 0;    // above the pivot
    double GiuInizio = 0, GiuFine = 0;  // between the pivot and the section
};

// Cuts the layer at the section and at the pivot. With a layer from 100 to 300, pivot 250 and
// section 280, the portions are 100-250 and 250-280; with pivot 400 they are 100-280 and 400-280.
// An end not beyond its start marks an empty portion, so callers must test for that before using
// it.
Porzioni PorzioniSezione(const ContestoBroms& ctx, Long i, double zRot, double zk) {
    const StratoPalo& s = ctx.Strato(i);
    Porzioni p;
    p.Top = static_cast<double>(s.QuotaSuperiore);
    const double bot = static_cast<double>(s.QuotaInferiore);
    const double fine = std::min(bot, zk);
    p.SuInizio = p.Top;
    p.SuFine = std::min(fine, zRot);
    p.GiuInizio = std::max(p.Top, zRot);
    p.GiuFine = fine;
    return p;
}

}  // namespace

// Shear given by the layer down to zk. The flags fUp and fDn multiply their portion, and zero or
// less drops it. A trapped error shows its message and counts as 0, so the caller cannot tell it
// from a layer without reaction.
double ResultGroundSol(ContestoBroms& ctx, Long i, double zRot, double zk, Integer fDn, Integer fUp) {
    try {
        const Porzioni p = PorzioniSezione(ctx, i, zRot, zk);
        double su = 0;
        double giu = 0;
        if (p.SuFine > p.SuInizio && fUp > 0) su = -broms::ReazionePorzione(ctx, i, p.SuInizio, p.SuFine) * fUp;
        if (p.GiuFine > p.GiuInizio && fDn > 0)
            giu = broms::ReazionePorzione(ctx, i, p.GiuInizio, p.GiuFine) * fDn;
        return Finito(su + giu);
    } catch (const std::exception& e) {
        MostraErrorePalo(kTagResultGround, e);
        return 0;
    }
}

// First moment of the same signed reactions about the load level, e above the ground z0. It is not
// yet the bending moment at zk: the diagram loop shifts it there.
double ResultMSollecitazioni(ContestoBroms& ctx, Long i, double zk, double zRot, Single e, Single z0, Integer fDn,
                             Integer fUp) {
    try {
        const Porzioni p = PorzioniSezione(ctx, i, zRot, zk);
        // Arm from the load level to the layer top; the application point is added to it, so that
        // offset must count from the layer top.
        const double braccio0 = p.Top + static_cast<double>(e) - static_cast<double>(z0);
        double msu = 0;
        double mgiu = 0;
        if (p.SuFine > p.SuInizio && fUp > 0) {
            const double r = -broms::ReazionePorzione(ctx, i, p.SuInizio, p.SuFine) * fUp;
            msu = r * (braccio0 + broms::PuntoApplicazionePorzione(ctx, i, p.SuInizio, p.SuFine, r));
        }
        if (p.GiuFine > p.GiuInizio && fDn > 0) {
            const double r = broms::ReazionePorzione(ctx, i, p.GiuInizio, p.GiuFine) * fDn;
            mgiu = r * (braccio0 + broms::PuntoApplicazionePorzione(ctx, i, p.GiuInizio, p.GiuFine, r));
        }
        return Finito(msu + mgiu);
    } catch (const std::exception& ex) {
        MostraErrorePalo(kTagResultMSollecitazioni, ex);
        return 0;
    }
}

// Appends to the list without clearing it, and on -2 leaves the points already stored.
Integer CalcoloSollecitazioni(ContestoBroms& ctx, Long q, Long r, double fine, Single e, Single z0, double zRot,
                              double H0, double M0, std::vector<PuntoSollecitazioni>& diagramma) {
    try {
        if (!StratiImmersiValidi(ctx, q, r)) {
            // No embedded pile: the head is the whole diagram.
            diagramma.push_back({static_cast<double>(q >= 1 && q <= ctx.NumStrati() ? ctx.Strato(q).QuotaSuperiore
                                                                                       : z0),
                                 H0, M0});
            return 0;
        }
        const double testa = static_cast<double>(ctx.Strato(q).QuotaSuperiore);
        diagramma.push_back({testa, H0, M0});

        // A layer wholly above the section gives the same shear and moment at
        // every deeper section: computed once.
        const std::size_t n = static_cast<std::size_t>(r - q + 1);
        std::vector<double> taglioStrato(n, 0.0), momentoStrato(n, 0.0);
        std::vector<char> pronto(n, 0);
        const double ecc = static_cast<double>(e);
        const double zTerreno = static_cast<double>(z0);

        // Depth comes from k, not from a running sum, so rounding does not build up.
        for (long long k = 1;; ++k) {
            if (static_cast<std::size_t>(k) > kMaxPuntiDiagramma) throw ErroreCalcolo(kErroreOverflow);
            const double zk = testa + kPassoDiagramma * static_cast<double>(k);
            double V = H0;
            double Ms = 0;
            for (Long i = q; i <= r; ++i) {
                // Stopping here relies on layers ordered by increasing depth.
                const StratoPalo& s = ctx.Strato(i);
                // Layers at or below the section carry nothing above it.
                if (static_cast<double>(s.QuotaSuperiore) >= zk) break;
                const std::size_t j = static_cast<std::size_t>(i - q);
                if (static_cast<double>(s.QuotaInferiore) <= zk) {
                    if (!pronto[j]) {
                        taglioStrato[j] = ResultGroundSol(ctx, i, zRot, zk, 1, 1);
                        momentoStrato[j] = ResultMSollecitazioni(ctx, i, zk, zRot, e, z0, 1, 1);
                        pronto[j] = 1;
                    }
                    V += taglioStrato[j];
                    Ms += momentoStrato[j];
                } else {
                    V += ResultGroundSol(ctx, i, zRot, zk, 1, 1);
                    Ms += ResultMSollecitazioni(ctx, i, zk, zRot, e, z0, 1, 1);
                }
            }
            // Moves the moments from the load level to the section. With arm 200, H0 = 1000 and a
            // reaction of -300 at arm 120, V = 700 and Ms = -36000, giving M0 - 176000, the same
            // as M0 - 1000 x 200 + 300 x 80.
            diagramma.push_back({zk, Finito(V), Finito(M0 + Ms - (zk - zTerreno + ecc) * V)});
            // Tested after storing, so the last point lies just past the end: head 0 and end 10
            // stop at 10.5.
            if (zk > fine) break;
        }
        return 0;
    } catch (const std::exception& ex) {
        MostraErrorePalo(kTagCalcoloSollecitazioni, ex);
        return -2;
    }
}

// Returns 0 when no point exceeds My in absolute value (equality passes, as does an empty list),
// -1 at the first that does, -2 on a trapped error.
Integer ControlloSollecitazioni(const std::vector<PuntoSollecitazioni>& diagramma, double My) {
    try {
        const double limite = std::abs(Finito(My));
        for (const PuntoSollecitazioni& p : diagramma)
            if (std::abs(p.Momento) > limite) return -1;
        return 0;
    } catch (const std::exception& e) {
        MostraErrorePalo(kTagControlloSollecitazioni, e);
        return -2;
    }
}

double MomentoMassimoDiagramma(const std::vector<PuntoSollecitazioni>& diagramma) {
    double massimo = 0;
    for (const PuntoSollecitazioni& p : diagramma) massimo = std::max(massimo, std::abs(p.Momento));
    return massimo;
}

}  // namespace vantora
