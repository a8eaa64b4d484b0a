// "wink.geo": the Winkler constants handed back to the structural program.
#pragma once

#include <string>
#include <vector>

#include "core/services.h"
#include "core/types.h"

namespace vantora {

// Writes "wink.geo" at `percorso`: every beam, plinth, pile element (with
// its pile data and the constants along its piles) and mat element of the
// model, kind by kind, each with its stratigraphy under the id the
// structural program knows it by (IdScambio, strat_block.h). Constants of a calculation that has not been run are
// written as zeros: when FlagWinklerSup is not 1 every shallow element is
// written with zero constants, and likewise every pile element when
// FlagWinklerPali is not 1, so that stale results of an earlier run are never
// handed back. The writer only reads the job: the results stay in memory as
// they were.
// A pile element whose Winkler record lost its depth profile (NumPunti
// beyond its arrays, as an archive of an earlier writer gives it back) stops
// the write: nothing is written and the message asks for the pile Winkler
// calculation to be run again.
// The file is composed whole and replaces the old one in one step; a
// failure leaves the old file as it was and is returned naming the file.
Esito ScriviWinkGeo(const std::string& percorso);

// The elements that "wink.geo" would hand back with springs that no run
// computed, by name (the element's name, else its kind and number), in the
// model's order:
// - shallow: when FlagWinklerSup is not 1 (the calculation not run, or run
//   computing none of them), every beam, plinth and mat element; else those
//   whose entry no run filled (every element of the settlement-based run
//   without the mean settlements of "RISU.GEO") or whose run stopped before
//   a constant ("N.C.": the wedge below the stratigraphy, code 7, and the
//   other codes that are not 0, 16 or 19);
// - piles: when FlagWinklerPali is not 1, every pile element; else the pile
//   elements with no spring along the piles nor at the tip.
struct ElementiSenzaCostanti {
    std::vector<std::string> superficiali;
    std::vector<std::string> pali;
    Long numSuperficiali = 0;  // shallow elements of the model
    Long numPali = 0;          // pile elements of the model
};
ElementiSenzaCostanti ElementiConCostantiNonCalcolate();

}  // namespace vantora
