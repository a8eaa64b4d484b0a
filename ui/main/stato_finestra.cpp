/*
 * Keeps one window state for the whole program, built on first use.
 */
#include "ui/main/stato_finestra.h"

namespace vantora::ui {

StatoFinestraPrincipale& StatoFinestra() {
    static StatoFinestraPrincipale stato;
    return stato;
}

}  // namespace vantora::ui
