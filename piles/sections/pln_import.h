// Pile sections from the pile files (".pln") that the drawing program leaves
// in the drawings folder of the job (Mod.CartellaDisegni).
//
// A pile file describes one reinforced-concrete pile section and lists the
// pile elements (by their number in the structural model) that have it;
// format versions up to 10 are read. Besides the section (D, L, bars,
// stirrups, cover, concrete class, steel grade) it carries the structure's
// seismic data, which the import copies into the settings once a file is
// found to list the element sought: existing structure (Imp.MaterialeEsistente),
// seismic zone, behaviour factor qz, ductility class, kh of the model and
// overstrength factor. The code of practice itself is not taken from it.
//
// Layout read (one group of values a line, values separated by commas,
// texts in double quotes; "skip" lines are read whole and discarded, unused
// values are read and discarded):
//   version
//   n
//   n lines: element number, element name (the last name names the section)
//   skip 1; 3 values; skip 8
//   D, L (cm)
//   1 value; skip 11; 7 values
//   bar diameter (mm), bar count, 1 value
//   4 values, the third the stirrup diameter (mm)
//   2 values, the second the cover (cm)
//   skip 1, +1 above version 7, 7, +1 above version 5, 3
//   6 values, the fourth the concrete row, the fifth the steel row
//   skip 1, +1 above version 2, +1 above version 3, +5 above version 6, 1
//   -, existing structure, seismic zone
//   -, qz, ductility class, -
//   kh, -, -, -
//   4 values
//   gamma Rd, -
//   3 values
//   skip 1 above version 1, +1 above version 4, +18 above version 8,
//   +1 above version 9
// Nothing after that is read.
#pragma once

#include <optional>
#include <string>

#include "core/services.h"
#include "core/types.h"
#include "piles/sections/pile_sections.h"

namespace vantora {

// Outcome of reading one pile file for one pile element.
enum class EsitoDraftor {
    NonElencato,  // the file does not list the element (or could not be read up to its list)
    Letto,        // the file lists the element and its section was read whole
    Errato,       // the file lists the element but its section could not be read (message shown)
};

// Highest format version read.
inline constexpr Long kVersioneMassimaPln = 10;

// Lists the files of `cartella` whose names match `filtro`, in ascending
// byte order of their names (the first file listing an element wins, so the
// order must not depend on the file system). `cartella` gets a final "\"
// when it ends with no separator; `filtro` becomes "*.*" when blank and
// "*." + filtro when it does not begin with "*.". Names are matched without
// regard to case; folders and hidden files (names beginning with ".") are
// not listed; folders of the path that differ only in case are found.
// On return elenco[1..n] holds the bare names and elenco[0] is empty.
// A folder that does not exist (or an empty `cartella`) lists nothing; a
// folder that exists but cannot be read fails, naming the folder.
Esito ElencoFile(std::string& cartella, Vettore<std::string>& elenco, std::string& filtro);

// A pile file read once, for the look-up of every pile element.
struct FilePln {
    std::string nome;                      // bare file name
    std::string percorso;                  // the path as the user knows it (drawings folder + name)
    std::optional<std::string> contenuto;  // the bytes; nothing when the file could not be opened
    int erroreApertura = 0;                // error number when it could not be opened
    std::string motivoApertura;            // the system's reason then, " (permesso negato)"
};

// Reads the file `nome` of the drawings folder.
FilePln ApriFilePln(const std::string& nome);

// Reads the pile file `nome` of Mod.CartellaDisegni for the element number
// `numero`. When the file lists the element, the settings' seismic data are
// overwritten line by line as read, and `sezione` is filled (name, materials,
// existing flag, D, L, cover, bars, stirrups, confidence factors 1 for a new
// structure and 1.35 for an existing one, state 2) only when the whole
// section was read and its materials are rows of their tables; its
// NumeroElemento and MomentoManuale are never touched. A version above 10 is
// refused with its message; any other fault shows "Error Lettura Dati
// Draftor - " with the error number and the file and line, and `sezione` is
// left as it was.
EsitoDraftor LetturaDatiDraftor(const std::string& nome, Long numero, SezionePalo& sezione);
// The same on a file already read.
EsitoDraftor LetturaDatiDraftor(const FilePln& file, Long numero, SezionePalo& sezione);

}  // namespace vantora
