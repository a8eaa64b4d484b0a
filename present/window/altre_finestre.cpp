#include "present/window/altre_finestre.h"

#include "app/commands.h"
#include "core/model.h"
#include "core/platform/messages.h"

namespace vantora::ui {

std::string TestoFinestraNonDisponibile(const std::string& nome) {
    if (Mod.LinguaInglese != 0) return "The window " + nome + " is not yet available in this build.";
    return "La finestra " + nome + " non è ancora disponibile in questa versione.";
}

void FinestraNonDisponibile(const std::string& nome) {
    MostraMessaggio(TestoFinestraNonDisponibile(nome), "Vantora", Icona::Informazione);
}

void AzzeraStratigrafieModificate(const StratigrafieModificate& cambiate) {
    if (cambiate.superficiali) {
        Mod.FlagPortanzaSup = 0;
        Mod.FlagCedimentiSup = 0;
        Mod.FlagWinklerSup = 0;
    }
    if (cambiate.pali) {
        Mod.FlagPortanzaPali = 0;
        Mod.FlagCedimentiPali = 0;
        Mod.FlagWinklerPali = 0;
    }
}

AltreFinestre& Altre() {
    static AltreFinestre altre;
    return altre;
}

}  // namespace vantora::ui
