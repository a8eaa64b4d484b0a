#include "app/wiring.h"

#include "core/outlines.h"
#include "core/services.h"
#include "exchange/handback.h"
#include "piles/capacity/pile_run.h"

namespace vantora {

void CollegaTuttiServizi() {
    // Each subsystem adds its own wiring call here.
    CollegaServiziScambio();
    CollegaCurvePali();
    // Element outlines after every load, in both programs, so that an archive
    // saved headless carries the same corners as one saved by the desktop.
    Serv().Bordi = [] { Bordi(); };
}

}  // namespace vantora
