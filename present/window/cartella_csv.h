// The folder box of the CSV export's folder dialog: the folder the files go
// to, reachable with every folder above it and the other volumes.
#pragma once

#include <string>
#include <vector>

namespace vantora::ui {

struct VoceCartella {
    std::string testo;     // as the box shows it
    std::string percorso;  // the folder it stands for
};

struct ElencoCartelle {
    std::vector<VoceCartella> voci;
    int corrente = -1;  // the entry of the folder itself
};

// The entries of the box for `cartella` (a full path; "\" and "/" both
// separate its names): the root of its volume, each folder below it and the
// folder itself, every one named by its full path with "/" between names;
// then the volumes of `volumi` whose root is not among them, as given. The
// folder's own entry is the current one, so the box names it.
ElencoCartelle VociCartellaCsv(const std::string& cartella, const std::vector<VoceCartella>& volumi);

}  // namespace vantora::ui
