// Working context of the pile Winkler calculation of one pile element: the
// layer profile along the pile (StratiWinklerPali) and the small state that
// the single-pile constants, the shaft resistance and the soil column below
// the tips share while one element is processed.
//
// One context per call chain, never a global: the run builds one for each
// element (and each thread of its parallel pass owns its own), so two
// elements never see each other's profile.
//
// Depths are cm downwards from the top of the element's stratigraphy; unit
// weights daN/cm3; stresses daN/cm2.
#pragma once

#include <string>

#include "core/model.h"
#include "core/types.h"

namespace vantora {

// One layer of the profile. A record created by a cut is a full copy of the
// record it was cut from (soil, water flag, Ko and resistances inherited);
// Strato.Spessore keeps the thickness of the whole stratigraphy layer, the
// thickness of the record is QuotaInferiore - QuotaSuperiore.
struct StratoWinklerPalo {
    Single QuotaSuperiore = 0;    // top depth, cm
    Single KoSuperiore = 0;       // horizontal modulus at the top, daN/cm3
    Single AttritoSuperiore = 0;  // working unit shaft resistance at the top, daN/cm2 (negative: negative friction)
    Single QuotaInferiore = 0;    // bottom depth, cm
    Single KoInferiore = 0;       // horizontal modulus at the bottom, daN/cm3
    Single AttritoInferiore = 0;  // working unit shaft resistance at the bottom, daN/cm2
    Long Falda = 0;               // -1 above the water table, 1 below
    vantora::Strato Strato;       // copy of the stratigraphy layer, with its soil

    bool operator==(const StratoWinklerPalo&) const = default;
};

// The state of the calculation of one pile element.
struct ContestoWinklerPalo {
    Long ElementoWinkler = 0;          // index in Elementi of the element being processed
    Single DiametroPaloWinkler = 0;    // pile diameter D
    Single DiametroBulboWinkler = 0;   // diameter of the enlarged part Dbe (D when DiametroBulbo < D)
    Long NumStratiWinkler = 0;         // layers 1..NumStratiWinkler of StratiWinklerPali
    Long PrimoStratoWinkler = 0;       // first layer along the pile
    Long StratoPuntaWinkler = 0;       // layer whose top is at the tip (one past the last along the pile)
    Vettore<StratoWinklerPalo> StratiWinklerPali;  // 0..NumStratiWinkler; entry 0 never used
};

// --- Stratigraphy of an element ------------------------------------------------

// Result of the stratigraphy look-up of the pile Winkler calculations.
inline constexpr Long kStratigrafiaWinklerAssente = -1;  // no stratigraphy has the id (or its layers are not stored)
inline constexpr Long kStratigrafiaWinklerAmbigua = -2;  // more than one stratigraphy has the id

// The one stratigraphy look-up of the single-pile constants and of the soil
// column below the tips: the position (0..NumStratigrafie - 1) in
// Stratigrafie of the stratigraphy with this id. Ids are unique in a sound
// model; an id carried by two stratigraphies is refused
// (kStratigrafiaWinklerAmbigua) rather than resolved to one of them, and an
// id that matches none, or whose layers are not in the layer table, gives
// kStratigrafiaWinklerAssente. Never another stratigraphy's data.
Long PosizioneStratigrafiaWinkler(Long id);

// The message of an element whose stratigraphy cannot be used (missing or
// ambiguous id), Italian or English by LinguaInglese, naming the element's
// index and number and the id. Plain text (UTF-8).
std::string TestoStratigrafiaWinklerNonValida(Long elemento, Long esitoRicerca);

// Re-creates the profile of `ctx` with the layers of the stratigraphy at
// `posizione` (as returned by PosizioneStratigrafiaWinkler, >= 0): layer v
// from the running depth (summed in single precision) to that depth plus
// its thickness, the whole Strato copied, every layer above the water
// (Falda -1), every other field 0. Returns the total thickness.
Single CostruisciStratiWinkler(ContestoWinklerPalo& ctx, Long posizione);

// Cuts the profile at the water-table depth `quotaFalda` (nothing when it is
// exactly -1) and marks every layer after the returned index as below the
// water (Falda 1). A level at or above the top (0, or a water level above
// the ground) marks every layer; a level below the bottom of the profile
// marks none, as in the pile profile of the capacity run (the water then
// lies below every layer).
void ApplicaFaldaWinkler(ContestoWinklerPalo& ctx, Single quotaFalda);

// --- Services on the profile ---------------------------------------------------

// Cuts the profile at `quota`: the first layer i with top < quota < bottom
// (both strict) becomes two records (i ending at quota, i + 1 a full copy
// starting there), NumStratiWinkler grows by one and i is returned.
// Otherwise the first layer whose bottom lies within 0.00001 cm of quota
// (in single precision), or 0 (depth 0, or below the last layer).
Long DividiStratoWinkler(ContestoWinklerPalo& ctx, Single quota);

// Effective overburden at `quota` (daN/cm2): whole layers only, from layer 1
// while the layer's bottom is at or above the depth; each adds thickness
// times GammaSat - 0.001 when below the water (Falda 1) and not rock, Gamma
// otherwise, each product rounded to single precision before it joins the
// double sum. Exact at a layer boundary; inside a layer it gives the value
// at that layer's top; 0 above the bottom of the first layer.
double TensioneLitostaticaWinklerPali(const ContestoWinklerPalo& ctx, Single quota);

}  // namespace vantora
