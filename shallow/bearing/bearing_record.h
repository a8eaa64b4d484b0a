// Records of the shallow bearing results: the result codes, the record of a
// combination that is not computed, the sizing of the result table and the
// three checks (vertical bearing, transverse and longitudinal sliding) that
// turn the design resistances of a record into ratios and check codes.
//
// The record type itself, RisultatoPortanza, and the table
// Ris.RisultatiPortanza (row = element index, column = combination column)
// live in core/results.h.
//
// A record's code is a base code plus check codes:
// - not computed (all ratios -1): -999 tensile axial force, 68 plinth loaded
//   outside its own plan, and the element errors 1, 3, -3, 4, 5, -5, 7, 8,
//   which stand in every column of the unit;
// - without bearing check (limit pressure 0, RapportoQ -1): base 2
//   (eccentricity outside 0..0.3 in an allowable-stress combination) and 6
//   (inclination factors not determinable), plus the sliding codes;
// - fully computed: base 0 (or -1 after a trapped run-time failure) plus
//   +9 zero limit pressure / +90 bearing ratio above 1, +10 zero transverse
//   resistance / +31 transverse ratio above 1, +11 zero longitudinal
//   resistance / longitudinal ratio above 1 (-30 from 0, -40 from 10, +30
//   otherwise).
// A record with base -1 keeps -1 whatever its checks give: a sum would read
// as another code (-1 + 9 = 8 is the element error "base below the
// stratigraphy"); its ratios still carry the checks.
#pragma once

#include "core/results.h"
#include "core/types.h"

namespace vantora {

// Codes of a combination or unit that is not computed.
inline constexpr Long kCodiceTrazione = -999;          // N > 0
inline constexpr Long kCodiceEccentricitaPlinto = 68;  // |eB| > B/2 or |eL| > L/2 on a plinth

// Base codes returned by the element calculation.
inline constexpr Long kCodiceCalcolato = 0;
inline constexpr Long kCodiceErroreCalcolo = -1;   // trapped run-time failure
inline constexpr Long kCodiceEccentricita = 2;     // eB/B or eL/L outside 0..0.3 (type 0 only)
inline constexpr Long kCodiceInclinazione = 6;     // inclination factors not determinable
inline constexpr Long kCodiceBMaggioreLT = 1;      // B larger than the run length
inline constexpr Long kCodiceDimensioneNulla = 4;  // B, L or LT equal to 0
inline constexpr Long kCodicePhiBase = 3;          // friction angle <= 0 at the base
inline constexpr Long kCodiceCuBase = -3;          // undrained cohesion <= 0 at the base
inline constexpr Long kCodicePhiCuneo = 5;         // friction angle <= 0 in the wedge
inline constexpr Long kCodiceCuCuneo = -5;         // undrained cohesion <= 0 in the wedge
inline constexpr Long kCodiceCuneoOltre = 7;       // wedge below the stratigraphy
inline constexpr Long kCodiceBaseOltre = 8;        // base at or below the stratigraphy's end

// Check codes added to the base code.
inline constexpr Long kPiuPortanzaNulla = 9;
inline constexpr Long kPiuPortanzaNV = 90;
inline constexpr Long kPiuScorrTNullo = 10;
inline constexpr Long kPiuScorrTNV = 31;
inline constexpr Long kPiuScorrLNullo = 11;
inline constexpr Long kPiuScorrLNV = 30;
inline constexpr Long kCodiceSoloScorrLNV = -30;    // longitudinal ratio above 1 on code 0
inline constexpr Long kCodiceScorrTNulloLNV = -40;  // ... on code 10

// Ratio of a check that could not be made.
inline constexpr Single kRapportoNonCalcolabile = -1.0f;

// True when a stored ratio (of a record, or of an element's governing
// check) is that mark: it is printed as not calculable, never as a number.
inline bool RapportoSupNonCalcolabile(Single rapporto) { return rapporto == kRapportoNonCalcolabile; }

// True for the codes of an element that cannot be computed at all (1, 3,
// -3, 4, 5, -5, 7, 8): they stand in every column of the unit.
bool ErroreElementoPortanza(Long codice);

// True for the record of a combination that was not computed at all: a
// tensile axial force (-999), a plinth loaded outside its plan (68), an
// element error, or the record of a cell outside the table (code 0 with
// the three ratios -1, which no computed record has). Its lithostatic
// stress, limit-pressure terms and sliding resistances hold 0 and are no
// values.
bool CombinazioneNonCalcolata(const RisultatoPortanza& r);

// True when the limit pressure and its four terms were not computed: the
// combination was not computed, or the record has no bearing check
// (eccentricity outside 0..0.3, inclination factors not determinable, a
// trapped failure): its bearing ratio is -1 and it has no note of the
// governing layer, which every fully computed record carries. A computed
// limit pressure of 0 (code +9) keeps its note and is a value.
bool PortanzaNonCalcolata(const RisultatoPortanza& r);

// Writes the record (elemento, combinazione) of Ris.RisultatiPortanza for a
// combination that is not computed: Elemento = elemento, empty note, the
// code, every value 0 and the three ratios -1.0. The report coefficients are
// left as they are. A cell outside the table is an error of the caller
// (std::out_of_range).
void InizializzaRisultatoSup(Long elemento, Integer combinazione, Long codice);

// The record (row, column) of Ris.RisultatiPortanza. A cell outside the
// table (no bearing results in memory, or a table shaped for another model)
// reads as the record of a combination that is not computed: code 0, every
// value 0 and the three ratios -1.0, so no check reads as satisfied. The
// governing search and the report read the results through it.
const RisultatoPortanza& RecordPortanza(Long riga, Long colonna);

// Re-creates Ris.RisultatiPortanza with rows 0..NumElementi and columns
// 0..C, C the largest of 0, the NumComb of the elements 0..NumElementi and the
// combination bound of CombMacroPlatee; every record zero.
void DimensionaRisultatiPortanza();

// The checks of one record, in order, on its code: the bearing check (only
// when `conPortanza`; Qlim = 0 gives RapportoQ -1 and +9, otherwise
// |qMax| / Qlim and +90 above 1), the transverse sliding (TBlim = 0: -1 and
// +10, otherwise tb / TBlim and +31 above 1) and the longitudinal sliding
// (TLlim = 0: -1 and +11, otherwise tl / TLlim and, above 1, -30, -40 or
// +30). The tests against 1 are strict. A resistance not above 0 (exactly
// 0, or negative after a trapped failure upstream) and a ratio too large for
// single precision count as a zero resistance. A record with base code -1
// keeps its code.
void VerificaRisultato(RisultatoPortanza& r, bool conPortanza, Single qMax, Single tb, Single tl);

}  // namespace vantora
