// Partial resistance factors of piles, laid out as the tables of the decrees
// so that each rule can be held against them.
//
// A factor set is five values that divide the pile resistances:
//   1 tip, 2 shaft in compression, 3 bulb, 4 shaft and bulb in tension,
//   5 transverse limit load
// (column 6 of the settings, critical load, is never returned).
//
// The values are settings (Impostazioni, defaults in core/settings.cpp):
// - SicurezzaPaliTA: allowable-stress safety factors, row static / seismic;
// - CoeffResistenzaPali: tables 1 (driven piles) and 2 (bored piles and
//   micropiles) for every code of practice except Normativa 2, tables 3
//   (driven) and 4 (others) for Normativa 2; rows R1, R2, R3 static, then
//   R1, R2, R3 seismic;
// - FattoreCorrelazioneAssiale (xi, columns 1..4) and
//   FattoreCorrelazioneTrasversale (column 5) of limit-state combinations.
//
// Rules, by combination type (CombElemento.Tipo):
//   type                      Normativa  table        row                               xi
//   0 allowable stresses      any        SicurezzaPaliTA static / seismic               no
//   1 A1 (SLU STR, SLV A1,    2          3 / 4        R1 approach 1, R3 approach 2      yes
//     SLC A1), 6 (SLD, SLO)   other      1 / 2        R1 approach 1, R3 approach 2      yes
//   9 A2 (SLU A2, SLV A2,     2          3 / 4        R2 (any approach)                 yes
//     SLC A2)                 other      1 / 2        R2 (any approach)                 yes
//   any other type            any        none: 1.0 for all five                         yes
// Tables 1 and 3 serve driven piles (Elemento.TipoPalo 1), 2 and 4 every
// other pile type. Rows are static when the seismic code is 0, seismic
// otherwise. Approach (ApproccioProgetto): 1 = approach 1, any other value
// approach 2.
//
// Every factor a check divides by must be positive: a factor that is not
// (0, negative, or not a finite number, also after the correlation factor)
// is an error naming the setting it comes from, never a resistance of 0 or
// infinity.
#pragma once

#include <string>

#include "core/services.h"
#include "core/settings.h"
#include "core/types.h"

namespace vantora {

// Where a factor set comes from.
enum class OrigineCoefficientiPalo {
    TensioniAmmissibili,  // SicurezzaPaliTA
    TabellaResistenza,    // CoeffResistenzaPali (Tabella, Riga)
    Unitari,              // 1.0 (combination types without a table)
};

// The chosen set, with its origin for the report and the messages.
struct CoefficientiPalo {
    Single Punta = 1.0f;
    Single Laterale = 1.0f;
    Single Bulbo = 1.0f;
    Single Trazione = 1.0f;
    Single Trasversale = 1.0f;
    OrigineCoefficientiPalo Origine = OrigineCoefficientiPalo::Unitari;
    int Tabella = 0;   // 1..4 of CoeffResistenzaPali; 0 otherwise
    int Riga = 0;      // 1..6 (R1, R2, R3 static, R1, R2, R3 seismic); SicurezzaPaliTA: 1 static, 2 seismic
    bool Sismica = false;
    Single CorrelazioneAssiale = 1.0f;     // xi applied to columns 1..4 (1 when none)
    Single CorrelazioneTrasversale = 1.0f; // xi applied to column 5 (1 when none)

    bool operator==(const CoefficientiPalo&) const = default;
};

// Table of CoeffResistenzaPali for a pile type and code of practice: 1 or 2
// (driven or other) when normativa is not 2, 3 or 4 when it is.
int TabellaResistenzaPalo(Long tipoPalo, Integer normativa);
// Row of a set: r = 1 (R1), 2 (R2) or 3 (R3); +3 when seismic.
int RigaResistenzaPalo(int r, Integer sisma);

// The five factors of a combination of type `tipo` and seismic code
// `sisma` for a pile of type `tipoPalo`, with the code of practice, the
// design approach and the settings given. Limit-state factors are
// multiplied by the correlation factors (single precision); allowable-stress
// factors are not. Does not check the values.
CoefficientiPalo ScegliCoefficientiPalo(Integer tipo, Integer sisma, Long tipoPalo, Integer normativa, Long approccio,
                                        const Impostazioni& imp);

// The rows of CoeffResistenzaPali behind the four limit-state routines, with
// the settings in use (Imp, Mod.Normativa not read: the routine names it).
// Five outputs in column order; not multiplied by the correlation factors.
//   A1: tables 1/2, R1 (approach 1) or R3;   A1N2: tables 3/4, same rows;
//   A2: tables 1/2, R2;                      A2N2: tables 3/4, R2.
void CoefficientiPaloA1(Integer sisma, Integer tipoPalo, Single& punta, Single& laterale, Single& bulbo,
                        Single& trazione, Single& trasversale);
void CoefficientiPaloA1N2(Integer sisma, Integer tipoPalo, Single& punta, Single& laterale, Single& bulbo,
                          Single& trazione, Single& trasversale);
void CoefficientiPaloA2(Integer sisma, Integer tipoPalo, Single& punta, Single& laterale, Single& bulbo,
                        Single& trazione, Single& trasversale);
void CoefficientiPaloA2N2(Integer sisma, Integer tipoPalo, Single& punta, Single& laterale, Single& bulbo,
                          Single& trazione, Single& trasversale);

// Ok when all five factors are positive finite numbers; otherwise an error
// whose message names the first bad factor, its value, the setting it comes
// from (table and row, or the allowable-stress row, and the correlation
// factor when that is the cause) and `contesto` (the element and the
// combination), and asks to correct the pile settings.
Esito VerificaCoefficientiPalo(const CoefficientiPalo& c, const std::string& contesto);

// The factors of pile element `elemento` (index in Elementi) in combination
// column `combinazione`, with the settings in use (Imp, Mod.Normativa,
// Imp.ApproccioProgetto): CombElemento.Tipo and .Sisma of CombElementi
// (elemento, combinazione) and Elemento.TipoPalo. The five outputs are
// always written (1.0 each when the indices are outside their tables). The
// result is an error when an index is outside its table or a factor is not
// positive (VerificaCoefficientiPalo): the caller then forms no ratio for
// the pile and combination, reports the message and treats the check as
// not made.
Esito CoefficientiParzialiPalo(Long elemento, Long combinazione, Single& fattorePunta, Single& fattoreLaterale,
                               Single& fattoreBulbo, Single& fattoreTrazione, Single& fattoreTrasversale);

}  // namespace vantora
