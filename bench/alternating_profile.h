// The soil profile shared by the run benchmarks: one stratigraphy (id 1) of
// layers of equal thickness alternating a drained sand-like soil (phi 32,
// c 0.02) and an undrained clay (cu 0.8), groundwater at 300 cm.
#pragma once

#include <string>

#include "core/model.h"

namespace vantora::bench {

inline Terreno SuoloAlternato(Long codice, Long comportamento, Single phi, Single c, Single cu) {
    Terreno t;
    t.Codice = codice;
    t.Nome = "Terreno " + std::to_string(codice);
    t.Comportamento = comportamento;
    t.Gamma = 0.0018f;
    t.GammaSat = 0.002f;
    t.Phi = phi;
    t.C = c;
    t.Cu = cu;
    t.E = comportamento == 1 ? 80.0f : 300.0f;
    t.Nu = comportamento == 1 ? 0.45f : 0.3f;
    t.Alfa = comportamento == 1 ? 0.5f : 1.0f;
    return t;
}

// Replaces the model's stratigraphies with the alternating profile.
inline void StratigrafiaAlternata(Long strati, Single spessore) {
    const Terreno suoli[2] = {SuoloAlternato(1, 2, 32, 0.02f, 0), SuoloAlternato(2, 1, 0, 0, 0.8f)};
    Mod.NumStratigrafie = 1;
    Mod.MaxIdStratigrafie = 1;
    Mod.Stratigrafie.ridimensiona(1);
    Mod.Stratigrafie[0] = Stratigrafia{1, "Alternanze", 300, strati, 2};
    Mod.Strati.ridimensiona(1, strati);
    Mod.TerreniArchivio.ridimensiona(1, 2);
    Mod.TerreniArchivio(1, 1) = suoli[0];
    Mod.TerreniArchivio(1, 2) = suoli[1];
    for (Long k = 1; k <= strati; ++k) {
        Strato& s = Mod.Strati(1, k);
        s.Spessore = spessore;
        s.Terreno = suoli[(k - 1) % 2];
        s.CodiceTerreno = s.Terreno.Codice;
    }
}

}  // namespace vantora::bench
