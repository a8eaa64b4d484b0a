// Filling a soil tree of 32767 soils (the largest database) in one batch with
// a single sort, against building the same node texts alone. Read the ratio
// of the two in one run: the fill stays within a few times the texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <vector>

#include "core/model.h"
#include "soils/soil_panel.h"
#include "ui/widgets/albero_terreni.h"

namespace {

using namespace vantora;

constexpr Long kTerreni = 32767;

const std::vector<Terreno>& Terreni() {
    static const std::vector<Terreno> terreni = [] {
        std::vector<Terreno> t(kTerreni + 1);
        for (Long k = 1; k <= kTerreni; ++k) {
            t[k].Codice = (k * 7919) % kTerreni + 1;  // codes out of order: the sort has work to do
            t[k].Nome = "Terreno di prova " + std::to_string(k);
        }
        return t;
    }();
    return terreni;
}

std::vector<widgets::NodoTerreno> Nodi() {
    std::vector<widgets::NodoTerreno> nodi;
    nodi.reserve(kTerreni);
    const auto& t = Terreni();
    for (Long k = 1; k <= kTerreni; ++k)
        nodi.push_back({QString::fromStdString(TestoNodoTerreno(t[k])), 0xFFFFFF, k + 1});
    return nodi;
}

void BM_TestiNodi(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Nodi());
    state.counters["terreni"] = kTerreni;
}
BENCHMARK(BM_TestiNodi)->Unit(benchmark::kMillisecond);

void BM_RiempiAlbero(benchmark::State& state) {
    widgets::AlberoTerreni albero(widgets::kAlberoDatabase);
    for (auto _ : state) {
        albero.Riempi("DATABASE TERRENI", Nodi());
        benchmark::DoNotOptimize(albero.NumeroNodi());
    }
    state.counters["terreni"] = kTerreni;
}
BENCHMARK(BM_RiempiAlbero)->Unit(benchmark::kMillisecond);

}  // namespace
