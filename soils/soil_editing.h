// What the stratigraphy editor and the soils database window do to the soils
// of the store: applying the panel to a soil (and to the layers that carried
// it), the groundwater level, a database soil added to a stratigraphy's
// archive, and the description of a database soil.
#pragma once

#include <string>
#include <vector>

#include "core/model.h"
#include "core/physical_ranges.h"
#include "core/services.h"
#include "soils/soil_panel.h"

namespace vantora {

// --- Applying the panel ------------------------------------------------------

struct EsitoApplica {
    bool scritto = false;      // the soil was written
    bool modificato = false;   // the editor's data changed (StratigrafieModificate)
    std::vector<Long> strati;  // layers of the current stratigraphy that took the new copy
    std::string testoNodo;     // new text of the soil's tree node
};

// Stratigraphy editor: the panel into archive soil p.terrenoSelezionato of the
// current stratigraphy. Nothing happens with an empty name (blanks only are
// none) or no soil chosen (terrenoSelezionato below 1). The layers whose copy
// of their soil was identical (all 204 bytes) to the soil before the change
// take the new soil whole (their code and origin stay); the list of layers
// has no bound.
// `modificato` only when the soil changed: the panel applied as it shows the
// soil is no change. With a red box: the message of ScriviPannelloInTerreno,
// nothing written.
EsitoApplica ApplicaTerrenoArchivio(PannelloTerreno& p);

// Soils database window: the panel into Mod.TerreniDatabase at
// p.terrenoSelezionato. With no soil chosen (0) nothing happens, so the blank
// record at position 0 is never written.
EsitoApplica ApplicaTerrenoDatabase(PannelloTerreno& p);

// --- Groundwater level ---------------------------------------------------------

struct EsitoFalda {
    std::string testo;         // what the level box shows afterwards
    bool modificato = false;   // the editor's data changed
    bool ridisegna = false;    // the column is redrawn
};

// The groundwater switched on (`attiva`) or off for stratigraphy s: off gives
// -1 and an empty box; on keeps a level of 0 or more, else starts at 0.
// Always modifies and redraws.
EsitoFalda CambiaFalda(Stratigrafia& s, bool attiva);

// The level a box takes: from the ground surface (0) down to the physical
// range of a water-table depth (core/physical_ranges.h).
inline constexpr IntervalloFisico kIntervalloQuotaFaldaDigitata{"quota della falda", "water-table depth", 0.0,
                                                                kLunghezzaMassimaCm, "cm"};

// The level typed in the box committed (Enter, leaving the box, the editor's
// own commits) while the groundwater is on: a text that is not a number
// (NumeroDigitato: a word, an empty box) or a value outside
// kIntervalloQuotaFaldaDigitata is refused (the box shows the stored level
// again, nothing else); otherwise the value is stored and shown with one
// decimal, the column redrawn, and the editor marked modified only when the
// value changed. With the groundwater off nothing happens (the box text is
// kept). The box's own text for the stored level (a level held with more
// decimals than the box shows) keeps the level as it is.
EsitoFalda ConfermaQuotaFalda(Stratigrafia& s, const std::string& testo, bool attiva);

// True when `testo` is what a box showing `valore` with one decimal reads
// (blanks around it and a decimal comma allowed): confirming it is no change.
bool TestoMostratoDi(const std::string& testo, Single valore);

// --- A database soil into a stratigraphy's archive -----------------------------

struct EsitoAggiunta {
    bool aggiunto = false;
    bool modificato = true;   // set also when the soil is refused
    Long posizione = 0;       // archive position of the new soil
    Long colore = 0;          // its colour index
    std::string testoNodo;    // its archive-tree node text
    std::string messaggio;    // refused for a limit: the message shown
};

// Database soil `terrenoDatabase` (1-based) dropped on the archive of the
// current stratigraphy (Mod.StratigrafiaCorrente). An archive soil equal to
// it but for the code: nothing added, no message. A clashing code is kept;
// the colour is then one above the highest in use (archive colours and the
// last database colour), otherwise the database soil's own colour. The
// archive tables grow through RidimensionaTerreniArchivio, the colour table
// to at least ids 0..1000 by soils 0..50. The origin is the database soil's
// origin for a database built from stratigraphies ("==> "), otherwise the
// database name. An archive that would pass 32767 soils is refused with a
// message naming the limit (shown). The soil enters the archive as the
// readers of the stratigraphies read it (TerrenoDiStratigrafia): an undrained
// soil of the database with a friction angle enters with 0.
EsitoAggiunta AggiungiTerrenoArchivio(Long terrenoDatabase);

// --- Description of a database soil ---------------------------------------------

// Captions of the soil panel in the language in use.
struct DidascaliePannello {
    std::string comportamento;       // frame of the behaviour options
    std::string attritoNegativo;     // negative-friction box
    std::array<std::string, kNumeroCaselle> etichette;  // Label8(0..10), by label index
};
DidascaliePannello DidascalieTerreno(bool inglese);

// The lines that describe database soil k (Mod.TerreniDatabase), numbers in
// the regional decimal separator (FormattaNumeroLocale).
std::vector<std::string> DescriviTerrenoDatabase(Long k, const DidascaliePannello& didascalie);

}  // namespace vantora
