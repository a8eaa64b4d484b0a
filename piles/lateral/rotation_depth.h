// Soil reactions along a laterally loaded pile (Broms' theory in layered
// soil) and the depth about which the pile turns.
//
// The lateral calculation works on one profile along the pile: the layers
// of the element's stratigraphy split at the water table, the cap top, the
// pile head, the ground entry, the bulb top and the tip, cut below the tip.
// The profile is copied into a ContestoBroms (one per element, nothing
// global), together with the settings the reactions read and the values that
// do not depend on the load combination: the passive stress at the two ends
// of every layer. Every calculation of one element then runs on that
// context; two contexts never share anything, so elements may be computed
// in parallel.
//
// Depths are in cm below the top of the stratigraphy (depth 0 = top of
// layer 1); forces in daN, moments in daN cm.
//
// Sign convention: a force in the direction of the transverse load is
// positive. About a pivot depth z the soil above z resists the pile
// (negative reaction), the soil below z pushes it back (positive reaction).
// Moments are force times the depth of its line of action below the load
// point, which lies at depth z0 - e (z0 the ground entry, e the eccentricity
// of the load above it).
//
// Soil reaction per unit length of pile:
//  - undrained layer (Terreno.Comportamento 1): CoeffCuBroms x cu x D,
//    uniform, and nothing above depth 1.5 D (measured from depth 0 of the
//    profile, not from the pile head);
//  - any other behaviour (drained, rock): CoeffPassivaBroms x p(z) x D, with
//    p the passive stress sigma'v Kp + m 2 c sqrt(Kp) (m = 1 when
//    CoesioneDrenataPassiva is 1, else 0); a portion of a layer takes the
//    trapezoid between the stresses at its ends, the top end read at its
//    depth x 1.000001 and the bottom end at its depth x 0.999999 so that an
//    end on a layer boundary is read inside the portion's own layer.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "core/model.h"
#include "core/types.h"
#include "piles/capacity/pile_profile.h"

namespace vantora {

// Error tags of the trapped services.
inline constexpr const char* kTagResultGround = "Error Result Ground - ";
inline constexpr const char* kTagDefineMeccFreeHead = "Define Mecc Free Head Failer - ";

// Everything the lateral calculation of one pile element reads.
struct ContestoBroms {
    // Profile along the pile (layers 1..NumStratiLavoro), a copy of the one
    // the construction left current.
    ProfiloPaloLavoro Profilo;

    Single D = 0;  // pile diameter, cm
    Single L = 0;  // pile length below the head, cm

    // Settings (copied from Imp when the context is prepared).
    double CoeffCu = 9;             // CoeffCuBroms
    double CoeffPassiva = 3;        // CoeffPassivaBroms
    double FattoreCoesione = 0;     // 1 when CoesioneDrenataPassiva is 1, else 0
    Integer ControlloPlastico = 1;  // 1: plastic check of the pile section

    // --- Values that do not depend on the combination (PreparaContestoBroms),
    // indexed by layer 1..NumStratiLavoro; meaningful for drained and rock
    // layers only. Passive stress at the two ends of every layer,
    // p(top x 1.000001) and p(bottom x 0.999999), and the centroid of the
    // whole layer's passive stress trapezoid below its top (0 when the layer
    // has no passive stress).
    std::vector<double> PassivaTesta;
    std::vector<double> PassivaPiede;
    std::vector<double> BaricentroStrato;

    // Last passive stresses read inside a layer (a pivot or a section depth
    // is read more than once in a row).
    struct Memo {
        double Quota = 0;
        double Valore = 0;
        bool Pieno = false;
    };
    std::array<Memo, 4> MemoPassiva{};
    std::size_t ProssimoMemo = 0;

    Long NumStrati() const { return Profilo.NumStratiLavoro; }
    // Layer i; throws std::out_of_range outside 1..NumStrati.
    const StratoPalo& Strato(Long i) const {
        if (i < 1 || i > Profilo.NumStratiLavoro) throw std::out_of_range("layer outside the profile along the pile");
        return Profilo.Strati.dati()[static_cast<std::size_t>(i)];
    }
};

// Fills ctx with a copy of `profilo`, the pile's diameter and length, the
// settings of Imp (CoeffCuBroms, CoeffPassivaBroms, CoesioneDrenataPassiva,
// ControlloPlastico) and the values that do not depend on the combination.
// The passive stresses it evaluates trap their own errors (TensionePassiva).
void PreparaContestoBroms(ContestoBroms& ctx, const ProfiloPaloLavoro& profilo, Single D, Single L);

// Passive stress (daN/cm2) at `profondita` on the context's profile
// (TensionePassiva with the context's cohesion factor and the profile's
// DefineLitostaticTension); 0 below the profile.
double PassivaBroms(ContestoBroms& ctx, double profondita);

// Resultant soil reaction (daN) of layer i with the pile turning about the
// pivot z: the upper portion (top to z, factor fUp) negative, the lower
// portion (z to bottom, factor fDn) positive; a factor of 0 or less leaves
// its portion out. Traps its errors ("Error Result Ground - "): 0.
double ResultGround(ContestoBroms& ctx, Long i, double z, Integer fDn, Integer fUp);

// Moment (daN cm) of the same reactions about the load point (depth z0 - e).
// A pivot strictly inside the layer takes the two portions apart, each at the
// middle of its effective part (undrained) or at the centroid of its passive
// stress trapezoid (drained, rock); a pivot on a boundary or outside the
// layer takes the whole layer as one portion. Traps its errors
// ("Error Result Ground - "): 0.
double ResultGroundMomento(ContestoBroms& ctx, Long i, double z, Single e, Single z0, Integer fDn, Integer fUp);

// Pivot depth zRot (cm) at which sum over layers q..r of ResultGroundMomento
// + Mp changes sign: steps of 5 cm from 5 cm below the top of layer q, then
// false position (tolerance 5e-5 cm, at most 51 interpolations). zRot is
// the last depth tried. Returns 0 found (also when the interpolation limit
// stopped the search), -1 when the tried depth passed the bottom of layer r
// before the search closed (also when the sign change is met only there, and
// when q..r holds no layer), -2 after a trapped error
// ("Define Mecc Free Head Failer - ").
Integer DefineMeccFreeHead(ContestoBroms& ctx, Long q, Long r, Single e, Single z0, double Mp, Integer fDn,
                           Integer fUp, double& zRot);

// True when q..r is a range of layers of the context's profile (1 <= q <=
// r <= NumStrati). The callers pass the embedded layers; an empty range
// (no embedded pile) makes every sum over it 0.
bool StratiImmersiValidi(const ContestoBroms& ctx, Long q, Long r);

// Pieces shared with the internal forces along the pile.
namespace broms {
// Passive stress at the top end s of a portion of layer i (read at s x
// 1.000001; the layer's own cached value when s is its top) and at the
// bottom end t (read at t x 0.999999; cached when t is its bottom).
double PassivaInizio(ContestoBroms& ctx, Long i, double s);
double PassivaFine(ContestoBroms& ctx, Long i, double t);
// Length of s..t lying below depth `limite` (0 when none).
double LunghezzaEfficace(double s, double t, double limite);
// Size (daN, not signed) of the reaction of the portion s..t (s < t) of
// layer i: undrained CoeffCu cu x effective length x D; drained and rock
// 0.5 (p(s) + p(t)) CoeffPassiva D (t - s).
double ReazionePorzione(ContestoBroms& ctx, Long i, double s, double t);
// Depth below the top of layer i of the point of action of that reaction:
// the middle of the effective part (undrained), the centroid of the passive
// stress trapezoid (drained, rock; BaricentroTrapezio). `reazione` is the portion's reaction:
// when it is 0 the point does not matter and 0 is returned without reading
// the trapezoid (a trapezoid of no stress has no centroid).
double PuntoApplicazionePorzione(ContestoBroms& ctx, Long i, double s, double t, double reazione);
bool NonDrenato(const StratoPalo& strato);
}  // namespace broms

}  // namespace vantora
