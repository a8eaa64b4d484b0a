// The general-settings block shared by "stra.geo" and the project archive:
// the stratigraphy archive name, units, shallow and pile theories, options,
// partial and safety factors, code of practice and seismic data. It ends with
// the marker line "// STRATIGRAFIA //", and the stratigraphy block follows,
// so one call writes or reads both.
//
// Two lines carry their settings under the meaning the calculations give
// them: line 13 (third value) holds PercStatoTensionaleWinkler, the stress
// state fraction of the Winkler depth (0.2 by default), and line 41 holds
// PercCaricoNettoCompensata, the percentage of the limit load taken as net
// load of a compensated foundation (10 by default). The same holds for value
// 20 of the old binary settings run (a fraction, taken when 0 < v <= 1).
#pragma once

#include <vector>

#include "core/platform/binary_reader.h"
#include "core/platform/item_reader.h"
#include "core/platform/line_writer.h"
#include "core/types.h"

namespace vantora {

struct Impostazioni;  // core/settings.h

// Which file the settings block is written into.
enum class DestinazioneBlocco {
    Archivio,  // the project archive: every setting as the job holds it
    StraGeo,   // "stra.geo": the exchange file's form (KhDiScambio, the
               // groundwater levels of QuotaFaldaDiScambio, the
               // stratigraphies under their exchange ids, IdScambio)
};

// Writes the settings block (version 20), its marker line and the
// stratigraphy block. It only reads the job: the settings, the
// stratigraphies and whatever a calculation, a drawing or a report left in
// memory stay as they were, and the same job writes the same text.
void ScriviDatiGenerali(FileTesto& file, DestinazioneBlocco destinazione);

// The seismic coefficient Kh that "stra.geo" carries on line 45: KhUtente
// when it is set; for a KhUtente of 0, with the inertial effects on, the
// model's KhModello, which the bearing calculation's inertial correction
// uses; otherwise 0. Formed from the settings alone, for that file alone.
Single KhDiScambio(const Impostazioni& impostazioni);

// Reads a settings block of version v (6 to 20) from the caller's reader,
// then the marker line and the stratigraphy block. Overwrites the settings
// in place as it goes; a read error (ErroreLettura) goes to the caller. A
// factor outside its range is taken as stored and noted with its line
// (NotaAvvisoLettura, core/setting_factors.h).
// `idStratigrafie`, when given, receives the ids the stratigraphies were
// stored with (see LeggiStratigrafie).
void LeggiDatiGenerali(LettoreItem& lettore, Integer v, std::vector<Long>* idStratigrafie = nullptr);

// Reads the old binary settings run: 84 values when `flag` is 0, 83 when it
// is not (value 4 absent). A stored value outside its rule keeps the current
// setting. A factor (rule: non-zero) is taken as stored when it is finite
// and not 0, and noted with its place when it lies outside its range.
void LeggiDatiGeneraliBin(LettoreBinario& lettore, Integer flag);

// Reads the 84 values of the old parameter run (design approach, R factors,
// seismic data, pile resistance rows, code of practice); a stored 0 keeps
// the current setting. Sets the combination defaults of the code of practice
// and the six M1/M2 factors to 1.0, 1.25, 1.0, 1.25, 1.0, 1.4.
void LeggiParametriBin(LettoreBinario& lettore);

}  // namespace vantora
