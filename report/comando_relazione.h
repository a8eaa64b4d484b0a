// The report from the command line (vantora-calc --report): what the report
// button does, with the options given as text, the document written to a
// file.
#pragma once

#include <string>
#include <string_view>

#include "report/relazione.h"

namespace vantora {

struct ComandoRelazione {
    Integer tipo = 0;                // 0 shallow, 1 deep
    std::string uscita;              // the RTF file
    int lingua = -1;                 // 0 Italian, 1 English, -1 the program's language
    std::string opzioni;             // "intro=1,geom=1,gravose=1,macro=1,filtroN=0,soglia=0"
    std::string csv;                 // the coefficient CSV; empty for none
};

// Applies "key=value,..." to `o`. Keys: intro, geom, gravose, macro,
// filtroN (whole numbers), soglia (a threshold as typed: a text that is not
// a number gives 0). Returns the fault naming the entry (an unknown key, no
// "=", a flag that is not a whole number); empty when all is well.
std::string ApplicaOpzioniRelazione(std::string_view testo, OpzioniRelazione& o);

// Runs the command after the calculations: the options in force, changed
// by the command; the press of the report button (warnings through the
// message interface); the document written through a temporary file in
// Windows-1252; then the CSV. Returns 0, or 1 when the report was refused
// or a file could not be written (the message is shown).
int EseguiComandoRelazione(const ComandoRelazione& c);

}  // namespace vantora
