// Shared state of the main window that the dispatch, the enable rules, the
// layout, the plan view and the result panels read and write. Qt-free: the
// rules that read it are tested without a display.
#pragma once

#include <string>

#include "core/types.h"

namespace vantora::ui {

struct StatoFinestraPrincipale {
    // Result view shown (0 the model alone; the values set by the result
    // commands of the dispatch, 1 to 35).
    Integer TipoVista = 0;
    // Panel state of the side column, 0 to 9 (2 unused): what the side
    // column shows and how it is laid out.
    Integer StatoPannello = 0;
    // Mouse tool of the plan view: 0 none, 120 select, 121..123 box select
    // (gesture phases), 124 acquire properties, 125 element information,
    // and the zoom-window and pan tools of the plan view.
    Integer ModoMouse = 0;
    // The element the information tool shows (set by its click on the plan
    // view): never the element the property panel edits (ElementoCorrente)
    // nor the reference of the assign commands. 0 none.
    Long ElementoInformazioni = 0;
    // Advanced commands: forced to 0 at every load of the window.
    Integer ComandiAvanzati = 0;
    // Folder proposed to (and chosen in) the CSV export folder dialog.
    std::string CartellaEsportaCSV;
    // Which elastic settlement map the map routine draws: 1 lateral
    // expansion restrained, 0 free.
    Integer MappaEspansioneImpedita = 0;
    // Screen twips per pixel in x, rounded: 15 on this platform (a pixel is
    // a logical pixel of the toolkit).
    Integer TwipsPerPixelX = 15;
};

// The state in use: one per program. Tests reset it with
// StatoFinestra() = StatoFinestraPrincipale{}.
StatoFinestraPrincipale& StatoFinestra();

}  // namespace vantora::ui
