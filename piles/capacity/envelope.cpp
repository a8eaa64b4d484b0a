/*
 * Reduces the check results of each pile and combination to the governing values of each pile
 * element, and tells whether such a value is a real one. InviluppoVerifichePali makes two separate
 * sweeps over the pile element list, ratios first and settlements second, and stores value and
 * combination in the element, plus the pile for the ratios. The Calcolabile functions read those
 * stored indices back together with the record, so they have meaning only after the sweeps.
 * Missing piles and short arrays are tested for before they are read.
 */
#include "piles/capacity/envelope.h"

#include <algorithm>
#include <cmath>

#include "core/combinations.h"
#include "core/model.h"
#include "core/results.h"
#include "piles/capacity/pile_records.h"

namespace vantora {

namespace {

// Serves twice: as the floor a horizontal ratio must exceed to count, and as the half-width around
// -1 within which a compression ratio is taken as the mark.
constexpr Single kSoglia = 0.00001f;

// The value of a per-combination array at column c, or `assente` when the
// array has no such slot.
Single Valore(const Vettore<Single>& v, Long c, Single assente) { return SlotPresente(v, c) ? v[c] : assente; }

// Pile p of a calculated record, or nullptr.
const RisultatoPalo* Palo(const RisultatoPali& r, Long p) {
    return p >= 1 && p <= r.Pali.limite() ? &r.Pali[p] : nullptr;
}

}  // namespace

// Example: ratios met in the order 0.8, -1, 1.5, 2.3. The first is taken, -1 replaces it with 2.0,
// 1.5 does not exceed that, and 2.3 takes the place in turn.
GovernanteOrizzontale GovernanteOrizzontalePali(const RisultatoPali& r, Long numeroPali,
                                                const std::vector<Long>& colonne) {
    GovernanteOrizzontale g;
    for (const Long c : colonne) {
        // The first column is seeded before any ratio is compared, so an element whose ratios are
        // all 0 still names a valid combination and pile.
        if (g.colonna == -1) {
            g.colonna = static_cast<Integer>(c);
            g.palo = 1;
        }
        for (Long p = 1; p <= numeroPali; ++p) {
            const RisultatoPalo* palo = Palo(r, p);
            if (palo == nullptr) break;
            const Single h = Valore(palo->RapportoOrizzontale, c, 0);
            if (std::fabs(h) > std::fabs(g.rapporto) && h > kSoglia) {
                g.rapporto = std::fabs(h);
                g.palo = static_cast<Integer>(p);
                g.colonna = static_cast<Integer>(c);
            }
            // Tested apart from the comparison above, which a negative ratio cannot pass, and
            // without looking at the value held: the mark has to win even over a ratio above 2.0.
            if (h < 0) {
                g.rapporto = kOrizzontalePaliNonCalcolabile;
                g.palo = static_cast<Integer>(p);
                g.colonna = static_cast<Integer>(c);
            }
        }
    }
    return g;
}

bool InviluppoVerticaleCalcolabile(const Elemento& el, const RisultatoPali& r) {
    if (!CapacitaVerticaleCalcolata(r)) return false;
    const RisultatoPalo* palo = Palo(r, el.MarcaPaloV);
    const Long c = el.CmbPaloV;
    // The combination, the pile and the slot are all checked before the axial force is read; the
    // stored combination is -1 when nothing governs.
    if (c < 0 || palo == nullptr || !SlotPresente(palo->SforzoAssiale, c)) return false;
    const bool compresso = palo->SforzoAssiale[c] < 0;
    const Single rapporto = Valore(compresso ? palo->RapportoCompressione : palo->RapportoTrazione, c, 0);
    // The mark is looked for only under compression: a pile with an axial force of 0 or more
    // passes whatever its ratio is.
    return !(compresso && PaloNonCalcolabile(rapporto));
}

// Reads the pile's own ratio because a stored RapportoPaloO of 2.0 may also be a genuine ratio. A
// missing column reads as 0 and so counts as calculable.
bool InviluppoOrizzontaleCalcolabile(const Elemento& el, const RisultatoPali& r) {
    const RisultatoPalo* palo = Palo(r, el.MarcaPaloO);
    const Long c = el.CmbPaloO;
    // The envelope's own test: a negative ratio is the not-calculable mark.
    return c >= 0 && palo != nullptr && Valore(palo->RapportoOrizzontale, c, 0) >= 0;
}

bool InviluppoCedimentoCalcolato(const Elemento& el) { return el.CedimentoPalo > kCedimentoPaliNessuno; }

void InviluppoVerifichePali() {
    // The element list is used from position 1, so its last usable position is size - 1. A count
    // of 5 with a list of 4 entries gives 3; an empty list gives -1 and neither sweep runs.
    const Long ultimo = std::min<Long>(Mod.NumeroElementiPali, static_cast<Long>(Mod.ElencoElementiPali.size()) - 1);
    // Records are found by position k in the element list, not by element index e; the two must
    // not be swapped.
    const auto record = [](Long k) -> const RisultatoPali* {
        const RisultatoPali* r = RisultatoPaliPosizione(k);
        return r != nullptr && RisultatoPaliCalcolato(*r) ? r : nullptr;
    };

    // Ratio sweep.
    for (Long k = 1; k <= ultimo; ++k) {
        const Long e = Mod.ElencoElementiPali[static_cast<std::size_t>(k)];
        if (e < 1 || e > Mod.Elementi.limite()) continue;
        Elemento& el = Mod.Elementi[e];
        // Reset before the record is looked up, so values of an earlier run cannot survive. The
        // governing pile numbers are not reset: test the combination for -1 before using them.
        el.RapportoPaloV = 0;
        el.RapportoPaloO = 0;
        el.CmbPaloV = -1;
        el.CmbPaloO = -1;
        const RisultatoPali* r = record(k);
        if (r == nullptr) continue;  // not calculated: the empty envelope
        const Long n = NumeroPaliElemento(e);
        for (Long i = 0; i < Mod.NumCmbValidePortanza && i < static_cast<Long>(Mod.CmbValidePortanza.size()); ++i) {
            const Long c = Mod.CmbValidePortanza[static_cast<std::size_t>(i)];
            if (el.CmbPaloV == -1) {
                el.CmbPaloV = static_cast<Integer>(c);
                el.MarcaPaloV = 1;
            }
            for (Long p = 1; p <= n; ++p) {
                const RisultatoPalo* palo = Palo(*r, p);
                if (palo == nullptr) break;
                const Single rc = Valore(palo->RapportoCompressione, c, 0);
                // Without the first test the mark would count as magnitude 1 and displace a
                // genuine ratio of 0.7.
                if (std::fabs(rc + 1.0f) > kSoglia && std::fabs(rc) > std::fabs(el.RapportoPaloV)) {
                    el.RapportoPaloV = rc;
                    el.MarcaPaloV = static_cast<Integer>(p);
                    el.CmbPaloV = static_cast<Integer>(c);
                }
                const Single rt = Valore(palo->RapportoTrazione, c, 0);
                // Compared with the value that compression may have just set, so one field holds
                // the larger of both kinds: 0.6 in compression and 0.7 in tension leave 0.7.
                if (std::fabs(rt) > std::fabs(el.RapportoPaloV)) {
                    el.RapportoPaloV = std::fabs(rt);
                    el.MarcaPaloV = static_cast<Integer>(p);
                    el.CmbPaloV = static_cast<Integer>(c);
                }
            }
        }
        // Same columns in the same order as the vertical loop above, which keeps ties resolved
        // alike.
        std::vector<Long> colonne;
        for (Long i = 0; i < Mod.NumCmbValidePortanza && i < static_cast<Long>(Mod.CmbValidePortanza.size()); ++i)
            colonne.push_back(Mod.CmbValidePortanza[static_cast<std::size_t>(i)]);
        const GovernanteOrizzontale o = GovernanteOrizzontalePali(*r, n, colonne);
        el.RapportoPaloO = o.rapporto;
        el.CmbPaloO = o.colonna;
        if (o.colonna != -1) el.MarcaPaloO = o.palo;
    }

    // Settlement sweep.
    for (Long k = 1; k <= ultimo; ++k) {
        const Long e = Mod.ElencoElementiPali[static_cast<std::size_t>(k)];
        if (e < 1 || e > Mod.Elementi.limite()) continue;
        Elemento& el = Mod.Elementi[e];
        el.CedimentoPalo = kCedimentoPaliNessuno;
        el.CmbCedimentoPalo = -1;
        const RisultatoPali* r = record(k);
        if (r == nullptr) continue;
        const Long n = NumeroPaliElemento(e);
        for (Long i = 0; i < Mod.NumCmbCedimenti && i < static_cast<Long>(Mod.CmbCedimenti.size()); ++i) {
            const Long c = Mod.CmbCedimenti[static_cast<std::size_t>(i)];
            if (el.CmbCedimentoPalo == -1) el.CmbCedimentoPalo = static_cast<Integer>(c);
            for (Long p = 1; p <= n; ++p) {
                const RisultatoPalo* palo = Palo(*r, p);
                if (palo == nullptr) break;
                const Single s = Valore(palo->Cedimento, c, CedimentoPaloNonCalcolato);
                // The start value is -1.0, so a computed settlement of 0 still takes the place and
                // counts as a result.
                if (s > el.CedimentoPalo) {
                    el.CedimentoPalo = s;
                    el.CmbCedimentoPalo = static_cast<Integer>(c);
                }
            }
        }
    }
}

}  // namespace vantora
