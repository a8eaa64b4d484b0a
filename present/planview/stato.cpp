/*
 * Keeps the plan view's shared state: two statics built at first use, and a picture pointer, null
 * until set.
 */
#include "present/planview/stato.h"

namespace vantora::pianta {

namespace {
Superficie* picture1 = nullptr;
}

StatoFinestraVista& StatoPianta() {
    static StatoFinestraVista s;
    return s;
}

AzioniVista& AzioniPianta() {
    static AzioniVista a;
    return a;
}

Superficie* Picture1() { return picture1; }
void ImpostaPicture1(Superficie* s) { picture1 = s; }

}  // namespace vantora::pianta
