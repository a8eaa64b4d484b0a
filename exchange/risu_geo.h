// "RISU.GEO": the mean net pressures, loads and settlements that carry the
// settlement results from one pass of the Winkler iteration with the
// structural program to the next. The file lies in the exchange folder
// (Mod.CartellaScambio followed directly by "RISU.GEO").
#pragma once

#include <string>
#include <utility>

#include "core/services.h"

namespace vantora {

// How a write of "RISU.GEO" ended: an Esito (a success only when the file
// was written), and whether nothing was written because there was nothing
// to write (no combination valid for Winkler constants): then the result is
// no success, and its text, TestoRisuGeoNienteDaScrivere, says so.
struct EsitoRisuGeo : Esito {
    EsitoRisuGeo(Esito e = Esito::Ok()) : Esito(std::move(e)) {}
    bool nienteDaScrivere = false;
};

// Why "RISU.GEO" was not written at `percorso` when no combination of the
// settlements is valid for Winkler constants, naming the file, and that the
// file already there (if any) was left as it was, in the program's
// language.
std::string TestoRisuGeoNienteDaScrivere(const std::string& percorso);

// The "RISU.GEO" that the exchange folder holds, by its path: the file a
// launch in mode 4 reads (its name in any case, the exact spelling first);
// empty when the folder holds none.
std::string RisuGeoPresente();

// What the exit of launch mode 3 says when it hands the job back without
// settlement results (none run, or cleared by a change of the settlement
// combinations) beside the "RISU.GEO" `percorso` of an earlier run: the file
// was not written, it was left as it was and it holds the settlements of an
// earlier run, which the next launch in mode 4 reads. In the program's
// language.
std::string TestoRisuGeoPrecedente(const std::string& percorso);

// Rebuilds CmbWinkOK, NumCmbWinkOK and CmbCalcoloWinkler (CmbValideWinkler)
// and writes "RISU.GEO": the Winkler combinations, the calculation
// combination, and per combination the mean net pressure and settlement of
// every shallow element (when FlagCedimentiSup is 1) and the mean axial load
// and head settlement of the piles of every pile element (when
// FlagCedimentiPali is 1). Expects the combination and element lists to be
// current.
// - No combination valid for Winkler constants: nothing is written, an
//   existing file stays; the result is no success, marked
//   nienteDaScrivere, its text TestoRisuGeoNienteDaScrivere.
// - Values left out of the means: settlement points labelled "DIS", pile
//   settlements that were not computed (-10000 mm). An element with nothing
//   left to average is written with the mean settlement
//   CedimentoMedioNonDisponibile (-1000 cm) and a mean pressure or load of
//   0 (shallow) or over its piles (piles).
// - A shallow element with a failed settlement point (point state 1 or
//   more, or a plinth point whose contact pressures failed in the
//   combination written) leaves the iteration without valid means: no file
//   is written, an existing "RISU.GEO" is deleted (so that no stale means
//   are used) and the result is a failure that says so.
// The file is composed whole and replaces the old one in one step; a failure
// to write it or to delete it is returned naming the file.
EsitoRisuGeo ScriviRisuGeo();
// The same file written at `percorso` (a copy of the results kept elsewhere,
// as the command "Salva File Risultati Avanzati" keeps one in the working
// folder): the exchange folder and its "RISU.GEO" are left as they are.
// Outside the exchange folder of a launch the file is an ordinary output
// (SostituisciFile): a file of the folder whose name differs only in case
// ("Risu.Geo") is another file and stays as it is.
EsitoRisuGeo ScriviRisuGeo(const std::string& percorso);
// The path ScriviRisuGeo writes: "RISU.GEO" in the exchange folder.
std::string PercorsoRisuGeo();

// Reads "RISU.GEO" from the exchange folder into CmbWinkOK, NumCmbWinkOK,
// CmbCalcoloWinkler, the shallow list (ElencoElementiSup,
// NumeroElementiSup), NumeroElementiPali and the tables Ris.CaricoNettoRisu,
// Ris.CedimentoRisu, Ris.CaricoRisuPali, Ris.CedimentoRisuPali. The version
// is not checked. First Ris.CaricoNettoRisu and Ris.CedimentoRisu are set to
// one zero cell, so that a missing or unreadable file leaves the shallow
// means absent; everything else is changed only when the whole file was read
// and checked against the model (element counts not above the model's,
// element indices of the model, combination columns of CombElementi). A
// failure names the file and the line.
Esito LeggiRisuGeo();

// The warning of a launch in mode 4 whose exchange folder `cartella` holds no
// "RISU.GEO": which file is missing, in which folder, what it carries and
// what writes it, in the program's language.
std::string TestoRisuGeoAssente(const std::string& cartella);

}  // namespace vantora
