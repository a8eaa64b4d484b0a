#include "exchange/handback.h"

#include "core/model.h"
#include "exchange/geot.h"
#include "exchange/risu_geo.h"
#include "exchange/stra_geo.h"

namespace vantora {

void CollegaServiziScambio() {
    CollegaServiziGeot();
}

std::string PercorsoAccantoStraGeo(const std::string& nome) {
    const std::string& p = Mod.PercorsoStraGeo;
    return (p.size() >= 8 ? p.substr(0, p.size() - 8) : std::string()) + nome;
}

std::vector<FileConsegnato> ScriviFileUscita() {
    std::vector<FileConsegnato> scritti;
    const auto scrivi = [&](const std::string& file, auto&& scrittore) { scritti.push_back({file, scrittore()}); };
    switch (Mod.ModoInterazione) {
        case 1:
            scrivi("stra.geo", [] { return ScriviStraGeo(); });
            break;
        default:
            break;
    }
    return scritti;
}

}  // namespace vantora
