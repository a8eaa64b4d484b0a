// The test archives and the example job after its runs, and the damage that
// an old, partial or broken archive leaves in the result tables: for the
// tests that draw or write every result view over them and check that no
// exception escapes and no table changes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "app/run_calculation.h"
#include "archive/text_archive.h"
#include "core/model.h"
#include "core/results.h"
#include "tests/archive/text_archive_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/lavoro_esempio.h"

namespace vantora::test {

// The parameter that stands for the example job.
inline constexpr const char* kEsempio = "example job";

// Loads the test archive `nome`, or with kEsempio the example job after the
// bearing, settlement and pile runs (their questions answered by the
// message log in use).
inline void CaricaArchivioDiProva(const char* nome, CartellaTemporanea& cartella) {
    if (std::string(nome) == kEsempio) {
        ASSERT_EQ(pianta::test::CaricaEsempio(), "");
        for (const std::size_t tipo : {1u, 2u, 4u}) {
            ASSERT_TRUE(CalcoliProgramma()[tipo]);
            (void)CalcoliProgramma()[tipo]();
        }
        ASSERT_EQ(Mod.FlagCedimentiSup, 1);
    } else {
        const std::string p = cartella.scrivi("progetto.vtr", LeggiDatiArchivio(nome)).string();
        EsitoArchivio e;
        LeggiArchivio(p, e);
    }
}

struct Danno {
    const char* nome;
    void (*applica)();
};

inline void Nessuno() {}

// Settlement maps without their mesh.
inline void SenzaMaglia() { Ris.NodiMappaCedimenti.svuota(); }

// Mats without mesh, and the mat lists empty.
inline void PlateeSenzaMaglia() {
    SenzaMaglia();
    Mod.MacroPlatee.ridimensiona(0);
    Mod.CombMacroPlatee.ridimensiona(0, 0);
}

// Settlement points whose arrays hold fewer combinations than the list.
inline void PuntiCorti() {
    for (Long i = 1; i <= Ris.PuntiCedimento.limite(); ++i) {
        PuntoCedimento& p = Ris.PuntiCedimento[i];
        for (Vettore<Single>* v : {&p.Cedimento, &p.CedimentoLibero, &p.Profondita, &p.RapportoTensioni})
            v->ridimensionaConservando(std::min<Long>(v->limite(), 1));
        p.X.ridimensionaConservando(std::min<Long>(p.X.limite(), 1));
        p.CaricoNetto.ridimensionaConservando(std::min<Long>(p.CaricoNetto.righe(), 1), p.CaricoNetto.colonne());
    }
}

// Pile elements whose run failed: no pile records.
inline void PaloFallito() {
    for (Long k = 1; k <= Ris.RisultatiPali.limite(); ++k) Ris.RisultatiPali[k].Pali.svuota();
}

// Pile Winkler profiles not kept: a point count beyond the one point held.
inline void ProfiloNonTenuto() {
    for (Long k = 1; k <= Ris.WinklerPali.limite(); ++k) {
        WinklerPalo& w = Ris.WinklerPali[k];
        w.NumPunti = 40;
        for (Vettore<Single>* v : {&w.Profondita, &w.KOrizzontale, &w.KVerticaleFusto})
            v->ridimensionaConservando(std::min<Long>(v->limite(), 1));
    }
}

// Cuts a per-combination array to slots 0..limite, when longer.
template <typename T>
void Accorcia(Vettore<T>& v, Long limite) {
    if (v.limite() > limite) v.ridimensionaConservando(limite);
}

// Bearing, mat and pile arrays sized for fewer combinations than the list.
inline void ArrayPerMenoCombinazioni() {
    for (Long k = 1; k <= Ris.RisultatiPali.limite(); ++k) {
        RisultatoPali& r = Ris.RisultatiPali[k];
        Accorcia(r.ResistenzaCompressione, 1);
        for (Long j = 1; j <= r.Pali.limite(); ++j) {
            RisultatoPalo& p = r.Pali[j];
            Accorcia(p.Cedimento, 1);
            Accorcia(p.RapportoOrizzontale, 0);
            Accorcia(p.NumeroCombinazione, 2);
        }
    }
    const Matrice<RisultatoPortanza>& rp = Ris.RisultatiPortanza;
    if (rp.colonne() > 1) Ris.RisultatiPortanza.ridimensionaConservando(rp.righe(), 1);
    const Matrice<CombElemento>& cm = Mod.CombMacroPlatee;
    if (cm.colonne() > 1) Mod.CombMacroPlatee.ridimensionaConservando(cm.righe(), 1);
}

// Every element on a stratigraphy id that matches none.
inline void StratigrafiaAssente() {
    for (Long i = 1; i <= Mod.NumElementi; ++i) Mod.Elementi[i].Strat.Id = 999;
}

// The first element's stratigraphy with 120 layers of 10 cm.
inline void CentoVentiStrati() {
    const Long id = Mod.Elementi[1].Strat.Id;
    Mod.Strati.ridimensionaConservando(std::max<Long>(Mod.Strati.righe(), id), 120);
    for (Long k = 1; k <= 120; ++k) Mod.Strati(id, k).Spessore = 10;
    for (Long i = 1; i <= Mod.NumElementi; ++i)
        if (Mod.Elementi[i].Strat.Id == id) Mod.Elementi[i].Strat.NumStrati = 120;
}

}  // namespace vantora::test
