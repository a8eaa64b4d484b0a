// The soils database rebuilt from the soils archives of all stratigraphies:
// equal soils are merged inside each archive and across archives, the
// distinct soils are sorted and numbered job-wide, every archive soil and
// layer takes the code of its soil, and the soils of the loaded database that
// no stratigraphy uses are appended.
#pragma once

#include "core/model.h"
#include "core/services.h"
#include "core/transaction.h"
#include "core/types.h"

namespace vantora {

// Origin name (the database a soil came from) of each soil of
// Mod.TerreniDatabase, same positions (0 blank).
extern Vettore<Testo40> OrigineTerreniDatabase;

// Colour index (into Mod.TavolozzaColori) of each archive soil, by
// stratigraphy id and soil position: at least ids 0..1000 by soils 0..50,
// grown to the store's ids and soil counts when they go beyond.
extern Matrice<Long> ColoreTerreniArchivio;

// Soils in the working list are counted with 16 bits.
inline constexpr Long kMassimoTerreniDatabase = 32767;

// Merges the soils of all stratigraphies and rebuilds Mod.TerreniDatabase,
// Mod.NumTerreniDatabase, OrigineTerreniDatabase, Mod.ColoriTerreniDatabase
// and ColoreTerreniArchivio. When Mod.NomeDatabaseTerreni is "Anonimo" the
// loaded database takes no part. Traps nothing: an inconsistent store
// (std::out_of_range) or too many soils (std::length_error) reaches the
// caller; the two tables of this header are only replaced once the merge has
// succeeded.
void DatabaseTerreniDaStratigrafia();

// All or nothing over the model store, the settings and the two tables of
// this header: unless confirmed, they are put back as they were when the
// object was made. Every caller that can fail part-way through a load or a
// merge works inside one.
class TransazioneTerreni {
public:
    TransazioneTerreni() : origini_(OrigineTerreniDatabase), colori_(ColoreTerreniArchivio) {}
    ~TransazioneTerreni() {
        if (!confermata_) {
            OrigineTerreniDatabase = std::move(origini_);
            ColoreTerreniArchivio = std::move(colori_);
        }
    }
    TransazioneTerreni(const TransazioneTerreni&) = delete;
    TransazioneTerreni& operator=(const TransazioneTerreni&) = delete;
    void Conferma() {
        modello_.Conferma();
        confermata_ = true;
    }

private:
    Transazione modello_;
    Vettore<Testo40> origini_;
    Matrice<Long> colori_;
    bool confermata_ = false;
};

// The first step of the merge on one stratigraphy: equal soils of its
// archive (codes aside) become one, the first; the layers that used a later
// one take it, the soils after it move down with their origin names and
// colours, and NumTerreni goes down. Returns the number of soils removed.
Long UnisciTerreniUguali(Stratigrafia& s);

// The merge for the editors' commands (a stratigraphy archive just opened,
// the synchronise command): DatabaseTerreniDaStratigrafia inside one
// TransazioneTerreni. The merge changes the archives and the layers before it
// can fail at its 32767-soil bound, so it never runs bare there. On failure
// the store, the settings and the two tables are as they were and the result
// carries the message naming the limit (Italian or English by
// Mod.LinguaInglese); nothing is shown.
Esito UnisciTerreniStratigrafie();

}  // namespace vantora
