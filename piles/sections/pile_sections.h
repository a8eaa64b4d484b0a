// The reinforced-concrete section of every pile element: materials,
// geometry, longitudinal and transverse reinforcement and how the section
// was defined. One row per pile element, in the order of the pile-element
// list of the model; built when a model with its loads or a project archive
// is loaded, filled from the drawing program's pile files where one lists
// the element, and protected from rebuilding once the user has confirmed the
// reinforcement (Mod.ArmatureDefinite).
#pragma once

#include <string>

#include "core/platform/text.h"
#include "core/services.h"
#include "core/types.h"

namespace vantora {

// States of definition of a section.
inline constexpr Integer kSezioneNonAssegnata = 0;     // the default section
inline constexpr Integer kSezioneAssegnata = 1;        // assigned by the user
inline constexpr Integer kSezioneDaProgettazione = 2;  // read from a drawing-program pile file

// One pile section (fields in their stored order). Lengths in cm, moment in
// daN cm.
struct SezionePalo {
    Testo40 Nome;               // element name, or the name of the pile file's section
    Single Lunghezza = 0;       // pile length L
    Single Diametro = 0;        // pile diameter D
    Single Copriferro = 0;      // cover from the pile surface to the stirrups
    Single DiametroBarre = 0;   // longitudinal bars
    Single DiametroStaffe = 0;  // stirrups
    Integer Stato = 0;          // kSezione...
    Integer NumeroBarre = 0;    // longitudinal bars, evenly spaced on one circle
    Integer Calcestruzzo = 0;   // row of the concrete table, 0..10
    Integer Acciaio = 0;        // row of the steel table, 0..4
    Long NumeroElemento = 0;    // element number in the structural model; -1 in the default section
    Integer Esistente = 0;      // 1 existing material (confidence factors apply), 0 new
    Single FCCalcestruzzo = 0;  // confidence factor of the concrete
    Single FCAcciaio = 0;       // confidence factor of the steel
    Single MomentoManuale = 0;  // resisting moment typed by the user; > 0 replaces the computed one

    bool operator==(const SezionePalo&) const = default;
};

// The sections: rows 0..NumeroElementiPali; row k belongs to the element
// Mod.ElencoElementiPali[k]; row 0 belongs to no element and stays zero.
// Empty until first built.
extern Vettore<SezionePalo> SezioniPali;

// The default section: blank name, L 1000, D 60, cover 3.5, 8 bars of 1.6,
// stirrups 0.8, C20/25 (row 3), B450C (row 4), element number -1, new
// material, confidence factors 1.35, no manual moment, state 0.
SezionePalo SezionePaloDefault();

// The text shown for a state of definition; empty for an unknown state.
std::string TestoStatoSezione(Integer stato);

// Builds SezioniPali for the pile elements of the model, unless
// Mod.ArmatureDefinite is non-zero (then nothing changes): every row gets the
// default section with the element's name, number, pile diameter and length;
// then each element is looked up in the pile files of Mod.CartellaDisegni
// (sorted by name; the first file that lists it gives its section, state 2).
// A pile file that cannot be read is reported by its own message and the
// element keeps the section built from it. A missing drawings folder lists
// nothing. Fails only when the drawings folder exists but cannot be listed;
// the rows built from the elements then stay.
Esito InizializzaSezioniPali();

// Checks that the concrete class and the steel grade of a section are rows
// of their tables. The message names `origine` (the file the section came
// from) and the element.
Esito VerificaMaterialiSezione(const SezionePalo& sezione, const std::string& origine);

}  // namespace vantora
