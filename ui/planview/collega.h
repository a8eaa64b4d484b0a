// The binding of the plan view to the main window: one call when the main
// window loads (its step that makes Picture1 the plan's surface). It makes
// the picture box the plan view's surface, runs the tools and the hover on
// its mouse events, fills the plan-view entries of the main window's table
// of other windows (fits, zoom steps, zoom window, pan, redraw, wheel hook,
// "Seleziona per quota", picture export) and makes the outline pass after
// every load also forget the highlighted element.
#pragma once

#include <QWidget>

#include "present/planview/esporta.h"
#include "ui/planview/riquadro.h"
#include "present/planview/stato.h"

namespace vantora::pianta {

// `azioni`: the result list's pick, the result overlays and the pointer
// (a pointer hook left empty sets the picture's own cursor).
void CollegaVistaPianta(QWidget* finestraPrincipale, RiquadroPianta* picture1, AzioniVista azioni = {});
void ScollegaVistaPianta();

// The picture export command on the plan view's persistent image, through
// the given save dialog (the main window uses DialogoSalvataggioComune()).
void ComandoEsportaImmagine(const DialogoSalvataggio& dialogo);

}  // namespace vantora::pianta
