// State of the plan view and what it needs of the main window.
//
// The display mode `TipoVista` and the mouse tool `ModoMouse` live in the
// main window's state (ui::StatoFinestra()); `StatoFinestraVista` holds the
// plan view's own part of the window state (the tool to return to, the
// chosen result-list entry, the highlighted element). `AzioniVista` holds
// the routines the plan view calls that have no entry in the main window's
// table of other windows: the result list's pick, the result overlays and
// the pointer; the side panels go to ui::Altre(). The main window binds
// everything with CollegaVistaPianta.
#pragma once

#include <functional>
#include <string>

#include "core/model.h"
#include "core/types.h"
#include "present/planview/superficie.h"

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
    Integer ModoMousePrecedente = 0;
    // Item data of the chosen entries of the result selectors (their
    // meaning depends on the display mode); full width, since a list may
    // hold more than 32767 elements.
    Long VoceComboX = 0;
    Long VoceComboY = 0;
    Long ElementoEvidenziato = 0;
};

struct AzioniVista {
    // Selects entry `indice` (0-based) of the result list and runs its
    // click handler.
    std::function<void(int indice)> SelezionaVoceRisultati;
    // The result overlay of a display mode (colour maps, pile plans,
    // contour map); nothing is drawn without it.
    std::function<void(Integer tipoVista)> DisegnaSovrapposizione;
    // Pointer of the picture (kPuntatoreCroce, kPuntatorePan).
    std::function<void(int codice)> CambiaPuntatore;
};

StatoFinestraVista& StatoPianta();
AzioniVista& AzioniPianta();

// The picture box of the plan view (nullptr: nothing is drawn).
Superficie* Picture1();
void ImpostaPicture1(Superficie* s);

// True for an element index the model holds (1..NumElementi, within its
// table).
inline bool ElementoValido(Long i) { return i >= 1 && i <= Mod.NumElementi && i <= Mod.Elementi.limite(); }

}  // namespace vantora::pianta
