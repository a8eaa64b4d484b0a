// Vertical stress increments below the settlement points and their
// settlements.
//
// For every settlement combination and point: the increment at each
// calculation level of the point's slice list (the sum over the loaded cells
// that act on the point: same bulb group, base above the level, soil rule),
// the deformable depth (imposed depth, or where the increment falls to a
// percentage of the overburden, searched from the level of greatest
// compression down), the ratio of increment to overburden there and the two
// settlements summed slice by slice down to it.
//
// Two evaluations give the same bits:
// - IncrementiTensioneSuperficiali: one point, combinations outer, then
//   levels, then cells, each cell integrated for each combination; the
//   reference.
// - IncrementiTensioneTuttiPunti: every point, with the stress integrated
//   once per (point, level, cell) and applied to every combination through
//   the corner influence coefficients (the increment is linear in the corner
//   pressures); the plinths, whose side points move with the combination,
//   are integrated per combination. Points run in parallel; the corner
//   pressures and plan positions are read from a snapshot taken before, and
//   the state writes that cross points are applied afterwards in point
//   order, so results and states do not depend on the number of threads.
//   Within a point the cells are taken in blocks that stay in the core's
//   cache while every level runs over them; each (combination, level) sum
//   still adds the cells in list order. Points that coincide (same plan
//   position, base, bulb group and slice list, as on the shared nodes of a
//   mat) are computed once, and the influences that repeat on regular
//   meshes once (influence_cache.h), each giving the very same double.
//
// Point states: a cell whose corner pressures are all exactly 0 leaves its
// first corner point in state -1, an evaluated cell in state 0; neither write
// changes a point already in an error state (8 or 9). A Poisson ratio that
// the stress kernel or the factor of the prevented lateral strain cannot
// take, or a value that is not finite, ends that combination of the point:
// zero increments, depth, ratio and settlements, and state 9 for the point.
#pragma once

#include <cstddef>
#include <functional>

#include "core/results.h"
#include "core/types.h"
#include "shallow/settlement/stress_kernels.h"

namespace vantora {

// The settlement settings the routine reads ("Par_Super_CED").
struct ImpostazioniCedimenti {
    Long SovrapposizioneBulbi = 1;         // 2 isolated bulbs, any other value overlapping
    Long CriterioSpessoreDeformabile = 2;  // 1 imposed depth, 2 stress percentage, other: whole list
    Single SpessoreDeformabileImposto = 500;
    Single PercSpessoreDeformabile = 20;
    Long MetodoCedimenti = 2;  // 1 elastic, any other value oedometric

    static ImpostazioniCedimenti Correnti();  // from Imp
};

// Ratio given when the overburden is exactly 0 (or the ratio overflows).
inline constexpr Single kRapportoSenzaLitostatica = 3.402823E+38f;

// The tables one evaluation works on.
struct TabelleCedimenti {
    Vettore<PuntoCedimento>* Punti = nullptr;
    const Vettore<CellaMappaCedimenti>* Celle = nullptr;
    const Vettore<StratiSottoElemento>* Liste = nullptr;
    Long NumCmb = 0;

    static TabelleCedimenti Correnti();  // Ris and Mod.NumCmbCedimenti
};

// The reference evaluation of point `punto` (state writes into other points
// done at once).
void IncrementiTensioneSuperficiali(Long punto, const ContestoTensioni& tensioni, const ImpostazioniCedimenti& imp,
                                    const TabelleCedimenti& t);
// The same on Ris with the current settings.
void IncrementiTensioneSuperficiali(Long punto);

// Every point whose state is below 1, in parallel on `thread` threads (0:
// all cores). `avanzamento(fatti, totale)` is called on the calling thread
// only, once per computed point in the order the points are handed out,
// with the number of points counted up to it (a point computed once for its
// coincident points counts them all), and with (totale, totale) at the end
// unless that was the last count reported: the same calls in the same order
// whatever the threads and their timing (the calling thread computes points
// too, and reports those finished after each of its own); an exception it
// throws stops the pass (the other threads finish their point) and leaves it.
//
// `condividi`: coincident points computed once, and influences that repeat
// on regular meshes computed once (influence_cache.h); false computes every
// point and every influence (the same bits, kept to measure against).
// `memoria`: the bytes the process counts on, which bound what the caches of
// repeated influences may hold (CacheInfluenze::QuotaThread); 0 takes the
// process's own (MemoriaUtilizzabile). The results are the same bits
// whatever it is.
void IncrementiTensioneTuttiPunti(const ContestoTensioni& tensioni, const ImpostazioniCedimenti& imp,
                                  const TabelleCedimenti& t, int thread,
                                  const std::function<void(long, long)>& avanzamento = {}, bool condividi = true,
                                  std::size_t memoria = 0);

}  // namespace vantora
