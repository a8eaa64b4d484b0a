// Reading calculation logs of 5,000 and 50,000 paragraphs (tab stops reset
// every 20 paragraphs, bold headings, black, blue and red runs, a Symbol
// glyph and accented letters), written with the program's RTF pieces.
//
//   BM_LeggiRTF          the reader alone, into a sink that counts
//   BM_CaricaRTF         the reader building a QTextDocument (offscreen)
//   BM_CaricaEImpagina   the same, then the whole document laid out at the
//                        width of the calculation window's text box
//
// Target: 50,000 paragraphs cost less than 12 x 5,000 in each pair. The Qt
// pairs are built only with the desktop program.
#include <benchmark/benchmark.h>

#include <string>

#include "core/rtf.h"
#include "core/rtf_reader.h"

#ifdef VANTORA_BENCH_QT
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>

#include "ui/widgets/rich_text.h"
#endif

namespace {

using namespace vantora;

std::string Log(int paragrafi) {
    std::string s = IntestazioneRTF();
    for (int i = 0; i < paragrafi; ++i) {
        if (i % 20 == 0) {
            s += "\\pard" + TabSinistro(0.5f) + TabDestro(7) + TabDestro(10) + TabCentrato(12);
            s += TestoRTF("Elemento n. " + std::to_string(i / 20 + 1) + "  -  Plinto su quattro pali", 20, 1, 1) + "\\par ";
            continue;
        }
        s += TestoRTF("\\tab Cmb n. " + std::to_string(i % 20) + "\\tab ", 18, 0, 0);
        s += TestoRTFBlu(std::to_string(i * 1.25) + "\\tab ", 18, 0, 0);
        s += SimboloPiccolo("s") + TestoRTF(" = 1,2 daN/cm", 18, 0, 0) + Apice(2);
        if (i % 7 == 0) {
            s += TestoRTFRosso("\\tab NON verificato (capacit\xC3\xA0 insufficiente)", 18, 0, 1);
        } else {
            s += TestoRTF("\\tab verificato", 18, 0, 0);
        }
        s += "\\par ";
    }
    return s + ChiusuraRTF();
}

class Conteggio : public DestinazioneRTF {
public:
    std::size_t caratteri = 0;
    std::size_t paragrafi = 0;
    void Testo(std::string_view utf8, const FormatoCarattereRTF&) override { caratteri += utf8.size(); }
    void FineParagrafo(const FormatoParagrafoRTF&, const FormatoCarattereRTF&) override { ++paragrafi; }
    void FineDocumento(const FormatoParagrafoRTF&, const FormatoCarattereRTF&) override {}
};

void BM_LeggiRTF(benchmark::State& state) {
    const std::string log = Log(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Conteggio c;
        LeggiRTF(log, c);
        benchmark::DoNotOptimize(c.caratteri);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(log.size()));
}
BENCHMARK(BM_LeggiRTF)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

#ifdef VANTORA_BENCH_QT
void BM_CaricaRTF(benchmark::State& state) {
    const std::string log = Log(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTextDocument d;
        widgets::CaricaRTF(d, log);
        benchmark::DoNotOptimize(d.blockCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(log.size()));
}
BENCHMARK(BM_CaricaRTF)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_CaricaEImpagina(benchmark::State& state) {
    const std::string log = Log(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTextDocument d;
        d.setTextWidth(760);
        widgets::CaricaRTF(d, log);
        benchmark::DoNotOptimize(d.documentLayout()->documentSize().height());
    }
}
BENCHMARK(BM_CaricaEImpagina)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef VANTORA_BENCH_QT
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
