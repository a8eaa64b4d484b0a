// The combination table and the pile panels on the main window: the
// document lands in the results panel, the chart in the graph area's image,
// and a click at the middle of the right edge switches the load-settlement
// chart's scale.
#include <QImage>
#include <QTest>
#include <string>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/units.h"
#include "piles/capacity/pile_records.h"
#include "piles/winkler/curves.h"
#include "ui/main/frm_main.h"
#include "present/window/stato_finestra.h"
#include "ui/planview/riquadro.h"
#include "present/planview/stato.h"
#include "ui/widgets/rich_text.h"
#include "present/results/charts/scale.h"
#include "present/results/charts/stato_grafico.h"
#include "ui/results/collega_risultati_qt.h"
#include "ui/results/pannelli_voci_qt.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

// A plinth (element 1) with two bearing combinations and a single pile
// (element 2) at position 1 of the pile list, with a transfer curve.
void CaricaModello() {
    Mod = vantora::Modello{};
    Ris = Risultati{};
    Imp = Impostazioni{};
    Imp.IndiceUnitaForza = 1;
    Imp.IndiceUnitaLunghezza = 1;
    // The unit factors are refreshed after the indices are chosen. The expected rows depend on
    // them: a force of 10000 is printed as 100.000.
    AggiornaFattoriUnita();
    Mod.SiglaNonVerificato = "N.V.";
    Mod.Elementi.ridimensiona(2);
    Mod.NumElementi = 2;
    Mod.Elementi[1].Tipo = "PLN";
    Mod.Elementi[1].Numero = 1;
    Mod.Elementi[2].Tipo = "PAL";
    Mod.Elementi[2].Numero = 2;
    Mod.CmbValidePortanza = {0, 1, 0};
    Mod.NumCmbValidePortanza = 2;
    Mod.CmbCedimenti = {0, 1, 0};
    Mod.NumCmbCedimenti = 2;
    Mod.CombElementi.ridimensiona(2, 1);
    Mod.ElencoMacroElementi = {0, 1};
    Mod.NumeroMacroElementi = 1;
    // Position 1 of the pile list is element 2. The pile functions called with 1 in the tests take
    // this position, not the element number.
    Mod.ElencoElementiPali = {0, 2};
    Mod.NumeroElementiPali = 1;
    for (Long c = 0; c <= 1; ++c) {
        // The combinations are stored at 0 and 1 but carry the numbers 10 and 11, which is why the
        // panel rows begin with 010 and 011.
        Mod.CombElementi(1, c) = {10 + c, 1, 0, 0, 0, 100, 100, 0, 0, 1.5f};
        Mod.CombElementi(2, c).Tipo = 1;
    }
    Ris.RisultatiPortanza.ridimensiona(1, 1);
    // The load of 100 against a resistance of 400 gives 0.25, and against 50 in the next
    // combination gives 2. One combination thus passes and the other exceeds 1, so that both Ok
    // and N.V. appear in the table.
    Ris.RisultatiPortanza(1, 0) = {1, "", 0, 0, 0, 0, 0, 0, 2.0f, 400, 400, 0.25f, 0.25f, 0.75f, {}};
    Ris.RisultatiPortanza(1, 1) = {1, "", 0, 0, 0, 0, 0, 0, 1.0f, 50, 50, 2.0f, 2.0f, 1.5f, {}};
    Ris.RisultatiPali.ridimensiona(1);
    Ris.RisultatiPali[1].Elemento = 2;
    // The arrays of the pile must have their size before the loop below writes combinations 0 and
    // 1.
    DimensionaRisultatoPali(Ris.RisultatiPali[1], 1, 1);
    RisultatoPalo& p = Ris.RisultatiPali[1].Pali[1];
    for (Long c = 0; c <= 1; ++c) {
        p.NumeroCombinazione[c] = 10 + c;
        p.SforzoAssiale[c] = -10000;
        // The ratios are 0.5 and 1.5, so combination 11 is the one not verified in the vertical
        // check, while the horizontal ratio of 0.2 passes in both.
        p.RapportoCompressione[c] = 0.5f + c;
        p.RapportoOrizzontale[c] = 0.2f;
        p.Cedimento[c] = 1.0f + c;
    }
    // The archive index of the pile must match the curve created and filled below, which is number
    // 0.
    Mod.Elementi[2].IndiceArchivioPali = 0;
    CreaCurveTrasferimento(0);
    NumPuntiCurveA[0] = 5;
    NumPuntiCurveB[0] = 5;
    // Points 1 to 4 are (0, 0), (1, 100), (2, 200) and (3, 300), and the count above is again one
    // more than the last. The pile load of 10000, shown as 100, falls on the second point.
    for (Long k = 1; k <= 4; ++k) CurveTrasferimentoB(0, k) = {static_cast<Single>(k - 1), 100.0f * (k - 1), 0, 0};
}

// Pixels of the graph area's image that are not white.
int Disegnati(const QImage& img) {
    // The mask drops the alpha byte, so only the colour decides whether a pixel counts as drawn.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
}

}  // namespace

class PannelliTabelleTest : public QObject {
    Q_OBJECT

    RegistroMessaggi registro;

private slots:
    void init() {
        // Messages go to the register, where a test can assert that none was raised.
        ImpostaMessaggi(&registro);
        // The expected rows are written with a decimal point, so the separator is fixed before any
        // text is made.
        ImpostaSeparatoreDecimale('.');
        registro.messaggi.clear();
        CaricaModello();
        StatoFinestra() = StatoFinestraPrincipale{};
        pianta::StatoPianta() = pianta::StatoFinestraVista{};
        grafici::ScalaGrafico() = grafici::StatoScalaGrafico{};
    }
    void cleanup() {
        // The window that owns the graph area was a local of the test and is already destroyed, so
        // the charts must let go of it here.
        grafici::ScollegaGraficiRisultati();
        ImpostaMessaggi(nullptr);
        EliminaCurveTrasferimento();
        Mod = vantora::Modello{};
        Ris = Risultati{};
    }

    void pannelloEGrafico_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("riga");  // the start of a line of the panel
        QTest::addRow("vertical bearing") << 3 << "011 SLU STR\t";
        QTest::addRow("longitudinal sliding") << 5 << "011 SLU STR\t1.000\t0.500\t2.000\tN.V.";
        QTest::addRow("transverse sliding") << 7 << "010 SLU STR\t1.000\t4.000\t0.250\tOk";
        // The force is -10000 / 100 = -100.000 and the ratio 1.500 is above 1, hence N.V. at the
        // end.
        QTest::addRow("pile vertical") << 23 << " 011\tSLU STR\t 1\t-100.000\t0.000\t1.500\tN.V.";
        QTest::addRow("pile transverse") << 25 << " 010\tSLU STR\t 1\t0.000\t0.000\t0.200\tVer.";
        QTest::addRow("pile settlement") << 33 << "Cedimento verticale fondazioni profonde";
    }
    void pannelloEGrafico() {
        QFETCH(int, modo);
        QFETCH(QString, riga);
        FrmMain f;
        f.resize(1200, 800);
        StatoFinestra().StatoPannello = 3;
        f.show();
        // The chart is drawn to the size of the graph area, so the window has to be laid out on
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* grafico = qobject_cast<pianta::RiquadroPianta*>(f.PictureGraf());
        QVERIFY(grafico);
        grafici::CollegaGraficiRisultati(grafico);
        StatoFinestra().TipoVista = static_cast<Integer>(modo);
        pianta::StatoPianta().VoceComboX = 1;
        // The views below 10 are the tables of a foundation element, the others in the data are
        // pile views. Each kind has its own search for the values to scale by, which must run
        // before ScalaGraficoRisultati, and its own panel.
        if (modo < 10) {
            grafici::MaxRapportoElemento(1);
            grafici::ScalaGraficoRisultati();
            MostraTabellaCmbElemento(&f, 1);
        } else {
            grafici::ScalaGraficiPali(1);
            grafici::ScalaGraficoRisultati();
            MostraRisultatiPali(&f, 1);
        }
        const QStringList righe = f.RichTextBox1()->toPlainText().split(QChar('\n'));
        bool trovata = false;
        for (const QString& r : righe) trovata = trovata || r.startsWith(riga);
        QVERIFY2(trovata, qPrintable(f.RichTextBox1()->toPlainText()));
        // Drawing on the surface is ended before its image is read.
        grafico->Superficie_().Termina();
        const QImage img = grafico->Superficie_().Immagine();
        QVERIFY(!img.isNull());
        QVERIFY2(Disegnati(img) > 200, "the chart is in the graph area");
        QVERIFY(registro.messaggi.empty());
    }

    // The rows sit on both sides of the limits of the sensitive area: 19 from the right edge
    // switches and 20 does not, 14 from the middle switches and 15 does not.
    void clickSullaFreccia_data() {
        QTest::addColumn<int>("dx");  // from the right edge
        QTest::addColumn<int>("dy");  // from the middle
        QTest::addColumn<bool>("scatta");
        QTest::addRow("on the arrow") << 19 << 0 << true;
        QTest::addRow("20 from the edge") << 20 << 0 << false;
        QTest::addRow("15 above") << 10 << -15 << false;
        QTest::addRow("14 below") << 10 << 14 << true;
    }
    void clickSullaFreccia() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, scatta);
        FrmMain f;
        f.resize(1200, 800);
        StatoFinestra().StatoPannello = 3;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* grafico = qobject_cast<pianta::RiquadroPianta*>(f.PictureGraf());
        QVERIFY(grafico);
        grafici::CollegaGraficiRisultati(grafico);
        StatoFinestra().TipoVista = 33;
        pianta::StatoPianta().VoceComboX = 1;
        grafici::ScalaGraficiPali(1);
        grafici::ScalaGraficoRisultati();
        MostraRisultatiPali(&f, 1);
        // The size is read from the shown widget, as the arrow is placed from its right edge and
        // its middle. Dividing by 2.0 keeps the half pixel of an odd height: 301 gives 150.5.
        const int W = grafico->width(), H = grafico->height();
        QCOMPARE(ClickGraficoPaliFinestra(&f, static_cast<Single>(W - dx), static_cast<Single>(H / 2.0 + dy)), scatta);
        // The flag starts at 0 after init and becomes -1 on a hit; a miss must leave it untouched.
        QCOMPARE(grafici::ScalaGrafico().ScalaSoloCurve, scatta ? -1 : 0);
        grafico->Superficie_().Termina();
        // The chart must be there in either case, after a switch of scale as well as after a click
        // that missed.
        QVERIFY(Disegnati(grafico->Superficie_().Immagine()) > 200);
    }
};

QTEST_MAIN(PannelliTabelleTest)
#include "pannelli_tabelle_qtest.moc"
