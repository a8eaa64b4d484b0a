// Reading of the structural model that the structural program leaves in
// "geot.geo": header settings, beams on soil, plinths, single piles, pile
// caps and the mat mesh, with or without the load combinations.
//
// Both readings replace the model: they work under a Transazione and keep
// what they read only when the whole file was read and the model completed
// (mat elements built, base levels turned into depths, single piles under
// beams and mats settled). A failure leaves model and settings as they were
// and is returned naming the file and the line.
//
// A beam's extent may give the ends of its axis or two opposite corners of
// its rectangle; both become the axis along its nodes (AsseTrave,
// core/outlines.h).
//
// After a successful reading the user is told, in one message, which
// elements name a stratigraphy that does not exist (they take the first
// stratigraphy), and in another which beams have an extent that is neither
// form (kept as the axis ends), each with the file and the line; the reading
// with combinations then sets the design approach and warns when approach 1
// meets the 2018 code.
#pragma once

#include <string>
#include <vector>

#include "core/services.h"
#include "core/types.h"

namespace vantora {

// Reads "geot.geo" with its load combinations (launch modes 3 and 4).
Esito LeggiGeot(const std::string& percorso);

// Reads "geot.geo" without load combinations (launch mode 2): same model,
// no combination data, CombElementi untouched unless the file has mats.
Esito LeggiGeotGeometria(const std::string& percorso);

// An element that names a stratigraphy that does not exist: its name and
// the id it names.
struct StratigrafiaMancante {
    std::string elemento;
    Long id = 0;
};
// "I seguenti elementi indicano una stratigrafia inesistente; è stata loro
// assegnata la prima stratigrafia" with its name, then one line (CR) per
// element with the id it named, at most 20 and a count of the others. The
// project archive reader says the same of its elements.
std::string TestoStratigrafieMancanti(const std::vector<StratigrafiaMancante>& mancanti);

// Wires ElencaMacroPlatee into the core's services (the element lists and
// the text archive reader call it).
void CollegaServiziGeot();

}  // namespace vantora
