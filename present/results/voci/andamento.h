// The settlement table per node of the single-element settlement view: one
// row per settlement point of the chosen shallow element for the chosen
// settlement combination, the working copy of the element's nodes and the
// node list. Qt-free.
#pragma once

#include <string>
#include <vector>

#include "core/results.h"
#include "core/types.h"
#include "present/results/voci/selettori.h"

namespace vantora::voci {

// The nodes of the element last tabulated: entry 0 an empty record, entries
// 1..n copies of its points in Ris.PuntiCedimento order, points labelled
// "DIS..." left out; each copy's Indice is the point's index in
// Ris.PuntiCedimento.
std::vector<PuntoCedimento>& PuntiCedimentoElemento();

// Rebuilds PuntiCedimentoElemento for `elemento` in one pass over the
// points and returns the table's RTF document for the combination at
// 0-based position VoceComboY of CmbCedimenti. A combination the element
// or a point has no value for gives an "N.C." cell or row.
std::string TestoAndamento(Long elemento);

// The node list: " Nodo n. " + k "00" + "   (" + trimmed label + ")",
// item data k.
std::vector<Voce> VociNodi();

// Hides the read-out labels, shows TestoAndamento(elemento) in the results
// panel and fills the node list (PreparaComboNodi).
void ScriviAndamento(Long elemento);

// Fills Combo1 with VociNodi(), selects the first node and runs the node
// click once; with no node nothing is selected or run.
void PreparaComboNodi();

}  // namespace vantora::voci
