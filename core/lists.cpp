/*
 * Rebuilds the lists that Mod derives from its elements, combinations and stratigraphies, reading
 * and writing that global store directly. CmbValideWinkler filters the settlement columns, so
 * ElencaCombinazioni has to run before it. Each rebuild resets its list and count together and
 * then appends through the two helpers, which keep them in step. Counts held in the model are
 * limited to the real table sizes before a loop uses them.
 */
#include "core/lists.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/combinations.h"
#include "core/model.h"
#include "core/services.h"

namespace vantora {
namespace {

// A 0-based column list: value at position `conteggio`, then one more
// position (always 0) after it.
void AccodaColonna(std::vector<Long>& lista, Long& conteggio, Long valore) {
    // From {0} with count 0, adding 7 gives {7, 0} and count 1; adding 9 then gives {7, 9, 0} and
    // count 2.
    lista.resize(static_cast<std::size_t>(conteggio) + 2, 0);
    lista[static_cast<std::size_t>(conteggio)] = valore;
    lista[static_cast<std::size_t>(conteggio) + 1] = 0;
    ++conteggio;
}

// A 1-based element list: value at position `conteggio` + 1.
void AccodaElemento(std::vector<Long>& lista, Long& conteggio, Long valore) {
    // The count goes up first, so the value lands at the new count and position 0 stays 0: {0}
    // plus 5 gives {0, 5}.
    ++conteggio;
    lista.resize(static_cast<std::size_t>(conteggio) + 1, 0);
    lista[static_cast<std::size_t>(conteggio)] = valore;
}

// Number of combination columns that can be classed: element 1's NumComb,
// limited to the columns element 1 actually has in CombElementi.
Long ColonneClassificabili() {
    if (Mod.Elementi.limite() < 1 || Mod.CombElementi.righe() < 1) return 0;
    const Long n = Mod.Elementi[1].NumComb;
    // A NumComb of 12 with 8 columns in the table gives 8; a negative one gives 0.
    return std::clamp<Long>(n, 0, Mod.CombElementi.colonne());
}

// The number of elements that can be walked: NumElementi, limited to the table.
Long ElementiPercorribili() { return std::clamp<Long>(Mod.NumElementi, 0, std::max<Long>(Mod.Elementi.limite(), 0)); }

}  // namespace

void ElencaCombinazioni() {
    Mod.CmbValidePortanza.assign(1, 0);
    Mod.CmbCedimenti.assign(1, 0);
    Mod.NumCmbValidePortanza = 0;
    Mod.NumTipiCmbPortanza = 0;  // the fixed slots of TipiCmbPortanza keep their old values

    const Long colonne = ColonneClassificabili();
    for (Long c = 1; c <= colonne; ++c) {
        const CombElemento& cmb = Mod.CombElementi(1, c);
        if (!CombUsataPortanza(cmb.Tipo, cmb.Sisma)) continue;
        AccodaColonna(Mod.CmbValidePortanza, Mod.NumCmbValidePortanza, c);
        const Long slot = SlotCombPortanza(cmb.Tipo, cmb.Sisma);
        const auto inizio = Mod.TipiCmbPortanza.begin();
        // The search stops at the current count, so values left beyond it by an earlier run are
        // not taken as met. Columns with slots 4, 4, 7 leave 4, 7 and a count of 2.
        const auto fine = inizio + Mod.NumTipiCmbPortanza;
        if (std::find(inizio, fine, slot) == fine &&
            Mod.NumTipiCmbPortanza < static_cast<Long>(Mod.TipiCmbPortanza.size())) {
            Mod.TipiCmbPortanza[static_cast<std::size_t>(Mod.NumTipiCmbPortanza)] = slot;
            ++Mod.NumTipiCmbPortanza;
        }
    }

    Mod.NumCmbCedimenti = 0;
    for (Long c = 1; c <= colonne; ++c) {
        const CombElemento& cmb = Mod.CombElementi(1, c);
        // This test is independent of the bearing one, so a column may enter both lists.
        if (CombUsataCedimenti(cmb.Tipo, cmb.Sisma)) AccodaColonna(Mod.CmbCedimenti, Mod.NumCmbCedimenti, c);
    }
}

Integer TipoCmbWinkler(Integer colonna) {
    if (Mod.CombElementi.righe() < 1 || colonna < 0 || colonna > Mod.CombElementi.colonne()) return 0;
    switch (Mod.CombElementi(1, colonna).Tipo) {
        case 0: return 1;
        case 2: return 2;
        case 3: return 3;
        case 4: return 4;
        default: return 0;
    }
}

void CmbValideWinkler() {
    Mod.CmbWinkOK.assign(1, 0);
    Mod.NumCmbWinkOK = 0;
    Mod.CmbCalcoloWinkler = 1;
    bool rara = false;
    const Long n = std::min<Long>(Mod.NumCmbCedimenti, static_cast<Long>(Mod.CmbCedimenti.size()));
    for (Long j = 0; j < n; ++j) {
        const Long c = Mod.CmbCedimenti[static_cast<std::size_t>(j)];
        // The range is tested before the cast, so a number too large for the narrower parameter is
        // skipped instead of turning into another column.
        const Integer classe = (c >= 0 && c <= 32767) ? TipoCmbWinkler(static_cast<Integer>(c)) : Integer{0};
        if (classe == 0) continue;
        AccodaColonna(Mod.CmbWinkOK, Mod.NumCmbWinkOK, c);
        if (classe == 2 && !rara) {
            rara = true;
            // The count already includes this column, so it is its 1-based position: types 0, 2, 2
            // give 2, and the second rare column does not move it.
            Mod.CmbCalcoloWinkler = Mod.NumCmbWinkOK;
        }
    }
}

void ElencaElementi() {
    Mod.ElencoMacroElementi.assign(1, 0);
    Mod.NumeroMacroElementi = 0;
    Mod.ElencoElementiSup.assign(1, 0);
    Mod.NumeroElementiSup = 0;

    Long n = ElementiPercorribili();
    std::unordered_set<Long> platee;  // mat numbers met
    for (Long i = 1; i <= n; ++i) {
        const std::string genere = Mod.Elementi[i].Genere();
        if (genere == "TRV" || genere == "PLN") {
            AccodaElemento(Mod.ElencoMacroElementi, Mod.NumeroMacroElementi, i);
        } else if (genere == "PLT") {
            const Long platea = Mod.Elementi[i].NumMacroPlatea;
            // Only the first element met of each mat is added: elements 4, 5, 6 in mats 1, 1, 2
            // add 4 and 6.
            if (platee.insert(platea).second) AccodaElemento(Mod.ElencoMacroElementi, Mod.NumeroMacroElementi, i);
        }
    }

    if (Serv().ElencaMacroPlatee) Serv().ElencaMacroPlatee();

    // Taken again because the service may have changed the elements; both loops below use this
    // value.
    n = ElementiPercorribili();
    for (Long i = 1; i <= n; ++i) {
        const std::string genere = Mod.Elementi[i].Genere();
        if (genere == "TRV" || genere == "PLN" || genere == "PLT")
            AccodaElemento(Mod.ElencoElementiSup, Mod.NumeroElementiSup, i);
    }

    Mod.ElencoElementiPali.assign(1, 0);
    Mod.NumeroElementiPali = 0;
    for (Long i = 1; i <= n; ++i) {
        const std::string genere = Mod.Elementi[i].Genere();
        if (genere == "PAL" || genere == "PLP") AccodaElemento(Mod.ElencoElementiPali, Mod.NumeroElementiPali, i);
    }
}

Long PosizioneStratigrafia(Long id) {
    // With no stratigraphies this is -1 and the loop does not run.
    const Long ultima = std::min<Long>(Mod.NumStratigrafie - 1, Mod.Stratigrafie.limite());
    for (Long p = 0; p <= ultima; ++p)
        if (Mod.Stratigrafie[p].Id == id) return p;
    return -1;
}

void AllineaTestateElementi() {
    const auto allinea = [](Stratigrafia& copia) {
        const Long pos = PosizioneStratigrafia(copia.Id);
        if (pos >= 0) copia = Mod.Stratigrafie[pos];
    };
    for (Long i = 1; i <= ElementiPercorribili(); ++i) allinea(Mod.Elementi[i].Strat);
    allinea(Mod.CopiaElemento.Strat);
}

void PreparaCalcoloPortanza() {
    // Values of 0 or -1, or an index past the table, leave the edit copy as it was.
    if (Mod.RiferimentoProprieta > 0 && Mod.RiferimentoProprieta <= ElementiPercorribili())
        Mod.CopiaElemento = Mod.Elementi[Mod.RiferimentoProprieta];
    Mod.FlagWinklerSup = 0;
    Mod.FlagPortanzaSup = 0;
    Mod.FlagCedimentiSup = 0;
    Mod.FlagWinklerPali = 0;
    Mod.FlagPortanzaPali = 0;
    Mod.FlagCedimentiPali = 0;
}

}  // namespace vantora
