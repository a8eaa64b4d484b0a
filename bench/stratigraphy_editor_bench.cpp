// The stratigraphy editor:
//
//   BM_RicoloraIndicizzato  the database colours after an import: 2,000
//                           database soils against 200 stratigraphies of 20
//                           soils, through the index of stored forms
//   BM_RicoloraDoppioCiclo  the same by the plain double loop (each pair
//                           compared, 204 bytes each time)
//   BM_PianoColonna/n       the column's geometry and drawing plan of n
//                           layers with hatches and groundwater (10, 100)
//
// Both recolourings give the same colours (checked once before timing).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/smoke.h"
#include "core/model.h"
#include "core/store.h"
#include "exchange/soils_merge.h"
#include "soils/stratigraphy_editor.h"

namespace {

using namespace vantora;

Terreno Suolo(Long k) {
    Terreno t;
    t.Codice = k;
    t.Nome = "Terreno " + std::to_string(k);
    t.Comportamento = 1 + k % 3;
    t.Gamma = 0.0018f + static_cast<Single>(k % 7) * 0.0001f;
    t.Phi = static_cast<Single>(20 + k % 20);
    t.Retino = 2 + k % 6;
    return t;
}

// A tenth of each in the smoke run.
const Long kStratigrafie = bench::Prova() ? 20 : 200;
const Long kDatabase = bench::Prova() ? 200 : 2000;

void Lavoro() {
    Mod = Modello{};
    InizializzaDati();
    ColoreTerreniArchivio = Matrice<Long>{};
    Mod.NumStratigrafie = kStratigrafie;
    Mod.Stratigrafie.ridimensiona(kStratigrafie);
    for (Long i = 0; i < kStratigrafie; ++i) {
        Mod.Stratigrafie[i].Id = i + 1;
        Mod.Stratigrafie[i].NumTerreni = 20;
        Mod.Stratigrafie[i].NumStrati = 1;
    }
    RidimensionaStrati();
    RidimensionaArchivi();
    for (Long i = 0; i < kStratigrafie; ++i)
        for (Long j = 1; j <= 20; ++j) {
            // Every fifth archive soil is one of the database's (codes apart).
            const Long k = (i * 20 + j) % 5 == 0 ? 1 + (i * 37 + j * 11) % kDatabase : 5000 + i * 20 + j;
            Terreno t = Suolo(k);
            t.Codice = 9000 + j;
            Mod.TerreniArchivio(i + 1, j) = t;
            ImpostaColoreArchivio(i + 1, j, 3 + (i * 20 + j) % 40);
        }
    Mod.NumTerreniDatabase = kDatabase;
    Mod.TerreniDatabase.ridimensiona(kDatabase);
    for (Long k = 1; k <= kDatabase; ++k) Mod.TerreniDatabase[k] = Suolo(k);
}

bool Verifica() {
    Lavoro();
    RicoloraDatabase(true);
    const auto indicizzati = Mod.ColoriTerreniDatabase;
    RicoloraDatabase(false);
    return indicizzati == Mod.ColoriTerreniDatabase;
}

void BM_RicoloraIndicizzato(benchmark::State& stato) {
    Lavoro();
    for (auto _ : stato) {
        RicoloraDatabase(true);
        benchmark::DoNotOptimize(Mod.ColoriTerreniDatabase);
    }
}
BENCHMARK(BM_RicoloraIndicizzato)->Unit(benchmark::kMillisecond);

void BM_RicoloraDoppioCiclo(benchmark::State& stato) {
    Lavoro();
    for (auto _ : stato) {
        RicoloraDatabase(false);
        benchmark::DoNotOptimize(Mod.ColoriTerreniDatabase);
    }
}
BENCHMARK(BM_RicoloraDoppioCiclo)->Unit(benchmark::kMillisecond);

void BM_PianoColonna(benchmark::State& stato) {
    Lavoro();
    const Long n = static_cast<Long>(stato.range(0));
    Mod.StratigrafiaCorrente = 0;
    Stratigrafia& s = Mod.Stratigrafie[0];
    s.NumStrati = n;
    RidimensionaStrati();
    for (Long l = 1; l <= n; ++l) {
        Mod.Strati(1, l).Spessore = 50.0f + static_cast<Single>(l);
        Mod.Strati(1, l).Terreno = Mod.TerreniArchivio(1, 1 + l % 20);
    }
    for (auto _ : stato) {
        const GeometriaColonna g = CalcolaColonna(s, 356, 552, "300");
        benchmark::DoNotOptimize(PianoColonna(s, g));
    }
}
BENCHMARK(BM_PianoColonna)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!Verifica()) {
        std::fprintf(stderr, "the two recolourings differ\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
