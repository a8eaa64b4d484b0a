// Broms' failure mechanisms of a laterally loaded pile in layered soil.
//
// Restrained head (no rotation at the head):
//   short pile         DefineMeccABlockedHead  rigid translation, all embedded soil resists
//   intermediate pile  DefineMeccBFreeHead     hinge of moment My at the head, rotation about zRot
//   long pile          DefineMeccBFreeHead2    hinges at the head and at zRot (the driver passes 2 My)
// Free head:
//   short pile         DefineMeccAFreeHead     rotation about zRot, no moment at the head
//   long pile          DefineMeccBFreeHead3    hinge of moment My at zRot
//
// Each gives the transverse limit load H = -(sum of the soil reactions) and
// its characteristic depth, or H = -1000 when the mechanism is not possible
// (no equilibrium inside the pile, no soil reaction at all, the plastic
// check failed, or a trapped error). The short restrained pile, the
// intermediate restrained pile and the short free pile are admissible only
// when, with ControlloPlastico = 1, the bending moment along the pile at the
// limit load never exceeds the yield moment (internal_forces.h).
//
// Arguments common to all five, in this order: the element's context (pile
// diameter D and length L, profile, settings), the first and last embedded
// layer q, r, the eccentricity e of the load above the ground entry (cm, 0
// for a restrained head), the ground entry z0 (cm), the moment (daN cm: My,
// or 2 My for the long restrained pile), and the outputs H (daN) and depth
// (cm). Each sets both outputs to 0 first.
//
// Each mechanism is split in two so that the driver can reuse what does not
// depend on the yield moment: CalcolaMeccanismo... does the soil mechanics
// and builds the diagram, ConcludiMeccanismo applies the plastic check and
// the final rules. DefineMecc... is exactly the two in a row.
#pragma once

#include "core/types.h"
#include "piles/lateral/rotation_depth.h"

namespace vantora {

inline constexpr const char* kTagMeccABlockedHead = "Define Mecc A Blocked Head Failer - ";
inline constexpr const char* kTagMeccBFreeHead = "Define Mecc B Free Head Failer - ";
inline constexpr const char* kTagMeccAFreeHead = "Define Mecc A Free Head Failer - ";

// H of a mechanism that is not possible, daN.
inline constexpr Single kCaricoBromsImpossibile = -1000.0f;

// The soil mechanics of one mechanism, before the plastic check.
struct EsitoMeccanismo {
    Single H = 0;           // -(sum of the reactions); -1000 when not possible
    Single Profondita = 0;  // pivot or hinge depth, cm
    bool Errore = false;    // a trapped error ended it (H = -1000, no check)
    bool ConDiagramma = false;     // the plastic check applies (ControlloPlastico = 1)
    double MomentoMassimo = 0;     // largest |moment| of its diagram, daN cm
};

EsitoMeccanismo CalcolaMeccABlockedHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0);
EsitoMeccanismo CalcolaMeccBFreeHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double My);
EsitoMeccanismo CalcolaMeccBFreeHead2(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double momento);
EsitoMeccanismo CalcolaMeccAFreeHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0);
EsitoMeccanismo CalcolaMeccBFreeHead3(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double My);

// Outputs of a mechanism: H and depth of the esito; H = -1000 when the
// diagram's largest moment exceeds |My| (plastic check failed); then an H of
// exactly 0 becomes -1000. A negative H other than -1000 stays.
void ConcludiMeccanismo(const EsitoMeccanismo& esito, double My, Single& H, Single& profondita);

void DefineMeccABlockedHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double My, Single& H,
                            Single& profondita);
void DefineMeccBFreeHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double My, Single& H,
                         Single& profondita);
void DefineMeccBFreeHead2(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double momento, Single& H,
                          Single& profondita);
void DefineMeccAFreeHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double My, Single& H,
                         Single& profondita);
void DefineMeccBFreeHead3(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double My, Single& H,
                          Single& profondita);

// Sum over layers q..r of ResultGround and of ResultGroundMomento for the
// pivot z (0 for an empty range).
double SommaReazioni(ContestoBroms& ctx, Long q, Long r, double z, Integer fDn, Integer fUp);
double SommaMomenti(ContestoBroms& ctx, Long q, Long r, double z, Single e, Single z0, Integer fDn, Integer fUp);

}  // namespace vantora
