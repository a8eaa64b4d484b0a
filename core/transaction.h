// Staged loading: a reader works on the model store and the settings in
// place, but a failure must leave them as they were. A Transazione takes a
// copy at the start and puts it back unless the reader confirms that the
// whole file was read.
#pragma once

#include "core/model.h"
#include "core/settings.h"

namespace vantora {

class Transazione {
public:
    Transazione() : mod_(Mod), imp_(Imp) {}
    ~Transazione() {
        if (!confermata_) {
            Mod = std::move(mod_);
            Imp = std::move(imp_);
        }
    }
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;

    // The whole file was read: keep what the reader left.
    void Conferma() { confermata_ = true; }

private:
    Modello mod_;
    Impostazioni imp_;
    bool confermata_ = false;
};

}  // namespace vantora
