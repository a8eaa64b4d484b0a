// The soil profile along a pile: the layers of the element's stratigraphy
// from its top (depth 0) down, split at the depths that matter for the pile
// (water table, cap top, pile head, start of soil contact, bulb top, tip)
// and cut at the bottom of the failure wedge below the tip.
//
// Every pile calculation (vertical limit load, Broms' transverse limit load,
// the load-settlement curves, the passive stress along the pile) reads the
// profile that is current when it runs. The current profile is a working
// area private to each thread (ProfiloPaloCorrente): each construction on a
// thread replaces it, and the routines that read soil along a pile on that
// thread read it. Calculations of different elements on different threads
// therefore never see each other's profile.
//
// Depths are cm below the top of the element's stratigraphy (the reference
// of Elemento.QuotaBase). Unit weight of water 0.001 daN/cm3.
//
// Layer at the tip. After a construction the tip is a layer top wherever it
// lies inside the profile, and the layer whose top is at the tip is "the
// layer just below the tip". When the failure wedge below the tip has no
// depth (Elemento.B = 0, or a tip exactly at the bottom of the
// stratigraphy) the profile ends at the tip and no layer lies below it. One
// rule serves every calculation then (StratoSottoQuota):
//   - a depth equal to the bottom of the profile counts as the top of a
//     virtual layer NumStratiLavoro + 1, so that a range of layers along
//     the pile ending there ("layers i1 .. StratoSottoQuota(tip) - 1") ends
//     with the last real layer;
//   - the soil of that virtual layer is the soil of the last layer
//     (StratoSuoloPunta): the tip rests in the soil it was driven through.
// A depth that is neither a layer top nor the bottom of the profile gives
// -1 as before; no routine reads a layer outside 1..NumStratiLavoro.
#pragma once

#include <string>

#include "core/model.h"
#include "core/types.h"

namespace vantora {

// Error tags of the trapped profile services.
inline constexpr const char* kTagTensioneLitostaticaPalo = "Define Litostatic Tension Failer - ";
inline constexpr const char* kTagTerrenoStratificato = "Error ID Terreno Stratificato - ";

// One layer of the profile.
struct StratoPalo {
    Single QuotaSuperiore = 0;  // top depth, cm
    Single QuotaInferiore = 0;  // bottom depth, cm
    Long Falda = 0;             // -1 above the water table, 1 below
    vantora::Strato Strato;     // copy of the stratigraphy layer, with its soil

    bool operator==(const StratoPalo&) const = default;
};

// The reference depths of a pile element (cm below the top of its
// stratigraphy).
struct QuotePalo {
    Single Testa = 0;        // zT = QuotaBase, pile head (underside of the cap)
    Single Plinto = 0;       // zC = zT - H, cap top
    Single Terreno = 0;      // zS = zT + TrattoSvettante, start of soil contact
    Single Punta = 0;        // zP = zT + LunghezzaPalo, tip
    Single Bulbo = 0;        // zB = zP - LunghezzaBulbo, bulb top
    Single Cuneo = 0;        // w, depth of the failure wedge below the tip (TensioneAQuota)
    Single Fondo = 0;        // zF = zP + w, bottom of the profile
};
QuotePalo CalcolaQuotePalo(const Elemento& elemento, Single profonditaCuneo);

// Outcome of the first three steps of a construction (the checkpoint).
struct CheckpointProfilo {
    bool StratigrafiaTrovata = false;  // the element's stratigraphy id exists (with its layers)
    Long Posizione = -1;               // its position in Stratigrafie
    Single Spessore = 0;               // total thickness Z of the stratigraphy, cm
    QuotePalo Quote;
};

// The working profile: layers 1..NumStratiLavoro (entry 0 stays empty),
// following each other downwards without gaps from depth 0.
class ProfiloPaloLavoro {
public:
    Vettore<StratoPalo> Strati;  // 0..NumStratiLavoro
    Integer NumStratiLavoro = 0;

    // Empties the profile (entry 0 only, no layers).
    void Svuota();

    // Splits at `quota`: the first layer i with top < quota < bottom (both
    // strict) is cut in two (layer i + 1 a whole copy of layer i, with its
    // soil and water flag) and i is returned; otherwise the first layer whose
    // bottom equals quota exactly, or 0 (for depth 0 and any depth below the
    // profile). The value is also written to `indice`.
    Long DividiStratoPalo(Single quota, Long& indice);
    Long DividiStratoPalo(Single quota) {
        Long i = 0;
        return DividiStratoPalo(quota, i);
    }

    // Position of the first layer among 1..numero whose top equals quota
    // exactly, -1 when none. Trapped errors ("Error ID Terreno Stratificato
    // - "): -1.
    Integer IDTerrenoStratificato(Single quota, Integer numero) const;

    // The layer-top lookup with the bottom rule of the header: the layer
    // whose top is at quota; NumStratiLavoro + 1 when quota is the bottom of
    // a non-empty profile; -1 otherwise.
    Integer StratoSottoQuota(Single quota) const;
    // The layer whose soil a pile tip at `quota` rests on: StratoSottoQuota,
    // the last layer for the virtual one; -1 when none (empty profile, or a
    // depth that is no boundary).
    Integer StratoSuoloPunta(Single quota) const;

    // Effective vertical stress (daN/cm2) at `quota`: the weights of the
    // layers above it (GammaSat - 0.001, not below 0, for soil below the
    // water table; Gamma above it and for rock). 0 at depth 0; a depth below
    // the profile gives the stress at its bottom. Trapped errors ("Define
    // Litostatic Tension Failer - "): 0.
    double DefineLitostaticTension(Single quota) const;

    // Bottom depth of the profile (0 when empty).
    Single Fondo() const;

    // Steps 1-3 of a construction for element e: finds the stratigraphy by
    // id (the first one with that id), re-creates the profile with its
    // layers (all above the water table) and returns the checkpoint data.
    // A stratigraphy id that matches none (or whose layers are not stored)
    // leaves the profile empty with StratigrafiaTrovata false: it never
    // falls back on another stratigraphy. The wedge depth comes from
    // TensioneAQuota (width Elemento.B, tag "Vedo Risultati").
    CheckpointProfilo IniziaCostruzione(Long e);
    // Steps 5-9 after the checkpoint: water table flags, cut at the profile
    // bottom, splits at cap top, head, soil contact, bulb top (injection 2
    // or 3) and tip. When the profile bottom lies below the stratigraphy
    // (wedge beyond the stratigraphy, status 7) every layer is kept: the
    // profile then ends at the bottom of the stratigraphy instead of being
    // left without layers. A water level below the bottom of the layers
    // marks no layer.
    void CompletaCostruzione(Long e, const CheckpointProfilo& checkpoint);

    // The whole construction as the capacity run makes it (never stops at
    // the checkpoint); returns the checkpoint data for the run's tip test.
    CheckpointProfilo CostruisciProfiloPalo(Long e);
    // The construction with the checkpoint of the single-pile calculations
    // (vertical limit load, Broms): 8 when the stratigraphy is missing or
    // thinner than the tip depth, 7 when it is thinner than the profile
    // bottom (the profile is then left with the unsplit layers), else 0
    // after the whole construction. Comparisons strict: a tip or wedge
    // bottom exactly at the bottom of the stratigraphy passes.
    Long CostruisciProfiloPaloVerifica(Long e);

    bool operator==(const ProfiloPaloLavoro&) const = default;
};

// The profile current on this thread.
ProfiloPaloLavoro& ProfiloPaloCorrente();

// The services on the current profile, as the other calculations call them.
Long DividiStratoPalo(Single quota, Long& indice);
Integer IDTerrenoStratificato(Single quota, Integer numero);
double DefineLitostaticTension(Single quota);
// NumStratiLavoro of the current profile.
Integer NumStratiLavoroPalo();

// The message of an element whose stratigraphy id matches no stratigraphy
// (Italian or English by LinguaInglese): names the element's index and
// number and the stratigraphy id. The calculation of such an element gives
// it no soil: the profile is empty and the element gets status 8.
std::string TestoStratigrafiaPaloMancante(Long e);

}  // namespace vantora
