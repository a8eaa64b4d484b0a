/*
 * Keeps one record for each distinct pile and gives every element handed to it the index of its
 * record. AssegnaPaloArchivio leads: it searches the records in use, copies the element into a new
 * one only when none matches, and returns an error when there is no room. ArchivioPali and
 * NumPaliArchivio are shared by all these functions and must change together. SvuotaArchivioPali
 * has to run before the first element, or records of the previous run would still match.
 */
#include "piles/capacity/pile_archive.h"

#include <cmath>
#include <limits>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/rtf.h"
#include "piles/capacity/pile_errors.h"

namespace vantora {

// The argument is the highest index, not the size: 500 gives the 501 slots.
Vettore<PaloArchivio> ArchivioPali{kMaxPaliArchivio - 1};
Integer NumPaliArchivio = 0;

namespace {

constexpr Single kTolleranzaArchivio = 0.001f;

// Lengths of 60 and 60.0005 are equal, 60 and 60.002 are not. A NaN on either side compares as
// different, so such a pile never finds a match.
bool Uguali(Single a, Single b) {
    const Single d = a - b;
    return std::fabs(d) < kTolleranzaArchivio;
}

// A 32-bit value of the element narrowed to 16 bits; overflow outside.
Integer A16Bit(Long v) {
    // The range is tested before the cast because the cast alone would wrap: 40000 would turn into
    // -25536 without an error.
    if (v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max())
        throw ErroreCalcolo(kErroreOverflow);
    return static_cast<Integer>(v);
}

// The element as the user numbers it (Elemento.Numero); its index when it
// lies outside the table.
std::string TestoPalo(Long elemento) {
    if (elemento >= 1 && elemento <= Mod.Elementi.limite()) return std::to_string(Mod.Elementi[elemento].Numero);
    return std::to_string(elemento);
}

}  // namespace

void SvuotaArchivioPali() {
    ArchivioPali.ridimensiona(kMaxPaliArchivio - 1);
    NumPaliArchivio = 0;
}

// The 16-bit fields are widened for the comparison and the element's are not narrowed, so an id of
// 65537 does not match a stored 1.
bool ControlloPaloElemento(const PaloArchivio& r, const Elemento& e) {
    return Uguali(r.QuotaTesta, e.QuotaBase) && Uguali(r.H, e.H) && Uguali(r.TrattoSvettante, e.TrattoSvettante) &&
           Uguali(r.LunghezzaPalo, e.LunghezzaPalo) && Uguali(r.DiametroPalo, e.DiametroPalo) &&
           Uguali(r.DiametroBulbo, e.DiametroBulbo) && Uguali(r.LunghezzaBulbo, e.LunghezzaBulbo) &&
           Uguali(r.EPalo, e.EPalo) && static_cast<Long>(r.TipoPalo) == e.TipoPalo &&
           static_cast<Long>(r.IdStratigrafia) == e.Strat.Id;
}

PaloArchivio CopiaPaloElemento(const Elemento& e) {
    PaloArchivio r;
    r.QuotaTesta = e.QuotaBase;
    r.H = e.H;
    r.TrattoSvettante = e.TrattoSvettante;
    r.DiametroBulbo = e.DiametroBulbo;
    r.LunghezzaBulbo = e.LunghezzaBulbo;
    r.DiametroPalo = e.DiametroPalo;
    r.LunghezzaPalo = e.LunghezzaPalo;
    try {
        r.TipoPalo = A16Bit(e.TipoPalo);
        r.EPalo = e.EPalo;
        r.IdStratigrafia = A16Bit(e.Strat.Id);
        r.PesoPalo = e.PesoPalo;
    } catch (const std::exception& ex) {
        MostraErrorePalo("Error Copia Palo Elemento - ", ex);
    }
    return r;
}

Integer CercaPaloArchivio(const Elemento& elemento) {
    // Capped at the table size, so the loop cannot index past the last record whatever the count
    // holds.
    const Integer n = NumPaliArchivio < kMaxPaliArchivio ? NumPaliArchivio : kMaxPaliArchivio;
    for (Integer i = 0; i < n; ++i)
        if (ControlloPaloElemento(ArchivioPali[i], elemento)) return i;
    return -1;
}

Esito AssegnaPaloArchivio(Long elemento, bool& nuovo) {
    nuovo = false;
    if (elemento < 1 || elemento > Mod.Elementi.limite())
        return Esito::Errore("Elemento " + TestoPalo(elemento) + " fuori dalla tabella degli elementi.");
    Elemento& el = Mod.Elementi[elemento];
    // Searching comes before the room check: with 501 records in use, an element whose pile is
    // already filed is still served.
    const Integer trovato = CercaPaloArchivio(el);
    if (trovato >= 0) {
        el.IndiceArchivioPali = trovato;
        return Esito::Ok();
    }
    if (NumPaliArchivio >= kMaxPaliArchivio) {
        const bool inglese = Mod.LinguaInglese != 0;
        return Esito::Errore(inglese ? "Pile n. " + TestoPalo(elemento) +
                                           ": the model has more than 501 distinct piles, the limit of the pile "
                                           "archive. Reduce the number of distinct piles."
                                     : "Palo n. " + TestoPalo(elemento) +
                                           ": il modello ha più di 501 pali diversi, il limite dell'archivio dei "
                                           "pali. Ridurre il numero di pali diversi.");
    }
    // The count doubles as the next free index, so it grows last. With 3 records in use the new
    // one goes to index 3, the element stores 3, and the count becomes 4.
    ArchivioPali[NumPaliArchivio] = CopiaPaloElemento(el);
    el.IndiceArchivioPali = NumPaliArchivio;
    ++NumPaliArchivio;
    nuovo = true;
    return Esito::Ok();
}

std::string TestoArchivioPaliPienoSemplice(Long elemento) {
    return Mod.LinguaInglese != 0
               ? "Error! Calculation stopped.\nPile n. " + TestoPalo(elemento) +
                     ", the model has more than 501 distinct piles, the limit of the pile archive.\n"
                     "Reduce the number of distinct piles (geometry, material, stratigraphy)."
               : "Errore! Calcolo interrotto.\nPalo n. " + TestoPalo(elemento) +
                     ", il modello ha più di 501 pali diversi, il limite dell'archivio dei pali.\n"
                     "Ridurre il numero di pali diversi (geometria, materiale, stratigrafia).";
}

std::string TestoArchivioPaliPieno(Long elemento) { return TestoArrestoRTF(TestoArchivioPaliPienoSemplice(elemento)); }

std::string TestoArrestoRTF(const std::string& testo) {
    std::string rtf;
    // Line breaks are replaced before the whole text goes through TestoPerRTF. The last line gets
    // its mark after the loop, so "a\nb" is passed on as "a\par b\par "; text should not end in a
    // break of its own, or an empty line follows.
    for (const char c : testo) {
        if (c == '\n')
            rtf += "\\par ";
        else
            rtf += c;
    }
    return TestoPerRTF(rtf + "\\par ");
}

}  // namespace vantora
