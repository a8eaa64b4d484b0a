// The two CSV files handed to the seismic-assessment program: the first pile
// element ("F1_GEO_PRO.csv") and the first shallow check unit
// ("F1_GEO_SUP.csv"), each a header line, a unit line and one data row.
// Standard library only: the desktop program passes the folder its dialog
// chose, the batch tool its command-line folder.
#pragma once

#include <string>

#include "core/types.h"

namespace vantora {

inline constexpr const char* kFileCsvPali = "F1_GEO_PRO.csv";
inline constexpr const char* kFileCsvSuperficiali = "F1_GEO_SUP.csv";

// Folder proposed to the export from the working folder: the path up to and
// including the first "_data" followed by "\" or "/" (found ignoring case,
// the path's own case kept), that separator, then the existing child folder
// named "GEO" in any case, else "GEO". Without such a "_data", the working
// folder as written.
std::string PropostaCartellaCSV(const std::string& cartellaLavoro);

// The nearest existing folder of `cartella`: the folder itself, else its
// closest existing parent; empty when none of it exists.
std::string CartellaEsistente(const std::string& cartella);

// The file `nome` in `cartella`, joined with one separator (none added when
// the folder already ends in one).
std::string PercorsoCsv(const std::string& cartella, const char* nome);

struct EsitoEsportaCSV {
    bool paliScritto = false;
    bool superficialiScritto = false;
    // A file could not be written, or the folder was refused.
    bool errore = false;
};

// Writes the files into `cartella`: the pile file when the model has a pile
// element, then the shallow file when it has a shallow check unit (LIVELLO
// 1 when the pile file was written by this export). Every problem is shown
// through MostraMessaggio naming the element or the path; a file that cannot
// be composed is not written, a file that cannot be created stops the
// export. Closes with the message "Salvataggio file CSV" naming every file
// saved, one path a line, when one was saved.
EsitoEsportaCSV EsportaCSVVelmora(const std::string& cartella);

}  // namespace vantora
