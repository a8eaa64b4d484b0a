// The soil trees and the picture box of the editors, offscreen.
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QTextDocument>
#include <QtTest>

#include "core/store.h"
#include "ui/widgets/albero_terreni.h"
#include "ui/widgets/riquadro_retino.h"

using namespace vantora;
using namespace vantora::widgets;

// Draws hatches into offscreen boxes and fills soil trees, then checks the outcome a user would
// meet: pixels, node order, keys, tooltips and drag data. The slots ending in _data supply rows
// that Qt Test feeds one at a time to the slot of the same name without the suffix, which reads
// them with QFETCH. The tests build their own objects, so they can run singly or in another order;
// the data set up by InizializzaDati is what they share. Hatch tests read colours back from the
// box's image, so they need no visible window.
class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once, ahead of the other slots, so the data is there before the first box
    // or tree is built.
    void initTestCase() { InizializzaDati(); }

    void retinoDirezioni_data();
    void retinoDirezioni();
    void retinoLascaSfondo();
    void anteprimaPiena();

    void alberoOrdinaEConservaPosizioni();
    void alberoRiempimentoGrande();
    void alberoTastiConsumati();
    void alberoNomeTagliato();

    void trascinamento_data();
    void trascinamento();
    void suggerimentoLetterale();
};

namespace {

bool Grigio(const QImage& im, int x, int y) { return im.pixelColor(x, y) == QColor(128, 128, 128); }

// Share, over the inside of the box, of the hatch pixels whose neighbour up
// and to the right (`su` true) or down and to the right is a hatch pixel
// too: near 1 for lines in that direction.
double QuotaVicini(const QImage& im, bool su) {
    // n counts the grey pixels that have the wanted neighbour, grigi all the grey ones.
    int n = 0, grigi = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 50; ++x) {
            if (!Grigio(im, x, y)) continue;
            ++grigi;
            // The scan stops 10 pixels short of each edge of the 60 pixel image, so the neighbour,
            // at most at 50 or at least at 9, stays inside it.
            if (Grigio(im, x + 1, su ? y - 1 : y + 1)) ++n;
        }
    // With no grey pixel the share is 0, not a division by zero, so an empty drawing fails the
    // rows that expect a diagonal.
    return grigi ? static_cast<double>(n) / grigi : 0;
}

}  // namespace

void WidgetsTest::retinoDirezioni_data() {
    // The other four columns say which directions the style must show. Each row expects at least
    // one and none expects all four, so neither a blank box nor one filled solid grey can pass.
    QTest::addColumn<int>("stile");
    QTest::addColumn<bool>("sale");      // lines rising to the right
    QTest::addColumn<bool>("scende");    // lines falling to the right
    QTest::addColumn<bool>("orizzontale");
    QTest::addColumn<bool>("verticale");
    QTest::newRow("2 orizzontale") << 2 << false << false << true << false;
    QTest::newRow("3 verticale") << 3 << false << false << false << true;
    QTest::newRow("4 diagonale in salita") << 4 << true << false << false << false;
    QTest::newRow("5 diagonale in discesa") << 5 << false << true << false << false;
    QTest::newRow("6 croce") << 6 << false << false << true << true;
    QTest::newRow("7 croce diagonale") << 7 << true << true << false << false;
}

void WidgetsTest::retinoDirezioni() {
    QFETCH(int, stile);
    QFETCH(bool, sale);
    QFETCH(bool, scende);
    QFETCH(bool, orizzontale);
    QFETCH(bool, verticale);
    RiquadroRetino r;
    r.resize(60, 60);
    // Qt holds back the resize event of a widget not yet shown, so the drawing is given its size
    // directly.
    r.Disegno().Ridimensiona(QSize(60, 60));
    r.Pulisci();
    r.Riquadro(0, 0, 59, 59, 0, stile, kGrigioRetino);
    const QImage& im = r.Immagine();
    // The limit is 0.4 because of the diagonal cross: its pixels divide between two directions, so
    // each share is near 0.5 instead of 1. A horizontal or vertical line gives almost nothing
    // here, apart from pixels beside a crossing.
    QCOMPARE(QuotaVicini(im, true) > 0.4, sale);
    QCOMPARE(QuotaVicini(im, false) > 0.4, scende);
    // A full grey row or column inside the box.
    bool riga = false, colonna = false;
    // Each k tests row k and column k together over the 50 pixels from 5 to 54, clear of the
    // border. One pixel of another colour rules a line out, so diagonals give neither a row nor a
    // column.
    for (int k = 10; k < 50; ++k) {
        bool tuttaRiga = true, tuttaColonna = true;
        for (int t = 5; t < 55; ++t) {
            tuttaRiga = tuttaRiga && Grigio(im, t, k);
            tuttaColonna = tuttaColonna && Grigio(im, k, t);
        }
        riga = riga || tuttaRiga;
        colonna = colonna || tuttaColonna;
    }
    QCOMPARE(riga, orizzontale);
    QCOMPARE(colonna, verticale);
}

void WidgetsTest::retinoLascaSfondo() {
    // A hatch drawn over a coloured box keeps the colour in its gaps.
    RiquadroRetino r;
    r.Disegno().Ridimensiona(QSize(60, 60));
    r.Pulisci();
    // The low byte is red, as the unpacking at the end of this test shows: 255 becomes (255, 0,
    // 0).
    const Long rosso = 255;
    r.Riquadro(0, 0, 59, 59, 0, 0, rosso);
    r.Riquadro(0, 0, 59, 59, 0, 2, kGrigioRetino);
    const QImage& im = r.Immagine();
    int rossi = 0, grigi = 0;
    // Going down one column crosses every horizontal line of style 2. Of the 50 pixels read, six
    // lines one pixel thick, for instance, would leave 44 red; if the hatch painted its gaps,
    // rossi would fall to 0.
    for (int y = 5; y < 55; ++y) {
        const QColor c = im.pixelColor(30, y);
        if (c == QColor(255, 0, 0)) ++rossi;
        if (c == QColor(128, 128, 128)) ++grigi;
    }
    QVERIFY(rossi > 20);
    QVERIFY(grigi > 3);
    // Transparent: the background of palette entry 0 stays inside.
    r.Pulisci();
    // Style 1 is passed the hatch grey too, yet the centre must keep the colour left by Pulisci.
    r.Riquadro(0, 0, 59, 59, 0, 1, kGrigioRetino);
    const Long s = ColoreTavolozza(0);
    QCOMPARE(r.Immagine().pixelColor(30, 30), QColor(s & 0xFF, (s >> 8) & 0xFF, (s >> 16) & 0xFF));
}

void WidgetsTest::anteprimaPiena() {
    RiquadroRetino r;
    r.resize(40, 30);
    r.Disegno().Ridimensiona(QSize(40, 30));
    r.AnteprimaRetino(0);
    const QImage& im = r.Immagine();
    // Steps of 7 read 30 points, from the corner (0, 0) to (35, 28), so an outline along the top
    // or left edge, or any gap at these points, fails.
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 40; x += 7) QVERIFY(Grigio(im, x, y));
}

void WidgetsTest::alberoOrdinaEConservaPosizioni() {
    AlberoTerreni a(QString::fromLatin1(kAlberoArchivio));
    // Each child is its text, its colour and its index. They are given out of order, and the
    // indices differ from the sorted places, so a mix-up between index and row shows.
    a.Riempi(QStringLiteral("ARCHIVIO TERRENI"), {{QStringLiteral("012  Argilla (S1)"), 255, 2},
                                                 {QStringLiteral("003  Sabbia (S1)"), 0, 3},
                                                 {QStringLiteral("007  Limo (S1)"), 0xFFFFFF, 4}});
    // The root counts as a node: three children make 4.
    QCOMPARE(a.NumeroNodi(), 4);
    QTreeWidgetItem* r = a.Radice();
    QVERIFY(r->font(0).bold());
    QVERIFY(r->isExpanded());
    QCOMPARE(a.currentItem(), r);
    QCOMPARE(r->child(0)->text(0), QStringLiteral("003  Sabbia (S1)"));
    // The index travels with its text through the sort: 003, 007, 012 come out as 3, 4, 2. The
    // root answers 0.
    QCOMPARE(AlberoTerreni::IndiceNodo(r->child(0)), 3);
    QCOMPARE(AlberoTerreni::IndiceNodo(r->child(1)), 4);
    QCOMPARE(AlberoTerreni::IndiceNodo(r->child(2)), 2);
    QCOMPARE(AlberoTerreni::IndiceNodo(r), 0);
    QCOMPARE(a.NodoConIndice(2)->text(0), QStringLiteral("012  Argilla (S1)"));
    QVERIFY(a.NodoConIndice(9) == nullptr);
    // Text readable on dark and light backgrounds.
    QCOMPARE(a.NodoConIndice(3)->foreground(0).color(), QColor(Qt::white));
    QCOMPARE(a.NodoConIndice(4)->foreground(0).color(), QColor(Qt::black));
    // A child added later is sorted in.
    a.AggiungiFiglio({QStringLiteral("005  Ghiaia (S1)"), 0, 5});
    QCOMPARE(r->child(1)->text(0), QStringLiteral("005  Ghiaia (S1)"));
    QCOMPARE(AlberoTerreni::IndiceNodo(r->child(1)), 5);
}

void WidgetsTest::alberoRiempimentoGrande() {
    AlberoTerreni a(QString::fromLatin1(kAlberoDatabase));
    std::vector<NodoTerreno> figli;
    // Children go in from last to first, so the sort has to reverse them all. The index is the
    // number plus one: "0001" carries 2 and "5000" carries 5001.
    for (Long i = 5000; i >= 1; --i) figli.push_back({QStringLiteral("%1  T").arg(i, 4, 10, QLatin1Char('0')), i, i + 1});
    a.Riempi(QStringLiteral("DATABASE TERRENI"), figli);
    QCOMPARE(a.NumeroNodi(), 5001);
    QCOMPARE(AlberoTerreni::IndiceNodo(a.Radice()->child(0)), 2);
    QCOMPARE(AlberoTerreni::IndiceNodo(a.Radice()->child(4999)), 5001);
}

void WidgetsTest::alberoTastiConsumati() {
    AlberoTerreni a(QString::fromLatin1(kAlberoArchivio));
    a.Riempi(QStringLiteral("ARCHIVIO TERRENI"),
             {{QStringLiteral("001  Argilla"), 0, 2}, {QStringLiteral("002  Sabbia"), 0, 3}});
    std::vector<int> tasti;
    // Records what the tree reports, in order. Down moves the current node without appearing in
    // the list, while S arrives as a lower case 's' and Return as 13.
    a.TastoPremuto = [&](int k) { tasti.push_back(k); };
    a.show();
    QTest::keyClick(&a, Qt::Key_S);
    QCOMPARE(a.currentItem(), a.Radice());  // no keyboard search
    QTest::keyClick(&a, Qt::Key_Down);
    QCOMPARE(a.currentItem(), a.Radice()->child(0));  // arrows still move
    QTest::keyClick(&a, Qt::Key_Return);
    QCOMPARE(tasti, (std::vector<int>{'s', 13}));
}

// In the editor's narrow tree a long soil name runs past the edge: resting
// on it shows the whole name, markup and all, as typed; a short one shows
// nothing.
void WidgetsTest::alberoNomeTagliato() {
    AlberoTerreni a(QString::fromLatin1(kAlberoArchivio));
    const QString lungo = QStringLiteral("001  Argilla limosa <b>debolmente</b> sabbiosa & consistente");
    a.Riempi(QStringLiteral("ARCHIVIO TERRENI"), {{lungo, 0, 2}, {QStringLiteral("002  Sabbia"), 0, 3}});
    a.resize(206, 186);
    a.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a));
    const auto suggerimento = [&a](QTreeWidgetItem* nodo) {
        // The previous tip must be gone first, or its text would be read as the answer for the
        // next node. Hiding is not immediate in Qt, hence the wait.
        QToolTip::hideText();
        QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
        const QPoint punto = a.visualItemRect(nodo).center();
        // Item views receive help events through their viewport, so the point is in viewport
        // coordinates and the event is sent there.
        QHelpEvent e(QEvent::ToolTip, punto, a.viewport()->mapToGlobal(punto));
        QApplication::sendEvent(a.viewport(), &e);
        if (!QToolTip::isVisible()) return QString();
        QTextDocument d;
        // Reading the tip as HTML and taking its plain text undoes the escaping. A name passed on
        // raw would lose its <b> tags here and no longer equal the typed one.
        d.setHtml(QToolTip::text());
        return d.toPlainText();
    };
    QCOMPARE(suggerimento(a.Radice()->child(0)), lungo);
    QCOMPARE(suggerimento(a.Radice()->child(1)), QString());
}

void WidgetsTest::trascinamento_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("sorgente");
    QTest::addColumn<int>("posizione");
    // The payload is the tree's name, a newline and the position in decimal. In the refused rows
    // the last two columns are placeholders: they are compared only when something was read.
    const QString t = QString::fromLatin1(kTipoMimeTerreno);
    QTest::newRow("archivio") << t << QByteArray("TreeView1\n3") << true << "TreeView1" << 3;
    QTest::newRow("database") << t << QByteArray("TreeView2\n120") << true << "TreeView2" << 120;
    QTest::newRow("altro albero") << t << QByteArray("List1\n3") << false << "" << 0;
    QTest::newRow("posizione zero") << t << QByteArray("TreeView1\n0") << false << "" << 0;
    QTest::newRow("posizione non numerica") << t << QByteArray("TreeView1\nabc") << false << "" << 0;
    // Eleven digits go past 2147483647, the largest 32-bit integer, so the number is refused
    // instead of wrapping to some other position.
    QTest::newRow("troppo grande") << t << QByteArray("TreeView1\n99999999999") << false << "" << 0;
    QTest::newRow("senza separatore") << t << QByteArray("TreeView1") << false << "" << 0;
    QTest::newRow("vuoto") << t << QByteArray() << false << "" << 0;
    // A well-formed payload under another MIME type is refused too.
    QTest::newRow("tipo estraneo") << QStringLiteral("text/plain") << QByteArray("TreeView1\n3") << false << "" << 0;
}

void WidgetsTest::trascinamento() {
    QFETCH(QString, tipo);
    QFETCH(QByteArray, dati);
    QFETCH(bool, valido);
    QFETCH(QString, sorgente);
    QFETCH(int, posizione);
    QMimeData m;
    m.setData(tipo, dati);
    const auto letto = LeggiTrascinamento(&m);
    QCOMPARE(letto.has_value(), valido);
    if (letto) {
        QCOMPARE(letto->sorgente, sorgente);
        QCOMPARE(letto->posizione, posizione);
    }
    // Round trip: what the tree writes, the reader must accept. The caller owns the returned
    // object, so it is held in a unique_ptr.
    std::unique_ptr<QMimeData> nostro(DatiTrascinamento(QStringLiteral("TreeView1"), 7));
    QCOMPARE(LeggiTrascinamento(nostro.get())->posizione, 7);
    QVERIFY(!LeggiTrascinamento(nullptr));
}

void WidgetsTest::suggerimentoLetterale() {
    // Shown unescaped, this would read "Sabbia & {x}" with the tags gone. Empty text must stay
    // empty, since Qt shows no tip for it.
    const QString s = SuggerimentoLetterale(QStringLiteral("<b>Sabbia</b> & {x}"));
    QTextDocument d;
    d.setHtml(s);
    QCOMPARE(d.toPlainText(), QStringLiteral("<b>Sabbia</b> & {x}"));
    QCOMPARE(SuggerimentoLetterale(QString()), QString());
}

// Creates the QApplication that widgets need before running the slots. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(WidgetsTest)
#include "alberi_riquadri_qtest.moc"
