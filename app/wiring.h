// Wires the services that the core reaches upward (the macro-mats, the
// element outlines) and the calculation kinds of the calculation window. The
// start-up calls the readers itself (app/startup.h).
#pragma once

namespace vantora {

void CollegaTuttiServizi();

}  // namespace vantora
