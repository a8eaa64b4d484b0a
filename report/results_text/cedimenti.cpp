#include "report/results_text/cedimenti.h"

#include <algorithm>
#include <cmath>

#include "core/combinations.h"
#include "core/model.h"
#include "core/results.h"
#include "core/rtf.h"
#include "core/settings.h"
#include "report/results_text/scala_colori.h"

namespace vantora {
namespace {

// The report only reads the job: it takes it through these, so that a write
// into it does not compile here.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;
const Risultati& risultati = Ris;

constexpr int k9 = 18;

bool ElementoEsiste(Long i) { return i >= 1 && i <= lavoro.NumElementi && i <= lavoro.Elementi.limite(); }

// A point whose settlement could not be computed (base beyond the
// stratigraphy, calculation error).
bool PuntoInErrore(const PuntoCedimento& p) { return p.CodiciErrore.limite() >= 0 && p.CodiciErrore[0] >= 1; }

using Estremi = EstremiCedimenti;

Long Colonna(Long posizione) {
    return posizione >= 1 && static_cast<std::size_t>(posizione - 1) < lavoro.CmbCedimenti.size()
               ? lavoro.CmbCedimenti[static_cast<std::size_t>(posizione - 1)]
               : -1;
}

// The number the structural model gives the combination of a column, read
// where the report reads it: a mat's from its resultant actions, any other
// unit's from its own; "N.C." when no table holds the column.
std::string NumeroColonna(Long e, Long colonna) {
    const Elemento& el = lavoro.Elementi[e];
    const CombElemento* a = nullptr;
    if (el.Genere() == "PLT")
        for (Long k = 1; k <= lavoro.MacroPlatee.limite(); ++k)
            if (lavoro.MacroPlatee[k].NumPlatea == el.NumMacroPlatea) {
                a = AzioneA(lavoro.CombMacroPlatee, k, colonna);
                break;
            }
    if (a == nullptr) a = AzioneA(lavoro.CombElementi, e, colonna);
    return a != nullptr ? TestoNumeroCombinazione(a->Numero) : "N.C.";
}

std::string NomeColonna(Long colonna) {
    const auto& c = lavoro.CombElementi;
    if (colonna < 0 || c.righe() < 1 || colonna > c.colonne()) return "";
    return NomeCombinazione(c(1, colonna).Tipo, c(1, colonna).Sisma);
}

std::string Intestazione(const char* titolo) {
    return IntestazioneRTF() + TestoRTF(titolo, 20, 0, 1) + TestoRTF("\\par\\par ", 20, 0, 0);
}

std::string TestaUnita(const Elemento& el) {
    return TestoRTF("Elemento: " + TestoDatiRTF(el.Nome.rifilato()), k9, 0, 1) + TestoRTF("\\par ", k9, 0, 0);
}

const char* TitoloCedimenti(Integer tipoVista, bool combinazione) {
    if (combinazione && tipoVista == 15) return "Tensioni massime e minime:";
    if (impostazioni.MetodoCedimenti != 1) return "Cedimenti edometrici:";
    if (tipoVista == 17 || (combinazione && tipoVista == 13))
        return "Cedimenti elastici con espansione laterale impedita:";
    return "Cedimenti elastici con espansione laterale libera:";
}

}  // namespace

std::string TestoCedimenti(Integer tipoVista) {
    const bool elastico = impostazioni.MetodoCedimenti == 1;
    std::string s = Intestazione(TitoloCedimenti(tipoVista, false));
    MaxScalaColori = 0.0f;
    MinScalaColori = 9999.0f;
    const IndicePuntiCedimento indice;
    const Long n = std::min<Long>(lavoro.NumeroMacroElementi, static_cast<Long>(lavoro.ElencoMacroElementi.size()) - 1);
    for (Long k = 1; k <= n; ++k) {
        const Long e = lavoro.ElencoMacroElementi[static_cast<std::size_t>(k)];
        if (!ElementoEsiste(e)) continue;
        const Estremi x = EstremiCedimentiUnita(indice, e, elastico && tipoVista != 17);
        const Elemento& el = lavoro.Elementi[e];
        s += TestaUnita(el);
        const std::string minTesto = tipoVista == 17 ? "Ced. min = " : "Ced. min  = ";
        if (x.Vuoto()) {
            // A unit without settlement points, or with none computed: nothing
            // to name.
            s += "Ced. max = " + TestoRTF("N.C.", k9, 0, 0) + "\\par ";
            s += minTesto + TestoRTF("N.C.", k9, 0, 0) + "\\par\\par ";
            continue;
        }
        const Long colMin = Colonna(x.posMin), colMax = Colonna(x.posMax);
        const Single massimo = std::fabs(x.minimo);
        s += "Ced. max = " + ValoreLunghezza(massimo, k9) + "  " + UnitaLunghezza(k9, 1) + " in Cmb n. " +
             NumeroColonna(e, colMin) + "  " + NomeColonna(colMin) + "\\par ";
        s += minTesto + ValoreLunghezza(std::fabs(x.massimo), k9) + "  " + UnitaLunghezza(k9, 1) + " in Cmb n. " +
             NumeroColonna(e, colMax) + "  " + NomeColonna(colMax) + "\\par\\par ";
        if (massimo > MaxScalaColori) MaxScalaColori = massimo;
        if (massimo < MinScalaColori) MinScalaColori = massimo;
    }
    return s + ChiusuraRTF();
}

std::string TestoCedimentiCombinazione(Integer tipoVista, Long posizione) {
    const bool elastico = impostazioni.MetodoCedimenti == 1;
    std::string s = Intestazione(TitoloCedimenti(tipoVista, true));
    const bool posizioneValida = posizione >= 1 && posizione <= lavoro.NumCmbCedimenti;
    const IndicePuntiCedimento indice;
    const Long n = std::min<Long>(lavoro.NumeroMacroElementi, static_cast<Long>(lavoro.ElencoMacroElementi.size()) - 1);
    for (Long k = 1; k <= n; ++k) {
        const Long e = lavoro.ElencoMacroElementi[static_cast<std::size_t>(k)];
        if (!ElementoEsiste(e)) continue;
        const Long np = indice.ElencaPunti(e);
        Estremi x;
        for (Long q = 1; q <= np && posizioneValida; ++q) {
            const PuntoCedimento& p = risultati.PuntiCedimento[ElencoPuntiElemento[static_cast<std::size_t>(q)]];
            if (PuntoInErrore(p)) continue;  // its zeros are no pressure nor settlement
            if (tipoVista == 15) {
                if (posizione <= p.CaricoNetto.righe() && p.CaricoNetto.colonne() >= 1)
                    x.Aggiungi(p.CaricoNetto(posizione, 1), posizione);
                continue;
            }
            const bool impedito = tipoVista == 13 || tipoVista == 17;
            const Vettore<Single>& valori = elastico && !impedito ? p.CedimentoLibero : p.Cedimento;
            if (posizione <= valori.limite()) x.Aggiungi(valori[posizione], posizione);
        }
        s += TestaUnita(lavoro.Elementi[e]);
        const auto valore = [&](Single v) {
            if (x.Vuoto()) return TestoRTF("N.C.", k9, 0, 0);
            return tipoVista == 15 ? ValorePressione(std::fabs(v), k9) : ValoreLunghezza(std::fabs(v), k9);
        };
        const std::string unita = x.Vuoto() ? std::string{} : "  " + (tipoVista == 15 ? UnitaPressione(k9) : UnitaLunghezza(k9, 1));
        if (tipoVista == 15) {
            s += "Tensione massima = " + valore(x.minimo) + unita + "\\par ";
            s += "Tensione minima  = " + valore(x.massimo) + unita + "\\par\\par ";
        } else {
            s += "Cedimento massimo = " + valore(x.minimo) + unita + "\\par ";
            s += "Cedimento minimo  = " + valore(x.massimo) + unita + "\\par\\par ";
        }
    }
    return s + ChiusuraRTF();
}

}  // namespace vantora
