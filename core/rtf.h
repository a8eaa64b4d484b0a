// RTF pieces of the formatted texts (calculation log, result panels, element
// information, report). A document is IntestazioneRTF() + body +
// ChiusuraRTF(); the body is made of self-contained runs, each starting with
// "\plain", so runs can be joined in any order.
//
// Texts placed in runs are raw RTF: callers put control words ("\par ",
// "\tab ") in them, and "\", "{" and "}" are never escaped. Characters
// outside ASCII (UTF-8 in the program) are written as \'hh escapes of their
// Windows-1252 code, and a character without a Windows-1252 form (a Greek
// letter, "≤") as \uN? (N its UTF-16 unit as a signed number, "?" the
// character for readers that do not know \u), so every document is plain
// ASCII. Greek letters and symbols are always written this way, in the run's
// own font (Arial, whose faces hold them in every office suite), never as
// bytes of the Symbol font: a reader that stands a face without those glyphs
// in for "Symbol" draws nothing in their place.
//
// Sizes are in half-points (20 is 10 pt); underline and bold flags are on
// when not 0.
#pragma once

#include <string>
#include <string_view>

#include "core/types.h"

namespace vantora {

// The UTF-8 text with every non-ASCII character written as \'hh (its
// Windows-1252 code, lower-case hexadecimal) or, without a Windows-1252
// form, as \uN? (a character above U+FFFF as its two surrogates); ASCII
// characters, backslashes and braces included, pass unchanged, and a byte
// that is not valid UTF-8 becomes "?". For raw text that callers join to a
// document outside the run primitives.
std::string TestoPerRTF(std::string_view utf8);

// Data text (a name typed by the user or read from a file) made safe for a
// document: "\", "{" and "}" written as the control symbols "\\", "\{"
// and "\}", so they print as themselves, and non-ASCII characters as
// TestoPerRTF writes them. Never for the control text of a document.
std::string TestoDatiRTF(std::string_view utf8);

// Document header: code page 1252, Italian, fonts 0 Arial and 1 Symbol
// (kept in the table; no run of the program uses it), colours 0 black,
// 1 red, 2 blue. It opens the group that ChiusuraRTF closes.
std::string IntestazioneRTF();
// "\par }".
std::string ChiusuraRTF();

// Black, blue and red runs. The red run is followed by an empty black run of
// the same size, so that what follows is black again.
std::string TestoRTF(std::string_view testo, int dimensione, int sottolineato, int grassetto);
std::string TestoRTFBlu(std::string_view testo, int dimensione, int sottolineato, int grassetto);
std::string TestoRTFRosso(std::string_view testo, int dimensione, int sottolineato, int grassetto);

// Left, right and centred tab stops at a position in cm (568 twips per cm).
// The log's closing line of a run that had elements to compute and computed
// none (each is named above it with its reason): the run does not count as
// done, so no result view, report section or hand-back file shows it. In the
// program's language.
std::string TestoNessunElementoCalcolato();

std::string TabSinistro(Single posizione);
std::string TabDestro(Single posizione);
std::string TabCentrato(Single posizione);

// The characters of the Symbol font given by their Latin keys ("f" for phi,
// "\xB3" for greater-or-equal) as raw RTF text in the current font: each
// written as TestoPerRTF writes its Unicode character ("\u966?" for phi,
// "\'b0" for the degree sign, ASCII as itself, "{" as "\{"); a key the
// font leaves empty gives "?".
std::string SimboloRTF(std::string_view chiavi);

// One letter or symbol given by its Symbol-font key ("f" for phi), written
// as SimboloRTF writes it in an Arial run at 14 pt (large) or 11 pt (small),
// then an empty Arial run at 10 pt or 9 pt.
std::string SimboloGrande(std::string_view carattere);
std::string SimboloPiccolo(std::string_view carattere);

// n as a superscript: "\super " n "\nosupersub ".
std::string Apice(int n);
// The trimmed text as a subscript: "\sub " text "\nosupersub", without a
// delimiter after the last word: what follows must start with a control word
// or a character that cannot continue a word (not a letter, digit or "-").
std::string Pedice(std::string_view testo);

// Labels of the display units as black runs; a power of 2 or more follows as
// a superscript. An index outside the tables gives an empty text.
std::string UnitaLunghezza(int dimensione, int potenza);
std::string UnitaForza(int dimensione, int potenza);
// force/length^2, force/length^3 and "force length".
std::string UnitaPressione(int dimensione);
std::string UnitaPesoSpecifico(int dimensione);
std::string UnitaMomento(int dimensione);
// force/length: the unit of a spring (a pile's tip constant), "daN/cm".
std::string UnitaRigidezza(int dimensione);

// An internal value (cm, cm^2, daN, daN/cm^2, daN/cm^3, daN cm) converted to
// the display units (the factors of core/units.h, double precision) and
// written as a black run with the unit's decimals. An index outside the unit
// tables gives an empty text.
// The decimals are those of the unit tables (lengths and areas m 4, cm 3,
// mm 2, inch 2, ft 3; forces kN 3, ton 4, others 1; stresses and unit
// weights by the power of ten of their factor: 4 from 1 to 10, one fewer
// for each power of ten above, 0 from 10000, 8 below 1, so that ton/m^3
// (1019.7) counts as 1000 and keeps 1 decimal, and kips/ft^2 (2.09) has 4;
// moments 1 from 1 to 10, 0 above, 4 below 1), raised where they would show
// a value less precisely than the default units do (cm 3, daN 1, daN/cm^2
// and daN/cm^3 4, daN cm 1): the last decimal never stands for more than ten
// times the default's last decimal;
// a length's last decimal never stands for more than 0.001 cm (m 5, inch 4,
// ft 5). The number is written without digits the stored single-precision
// value does not hold, seven significant digits at most, and the zeros that
// fill it to the unit's decimals stop at the seventh significant digit too
// (FormattaConvertito): 2.1 daN/cm^2 is 0.2100000 N/mm^2, not 0.20999999 or
// 0.21000000. A value of thousands in a unit of 8 decimals thus shows 3 (a
// spring of 44690.36 daN/cm is 4557.148 ton/m), a small one keeps its 8
// (0.0207 ksi is 0.02070000).
std::string ValoreLunghezza(Single valore, int dimensione);
std::string ValoreArea(Single valore, int dimensione);
// A length in cm that a column writes with `decimaliCm` decimals in cm, as
// plain text in the display length unit with the decimals that keep that
// precision (a depth of 450 cm to 0.1 cm: "450.0" cm, "4.500" m, "14.764"
// ft, "4500" mm); an empty text for a length unit outside the table.
std::string TestoLunghezza(Single valore, int decimaliCm);
std::string ValoreForza(Single valore, int dimensione);
std::string ValorePressione(Single valore, int dimensione);
std::string ValorePesoSpecifico(Single valore, int dimensione);
std::string ValoreMomento(Single valore, int dimensione);
// The number of ValorePressione and ValorePesoSpecifico as plain text, and
// the plain labels of the display units for texts that are not RTF (the
// read-outs of the graph area): "m", "kN/m²", "kN/m³", the power as a
// superscript character (UTF-8). Empty for a unit index outside the tables.
std::string TestoPressione(Single valore);
std::string TestoPesoSpecifico(Single valore);
std::string EtichettaUnitaLunghezza();
std::string EtichettaPressione();
std::string EtichettaPesoSpecifico();
// A spring in daN/cm (a force over a length, such as a pile's tip constant)
// in the display units, converted by the force factor over the length
// factor, with the decimals of a stress by the power of ten of that factor
// (daN/cm 4, kN/m 4, kips/ft 8); as a run, and as plain text (with those
// decimals, or `decimali` when not negative) with its plain unit label
// ("kN/m"). Empty for a unit index outside the tables.
std::string ValoreRigidezza(Single valore, int dimensione);
std::string TestoRigidezza(Single valore, int decimali = -1);
std::string EtichettaRigidezza();

}  // namespace vantora
