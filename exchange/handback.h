// The exchange side of the program as a whole: its services to the core, and
// the files handed back to the structural program at exit.
#pragma once

#include <string>
#include <vector>

#include "core/services.h"

namespace vantora {

// Sets the services of the exchange side (the macro-mats). Both programs call
// it first.
void CollegaServiziScambio();

// Path of a file next to "stra.geo": PercorsoStraGeo with its last eight
// characters replaced by `nome`.
std::string PercorsoAccantoStraGeo(const std::string& nome);

// One file written (or not) at exit.
struct FileConsegnato {
    std::string file;
    Esito esito;
};

// The file that the stratigraphy editor's exit writes in launch mode 1:
// "stra.geo". Nothing in the other launch modes: the main window's exit
// (app/uscita.h) asks its questions and writes their files itself.
std::vector<FileConsegnato> ScriviFileUscita();

}  // namespace vantora
