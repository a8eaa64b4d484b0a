// Rules and texts of the load-combination choice (FrmComb): which of the 16
// slots of the bearing and the settlement tables take part in the checks.
#pragma once

#include <array>
#include <string>

#include "core/types.h"

namespace vantora::ui {

inline constexpr int kNumeroSlot = 16;
using TabellaSlot = std::array<Integer, kNumeroSlot>;

// Captions in the program's language (Mod.LinguaInglese).
std::string TitoloFrmComb();
std::string DidascaliaColonnaPortanza();   // Frame1(0)
std::string DidascaliaColonnaCedimenti();  // Frame1(1)
std::string DidascaliaAnnullaFrmComb();    // Command4
// The caption of slot 0..15 (only slots 0 and 1 change with the language).
std::string DidascaliaSlot(int slot);
// The default buttons: "Default DM 96", "Default DM 2008 NTC", "Default DM 2018 NTC".
std::string DidascaliaDefault(int pulsante);
// The code of practice whose defaults a default button loads: 0, 4, 6.
Integer CodiceDefault(int pulsante);

std::string TestoAvvisoPortanza();
std::string TestoAvvisoCedimenti();

// A slot shows ticked for any value other than 0 (the tables hold 0 or 1;
// another value comes only from a damaged project archive).
inline bool SlotSpuntato(Integer valore) { return valore != 0; }

// The window's boxes: its edit copy of the two slot tables.
struct CaselleCombinazioni {
    std::array<bool, kNumeroSlot> portanza{};
    std::array<bool, kNumeroSlot> cedimenti{};
    bool operator==(const CaselleCombinazioni&) const = default;
};
// The boxes as the job's tables tick them, at the opening and when a job is
// loaded under the open window.
CaselleCombinazioni CaselleDaModello();
// The boxes a default button fills (the defaults of its code of practice,
// CodiceDefault). The job's tables, lists and results are left as they are:
// only Ok writes the boxes, Annulla and the close box drop them.
CaselleCombinazioni CaselleDefault(int pulsante);

// What Ok did to the results.
struct EsitoCombinazioni {
    bool portanzaAnnullata = false;  // FlagPortanzaSup and FlagPortanzaPali cleared
    bool cedimentiAnnullati = false; // FlagCedimentiSup and FlagCedimentiPali cleared
};

// Ok: stores the boxes into FlagCombPortanza and FlagCombCedimenti, rebuilds
// the lists (ElencaCombinazioni) and, where the list of combinations of a
// check changed (a combination added, dropped or swapped for another, also
// when the count stays), clears the results of that check which exist,
// both foundations, through the commit path of present/settings/
// modifica_lavoro.h: one warning names them (the bearing one, the
// settlement one, or both in one), and a view of results goes back to the
// model. A slot that admits no combination of the model changes no list and
// clears nothing. Slots hold 1 for a ticked box.
EsitoCombinazioni ConfermaCombinazioni(const std::array<bool, kNumeroSlot>& portanza,
                                       const std::array<bool, kNumeroSlot>& cedimenti);

}  // namespace vantora::ui
