// The contour map and the picture box's new pen modes on the QImage picture:
// structure, not pixels for pixels.
#include <QtTest>
#include <cmath>

#include "core/model.h"
#include "core/numtext.h"
#include "core/results.h"
#include "core/settings.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "ui/planview/superficie_qt.h"
#include "present/planview/vista.h"
#include "present/results/contour/fasce.h"
#include "present/results/contour/mappa.h"
#include "present/results/maps/fasce.h"
#include "tests/support/qtest_main_interfaccia.h"

using namespace vantora;

namespace {

// QImage::pixel returns the alpha byte too, so the black background set with colour 0 reads back
// as opaque black and not as 0.
constexpr QRgb kSfondo = 0xff000000;

// A beam cell (four triangles about the centroid) with plan corners and
// values, on a view of one pixel per cm with plan (0, 0) at the bottom left
// of a 400 x 300 picture.
struct Cella {
    // Corners go counter-clockwise in plan, with y upwards. The areas computed in the tests rely
    // on it: clockwise corners would make them negative, and every piece would be skipped as too
    // small.
    std::array<Single, 4> x, y, v;
};

void Prepara(const Cella& c) {
    Mod = Modello{};
    Ris = Risultati{};
    Imp = Impostazioni{};
    Imp.MetodoCedimenti = 2;
    Mod.FlagCedimentiSup = 1;
    Mod.CmbCedimenti = {0, 0};
    Mod.NumCmbCedimenti = 1;
    ui::StatoFinestra() = ui::StatoFinestraPrincipale{};
    ui::StatoFinestra().TipoVista = 12;
    pianta::Vista() = pianta::StatoVista{};
    // One plan unit is one pixel and y is flipped, so a plan corner at (20, 20) lands on row 300 -
    // 20 = 280. The helpers below and the colour checks repeat this 300 - y and must change
    // together with the window.
    pianta::Vista().FinestraVista = {0, 400, 0, 300};
    pianta::Vista().ScalaFinestra = 1;
    Ris.PuntiCedimento.ridimensiona(4);
    for (Long i = 1; i <= 4; ++i) {
        PuntoCedimento& p = Ris.PuntiCedimento[i];
        p.Tipo = "TRV";
        p.Calcolato = 1;
        p.CodiciErrore = Vettore<Long>(1);
        p.X = Vettore<double>(1);
        p.Y = Vettore<double>(1);
        p.Cedimento = Vettore<Single>(1);
        p.CedimentoLibero = Vettore<Single>(1);
        // The cell counts its corners from 0, the points and their inner arrays from 1.
        p.X[1] = c.x[static_cast<std::size_t>(i - 1)];
        p.Y[1] = c.y[static_cast<std::size_t>(i - 1)];
        // Both settlement fields get the same value, so the expected colours do not depend on
        // which of them the map reads.
        p.Cedimento[1] = p.CedimentoLibero[1] = c.v[static_cast<std::size_t>(i - 1)];
    }
    Ris.NodiMappaCedimenti.ridimensiona(1);
    Ris.NodiMappaCedimenti[1].Tipo = "TRV";
    // The points are listed in the order of the corners around the cell; another order would make
    // the sides cross.
    Ris.NodiMappaCedimenti[1].Punti = {1, 2, 3, 4};
}

// Winding number test of a pixel centre against the cell in pixels.
bool DentroCella(const Cella& c, double px, double py) {
    // The result flips at each side that a ray going right from the point crosses, so an odd
    // number of crossings means inside. Level sides fail the first condition, which also keeps yj
    // - yi from being zero in the division. In the first cell, pixel centre (100.5, 200.5) crosses
    // only the side at x = 220 and is inside.
    bool dentro = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        const double xi = c.x[i], yi = 300 - c.y[i], xj = c.x[j], yj = 300 - c.y[j];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) dentro = !dentro;
    }
    return dentro;
}

// The point is projected on each side, with t clamped to 0..1 so that beyond an end the distance
// is to the corner, and the shortest result wins. Two neighbouring corners must not coincide, or
// the division is by zero. For the first cell, (15.5, 200.5) is 4.5 from the side at x = 20.
double DistanzaDalBordo(const Cella& c, double px, double py) {
    double d = 1e9;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const double ax = c.x[i], ay = 300 - c.y[i], bx = c.x[j], by = 300 - c.y[j];
        const double lx = bx - ax, ly = by - ay;
        double t = ((px - ax) * lx + (py - ay) * ly) / (lx * lx + ly * ly);
        t = std::clamp(t, 0.0, 1.0);
        d = std::min(d, std::hypot(px - ax - t * lx, py - ay - t * ly));
    }
    return d;
}

}  // namespace

// QTest keeps the data columns as QVariant, so the type must be known to the meta-type system; the
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Cella)

class TestMappaQt : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        pianta::ImpostaPicture1(nullptr);
        Mod = Modello{};
        Ris = Risultati{};
    }

    void mappa_data() {
        QTest::addColumn<Cella>("cella");
        QTest::newRow("rectangle, every band") << Cella{{20, 220, 220, 20}, {20, 20, 120, 120}, {0, 3, 10, 6}};
        QTest::newRow("skewed quadrilateral") << Cella{{30, 200, 250, 10}, {10, 40, 180, 150}, {5, 0.2f, 7, 9}};
        QTest::newRow("negative values") << Cella{{50, 150, 170, 40}, {50, 60, 160, 150}, {-2, -8, -0.5f, -4}};
        // The four values differ by only 0.0011 in all, so the steps between levels become tiny
        // compared with the values themselves.
        QTest::newRow("nearly one band") << Cella{{20, 200, 200, 20}, {20, 20, 200, 200}, {1, 1.001f, 1.0005f, 0.9999f}};
    }

    void mappa() {
        QFETCH(Cella, cella);
        Prepara(cella);
        pianta::SuperficieQt s(QSize(400, 300));
        s.ImpostaColoreSfondo(0);
        s.ImpostaPersistente(true);
        pianta::ImpostaPicture1(&s);
        mappa::MappaRisultati(1);
        const QImage img = s.Immagine();

        // Inside the cell no background pixel, along the shared edges of the
        // four triangles (corner to centre) nor anywhere else; outside it,
        // away from the legend, nothing painted.
        int dentro = 0;
        for (int py = 0; py < 300; ++py)
            for (int px = 0; px < 400 - 130; ++px) {
                // Pixels are judged at their centres, so that a pixel cut by a side counts for the
                // half that holds its middle.
                const double cx = px + 0.5, cy = py + 0.5;
                const bool in = DentroCella(cella, cx, cy);
                const double bordo = DistanzaDalBordo(cella, cx, cy);
                const QRgb c = img.pixel(px, py);
                // Pixels within 1 of a side inside, or 1.5 outside, are left unchecked, since
                // rounding and outlines may colour them either way.
                if (in && bordo > 1.0) {
                    ++dentro;
                    QVERIFY2(c != kSfondo, qPrintable(QStringLiteral("gap at %1, %2").arg(px).arg(py)));
                }
                if (!in && bordo > 1.5) QVERIFY2(c == kSfondo, qPrintable(QStringLiteral("paint outside at %1, %2").arg(px).arg(py)));
            }
        // This keeps the pixel loop from passing with nothing checked; the first cell alone covers
        // 200 x 100 = 20000 pixels.
        QVERIFY(dentro > 1000);

        // The colour at the centroid of every sizeable piece is its band's.
        mappa::ContestoMappa ctx;
        // The centroid comes from the signed triangles between the origin and each side, weighted
        // by area. For the first cell A is 20000 and the centre is (120, 70). The sums must be
        // complete before the next loop, as all four triangles share that centre.
        double Sx = 0, Sy = 0, A = 0;
        for (int k = 0; k < 4; ++k) {
            const int k1 = (k + 1) % 4;
            const double a = (double(cella.x[k1]) * cella.y[k] - double(cella.y[k1]) * cella.x[k]) / 2;
            A += a;
            Sx += (double(cella.x[k1]) + cella.x[k]) * a / 3;
            Sy += (double(cella.y[k1]) + cella.y[k]) * a / 3;
        }
        // The centre takes the mean of the corner values, after the factor 100: for the first cell
        // (0 + 300 + 1000 + 600) / 4 = 475.
        Single sv = 0;
        for (int k = 0; k < 4; ++k) sv += static_cast<Single>(cella.v[k] * 100.0);
        int verificati = 0;
        for (int k = 0; k < 4; ++k) {
            const int k1 = (k + 1) % 4;
            ctx.x = {cella.x[k], cella.x[k1], Sx / A};
            ctx.y = {cella.y[k], cella.y[k1], Sy / A};
            ctx.valori = {cella.v[k] * 100.0, cella.v[k1] * 100.0, sv / 4.0f};
            // The levels are those left by the map just drawn, so this has to follow
            // MappaRisultati; the same cut is then made again to learn which band belongs where.
            mappa::TagliaTriangoloInFasce(mappa::LivelliMappa(), 11, ctx.x, ctx.y, ctx.valori, ctx.numeroPezzi,
                                          ctx.fascia, ctx.numeroVertici, ctx.xPezzi, ctx.yPezzi);
            for (Long p = 0; p < ctx.numeroPezzi; ++p) {
                double ax = 0, ay = 0, area = 0;
                const Long n = ctx.numeroVertici[p];
                for (Long j = 0; j < n; ++j) {
                    // Vertex j of piece p is stored at p + 20 * j, so vertex 3 of piece 2 is at
                    // 62. The modulo joins the last vertex to the first.
                    const double x0 = ctx.xPezzi[p + 20 * j], y0 = ctx.yPezzi[p + 20 * j];
                    const double x1 = ctx.xPezzi[p + 20 * ((j + 1) % n)], y1 = ctx.yPezzi[p + 20 * ((j + 1) % n)];
                    const double t = x0 * y1 - x1 * y0;
                    area += t / 2;
                    ax += (x0 + x1) * t;
                    ay += (y0 + y1) * t;
                }
                if (area < 60) continue;  // thin slivers: their centroid may sit on a neighbour's outline
                ax /= 6 * area;
                ay /= 6 * area;
                // Bands are numbered from 1 in the cut and from 0 in the colour lookup.
                const Long colore = ColoreFascia(static_cast<Integer>(ctx.fascia[p] - 1));
                const QColor atteso = pianta::ColoreQt(colore);
                QCOMPARE(img.pixelColor(static_cast<int>(ax), static_cast<int>(300 - ay)), atteso);
                ++verificati;
            }
        }
        // Slivers are skipped, so a minimum count makes sure that some colours were really
        // compared.
        QVERIFY(verificati >= 4);
    }

    void bandeEstremeColori() {
        // Band 1 paints (0, 0, 200), band 10 (200, 0, 0).
        Prepara({{20, 220, 220, 20}, {20, 20, 120, 120}, {0, 0, 10, 10}});
        pianta::SuperficieQt s(QSize(400, 300));
        s.ImpostaColoreSfondo(0);
        s.ImpostaPersistente(true);
        pianta::ImpostaPicture1(&s);
        mappa::MappaRisultati(1);
        const QImage img = s.Immagine();
        // The values rise evenly from 0 at y = 20 to 10 at y = 120, so plan y = 25 has 0.5 and y =
        // 115 has 9.5, close to the two ends of the range.
        QCOMPARE(img.pixelColor(30, 300 - 25), QColor(0, 0, 200));
        QCOMPARE(img.pixelColor(30, 300 - 115), QColor(200, 0, 0));
    }

    void tratteggioEXor() {
        pianta::SuperficieQt s(QSize(200, 40));
        s.ImpostaColoreSfondo(0);
        s.Pulisci();
        s.ImpostaPersistente(true);
        // Counts the pixels that are not background and the colour changes along a row. It looks
        // at columns 10 to 189 only, away from the line ends at 0 and 199, so a solid line gives
        // 180 pixels and no change.
        const auto riga = [&](int y) {
            int accesi = 0, cambi = 0;
            QRgb prima = s.Immagine().pixel(10, y);
            for (int x = 10; x < 190; ++x) {
                const QRgb c = s.Immagine().pixel(x, y);
                accesi += c != kSfondo;
                cambi += c != prima;
                prima = c;
            }
            return std::make_pair(accesi, cambi);
        };
        s.ImpostaStileLinea(pianta::StileLinea::PuntoTratto);
        s.Linea(0, 10, 199, 10, pianta::Rgb(255, 255, 255));
        s.ImpostaStileLinea(pianta::StileLinea::Punteggiato);
        s.Linea(0, 20, 199, 20, pianta::Rgb(255, 255, 255));
        s.ImpostaStileLinea(pianta::StileLinea::Continuo);
        s.Linea(0, 30, 199, 30, pianta::Rgb(255, 255, 255));
        const auto [trattoPunto, cambiTP] = riga(10);
        const auto [punti, cambiP] = riga(20);
        const auto [pieno, cambiPieno] = riga(30);
        QCOMPARE(pieno, 180);
        QCOMPARE(cambiPieno, 0);
        QVERIFY(trattoPunto > punti);  // dashes and dots cover more than dots
        QVERIFY(trattoPunto < pieno);
        QVERIFY(cambiTP > 4);
        QVERIFY(cambiTP < cambiP);     // longer runs than the dotted line

        // XOR: white over white gives black, and drawing twice restores.
        const QImage prima = s.Immagine().copy();
        s.ImpostaModoDisegno(pianta::kModoXor);
        s.Linea(0, 30, 199, 30, pianta::Rgb(255, 255, 255));
        QCOMPARE(s.Immagine().pixel(50, 30), kSfondo);
        s.Linea(0, 30, 199, 30, pianta::Rgb(255, 255, 255));
        // The rectangle also covers parts of the three lines, so the second pass must restore lit
        // pixels as well as black ones. Row 25 lies between two lines, where green over black
        // stays green.
        s.Rettangolo(5, 5, 50, 35, pianta::Rgb(0, 255, 0), true);
        QCOMPARE(s.Immagine().pixelColor(30, 25), QColor(0, 255, 0));
        s.Rettangolo(5, 5, 50, 35, pianta::Rgb(0, 255, 0), true);
        QCOMPARE(s.Immagine(), prima);
        // A number that is not a known pen mode falls back to plain copying instead of being kept.
        s.ImpostaModoDisegno(42);
        QCOMPARE(s.Stato().modo, pianta::kModoCopia);
    }
};

VANTORA_QTEST_MAIN_INTERFACCIA(TestMappaQt)
#include "mappa_qtest.moc"
