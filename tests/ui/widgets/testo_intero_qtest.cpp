// A line box shows its whole text: the font shrinks until the text fits, a
// text too long even then shows its beginning, and the tooltip always holds
// the whole text.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "tests/support/testo_visibile.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/testo_intero.h"

using namespace vantora::widgets;
using vantora::prova::TestoNonIntero;

class TestoInteroTest : public QObject {
    Q_OBJECT

private slots:
    void entra_data() {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("rimpicciolito");
        // The resisting moment box of the pile dialog is 73 pixels wide.
        QTest::newRow("short value, own font") << 73 << "0.000" << false;
        QTest::newRow("moment 2e6") << 73 << "2000000.000" << true;
        QTest::newRow("moment 3e8") << 73 << "300000000.000" << true;
        QTest::newRow("negative moment") << 73 << "-2000000.000" << true;
        QTest::newRow("narrow box, 5 digits") << 41 << "12345" << true;
        QTest::newRow("wide box, long value") << 200 << "300000000.000" << false;
    }
    void entra() {
        QFETCH(int, larghezza);
        QFETCH(QString, testo);
        QFETCH(bool, rimpicciolito);
        QWidget w;
        auto* casella = new CasellaNumerica(&w);
        casella->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        casella->setGeometry(4, 4, larghezza, 19);
        w.resize(larghezza + 8, 27);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const double base = casella->font().pointSizeF();
        // The same box without the rule, for the check's sake.
        auto* semplice = new QLineEdit(&w);
        semplice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        semplice->setGeometry(4, 4, larghezza, 19);
        semplice->setText(testo);
        QCOMPARE(TestoNonIntero(semplice).isEmpty(), !rimpicciolito);
        casella->setText(testo);
        const QString errore = TestoNonIntero(casella);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        QCOMPARE(casella->font().pointSizeF() < base, rimpicciolito);
        QVERIFY(casella->font().pointSizeF() >= PuntiMinimi(base));
        QCOMPARE(casella->toolTip(), testo);
        // A short text again: the box's own font comes back.
        casella->setText(QStringLiteral("1"));
        QCOMPARE(casella->font().pointSizeF(), base);
    }

    // Too long for the smallest font: the beginning shows, not the end.
    // A box destroyed while it holds the focus (its window closing under
    // the user's typing) loses the focus in its QWidget part: nothing is
    // fitted on what is no longer a line edit.
    void distruttaConIlFuoco_data() {
        QTest::addColumn<bool>("numerica");
        QTest::newRow("numeric box") << true;
        QTest::newRow("plain line box") << false;
    }
    void distruttaConIlFuoco() {
        QFETCH(bool, numerica);
        QWidget w;
        QLineEdit* casella = numerica ? new CasellaNumerica(&w) : new QLineEdit(&w);
        if (!numerica) MostraTestoIntero(casella);
        auto* altra = new QLineEdit(&w);
        casella->setGeometry(4, 4, 60, 19);
        altra->setGeometry(4, 30, 60, 19);
        w.resize(80, 60);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        casella->setFocus();
        casella->setText(QStringLiteral("300000000.000"));
        QTRY_VERIFY(casella->hasFocus());
        delete casella;
        QVERIFY(altra->isVisible());
    }

    void troppoLungo() {
        QWidget w;
        auto* casella = new QLineEdit(&w);
        casella->setGeometry(0, 0, 41, 19);
        MostraTestoIntero(casella);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString testo = QStringLiteral("123456789012345678901234567890.000");
        casella->clearFocus();
        casella->setText(testo);
        QCOMPARE(casella->cursorPosition(), 0);
        QCOMPARE(casella->font().pointSizeF(), PuntiMinimi(w.font().pointSizeF()));
        QCOMPARE(casella->toolTip(), testo);
    }

    // A tooltip the window gave is kept, the whole text after it; a font the
    // window sets is the one the box starts from.
    void suggerimentoEFontPropri() {
        QWidget w;
        auto* casella = new QLineEdit(&w);
        casella->setToolTip(QStringLiteral("Momento resistente"));
        casella->setGeometry(0, 0, 300, 19);
        MostraTestoIntero(casella);
        casella->setText(QStringLiteral("12.5"));
        QCOMPARE(casella->toolTip(), QStringLiteral("Momento resistente\n12.5"));
        QFont f = casella->font();
        f.setPointSizeF(11);
        casella->setFont(f);
        QCOMPARE(casella->font().pointSizeF(), 11.0);
        casella->setToolTip(QStringLiteral("Altro"));
        QCOMPARE(casella->toolTip(), QStringLiteral("Altro\n12.5"));
    }

    // The editor of a combo box is left alone by the window-wide call.
    void finestraIntera() {
        QWidget w;
        auto* casella = new QLineEdit(&w);
        auto* combo = new QComboBox(&w);
        combo->setEditable(true);
        MostraTestiInteri(&w);
        casella->setText(QStringLiteral("7"));
        combo->setEditText(QStringLiteral("C25/30"));
        QCOMPARE(casella->toolTip(), QStringLiteral("7"));
        QVERIFY(combo->lineEdit()->toolTip().isEmpty());
    }
};

QTEST_MAIN(TestoInteroTest)
#include "testo_intero_qtest.moc"
