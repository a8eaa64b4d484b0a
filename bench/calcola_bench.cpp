// The calculation window's progress reports: each sets the bar's maximum and
// value and runs one pass of the event loop, as a solver's report does once
// per element. 10,000 reports against 100,000 on the same shown window:
// "rapporto" is the ratio of the totals (linear cost: about 10).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <chrono>

#include "ui/main/calcola.h"

namespace {

double Secondi(vantora::ui::FrmCalcola& f, long n) {
    const auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i <= n; ++i) f.Avanza(i, n);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Avanzamento(benchmark::State& state) {
    vantora::ui::FrmCalcola f(0);
    f.Command1->setEnabled(true);  // no run: the reports alone
    f.show();
    QCoreApplication::processEvents();
    double piccolo = 0, grande = 0;
    for (auto _ : state) {
        piccolo = Secondi(f, 10000);
        grande = Secondi(f, 100000);
    }
    state.counters["s_10000"] = piccolo;
    state.counters["s_100000"] = grande;
    state.counters["rapporto"] = piccolo > 0 ? grande / piccolo : 0;
}
BENCHMARK(BM_Avanzamento)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
