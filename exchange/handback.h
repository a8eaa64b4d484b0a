// The exchange side of the program as a whole: wiring the readers into the
// start-up, and the files handed back to the structural program at exit.
#pragma once

#include <string>
#include <vector>

#include "core/services.h"

namespace vantora {

// Sets the start-up services of the exchange files (geot.geo, stra.geo,
// RISU.GEO, macro-mats, soils database). Both programs call it first.
void CollegaServiziScambio();

// Path of a file next to "stra.geo": PercorsoStraGeo with its last eight
// characters replaced by `nome`.
std::string PercorsoAccantoStraGeo(const std::string& nome);

// One file written (or not) at exit.
struct FileConsegnato {
    std::string file;
    Esito esito;
};

// The files that the exit of the launch mode writes once the user has
// answered yes: mode 1 "stra.geo" (the stratigraphy editor closing);
// modes 2 and 4 "stra.geo" when a job is loaded, then "wink.geo"; mode 3
// "stra.geo" when a job is loaded, "veri.geo", and "RISU.GEO" when
// settlement results exist. Each writer runs even when an earlier one
// failed; the outcome of each is returned in order.
std::vector<FileConsegnato> ScriviFileUscita();

}  // namespace vantora
