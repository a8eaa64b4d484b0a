// The pile material dialog on 5,000 pile elements: building its grid against
// composing the same 20,000 cell texts, and "Assegna" to every row against
// writing the same sections without the grid. Read the two ratios in one
// run: each stays within a few times its reference.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QTableWidget>
#include <array>
#include <string>
#include <vector>

#include "core/model.h"
#include "piles/sections/pile_sections.h"
#include "ui/settings/frm_caratt_pali.h"
#include "present/settings/caratt_pali.h"

namespace {

using namespace vantora;
using namespace vantora::ui;

constexpr Long kElementi = 5000;

void Prepara() {
    if (Mod.NumeroElementiPali == kElementi) return;
    Mod.NumeroElementiPali = kElementi;
    SezioniPali.ridimensiona(kElementi);
    for (Long k = 1; k <= kElementi; ++k) {
        SezioniPali[k] = SezionePaloDefault();
        SezioniPali[k].NumeroElemento = 1000 + k;
        SezioniPali[k].Lunghezza = 800.0f + static_cast<Single>(k % 700);
        SezioniPali[k].Diametro = 40.0f + static_cast<Single>(k % 80);
        SezioniPali[k].Stato = static_cast<Integer>(k % 3);
    }
}

// The 20,000 cell texts, as the grid shows them.
void BM_TestiCelle(benchmark::State& state) {
    Prepara();
    for (auto _ : state) {
        std::size_t caratteri = 0;
        for (Long k = 1; k <= kElementi; ++k)
            for (const std::string& t : TestiRigaPali(k)) caratteri += t.size();
        benchmark::DoNotOptimize(caratteri);
    }
    state.counters["celle"] = 4 * kElementi;
}
BENCHMARK(BM_TestiCelle)->Unit(benchmark::kMillisecond);

void BM_DefineTab(benchmark::State& state) {
    Prepara();
    FrmCarattPali f;
    for (auto _ : state) {
        // Built on an empty grid, as at opening.
        state.PauseTiming();
        f.MSFlexGrid1->clearContents();
        state.ResumeTiming();
        f.DefineTab();
        benchmark::DoNotOptimize(f.RigheGriglia());
    }
    state.counters["celle"] = 4 * kElementi;
}
BENCHMARK(BM_DefineTab)->Unit(benchmark::kMillisecond);

// The sections of every pile element written from the panel, no grid.
void BM_ScriviSezioni(benchmark::State& state) {
    Prepara();
    const PannelloPali pannello;
    for (auto _ : state) {
        // As the dialog does: the chosen rows, then the panel into each.
        benchmark::DoNotOptimize(AssegnaSezioniPali(pannello, RigheScelteCarattPali(true, 1)));
    }
    state.counters["righe"] = kElementi;
}
BENCHMARK(BM_ScriviSezioni)->Unit(benchmark::kMillisecond);

// "Assegna" with "Applica a tutti i pali del modello": the same writes and
// every grid row rewritten.
void BM_AssegnaTutti(benchmark::State& state) {
    Prepara();
    FrmCarattPali f;
    f.Check2->setChecked(true);
    for (auto _ : state) {
        state.PauseTiming();
        for (Long k = 1; k <= kElementi; ++k) SezioniPali[k].Stato = static_cast<Integer>(k % 3);
        f.DefineTab();
        state.ResumeTiming();
        f.Command1Click(2);
    }
    state.counters["righe"] = kElementi;
}
BENCHMARK(BM_AssegnaTutti)->Unit(benchmark::kMillisecond);

}  // namespace
