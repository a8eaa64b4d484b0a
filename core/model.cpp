/*
 * Defines the global store Mod, the clearing of its calculation-done flags and the choice of the
 * bearing check's soil pressure.
 */
#include "core/model.h"

#include <algorithm>
#include <cmath>

namespace vantora {

Modello Mod;

void AzzeraFlagCalcoli() {
    Mod.FlagWinklerSup = 0;
    Mod.FlagPortanzaSup = 0;
    Mod.FlagCedimentiSup = 0;
    Mod.FlagWinklerPali = 0;
    Mod.FlagPortanzaPali = 0;
    Mod.FlagCedimentiPali = 0;
}

Single PressioneMassimaPortanza(const Elemento& el, const CombElemento& a) {
    const std::string genere = el.Genere();
    if (genere != "TRV" && genere != "PLN") return std::fabs(a.TTmax);
    // TTmin -3 and TTmax -1 give 3.
    return std::max(std::fabs(a.TTmin), std::fabs(a.TTmax));
}

}  // namespace vantora
