// The hold on the exchange folder: one Vantora process (the desktop program
// or the tool) works on a folder at a time. The hold is a lock the kernel
// keeps on the folder itself (nothing is written into it) and releases
// however the process ends.
#pragma once

#include <string>

namespace vantora {

enum class PresaCartella {
    Presa,      // held by this process from now on
    Occupata,   // another process holds it
    NonBloccabile,  // the folder cannot be locked here (not opened, a file
                    // system without locks): the work goes on without the hold
};

// Takes the hold on `cartella` (as the program names it; "\\" or "/"; empty
// is the current folder) for the rest of the process. The folder this
// process already holds is taken again at once; another one releases the
// previous hold.
PresaCartella PrendiCartella(const std::string& cartella);

// Releases the hold this process has, if any.
void RilasciaCartella();

}  // namespace vantora
