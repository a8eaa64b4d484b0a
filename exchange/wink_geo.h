// "wink.geo": the Winkler constants handed back to the structural program.
#pragma once

#include <string>

#include "core/services.h"
#include "core/types.h"

namespace vantora {

// Writes "wink.geo" at `percorso`: every beam, plinth, pile element (with
// its pile data and the constants along its piles) and mat element of the
// model, kind by kind. Constants of a calculation that has not been run are
// written as zeros: when FlagWinklerSup is not 1, Ris.RisultatiWinkler is
// first replaced by zeroed records for 0..NumElementi, and likewise
// Ris.WinklerPali when FlagWinklerPali is not 1, so that stale results of an
// earlier run are never handed back (the tables stay zeroed afterwards).
// A pile element whose Winkler record lost its depth profile (NumPunti
// beyond its arrays, as an archive of an earlier writer gives it back) stops
// the write: nothing is written and the message asks for the pile Winkler
// calculation to be run again.
// The file is composed whole and replaces the old one in one step; a
// failure leaves the old file as it was and is returned naming the file.
Esito ScriviWinkGeo(const std::string& percorso);

// The beams, plinths and mat elements that "wink.geo" would hand back with
// zero constants although the shallow Winkler calculation has been run
// (FlagWinklerSup 1): those whose entry no run filled, such as every element
// of the settlement-based run without the mean settlements of "RISU.GEO".
// 0 when the calculation has not been run (the question says so already).
Long ElementiSuperficialiSenzaCostanti();

}  // namespace vantora
