// The side panels on the main window's widgets: the property grid, the
// buttons "Setta riferimento", "Applica" and the close button, the summary
// and information boxes, the action table box and the soil column. The
// rules and texts are Qt-free (pannello_proprieta.h, testi/testi_elemento.h,
// grafico_stratigrafia.h); this file assigns them to the widgets and wires
// the side-panel entries of Altre(), which the plan view's clicks call.
#pragma once

namespace vantora::ui {

class FrmMain;

// Wires the entries LeggiProp, PannelloPropriet, DatiInfo, StampaINFO,
// StampaSolle and GraficoStratigrafia and the panel's buttons and grid
// notifications to the window. ScollegaPannelli restores the defaults.
void CollegaPannelli(FrmMain& finestra);
void ScollegaPannelli();

// Makes every later load of a project (the Open command's flow) first mark
// the edit copy as belonging to no element. Call once the load flow is wired.
void SeguiCaricamenti();

}  // namespace vantora::ui
