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

// The folder of the running program (the executable's folder, from
// /proc/self/exe), without a trailing separator; empty when it cannot be
// found. The installed data lie under it ("Data").
std::string CartellaProgramma();

// Makes CartellaProgramma give `cartella` (tests); an empty text goes back
// to the executable's own folder.
void ImpostaCartellaProgramma(const std::string& cartella);

}  // namespace vantora
