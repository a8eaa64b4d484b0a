// The user's folders on this platform.
#pragma once

#include <string>

namespace vantora {

// The user's home folder ($HOME); empty when it is not set.
std::string CartellaUtente();

// The user's documents folder, as `xdg-user-dir DOCUMENTS` gives it:
// XDG_DOCUMENTS_DIR of user-dirs.dirs (in $XDG_CONFIG_HOME, else
// ~/.config) with $HOME expanded; otherwise ~/Documents when it exists;
// otherwise the home folder. Never with a trailing separator (except the
// root folder itself); empty when no home folder is known.
std::string CartellaDocumenti();

// The folder of the running program (the folder of /proc/self/exe), without
// a trailing separator; the installed data lives below it ("Data"). Empty
// when it cannot be read. Tests set another folder with
// ImpostaCartellaProgramma; an empty text goes back to the program's own.
std::string CartellaProgramma();
void ImpostaCartellaProgramma(const std::string& cartella);

}  // namespace vantora
