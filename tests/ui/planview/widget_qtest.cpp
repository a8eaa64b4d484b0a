// The plan view on the QImage picture and its widgets, offscreen: pixels of
// fills, hatches, texts and the rubber band; the example job fitted and
// drawn; mouse tools and the wheel through real events; the level dialog;
// the picture export with Qt's writers.
#include <QApplication>
#include <QBuffer>
#include <QFontInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <fstream>

#include "core/numtext.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "core/settings.h"
#include "tests/support/lavoro_esempio.h"
#include "ui/planview/collega.h"
#include "present/planview/esporta.h"
#include "ui/planview/esporta_qt.h"
#include "ui/planview/finestra_prova.h"
#include "ui/planview/frm_quota.h"
#include "present/planview/mouse.h"
#include "present/planview/pianta.h"
#include "ui/planview/rotellina.h"
#include "core/platform/file_dialog.h"
#include "present/window/altre_finestre.h"
#include "present/window/esegui.h"
#include "ui/main/frm_main.h"
#include "ui/widgets/ribbon.h"
#include <QAbstractButton>
#include <QAction>
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/planview/vista.h"
#include "tests/support/qtest_main_interfaccia.h"

using namespace vantora;
using namespace vantora::pianta;

namespace {

// Pixels of one colour in a region and their bounding box.
struct Macchia {
    // Zero hits leave conta at 0 and box null, so a check on box alone can pass or fail for a
    // colour that was not drawn at all; the tests usually check conta as well.
    int conta = 0;
    QRect box;
};

// Matches exact RGB and ignores alpha, so a pixel blended by antialiasing does not count. A null
// zona means the whole image. A given zona is not clipped, so it must lie inside the image.
Macchia Cerca(const QImage& img, QColor c, QRect zona = {}) {
    if (zona.isNull()) zona = img.rect();
    Macchia m;
    const QRgb cercato = c.rgb();
    // QRect's right() and bottom() are the last column and row inside the rectangle, hence the
    // inclusive bounds.
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (cercato & 0xFFFFFF)) {
                ++m.conta;
                // The first hit starts a 1x1 box and later hits widen it: hits at (3,5) and (7,5)
                // give x 3, y 5, width 5, height 1.
                m.box = m.box.isNull() ? QRect(x, y, 1, 1) : m.box.united(QRect(x, y, 1, 1));
            }
    return m;
}

}  // namespace

// Qt Test calls the private slots in declaration order: initTestCase once, then init and cleanup
// around each test, and around each row where a slot with the suffix _data supplies rows. The
// tests work on process-wide state (Mod, Imp, Vista(), StatoPianta(), Mouse(),
// ui::StatoFinestra()), so a new test may rely on what init sets but not on what an earlier test
// left.
class TestPianta : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fillsAndHatches_data();
    void fillsAndHatches();
    void crossedQuadrilateralFillsBothTriangles();
    void textsTakeTheirCellAndTurn_data();
    void textsTakeTheirCellAndTurn();
    void labelFontKeepsTheUprightArialFace_data();
    void labelFontKeepsTheUprightArialFace();
    void focusRectangleDrawnTwiceIsRemoved();
    void farCoordinatesDoNotReachThePainter();
    void exampleJobFittedAndDrawn_data();
    void exampleJobFittedAndDrawn();
    void hoverGoesToTheOverlayAndVanishesAtTheRedraw();
    void zoomWindowAndPanWithTheMouse();
    void wheelStepsAndStopNotice();
    void wheelHookInstalledOnceAndScrollingWidgetsKeepTheirWheel();
    void modelSwapForgetsTheHighlightedElement();
    void levelDialog();
    void exportWritesThePlanAsJpegAndBmp();
    void exportFailureKeepsTheOldFile();
    void mainWindowLoadsTheExampleJobIntoItsPlanView();
    void sideColumnKeepsTheModelPointAtTheCentre_data();
    void sideColumnKeepsTheModelPointAtTheCentre();
    void toolButtonsMirrorTheMouseToolThroughEveryView_data();
    void toolButtonsMirrorTheMouseToolThroughEveryView();

private:
    // Holds the configuration directory for the whole run. The directory is deleted with this
    // object, and as the first member it is destroyed last, after the window and the message log.
    QTemporaryDir config_;
    // The plan window of the current test. Tests that build a FrmMain reset it first, so that two
    // plan views do not exist side by side.
    std::unique_ptr<FinestraPianta> finestra_;
    // Registered by address in initTestCase, so it has to live as long as the tests that may
    // report a message.
    RegistroMessaggi messaggi_;
};

void TestPianta::initTestCase() {
    // Set before init builds the first window, so that settings kept under this variable come from
    // an empty temporary directory and not from the user's own.
    qputenv("VANTORA_CONFIG_DIR", config_.path().toUtf8());
    ImpostaMessaggi(&messaggi_);
}

// Puts the shared state back to its defaults before the window is built, then fixes the view once
// the window is exposed. A row therefore starts with no elements, a 400x300 window and an empty
// message log.
void TestPianta::init() {
    Mod = Modello{};
    Imp = Impostazioni{};
    // The colours differ from one another so that Cerca can tell by exact colour what was drawn:
    // green for highlighted, red for selected, white for elements.
    Imp.ColoreSfondo = Rgb(0, 0, 0);
    Imp.ColoreElementi = Rgb(255, 255, 255);
    Imp.ColoreNodi = Rgb(0, 255, 255);
    Imp.ColoreTesti = Rgb(255, 255, 0);
    Imp.ColoreTrattiRigidi = Rgb(255, 0, 255);
    Imp.ColoreEvidenziati = Rgb(0, 255, 0);
    Imp.ColoreSelezionati = Rgb(255, 0, 0);
    Vista() = StatoVista{};
    StatoPianta() = StatoFinestraVista{};
    ui::StatoFinestra() = ui::StatoFinestraPrincipale{};
    Mouse() = StatoMouse{};
    messaggi_.messaggi.clear();
    finestra_ = std::make_unique<FinestraPianta>();
    finestra_->resize(400, 300);
    finestra_->show();
    QVERIFY(QTest::qWaitForWindowExposed(finestra_.get()));
    // Set after the show, so that no resize or paint on the way can change it. The order is XMin,
    // XMax, YMin, YMax. At scale 1 one model unit is one pixel, and model y grows upwards: y 200
    // falls on row 300 - 200 = 100.
    Vista().FinestraVista = {0, 400, 0, 300};
    Vista().ScalaFinestra = 1;
}

// Qt Test runs this after a failed test too, so the window does not outlive its row. Resetting an
// empty pointer does nothing.
void TestPianta::cleanup() { finestra_.reset(); }

// Style 0 covers the background, style 1 leaves it alone, and the hatches 2 to 7 must show both
// their lines and the background between them.
void TestPianta::fillsAndHatches_data() {
    QTest::addColumn<int>("stile");
    QTest::addColumn<bool>("sfondoVisibile");
    QTest::newRow("solid") << 0 << false;
    QTest::newRow("transparent") << 1 << true;
    for (int s = 2; s <= 7; ++s) QTest::newRow(qPrintable(QString("hatch %1").arg(s))) << s << true;
}

void TestPianta::fillsAndHatches() {
    QFETCH(int, stile);
    QFETCH(bool, sfondoVisibile);
    SuperficieQt& s = finestra_->Picture1->Superficie_();
    // The background colour has to be set before Pulisci, which fills the picture with it. Red,
    // blue and green then stand for background, fill and outline.
    s.ImpostaColoreSfondo(Rgb(255, 0, 0));
    s.ImpostaPersistente(true);
    s.Pulisci();
    s.ImpostaColoreRiempimento(Rgb(0, 0, 255));
    s.ImpostaStileRiempimento(stile);
    s.Cerchio(100, 100, 40, Rgb(0, 255, 0));
    s.ImpostaPersistente(false);
    const QImage img = s.Immagine();
    // The square runs from 80 to 119 on both axes. Its farthest corner is about 28 pixels from the
    // centre (100,100), well within the radius of 40, so neither the outline nor the background
    // outside the circle can enter the count.
    const QRect dentro(80, 80, 40, 40);
    QCOMPARE(Cerca(img, Qt::red, dentro).conta > 0, sfondoVisibile);
    QCOMPARE(Cerca(img, Qt::blue, dentro).conta > 0, stile != 1);
    // The outline in its own colour, at the circle's radius.
    const Macchia bordo = Cerca(img, Qt::green);
    // A radius of 40 puts the outline from column 60 to column 140, which is 81 columns. Two
    // pixels of slack allow for pen and rounding.
    QVERIFY(std::abs(bordo.box.width() - 81) <= 2);
    QVERIFY(std::abs(bordo.box.center().x() - 100) <= 1);
}

// With the vertices in this order the outline crosses itself at model (200,150). The fill has to
// cover the left and the right triangle and leave the gaps above and below the crossing empty.
void TestPianta::crossedQuadrilateralFillsBothTriangles() {
    Elemento e;
    e.Tipo = "TRV";
    e.Vertici = {{{100, 200}, {300, 100}, {300, 200}, {100, 100}}};  // crossing order
    // Elements are numbered from 1: NumElementi is also the index of the last one.
    Mod.Elementi.ridimensiona(1);
    Mod.Elementi[1] = e;
    Mod.NumElementi = 1;
    SuperficieQt& s = finestra_->Picture1->Superficie_();
    s.ImpostaColoreSfondo(0);
    s.Pulisci();
    s.ImpostaPersistente(true);
    ColoraElemento(1, Rgb(192, 192, 192));
    s.ImpostaPersistente(false);
    const QImage img = s.Immagine();
    // Picture rows: model y 200 at row 100, y 100 at row 200. The two
    // triangles meet at x = 200; their tips lie left and right.
    QCOMPARE(QColor(img.pixel(120, 150)), QColor(192, 192, 192));
    // Column 280 lies in the right triangle, as 120 lies in the left one; a fill that stopped at
    // the crossing would miss one of them.
    QCOMPARE(QColor(img.pixel(280, 150)), QColor(192, 192, 192));
    // Row 110 at the crossing column is above both triangles. It would turn grey if the four
    // corners were filled as a plain rectangle.
    QCOMPARE(QColor(img.pixel(200, 110)), QColor(0, 0, 0));
    // ColoraElemento has to hand the surface back with the transparent style, or shapes drawn
    // afterwards would come out filled.
    QCOMPARE(s.Stato().stileRiempimento, kRiempimentoTrasparente);
}

void TestPianta::textsTakeTheirCellAndTurn_data() {
    QTest::addColumn<int>("angolo");
    QTest::addColumn<int>("altezza");
    QTest::newRow("horizontal 16") << 0 << 16;
    QTest::newRow("horizontal 14") << 0 << 14;
    QTest::newRow("vertical 16") << 90 << 16;
}

// Draws ten equal digits from the point (200,150) and judges the text by the box of its ink:
// thickness across the reading direction, length along it.
void TestPianta::textsTakeTheirCellAndTurn() {
    QFETCH(int, angolo);
    QFETCH(int, altezza);
    SuperficieQt& s = finestra_->Picture1->Superficie_();
    s.ImpostaColoreSfondo(0);
    s.Pulisci();
    s.ImpostaPersistente(true);
    // Both heights end at 6: 16 * 0.4 = 6.4 and 14 * 0.4 = 5.6. The expected length of ten digits
    // is then 60 pixels in each row.
    const int larghezza = static_cast<int>(std::nearbyint(altezza * 0.4));
    s.Testo(200, 150, altezza, larghezza, angolo, "8888888888", Rgb(255, 255, 0));
    s.ImpostaPersistente(false);
    const Macchia m = Cerca(s.Immagine(), Qt::yellow);
    QVERIFY(m.conta > 0);
    const int lunghezza = 10 * larghezza;
    // The digits stand as tall as Arial draws them in its cell (0.64 of
    // it), whichever face stands in: one with a taller cell of its own must
    // not draw them smaller.
    const int inchiostro = angolo == 0 ? m.box.height() : m.box.width();
    // The limits are 0.6 and 0.75 of the cell in whole numbers. A cell of 16 accepts 10 to 12
    // pixels of ink, a cell of 14 accepts 9 or 10.
    QVERIFY2(inchiostro * 10 >= altezza * 6 && inchiostro * 4 <= altezza * 3,
             qPrintable(QString("digits %1 tall in a cell of %2").arg(inchiostro).arg(altezza)));
    if (angolo == 0) {
        // The given point is the top left corner of the text cell, not its baseline. One column to
        // the left is tolerated for the edge of the first digit.
        QVERIFY2(m.box.left() >= 199 && m.box.top() >= 150, qPrintable(QString("box %1,%2").arg(m.box.left()).arg(m.box.top())));
        // The ink has to end inside the cell: for height 16 the last row allowed is 166.
        QVERIFY(m.box.bottom() < 150 + altezza + 1);
        // Each digit fills its cell whichever face stands in for Arial: the
        // ink is short of the cells only by the side bearings of the ends.
        QVERIFY2(std::abs(m.box.width() - lunghezza) <= lunghezza / 10,
                 qPrintable(QString("width %1 against %2").arg(m.box.width()).arg(lunghezza)));
    } else {
        // Turned about its corner, reading upwards.
        QVERIFY(m.box.bottom() <= 151 && m.box.right() < 200 + altezza + 1 && m.box.left() >= 199);
        // After the quarter turn the length is read from the height of the box: 60 pixels, give or
        // take 6.
        QVERIFY2(std::abs(m.box.height() - lunghezza) <= lunghezza / 10,
                 qPrintable(QString("length %1 against %2").arg(m.box.height()).arg(lunghezza)));
    }
}

// Narrowed or widened to the character width, the label font stays the
// upright face that stands in for Arial (with Nimbus Sans the toolkit once
// chose its italic for any width but its own), and each digit advances by
// the character width.
void TestPianta::labelFontKeepsTheUprightArialFace_data() {
    // The rows hold widths on both sides of the usual 0.4 of the height: 5 for 16 is narrower, 9
    // for 10 is much wider.
    QTest::addColumn<int>("altezza");
    QTest::addColumn<int>("larghezza");
    QTest::newRow("plan numbers 16") << 16 << 6;
    QTest::newRow("node numbers 14") << 14 << 6;
    QTest::newRow("capped height") << 19 << 8;
    QTest::newRow("along a segment") << 16 << 5;
    QTest::newRow("wide") << 10 << 9;
}

void TestPianta::labelFontKeepsTheUprightArialFace() {
    QFETCH(int, altezza);
    QFETCH(int, larghezza);
    // The font asked for with width 0 serves as the reference. QFontInfo reports the face the
    // system really picked, whereas QFont would only repeat the request.
    const QFontInfo propria(CarattereTestoVista(altezza, 0).font);
    const CarattereVista c = CarattereTestoVista(altezza, larghezza);
    const QFontInfo info(c.font);
    QCOMPARE(info.family(), propria.family());
    QCOMPARE(info.styleName(), propria.styleName());
    QVERIFY(!info.italic());
    // The style name is checked besides the italic flag, so a slanted face that does not report
    // itself as italic is caught as well.
    QVERIFY2(!info.styleName().contains(QStringLiteral("Italic")) && !info.styleName().contains(QStringLiteral("Oblique")),
             qPrintable(info.styleName()));
    // A tenth of a pixel per digit keeps a number of ten digits within one pixel of its intended
    // length.
    QVERIFY2(std::abs(AvanzamentoMedioCifre(c.font) - larghezza) < 0.1,
             qPrintable(QString("digit %1 against %2").arg(AvanzamentoMedioCifre(c.font)).arg(larghezza)));
    // The ascent has to fall strictly inside the cell, so that the baseline leaves room for ink
    // above it and space below it.
    QVERIFY(c.ascesa > 0 && c.ascesa < altezza);
}

// A focus rectangle works as a toggle: the first call adds it to a list, an equal second call
// takes it out. It shows in Composta(), which puts it over the picture, while Immagine() stays as
// it was.
void TestPianta::focusRectangleDrawnTwiceIsRemoved() {
    SuperficieQt& s = finestra_->Picture1->Superficie_();
    s.RettangoloFocus(10, 10, 100, 80);
    QCOMPARE(s.RettangoliFocus().size(), std::size_t{1});
    // A threshold is enough here, since how many pixels of the frame are white depends on its line
    // pattern.
    QVERIFY(Cerca(s.Composta(), Qt::white).conta > 50);
    s.RettangoloFocus(10, 10, 100, 80);
    QVERIFY(s.RettangoliFocus().empty());
    QCOMPARE(Cerca(s.Composta(), Qt::white).conta, 0);
    // The persistent image never holds it.
    s.RettangoloFocus(10, 10, 100, 80);
    QCOMPARE(Cerca(s.Immagine(), Qt::white).conta, 0);
    // Clearing the picture also empties the list. Otherwise the next call with the same corners
    // would count as the second one and remove a rectangle that is no longer on screen.
    s.Pulisci();
    QVERIFY(s.RettangoliFocus().empty());
}

// Coordinates beyond the range of a 32-bit integer, and values that are not numbers, must neither
// wrap around into the picture nor spoil what is visible.
void TestPianta::farCoordinatesDoNotReachThePainter() {
    SuperficieQt& s = finestra_->Picture1->Superficie_();
    s.ImpostaColoreSfondo(0);
    s.Pulisci();
    s.ImpostaPersistente(true);
    // 3e9 exceeds the largest 32-bit integer, 2147483647. Cut to the picture, the line has to fill
    // row 150 from column 0 to column 399.
    s.Linea(-3e9, 150, 3e9, 150, Rgb(255, 255, 255));
    // A line with a NaN end has no position and must leave no red pixel, not even at its valid end
    // (10,10).
    s.Linea(NAN, 0, 10, 10, Rgb(255, 0, 0));
    // The edges lie far outside the picture while its area contains all of it. It is drawn after
    // the white line, so painting over the picture would make the check of row 150 fail.
    s.Poligono({{-1e12, -1e12}, {1e12, -1e12}, {1e12, 1e12}, {-1e12, 1e12}}, Rgb(0, 0, 255));
    s.ImpostaPersistente(false);
    const Macchia linea = Cerca(s.Immagine(), Qt::white);
    QCOMPARE(linea.box, QRect(0, 150, 400, 1));
    QCOMPARE(Cerca(s.Immagine(), Qt::red).conta, 0);
}

void TestPianta::exampleJobFittedAndDrawn_data() {
    // Qt Test wants the type of the column, of the value and of QFETCH to agree exactly, which is
    // why the colours are wrapped in long and cast back to Long in the test.
    QTest::addColumn<long>("sfondo");
    QTest::newRow("black background") << long{Rgb(0, 0, 0)};
    QTest::newRow("light background") << long{Rgb(255, 255, 255)};
}

void TestPianta::exampleJobFittedAndDrawn() {
    QFETCH(long, sfondo);
    // CaricaEsempio returns an error text, empty on success, which becomes the failure message of
    // the next line.
    const std::string errore = test::CaricaEsempio();
    QVERIFY2(errore.empty(), errore.c_str());
    QVERIFY(Mod.NumElementi > 0);
    Imp.ColoreSfondo = static_cast<Long>(sfondo);
    // Elements take the colour opposite to the background. With white on white Cerca would count
    // the whole picture.
    Imp.ColoreElementi = sfondo == 0 ? Rgb(255, 255, 255) : Rgb(0, 0, 0);
    Imp.FlagNumerazione = {0, 1, 1, 1, 1, 0};
    // The surface holds a background of its own, so the setting alone is not enough; both are
    // changed before VistaEstesa draws.
    finestra_->Picture1->Superficie_().ImpostaColoreSfondo(Imp.ColoreSfondo);
    VistaEstesa();
    const QImage img = finestra_->Picture1->Superficie_().Immagine();
    QCOMPARE(img.size(), QSize(400, 300));
    const Macchia m = Cerca(img, ColoreQt(Imp.ColoreElementi));
    QVERIFY(m.conta > 100);
    // Fitted: inside the picture with a margin, centred horizontally.
    QVERIFY2(m.box.left() > 5 && m.box.right() < 394 && m.box.top() > 3 && m.box.bottom() < 296,
             qPrintable(QString("%1,%2 %3x%4").arg(m.box.left()).arg(m.box.top()).arg(m.box.width()).arg(m.box.height())));
    // Compares the middle of the drawn elements with column 200, half of the 400 pixels, and
    // allows 12 pixels either way.
    QVERIFY(std::abs((m.box.left() + m.box.right()) / 2 - 200) <= 12);
    // Labels were written in the text colour.
    QVERIFY(Cerca(img, ColoreQt(Imp.ColoreTesti)).conta > 0 || Cerca(img, ColoreQt(Imp.ColoreNodi)).conta > 0);
}

// Follows one element from hover to selection. The highlight goes to the overlay alone, so that it
// can be dropped without redrawing the plan; the click selects the element, and the redraw clears
// the overlay and puts the selection colour into the picture.
void TestPianta::hoverGoesToTheOverlayAndVanishesAtTheRedraw() {
    Elemento p;
    p.Tipo = "PLN";
    p.XC = p.X1 = 200;
    p.YC = p.Y1 = 150;
    p.Vertici = {{{150, 200}, {250, 200}, {250, 100}, {150, 100}}};
    Mod.Elementi.ridimensiona(1);
    Mod.Elementi[1] = p;
    Mod.NumElementi = 1;
    Mod.ElementoCorrente = 1;
    // Hovering reacts to the tool in use, so the selection tool is set before the first mouse
    // move.
    ui::StatoFinestra().ModoMouse = kSelezionaElemento;
    DisegnaPianta();
    // One pixel right of the element's centre, which at scale 1 lies at (200,150).
    QTest::mouseMove(finestra_->Picture1, QPoint(201, 150));
    QCOMPARE(StatoPianta().ElementoEvidenziato, Long{1});
    SuperficieQt& s = finestra_->Picture1->Superficie_();
    QVERIFY(Cerca(s.Sovrapposta(), Qt::green).conta > 0);
    QCOMPARE(Cerca(s.Immagine(), Qt::green).conta, 0);
    QTest::mouseClick(finestra_->Picture1, Qt::LeftButton, {}, QPoint(201, 150));
    QCOMPARE(Mod.Elementi[1].Selezionato, Long{1});
    QCOMPARE(Cerca(s.Sovrapposta(), Qt::green).conta, 0);
    QVERIFY(Cerca(s.Immagine(), Qt::red).conta > 0);
}

// Covers two gestures in sequence; the pan starts from the view the zoom leaves, at scale 2.
void TestPianta::zoomWindowAndPanWithTheMouse() {
    RiquadroPianta* p = finestra_->Picture1;
    AttivaZoomFinestra();
    // Pressing and releasing at one point fixes the first corner. The rubber band then follows the
    // mouse with no button held.
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(100, 75));
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(100, 75));
    QTest::mouseMove(p, QPoint(300, 225));
    QCOMPARE(p->Superficie_().RettangoliFocus().size(), std::size_t{1});
    // The second press closes the zoom, without waiting for a release. The corners are 200 by 150
    // pixels apart in a picture of 400 by 300, so the scale doubles from 1 to 2.
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(300, 225));
    QCOMPARE(ui::StatoFinestra().ModoMouse, Integer{0});
    QCOMPARE(Vista().ScalaFinestra, 2.0f);
    QVERIFY(p->Superficie_().RettangoliFocus().empty());

    // Panning with the middle button must work while another tool is on and leave that tool in
    // place, which is checked at the end.
    ui::StatoFinestra().ModoMouse = kSelezionaElemento;
    const Finestra prima = Vista().FinestraVista;
    QTest::mousePress(p, Qt::MiddleButton, {}, QPoint(100, 100));
    QCOMPARE(p->cursor().shape(), Qt::ClosedHandCursor);
    // In a move event the button is NoButton and the held ones are listed separately; building the
    // event by hand states that the middle one is down.
    QMouseEvent muovi(QEvent::MouseMove, QPointF(140, 100), p->mapToGlobal(QPointF(140, 100)), Qt::NoButton,
                      Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(p, &muovi);
    // The mouse went 40 pixels to the right, which at scale 2 is 20 model units, so the left edge
    // of the view moves 20 units back and the plan follows the hand.
    QCOMPARE(Vista().FinestraVista.XMin, prima.XMin - 20);
    QTest::mouseRelease(p, Qt::MiddleButton, {}, QPoint(140, 100));
    QCOMPARE(ui::StatoFinestra().ModoMouse, kSelezionaElemento);
    QCOMPARE(p->cursor().shape(), Qt::CrossCursor);
}

namespace {
// Sends one vertical wheel event at (50,50) of the widget; 120 is one notch of an ordinary wheel.
// sendEvent returns after the event is handled, so the caller can check the result at once.
void Ruota(QWidget* w, int delta) {
    const QPointF pos(50, 50);
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}
}  // namespace

// Also covers FinestraPrecedente: while the wheel turns it keeps the view from before, and the
// next mouse move brings it up to the current view.
void TestPianta::wheelStepsAndStopNotice() {
    const Finestra iniziale = Vista().FinestraVista;
    Ruota(finestra_->Picture1, -120);
    // A notch backwards widens the view by a tenth: 400 becomes 440 model units.
    QCOMPARE(Vista().FinestraVista.XMax - Vista().FinestraVista.XMin, 440.0f);
    QCOMPARE(Vista().FinestraPrecedente, iniziale);
    // The move ends the series of wheel steps.
    QTest::mouseMove(finestra_->Picture1, QPoint(10, 10));
    QCOMPARE(Vista().FinestraPrecedente, Vista().FinestraVista);
    // Touchpad deltas accumulate into notches.
    const Single larghezza = Vista().FinestraVista.XMax - Vista().FinestraVista.XMin;
    // Two steps of 40 add up to 80, less than a notch, so the view must stay as it is.
    Ruota(finestra_->Picture1, 40);
    Ruota(finestra_->Picture1, 40);
    QCOMPARE(Vista().FinestraVista.XMax - Vista().FinestraVista.XMin, larghezza);
    // The third step reaches 120 and counts as one notch forwards, which takes the width to 0.9 of
    // itself: 440 becomes 396.
    Ruota(finestra_->Picture1, 40);
    QVERIFY(std::fabs(Vista().FinestraVista.XMax - Vista().FinestraVista.XMin - larghezza * 0.9f) < 1e-3);
}

void TestPianta::wheelHookInstalledOnceAndScrollingWidgetsKeepTheirWheel() {
    // Building the window in init has already hooked the wheel.
    QVERIFY(RotellinaAgganciata());
    int chiamate = 0;
    // A second hook has to be ignored: its callback would count in chiamate, which is still 0
    // after the list has been scrolled.
    AgganciaRotellina(finestra_.get(), [&](int, const std::string&, int, int) { ++chiamate; });  // already hooked
    auto* lista = new QListWidget(finestra_.get());
    for (int i = 0; i < 100; ++i) lista->addItem(QString::number(i));
    // A hundred entries in a list 100 pixels high guarantee that there is something to scroll.
    lista->setGeometry(0, 0, 100, 100);
    lista->show();
    const Finestra prima = Vista().FinestraVista;
    // The viewport is the child that receives wheel events in a Qt scroll area. The event must
    // scroll the list and leave the plan's view alone.
    Ruota(lista->viewport(), -120);
    QCOMPARE(Vista().FinestraVista, prima);
    QVERIFY(lista->verticalScrollBar()->value() > 0);
    QCOMPARE(chiamate, 0);
    // Unhooking twice has to be harmless, and afterwards the wheel over the plan changes nothing.
    SganciaRotellina();
    SganciaRotellina();
    QVERIFY(!RotellinaAgganciata());
    Ruota(finestra_->Picture1, -120);
    QCOMPARE(Vista().FinestraVista, prima);
    // Brings back the hooked state in which the test began.
    AgganciaRotellina(finestra_.get());
}

// The highlighted element is kept as an index, so after a change of model 7 could mean another
// element or none. If Bordi is not installed, the 7 stays and the comparison fails.
void TestPianta::modelSwapForgetsTheHighlightedElement() {
    StatoPianta().ElementoEvidenziato = 7;
    if (Serv().Bordi) Serv().Bordi();
    QCOMPARE(StatoPianta().ElementoEvidenziato, Long{0});
}

// Four elements give three entries because 150 occurs twice. Choosing an entry selects the
// matching elements and closes the dialog as accepted.
void TestPianta::levelDialog() {
    // The regional separator the program read at its start.
    ImpostaSeparatoreDecimale(',');
    for (Single q : {150.0f, 150.5f, 150.0f, 1234567.0f}) {
        // NumElementi is raised at the end of each pass, so n is 1 on the first. The resize has to
        // keep the elements filled in by earlier passes.
        const Long n = Mod.NumElementi + 1;
        Mod.Elementi.ridimensionaConservando(n);
        Mod.Elementi[n].Tipo = "PLN";
        Mod.Elementi[n].QuotaBase = q;
        Mod.NumElementi = n;
    }
    finestra_->move(50, 40);
    FrmQuota f(finestra_.get());
    QCOMPARE(f.windowTitle(), QString("Seleziona la quota"));
    QCOMPARE(f.pos(), finestra_->pos() + QPoint(170, 130));
    QCOMPARE(f.List1->count(), 3);
    QCOMPARE(f.List1->item(0)->text(), QString("base fondazione = 150"));
    QCOMPARE(f.List1->item(1)->text(), QString("base fondazione = 150,5"));
    // Seven digits must appear in full, not rounded to six or written with an exponent. A Single
    // still holds 1234567 exactly, being below 2^24.
    QCOMPARE(f.List1->item(2)->text(), QString("base fondazione = 1234567"));
    // No entry is cut off.
    QVERIFY(f.width() >= f.List1->sizeHintForColumn(0));
    f.show();
    // Clicks the second entry, 150,5, which belongs to element 2; element 1 at level 150 has to
    // stay unselected.
    QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, f.List1->visualItemRect(f.List1->item(1)).center());
    QCOMPARE(Mod.Elementi[2].Selezionato, Long{1});
    QCOMPARE(Mod.Elementi[1].Selezionato, Long{0});
    QCOMPARE(f.result(), int(QDialog::Accepted));
    // The separator is shared by the process, so it is set back to the point before other tests
    // format numbers.
    ImpostaSeparatoreDecimale('.');
    Mod = Modello{};
    FrmQuota vuota(finestra_.get());
    QVERIFY(!vuota.HaQuote());
    // With no levels to offer, Mostra must not open the dialog, which would wait here for input.
    FrmQuota::Mostra(finestra_.get());  // returns at once
}

void TestPianta::exportWritesThePlanAsJpegAndBmp() {
    QVERIFY(JpegDisponibile());
    QTemporaryDir dir;
    // The counter supplies the number in the proposed name, so starting at 0 makes the first one
    // Imm_001.
    ContaImmagini() = 0;
    DisegnaPianta();
    std::vector<std::string> proposti;
    int k = 0;
    // Stands in for the save dialog: it notes the proposed name and answers with the paths 0 and
    // 1. The export has to add the extension of the chosen format itself.
    const DialogoSalvataggio dialogo = [&](const RichiestaSalvataggio& r) {
        proposti.push_back(r.nome);
        return (dir.path() + "/" + QString::number(k++)).toStdString();  // typed without extension
    };
    Imp.FormatoImmagine = 1;
    ComandoEsportaImmagine(dialogo);
    Imp.FormatoImmagine = 0;
    ComandoEsportaImmagine(dialogo);
    // The counter runs on across formats, so the bitmap is number 002 and not a new 001.
    QCOMPARE(proposti, (std::vector<std::string>{"Imm_001.jpg", "Imm_002.bmp"}));
    QImageReader jpg(dir.path() + "/0.jpg");
    QCOMPARE(jpg.format(), QByteArray("jpeg"));
    QCOMPARE(jpg.size(), QSize(400, 300));
    // Quality 94: the same bytes as the writer gives at 94.
    std::string atteso;
    // Nothing redraws the plan between the export and this call, so encoding the same picture
    // again at the same quality has to give identical bytes.
    QVERIFY(CodificaQt(finestra_->Picture1->Superficie_().Immagine(), true, 94, atteso).ok);
    std::ifstream in((dir.path() + "/0.jpg").toStdString(), std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string letto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    QVERIFY(letto == atteso);
    QImageReader bmp(dir.path() + "/1.bmp");
    QCOMPARE(bmp.format(), QByteArray("bmp"));
    QCOMPARE(bmp.size(), QSize(400, 300));
    QVERIFY(messaggi_.messaggi.empty());
}

// A failed save has to report the reason, leave the existing file untouched and leave no other
// file behind.
void TestPianta::exportFailureKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString vecchio = dir.path() + "/vecchio.jpg";
    {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the save is tried.
        std::ofstream(vecchio.toStdString()) << "VECCHIO";
    }
    // A null QImage holds nothing to encode, which makes the writing fail without depending on
    // disk or permissions.
    const Esito e = SalvaImmagineJpg(QImage(), vecchio.toStdString(), 94);
    QVERIFY(!e.ok);
    // rfind with position 0 looks at the start of the text alone, so this tests for a prefix.
    QVERIFY(e.messaggio.rfind("Impossibile salvare l'immagine.", 0) == 0);
    // The file named once, with the reason.
    const std::string file = vecchio.toStdString();
    QVERIFY2(e.messaggio.find(file + ": ") != std::string::npos &&
                 e.messaggio.find(file) == e.messaggio.rfind(file),
             e.messaggio.c_str());
    std::ifstream in(vecchio.toStdString());
    std::string t;
    std::getline(in, t);
    QCOMPARE(t, std::string("VECCHIO"));
    // A count of 1 shows that no partial or temporary file stays next to the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

void TestPianta::mainWindowLoadsTheExampleJobIntoItsPlanView() {
    // The window from init goes first, so that the main window's plan is the one the shared
    // Picture1() and the wheel hook refer to.
    finestra_.reset();
    const std::string errore = test::CaricaEsempio();
    QVERIFY2(errore.empty(), errore.c_str());
    Mod.TitoloLavoro = "Esempio";
    Imp.ColoreSfondo = Rgb(0, 0, 0);
    Imp.ColoreElementi = Rgb(255, 255, 255);
    // A stale index set on purpose: finding 0 after the load proves that the load cleared it.
    StatoPianta().ElementoEvidenziato = 99;
    {
        // The block destroys the main window before finestra_ is built again below.
        ui::FrmMain f;
        f.resize(1200, 800);
        f.Carica();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* p = qobject_cast<RiquadroPianta*>(f.Picture1());
        QVERIFY(p != nullptr);
        // The shared drawing target has to be the surface of the main window's own plan, or
        // drawing commands would go elsewhere.
        QCOMPARE(Picture1(), static_cast<Superficie*>(&p->Superficie_()));
        // The load outlined the model (forgetting the highlighted element),
        // fitted it and drew it; the wheel is hooked.
        QCOMPARE(StatoPianta().ElementoEvidenziato, Long{0});
        QVERIFY(RotellinaAgganciata());
        ui::Altre().DisegnaPianta();
        const QImage img = p->Superficie_().Immagine();
        QCOMPARE(img.size(), p->size());
        const Macchia m = Cerca(img, Qt::white);
        QVERIFY(m.conta > 100);
        QVERIFY2(m.box.left() > 0 && m.box.right() < img.width() - 1, qPrintable(QString("%1,%2 %3x%4 in %5x%6").arg(m.box.left()).arg(m.box.top()).arg(m.box.width()).arg(m.box.height()).arg(img.width()).arg(img.height())));
        // Zoom through the table, then the picture export through the shared
        // dialog.
        const Single prima = Vista().ScalaFinestra;
        ui::Altre().ZoomIn();
        QVERIFY(Vista().ScalaFinestra > prima);
        QTemporaryDir dir;
        SceltaFileScritta scelta;
        // The scripted answer has no extension; the .jpg looked for below comes from the export.
        scelta.risposte.push_back((dir.path() + "/pianta").toStdString());
        ImpostaSceltaFile(&scelta);
        ContaImmagini() = 0;
        Imp.FormatoImmagine = 1;
        ui::Altre().EsportaImmagini();
        // scelta is a local object, so its address is withdrawn before the block ends.
        ImpostaSceltaFile(nullptr);
        QCOMPARE(scelta.richieste.size(), std::size_t{1});
        QCOMPARE(scelta.richieste[0].filtro, std::string("File JPG (*.jpg)|*.jpg"));
        QCOMPARE(scelta.richieste[0].nomeFile, std::string("Imm_001.jpg"));
        QCOMPARE(scelta.richieste[0].estensionePredefinita, std::string("jpg"));
        QVERIFY(scelta.richieste[0].salva);
        QVERIFY(scelta.richieste[0].chiediSovrascrittura);
        QCOMPARE(QImageReader(dir.path() + "/pianta.jpg").size(), img.size());
        f.close();
    }
    finestra_ = std::make_unique<FinestraPianta>();
}

// The model point under the centre of the plan before the side column opens
// or closes stands under the centre afterwards, at the same scale.
void TestPianta::sideColumnKeepsTheModelPointAtTheCentre_data() {
    // Both columns are values of StatoPannello, before and after the change; 0 is the closed
    // column.
    QTest::addColumn<int>("da");
    QTest::addColumn<int>("a");
    QTest::newRow("property panel opens") << 0 << 8;
    QTest::newRow("information panel opens") << 0 << 7;
    QTest::newRow("text panel opens") << 0 << 1;
    QTest::newRow("property panel closes") << 8 << 0;
    // Both states have a column open. The plan still changes size because the two columns differ
    // in width.
    QTest::newRow("chart column to property panel") << 3 << 8;
}

void TestPianta::sideColumnKeepsTheModelPointAtTheCentre() {
    QFETCH(int, da);
    QFETCH(int, a);
    finestra_.reset();
    const std::string errore = test::CaricaEsempio();
    QVERIFY2(errore.empty(), errore.c_str());
    {
        ui::FrmMain f;
        f.resize(1400, 900);
        f.Carica();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Changing the state has no effect on the layout until Ridisponi applies it.
        ui::StatoFinestra().StatoPannello = static_cast<Integer>(da);
        f.Ridisponi();
        // A view zoomed off the fit, as a user leaves it.
        ui::Altre().ZoomIn();
        // Two steps away from the fitted view make sure that fitting the plan again would show up
        // as a changed scale.
        ui::Altre().ZoomIn();
        const QWidget* p = f.Picture1();
        const Single scala = Vista().ScalaFinestra;
        // Turns the middle pixel into a model point at the old size. After the change XVideo and
        // YVideo turn the same point back into a pixel, which must lie within one pixel of the new
        // middle.
        const double x = XModello(static_cast<Single>(p->width() / 2.0), scala);
        const double y = YModello(static_cast<Single>(p->height() / 2.0), scala);
        const int larghezza = p->width();
        ui::StatoFinestra().StatoPannello = static_cast<Integer>(a);
        f.Ridisponi();
        // Without a change of width the checks that follow would prove nothing.
        QVERIFY(p->width() != larghezza);
        QCOMPARE(Vista().ScalaFinestra, scala);
        QVERIFY2(std::fabs(XVideo(static_cast<Single>(x)) - p->width() / 2.0) < 1.0,
                 qPrintable(QString::number(XVideo(static_cast<Single>(x)))));
        QVERIFY(std::fabs(YVideo(static_cast<Single>(y)) - p->height() / 2.0) < 1.0);
        // The window's extents follow the new size.
        QVERIFY(std::fabs((Vista().FinestraVista.XMax - Vista().FinestraVista.XMin) * scala - p->width()) < 1.0);
        f.close();
    }
    finestra_ = std::make_unique<FinestraPianta>();
}

// With the acquire-properties or the information tool on, every result view
// and settings command leaves the tool's button showing exactly whether the
// tool is on, and one click on the button turns the tool on again.
void TestPianta::toolButtonsMirrorTheMouseToolThroughEveryView_data() {
    QTest::addColumn<int>("comando");
    QTest::addColumn<int>("strumento");
    const Long viste[] = {158, 159, 201, 203, 202, 221, 222, 231, 204, 206, 205, 223, 224, 233, 211,
                          215, 216, 212, 210, 225, 163, 200, 220, 213, 214, 106, 107, 312, 313, 314};
    // Each pair holds a ribbon button and the mouse tool it turns on. Two pairs with 30 commands
    // give 60 rows, named for example "324 then 158".
    for (const auto& [pulsante, strumento] : {std::pair{324, 124}, std::pair{327, 125}})
        for (Long v : viste) QTest::addRow("%d then %ld", pulsante, long(v)) << int(v) << strumento;
}

void TestPianta::toolButtonsMirrorTheMouseToolThroughEveryView() {
    QFETCH(int, comando);
    QFETCH(int, strumento);
    // The button cannot be had by adding a fixed number to the tool: 124 belongs to 324, but 125
    // to 327.
    const Long pulsante = strumento == 124 ? 324 : 327;
    finestra_.reset();
    const std::string errore = test::CaricaEsempio();
    QVERIFY2(errore.empty(), errore.c_str());
    // Every view reachable; the dialogs of the settings commands stand by.
    Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
    Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;
    {
        ui::FrmMain f;
        f.resize(1400, 900);
        f.Carica();
        // Empty functions take the place of two entries that show dialogs, so a command that calls
        // them returns at once and does not wait for input.
        ui::Altre().MostraVantoraForm2 = [] {};
        ui::Altre().MostraFrmSetProfonde = [] {};
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        widgets::Ribbon* r = f.CommandBars();
        // A periodic refresh could correct the button before the check and hide a command that
        // forgets to update it.
        r->ImpostaIntervalloInattivo(0);  // only the commands refresh the ribbon
        QAbstractButton* b = r->Pulsante(pulsante);
        QVERIFY(b != nullptr);
        // The button and its action keep separate checked states on screen, so both are compared
        // with the tool in use.
        const auto rispecchia = [&] {
            const bool acceso = ui::StatoFinestra().ModoMouse == strumento;
            return b->isChecked() == acceso && r->Azione(pulsante)->isChecked() == acceso;
        };
        b->click();
        QCOMPARE(ui::StatoFinestra().ModoMouse, Integer(strumento));
        QVERIFY(b->isChecked());
        // Chosen as a click on the ribbon does.
        if (!r->Scegli(comando)) {
            // Taken when the ribbon does not carry out the command itself. Run directly, the
            // command needs an explicit Aggiorna, since the idle refresh is off.
            ui::Esegui(comando);
            r->Aggiorna();
        }
        QVERIFY(rispecchia());
        // Views that take the column switch the tool off; the zooms keep it.
        const bool zoom = comando >= 312 && comando <= 314;
        QCOMPARE(ui::StatoFinestra().ModoMouse == strumento, zoom);
        if (!zoom) {
            // One click has to be enough. Had the button stayed checked after the tool went off,
            // this click would uncheck it instead of turning the tool on.
            b->click();
            QCOMPARE(ui::StatoFinestra().ModoMouse, Integer(strumento));
            QVERIFY(rispecchia());
        }
        f.close();
    }
    finestra_ = std::make_unique<FinestraPianta>();
}

// The .moc file is included below because a class with Q_OBJECT defined in a source file needs its
// generated code in the same translation unit.
VANTORA_QTEST_MAIN_INTERFACCIA(TestPianta)
#include "widget_qtest.moc"
