// The side panels on one element: its action table grows with the
// combinations, its soil column with the layers.
//
//   BM_TabellaAzioniSup   the table of a plinth with 50 and 1,000
//                         combinations built and loaded into the rich text
//                         box (offscreen)
//   BM_GraficoStratigrafia the soil column of a plinth (wedge and Winkler
//                         depth included) on stratigraphies of 10 and 100
//                         layers, drawn into a 300 x 250 picture
//
// Targets: 1,000 combinations cost less than 25 x 50; 100 layers less than
// 15 x 10.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#define VANTORA_SENZA_GTEST
#include "exchange/soils_merge.h"
#include "tests/support/fixture_pannelli.h"
#include "present/panels/grafico_stratigrafia.h"
#include "present/panels/pannello_proprieta.h"
#include "present/panels/testi_elemento.h"
#include "ui/widgets/rich_text.h"
#include "ui/planview/superficie_qt.h"

namespace {

using namespace vantora;

Long Plinto(int combinazioni) {
    test::ModelloPannelli m;
    m.Prepara();
    const Long el = m.Aggiungi(test::Plinto());
    for (int k = 1; k <= combinazioni; ++k) {
        CombElemento c;
        c.Numero = k;
        c.Tipo = static_cast<Integer>(k % 11);
        c.Sisma = static_cast<Integer>(k % 3);
        c.EccB = 1.5f * k;
        c.EccL = -0.5f * k;
        c.TB = 100.0f * k;
        c.TL = 30.0f * k;
        c.N = -1000.0f * k;
        c.TTmin = 0.1f;
        c.TTmax = 0.9f;
        m.AggiungiCombinazione(el, c);
    }
    return el;
}

void BM_TabellaAzioniSup(benchmark::State& stato) {
    const Long el = Plinto(static_cast<int>(stato.range(0)));
    widgets::CasellaTestoRTF box;
    box.resize(600, 400);
    for (auto _ : stato) {
        box.ImpostaRTF(TestoAzioniElemento(el));
        benchmark::DoNotOptimize(box.document());
    }
}
BENCHMARK(BM_TabellaAzioniSup)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

// The text alone, without the box.
void BM_TestoAzioni(benchmark::State& stato) {
    const Long el = Plinto(static_cast<int>(stato.range(0)));
    for (auto _ : stato) benchmark::DoNotOptimize(TestoAzioniElemento(el));
}
BENCHMARK(BM_TestoAzioni)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_GraficoStratigrafia(benchmark::State& stato) {
    const Long n = stato.range(0);
    test::ModelloPannelli m;
    m.Prepara();
    Mod.Strati.ridimensiona(2, n);
    Mod.TerreniArchivio.ridimensiona(2, 2);
    Mod.TerreniArchivio(1, 1) = m.argilla;
    Mod.TerreniArchivio(1, 2) = m.ghiaia;
    Mod.Stratigrafie[0].NumStrati = n;
    for (Long i = 1; i <= n; ++i) m.Strato(1, i, i % 2 ? m.argilla : m.ghiaia, 1000.0f / n);
    ColoreTerreniArchivio.ridimensiona(2, 2);
    Imp.CriterioProfonditaWinkler = 0;
    Imp.MoltiplicatoreBaseWinkler = 2;
    const Long el = m.Aggiungi(test::Plinto());
    Mod.ElementoCorrente = el;
    ui::LeggiProp();
    pianta::SuperficieQt pic(QSize(300, 250));
    for (auto _ : stato) {
        std::string tipo;
        ui::GraficoStratigrafia(pic, tipo);
        pic.Termina();
        benchmark::DoNotOptimize(pic.Immagine());
    }
}
BENCHMARK(BM_GraficoStratigrafia)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
