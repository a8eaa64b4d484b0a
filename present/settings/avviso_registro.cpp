#include "present/settings/avviso_registro.h"

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/platform/registry_store.h"

namespace vantora::ui {

std::string TestoAvvisoRegistroNonScritto() {
    const std::string file = PercorsoRegistro().string();
    if (Mod.LinguaInglese != 0)
        return "The settings could not be saved in the settings file\n" + file +
               "\n\nThe settings apply to this session only.";
    return "Non \xC3\xA8 stato possibile salvare le impostazioni nel file\n" + file +
           "\n\nLe impostazioni valgono solo per questa sessione.";
}

bool AvvisaSeRegistroNonScritto(bool scritto) {
    if (!scritto) MostraMessaggio(TestoAvvisoRegistroNonScritto(), TitoloAvviso(), Icona::Avviso);
    return scritto;
}

}  // namespace vantora::ui
