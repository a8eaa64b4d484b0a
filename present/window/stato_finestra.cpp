#include "present/window/stato_finestra.h"

namespace vantora::ui {

StatoFinestraPrincipale& StatoFinestra() {
    static StatoFinestraPrincipale stato;
    return stato;
}

}  // namespace vantora::ui
