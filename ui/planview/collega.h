// The binding of the plan view to the main window: the picture box, the
// main window's routines, the redraw service of the core and the mouse of
// the picture. One call when the main window is built; the wheel is hooked
// by the main window's load (AgganciaRotellina) as before.
#pragma once

#include <QWidget>

#include "ui/planview/riquadro.h"
#include "ui/planview/esporta.h"
#include "ui/planview/stato.h"

namespace vantora::pianta {

// Makes `picture1` the plan view: its surface becomes Picture1(), its mouse
// events run the tools and the hover, `azioni` the main-window routines
// (a pointer hook left empty sets the picture's own cursor),
// Serv().DisegnaPianta redraws the plan, and the outline pass after every
// load also forgets the highlighted element. The picture's background
// follows Imp.ColoreSfondo at each redraw.
void CollegaVistaPianta(QWidget* finestraPrincipale, RiquadroPianta* picture1, AzioniVista azioni = {});
void ScollegaVistaPianta();

// The picture export command (id 167) on the plan view's persistent image.
void ComandoEsportaImmagine(QWidget* finestraPrincipale, const DialogoSalvataggio& dialogo);

}  // namespace vantora::pianta
