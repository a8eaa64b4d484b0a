// State of the plan view and what it needs of the main window.
//
// `StatoFinestraVista` holds the main-window values that the plan view reads
// and writes (display mode, mouse tool, chosen list entry, highlighted
// element); `AzioniVista` the main-window routines that the plan view calls
// (panels, result list, overlays, pointer). Both are stand-ins until the
// main window's own state and hook table exist: the main window binds its
// routines with CollegaVistaPianta.
#pragma once

#include <functional>
#include <string>

#include "core/types.h"
#include "ui/planview/superficie.h"

namespace vantora::pianta {

// Mouse tools.
inline constexpr Integer kNessunStrumento = 0;
inline constexpr Integer kZoomPrimoAngolo = 2;
inline constexpr Integer kZoomSecondoAngolo = 3;
inline constexpr Integer kPanAttesa = 4;
inline constexpr Integer kPanTrascina = 5;
inline constexpr Integer kSelezionaElemento = 120;
inline constexpr Integer kBoxPrimoAngolo = 121;
inline constexpr Integer kBoxSecondoAngolo = 122;
inline constexpr Integer kAcquisisciProprieta = 124;
inline constexpr Integer kInformazioni = 125;

// Pointers of the picture: the cross-hair and the pan hand.
inline constexpr int kPuntatoreCroce = 2;
inline constexpr int kPuntatorePan = 99;

struct StatoFinestraVista {
    Integer TipoVista = 0;
    Integer ModoMouse = 0;
    Integer ModoMousePrecedente = 0;
    Integer VoceComboX = 0;
    Long ElementoEvidenziato = 0;
};

struct AzioniVista {
    // Panels of the side column for the element ElementoCorrente.
    std::function<void()> LeggiProp, DatiInfo, PannelloPropriet, StampaINFO, StampaSolle;
    std::function<void(const std::string& tipo)> GraficoStratigrafia;
    // Selects entry `indice` (0-based) of the result list and runs its
    // click handler.
    std::function<void(int indice)> SelezionaVoceRisultati;
    // The result overlay of a display mode (colour maps, pile plans,
    // contour map); nothing is drawn without it.
    std::function<void(Integer tipoVista)> DisegnaSovrapposizione;
    // Pointer of the picture (kPuntatoreCroce, kPuntatorePan).
    std::function<void(int codice)> CambiaPuntatore;
};

StatoFinestraVista& StatoFinestra();
AzioniVista& Azioni();

// The picture box of the plan view (nullptr: nothing is drawn).
Superficie* Picture1();
void ImpostaPicture1(Superficie* s);

}  // namespace vantora::pianta
