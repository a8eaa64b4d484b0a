// The archive of the distinct piles met by a pile capacity run. Pile
// elements that carry the same pile (same head depth, cap height, free
// length, diameter, length, bulb, modulus, pile type and stratigraphy) share
// one record, and the costly load-settlement curves of a pile are computed
// once per record. Each pile element points to its record through
// Elemento.IndiceArchivioPali; the settlement check reads the curves of
// that row; the project archive stores the records.
//
// The archive has room for 501 records (indices 0..500), the most the
// project archive reader accepts: a model with more distinct piles stops
// the run with TestoArchivioPaliPieno, it never grows the archive.
//
// The number of piles of a layout (NumeroPali) is a core service:
// core/combinations.h.
#pragma once

#include <string>

#include "core/model.h"
#include "core/services.h"
#include "core/types.h"

namespace vantora {

inline constexpr Integer kMaxPaliArchivio = 501;  // records 0..500

// One distinct pile, fields in their stored order (cm, daN/cm2, daN/cm3).
struct PaloArchivio {
    Single QuotaTesta = 0;       // Elemento.QuotaBase, depth of the pile head
    Single H = 0;                // Elemento.H, cap height
    Single TrattoSvettante = 0;  // Elemento.TrattoSvettante
    Single DiametroBulbo = 0;
    Single LunghezzaBulbo = 0;
    Integer IdStratigrafia = 0;  // Elemento.Strat.Id narrowed to 16 bits
    Single DiametroPalo = 0;
    Single LunghezzaPalo = 0;
    Single Riserva1 = 0;  // spare values: always 0, stored by the project archive
    Single Riserva2 = 0;
    Single Riserva3 = 0;
    Single EPalo = 0;
    Integer TipoPalo = 0;  // Elemento.TipoPalo narrowed to 16 bits
    Single PesoPalo = 0;   // unit weight; not compared

    bool operator==(const PaloArchivio&) const = default;
};

// Records 0..500; records 0..NumPaliArchivio - 1 are in use, in the order in
// which the run met their piles.
extern Vettore<PaloArchivio> ArchivioPali;
extern Integer NumPaliArchivio;

// Every record zero and the count 0 (the start of a run).
void SvuotaArchivioPali();

// True when the element's pile equals the record: head depth, cap height,
// free length, pile length and diameter, bulb diameter and length and
// modulus each within 0.001 (differences in single precision, strict
// test), the same pile type and stratigraphy id. The unit weight and the
// spare values are not compared. Cannot fail.
bool ControlloPaloElemento(const PaloArchivio& record, const Elemento& elemento);

// The record of the element's pile: the single values first, then pile
// type, modulus, stratigraphy id and unit weight. A pile type or
// stratigraphy id outside the 16-bit range shows "Error Copia Palo Elemento
// - 6" (overflow) and leaves that field and the ones after it at 0.
PaloArchivio CopiaPaloElemento(const Elemento& elemento);

// Index of the first record in use equal to the element's pile, -1 when
// none.
Integer CercaPaloArchivio(const Elemento& elemento);

// The archive step of the run's first pass for one element: the first equal
// record gives Elemento.IndiceArchivioPali (nuovo = false); otherwise a new
// record is copied from the element at index NumPaliArchivio, the element
// points to it, the count grows by one and nuovo = true (the run then
// computes the record's curves at Elemento.IndiceArchivioPali). When the
// element needs a new record and the archive is full, nothing changes and
// the result is an error with TestoArchivioPaliPieno(elemento) as its
// message: the run stops.
Esito AssegnaPaloArchivio(Long elemento, bool& nuovo);

// The stop text of a full archive, naming the element as the user numbers
// it (Elemento.Numero) and the limit of 501 piles: plain text, its lines
// separated by "\n", and as the run's log writes it (RTF, like the run's
// other stop text).
std::string TestoArchivioPaliPienoSemplice(Long elemento);
std::string TestoArchivioPaliPieno(Long elemento);

// A plain stop text as the run's log writes it: each line ending in
// "\par ", characters outside ASCII as RTF escapes.
std::string TestoArrestoRTF(const std::string& testo);

}  // namespace vantora
