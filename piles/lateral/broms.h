// Transverse (horizontal) limit load of the piles of a pile element by
// Broms' theory in the layered soil along the pile.
//
// For every pile of the element and every load combination of the element
// (all of them, whether enabled for the bearing checks or not) the failure
// mechanisms that the head restraint, the settings and the pile section
// allow (mechanisms.h) are evaluated and collected in a candidate list; the
// governing one (OperatoreMinMaxVec) gives the pile's transverse limit load
// times the group efficiency, its depth, its mechanism and the resisting
// moment of the section (RisultatoPalo, pile_records.h).
//
// Mechanisms per head restraint, in the order of evaluation (id stored in
// RisultatoPalo.MeccanismoRottura):
//   restrained head (Elemento.VincoloTesta != 0):
//     1 short pile         when IpotesiPaloCorto = 1 (always called, with My)
//     2 intermediate pile  when the section is assigned (SezionePalo.Stato > 0),
//                          IpotesiPaloIntermedio = 1 and ArmatureDefinite = 1;
//                          a failed section check enters {0, 0, 2} instead
//     3 long pile          the same with IpotesiPaloLungo, moment 2 My;
//                          a failed section check enters {0, 0, 3}
//   free head:
//     1 short pile         section assigned, IpotesiPaloCorto = 1, ArmatureDefinite = 1;
//                          a failed section check enters {-1000, 0, 1}
//     3 long pile          section assigned, IpotesiPaloLungo = 1, ArmatureDefinite = 1;
//                          a failed section check enters {-1000, 0, 3}
//
// Resisting moment My: before the loops, in simple bending when
// MomentoUltimoFlessione = 1 (section assigned), replaced by a positive
// manual moment (section assigned); then, at the start of every mechanism
// block that runs and unless a manual moment of at least 1e-6 daN cm is set
// or MomentoUltimoFlessione is 1, the resisting moment of the section under
// the pile's axial force and head moment of the combination. My and the
// section flag carry over between blocks, combinations and piles.
//
// What does not depend on the combination is computed once per element: the
// profile, the passive stresses at the layer ends, the short restrained
// pile; a mechanism met again with the same eccentricity and moment, and a
// section check with the same forces, are reused. The results are the same,
// bit for bit, as a calculation from scratch of every pile and combination.
#pragma once

#include <vector>

#include "core/types.h"

namespace vantora {

inline constexpr const char* kTagBroms = "Error BROMS - ";
inline constexpr const char* kTagOperatoreMinMaxVec = "Error Operatore MinMax Vec - ";

// One candidate mechanism.
struct CandidatoBroms {
    Single CaricoLimite = 0;  // daN; -1000 a mechanism that cannot be calculated
    Single Profondita = 0;    // cm
    Integer Meccanismo = 0;   // 1 short, 2 intermediate, 3 long, -1 none, 0 not evaluated
};

// The candidate list of one pile and combination: entry 0 the fallback
// {-1000, 0, -1}, entries 1..m the mechanisms in the order of evaluation,
// entry m + 1 all zero.
//
// Index of the governing entry:
//  gerarchia 0 (minimum): the smallest positive limit load among 1..m (the
//    earlier of equal values); entry 1 when none is positive;
//  gerarchia 1 (hierarchy): the first positive one among 1..m; when none,
//    entry 1 if its limit load is 0, else 0 (the fallback);
//  any other value: 0.
// Traps its errors ("Error Operatore MinMax Vec - ", e.g. a list of fewer
// than two entries): 0.
Integer OperatoreMinMaxVec(const std::vector<CandidatoBroms>& lista, Integer gerarchia);

// Transverse limit load of the piles of pile element e (index in
// Mod.Elementi), the i-th entry of ElencoElementiPali (the index into
// Ris.RisultatiPali and SezioniPali), with the transverse group efficiency
// `efficienza` (the run passes Elemento.EffGruppoT).
//
// Builds the element's profile along the pile in the current profile
// (ProfiloPaloCorrente(), left in place on return) and stops, writing no
// result, with `stato`:
//   8 the element's stratigraphy id matches no stratigraphy (the element
//     gets no soil: never another stratigraphy's layers; the run reports it
//     with TestoStratigrafiaPaloMancante when it builds the profiles of its
//     first pass, so it is not reported twice here), or the stratigraphy
//     ends above the tip;
//   7 it ends above the bottom of the failure wedge below the tip;
// otherwise `stato` stays 0 and, for every pile k = 1..n and combination
// c = 1..Elemento.NumComb, writes PortataTrasversale (limit load of the
// governing candidate x efficienza: the sentinels -1000 and 0 too),
// MomentoResistente and MomentoUltimo (My), ProfonditaMeccanismo and
// MeccanismoRottura. Slot 0 and every other field are left untouched.
//
// Layers along the pile: the first is the one whose top is the ground entry
// (QuotaBase + TrattoSvettante); the last is the one above the layer whose
// top is the tip, that is the one ending at the tip (also when the profile
// ends at the tip: wedge depth 0 for Elemento.B = 0 or a tip exactly at the
// bottom of the stratigraphy, see ProfiloPaloLavoro::StratoSottoQuota). No
// layer along the pile (free length down to the tip or beyond) makes every
// mechanism impossible.
//
// Requires Ris.RisultatiPali[i].Pali[1..n] with their per-combination arrays
// sized (the run sizes them before the actions per pile). A run-time error
// (a missing record, a value that overflows) is trapped: "Error BROMS - ",
// number, line break, description; `stato` = -1 and the piles and
// combinations not yet stored keep what they had.
void PortanzaTrasversaleBroms(Long i, Long e, Long& stato, Single efficienza);

}  // namespace vantora
