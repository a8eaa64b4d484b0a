// Shear and bending moment along a laterally loaded pile at its Broms limit
// load, and the plastic check of the pile section against them.
//
// The diagram starts at the head of the embedded pile (the top of the first
// embedded layer, the ground entry z0) with the head shear H0 and the head
// moment M0 of the mechanism and goes down in steps of 1.5 cm until one step
// past z0 + L. At every section depth zk:
//   V(zk) = H0 + sum of the soil reactions above zk,
//   M(zk) = M0 + Ms - (zk - z0 + e) V(zk),
// with Ms the moment of those reactions about the load point (depth
// z0 - e). Soil model, signs and points of action as in rotation_depth.h.
// At the tip of a mechanism in equilibrium shear and moment return to 0, and
// stay 0 below it.
#pragma once

#include <vector>

#include "core/types.h"
#include "piles/lateral/rotation_depth.h"

namespace vantora {

inline constexpr const char* kTagCalcoloSollecitazioni = "Calcolo Sollecitazioni Fallito- ";
inline constexpr const char* kTagResultMSollecitazioni = "Error Result M sollecitazioni - ";
inline constexpr const char* kTagControlloSollecitazioni = "Controllo Sollecitazioni Fallito- ";

// One point of the diagram.
struct PuntoSollecitazioni {
    double Quota = 0;    // depth from the top of the stratigraphy, cm
    double Taglio = 0;   // shear, daN, positive in the direction of the transverse load
    double Momento = 0;  // bending moment, daN cm
};

// Reaction (daN) of the part of layer i lying above the section depth zk,
// split at the pivot zRot: soil above the pivot negative (factor fUp), soil
// between the pivot and the section positive (factor fDn). 0 when zk lies at
// or above the layer top. Traps its errors ("Error Result Ground - "): 0.
double ResultGroundSol(ContestoBroms& ctx, Long i, double zRot, double zk, Integer fDn, Integer fUp);

// Moment (daN cm) of the same reactions about the load point: each portion's
// reaction times top + e - z0 + c, c the depth of its point of action below
// the layer top. Traps its errors ("Error Result M sollecitazioni - "): 0.
double ResultMSollecitazioni(ContestoBroms& ctx, Long i, double zk, double zRot, Single e, Single z0, Integer fDn,
                             Integer fUp);

// Builds the diagram over the embedded layers q..r, from the top of layer q
// down to the first point deeper than `fine` (z0 + L), appending to
// `diagramma` (entry 0 the head). Returns 0, or -2 after a trapped error
// ("Calcolo Sollecitazioni Fallito- "), the points written so far staying in
// the diagram. An empty range q..r gives the head point only.
Integer CalcoloSollecitazioni(ContestoBroms& ctx, Long q, Long r, double fine, Single e, Single z0, double zRot,
                              double H0, double M0, std::vector<PuntoSollecitazioni>& diagramma);

// 0 when no |Momento| of the diagram exceeds |My| (a moment equal to it is
// admissible), -1 when one does, -2 after a trapped error
// ("Controllo Sollecitazioni Fallito- ").
Integer ControlloSollecitazioni(const std::vector<PuntoSollecitazioni>& diagramma, double My);

// The largest |Momento| of the diagram (0 when empty): ControlloSollecitazioni
// answers -1 exactly when it exceeds |My|.
double MomentoMassimoDiagramma(const std::vector<PuntoSollecitazioni>& diagramma);

}  // namespace vantora
