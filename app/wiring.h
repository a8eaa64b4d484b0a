// Wires the services that the core reaches upward (the macro-mats, the
// element outlines) and the pile run's load-settlement curves. The
// calculation kinds are the table in app/run_calculation.h; the start-up
// calls the readers itself (app/startup.h).
#pragma once

namespace vantora {

void CollegaTuttiServizi();

}  // namespace vantora
