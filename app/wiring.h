// Wires the services of every subsystem (exchange readers, calculation kinds,
// project archive) into the start-up and the calculation window.
#pragma once

namespace vantora {

void CollegaTuttiServizi();

}  // namespace vantora
