// The CSV export command of the desktop program on the example job after its
// runs, its folder dialog answered from the keyboard: the confirmation box
// names every file the export wrote, and each file it names is there.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_calculation.h"
#include "core/cartella_lavoro.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "present/window/altre_finestre.h"
#include "present/window/azioni_comandi.h"
#include "present/window/stato_finestra.h"
#include "report/results_text/esporta_csv.h"
#include "tests/support/lavoro_esempio.h"
#include "ui/results/form_velmora.h"
#include "ui/widgets/messaggi_qt.h"

using namespace vantora;
using namespace vantora::ui;

// Each table row gives the calculation runs to make and the CSV files they must yield. The test
// loads the example job, makes the runs, points the job folder at a temporary directory and hooks
// up the export windows. Since the export command stays inside its modal windows until they close,
// a timer started beforehand does the typing from within their event loops.
class EsportaCsvTest : public QObject {
    Q_OBJECT

private slots:
    void conferma_data() {
        QTest::addColumn<QStringList>("corse");
        QTest::addColumn<QStringList>("file");
        // The runs are made in the order listed; leaving out "4" also sets the pile count to zero,
        // so the second row expects no F1_GEO_PRO.csv.
        QTest::newRow("piles and shallow") << QStringList{"1", "2", "0", "4", "3"}
                                           << QStringList{"F1_GEO_PRO.csv", "F1_GEO_SUP.csv"};
        QTest::newRow("shallow only") << QStringList{"1", "2", "0"} << QStringList{"F1_GEO_SUP.csv"};
    }
    void conferma() {
        QFETCH(QStringList, corse);
        QFETCH(QStringList, file);
        const std::string errore = pianta::test::CaricaEsempio();
        QVERIFY2(errore.empty(), errore.c_str());
        for (const QString& c : corse) QVERIFY(EseguiCalcolo(c.toInt()).disponibile);
        // Without the pile run the job is taken as one without piles.
        if (!corse.contains(QStringLiteral("4"))) Mod.NumeroElementiPali = 0;

        QTemporaryDir lavoro;
        const QString cartella = lavoro.path() + QStringLiteral("/Prova_data");
        QVERIFY(QDir().mkpath(cartella + QStringLiteral("/GEO")));
        CartellaDelLavoro() = cartella.toStdString() + "/";
        Altre().MostraFormVelmora = [] { FormVelmora::Mostra(nullptr); };
        // The folder is read when the hook runs, not when it is set, so a choice made in the
        // dialog in between is the one used.
        Altre().EsportaCSVVelmora = [] { EsportaCSVVelmora(StatoFinestra().CartellaEsportaCSV); };
        widgets::MessaggiQt messaggi;
        ImpostaMessaggi(&messaggi);

        // Enter on the folder dialog, then the text of each box shown,
        // closed with Enter.
        QStringList testi;
        // Limits the dialog to a single Enter: a tick that finds it still open must not press
        // again.
        bool cartellaScelta = false;
        QTimer tasti;
        // A tick that finds no visible modal window, or no widget with the focus to take the key,
        // does nothing and leaves it to the next one.
        connect(&tasti, &QTimer::timeout, this, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (w == nullptr || !w->isVisible() || QApplication::focusWidget() == nullptr) return;
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                testi << box->text();
            } else if (qobject_cast<FormVelmora*>(w) != nullptr) {
                if (cartellaScelta) return;
                cartellaScelta = true;
            } else {
                return;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        tasti.start(20);
        azioni::EsportaCSV();
        tasti.stop();
        // The box object and the hooks are local to this test, so the global pointer is cleared
        // before the checks, which may return early.
        ImpostaMessaggi(nullptr);
        Altre() = AltreFinestre{};

        QVERIFY(cartellaScelta);
        QCOMPARE(testi.size(), 1);
        // Cleaning both paths makes a trailing slash irrelevant to the comparison.
        const QString scelta = QDir::cleanPath(QString::fromStdString(StatoFinestra().CartellaEsportaCSV));
        QCOMPARE(scelta, QDir::cleanPath(cartella + QStringLiteral("/GEO")));
        QStringList scritti;
        for (const QFileInfo& f : QDir(scelta).entryInfoList(QDir::Files, QDir::Name)) scritti << f.fileName();
        // Sorted by name, the listing must equal the row exactly, so an extra file fails as well
        // as a lacking one.
        QCOMPARE(scritti, file);
        for (const QString& f : file)
            QVERIFY2(testi[0].contains(scelta + QLatin1Char('/') + f), qPrintable(testi[0]));
        QVERIFY(testi[0].startsWith(QStringLiteral("File csv salvato nella cartella :")));
    }
};

QTEST_MAIN(EsportaCsvTest)

#include "esporta_csv_qtest.moc"
