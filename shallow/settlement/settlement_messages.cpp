#include "shallow/settlement/settlement_messages.h"

#include <algorithm>
#include <string>

#include "core/model.h"
#include "core/platform/text.h"
#include "shallow/settlement/settlement_points.h"

namespace vantora {
namespace {

std::string TreCifre(Long n) {
    std::string s = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    while (s.size() < 3) s.insert(s.begin(), '0');
    return n < 0 ? "-" + s : s;
}

std::string NomeElemento(Long e) {
    if (e < 0 || e > Mod.Elementi.limite()) return "";
    return RifilaDestra(Mod.Elementi[e].Nome.str());
}

}  // namespace

std::string TestoErroreElemento(Long codice, const std::string& nome, Long colonna) {
    const std::string cmb = " nella Cmb: " + TreCifre(colonna) + ".\\par ";
    switch (codice) {
        case kStatoPressioniNulle:
            return "Attenzione! Elemento " + nome + " ha nodi con pressioni nulle (*).\\par ";
        case kStatoBaseOltreStratigrafia:
            return "Quota della fondazione oltre lo spessore della stratigrafia di terreno nell'elemento " + nome +
                   ".\\par ";
        case kStatoErroreCalcolo:
            return "Errore di calcolo (coefficiente di Poisson non ammissibile) nell'elemento " + nome + ".\\par ";
        case kCodiceAzioniNulle:
            return "Azioni NULLE nell'elemento: " + nome + cmb;
        case kCodiceSforzoNormale:
            return "Sforzo Normale inammissibile nell'elemento: " + nome + cmb;
        case kCodiceFlessione:
            return "Impossibile equilibrare la sollecitazione flettente nell'elemento: " + nome + cmb;
        default:
            return "";
    }
}

std::string NotaPressioniNulle() {
    return "\\par (*)Attenzione, non si tratta di un errore di calcolo, ma di un avvertimento che negli elementi "
           "segnalati potrebbero esserci nodi vincolati o combinazioni in cui la pressione trasmessa dalla struttura "
           "è inferiore alla pressione litostatica o nulla.\\par ";
}

std::string TestoErroriCedimenti() {
    std::string testo;
    bool nota = false;
    Long b = 0;
    const Long nCmb = std::max<Long>(0, std::min<Long>(Mod.NumCmbCedimenti, static_cast<Long>(Mod.CmbCedimenti.size())));
    for (Long i = 1; i <= Ris.PuntiCedimento.limite(); ++i) {
        const PuntoCedimento& p = Ris.PuntiCedimento[i];
        if (p.Calcolato != 1) continue;
        const Long e = p.Elemento;
        const Long stato = p.CodiciErrore.vuoto() ? 0 : p.CodiciErrore[0];
        if (stato == kStatoPressioniNulle) {
            testo += TestoErroreElemento(stato, NomeElemento(e));
            nota = true;
        } else if (stato != 0 && e != b) {
            // Any other state names the element once: the base line for 8
            // and every state but the calculation error.
            testo += TestoErroreElemento(stato == kStatoErroreCalcolo ? stato : kStatoBaseOltreStratigrafia,
                                         NomeElemento(e));
        }
        const bool plinto = p.Tipo.str().substr(0, 3) == "PLN";
        for (Long j = 1; j <= nCmb; ++j) {
            if (plinto && e != b && j <= p.CodiciErrore.limite() && p.CodiciErrore[j] != 0)
                testo += TestoErroreElemento(p.CodiciErrore[j], NomeElemento(e),
                                             Mod.CmbCedimenti[static_cast<std::size_t>(j - 1)]);
            if (stato < 1 && j <= p.Profondita.limite()) {
                Long k = 2;
                for (;;) {
                    if (k > p.Quote.limite()) break;  // no level deeper than the point's own
                    if (Ris.MaxLivelliCedimento < k)
                        Ris.MaxLivelliCedimento = static_cast<Integer>(std::min<Long>(k, 32767));
                    if (!(static_cast<double>(p.Profondita[j]) - 0.01 > p.Quote[k])) break;
                    ++k;
                }
            }
        }
        b = e;
    }
    if (nota) testo += NotaPressioniNulle();
    return testo;
}

}  // namespace vantora
