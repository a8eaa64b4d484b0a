// Head settlement of a pile in a combination, read off the load-settlement
// curve of the element's pile in the pile archive at the axial load the pile
// carries (magnitude, kN = |N| daN / 100):
//   - toe restrained against vertical movement (VincoloPiedeVert = 1): the
//     head still settles by the elastic shortening of the pile, the one the
//     pile's Winkler constants use (AccorciamentoPiedeVincolato below), taken
//     in proportion to the load;
//   - curve set A for combination types 1 and 9 (ultimate limit states A1,
//     A2), set B for every other type; the row is Elemento.IndiceArchivioPali;
//   - the first point k (1..count) whose load is strictly above the load;
//     none, or point 1: not computed (-10000 mm); otherwise the linear
//     interpolation between points k - 1 and k (Interpola: the mean of the
//     two settlements when their loads are within 0.001 kN).
// The checks of every pile call it in the same pass (pile_checks.h).
#pragma once

#include <functional>
#include <string>

#include "core/types.h"

namespace vantora {

// One point of a load-settlement curve: head settlement (mm) and head load
// (kN).
struct PuntoCurvaPalo {
    Single Cedimento = 0;
    Single Carico = 0;
};

// The two curve sets of the distinct piles, as the settlement-curve module
// keeps them (rows = archive records, points 1..count, point 1 the origin).
// Set 0 is A (CurveTrasferimentoA), set 1 is B. The capacity run discards
// them at its start (Ricrea(-1)), re-creates them empty (Ricrea(righe), rows
// 0..righe) and computes the two curves of each new archive record on the
// current pile profile (Calcola(indice, modo), modo 0 = set A, 1 = set B).
// CollegaCurvePali (pile_run.h) connects the settlement-curve module;
// without it the run computes no curve and every settlement reads "not
// computed".
struct ServiziCurvePali {
    std::function<void(Long righe)> Ricrea;
    // Returns the text of a curve that could not be completed (for the log;
    // it describes the pile, not the element), empty when the curve is done.
    std::function<std::string(Integer indice, Integer modo)> Calcola;
    // Point count of a row; an index outside the sets throws
    // std::out_of_range.
    std::function<Integer(Integer set, Long riga)> NumPunti;
    // A point of a row; an index outside the sets throws std::out_of_range.
    std::function<PuntoCurvaPalo(Integer set, Long riga, Long punto)> Punto;

    bool Collegati() const {
        return static_cast<bool>(Calcola) && static_cast<bool>(NumPunti) && static_cast<bool>(Punto);
    }
};

// The curve services in use (none connected by default).
ServiziCurvePali& CurvePali();

// The curve set of a combination type: 0 (A) for types 1 and 9, else 1 (B).
Integer SetCurvaCombinazione(Integer tipoCombinazione);

// The settlement (mm) at the axial force `sforzo` (daN, any sign) on the
// curve of `numPunti` points given by `punto(k)`, k = 1..numPunti:
// CedimentoPaloNonCalcolato (-10000) when the load is not inside the curve.
Single CedimentoDaCurva(Single sforzo, Integer numPunti, const std::function<PuntoCurvaPalo(Long)>& punto);

// The elastic shortening of the pile of element e (index in Elementi) as its
// Winkler constants use it (piles/winkler/single_pile_constants.h): the
// shortening `Accorciamento` (cm) over the embedded length, free length
// left out, under the maximum working load `Portata` (daN), with the working
// shaft resistances and the self-weight along the pile. Calcolato is false
// when those constants cannot be formed (a status other than 0, a load or a
// shortening that is not positive).
struct AccorciamentoPalo {
    bool Calcolato = false;
    Single Accorciamento = 0;  // cm
    Single Portata = 0;        // daN
};
AccorciamentoPalo AccorciamentoPiedeVincolato(Long e);

// The head settlement (mm) of a pile whose toe is restrained, under the
// axial force `sforzo` (daN, any sign, the magnitude counts): the pile is
// elastic and its shaft takes its share in proportion to the load, so the
// head settles 10 x Accorciamento x |N| / Portata; a pile without shaft
// friction and weight thus settles |N| L / (Ep A) over its embedded length
// L. CedimentoPaloNonCalcolato (-10000) when the shortening is not computed.
Single CedimentoPiedeVincolato(const AccorciamentoPalo& accorciamento, Single sforzo);

// The settlement of pile element e (index in Elementi) in a combination of
// type `tipoCombinazione` under the axial force `sforzo`: for a restrained
// toe CedimentoPiedeVincolato with the element's shortening, otherwise read
// off the connected curves (CurvePali); -10000 when no curve module is
// connected. An archive row or point outside the sets throws
// std::out_of_range (the checks trap it).
Single CedimentoPalo(Long e, Integer tipoCombinazione, Single sforzo);

}  // namespace vantora
