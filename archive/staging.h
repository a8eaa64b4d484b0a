#pragma once

// The program state an archive read replaces, kept so that a refused read
// can put it back whole. Shared by the text and the binary readers.

#include <utility>

#include "core/model.h"
#include "core/registry.h"
#include "core/results.h"
#include "core/settings.h"
#include "exchange/soils_merge.h"
#include "piles/capacity/pile_archive.h"
#include "piles/sections/pile_sections.h"
#include "piles/winkler/curves.h"

namespace vantora {

// Drops the results of the project in memory: the six done flags, the
// result tables, the macro-mat actions built from them, the pile archive and
// its curves. What a load keeps of a project whose results could not be read.
inline void ScartaRisultati() {
    AzzeraFlagCalcoli();
    Ris = Risultati{};
    SvuotaArchivioPali();
    EliminaCurveTrasferimento();
    Mod.MacroPlatee = Vettore<MacroPlatea>(0);
    Mod.CombMacroPlatee = Matrice<CombElemento>(0, 0);
}

// What every load reads into: the settings as they are; the elements and
// their actions, the mat mesh, the pile-element list, the reinforcement and
// not-verified marks, the results and the pile sections empty. Each reader
// clears in addition what its own format replaces.
inline void SvuotaProgettoCaricato() {
    const Modello vuoto;
    Modello& m = Mod;
    m.Elementi = vuoto.Elementi;
    m.NumElementi = 0;
    m.ElementoCorrente = 0;
    m.CombElementi = vuoto.CombElementi;
    m.MaxCombElemento = 0;
    m.ArmatureDefinite = 0;
    m.SupNonVerificati = 0;
    m.PaliNonVerificati = 0;
    m.NodiPlatee = vuoto.NodiPlatee;
    m.NumNodiPlatee = 0;
    m.GusciPlatee = vuoto.GusciPlatee;
    m.NumGusciPlatee = 0;
    m.ElencoElementiPali = vuoto.ElencoElementiPali;
    m.NumeroElementiPali = 0;
    ScartaRisultati();
    SezioniPali = {};
}

// What every load reads the settings into: each setting an archive may
// carry, and so may lack (an older version, an old binary run whose 0 keeps
// the setting), at the value a fresh start of the program gives it, so that
// an archive opens, computes and saves the same in a new process and after
// any other job: the settings (defaults and stored values), the code of
// practice 0, the combination slots and the A2 mark empty, no inertial
// correction of an earlier bearing run. The display preferences (colours,
// numbering, unit factors of the view), which no archive carries, stay.
inline void ImpostazioniComeAvvio() {
    Impostazioni fresche = ImpostazioniDiAvvio();
    fresche.SfondoChiaro = Imp.SfondoChiaro;
    fresche.ColoreSfondo = Imp.ColoreSfondo;
    fresche.ColoreAssi = Imp.ColoreAssi;
    fresche.ColoreNodi = Imp.ColoreNodi;
    fresche.ColoreTesti = Imp.ColoreTesti;
    fresche.ColoreElementi = Imp.ColoreElementi;
    fresche.ColoreEvidenziati = Imp.ColoreEvidenziati;
    fresche.ColoreSelezionati = Imp.ColoreSelezionati;
    fresche.ColoreSelezionatiEvidenziati = Imp.ColoreSelezionatiEvidenziati;
    fresche.ColoreTrattiRigidi = Imp.ColoreTrattiRigidi;
    fresche.ColoreGruppiPali = Imp.ColoreGruppiPali;
    fresche.FlagNumerazione = Imp.FlagNumerazione;
    fresche.ParametriNumerazione = Imp.ParametriNumerazione;
    fresche.FattoreUnitaLunghezza = Imp.FattoreUnitaLunghezza;
    fresche.FattoreUnitaForza = Imp.FattoreUnitaForza;
    Imp = fresche;
    const Modello iniziale;
    Mod.Normativa = iniziale.Normativa;
    Mod.FlagCombPortanza = iniziale.FlagCombPortanza;
    Mod.FlagCombCedimenti = iniziale.FlagCombCedimenti;
    Mod.FlagCombinazioneA2 = iniziale.FlagCombinazioneA2;
}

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
