// The colour legend on the QImage picture: every title and subtitle fits the
// 105 pixels between its left edge and the picture's right edge in the
// view's own face, in a smaller cell when needed, never with squeezed glyphs.
#include <QImage>
#include <QTest>
#include <tuple>

#include "core/settings.h"
#include "ui/planview/superficie_qt.h"
#include "present/planview/stato.h"
#include "present/results/maps/mappe.h"

using namespace vantora;
using pianta::SuperficieQt;

namespace {

// The bounding box of the pixels that are not white in a band of rows.
QRect Inchiostro(const QImage& img, int alto, int basso, int sinistra = 0) {
    QRect r;
    for (int y = alto; y <= basso; ++y)
        for (int x = sinistra; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) r = r.isNull() ? QRect(x, y, 1, 1) : r.united(QRect(x, y, 1, 1));
    return r;
}

}  // namespace

class LegendaTest : public QObject {
    Q_OBJECT

private slots:
    void titoliLeggibili_data() {
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("sottotitolo");
        QTest::newRow("bearing") << "Portanza verticale" << "      (Ok < 1)";
        QTest::newRow("horizontal bearing") << "Portanza orizzontale" << "      (Ok < 1)";
        QTest::newRow("settlement") << "Cedimento verticale" << "      (mm)";
        QTest::newRow("Winkler") << "K orizzontale" << "      (daN/cmc)";
        QTest::newRow("longitudinal sliding") << "Scorrimento longitudinale" << "      (Ok < 1)";
    }
    void titoliLeggibili() {
        QFETCH(QString, titolo);
        QFETCH(QString, sottotitolo);
        Imp.SfondoChiaro = 1;
        constexpr int W = 500;
        SuperficieQt s(QSize(W, 260));
        s.ImpostaPersistente(true);
        s.ImpostaColoreSfondo(pianta::Rgb(255, 255, 255));
        s.Pulisci();
        pianta::ImpostaPicture1(&s);
        LegendaColori(0, 1, titolo.toStdString(), sottotitolo.toStdString(), 0);
        pianta::ImpostaPicture1(nullptr);
        const QImage img = s.Immagine();

        // The same title in the face's own proportions, far from any edge.
        SuperficieQt naturale(QSize(400, 40));
        naturale.ImpostaPersistente(true);
        naturale.ImpostaColoreSfondo(pianta::Rgb(255, 255, 255));
        naturale.Pulisci();

        for (const auto& [testo, alto, basso] : {std::tuple{titolo, 0, 19}, std::tuple{sottotitolo, 20, 33}}) {
            const QRect r = Inchiostro(img, alto, basso, W - 110);
            QVERIFY2(!r.isNull(), qPrintable(testo));
            QVERIFY2(r.left() >= W - 105 && r.right() <= W - 1, qPrintable(testo));
            // Glyphs of a readable size, in their own proportions: the width
            // for the height of the ink is that of the face (a squeezed text
            // is narrower).
            QVERIFY2(r.height() >= 7, qPrintable(testo));
            naturale.Pulisci();
            naturale.Testo(10, 5, 13, 0, 0, testo.toStdString(), pianta::Rgb(0, 0, 0));
            const QRect n = Inchiostro(naturale.Immagine(), 0, 39);
            const double rapporto = static_cast<double>(r.width()) / r.height();
            const double atteso = static_cast<double>(n.width()) / n.height();
            QVERIFY2(rapporto >= 0.9 * atteso,
                     qPrintable(QStringLiteral("%1: %2 against %3").arg(testo).arg(rapporto).arg(atteso)));
        }
    }
};

QTEST_MAIN(LegendaTest)
#include "legenda_qtest.moc"
