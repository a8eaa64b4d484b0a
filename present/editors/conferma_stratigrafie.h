// The commit of the stratigraphy editor opened from the main window, on the
// path of every window that edits the job (present/settings/modifica_lavoro.h):
// the elements were reconciled with the stratigraphies as edited
// (ModificaStratigrafie), and the result families of the kinds of element
// that stand on a changed stratigraphy are cleared with one warning naming
// them. A stratigraphy's layers and soils feed every run of the elements on
// it: the shallow bearing, settlements and springs for beams, plinths and
// mats; the pile capacity, settlements and springs for piles and pile caps.
#pragma once

#include "app/commands.h"
#include "present/settings/modifica_lavoro.h"

namespace vantora::ui {

inline constexpr OggettoModifica kStratigrafie{"delle stratigrafie", "the stratigraphies"};

// The families the changed kinds of element feed.
Famiglie FamiglieStratigrafie(const StratigrafieModificate& cambiate);
// Clears those flagged done, with the warning, and takes a view of results
// back to the model (ConfermaModifica). Returns the cleared families.
Famiglie ConfermaStratigrafie(const StratigrafieModificate& cambiate);

}  // namespace vantora::ui
