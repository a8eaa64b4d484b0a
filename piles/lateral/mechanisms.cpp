/*
 * Finds the transverse limit load of a pile for five failure mechanisms in two stages. The Calcola
 * functions take a fixed pivot or search one, sum the soil reactions for it and, where the plastic
 * check applies, build the moment diagram; the outcome travels in an EsitoMeccanismo.
 * ConcludiMeccanismo then compares the diagram's largest moment with My and writes the two
 * outputs. The yield moment of the check enters only in that second stage, so one EsitoMeccanismo
 * can be concluded again with another value.
 */
#include "piles/lateral/mechanisms.h"

#include <cmath>
#include <exception>
#include <vector>

#include "core/checked_math.h"
#include "piles/capacity/pile_errors.h"
#include "piles/lateral/internal_forces.h"

namespace vantora {

namespace {

// The short restrained pile turns about a point this far below the tip, so
// that every embedded layer lies wholly above it.
constexpr double kSottoPunta = 100.0;

// Diagram of the plastic check, when it applies.
void Diagramma(ContestoBroms& ctx, EsitoMeccanismo& esito, Long q, Long r, Single e, Single z0, double zRot,
               double M0) {
    // Any other setting leaves ConDiagramma false, which makes ConcludiMeccanismo skip the moment
    // comparison.
    if (ctx.ControlloPlastico != 1) return;
    std::vector<PuntoSollecitazioni> diagramma;
    const double fine = static_cast<double>(z0) + static_cast<double>(ctx.L);
    // A failed diagram keeps the points written so far and is checked as it is.
    CalcoloSollecitazioni(ctx, q, r, fine, e, z0, zRot, static_cast<double>(esito.H), M0, diagramma);
    esito.ConDiagramma = true;
    esito.MomentoMassimo = MomentoMassimoDiagramma(diagramma);
}

// The four mechanisms that search their pivot.
EsitoMeccanismo MeccanismoRotazione(ContestoBroms& ctx, const char* tag, Long q, Long r, Single e, Single z0,
                                    double momentoRicerca, Integer fDn, Integer fUp, bool verifica,
                                    double momentoTesta) {
    EsitoMeccanismo esito;
    try {
        double zRot = 0;
        // No equilibrium (-1) and a trapped search error (-2) end alike here: H is -1000,
        // Profondita stays 0 and Errore stays false.
        if (DefineMeccFreeHead(ctx, q, r, e, z0, momentoRicerca, fDn, fUp, zRot) < 0) {
            esito.H = kCaricoBromsImpossibile;
            return esito;
        }
        // The factors must be those of the search, so that the load belongs to the pivot found.
        // With -900 daN above the pivot and +300 below it the sum is -600 and H is 600.
        esito.H = ASingolo(-SommaReazioni(ctx, q, r, zRot, fDn, fUp));
        esito.Profondita = ASingolo(zRot);
        // Comes after H is set, because Diagramma reads esito.H as the head shear.
        if (verifica) Diagramma(ctx, esito, q, r, e, z0, zRot, momentoTesta);
    } catch (const std::exception& ex) {
        MostraErrorePalo(tag, ex);
        esito.H = kCaricoBromsImpossibile;
        esito.Errore = true;
    }
    return esito;
}

}  // namespace

double SommaReazioni(ContestoBroms& ctx, Long q, Long r, double z, Integer fDn, Integer fUp) {
    double s = 0;
    // An invalid range gives a load of 0, which ConcludiMeccanismo later turns into -1000.
    if (!StratiImmersiValidi(ctx, q, r)) return 0;
    for (Long i = q; i <= r; ++i) s += ResultGround(ctx, i, z, fDn, fUp);
    return s;
}

double SommaMomenti(ContestoBroms& ctx, Long q, Long r, double z, Single e, Single z0, Integer fDn, Integer fUp) {
    double s = 0;
    if (!StratiImmersiValidi(ctx, q, r)) return 0;
    for (Long i = q; i <= r; ++i) s += ResultGroundMomento(ctx, i, z, e, z0, fDn, fUp);
    return s;
}

EsitoMeccanismo CalcolaMeccABlockedHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0) {
    EsitoMeccanismo esito;
    try {
        // With z0 = 100 and L = 1000 the pivot is 1200, and that depth is also what Profondita
        // reports.
        const double zRot = static_cast<double>(z0) + static_cast<double>(ctx.L) + kSottoPunta;
        esito.H = ASingolo(-SommaReazioni(ctx, q, r, zRot, 1, 1));
        esito.Profondita = ASingolo(zRot);
        if (ctx.ControlloPlastico == 1) {
            // The head moment that keeps the head from rotating.
            const double M0 = -SommaMomenti(ctx, q, r, zRot, e, z0, 1, 1);
            // H cancels the reactions and M0 cancels their moment about the load point, so the
            // diagram closes at the tip up to rounding.
            Diagramma(ctx, esito, q, r, e, z0, zRot, M0);
        }
    } catch (const std::exception& ex) {
        MostraErrorePalo(kTagMeccABlockedHead, ex);
        esito.H = kCaricoBromsImpossibile;
        esito.Errore = true;
    }
    return esito;
}

// My serves twice: as the moment in the pivot search and as the head moment of the diagram.
EsitoMeccanismo CalcolaMeccBFreeHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double My) {
    return MeccanismoRotazione(ctx, kTagMeccBFreeHead, q, r, e, z0, My, 1, 1, true, My);
}

// The factor fDn = 0 drops the soil below the hinge from both the equilibrium and the load. No
// diagram is built, so the plastic check never applies.
EsitoMeccanismo CalcolaMeccBFreeHead2(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double momento) {
    return MeccanismoRotazione(ctx, kTagMeccBFreeHead, q, r, e, z0, momento, 0, 1, false, 0);
}

EsitoMeccanismo CalcolaMeccAFreeHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0) {
    return MeccanismoRotazione(ctx, kTagMeccAFreeHead, q, r, e, z0, 0, 1, 1, true, 0);
}

EsitoMeccanismo CalcolaMeccBFreeHead3(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double My) {
    return MeccanismoRotazione(ctx, kTagMeccBFreeHead, q, r, e, z0, My, 0, 1, false, 0);
}

void ConcludiMeccanismo(const EsitoMeccanismo& esito, double My, Single& H, Single& profondita) {
    H = esito.H;
    profondita = esito.Profondita;
    // H is already -1000 here, and the depth keeps whatever was reached before the error.
    if (esito.Errore) return;
    if (esito.ConDiagramma && esito.MomentoMassimo > std::abs(My)) H = kCaricoBromsImpossibile;
    // Must follow the copy of H: a sum of exactly 0 means no soil resisted.
    if (H == 0.0f) H = kCaricoBromsImpossibile;
}

void DefineMeccABlockedHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double My, Single& H,
                            Single& profondita) {
    ConcludiMeccanismo(CalcolaMeccABlockedHead(ctx, q, r, e, z0), My, H, profondita);
}

void DefineMeccBFreeHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double My, Single& H,
                         Single& profondita) {
    ConcludiMeccanismo(CalcolaMeccBFreeHead(ctx, q, r, e, z0, My), My, H, profondita);
}

void DefineMeccBFreeHead2(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double momento, Single& H,
                          Single& profondita) {
    ConcludiMeccanismo(CalcolaMeccBFreeHead2(ctx, q, r, e, z0, momento), momento, H, profondita);
}

// My reaches only the final check; the pivot search runs with a moment of 0.
void DefineMeccAFreeHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double My, Single& H,
                         Single& profondita) {
    ConcludiMeccanismo(CalcolaMeccAFreeHead(ctx, q, r, e, z0), My, H, profondita);
}

void DefineMeccBFreeHead3(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double My, Single& H,
                          Single& profondita) {
    ConcludiMeccanismo(CalcolaMeccBFreeHead3(ctx, q, r, e, z0, My), My, H, profondita);
}

}  // namespace vantora
