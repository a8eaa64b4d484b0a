/*
 * Sizes the pile result records kept in the shared Ris.RisultatiPali and guards their reading: the
 * pile array, absent until an element is sized, marks a record as calculated, and its status then
 * tells which terms hold.
 */
#include "piles/capacity/pile_records.h"

namespace vantora {

void RicreaRisultatiPali(Long numeroElementiPali) {
    Ris.RisultatiPali.ridimensiona(numeroElementiPali > 0 ? numeroElementiPali : 0);
}

void DimensionaRisultatoElemento(RisultatoPali& risultato, Long numComb, Long numPali) {
    const Long c = numComb > 0 ? numComb : 0;
    risultato.ResistenzaCompressione.ridimensiona(c);
    risultato.ResistenzaTrazione.ridimensiona(c);
    // Even with 0 piles entry 0 is created, so the record counts as calculated while PaloRisultato
    // still finds no pile in it.
    risultato.Pali.ridimensiona(numPali > 0 ? numPali : 0);
}

bool RisultatoPaliCalcolato(const RisultatoPali& risultato) { return !risultato.Pali.vuoto(); }

bool CapacitaVerticaleCalcolata(const RisultatoPali& risultato) {
    return risultato.Stato != kStatoCuneoOltreStratigrafia && risultato.Stato != kStatoPuntaOltreStratigrafia;
}

bool PuntaCalcolata(const RisultatoPali& risultato) {
    return CapacitaVerticaleCalcolata(risultato) && risultato.Stato != kStatoFattoriPuntaNonCalcolabili &&
           risultato.Stato != kStatoRQDNullo && risultato.Stato != kStatoFuoriBerezantzev;
}

bool AngoloPuntaCalcolato(const RisultatoPali& risultato) {
    // Statuses 17 and 19 pass here but fail PuntaCalcolata: the angle was read although the tip
    // factors have no value.
    return CapacitaVerticaleCalcolata(risultato) && risultato.Stato != kStatoRQDNullo;
}

const RisultatoPali* RisultatoPaliPosizione(Long k) {
    // Position 0 passes; its record is never sized, so PaloRisultato still returns nullptr for it.
    if (k < 0 || k > Ris.RisultatiPali.limite()) return nullptr;
    return &Ris.RisultatiPali[k];
}

const RisultatoPalo* PaloRisultato(Long k, Long p) {
    const RisultatoPali* r = RisultatoPaliPosizione(k);
    if (r == nullptr || !RisultatoPaliCalcolato(*r)) return nullptr;
    if (p < 1 || p > r->Pali.limite()) return nullptr;
    return &r->Pali[p];
}

}  // namespace vantora
