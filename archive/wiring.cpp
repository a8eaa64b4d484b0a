/*
 * Installs the archive's read and save callbacks in the service table; the save callback only
 * forwards its path.
 */
#include "archive/wiring.h"

#include "archive/binary_archive.h"
#include "archive/save.h"
#include "core/services.h"

namespace vantora {

void CollegaServiziArchivio() {
    CollegaLetturaArchivio();
    Serv().SalvaArchivio = [](const std::string& percorso) { return SalvaArchivioSu(percorso); };
}

}  // namespace vantora
