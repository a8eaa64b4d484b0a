#include "core/model.h"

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

}  // namespace vantora
