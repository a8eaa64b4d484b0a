#include "app/wiring.h"

#include "exchange/handback.h"

namespace vantora {

void CollegaTuttiServizi() {
    // Each subsystem adds its own wiring call here.
    CollegaServiziScambio();
}

}  // namespace vantora
