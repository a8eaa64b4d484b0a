// Broms' transverse limit load of one pile element: a cap on 6 piles
// ("PLP 10"), D 80 cm, L 2000 cm, 100 load combinations with different
// forces on every pile and combination, 10 alternating clay and sand layers
// with a water table, all three mechanisms switched on, plastic check on,
// the resisting moment of the section refreshed under every combination's
// axial force. Restrained and free head.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/settings_defaults.h"
#include "piles/lateral/broms.h"
#include "tests/piles/broms_test_support.h"

namespace {

using namespace vantora;
using namespace vantora::prova;

class MessaggiMuti : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio&) override { return Risposta::Ok; }
};

constexpr Long kCombinazioni = 100;
constexpr Long kPali = 6;

void PreparaModello(Long vincolo) {
    std::vector<StratoDato> strati;
    for (Long i = 0; i < 10; ++i) {
        if (i % 2 == 0)
            strati.push_back({300, Argilla(0.4f + 0.05f * static_cast<Single>(i), 10 + i)});
        else
            strati.push_back({300, Sabbia(28 + static_cast<Single>(i), 0.0018f, 10 + i)});
    }
    const ModelloPalo modello(strati, 400);  // fills the model's globals
    Imp = Impostazioni{};
    ImpostazioniPredefinite();
    ImpostazioniBroms(1);
    Mod.Normativa = 5;
    Elemento& el = Mod.Elementi[1];
    el.Tipo = "PLP 10";
    el.DiametroPalo = 80;
    el.LunghezzaPalo = 2000;
    el.QuotaBase = 100;
    el.H = 100;
    el.NumComb = kCombinazioni;
    el.VincoloTesta = vincolo;
    SezioniPali[1].MomentoManuale = 0;
    SezioniPali[1].Diametro = 80;
    SezioniPali[1].NumeroBarre = 16;
    SezioniPali[1].DiametroBarre = 2.4f;
    Ris.RisultatiPali.ridimensiona(1);
    DimensionaRisultatoPali(Ris.RisultatiPali[1], kCombinazioni, kPali);
    for (Long p = 1; p <= kPali; ++p)
        for (Long c = 1; c <= kCombinazioni; ++c) {
            RisultatoPalo& palo = Ris.RisultatiPali[1].Pali[p];
            palo.SforzoAssiale[c] = -50000.0f - 1000.0f * static_cast<Single>(c) - 300.0f * static_cast<Single>(p);
            palo.SforzoTrasversale[c] = 2000.0f + 10.0f * static_cast<Single>(c + p);
            palo.MomentoTesta[c] = 100000.0f + 2000.0f * static_cast<Single>(c * p);
        }
}

void BM_PortanzaTrasversaleBroms(benchmark::State& state) {
    MessaggiMuti muti;
    ImpostaMessaggi(&muti);
    PreparaModello(state.range(0));
    for (auto _ : state) {
        Long stato = 0;
        PortanzaTrasversaleBroms(1, 1, stato, 1.0f);
        benchmark::DoNotOptimize(stato);
    }
    ImpostaMessaggi(nullptr);
}
BENCHMARK(BM_PortanzaTrasversaleBroms)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
