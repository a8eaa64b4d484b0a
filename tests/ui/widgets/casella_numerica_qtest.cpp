// The common numeric box: entry by Tab, by mouse and otherwise; Enter in its
// three modes; the pattern on leaving; the red back colour.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/widgets/casella_numerica.h"

using vantora::widgets::CasellaNumerica;

// Drives the numeric box as a user would, through focus changes, clicks and keys, and checks its
// text, caret, signals and colours. Tests that depend on focus build a Finestra, a window with a
// plain box before and after the numeric one, and wait until it is active, because Qt gives
// keyboard focus only within the active window. They then set the text, attach signal spies and
// act, in that order, so the spies count the act alone. The colour and value tests need no focus
// and use a bare box.
class CasellaNumericaTest : public QObject {
    Q_OBJECT

    struct Finestra {
        // Owns the three boxes as their Qt parent, so the plain pointers below stay valid as long
        // as the Finestra does and need no delete.
        QWidget w;
        QLineEdit* prima;
        CasellaNumerica* casella;
        QLineEdit* dopo;
        // The order of creation is also the Tab order: Tab from casella goes to dopo, which the
        // Enter test relies on.
        Finestra() {
            auto* l = new QVBoxLayout(&w);
            prima = new QLineEdit(&w);
            casella = new CasellaNumerica(&w);
            dopo = new QLineEdit(&w);
            l->addWidget(prima);
            l->addWidget(casella);
            l->addWidget(dopo);
            w.show();
            w.activateWindow();
        }
    };

private slots:
    void entrata_data() {
        QTest::addColumn<int>("motivo");
        QTest::addColumn<QString>("selezione");
        QTest::addColumn<int>("cursore");
        // The text is "123.45"; before the entry "23" is selected.
        QTest::newRow("Tab selects all") << int(Qt::TabFocusReason) << "123.45" << 6;
        QTest::newRow("Backtab selects all") << int(Qt::BacktabFocusReason) << "123.45" << 6;
        // Here nothing may change: a selection from 1 of length 2 leaves the caret at 3.
        QTest::newRow("other entry keeps the selection") << int(Qt::OtherFocusReason) << "23" << 3;
        QTest::newRow("window activation keeps it") << int(Qt::ActiveWindowFocusReason) << "23" << 3;
    }
    void entrata() {
        QFETCH(int, motivo);
        QFETCH(QString, selezione);
        QFETCH(int, cursore);
        Finestra f;
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        // The focus starts elsewhere, so that the later setFocus is a real entry; a box that
        // already has it would get no event.
        f.prima->setFocus();
        f.casella->setText("123.45");
        f.casella->setSelection(1, 2);
        QSignalSpy entrata(f.casella, &CasellaNumerica::Entrata);
        f.casella->setFocus(Qt::FocusReason(motivo));
        QVERIFY(f.casella->hasFocus());
        QCOMPARE(f.casella->selectedText(), selezione);
        QCOMPARE(f.casella->cursorPosition(), cursore);
        QCOMPARE(entrata.count(), 1);
    }

    void entrataConIlMouse() {
        Finestra f;
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.prima->setFocus();
        f.casella->setText("123.45");
        // With everything selected beforehand, the empty selection checked below proves that the
        // click cleared it.
        f.casella->selectAll();
        // A press at the start of the text: the caret still goes to the end.
        QTest::mouseClick(f.casella, Qt::LeftButton, {}, QPoint(3, f.casella->height() / 2));
        QVERIFY(f.casella->hasFocus());
        QCOMPARE(f.casella->selectedText(), QString());
        QCOMPARE(f.casella->cursorPosition(), 6);
        // A later press inside the focused box places the caret as usual.
        QTest::mouseClick(f.casella, Qt::LeftButton, {}, QPoint(3, f.casella->height() / 2));
        QVERIFY(f.casella->cursorPosition() < 6);
    }

    void invio_data() {
        // The modes and keys travel as int, a type Qt Test already knows, and are cast back in the
        // test.
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<bool>("fuocoResta");
        QTest::addColumn<int>("conferme");
        using I = CasellaNumerica::Invio;
        QTest::newRow("nothing, Return") << int(I::Niente) << int(Qt::Key_Return) << true << 0;
        QTest::newRow("nothing, keypad Enter") << int(I::Niente) << int(Qt::Key_Enter) << true << 0;
        // Tab mode moves on without confirming, and commit mode confirms without moving: no row
        // expects both.
        QTest::newRow("Tab") << int(I::Tab) << int(Qt::Key_Return) << false << 0;
        QTest::newRow("commit") << int(I::Conferma) << int(Qt::Key_Return) << true << 1;
    }
    void invio() {
        QFETCH(int, modo);
        QFETCH(int, tasto);
        QFETCH(bool, fuocoResta);
        QFETCH(int, conferme);
        Finestra f;
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.casella->ImpostaInvio(CasellaNumerica::Invio(modo));
        f.casella->setFocus(Qt::OtherFocusReason);
        f.casella->setText("12,5");
        QSignalSpy conferma(f.casella, &CasellaNumerica::Confermata);
        // The line edit's own signal is watched as well as Confermata, since a window connected to
        // it would otherwise react to Enter in every mode.
        QSignalSpy invioLineEdit(f.casella, &QLineEdit::returnPressed);
        QTest::keyClick(f.casella, Qt::Key(tasto));
        QCOMPARE(f.casella->hasFocus(), fuocoResta);
        // Checking dopo, and not just that casella lost the focus, proves the move went forward to
        // the next box.
        QCOMPARE(f.dopo->hasFocus(), !fuocoResta);
        QCOMPARE(conferma.count(), conferme);
        QCOMPARE(invioLineEdit.count(), 0);  // the key is swallowed
        QCOMPARE(f.casella->text(), QString("12,5"));  // no pattern set: left to the window
    }

    void uscita_data() {
        // The number of decimals in the pattern, with -1 for none. A comma is read as the decimal
        // sign but written back as a point: with 1, "120,5" becomes "120.5".
        QTest::addColumn<int>("decimali");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("comma read, point shown") << 1 << "120,5" << "120.5";
        QTest::newRow("pattern 0.000") << 3 << "7" << "7.000";
        QTest::newRow("whole pattern rounds") << 0 << "29.6" << "30";
        // Text that is no number does not stay in the box: it is replaced by 0 in the pattern,
        // here with two decimals.
        QTest::newRow("not a number reads 0") << 2 << "abc" << "0.00";
        QTest::newRow("empty reads 0") << 1 << "" << "0.0";
        QTest::newRow("negative kept") << 1 << "-20" << "-20.0";
        // Without a pattern even the comma and the final zero survive.
        QTest::newRow("no pattern: text left alone") << -1 << "12,50" << "12,50";
    }
    void uscita() {
        QFETCH(int, decimali);
        QFETCH(QString, testo);
        QFETCH(QString, atteso);
        Finestra f;
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.casella->ImpostaDecimali(decimali);
        f.casella->setFocus(Qt::OtherFocusReason);
        f.casella->setText(testo);
        QSignalSpy lasciata(f.casella, &CasellaNumerica::Lasciata);
        // The pattern is applied on losing the focus, not while typing, so the box must hold it
        // before this line.
        f.dopo->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.casella->text(), atteso);
        QCOMPARE(lasciata.count(), 1);
    }

    void coloreRosso() {
        CasellaNumerica c;
        c.ImpostaColoreNormale(QColor(250, 250, 250));
        QCOMPARE(c.palette().color(QPalette::Base), QColor(250, 250, 250));
        c.ImpostaRossa(true);
        QVERIFY(c.Rossa());
        // Taken from a fresh box, because c already has its red palette by now. This is the
        // disabled text colour that must return at the end.
        const QColor testo = CasellaNumerica().palette().color(QPalette::Disabled, QPalette::Text);
        QCOMPARE(c.palette().color(QPalette::Base), CasellaNumerica::ColoreRosso());
        QCOMPARE(c.palette().color(QPalette::Text), QColor(0, 0, 0));  // dark on the light red
        c.setEnabled(false);  // a disabled box keeps its colour
        QCOMPARE(c.palette().color(QPalette::Disabled, QPalette::Base), CasellaNumerica::ColoreRosso());
        QCOMPARE(c.palette().color(QPalette::Disabled, QPalette::Text), QColor(70, 70, 70));
        // Turned off while the box is still disabled: the back colour must go back to the one set
        // by ImpostaColoreNormale, not to the style's default.
        c.ImpostaRossa(false);
        QCOMPARE(c.palette().color(QPalette::Disabled, QPalette::Base), QColor(250, 250, 250));
        QCOMPARE(c.palette().color(QPalette::Disabled, QPalette::Text), testo);  // its own text colour again
    }

    void valore() {
        CasellaNumerica c;
        // Valore reads the text as it stands, comma included, with no need to leave the box first.
        c.setText("3,25");
        QCOMPARE(c.Valore(), 3.25f);
        c.ImpostaDecimali(3);
        // Setting a value applies the pattern at once, without focus: with 3 decimals, 66.75 is
        // written as "66.750".
        c.ImpostaValore(66.75);
        QCOMPARE(c.text(), QString("66.750"));
    }
};

QTEST_MAIN(CasellaNumericaTest)
#include "casella_numerica_qtest.moc"
