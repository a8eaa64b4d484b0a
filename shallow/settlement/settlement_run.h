// The settlement run of the shallow foundations (calculation kind 2): the
// points and cells of every beam, plinth and mat element, their net base
// pressures for every combination enabled for settlements, then the stress
// increments and settlements of every point, the marks, the log and
// FlagCedimentiSup, and the largest settlement of every unit
// (MassimiCedimentiUnita).
#pragma once

#include <iosfwd>
#include <string>

namespace vantora {

struct OpzioniCedimenti {
    // true: stresses integrated once per (point, level, cell) and applied to
    // every combination, points in parallel; false: the reference order,
    // one point after the other. Both give the same bits.
    bool Veloce = true;
    int Thread = 0;  // 0: all cores
};

// The first pass of the run: re-creates the settlement tables and lays out
// the points, cells, slice lists and net base pressures of every shallow
// element (progress once per element). Returns the number of points.
long PosaPuntiCedimenti();

// The run. Returns its log as RTF runs, without document header or closing
// brace. Progress in two phases on one scale (core/progress.h): "punti",
// one count over the shallow elements, then "tensioni e cedimenti", one
// over the points ("points", "stresses and settlements" in English).
std::string CalcolaCedimentiSuperficiali(const OpzioniCedimenti& opzioni = {});

// "\par Tempo di calcolo impiegato: " and the elapsed time ([d giorni e ]
// hh:mm:ss), ".".
std::string TestoTempoCalcolo(long long secondi);

// One line per settlement point of the last run: its element, label, state,
// the combination column of its largest settlement (in magnitude) and that
// settlement, "N.C." for a point the run did not compute
// (PuntoCedimentoCalcolato), whose zeros are no settlement.
void StampaRiepilogoCedimenti(std::ostream& out);

}  // namespace vantora
