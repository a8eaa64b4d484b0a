// Envelope of the pile checks: three governing values per pile element,
// stored in the element (Elemento):
//   - RapportoPaloV / CmbRapportoPaloV / PaloRapportoPaloV: the largest
//     vertical ratio (compression, unless it is the mark -1, or tension)
//     over the piles and the bearing combinations (CmbValidePortanza);
//   - RapportoPaloO / CmbRapportoPaloO / PaloRapportoPaloO: the largest
//     horizontal ratio above 0.00001; a not-calculable pile (-1) sets 2.0
//     with its pile and combination, whatever was held before;
//   - CedimentoPalo / CmbCedimentoPalo: the largest head settlement over the
//     settlement combinations (CmbCedimenti), -1.0 when none exceeds -1.0.
// Both envelopes start at the first listed combination and pile 1; with an
// empty list the combination is -1 (ratios 0, settlement -1.0). Comparisons
// are strict: among equal values the first met keeps the place
// (combinations in list order, piles ascending, compression before
// tension).
//
// An element whose record has no pile array (the run stopped before it) is
// not calculated: its envelope is reset to the empty values (ratios 0,
// settlement -1.0, combinations -1) and no pile is read.
#pragma once

#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "core/types.h"

namespace vantora {

void InviluppoVerifichePali();

// What the envelope holds in place of a value that is not one:
// RapportoPaloO of a pile element whose governing horizontal check is a
// not-calculable pile (the value kept as stored, also by the archive and
// the files handed back), and CedimentoPalo when no pile settlement was
// computed.
inline constexpr Single kOrizzontalePaliNonCalcolabile = 2.0f;
inline constexpr Single kCedimentoPaliNessuno = -1.0f;

// Whether the element's envelope holds a check ratio or a settlement, read
// with the element's results `risultato` (a calculated record): every
// output that prints the envelope prints "N.C." where these say no, as the
// pile rows it comes from read.
// - vertical: the capacity was computed (CapacitaVerticaleCalcolata), a
//   combination governs, and the governing pile's ratio there (compression
//   for a compressed pile, tension otherwise) is not the mark -1 of a
//   compressed pile without resistance;
// - horizontal: a combination governs and the governing pile's ratio there
//   is a ratio, not the mark of a pile without transverse limit load (the
//   one that stands as 2.0);
// - settlement: some pile settlement was computed (above -1.0).
bool InviluppoVerticaleCalcolabile(const Elemento& el, const RisultatoPali& risultato);
bool InviluppoOrizzontaleCalcolabile(const Elemento& el, const RisultatoPali& risultato);
bool InviluppoCedimentoCalcolato(const Elemento& el);

// The governing horizontal check of one pile element, by the rule of the
// envelope above: over the combination columns in the order given and,
// within a column, piles 1..numeroPali (up to the last pile of the record),
// the largest ratio above 0.00001; a not-calculable pile (ratio below 0)
// takes the place whatever was held, standing as 2.0, so the last one met
// governs unless a later ratio exceeds 2.0. Starts at the first column and
// pile 1; with no column the column is -1. A column missing from a pile's
// array reads as ratio 0. The envelope and the report's horizontal section
// both take their governing pile and combination from it.
struct GovernanteOrizzontale {
    Integer colonna = -1;
    Integer palo = 1;
    Single rapporto = 0;
};
GovernanteOrizzontale GovernanteOrizzontalePali(const RisultatoPali& risultato, Long numeroPali,
                                                const std::vector<Long>& colonne);

}  // namespace vantora
