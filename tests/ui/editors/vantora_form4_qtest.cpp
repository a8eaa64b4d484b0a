// The splash window: closed by the timer whatever the job holds, by a
// press on the picture or a click on the label; the middle button with
// Shift, Ctrl and Alt shows the hidden label and keeps the window.
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "core/model.h"
#include "ui/editors/vantora_form4.h"

using namespace vantora;
using namespace vantora::ui;

class VantoraForm4Test : public QObject {
    Q_OBJECT

private slots:
    void init() { Mod = Modello{}; }

    void aspetto() {
        VantoraForm4 w;
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w.Label1()->text(), QString("build 2020.02.0019"));
        QVERIFY(w.Label1()->font().bold());
        QCOMPARE(w.Label1()->font().pointSizeF(), 14.25);
        QVERIFY(!w.Image1()->pixmap().isNull());
        QCOMPARE(w.Image1()->size(), w.size());
        // The label stands in the lower right part of the picture.
        QVERIFY(w.Label1()->geometry().right() <= w.width());
        QVERIFY(w.Label1()->geometry().center().x() > w.width() / 2);
        QVERIFY(w.Label1()->geometry().center().y() > w.height() / 2);
        QVERIFY(w.Label2()->isHidden());
        QVERIFY(w.Label2()->text().startsWith("Vantora "));
        QCOMPARE(w.Timer1()->interval(), 1500);
        QVERIFY(w.Timer1()->isActive());
    }

    void timer() {
        VantoraForm4 w;
        w.show();
        // A soils-database name already set (an archive given at start-up
        // that could not be opened) does not keep it.
        Mod.NomeDatabaseTerreni = "Anonimo";
        w.Timer1Timer();
        QVERIFY(!w.isVisible());
    }

    void timerReale() {
        // Without input the window closes by itself after 1.5 s.
        VantoraForm4 w;
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 4000);
    }

    void pressioni_data() {
        QTest::addColumn<int>("pulsante");
        QTest::addColumn<int>("maiuscole");
        QTest::addColumn<bool>("resta");
        const int tutti = int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("left") << int(Qt::LeftButton) << 0 << false;
        QTest::newRow("right") << int(Qt::RightButton) << 0 << false;
        QTest::newRow("middle alone") << int(Qt::MiddleButton) << 0 << false;
        QTest::newRow("middle, Shift and Ctrl") << int(Qt::MiddleButton)
                                                << int(Qt::ShiftModifier | Qt::ControlModifier) << false;
        QTest::newRow("left with all three") << int(Qt::LeftButton) << tutti << false;
        QTest::newRow("middle with Shift, Ctrl and Alt") << int(Qt::MiddleButton) << tutti << true;
    }
    void pressioni() {
        QFETCH(int, pulsante);
        QFETCH(int, maiuscole);
        QFETCH(bool, resta);
        VantoraForm4 w;
        w.show();
        QTest::mousePress(w.Image1(), Qt::MouseButton(pulsante), Qt::KeyboardModifiers(maiuscole), QPoint(20, 20));
        QCOMPARE(w.isVisible(), resta);
        QCOMPARE(w.Label2()->isVisible(), resta);
    }

    void clicSullEtichetta() {
        VantoraForm4 w;
        w.show();
        QTest::mouseClick(w.Label1(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(VantoraForm4Test)
#include "vantora_form4_qtest.moc"
