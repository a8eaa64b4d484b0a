/*
 * Builds the settlement table of one element as an RTF document, and the node list that goes with
 * it. TestoAndamento writes the heading, copies the element's settlement points into a static
 * vector reached through PuntiCedimentoElemento, and writes the rows from those copies. VociNodi
 * reads the same vector, so the list matches the element tabulated last and has to be built after
 * the text. ScriviAndamento keeps that order: labels hidden, text built and shown, list filled and
 * its first node run.
 */
#include "present/results/voci/andamento.h"

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/text.h"
#include "core/rtf.h"
#include "core/settings.h"
#include "present/planview/stato.h"

namespace vantora::voci {

namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;
const Risultati& risultati = Ris;

// Entry 0 counts as present, because limite() is the last valid index and not a count.
template <typename T>
bool Ha(const Vettore<T>& v, Long i) {
    return i >= 0 && i <= v.limite();
}

// The point's own state: entry 0 of its codes, 0 when it has none.
Long StatoPunto(const PuntoCedimento& p) { return Ha(p.CodiciErrore, 0) ? p.CodiciErrore[0] : 0; }

// True when the point holds every value of its row for combination position c.
bool ValoriPresenti(const PuntoCedimento& p, Long c, bool elastico) {
    // c counts from 1, so row 0 of the loads is refused. CedimentoLibero is asked for only with
    // the elastic method, the one case in which its column is printed.
    return c >= 1 && c <= p.CaricoNetto.righe() && p.CaricoNetto.colonne() >= 1 && Ha(p.Profondita, c) &&
           Ha(p.RapportoTensioni, c) && Ha(p.Cedimento, c) && (!elastico || Ha(p.CedimentoLibero, c));
}

}  // namespace

std::vector<PuntoCedimento>& PuntiCedimentoElemento() {
    // Starts with the empty entry 0 alone, so VociNodi gives an empty list before any table has
    // been built.
    static std::vector<PuntoCedimento> punti(1);
    return punti;
}

std::string TestoAndamento(Long elemento) {
    const Long voceY = pianta::StatoPianta().VoceComboY;
    const bool colonnaValida = voceY >= 0 && voceY < lavoro.NumCmbCedimenti &&
                               static_cast<std::size_t>(voceY) < lavoro.CmbCedimenti.size();
    const Long colonna = colonnaValida ? lavoro.CmbCedimenti[static_cast<std::size_t>(voceY)] : -1;
    // The arrays of a point keep the combination positions from 1: selector position 0 reads entry
    // 1.
    const Long c = voceY + 1;
    const bool elastico = impostazioni.MetodoCedimenti == 1;
    const bool elementoValido = pianta::ElementoValido(elemento);

    std::string d = IntestazioneRTF();
    d += TestoRTF("Cedimenti:", 20, 0, 1);
    d += TestoRTF("\\par ", 20, 0, 0);
    const std::string nome = elementoValido ? lavoro.Elementi[elemento].Nome.rifilato() : std::string();
    d += TestoRTF("Elemento: " + TestoDatiRTF(nome) + ",\\tab ", 18, 0, 0);
    // The combination by its number, as the report names it.
    const CombElemento* r = colonnaValida && elementoValido ? AzioneA(lavoro.CombElementi, elemento, colonna) : nullptr;
    if (r != nullptr) {
        d += "Cmb. n. " + TestoNumeroCombinazione(r->Numero) + "  tipo " + TestoPerRTF(NomeCombinazione(r->Tipo, r->Sisma));
        d += r->Sisma != 0 ? " sism.\\par " : "\\par ";
    } else {
        d += "Cmb. n. N.C.  tipo N.C.\\par ";
    }
    d += TestoRTF("\\par ", 16, 0, 1);
    d += "\\pard" + TabDestro(2.75f) + TabDestro(4.5f) + TabDestro(7.75f) + TabDestro(10.0f) + TabDestro(12.0f) +
         TabDestro(14.0f);
    d += "Nodo\\tab Car. Netto\\tab Prof.\\tab Sigm.Z/Sigm.Lit.\\tab ";
    d += elastico ? "Ced.Elast.Imp.\\tab Ced.Elast.Lib.\\par " : "Cedim.Edom.\\par ";
    d += TestoRTF("Pos.\\tab ", 16, 0, 0) + UnitaForza(16, 1) + "/" + UnitaLunghezza(16, 2) + "\\tab ";
    d += UnitaLunghezza(16, 1) + "\\tab " + "%\\tab " + UnitaLunghezza(16, 1);
    if (elastico) d += "\\tab " + UnitaLunghezza(16, 1);
    d += "\\par ";

    // The element's nodes, in one pass over the points.
    std::vector<PuntoCedimento>& nodi = PuntiCedimentoElemento();
    // Emptied before the element is tested, so an invalid element leaves no nodes of the previous
    // one in the list.
    nodi.assign(1, PuntoCedimento{});
    const Vettore<PuntoCedimento>& punti = risultati.PuntiCedimento;
    if (elementoValido) {
        for (Long i = 1; i <= punti.limite(); ++i) {
            const PuntoCedimento& p = punti[i];
            if (p.Elemento != elemento || p.Etichetta.str().compare(0, 3, "DIS") == 0) continue;
            nodi.push_back(p);
            // The position in the copy differs from the one in the results: if points 4 and 9
            // belong to the element they become nodes 1 and 2, with Indice 4 and 9.
            nodi.back().Indice = i;
        }
    }

    for (std::size_t k = 1; k < nodi.size(); ++k) {
        const PuntoCedimento& p = nodi[k];
        // The code at entry 0 holds for the whole point, so the message replaces the row, label
        // included, whatever the combination.
        if (StatoPunto(p) >= 1) {
            d += TestoRTF("\\par Grafico delle pressioni non disponibile.\\par ", 18, 0, 1);
            continue;
        }
        d += TestoDatiRTF(p.Etichetta.rifilato()) + "\\tab ";
        if (!colonnaValida || !ValoriPresenti(p, c, elastico)) {
            d += "N.C.\\par ";
            continue;
        }
        // A plinth's code of combination position c sits at entry c.
        if (p.Tipo.str().compare(0, 3, "PLN") == 0 && Ha(p.CodiciErrore, c) && p.CodiciErrore[c] > 1) {
            d += "ERRORE " + std::to_string(p.CodiciErrore[c]) + "\\par ";
        } else {
            d += ValorePressione(p.CaricoNetto(c, 1), 16) + "\\tab ";
        }
        d += TestoLunghezza(p.Profondita[c], 1) + "\\tab ";
        d += VirgolaInPunto(FormattaNumero(p.RapportoTensioni[c], 3)) + "\\tab ";
        d += ValoreLunghezza(p.Cedimento[c], 16);
        if (elastico) d += "\\tab " + ValoreLunghezza(p.CedimentoLibero[c], 16);
        d += "\\par ";
    }
    d += ChiusuraRTF();
    return d;
}

std::vector<Voce> VociNodi() {
    const std::vector<PuntoCedimento>& nodi = PuntiCedimentoElemento();
    std::vector<Voce> v;
    v.reserve(nodi.size());
    for (std::size_t k = 1; k < nodi.size(); ++k) {
        v.push_back({" Nodo n. " + FormattaZeri(static_cast<double>(k), 2) + "   (" + nodi[k].Etichetta.rifilato() + ")",
                     static_cast<Long>(k)});
    }
    return v;
}

void ScriviAndamento(Long elemento) {
    AgganciVoci& a = Agganci();
    if (a.NascondiEtichette) a.NascondiEtichette();
    // Must come before PreparaComboNodi, because building the text is what refills the node
    // copies. It runs even when no panel hook is installed.
    const std::string documento = TestoAndamento(elemento);
    if (a.MostraPannello) a.MostraPannello(documento);
    PreparaComboNodi();
}

void PreparaComboNodi() {
    ListaVoci& l = Combo1();
    l.Riempi(VociNodi());
    if (l.Conta() == 0) return;
    l.Seleziona(0);
    // The hook receives the item data, 1 for the first node, and not the list index 0.
    if (Agganci().Combo1Click) Agganci().Combo1Click(l.Dato(0));
}

}  // namespace vantora::voci
