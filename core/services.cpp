/*
 * Holds the process-wide table of hooks, empty until a host assigns them.
 */
#include "core/services.h"

namespace vantora {

Servizi& Serv() {
    static Servizi servizi;
    return servizi;
}

}  // namespace vantora
