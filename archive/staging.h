#pragma once

// The program state an archive read replaces, kept so that a refused read
// can put it back whole. Shared by the text and the binary readers.

#include <utility>

#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"
#include "exchange/soils_merge.h"
#include "piles/capacity/pile_archive.h"
#include "piles/sections/pile_sections.h"
#include "piles/winkler/curves.h"

namespace vantora {

struct StatoProgetto {
    // The large tables are moved out (a staged project starts without them
    // anyway) and moved back on a refusal: a load never copies the project
    // it may replace. The rest of the store is copied.
    Vettore<Elemento> elementi;
    Matrice<CombElemento> comb;
    Vettore<NodoPlatea> nodi;
    Vettore<GuscioPlatea> gusci;
    Modello mod;
    Impostazioni imp;
    Risultati ris;
    Vettore<PaloArchivio> archivio;
    Integer numArchivio = 0;
    Matrice<PuntoCurva> curveA, curveB;
    Vettore<Integer> puntiA, puntiB;
    Vettore<SezionePalo> sezioni;
    Vettore<Testo40> origineDatabase;
    Matrice<Long> coloreArchivio;

    // The current project. If a copy fails (memory), the project is left
    // exactly as it was and the failure passes on.
    static StatoProgetto Attuale() {
        StatoProgetto s;
        s.imp = Imp;
        s.archivio = ArchivioPali;
        s.numArchivio = NumPaliArchivio;
        s.origineDatabase = OrigineTerreniDatabase;
        s.coloreArchivio = ColoreTerreniArchivio;
        s.elementi = std::exchange(Mod.Elementi, {});
        s.comb = std::exchange(Mod.CombElementi, {});
        s.nodi = std::exchange(Mod.NodiPlatee, {});
        s.gusci = std::exchange(Mod.GusciPlatee, {});
        try {
            s.mod = Mod;
        } catch (...) {
            Mod.Elementi = std::move(s.elementi);
            Mod.CombElementi = std::move(s.comb);
            Mod.NodiPlatee = std::move(s.nodi);
            Mod.GusciPlatee = std::move(s.gusci);
            throw;
        }
        s.ris = std::exchange(Ris, Risultati{});
        s.curveA = std::exchange(CurveTrasferimentoA, {});
        s.curveB = std::exchange(CurveTrasferimentoB, {});
        s.puntiA = std::exchange(NumPuntiCurveA, {});
        s.puntiB = std::exchange(NumPuntiCurveB, {});
        s.sezioni = std::exchange(SezioniPali, {});
        return s;
    }

    void Ripristina() {
        Mod = std::move(mod);
        Mod.Elementi = std::move(elementi);
        Mod.CombElementi = std::move(comb);
        Mod.NodiPlatee = std::move(nodi);
        Mod.GusciPlatee = std::move(gusci);
        Imp = std::move(imp);
        Ris = std::move(ris);
        ArchivioPali = std::move(archivio);
        NumPaliArchivio = numArchivio;
        CurveTrasferimentoA = std::move(curveA);
        CurveTrasferimentoB = std::move(curveB);
        NumPuntiCurveA = std::move(puntiA);
        NumPuntiCurveB = std::move(puntiB);
        SezioniPali = std::move(sezioni);
        OrigineTerreniDatabase = std::move(origineDatabase);
        ColoreTerreniArchivio = std::move(coloreArchivio);
    }
};

}  // namespace vantora
