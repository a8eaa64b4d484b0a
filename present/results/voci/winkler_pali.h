// The results panel of the pile Winkler view: the characteristic values of
// one pile of a pile element and the table of its Winkler constants by
// depth, then the pile in its stratigraphy with the K diagrams on the graph
// area. Italian texts only.
#pragma once

#include <string>

#include "core/types.h"

namespace vantora::voci {

// The RTF document of pile `palo` (from 1) of the pile element at
// `posizione` of the pile element list. Hides the Ko, Kv and stress
// read-out labels; when the element has Winkler results, draws the graph
// area (DisegnaPaloStratigrafia, DisegnaDiagrammiK). Without results (no
// pile Winkler run on this model, no depth point, a profile the archive did
// not keep) the document holds the heading alone and the graph area keeps
// its picture.
std::string ScriviWinklerPali(Long posizione, Long palo);

}  // namespace vantora::voci
