// The "stra.geo" exchange file: the calculation settings and the
// stratigraphies passed to and from the structural program. Text form
// (versions 6 to 20, written as 20): the line "VERSIONE 20", the settings
// block and the stratigraphy block. Old random-access form (version 5 and
// lower, read only): 252-byte records.
#pragma once

#include <string>

#include "core/services.h"

namespace vantora {

// Reads the file at `percorso` (text, or the old form through
// LeggiStraGeoBin). On success the settings, the stratigraphies and the
// soils database are replaced (the stratigraphies of the text form
// renumbered 1..n, each keeping the id it was stored with as the id the
// structural program knows it by: IdScambio, exchange/strat_block.h; those
// of the old form keep their stored ids as their Ids), the archive and
// database names that were
// "Anonimo" are derived from the job, and Mod.DatiCaricati becomes 1; a
// factor outside its range is kept as stored with its warning noted
// (AvvisiLettura, core/setting_factors.h) for the caller to show. On
// failure (a version above 20, a file that cannot be read) the model and
// the settings are left as they were, "Stratigrafia non compatibile!" is
// shown with the file and the line (or record) on its second line,
// Mod.DatiCaricati becomes 0 and the result carries the cause.
Esito LeggiStraGeo(const std::string& percorso);

// Reads an old random-access file (version 5 and lower) with the same
// outcome as LeggiStraGeo.
Esito LeggiStraGeoBin(const std::string& percorso);

// Writes the file at Mod.PercorsoStraGeo (version 20), replacing any earlier
// file whole. With no stratigraphy nothing is written, an existing file
// stays and the result is a failure with TestoStraGeoSenzaStratigrafie
// (its readers take no file without one). The file carries the job in its
// own form: each stratigraphy under the id the structural program knows it
// by (IdScambio: the id "stra.geo" gave it, or a new one for a stratigraphy
// made here), a groundwater level at or below the bottom of a stratigraphy's
// layers written -1 (no groundwater), a KhUtente of 0 written as
// KhDiScambio gives it (settings_block.h). The job itself is only read: the
// same job writes the same file whatever was run, drawn, printed or saved
// before. The result names the file on failure.
Esito ScriviStraGeo();

// Why "stra.geo" (named) cannot be written: no stratigraphy is defined, no
// file has been handed back; in the program's language.
std::string TestoStraGeoSenzaStratigrafie();

}  // namespace vantora
