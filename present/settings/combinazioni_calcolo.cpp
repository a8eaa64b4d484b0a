/*
 * Keeps the choice of load combinations for the capacity and settlement checks, and cancels
 * results when that choice really changes. CaselleDaModello and CaselleDefault only produce tick
 * boxes for the window to edit; the model is written by ConfermaCombinazioni alone. That function
 * stores the ticks, has the combination lists rebuilt, and compares them with copies taken
 * beforehand to find which families of results to cancel.
 */
#include "present/settings/combinazioni_calcolo.h"

#include <algorithm>
#include <vector>

#include "core/combinations.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "present/settings/modifica_lavoro.h"

namespace vantora::ui {
namespace {

bool Inglese() { return Mod.LinguaInglese != 0; }

// The position is the slot number, the same index used for FlagCombPortanza, FlagCombCedimenti and
// the window's boxes, so reordering these texts would mislabel the stored choices.
constexpr const char* kSlot[kNumeroSlot] = {
    "Tensioni ammissibili",
    "Tensioni ammissibili con sisma",
    "SLU STR",
    "SLV A1 con sisma",
    "SLU A2",
    "SLV A2 con sisma",
    "SLC A1 con sisma",
    "SLC A2 con sisma",
    "SLO con sisma",
    "SLU accidentali",
    "SLE comb. rare",
    "SLE comb. frequenti",
    "SLE comb. quasi permanenti",
    "SLD con sisma",
    "Comb. Pushover",
    "SLU terreno g",
};

}  // namespace

std::string TitoloFrmComb() { return Inglese() ? "Load combinations setting" : "Combinazioni di calcolo"; }
std::string DidascaliaColonnaPortanza() { return Inglese() ? "Capacity calculations" : "Uso per calcolo portanza"; }
std::string DidascaliaColonnaCedimenti() {
    return Inglese() ? "Settlement calculations" : "Uso per calcolo cedimenti";
}
std::string DidascaliaAnnullaFrmComb() { return Inglese() ? "Cancel" : "&Annulla"; }

std::string DidascaliaSlot(int slot) {
    if (slot < 0 || slot >= kNumeroSlot) return {};
    if (Inglese() && slot == 0) return "Allowable Stresses";
    if (Inglese() && slot == 1) return "Allowable Stresses seism.";
    return kSlot[slot];
}

std::string DidascaliaDefault(int pulsante) {
    switch (pulsante) {
        case 0: return "Default DM 96";
        case 1: return "Default DM 2008 NTC";
        default: return "Default DM 2018 NTC";
    }
}

// Button 0 gives code 0, button 1 gives 4, and any other number gives 6, matching the fallback
// caption in DidascaliaDefault.
Integer CodiceDefault(int pulsante) {
    if (pulsante == 0) return 0;
    return pulsante == 1 ? 4 : 6;
}

std::string TestoAvvisoPortanza() {
    const Famiglie portanza{Famiglia::PortanzaSup, Famiglia::PortanzaPali};
    return TestoAvvisoModifica(kCombinazioniSelezionate, portanza);
}

std::string TestoAvvisoCedimenti() {
    const Famiglie cedimenti{Famiglia::CedimentiSup, Famiglia::CedimentiPali};
    return TestoAvvisoModifica(kCombinazioniSelezionate, cedimenti);
}

namespace {

// The combination columns a list holds (entries 0..n-1).
std::vector<Long> ColonneElencate(const std::vector<Long>& elenco, Long n) {
    // The count is kept apart from the vector, which may be longer, so entries past it are left
    // out. Clamping handles the extremes: with 5 entries, a count of 8 takes 5 and a count of -1
    // takes none.
    const auto quante = static_cast<std::ptrdiff_t>(std::clamp<Long>(n, 0, static_cast<Long>(elenco.size())));
    return {elenco.begin(), elenco.begin() + quante};
}

}  // namespace

CaselleCombinazioni CaselleDaModello() {
    CaselleCombinazioni c;
    for (std::size_t i = 0; i < kNumeroSlot; ++i) {
        c.portanza[i] = SlotSpuntato(Mod.FlagCombPortanza[i]);
        c.cedimenti[i] = SlotSpuntato(Mod.FlagCombCedimenti[i]);
    }
    return c;
}

CaselleCombinazioni CaselleDefault(int pulsante) {
    // The defaults go into local tables, so pressing a default button changes nothing in the job.
    TabellaSlot portanza{};
    TabellaSlot cedimenti{};
    SlotDefault(CodiceDefault(pulsante), portanza, cedimenti);
    CaselleCombinazioni c;
    for (std::size_t i = 0; i < kNumeroSlot; ++i) {
        c.portanza[i] = SlotSpuntato(portanza[i]);
        c.cedimenti[i] = SlotSpuntato(cedimenti[i]);
    }
    return c;
}

// The ticks must be stored before ElencaCombinazioni runs, and the old lists copied before it
// replaces them. Capacity and settlements are compared separately, so a change in one leaves the
// other's results alone.
EsitoCombinazioni ConfermaCombinazioni(const std::array<bool, kNumeroSlot>& portanza,
                                       const std::array<bool, kNumeroSlot>& cedimenti) {
    for (int i = 0; i < kNumeroSlot; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Mod.FlagCombPortanza[k] = portanza[k] ? 1 : 0;
        Mod.FlagCombCedimenti[k] = cedimenti[k] ? 1 : 0;
    }
    // The lists themselves are compared, not their lengths: a combination
    // swapped for another leaves the count as it was, yet the results were
    // computed on a combination no longer chosen.
    const std::vector<Long> portanzaPrima = ColonneElencate(Mod.CmbValidePortanza, Mod.NumCmbValidePortanza);
    const std::vector<Long> cedimentiPrima = ColonneElencate(Mod.CmbCedimenti, Mod.NumCmbCedimenti);
    // After this call the lists reflect the new ticks. The comparisons that follow look at content
    // and order: {1, 3} turning into {1, 4} counts as a change although both hold two entries.
    ElencaCombinazioni();
    Famiglie cambiate;
    if (ColonneElencate(Mod.CmbValidePortanza, Mod.NumCmbValidePortanza) != portanzaPrima)
        cambiate = cambiate | Famiglie{Famiglia::PortanzaSup, Famiglia::PortanzaPali};
    if (ColonneElencate(Mod.CmbCedimenti, Mod.NumCmbCedimenti) != cedimentiPrima)
        cambiate = cambiate | Famiglie{Famiglia::CedimentiSup, Famiglia::CedimentiPali};
    // Both checks go through one call, so a single warning can cover them. What comes back are the
    // families cancelled, which can be fewer than those in cambiate.
    const Famiglie annullate = ConfermaModifica(cambiate, kCombinazioniSelezionate);
    EsitoCombinazioni esito;
    // One foundation type is enough to report the check as cancelled, since results may exist for
    // only one of the two.
    esito.portanzaAnnullata = annullate.ha(Famiglia::PortanzaSup) || annullate.ha(Famiglia::PortanzaPali);
    esito.cedimentiAnnullati = annullate.ha(Famiglia::CedimentiSup) || annullate.ha(Famiglia::CedimentiPali);
    return esito;
}

}  // namespace vantora::ui
