// Loads the example job (data/examples/Esempio_data/geo) in-process as the
// start-up does for an exchange folder: settings, "stra.geo", "geot.geo",
// the lists and the element outlines. For the plan-view tests, the
// screenshots and the benchmarks.
#pragma once

#include <filesystem>
#include <string>

#include "app/wiring.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/registry.h"
#include "core/results.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/store.h"
#include "exchange/geot.h"
#include "exchange/stra_geo.h"

namespace vantora::pianta::test {

// The example folder: $VANTORA_EXAMPLES or the source tree's data/examples.
inline std::filesystem::path CartellaEsempi() {
    if (const char* e = std::getenv("VANTORA_EXAMPLES")) return e;
    return std::filesystem::path(VANTORA_SORGENTI) / "data" / "examples";
}

// Empty message on success, else what failed.
inline std::string CaricaEsempio() {
    const std::filesystem::path geo = CartellaEsempi() / "Esempio_data" / "geo";
    Mod = Modello{};
    Ris = Risultati{};
    Imp = Impostazioni{};
    InizializzaDati();
    LeggiImpostazioni();
    Mod.NomeLavoro = "Esempio";
    Mod.ModoInterazione = 2;
    Mod.PercorsoStraGeo = (geo / "stra.geo").string();
    CollegaTuttiServizi();
    if (const Esito e = LeggiStraGeo(Mod.PercorsoStraGeo); !e) return e.messaggio;
    if (const Esito e = LeggiGeot((geo / "geot.geo").string()); !e) return e.messaggio;
    ElencaCombinazioni();
    ElencaElementi();
    Mod.CartellaScambio = geo.string() + "/";
    if (Serv().Bordi) Serv().Bordi();
    return {};
}

}  // namespace vantora::pianta::test
