// Load-combination types and seismic codes, the 16 enable slots of the
// bearing and settlement switch tables, their defaults per code of practice,
// and the small services on pile layouts.
//
// A combination is seismic when its seismic code is not 0; codes 1..100 (and
// negative ones) name the life-safety or damage limit state, codes above 100
// the collapse or operational one. Only the names look at the 100 boundary.
// A slot is on when its switch holds exactly 1.
#pragma once

#include <array>
#include <string>

#include "core/types.h"

namespace vantora {

struct CombElemento;

// The combination takes part in the bearing-capacity checks (FlagCombPortanza).
bool CombUsataPortanza(Integer tipo, Integer sisma);
// The combination takes part in the settlement analysis (FlagCombCedimenti).
bool CombUsataCedimenti(Integer tipo, Integer sisma);
// Bearing slot (0..15) of a combination that CombUsataPortanza accepts; 0 for
// any other. When both seismic alternatives of types 1, 6 and 9 are on, the
// collapse or operational slot (6, 8, 7) wins.
Integer SlotCombPortanza(Integer tipo, Integer sisma);
// Clears both switch tables and switches on the defaults of the code of
// practice (the values of Normativa): 0 -> bearing and settlements 0, 1;
// 2, 4 -> bearing 2, 3, 4, 5, settlements 10..13; 5, 6 -> bearing 2, 3, 6, 8,
// 13, settlements 10, 11, 12; any other code leaves every switch off.
void CombinazioniDefault(Integer codice);
// The same defaults written into two tables of the caller (a window's boxes)
// instead of the model's.
void SlotDefault(Integer codice, std::array<Integer, 16>& portanza, std::array<Integer, 16>& cedimenti);

// Short name of a combination ("T.AMM", "SLU STR", "SLV A1", ...); empty for
// type 8 and unknown types. The same in both languages.
std::string NomeCombinazione(Integer tipo, Integer sisma);
// The short name followed by " sism." when the seismic code is not 0.
std::string NomeCombinazioneSism(Integer tipo, Integer sisma);
// "No" for 0, otherwise "Si" ("Yes" in English).
std::string SiNo(Integer flag);

// The action record at (row, column) of an action table (CombElementi by
// element, CombMacroPlatee by mat); nullptr outside it. Its Numero is the
// number the structural model gives the combination of that column.
const CombElemento* AzioneA(const Matrice<CombElemento>& t, Long riga, Long colonna);
// A combination's number as the report and the result windows print it:
// three digits ("014").
std::string TestoNumeroCombinazione(long long numero);

// Number of piles of a pile layout given by its type code, compared exactly:
// "PAL" and "PLP 4" 1, "PLP 5" 2, "PLP 6" 3, "PLP 7" 4, "PLP 8" and "PLP 9" 5,
// "PLP 10" 6, any other text 0.
Integer NumeroPali(const std::string& codiceTipo);

// Services on the element at index `elemento` of Elementi; the type code is
// compared with leading and trailing blanks removed. An index outside the
// table counts as an element that is not a pile layout.
std::string NomeTipoPalo(Long elemento);
std::string DescrizioneTipoPalo(Long elemento);
Integer NumeroPaliElemento(Long elemento);

}  // namespace vantora
