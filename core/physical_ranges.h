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
//                                                and the memory of a run grow with the
//                                                layer count (up to 500 slices each), not
//                                                with the value. The settlement run keeps
//                                                its repeated influences only within a
//                                                memory budget, whatever the depth: a
//                                                fixed one, or a share of the machine's
//                                                memory for a run of many points per
//                                                piece (a large mat).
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
// The factors and the section and soil values a calculation divides or
// scales by. A bound written "above" is not part of its range. The readers
// of the settings (the settings block, the old binary runs, the registry)
// take a factor outside its range as stored and note a warning naming the
// place and the factor, since a file may hold a factor that no calculation
// of its job uses (the old binary runs keep the current setting for a 0,
// which they store for a value not set); the runs check the factors they
// use before they start, and the dialogs refuse them when typed
// (core/setting_factors.h):
//
//  value                    range                reason
//  -----------------------  -------------------  -----------------------------------------
//  partial or safety        above 0 .. 100       Every resistance is divided by its factor:
//  factor (R1, R2, R3 of                         0 divides by zero and a negative factor
//  bearing and sliding,                          turns a resistance into a load. The codes
//  Fc, Fq, Fg, M2, the pile                      give factors between 1 and 2.5 (5 for the
//  resistance and safety                         critical loads of piles); 100 is far
//  factors)                                      beyond any of them.
//  correlation factor xi    1.21 .. 1.7          Divides the pile resistances like a
//  (axial and transverse)                        partial factor. The codes' table of the
//                                                factors by the number of investigated
//                                                verticals spans 1.7 (one vertical) down
//                                                to 1.21 (ten or more); a smaller factor
//                                                divides the resistances by less than the
//                                                codes allow. The dialog's labels print
//                                                the same range.
//  number of longitudinal   whole, 0 .. 1000     0 is a pile without bars; a 3 m pile with
//  bars                                          bars at the closest spacing holds fewer
//                                                than 400.
//  bar or stirrup diameter  above 0 .. 100 mm    The section divides by the bar area; the
//                                                largest bars made are 50 mm.
//  concrete cover           0 .. below half the  A cover of half the diameter leaves no
//                           pile diameter        core: the bars would lie at the centre or
//                                                beyond it (checked with the diameter).
//  manual resisting moment  0 .. 1e12 daN cm     A moment of resistance is never negative;
//                                                1e12 daN cm is a thousand times that of
//                                                the largest pile.
//  confidence factor        above 0 .. 100       Divides the material strengths (1 to 1.35
//                                                in the codes).
//  element length (foun-    0 .. 100000 cm       As the layer thickness: beyond any job.
//  dation depth, free
//  length, bulb of a pile)
//  soil moduli (Eed, E)     0 .. 1e6 daN/cm2     100 GPa: stiffer than any rock; a larger
//                                                value is a slip in the units (Pa for
//                                                daN/cm2) and makes every settlement 0.
//  pile Young's modulus     above 0 .. 1e7       The axial stiffness of a pile and its
//                           daN/cm2              load-settlement curve divide by it: 0 gives
//                                                no curve and no spring. Steel is 2.1e6,
//                                                concrete about 3e5; 1e7 (1000 GPa) is
//                                                stiffer than any material a pile is made of.
//  pile unit weight         0 .. 0.1 daN/cm3     The self-weight adds to every axial load.
//                                                Concrete is 0.0025, steel 0.00785; ten times
//                                                steel is beyond any material, and a negative
//                                                weight would lift the pile. The property
//                                                panel takes a weight above 0 only; a file
//                                                may hold 0 (a weight not given).
//
// The pile modulus and weight are read like the factors: a file that holds
// one outside its range is read as stored with a warning naming the file and
// the line, and the pile run refuses the job until it is corrected.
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
    // The lower bound itself is outside the range (a factor must be above 0).
    bool minimoEscluso = false;
};

// The smallest value taken as above 0: the files write settings with six
// decimals, and anything from here up is written as at least "0.000001".
inline constexpr double kMinimoSopraZero = 9.5e-7;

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

// The pile material (property panel, assign commands, readers, pile runs).
inline constexpr IntervalloFisico kIntervalloModuloPalo{"modulo elastico dei pali", "pile Young's modulus", 0.0, 1e7,
                                                        "daN/cm2", false, true};
inline constexpr IntervalloFisico kIntervalloPesoPalo{"peso specifico dei pali", "pile unit weight", 0.0, 0.1,
                                                      "daN/cm3"};
// The weight the property panel and the assign commands take: above 0.
inline constexpr IntervalloFisico kIntervalloPesoPaloDigitato{"peso specifico dei pali", "pile unit weight", 0.0, 0.1,
                                                              "daN/cm3", false, true};

// The factors a calculation divides by.
inline constexpr IntervalloFisico kIntervalloFattoreParziale{"fattore parziale", "partial factor", 0.0, 100.0, "",
                                                             false, true};
inline constexpr IntervalloFisico kIntervalloFattoreCorrelazione{"fattore di correlazione xi",
                                                                 "correlation factor xi", 1.21, 1.7, ""};
inline constexpr IntervalloFisico kIntervalloFattoreConfidenza{"fattore di confidenza", "confidence factor", 0.0,
                                                               100.0, "", false, true};
// The reinforcement of a pile section (diameters in mm, as typed).
inline constexpr IntervalloFisico kIntervalloNumeroBarre{"numero di barre", "number of bars", 0.0, 1000.0, ""};
inline constexpr IntervalloFisico kIntervalloDiametroBarre{"diametro delle barre", "bar diameter", 0.0, 100.0, "mm",
                                                           false, true};
inline constexpr IntervalloFisico kIntervalloDiametroStaffe{"diametro delle staffe", "stirrup diameter", 0.0, 100.0,
                                                            "mm", false, true};
inline constexpr IntervalloFisico kIntervalloMomentoManuale{"momento resistente manuale", "manual resisting moment",
                                                            0.0, 1e12, "daN cm"};
// A length typed for an element (foundation depth, free length and bulb of
// a pile), cm: as the layer thickness.
inline constexpr IntervalloFisico kIntervalloLunghezzaElemento{"lunghezza", "length", 0.0, kLunghezzaMassimaCm, "cm"};
// The soil moduli (oedometric and Young's), daN/cm2.
inline constexpr IntervalloFisico kIntervalloModuloTerreno{"modulo del terreno", "soil modulus", 0.0, 1e6,
                                                           "daN/cm2"};

// The copriferro of a pile of diameter `diametro` (both in the same unit):
// from 0 up to, not including, half the diameter. A diameter of 0 (not
// given) bounds nothing but the sign.
bool CopriferroNelIntervallo(double copriferro, double diametro);

// True when `valore` is finite and lies in the range. A bound that is
// included is met by a value that equals it in single precision, the
// precision of the settings (1.7 is held as 1.70000005).
bool NelIntervallo(const IntervalloFisico& intervallo, double valore);

struct Elemento;
// True for a single pile ("PAL") or a pile cap ("PLP n"): the elements whose
// pile diameter must lie in its range.
bool ElementoConPali(const Elemento& el);

// The pile material of pile element `el` (ElementoConPali) outside its range
// (the modulus, then the weight), as the element is named to the user:
// "Elemento n. 6: modulo elastico dei pali fuori dai limiti fisici (0;
// ammesso oltre 0 fino a 10000000 daN/cm2)"; empty when both lie in it or
// the element has no piles.
std::string MaterialePaloFuoriIntervallo(const Elemento& el);
// The first of the `numero` listed pile elements (Mod.ElencoElementiPali)
// whose material is outside its range, as MaterialePaloFuoriIntervallo
// says it; empty when none.
std::string MaterialePaliFuoriIntervallo(long numero);
// The message of a pile run that does not start because of an element's
// material: the refusal `causa`, then what to do, in the program's language.
std::string TestoCalcoloNonEseguitoMateriale(const std::string& causa);

// Why `valore` is refused, in the program's language: the quantity, the
// value as read and the range, for example "spessore dello strato fuori dai
// limiti fisici (1500000000; ammesso da 0 a 100000 cm)".
std::string FuoriIntervallo(const IntervalloFisico& intervallo, double valore);
// The same for one named value of the range (a field's caption or a
// setting's name, already in the program's language), for example
// "R3 Portanza fuori dai limiti fisici (0; ammesso oltre 0 fino a 100)".
std::string FuoriIntervallo(const IntervalloFisico& intervallo, double valore, const std::string& nome);

// A value read outside its range and kept as read: the name, the value and
// the range, in the program's language, for example "Fc statico = 0 fuori
// dai limiti fisici (ammesso oltre 0 fino a 100)".
std::string ValoreFuoriIntervallo(const IntervalloFisico& intervallo, double valore, const std::string& nome);

// The range in words, in the program's language, with its unit: "ammesso
// oltre 0 fino a 100", "allowed from 0 to 1000000 daN/cm2".
std::string IntervalloAmmesso(const IntervalloFisico& intervallo);

// A typed field refused: its caption, the text as typed and the range, in
// the program's language: Valore non valido per "R3 Portanza": "0" (ammesso
// oltre 0 fino a 100).
std::string CampoNonValido(const std::string& didascalia, const std::string& testo,
                           const IntervalloFisico& intervallo);
// The same with the range written out by the caller ("da 0 a meno di 30 mm").
std::string CampoNonValido(const std::string& didascalia, const std::string& testo, const std::string& ammesso);

// The typed text of a field checked against a range: true when it is a
// number (NumeroDigitato) lying in the range; `valore` gets it.
bool TestoNelIntervallo(const std::string& testo, const IntervalloFisico& intervallo, double& valore);
// The same for a box that shows its value with `decimali` decimals: the
// value must also lie in the range as the box shows it, so that neither
// leaving the box nor OK takes a value that the box then shows, and reads
// back, outside its range ("0.0001" in a factor box shown as "0.00").
bool TestoNelIntervalloMostrato(const std::string& testo, const IntervalloFisico& intervallo, int decimali,
                                double& valore);

}  // namespace vantora
