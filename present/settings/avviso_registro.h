// The warning shown when a save of the settings dialogs could not store its
// values in the settings file.
#pragma once

#include <string>

namespace vantora::ui {

// The warning's text in the program's language: it names the settings file
// (registry.ini, with its folder) and says that the settings apply to this
// session only.
std::string TestoAvvisoRegistroNonScritto();

// `scritto` is the result of the registry routines of a save ("Salva"):
// when false, shows the warning once (warning icon, TitoloAvviso). Returns
// `scritto`. The settings in memory are left as confirmed.
bool AvvisaSeRegistroNonScritto(bool scritto);

}  // namespace vantora::ui
