// The stratigraphy editor's column drawn into the picture's image, as on
// every pointer move over it: 10 and 100 layers with hatches and groundwater
// (offscreen). The ratio of the two shows the growth; each must stay far
// below a frame.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/model.h"
#include "core/store.h"
#include "exchange/soils_merge.h"
#include "soils/stratigraphy_editor.h"
#include "ui/widgets/riquadro_retino.h"

namespace {

using namespace vantora;

void Colonna(Long n) {
    Mod = Modello{};
    InizializzaDati();
    ColoreTerreniArchivio = Matrice<Long>{};
    Mod.NumStratigrafie = 1;
    Mod.Stratigrafie.ridimensiona(1);
    Stratigrafia& s = Mod.Stratigrafie[0];
    s.Id = 1;
    s.NumStrati = n;
    s.NumTerreni = 6;
    s.QuotaFalda = 300;
    RidimensionaStrati();
    RidimensionaArchivi();
    for (Long j = 1; j <= 6; ++j) {
        Terreno t;
        t.Codice = j;
        t.Nome = "Terreno " + std::to_string(j);
        t.Retino = 1 + j;
        Mod.TerreniArchivio(1, j) = t;
        ImpostaColoreArchivio(1, j, 10 * j);
    }
    for (Long l = 1; l <= n; ++l) {
        Strato& st = Mod.Strati(1, l);
        st.Spessore = 50.0f + static_cast<Single>(l % 7) * 10.0f;
        st.Terreno = Mod.TerreniArchivio(1, 1 + l % 6);
        st.CodiceTerreno = st.Terreno.Codice;
    }
}

void BM_DisegnoColonna(benchmark::State& stato) {
    Colonna(static_cast<Long>(stato.range(0)));
    widgets::RiquadroRetino riquadro;
    riquadro.resize(356, 552);
    riquadro.Disegno().Ridimensiona(QSize(356, 552));
    const Stratigrafia& s = Mod.Stratigrafie[0];
    for (auto _ : stato) {
        const GeometriaColonna g = CalcolaColonna(s, 356, 552, "300.0");
        riquadro.Pulisci();
        for (const PassoColonna& p : PianoColonna(s, g)) {
            if (p.tipo == PassoColonna::Riquadro)
                riquadro.Riquadro(p.x1, p.y1, p.x2, p.y2, p.bordo, p.stile, p.riempimento);
            else
                riquadro.Scrivi(p.x1, p.y1, p.testo, p.bordo);
        }
        benchmark::DoNotOptimize(riquadro.Immagine().constBits());
    }
}
BENCHMARK(BM_DisegnoColonna)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
