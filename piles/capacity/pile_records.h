// The pile results of the last capacity run: one RisultatoPali record per
// pile element (core/results.h, Ris.RisultatiPali), entry k belonging to the
// k-th entry of Mod.ElencoElementiPali, with one RisultatoPalo per pile.
//
// Layout and indexing:
// - Ris.RisultatiPali: entries 0..NumeroElementiPali; entry 0 is never
//   filled.
// - RisultatoPali.Pali: piles 1..n of the element's layout (NumeroPali of
//   its trimmed type code); entry 0 is never positioned, sized or filled.
// - Every per-combination array runs 0..Elemento.NumComb; slot c belongs to
//   combination column c of CombElementi; slot 0 keeps its initial value.
//
// A record whose pile array was never created (after a run stopped on a tip
// below the stratigraphy, or cancelled at the reinforcement prompt) is NOT
// calculated, whatever the done flags say: every reader checks it with
// RisultatoPaliCalcolato (or goes through PaloRisultato) before reading
// piles.
//
// Units: cm, daN, daN/cm2, daN cm; pile head settlements in mm.
#pragma once

#include "core/results.h"
#include "core/types.h"

namespace vantora {

// --- Element status (RisultatoPali.Stato, WinklerPalo.Stato) -----------------

inline constexpr Long kStatoPaloCalcolato = 0;
inline constexpr Long kStatoCuneoOltreStratigrafia = 7;   // failure wedge below the tip beyond the stratigraphy
inline constexpr Long kStatoPuntaOltreStratigrafia = 8;   // tip below the stratigraphy
// The tip bearing factors have no value for the soil at the tip (a drained
// soil whose friction angle is 0 after the reduction, a Vesic rigidity
// index that cannot be formed, no soil layer below the tip): the factors
// are 0, so the tip carries nothing.
inline constexpr Long kStatoFattoriPuntaNonCalcolabili = 17;
inline constexpr Long kStatoRQDNullo = 18;                // rock with RQD 0 at the tip
inline constexpr Long kStatoFuoriBerezantzev = 19;        // tip data outside the Berezantzev tables
inline constexpr Long kStatoPortataInferiorePeso = 23;    // pile Winkler run only
inline constexpr Long kStatoAttritoNegativoEccessivo = 24;  // pile Winkler run only

// --- Check status per pile and combination -----------------------------------

// RisultatoPalo.StatoVerticale
inline constexpr Long kStatoCompressioneSoloPeso = 20;        // design compressive resistance not positive
inline constexpr Long kStatoCompressioneNonVerificata = 21;
inline constexpr Long kStatoTrazioneNonVerificata = 22;
// RisultatoPalo.StatoOrizzontale
inline constexpr Long kStatoOrizzontaleNonCalcolabile = 30;
inline constexpr Long kStatoOrizzontaleNonVerificata = 31;

// --- Marks of values that cannot be formed ------------------------------------

// RapportoCompressione of a compressed pile without design resistance;
// ResistenzaTrasversale and RapportoOrizzontale without transverse limit load.
inline constexpr Single kRapportoPaloNonCalcolabile = -1.0f;
// (CedimentoPaloNonCalcolato, -10000 mm, is in core/results.h.)
// Transverse limit load when no Broms mechanism is possible; the stored value
// is this times Elemento.EffGruppoT.
inline constexpr Single kPortataBromsImpossibile = -1000.0f;

// Governing Broms mechanism (RisultatoPalo.MeccanismoRottura).
inline constexpr Integer kMeccanismoNessunoValutato = 0;
inline constexpr Integer kMeccanismoPaloCorto = 1;
inline constexpr Integer kMeccanismoPaloIntermedio = 2;
inline constexpr Integer kMeccanismoPaloLungo = 3;
inline constexpr Integer kMeccanismoNessuno = -1;

// --- Sizing, in the order of the run -------------------------------------------

// Re-creates Ris.RisultatiPali with entries 0..numeroElementiPali, every
// record empty (no pile array, no per-combination array). A negative count
// gives entry 0 only.
void RicreaRisultatiPali(Long numeroElementiPali);

// Sizes one element's record: its two per-combination arrays to 0..numComb
// and its pile array to 0..numPali, every value zero. The piles' own
// per-combination arrays are sized later (DimensionaRisultatiPali). A
// negative numComb or numPali counts as 0.
void DimensionaRisultatoElemento(RisultatoPali& risultato, Long numComb, Long numPali);

// --- Guarded reading -------------------------------------------------------------

// True when the record has its pile array, that is when the capacity run
// reached the element in its second pass.
bool RisultatoPaliCalcolato(const RisultatoPali& risultato);

// What of the element's single-pile vertical capacity the run computed,
// from its status. Tip below the stratigraphy or failure wedge beyond it
// (7, 8): nothing, since the profile along the pile could not be built; the
// terms hold 0 and the design resistances only the pile's weight. Tip
// factors without a value (17, 18, 19): everything but the tip, whose
// factors and capacity hold 0; with an RQD of 0 (18) the friction angle at
// the tip is not read either. The pile's weight is always computed.
bool CapacitaVerticaleCalcolata(const RisultatoPali& risultato);
bool PuntaCalcolata(const RisultatoPali& risultato);
bool AngoloPuntaCalcolato(const RisultatoPali& risultato);

// The record at position k of Ris.RisultatiPali, or nullptr when k is
// outside the table.
const RisultatoPali* RisultatoPaliPosizione(Long k);

// Pile p of the record at position k, or nullptr when k is outside the
// table, the record was not calculated, or p is outside 1..its last pile.
const RisultatoPalo* PaloRisultato(Long k, Long p);

// True when c is a slot of the per-combination array.
template <typename T>
bool SlotPresente(const Vettore<T>& valori, Long c) {
    return c >= 0 && c <= valori.limite();
}

}  // namespace vantora
