/*
 * Holds the global result tables and sizes the pile records, passing one combination count from
 * the element down to its piles so that the same column indexes them all.
 */
#include "core/results.h"

namespace vantora {

Risultati Ris;

void DimensionaRisultatoPalo(RisultatoPalo& palo, Long numComb) {
    palo.NumeroCombinazione.ridimensiona(numComb);
    palo.StatoVerticale.ridimensiona(numComb);
    palo.StatoOrizzontale.ridimensiona(numComb);
    palo.TipoCombinazione.ridimensiona(numComb);
    palo.SforzoAssiale.ridimensiona(numComb);
    palo.SforzoTrasversale.ridimensiona(numComb);
    palo.MomentoTesta.ridimensiona(numComb);
    palo.PortataTrasversale.ridimensiona(numComb);
    palo.ResistenzaTrasversale.ridimensiona(numComb);
    palo.RapportoCompressione.ridimensiona(numComb);
    palo.RapportoTrazione.ridimensiona(numComb);
    palo.RapportoOrizzontale.ridimensiona(numComb);
    palo.Cedimento.ridimensiona(numComb);
    palo.Riservato.ridimensiona(numComb);
    palo.MomentoResistente.ridimensiona(numComb);
    palo.MomentoUltimo.ridimensiona(numComb);
    palo.ProfonditaMeccanismo.ridimensiona(numComb);
    palo.MeccanismoRottura.ridimensiona(numComb);
}

void DimensionaRisultatoPali(RisultatoPali& pali, Long numComb, Long numPali) {
    pali.ResistenzaCompressione.ridimensiona(numComb);
    pali.ResistenzaTrazione.ridimensiona(numComb);
    // The table must reach numPali before the loop indexes it; with numPali 0 the loop sizes
    // nothing.
    pali.Pali.ridimensiona(numPali);
    for (Long p = 1; p <= numPali; ++p) DimensionaRisultatoPalo(pali.Pali[p], numComb);
}

bool ProfiloNonConservato(const WinklerPalo& w) {
    // limite() is the highest index, not a count: with NumPunti 20, arrays 0..20 pass, while a
    // single one ending at 1 gives true. NumPunti 0 gives false, since no profile is expected.
    return w.NumPunti > 0 && (w.Profondita.limite() < w.NumPunti || w.KOrizzontale.limite() < w.NumPunti ||
                              w.KVerticaleFusto.limite() < w.NumPunti);
}

}  // namespace vantora
