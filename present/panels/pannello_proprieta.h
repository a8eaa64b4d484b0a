// The property panel without Qt: the captions, the description of the grid
// built from the edit copy, and what each notification of the grid and each
// button of the panel does to the model. The widgets (the grid, the buttons,
// the chart and the summary box) bind to it in pannelli_qt.
//
// The edit copy belongs to the model only after an acquisition or an
// information click: before that (at start-up and after every load)
// "Applica" and "Setta riferimento" do nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/model.h"
#include "core/types.h"
#include "present/settings/modifica_lavoro.h"

namespace vantora::ui {

// Caption number 1..34 in the language of Mod.LinguaInglese (32..34 Italian
// in both); any other number gives "".
std::string TextPanel(Integer numero);

// One row of the grid.
struct RigaGriglia {
    enum class Genere { Categoria, Testo, Lista, Spunta };
    Genere genere = Genere::Testo;
    int id = 0;                 // items only
    std::string titolo;
    std::string testo;          // text items
    std::vector<std::pair<std::string, int>> voci;  // list entries
    int numero = 0;             // list value
    bool spunta = false;        // check value
    std::string pulsante;       // in-place button caption ("" none)
    int idPulsante = 0;
};

// The rows of the grid, in order, from Mod.CopiaElemento, Mod.RiferimentoPalo
// and Mod.StratigrafiaCorrente.
std::vector<RigaGriglia> RigheGriglia();
// The text an item shows for the copy's current value (the one a refused
// edit puts back).
std::string TestoVoce(int id);

// Reads ElementoCorrente into the edit copy (pile defaults, RiferimentoPalo,
// StratigrafiaCorrente); an element whose stratigraphy id matches none
// takes the first of the list, in the copy too. Nothing when the index is
// outside the elements.
void LeggiProp();
// The copy's stratigraphy id and name follow the entry at
// StratigrafiaCorrente (nothing when the list has no entry there).
void AllineaCopiaStratigrafia();
// Marks the copy as read from the model (LeggiProp does it) or as belonging
// to no element (every load).
void CopiaLetta(bool si);
bool CopiaDelModello();

// What the window does after a notification.
enum class DopoModifica { Niente, Aggiorna /* chart and summary */, Ricostruisci /* the grid */ };

// ValidateEdit: reads the text as a number and stores it when its test
// passes; otherwise the text becomes the item's current value. A word or an
// empty text is refused (never read as 0), and the lengths (depth, bulb,
// free length) lie in their physical range (core/physical_ranges.h). The
// item's own text as shown (TestoVoce) is nothing typed: the value is kept
// whole, not read back from its rounded text.
DopoModifica ConvalidaVoce(int id, std::string& testo);
// The same; `rifiuto` gets the message of a refused text, as the settings
// dialogs word it (CampoNonValido: the item's caption, the text as typed and
// what the item admits), empty when the text was taken or was the item's
// own text left as it was.
DopoModifica ConvalidaVoce(int id, std::string& testo, std::string& rifiuto);
// ValueChanged of a list item with the chosen entry's number.
DopoModifica CambiaVoce(int id, int numero);
// InplaceButtonDown: " Auto " of the bulb diameter (7) or of the axial group
// efficiency (24).
DopoModifica PremiPulsante(int id);

// "Setta riferimento": RiferimentoProprieta := -1. False (and nothing done)
// when the copy belongs to no element.
bool SettaRiferimento();
// After the stratigraphies were edited: the copy's stratigraphy header
// becomes the current header of the stratigraphy with its id; when none has
// it (deleted), the header of the element it was read from, or else the
// first stratigraphy; StratigrafiaCorrente its position. True when the copy
// belongs to an element (the panel is to be rebuilt).
bool RiallineaStratigrafiaCopia();
// What the user of the panel changed, as the warning of "Applica" names it.
inline constexpr OggettoModifica kProprietaElemento{"delle propriet\xc3\xa0 dell'elemento", "the element properties"};
// The result families an element's properties feed: the pile run's for a
// pile or pile cap, the shallow runs' for the others.
Famiglie FamiglieElemento(const Elemento& e);

// "Applica": its stratigraphy header first brought up to date
// (RiallineaStratigrafiaCopia: an element never receives a stratigraphy that
// does not exist, nor a header other than its stratigraphy's); when a
// property the panel edits differs from the element's, the copy over
// Elementi(ElementoCorrente), the warning of launch mode 3, and the result
// families of the element's kind cleared with the warning that names them
// (ConfermaModifica). A copy equal to the element in those properties
// changes nothing, clears nothing and says nothing; the element of a pile
// is compared with its defaults filled as LeggiProp fills the copy's, so
// that a default the panel only filled in is no change (a change writes
// the copy, defaults included). False (nothing done) when the copy belongs
// to no element.
bool Applica();
// The text of the warning of launch mode 3 (three lines joined by CR), in
// the program's language.
std::string TestoAvvisoApplica();

}  // namespace vantora::ui
