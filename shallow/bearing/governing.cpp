#include "shallow/bearing/governing.h"

#include <algorithm>
#include <cmath>

#include "core/combinations.h"
#include "core/model.h"
#include "core/results.h"
#include "shallow/bearing/bearing_record.h"

namespace vantora {

namespace {

enum class Verifica { Tras, Long, Portanza };

Single RapportoDi(const RisultatoPortanza& r, Verifica v) {
    switch (v) {
        case Verifica::Tras: return r.RapportoTB;
        case Verifica::Long: return r.RapportoTL;
        case Verifica::Portanza: break;
    }
    return r.RapportoQ;
}

const RisultatoPortanza& Record(Long riga, Long colonna) { return RecordPortanza(riga, colonna); }

// The action record of (row, column) of a table; nullptr when the table has
// no such cell or the unit has fewer columns than `colonna`.
const CombElemento* Azioni(const Matrice<CombElemento>& t, Long riga, Long colonna, Long colonneUnita) {
    if (riga < 0 || riga > t.righe() || colonna < 1 || colonna > t.colonne() || colonna > colonneUnita) return nullptr;
    return &t(riga, colonna);
}

// One search: the results of row `rigaRisultati`, N from row `rigaAzioni`
// of `azioni` (which has `colonneUnita` columns for the unit), the slot from
// row 1 of `azioni` (which has `colonnePrima` columns for the first unit).
Integer Cerca(Long rigaRisultati, const Matrice<CombElemento>& azioni, Long rigaAzioni, Long colonneUnita,
              Long colonnePrima, Integer slot, const FiltroN& filtro, Verifica v) {
    Integer risultato = -1;
    Single massimo = 0.0f;
    const Long n = std::min<Long>(Mod.NumCmbValidePortanza, static_cast<Long>(Mod.CmbValidePortanza.size()));
    for (Long k = 0; k < n; ++k) {
        const Long c = Mod.CmbValidePortanza[static_cast<std::size_t>(k)];
        const CombElemento* propria = Azioni(azioni, rigaAzioni, c, colonneUnita);
        if (propria == nullptr) continue;  // not a combination of this unit
        if (slot >= 0) {
            const CombElemento* prima = Azioni(azioni, 1, c, colonnePrima);
            if (prima == nullptr || SlotCombPortanza(prima->Tipo, prima->Sisma) != slot) continue;
        }
        if (filtro.Scarta(propria->N)) continue;
        if (risultato == -1) risultato = static_cast<Integer>(c);
        const Single r = RapportoDi(Record(rigaRisultati, c), v);
        if (std::fabs(static_cast<Single>(r + 1.0f)) < 0.00001f) return static_cast<Integer>(c);
        if (r > massimo) {
            risultato = static_cast<Integer>(c);
            massimo = r;
        }
    }
    return risultato;
}

Long ColonneElemento(Long e) {
    if (e < 1 || e > Mod.Elementi.limite()) return 0;
    return Mod.Elementi[e].NumComb;
}

Integer CercaElemento(Long e, Integer slot, const FiltroN& filtro, Verifica v) {
    if (e < 1 || e > Mod.Elementi.limite()) return -1;
    return Cerca(e, Mod.CombElementi, e, ColonneElemento(e), ColonneElemento(1), slot, filtro, v);
}

Integer CercaPlatea(Long m, Integer slot, const FiltroN& filtro, Verifica v) {
    if (m < 1 || m > Mod.MacroPlatee.limite()) return -1;
    const Long tutte = Mod.CombMacroPlatee.colonne();
    return Cerca(Mod.MacroPlatee[m].PrimoElemento, Mod.CombMacroPlatee, m, tutte, tutte, slot, filtro, v);
}

// The action record (row, column) of a table; nullptr for column -1 or a
// cell outside the table.
const CombElemento* Cella(const Matrice<CombElemento>& t, Long riga, Integer colonna) {
    if (colonna < 0 || riga < 0 || riga > t.righe() || colonna > t.colonne()) return nullptr;
    return &t(riga, colonna);
}

// |field| of the action record (row, column) of a table; 0 for column -1 or
// a cell outside the table.
Single Compagno(const Matrice<CombElemento>& t, Long riga, Integer colonna, Single CombElemento::*campo) {
    const CombElemento* a = Cella(t, riga, colonna);
    return a != nullptr ? std::fabs(a->*campo) : 0.0f;
}

}  // namespace

Integer CmbPeggioreScorrimentoTras(Long elemento, Integer slot, const FiltroN& filtro) {
    return CercaElemento(elemento, slot, filtro, Verifica::Tras);
}
Integer CmbPeggioreScorrimentoLong(Long elemento, Integer slot, const FiltroN& filtro) {
    return CercaElemento(elemento, slot, filtro, Verifica::Long);
}
Integer CmbPeggiorePortanza(Long elemento, Integer slot, const FiltroN& filtro) {
    return CercaElemento(elemento, slot, filtro, Verifica::Portanza);
}

Integer CmbPeggioreScorrimentoTrasMacro(Long platea, Integer slot, const FiltroN& filtro) {
    return CercaPlatea(platea, slot, filtro, Verifica::Tras);
}
Integer CmbPeggioreScorrimentoLongMacro(Long platea, Integer slot, const FiltroN& filtro) {
    return CercaPlatea(platea, slot, filtro, Verifica::Long);
}
Integer CmbPeggiorePortanzaMacro(Long platea, Integer slot, const FiltroN& filtro) {
    return CercaPlatea(platea, slot, filtro, Verifica::Portanza);
}

void CmbPiuGravose(Long elemento, Long unita, Integer slot, const FiltroN& filtro, Integer& cmbTras, Integer& cmbLong,
                   Integer& cmbPortanza, Single& tb, Single& tl, Single& qmax) {
    const bool platea = elemento >= 1 && elemento <= Mod.Elementi.limite() && Mod.Elementi[elemento].Genere() == "PLT";
    if (platea) {
        cmbTras = CmbPeggioreScorrimentoTrasMacro(unita, slot, filtro);
        cmbLong = CmbPeggioreScorrimentoLongMacro(unita, slot, filtro);
        cmbPortanza = CmbPeggiorePortanzaMacro(unita, slot, filtro);
    } else {
        cmbTras = CmbPeggioreScorrimentoTras(elemento, slot, filtro);
        cmbLong = CmbPeggioreScorrimentoLong(elemento, slot, filtro);
        cmbPortanza = CmbPeggiorePortanza(elemento, slot, filtro);
    }
    const Matrice<CombElemento>& azioni = platea ? Mod.CombMacroPlatee : Mod.CombElementi;
    const Long riga = platea ? unita : elemento;
    tb = Compagno(azioni, riga, cmbTras, &CombElemento::TB);
    tl = Compagno(azioni, riga, cmbLong, &CombElemento::TL);
    const CombElemento* q = Cella(azioni, riga, cmbPortanza);
    const bool elementoValido = elemento >= 1 && elemento <= Mod.Elementi.limite();
    qmax = q != nullptr && elementoValido ? PressioneMassimaPortanza(Mod.Elementi[elemento], *q) : 0.0f;
}

void RiepilogoCmbPeggiore() {
    if (Mod.NumCmbValidePortanza <= 0) return;
    const Long ultimo = std::min<Long>(Mod.NumElementi, Mod.Elementi.limite());
    for (Long b = 1; b <= ultimo; ++b) {
        Elemento& el = Mod.Elementi[b];
        Long m = b;
        if (el.Genere() == "PLT") {
            m = 0;  // no mat of that number: no governing column
            for (Long p = 1; p <= Mod.MacroPlatee.limite(); ++p) {
                if (Mod.MacroPlatee[p].NumPlatea == el.NumMacroPlatea) {
                    m = p;
                    break;
                }
            }
        }
        Integer cT = -1, cL = -1, cP = -1;
        Single tb = 0, tl = 0, qmax = 0;
        // No axial-force skip: the stored summary is the job's own, not
        // shaped by what the report chooses to print.
        CmbPiuGravose(b, m, -1, kSenzaFiltroN, cT, cL, cP, tb, tl, qmax);

        // A check without a qualifying column keeps no column and a
        // negative ratio: not computed.
        const auto rapporto = [b](Integer c, Verifica v) {
            return c < 0 ? kRapportoNonCalcolabile : RapportoDi(Record(b, c), v);
        };
        el.CmbPortanza = cP;
        el.RapportoPortanza = rapporto(cP, Verifica::Portanza);
        el.SigmaMaxPortanza = qmax;
        el.CmbScorrL = cL;
        el.RapportoScorrL = rapporto(cL, Verifica::Long);
        el.TLGovernante = tl;
        el.CmbScorrT = cT;
        el.RapportoScorrT = rapporto(cT, Verifica::Tras);
        el.TBGovernante = tb;
    }
}

}  // namespace vantora
