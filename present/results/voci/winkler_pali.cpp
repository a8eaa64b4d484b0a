#include "present/results/voci/winkler_pali.h"

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/results.h"
#include "core/rtf.h"
#include "present/results/voci/diagrammi.h"

namespace vantora::voci {

namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Modello& lavoro = Mod;
const Risultati& risultati = Ris;

}  // namespace

std::string ScriviWinklerPali(Long posizione, Long palo) {
    if (EtichetteGrafico* e = Etichette()) {
        e->Mostra(Etichetta::Ko, false);
        e->Mostra(Etichetta::Kv, false);
        e->Mostra(Etichetta::Ten, false);
    }
    std::string d = IntestazioneRTF();
    d += TestoRTF("Costanti di Winkler fondazioni profonde", 20, 0, 1);
    d += TestoRTF("\\par\\par ", 20, 0, 0);

    Long indice = 0;
    if (posizione >= 1 && static_cast<std::size_t>(posizione) < lavoro.ElencoElementiPali.size())
        indice = lavoro.ElencoElementiPali[static_cast<std::size_t>(posizione)];
    const auto& tabella = risultati.WinklerPali;
    const bool presenti = indice >= 1 && indice <= lavoro.Elementi.limite() && lavoro.FlagWinklerPali == 1 &&
                          posizione <= tabella.limite() && tabella[posizione].Elemento == indice &&
                          tabella[posizione].NumPunti > 0 && !ProfiloNonConservato(tabella[posizione]);
    if (presenti) {
        const Elemento& el = lavoro.Elementi[indice];
        const WinklerPalo& w = risultati.WinklerPali[posizione];
        d += TestoRTF("Elemento: " + std::to_string(el.Numero) + "  -  " + NomeTipoPalo(indice) + "\\par ", 20, 0, 1);
        d += TestoRTF("Valori caratteristici per singolo palo:\\par ", 20, 0, 0);
        d += "Portata max = " + ValoreForza(w.PortataMax, 20) + " " + UnitaForza(20, 1) + "\\par ";
        if (palo >= 1 && palo <= w.CedimentoPali.limite())
            d += "Cedimento = " + ValoreLunghezza(w.CedimentoPali[palo], 20) + " " + UnitaLunghezza(20, 1) + "\\par ";
        if (el.VincoloPiedeVert == 1) {
            d += "Traslazione impedita.\\par\\par ";
        } else {
            if (palo >= 1 && palo <= w.ProfiliK.limite()) {
                const ProfiloTensioniPalo& p = w.ProfiliK[palo];
                if (p.Quote.limite() >= 1)
                    d += TestoPerRTF("Profondità = ") + ValoreLunghezza(p.Quote[p.Quote.limite()], 20) + " " +
                         UnitaLunghezza(20, 1) + "\\par ";
                d += "Sigma Z / Sigma Lim = " + VirgolaInPunto(FormattaNumeroLocale(p.RapportoSigmaLim, 2)) + " %\\par ";
            }
            // The tip constant is a spring, the working tip load over the
            // settlement: a force over a length, unlike the shaft's.
            d += "K verticale = " + ValoreRigidezza(w.KVerticale, 20) + " " + UnitaRigidezza(20) + "\\par\\par ";
        }
        d += "\\pard" + TabDestro(4.0f) + TabDestro(7.0f) + TabDestro(10.0f);
        d += TestoRTF("Punto\\tab Profondità\\tab K Oriz.\\tab K Vert.", 20, 0, 1);
        d += TestoRTF("\\par ", 20, 0, 0);
        d += "     n.\\tab " + UnitaLunghezza(20, 1) + "\\tab " + UnitaPesoSpecifico(20) + "\\tab " +
             UnitaPesoSpecifico(20) + "\\par ";
        for (Long n = 1; n <= w.NumPunti; ++n) {
            d += "     " + std::to_string(n) + "\\tab " + ValoreLunghezza(w.Profondita[n] + el.QuotaBase, 20) + "\\tab " +
                 ValorePesoSpecifico(w.KOrizzontale[n], 20) + "\\tab " + ValorePesoSpecifico(w.KVerticaleFusto[n], 20) +
                 "\\par ";
        }
        DisegnaPaloStratigrafia(posizione);
        DisegnaDiagrammiK(posizione, palo);
    }
    d += ChiusuraRTF();
    return d;
}

}  // namespace vantora::voci
