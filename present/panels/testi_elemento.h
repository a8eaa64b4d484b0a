// Texts of the side panels about one element, as whole RTF documents built
// from the core's run primitives (standard library only, so that the report
// and the tools can call them too):
// - the element information of the info tool (TestoInformazioniElemento),
//   Italian apart from the pile description;
// - the summary of the element being edited in the property panel
//   (TestoDatiElemento), Italian or English, with the depth check;
// - the table of the element's actions per load combination
//   (TabellaAzioniSup, TabellaAzioniPlatea, TabellaAzioniPali and the
//   document TestoAzioniElemento that picks one by kind).
//
// Every stratigraphy is looked up by its id (PosizioneStratigrafia) and its
// layers read from Mod.Strati(id, 1..NumStrati), whatever the order of the
// list. An element index outside 1..NumElementi gives an empty text and
// changes nothing.
#pragma once

#include <string>

#include "core/model.h"
#include "core/types.h"

namespace vantora {

// Kind of an element by the first three characters of its type code.
bool ElementoAPali(const Elemento& e);     // "PAL" or "PLP"
// A single-pile element: trimmed type code "PAL" or "PLP 4".
bool ElementoPaloSingolo(const Elemento& e);
// The element index is a stored element.
bool ElementoValido(Long elemento);

// The pile fields of an edit copy that hold 0 become 1: pile type, execution
// option, injection, soil type and, when `anchePalo1`, the field after the
// soil type.
void ImpostaDefaultPali(Elemento& copia, bool anchePalo1);

// Total thickness (cm, single precision from 0) of the stratigraphy with the
// id; 0 when the id has no layers in the store.
Single SpessoreStratigrafia(Long id);

// The element information: the element as stored, the pile fields with the
// defaults the property panel fills in. An element whose stratigraphy id
// matches none shows the heading "Stratigrafia corrente:" and no
// stratigraphy lines. Changes nothing: what the information tool shows is
// neither the property panel's edit copy, nor the element it edits, nor the
// reference of the assign commands.
std::string TestoInformazioniElemento(Long elemento);

// The summary of the edited element: sizes from Elementi(elemento), depth,
// pile length and diameter from Mod.CopiaElemento, the stratigraphy at
// Mod.StratigrafiaCorrente (nothing about it when the list has none there),
// and the red error when the depth or the pile tip lies below it. Changes
// nothing.
std::string TestoDatiElemento(Long elemento);

// The action tables: RTF fragments (no header, no closing). Changes nothing.
std::string TabellaAzioniSup(Long elemento);
std::string TabellaAzioniPlatea(Long elemento);
std::string TabellaAzioniPali(Long elemento);
// The document of the element's actions: the table of its kind.
std::string TestoAzioniElemento(Long elemento);

}  // namespace vantora
