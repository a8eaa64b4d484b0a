// A cell whose text the view cuts shows the whole text as a tooltip; a cell
// shown whole shows none; a cell's own tooltip is kept. On a plain tree and
// on the property grid, rendered offscreen.
#include <QHeaderView>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include "ui/widgets/griglia_proprieta.h"
#include "ui/widgets/suggerimento_tagliato.h"

using namespace vantora::widgets;

namespace {

// The tooltip shown when the pointer rests on the middle of the cell.
QString Suggerimento(QAbstractItemView* vista, const QModelIndex& indice) {
    // There is one tooltip for the whole application, so the one left by an earlier call has to go
    // first, or its text would be taken for this cell's. Hiding may take effect after a short
    // delay, hence the wait of up to two seconds.
    QToolTip::hideText();
    QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
    const QPoint punto = vista->visualRect(indice).center();
    QHelpEvent evento(QEvent::ToolTip, punto, vista->viewport()->mapToGlobal(punto));
    // The event goes straight to the viewport and is handled before the call returns, so no hover
    // delay has to pass. An empty result means that no tooltip is showing.
    QApplication::sendEvent(vista->viewport(), &evento);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

// Each slot builds and shows its own view, as the cells have their real rectangles only once they
// are laid out.
class SuggerimentoTagliatoTest : public QObject {
    Q_OBJECT

private slots:
    void albero_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<bool>("tagliato");
        // The first and last rows share their text, so only the width of the tree can make the
        // difference between them.
        QTest::newRow("long soil name, narrow tree") << "Argilla limosa debolmente sabbiosa consistente" << 120 << true;
        QTest::newRow("short soil name") << "Ghiaia" << 120 << false;
        QTest::newRow("long name, wide tree") << "Argilla limosa debolmente sabbiosa consistente" << 600 << false;
    }
    void albero() {
        QFETCH(QString, testo);
        QFETCH(int, larghezza);
        QFETCH(bool, tagliato);
        QTreeWidget albero;
        albero.setColumnCount(1);
        albero.header()->hide();
        // The column grows to its contents and may run past the viewport. The long name is thus
        // cut by the edge of the view, not by a narrow column, and must count as cut all the same.
        albero.header()->setStretchLastSection(false);
        albero.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        SuggerimentoSeTagliato(&albero);
        auto* radice = new QTreeWidgetItem(&albero, QStringList{QStringLiteral("Terreni")});
        auto* voce = new QTreeWidgetItem(radice, QStringList{testo});
        albero.expandAll();
        albero.resize(larghezza, 200);
        albero.show();
        QVERIFY(QTest::qWaitForWindowExposed(&albero));
        const QModelIndex indice = albero.indexFromItem(voce);
        QCOMPARE(TestoTagliato(&albero, indice), tagliato);
        QCOMPARE(Suggerimento(&albero, indice), tagliato ? testo : QString());
        // A tooltip of the item's own wins.
        voce->setToolTip(0, QStringLiteral("proprio"));
        // Asked in all three rows, so the item's own text has to win whether the cell is cut or
        // whole.
        QCOMPARE(Suggerimento(&albero, indice), QStringLiteral("proprio"));
    }

    void grigliaProprieta() {
        GrigliaProprieta g;
        const VoceGriglia c = g.AggiungiCategoria(QStringLiteral("Vincoli"));
        const QString lungo = QStringLiteral("Bottom: horizontal translation restrained");
        g.AggiungiVoce(c, kVoceTesto, lungo, QStringLiteral("1"));
        g.AggiungiVoce(c, kVoceTesto, QStringLiteral("Prof."), QStringLiteral("150.00"));
        g.resize(260, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // The category is the top-level row and its entries are its children, in the order they
        // were added: row 0 is the long name, row 1 "Prof.". Column 0 holds names and column 1
        // values.
        const QModelIndex categoria = g.model()->index(0, 0);
        const QModelIndex tagliata = g.model()->index(0, 0, categoria), intera = g.model()->index(1, 0, categoria);
        QVERIFY(TestoTagliato(&g, tagliata));
        QVERIFY(!TestoTagliato(&g, intera));
        QCOMPARE(Suggerimento(&g, tagliata), lungo);
        // A list value has no tooltip of its own: shown whole when cut.
        VoceGriglia lista = g.AggiungiVoce(c, kVoceLista, QStringLiteral("Tipologia"));
        lista.AggiungiVoceLista(QStringLiteral("Trivellato con fanghi bentonitici e tubo getto"), 1);
        lista.AggiungiVoceLista(QStringLiteral("Battuto"), 2);
        // Selects by the number given with the entry, not by its place in the list: 1 is the long
        // text.
        lista.ImpostaNumero(1);
        // Lets pending events run, so that the new row is laid out before its cell is measured.
        QTest::qWait(10);
        const QModelIndex valore = g.model()->index(2, 1, categoria);
        QVERIFY(TestoTagliato(&g, valore));
        QCOMPARE(Suggerimento(&g, valore), valore.data().toString());
    }
};

QTEST_MAIN(SuggerimentoTagliatoTest)
#include "suggerimento_tagliato_qtest.moc"
