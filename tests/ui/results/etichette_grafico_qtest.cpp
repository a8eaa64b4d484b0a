// The labels of the load-settlement chart drawn in the real face: no label
// covers another, whatever the envelope's place among the ticks.
#include <QtTest>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/results.h"
#include "piles/capacity/pile_records.h"
#include "piles/winkler/curves.h"
#include "present/window/stato_finestra.h"
#include "ui/planview/superficie_qt.h"
#include "present/results/charts/curve.h"
#include "present/results/charts/scale.h"
#include "present/results/charts/stato_grafico.h"

using namespace vantora;

namespace {

// The QImage picture that also keeps the box of every text it prints.
class PictureConTesti : public pianta::SuperficieQt {
public:
    using SuperficieQt::SuperficieQt;
    struct Scritta {
        std::string testo;
        QRectF box;
    };
    std::vector<Scritta> scritte;

protected:
    // The list holds only the texts printed since the last clear. Without this reset, a chart
    // drawn twice would have its second labels compared with the same labels of the first pass,
    // and each would seem to cover its twin.
    void EseguiPulisci() override {
        scritte.clear();
        SuperficieQt::EseguiPulisci();
    }
    void EseguiTesto(pianta::PuntoVideo p, int altezza, int larghezza, int angolo, const std::string& testo,
                     Long colore) override {
        const double w = LarghezzaTesto(altezza, larghezza, testo);
        // Text turned by 90 degrees runs upwards from its point, so its box goes from p.y - w to
        // p.y and is one cell height wide. At (10, 100), with w = 40 and a height of 12, the box
        // is x 10 to 22, y 60 to 100. Any other angle is boxed as level text.
        const QRectF box = angolo % 360 == 90 ? QRectF(p.x, p.y - w, altezza, w) : QRectF(p.x, p.y, w, altezza);
        scritte.push_back({testo, box});
        SuperficieQt::EseguiTesto(p, altezza, larghezza, angolo, testo, colore);
    }
};

}  // namespace

class EtichetteGraficoTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Mod = Modello{};
        Ris = Risultati{};
        EliminaCurveTrasferimento();
        grafici::ScalaGrafico() = grafici::StatoScalaGrafico{};
        ui::StatoFinestra() = ui::StatoFinestraPrincipale{};
        ImpostaSeparatoreDecimale('.');
    }
    void cleanup() {
        // The picture is a local of the test slot and is already gone here, so the chart code must
        // drop its pointer before anything draws again.
        grafici::ImpostaPictureGraf(nullptr);
        EliminaCurveTrasferimento();
        Mod = Modello{};
        Ris = Risultati{};
    }

    void nessunaSovrapposizione_data() {
        QTest::addColumn<double>("carico");      // daN, largest axial load of a pile
        QTest::addColumn<double>("cedimento");   // mm
        QTest::addColumn<QSize>("dimensione");
        // 29600 daN divided by 100 gives 296, which puts the label of the envelope right beside
        // the one of the tick.
        QTest::newRow("296 kN by the 300 tick") << 29600.0 << 3.0 << QSize(300, 330);
        QTest::newRow("load on a tick, settlement on a tick") << 40000.0 << 5.0 << QSize(300, 330);
        QTest::newRow("small load by the origin") << 900.0 << 0.4 << QSize(300, 330);
        QTest::newRow("wide chart") << 123456.0 << 12.3 << QSize(520, 400);
        QTest::newRow("narrow chart") << 7000.0 << 1.1 << QSize(230, 260);
    }
    void nessunaSovrapposizione() {
        QFETCH(double, carico);
        QFETCH(double, cedimento);
        QFETCH(QSize, dimensione);
        PictureConTesti pic(dimensione);
        grafici::ImpostaPictureGraf(&pic);

        // One pile element of two piles, two settlement combinations, a
        // curve up to twice the working load.
        Mod.Elementi.ridimensionaConservando(1);
        Mod.Elementi[1].Tipo = "PLP 5";
        Mod.Elementi[1].Numero = 1;
        Mod.NumElementi = 1;
        Mod.ElencoElementiPali = {0, 1};
        Mod.CmbCedimenti = {0, 1, 0};
        Mod.NumCmbCedimenti = 2;
        Ris.RisultatiPali.ridimensiona(1);
        Ris.RisultatiPali[1].Elemento = 1;
        DimensionaRisultatoPali(Ris.RisultatiPali[1], 2, 2);
        CreaCurveTrasferimento(0);
        // The count is one above the last point written: the loop below fills points 1 to 5.
        NumPuntiCurveA[0] = 6;
        NumPuntiCurveB[0] = 6;
        // Point 3 is the working point and point 5 is twice it. For 29600 daN and 3 mm the curve
        // runs from (0, 0) through (3, 296) to (6, 592).
        for (Long p = 1; p <= 5; ++p)
            CurveTrasferimentoB(0, p) = {static_cast<Single>(cedimento * (p - 1) / 2),
                                         static_cast<Single>(carico / 100 * (p - 1) / 2), 0, 0};
        auto& pali = Ris.RisultatiPali[1].Pali;
        // Compression is stored as a negative force, while the label searched for below is
        // positive. Pile 1 carries the largest load and settlement; pile 2 has smaller ones in the
        // other combination, so it never sets the maximum.
        pali[1].SforzoAssiale[0] = static_cast<Single>(-carico);
        pali[1].Cedimento[0] = static_cast<Single>(cedimento);
        pali[2].SforzoAssiale[1] = static_cast<Single>(-carico * 0.6);
        pali[2].Cedimento[1] = static_cast<Single>(cedimento * 0.55);
        ui::StatoFinestra().TipoVista = 33;
        grafici::ScalaGraficiPali(1);
        grafici::ScalaGrafico().CmbMaxCedimentoPalo = 1;
        grafici::ScalaGraficoRisultati();
        // The flag is checked before drawing, so that a scaling step that stopped shows up here
        // and not as a missing label further down.
        QCOMPARE(Mod.AnnullaOperazione, Integer(0));
        grafici::DisegnaCurveTrasferimento(1);

        const QRectF foglio(0, 0, dimensione.width(), dimensione.height());
        const std::string massimo = FormattaNumeroLocale(static_cast<Single>(carico / 100), 1);
        bool trovato = false;
        for (std::size_t i = 0; i < pic.scritte.size(); ++i) {
            const auto& a = pic.scritte[i];
            if (a.testo == massimo) trovato = true;
            // Text wholly outside the picture cannot be seen, so it is not checked against the
            // texts before it.
            if (!a.box.intersects(foglio)) continue;
            // Starting from the texts already passed compares each pair once and never a text with
            // itself. Boxes that only share an edge do not intersect for QRectF, so labels may
            // touch.
            for (std::size_t j = 0; j < i; ++j) {
                const auto& b = pic.scritte[j];
                QVERIFY2(!a.box.intersects(b.box),
                         qPrintable(QStringLiteral("\"%1\" over \"%2\"")
                                        .arg(QString::fromStdString(a.testo), QString::fromStdString(b.testo))));
            }
        }
        // Without this check a chart that printed nothing would pass, since there would be no pair
        // to compare.
        QVERIFY2(trovato, massimo.c_str());
    }
};

QTEST_MAIN(EtichetteGraficoTest)
#include "etichette_grafico_qtest.moc"
