// Physical ranges of the values that decide how much work a run does.
//
// A value read from a file (or typed in a field) that drives a count or a
// loop of a run must lie in its range here: the readers refuse a value
// outside it where they read it, naming the file and the line and leaving
// the model as it was, and the editors and dialogs check the same numbers
// before they take a value. Every range holds every value a real job can
// hold with a wide margin; only corrupted or mistyped values are refused.
// A non-finite number (infinite or not a number) is never in a range.
//
//  value                    range (cm)           reason
//  -----------------------  -------------------  -----------------------------------------
//  layer thickness          0 .. 100000          The deepest soil investigations and piles
//                                                reach a few hundred metres; 1 km is far
//                                                beyond any job. The settlement slice list
//                                                cuts a layer into slices of at most 200 cm
//                                                (the pile group column likewise), so a
//                                                layer gives at most 500 slices: the work
//                                                follows the layer count, not the value.
//  water-table depth        any below 0 (no      Above 100000 it lies below any layer a
//                           water table) .. 100000  real job has, and splits nothing.
//  pile length              0 .. 100000          Real piles are shorter than 100 m. The
//                                                pile profile, the Winkler grid and the
//                                                tip searches follow the tip depth.
//  pile diameter            0, or 5 .. 100000    The thinnest micropiles are drilled at
//  (pile elements only)                          about 8 cm; a smaller value is a slip
//                                                (metres typed for centimetres, or a
//                                                corrupted file). With 99 working layers or
//                                                more the Winkler grid cuts the pile every
//                                                diameter, so a near-zero diameter would
//                                                make its depth points (and the work, which
//                                                grows with their square) unbounded. 0 is a
//                                                diameter not given, which stored projects
//                                                may hold: every run marks such a pile as
//                                                one of invalid geometry and goes on.
//
// Besides the ranges, the Winkler grid of a pile stops at
// kMaxTagliGrigliaWinkler cuts (piles/winkler/single_pile_constants.h): a
// pile more slender than any real one (length over diameter above that
// number, with 99 working layers or more) is marked as a pile of invalid
// geometry and the run goes on with the next element.
#pragma once

#include <limits>
#include <string>

namespace vantora {

// One physical range: its name in the messages (Italian and English), its
// bounds (both included) and its unit; `zeroAmmesso` takes 0 (a value not
// given) as well.
struct IntervalloFisico {
    const char* nome;
    const char* nomeInglese;
    double minimo;
    double massimo;
    const char* unita;
    bool zeroAmmesso = false;
};

// The length beyond which no value of a real job lies, in cm (1 km).
inline constexpr double kLunghezzaMassimaCm = 100000.0;

inline constexpr IntervalloFisico kIntervalloSpessoreStrato{"spessore dello strato", "layer thickness", 0.0,
                                                            kLunghezzaMassimaCm, "cm"};
inline constexpr IntervalloFisico kIntervalloQuotaFalda{"quota della falda", "water-table depth",
                                                        std::numeric_limits<double>::lowest(),
                                                        kLunghezzaMassimaCm, "cm"};
inline constexpr IntervalloFisico kIntervalloLunghezzaPalo{"lunghezza del palo", "pile length", 0.0,
                                                           kLunghezzaMassimaCm, "cm"};
inline constexpr IntervalloFisico kIntervalloDiametroPalo{"diametro del palo", "pile diameter", 5.0,
                                                          kLunghezzaMassimaCm, "cm", true};

// True when `valore` is finite and lies in the range.
bool NelIntervallo(const IntervalloFisico& intervallo, double valore);

struct Elemento;
// True for a single pile ("PAL") or a pile cap ("PLP n"): the elements whose
// pile diameter must lie in its range.
bool ElementoConPali(const Elemento& el);

// Why `valore` is refused, in the program's language: the quantity, the
// value as read and the range, for example "spessore dello strato fuori dai
// limiti fisici (1500000000; ammesso da 0 a 100000 cm)".
std::string FuoriIntervallo(const IntervalloFisico& intervallo, double valore);

}  // namespace vantora
