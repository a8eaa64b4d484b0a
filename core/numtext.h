// Number text: "." decimals whatever the locale. Every conversion here goes
// through std::to_chars / std::from_chars, which ignore the locale, so a
// program that sets an Italian locale still writes and reads "." decimals.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/types.h"

namespace vantora {

// The text with its first comma, if any, replaced by "."; later commas stay.
std::string VirgolaInPunto(std::string_view testo);

// The value of the number at the start of the text (after the first comma
// becomes "."), single precision; 0 when the text does not begin with a
// number. Leading blanks (space, tab) are skipped; the number is an optional
// sign, digits with an optional "." fraction (at least one digit), and an
// optional exponent ("e" or "E", optional sign, digits). Reading stops at the
// first character that does not continue the number, so blanks inside a
// number end it ("1 5" reads 1). No other notation (hexadecimal, "inf",
// "nan") is read. A number beyond the single-precision range reads 0.
Single ValoreTesto(std::string_view testo);

// The value of a user's numeric entry, single precision; 0 for any entry that
// is not a plain decimal number: a single digit, or two characters or more
// starting with a sign, a point, a comma or a digit and continuing with
// points, commas and digits only, with at most one comma and one point and
// at most 30 characters before the point. A comma reads as the decimal
// point; with both a comma and a point the point ends the number ("1,5.3"
// gives 1.5).
Single ValoreNumerico(std::string_view testo);
// The value of a dialog box's text as the box's check reads it
// (NumeroDigitato takes the text without the blanks around it):
// ValoreNumerico of the text without those blanks, so that a value the
// check took ("   7  ") is stored as 7, never as 0.
Single ValoreCasella(std::string_view testo);

// The value of a typed number that a field checks, double precision, or
// nothing when the entry is not a number: blanks around it are dropped; what
// remains is an optional sign and digits with at most one decimal separator
// ("," or ".", not both), at least one digit. A word, an empty entry, a
// lone sign and "1,5.3" are not numbers; "-16", "2,5" and "007" are.
std::optional<double> NumeroDigitato(std::string_view testo);

// The value with exactly `decimali` decimals ("." separator; no separator
// and no decimals when `decimali` <= 0), at least one integer digit, no
// thousands separators and "-" before negative values. This is the one
// rounding rule of every number written to a file, a report or a result
// text:
// - the last decimal is rounded on the exact stored binary value, to the
//   nearest; a value exactly half-way between two texts (2.5 with no
//   decimals, 0.125 with two) rounds away from zero ("3", "0.13"). A value
//   such as 1.005, whose binary form lies below the half, gives "1.00";
// - a negative value that rounds to zero is written without the sign
//   ("0.00", never "-0.00"), as is a negative zero;
// - a value that is not a number is written "nan", an infinite one "inf" or
//   "-inf".
// Single-precision values promote to double exactly, so they take the same
// path.
std::string FormattaNumero(double valore, int decimali);

// What every output (the results panels, the reports, the tool's summary)
// prints in place of a value the calculation could not form, whatever the
// mark the results hold there.
inline constexpr const char* kTestoNonCalcolato = "N.C.";

// FormattaNumero of the value when `calcolato`, otherwise "N.C.".
std::string NumeroOppureNC(bool calcolato, double valore, int decimali);

// A stored single-precision value shown in a display unit, with `decimali`
// decimals, without digits the stored value does not hold. `fattore` is the
// unit's exact factor from the stored unit. The text is the shortest one
// (the fewest decimals of valore x fattore in double precision) that,
// divided by `fattore`, reads back as the stored value in single precision,
// then cut to `decimali` or to its seventh significant digit, whichever comes
// first (a single-precision value holds seven), rounding the text half away
// from zero once, and padded with zeros to `decimali` but never past the
// seventh significant digit (27.875 cm in m with 4 decimals: 0.27875, so
// 0.2788). So 2.1 and -1.44 daN/cm2 in N/mm2 with 8 decimals are
// "0.2100000" and "-0.1440000", where the product in single precision would
// write "0.20999999" and "-0.14400001"; 2.4509006 daN/cm2 is "0.2450901",
// not "0.24509006"; -0.775 daN/cm2 in ton/inch2 stays "-0.00509857", its
// own digits; a spring of 44690.36 daN/cm in ton/m with 8 decimals is
// "4557.148", not "4557.14800000". A column that shows seven significant
// digits or fewer writes what it wrote. With a factor of 1 (the stored unit)
// it is FormattaNumero of the value, as the files and the default units
// write it, with fewer decimals where `decimali` would pass the seventh
// significant digit (44690.36 with 4 decimals: "44690.36", not
// "44690.3594"); a value of eight integer digits or more keeps them all.
std::string FormattaConvertito(Single valore, double fattore, int decimali);

// --- Numbers written with a format pattern ----------------------------------
// The report and the result texts write some numbers with the decimal
// separator of the user's regional settings ("0.00" patterns), all others
// with "." (FormattaNumero). A line never mixes the two: a value with a unit
// always takes ".", and so does every number on its line (a check ratio
// beside its action and limit); the regional separator is for the lines of
// pattern numbers alone (the calculation parameters, the stratigraphies, a
// read-out of one value). The separator is process-wide: "." until the
// host sets it (the desktop program from the system locale, vantora-calc from
// the user's locale or its option). Only "." and "," are kept; any other
// character leaves the separator as it was.
void ImpostaSeparatoreDecimale(char separatore);
char SeparatoreDecimale();
// A number written with "." (FormattaNumero, FormattaConvertito) given the
// regional separator.
std::string ConSeparatore(std::string testo);

// FormattaNumero with the regional separator ("0", "0.0", "0.000" ...).
std::string FormattaNumeroLocale(double valore, int decimali);

// Zero-padded whole number, patterns "00" and "000": the value rounded as
// FormattaNumero rounds it with no decimals, at least `cifre` digits, the
// sign first ("-05"). A value that is not finite is written as
// FormattaNumero writes it.
std::string FormattaZeri(double valore, int cifre);

// Percentage, patterns "0.0 %" and "0.00 %": the value times 100 with
// `decimali` decimals and the regional separator, a blank and "%" (0.2 with
// one decimal is "20.0 %").
std::string FormattaPercentuale(double valore, int decimali);

// Scientific form, pattern "0.000 E+": one digit, three decimals with the
// regional separator, a blank, "E", the exponent's sign and its digits
// without padding (0.0018 is "1.800 E-3", 1800 is "1.800 E+3", 0 is
// "0.000 E+0"). A value that is not finite is written as FormattaNumero
// writes it.
std::string FormattaEsponenziale(double valore);

// "Attenzione!", or "Warning!" in English (Mod.LinguaInglese not 0).
std::string TitoloAvviso();

// The text of a message in the session's language: `italiano`, or `inglese`
// when Mod.LinguaInglese is not 0.
std::string InLingua(const std::string& italiano, const std::string& inglese);

}  // namespace vantora
