// The pile Winkler run (calculation kinds 3 and 6) on a generated model: 200
// pile caps "PLP 10" of 6 piles on a 10 x 20 grid at 3 m (1,200 piles), one
// stratigraphy of 12 layers with the water table at 2 m, the soil column
// ending at 20 % of the effective stress, every pile element contributing
// to every column. Each iteration runs the whole calculation; the second
// pass single-threaded (/1) and on all cores (/0). BM_PrimoPassaggio times
// the single-pile constants of all 200 elements alone (the first pass).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/smoke.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/settings_defaults.h"
#include "piles/winkler/single_pile_constants.h"
#include "piles/winkler/winkler_run.h"

namespace {

using namespace vantora;

constexpr int kColonne = 10;
const int kRighe = bench::Prova() ? 2 : 20;  // 2 rows of caps in the smoke run
constexpr int kStrati = 12;

class MessaggiMuti : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio&) override { return Risposta::No; }
};

Terreno Suolo(Long codice, bool argilla) {
    Terreno t;
    t.Codice = codice;
    t.Nome = "Terreno " + std::to_string(codice);
    t.Comportamento = argilla ? 1 : 2;
    t.Gamma = 0.0018f;
    t.GammaSat = 0.002f;
    t.Phi = argilla ? 0.0f : 32.0f;
    t.Cu = argilla ? 0.6f : 0.0f;
    t.E = argilla ? 80.0f : 300.0f;
    t.Eed = argilla ? 60.0f : 400.0f;
    t.Nu = argilla ? 0.45f : 0.3f;
    t.Alfa = argilla ? 0.5f : 1.0f;
    t.RQD = 50;
    return t;
}

void GeneraModello() {
    Mod = Modello{};
    Ris = Risultati{};
    Imp = Impostazioni{};
    ImpostazioniPredefinite();
    Imp.CriterioProfonditaWinklerPali = 1;
    Imp.PercStatoTensionaleWinklerPali = 20;
    Imp.SovrapposizioneBulbiPali = 1;

    Mod.NumStratigrafie = 1;
    Mod.Stratigrafie.ridimensiona(1);
    Stratigrafia& s = Mod.Stratigrafie[0];
    s.Id = 1;
    s.Nome = "Generata";
    s.QuotaFalda = 200;
    s.NumStrati = kStrati;
    s.NumTerreni = kStrati;
    Mod.Strati.ridimensiona(1, kStrati);
    for (Long i = 1; i <= kStrati; ++i) {
        Strato& l = Mod.Strati(1, i);
        l.Spessore = 300;
        l.Terreno = Suolo(i, i % 2 == 1);
        l.CodiceTerreno = i;
    }

    const Long n = kColonne * kRighe;
    Mod.NumElementi = n;
    Mod.Elementi.ridimensiona(n);
    Mod.ElencoElementiPali.assign(1, 0);
    for (Long i = 1; i <= n; ++i) {
        Elemento& e = Mod.Elementi[i];
        e.Tipo = Testo10("PLP 10");
        e.Numero = 1000 + i;
        e.Strat = s;
        e.QuotaBase = 100;
        e.H = 80;
        e.B = 0;
        e.X1 = static_cast<Single>(300 * ((i - 1) % kColonne));
        e.Y1 = static_cast<Single>(300 * ((i - 1) / kColonne));
        e.DiametroPalo = 40;
        e.LunghezzaPalo = 1500;
        e.InterasseX = 120;
        e.InterasseY = 120;
        e.EPalo = 300000;
        e.PesoPalo = 0.0025f;
        e.EffGruppoV = 1;
        e.EffGruppoT = 1;
        e.TipoPalo = 2;
        e.TipoIniezione = 1;
        Mod.ElencoElementiPali.push_back(i);
    }
    Mod.NumeroElementiPali = n;
}

void BM_WinklerPali(benchmark::State& state) {
    MessaggiMuti muti;
    ImpostaMessaggi(&muti);
    GeneraModello();
    ImpostaThreadWinklerPali(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcolaWinklerPali());
        if (Ris.WinklerPali[1].Stato != 0) state.SkipWithError("element 1 not computed");
    }
    ImpostaThreadWinklerPali(0);
    ImpostaMessaggi(nullptr);
}
BENCHMARK(BM_WinklerPali)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench::Iterazioni(3));

void BM_PrimoPassaggio(benchmark::State& state) {
    MessaggiMuti muti;
    ImpostaMessaggi(&muti);
    GeneraModello();
    ContestoWinklerPalo ctx;
    for (auto _ : state) {
        for (Long i = 1; i <= Mod.NumeroElementiPali; ++i) benchmark::DoNotOptimize(CostantiWinklerPalo(ctx, i));
    }
    ImpostaMessaggi(nullptr);
}
BENCHMARK(BM_PrimoPassaggio)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
