/*
 * Reduces the computed settlements to one maximum per foundation unit and stores it in the unit's
 * element. An index built from the model and result tables gathers a unit's points into the shared
 * ElencoPuntiElemento; the extremes are then scanned over that list. The index holds positions,
 * not values, so it must be built after the points are laid out and again when they or the element
 * lists change. Each listing overwrites the one before.
 */
#include "shallow/settlement/settlement_units.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"

namespace vantora {
namespace {

bool ElementoEsiste(Long i) { return i >= 1 && i <= Mod.NumElementi && i <= Mod.Elementi.limite(); }

bool IniziaCon(const std::string& s, const char* prefisso) { return s.rfind(prefisso, 0) == 0; }

// A point whose settlement could not be computed (base beyond the
// stratigraphy, calculation error).
bool PuntoInErrore(const PuntoCedimento& p) { return p.CodiciErrore.limite() >= 0 && p.CodiciErrore[0] >= 1; }

// Combinations that a settlement array can be read at: its own bound, the
// current count and the list of columns.
Long UltimaPosizione(const Vettore<Single>& valori) {
    // With an array bound of 6, a count of 4 and 5 columns, positions 1..4 are read.
    return std::min<Long>({valori.limite(), Mod.NumCmbCedimenti, static_cast<Long>(Mod.CmbCedimenti.size())});
}

}  // namespace

IndicePuntiCedimento::IndicePuntiCedimento() {
    const Long n = std::max<Long>(0, std::min<Long>(Mod.NumElementi, Mod.Elementi.limite()));
    // One slot more than the elements, so that element indices, which start at 1, address it
    // directly.
    puntiElemento_.resize(static_cast<std::size_t>(n) + 1);
    for (Long p = 1; p <= Ris.PuntiCedimento.limite(); ++p) {
        const Long e = Ris.PuntiCedimento[p].Elemento;
        if (e >= 1 && e <= n) puntiElemento_[static_cast<std::size_t>(e)].push_back(p);
    }
    // Entry 0 of the list is unused, hence the minus 1; an empty list gives -1 and the loop does
    // not run.
    const Long m = std::min<Long>(Mod.NumeroElementiSup, static_cast<Long>(Mod.ElencoElementiSup.size()) - 1);
    for (Long k = 1; k <= m; ++k) {
        const Long e = Mod.ElencoElementiSup[static_cast<std::size_t>(k)];
        if (ElementoEsiste(e)) elementiPlatea_[Mod.Elementi[e].NumMacroPlatea].push_back(e);
    }
}

Long IndicePuntiCedimento::ElencaPunti(Long e) const {
    // Reset before the check, so that an unknown element leaves an empty list rather than the
    // previous unit's points.
    ElencoPuntiElemento.assign(1, 0);
    if (!ElementoEsiste(e)) return 0;
    const Elemento& el = Mod.Elementi[e];
    const auto punti = [this](Long i) -> const std::vector<Long>& {
        // Static because the lambda returns a reference, which must outlive the call; it serves
        // elements beyond the size the index was built with.
        static const std::vector<Long> nessuno;
        return i >= 0 && static_cast<std::size_t>(i) < puntiElemento_.size() ? puntiElemento_[static_cast<std::size_t>(i)]
                                                                              : nessuno;
    };
    if (el.Genere() == "PLT") {
        const auto it = elementiPlatea_.find(el.NumMacroPlatea);
        if (it != elementiPlatea_.end())
            for (Long i : it->second)
                for (Long p : punti(i)) ElencoPuntiElemento.push_back(p);
    } else {
        for (Long p : punti(e)) {
            const PuntoCedimento& pc = Ris.PuntiCedimento[p];
            if (IniziaCon(pc.Tipo.str(), "PLN") && IniziaCon(pc.Etichetta.str(), "DIS")) continue;
            ElencoPuntiElemento.push_back(p);
        }
    }
    return static_cast<Long>(ElencoPuntiElemento.size()) - 1;
}

EstremiCedimenti EstremiCedimentiUnita(const IndicePuntiCedimento& indice, Long e, bool libero) {
    EstremiCedimenti x;
    const Long np = indice.ElencaPunti(e);
    for (Long q = 1; q <= np; ++q) {
        const PuntoCedimento& p = Ris.PuntiCedimento[ElencoPuntiElemento[static_cast<std::size_t>(q)]];
        if (PuntoInErrore(p)) continue;  // its zeros are no settlement
        const Vettore<Single>& valori = libero ? p.CedimentoLibero : p.Cedimento;
        const Long ultima = UltimaPosizione(valori);
        for (Long j = 1; j <= ultima; ++j) x.Aggiungi(valori[j], j);
    }
    return x;
}

void MassimiCedimentiUnita() {
    const bool elastico = Imp.MetodoCedimenti == 1;
    const IndicePuntiCedimento indice;
    const Long n = std::min<Long>(Mod.NumeroMacroElementi, static_cast<Long>(Mod.ElencoMacroElementi.size()) - 1);
    const auto massimo = [&indice](Long e, bool libero) {
        const EstremiCedimenti x = EstremiCedimentiUnita(indice, e, libero);
        // Compression is negative, so the largest settlement is the smallest value: -2.5 and 0.3
        // give 2.5. No absolute value can equal the -1 of a unit without values.
        return x.Vuoto() ? -1.0f : std::fabs(x.minimo);
    };
    for (Long k = 1; k <= n; ++k) {
        const Long e = Mod.ElencoMacroElementi[static_cast<std::size_t>(k)];
        if (!ElementoEsiste(e)) continue;
        Elemento& el = Mod.Elementi[e];
        if (elastico) {
            el.CedElasticoMax = massimo(e, true);
            el.CedElasticoMaxImpedito = massimo(e, false);
        } else {
            el.CedEdometricoMax = massimo(e, false);
        }
    }
}

}  // namespace vantora
