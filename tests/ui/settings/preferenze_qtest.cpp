// The load-combination choice, the preferences and the old-archive code of
// practice as the user meets them: captions by language, the buttons, the
// colour grid with its colour dialog, the redraws (a counting plan view),
// a job loaded under the open combination window, the combination window
// blocked by a running calculation, an old archive answered through the
// window. Run under a locale with a decimal comma.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <clocale>
#include <cstring>
#include <functional>
#include <string>

#include "app/run_calculation.h"
#include "archive/archive_outcome.h"
#include "archive/binary_archive.h"
#include "core/combinations.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/platform/registry_store.h"
#include "core/progress.h"
#include "core/registry.h"
#include "core/rtf.h"
#include "core/services.h"
#include "core/units.h"
#include "core/settings.h"
#include "present/window/altre_finestre.h"
#include "ui/main/calcola.h"
#include "present/window/esegui.h"
#include "present/window/stato_finestra.h"
#include "ui/widgets/voce_colore.h"
#include "ui/settings/collega_impostazioni.h"
#include "ui/settings/frm_comb.h"
#include "ui/settings/frm_pref_gen.h"
#include "ui/settings/frm_vecchia_vers.h"
#include "present/settings/preferenze.h"
#include "tests/support/qtest_main_interfaccia.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;

namespace {

// A job of one element with the combination columns of the example job
// (SLU STR, SLV A1, SLD, SLE rare, frequent, quasi-permanent) under the
// 2018 defaults: three columns for bearing, three for settlements.
void LavoroPiccolo(Integer codice = 6) {
    // The job is rebuilt from an empty model, so whatever a test put in Mod before this call is
    // lost. Tests therefore set their result flags after it.
    Mod = Modello{};
    const std::pair<Integer, Integer> colonne[] = {{1, 0}, {1, 1}, {6, 1}, {2, 0}, {3, 0}, {4, 0}};
    Mod.NumElementi = 1;
    Mod.DatiCaricati = 1;
    Mod.Elementi.ridimensiona(1);
    Mod.Elementi[1].NumComb = 6;
    Mod.CombElementi.ridimensiona(1, 6);
    // The model's containers count from 1 and the local table from 0, hence c - 1: column 3 takes
    // colonne[2], that is Tipo 6 with Sisma 1.
    for (Long c = 1; c <= 6; ++c) {
        Mod.CombElementi(1, c).Tipo = colonne[c - 1].first;
        Mod.CombElementi(1, c).Sisma = colonne[c - 1].second;
    }
    Mod.Normativa = codice;
    // The order matters: the code's default ticks go into the two slot tables first, then the
    // lists and counts are drawn from them. With code 6 the bearing table is slots 2, 3, 6, 8 and
    // 13, the settlement table slots 10, 11 and 12, and each count comes out as 3.
    CombinazioniDefault(codice);
    ElencaCombinazioni();
}

// Builds a whole slot table from the slots that are on, so one comparison also proves that the
// other slots are 0. Slot({2, 3}) has 1 at indices 2 and 3 and 0 elsewhere. The indices must lie
// in 0..15, since operator[] does not check them.
std::array<Integer, 16> Slot(std::initializer_list<int> accesi) {
    std::array<Integer, 16> s{};
    for (int i : accesi) s[static_cast<std::size_t>(i)] = 1;
    return s;
}

// Runs `passo` on the next modal dialog of type T that opens.
template <typename T>
void QuandoSiApre(std::function<void(T*)> passo) {
    // A modal dialog holds its caller until it closes, so the step has to be arranged before the
    // call that opens it. The timer then fires inside the dialog's own event loop. The step is
    // captured by copy because this function has returned by that time.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, passo] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()); d != nullptr && d->isVisible()) {
            // Stopped before the step runs, so that a step which spins the event loop cannot start
            // itself a second time. The timer is inside its own signal here, so it is deleted
            // later and not at once.
            timer->stop();
            timer->deleteLater();
            passo(d);
        }
    });
    timer->start();
}

// A click on a check box or an option button: on its indicator (a click
// beside a short caption would miss it).
void Clicca(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows of the slot named before the suffix, and init() and cleanup() surround each row, not
// just each function. Tests share the program's global state, so what a test changes has to be put
// back by that pair or by the test itself.
class PreferenzeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The settings store lives in a temporary directory, away from the user's own settings.
        // The variable is set here because init() already reads the settings, before the first
        // test body runs.
        QVERIFY(config_.isValid());
        qputenv("VANTORA_CONFIG_DIR", config_.path().toLocal8Bit());
        // Every box shows a point whatever the regional settings.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        // Qt's conversions follow the default QLocale and the C library's follow LC_NUMERIC, so
        // both are set. Only the numeric category changes.
        std::setlocale(LC_NUMERIC, "it_IT.UTF-8");
    }
    void init() {
        // The store's remembered state is dropped and the globals are emptied before the settings
        // are read, so the read starts from the file and from nothing left by the previous row.
        // The language is set after the read: captions are Italian unless a test says otherwise.
        AzzeraStatoRegistro();
        Mod = Modello{};
        Imp = Impostazioni{};
        LeggiImpostazioni();
        Mod.LinguaInglese = 0;
        Altre() = AltreFinestre{};
        // Each redraw of the plan becomes one count, so the tests can tell one redraw from two.
        // The hook captures this object, and cleanup() removes it again.
        Altre().DisegnaPianta = [this] { ++ridisegni_; };
        StatoFinestra() = StatoFinestraPrincipale{};
        Serv() = Servizi{};
        // The table of solvers is emptied, so a calculation window can run only what the test
        // itself installs. cleanup() puts the saved table back.
        CalcoliProgramma() = {};
        ridisegni_ = 0;
        registro_ = RegistroMessaggi{};
        // From here messages are collected in registro_ in place of message boxes, which would
        // wait for a user. The program holds a pointer to the member, so the member is emptied
        // first and the pointer withdrawn in cleanup().
        ImpostaMessaggi(&registro_);
    }
    void cleanup() {
        ImpostaMessaggi(nullptr);
        // CollegaImpostazioni makes the window answer the question about old archives. Taking it
        // out here lets a later test load an archive with no window at all.
        ImpostaDialogoVecchiaVersione(nullptr);
        // A failed check leaves its test at once, so the combination window may still be open
        // here. It is closed so that the next test does not find it and raise it with the old
        // boxes.
        if (FrmComb* f = FrmComb::Aperta()) f->close();
        QCoreApplication::processEvents();
        Altre() = AltreFinestre{};
        Serv() = Servizi{};
        CalcoliProgramma() = calcoli_;
    }

    // --- Load-combination choice ------------------------------------------

    void combinazioniDidascalie_data() {
        // The column names are used again as strings by QFETCH and QTEST, so a renamed column must
        // be renamed in the test too; the compiler does not link them.
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("colonna0");
        QTest::addColumn<QString>("colonna1");
        QTest::addColumn<QString>("slot0");
        QTest::addColumn<QString>("slot1");
        QTest::addColumn<QString>("annulla");
        QTest::newRow("italiano") << 0 << "Combinazioni di calcolo" << "Uso per calcolo portanza"
                                  << "Uso per calcolo cedimenti" << "Tensioni ammissibili"
                                  << "Tensioni ammissibili con sisma" << "&Annulla";
        QTest::newRow("english") << 1 << "Load combinations setting" << "Capacity calculations"
                                 << "Settlement calculations" << "Allowable Stresses" << "Allowable Stresses seism."
                                 << "Cancel";
    }
    void combinazioniDidascalie() {
        QFETCH(int, lingua);
        // The language is set before the window is built, so the captions have it from the start.
        Mod.LinguaInglese = static_cast<Integer>(lingua);
        FrmComb f;
        f.show();
        QTEST(f.windowTitle(), "titolo");
        QTEST(f.Frame1[0]->title(), "colonna0");
        QTEST(f.Frame1[1]->title(), "colonna1");
        // Both columns carry the same sixteen captions. Slots 0 and 1 change with the language,
        // while the captions of slots 2, 13 and 15 are expected to be the same in both, which is
        // why they are written here and not in the rows.
        for (auto* colonna : {&f.Check1, &f.Check2}) {
            QTEST((*colonna)[0]->text(), "slot0");
            QTEST((*colonna)[1]->text(), "slot1");
            QCOMPARE((*colonna)[2]->text(), QStringLiteral("SLU STR"));
            QCOMPARE((*colonna)[13]->text(), QStringLiteral("SLD con sisma"));
            QCOMPARE((*colonna)[15]->text(), QStringLiteral("SLU terreno g"));
        }
        QTEST(f.Command4->text(), "annulla");
        QCOMPARE(f.Command1->text(), QStringLiteral("Default DM 96"));
        QCOMPARE(f.Command2[0]->text(), QStringLiteral("Default DM 2008 NTC"));
        QCOMPARE(f.Command2[1]->text(), QStringLiteral("Default DM 2018 NTC"));
        QCOMPARE(f.Command3->text(), QStringLiteral("&Ok"));
        QVERIFY(!f.isModal());
        QVERIFY(f.windowFlags() & Qt::Tool);
        // The hint is two bits, minimise and maximise, so this demands that both are absent.
        QVERIFY(!(f.windowFlags() & Qt::WindowMinMaxButtonsHint));
        // Slot i in box i, top to bottom.
        for (int i = 1; i < 16; ++i) QVERIFY(f.Check1[i]->y() > f.Check1[i - 1]->y());
    }

    // The default buttons fill the boxes only: "&Annulla" leaves tables,
    // lists, counts and results as they were, and the window opened again
    // shows the job's ticks; Ok after a default clears what a swap clears,
    // with one warning naming both checks.
    void combinazioniDefaultPoiAnnulla() {
        LavoroPiccolo(6);
        // Non-zero flags stand for results already computed. They are the witnesses of the test:
        // "&Annulla" must leave them at 1 and a changed list must set them to 0.
        Mod.FlagPortanzaSup = 1;
        Mod.FlagCedimentiSup = 1;
        const auto portanza = Mod.FlagCombPortanza;
        const auto cedimenti = Mod.FlagCombCedimenti;
        FrmComb::Mostra(nullptr);
        FrmComb* f = FrmComb::Aperta();
        QVERIFY(f != nullptr);
        QVERIFY(f->Check1[8]->isChecked());
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        // The DM 96 default ticks slots 0 and 1. Slot 8 belongs to the job's own set, so its
        // clearing proves that the button replaces the ticks and does not add to them.
        QVERIFY(f->Check1[0]->isChecked() && f->Check2[1]->isChecked() && !f->Check1[8]->isChecked());
        QCOMPARE(Mod.FlagCombPortanza, portanza);
        QCOMPARE(Mod.FlagCombCedimenti, cedimenti);
        QCOMPARE(Mod.Normativa, Integer{6});
        QTest::mouseClick(f->Command4, Qt::LeftButton);
        // The window goes away through the event loop, so the check is repeated until Aperta()
        // returns null. The pointer f must not be used after this.
        QTRY_VERIFY(FrmComb::Aperta() == nullptr);
        QCOMPARE(Mod.FlagCombPortanza, portanza);
        QCOMPARE(Mod.NumCmbValidePortanza, Long{3});
        QCOMPARE(Mod.NumCmbCedimenti, Long{3});
        QCOMPARE(Mod.FlagPortanzaSup, Long{1});
        QCOMPARE(Mod.FlagCedimentiSup, Long{1});
        QVERIFY(registro_.messaggi.empty());

        // Opened again: the job's ticks. A default, then Ok: the lists follow
        // the boxes, both counts drop to 0, both results cancelled.
        FrmComb::Mostra(nullptr);
        f = FrmComb::Aperta();
        // Boxes filled by the earlier default have left no trace: the new window reads the job's
        // tables, where slot 0 is off and slot 8 on.
        QVERIFY(!f->Check1[0]->isChecked() && f->Check1[8]->isChecked());
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        QTest::mouseClick(f->Command3, Qt::LeftButton);
        QTRY_VERIFY(FrmComb::Aperta() == nullptr);
        QCOMPARE(Mod.FlagCombPortanza, Slot({0, 1}));
        QCOMPARE(Mod.FlagCombCedimenti, Slot({0, 1}));
        // The job has no allowable-stress column, so with only slots 0 and 1 ticked no column
        // qualifies for bearing and the count falls from 3 to 0.
        QCOMPARE(Mod.NumCmbValidePortanza, Long{0});
        QCOMPARE(Mod.FlagPortanzaSup, Long{0});
        QCOMPARE(Mod.FlagCedimentiSup, Long{0});
        QCOMPARE(registro_.messaggi.size(), std::size_t{1});
        QCOMPARE(registro_.messaggi[0].testo,
                 std::string("La variazione delle combinazioni di calcolo selezionate comporta l'annullamento dei "
                             "calcoli di portanza e sui cedimenti eseguiti"));

        // "Default DM 2018 NTC" under code 4: the 2018 slots in the boxes,
        // code and tables kept.
        LavoroPiccolo(4);
        // Code 4 starts with bearing slots 2, 3, 4 and 5. The 2018 button must therefore clear
        // slot 4 as well as add 6, 8 and 13, and the 2008 button must bring slot 4 back and clear
        // slot 6.
        const auto portanza4 = Mod.FlagCombPortanza;
        // Built directly and never shown. A click sent to a widget is delivered straight to it, so
        // the buttons can be pressed on a hidden window.
        FrmComb g;
        QTest::mouseClick(g.Command2[1], Qt::LeftButton);
        for (int i : {2, 3, 6, 8, 13}) QVERIFY(g.Check1[static_cast<std::size_t>(i)]->isChecked());
        QVERIFY(!g.Check1[4]->isChecked() && !g.Check2[13]->isChecked());
        QCOMPARE(Mod.FlagCombPortanza, portanza4);
        QCOMPARE(Mod.Normativa, Integer{4});
        QTest::mouseClick(g.Command2[0], Qt::LeftButton);
        QVERIFY(g.Check1[4]->isChecked() && !g.Check1[6]->isChecked());
        QVERIFY(g.Check2[13]->isChecked());
    }

    // Boxes changed by the user, then Ok: the tables take the boxes.
    void combinazioniOk() {
        // The bearing slots start as 2, 3, 6, 8 and 13 and the settlement slots as 10, 11 and 12.
        // After the two clicks the first set gains 14 and the second loses 12.
        LavoroPiccolo(6);
        Mod.FlagPortanzaPali = 1;
        Mod.FlagCedimentiPali = 1;
        FrmComb::Mostra(nullptr);
        FrmComb* f = FrmComb::Aperta();
        Clicca(f->Check2[12]);  // one settlement column fewer
        Clicca(f->Check1[14]);  // a slot the job does not use
        QTest::mouseClick(f->Command3, Qt::LeftButton);
        QTRY_VERIFY(FrmComb::Aperta() == nullptr);
        QCOMPARE(Mod.FlagCombPortanza, Slot({2, 3, 6, 8, 13, 14}));
        QCOMPARE(Mod.FlagCombCedimenti, Slot({10, 11}));
        // Slot 14 matches no column of the job, so the bearing table changes but the bearing list
        // does not, and the pile result stays. The settlement list has lost a column, so its
        // result goes.
        QCOMPARE(Mod.FlagPortanzaPali, Long{1});
        QCOMPARE(Mod.FlagCedimentiPali, Long{0});
        QCOMPARE(registro_.messaggi.size(), std::size_t{1});
        QCOMPARE(registro_.messaggi[0].titolo, std::string("Attenzione!"));
        QCOMPARE(registro_.messaggi[0].icona, Icona::Avviso);
    }

    // A combination swapped for another keeps the count but not the list:
    // Ok clears the results computed on it; "&Annulla", or a box ticked and
    // cleared again, clears nothing. The job's settlement columns are 4
    // ("rare"), 5 ("frequenti") and 6 ("quasi permanenti").
    void combinazioniScambiate_data() {
        QTest::addColumn<QList<int>>("portanza");   // boxes clicked in the bearing column
        QTest::addColumn<QList<int>>("cedimenti");  // and in the settlement column
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("portanzaAnnullata");
        QTest::addColumn<bool>("cedimentiAnnullati");
        // Each number is one click, which toggles a box. Here 10 is cleared and 2 ticked, so the
        // settlement slots go from {10, 11, 12} to {2, 11, 12}: still three columns, but a
        // different three. A comparison of counts alone would miss it.
        QTest::newRow("settlements: rare for SLU STR, Ok") << QList<int>{} << QList<int>{10, 2} << true << false << true;
        QTest::newRow("settlements: rare for SLU STR, Annulla")
            << QList<int>{} << QList<int>{10, 2} << false << false << false;
        // The mirror case in the bearing column: 2 is cleared and 10 ticked, giving {3, 6, 8, 10,
        // 13}, again with three columns in the list.
        QTest::newRow("bearing: SLU STR for SLE rare, Ok") << QList<int>{2, 10} << QList<int>{} << true << true << false;
        // Two clicks on the same box bring back the opening state, so Ok finds equal lists and
        // must keep the results. What counts is the final list, not the fact that a box was
        // touched.
        QTest::newRow("ticked and cleared again, Ok") << QList<int>{10, 10} << QList<int>{2, 2} << true << false << false;
    }
    void combinazioniScambiate() {
        QFETCH(QList<int>, portanza);
        QFETCH(QList<int>, cedimenti);
        QFETCH(bool, ok);
        LavoroPiccolo(6);
        Mod.FlagPortanzaSup = Mod.FlagPortanzaPali = Mod.FlagCedimentiSup = Mod.FlagCedimentiPali = 1;
        FrmComb::Mostra(nullptr);
        FrmComb* f = FrmComb::Aperta();
        QVERIFY(f != nullptr);
        for (int i : portanza) Clicca(f->Check1[static_cast<std::size_t>(i)]);
        for (int i : cedimenti) Clicca(f->Check2[static_cast<std::size_t>(i)]);
        QTest::mouseClick(ok ? f->Command3 : f->Command4, Qt::LeftButton);
        QTRY_VERIFY(FrmComb::Aperta() == nullptr);
        // Checked in each row to prove that the swaps really keep the counts, without which the
        // rows would not test what they are meant to test.
        QCOMPARE(Mod.NumCmbValidePortanza, Long{3});
        QCOMPARE(Mod.NumCmbCedimenti, Long{3});
        QFETCH(bool, portanzaAnnullata);
        QFETCH(bool, cedimentiAnnullati);
        // The sum covers both foundations at once: 2 means both results kept, 0 both cancelled. A
        // sum of 1, with only one of the two cleared, fails in every row.
        QCOMPARE(Mod.FlagPortanzaSup + Mod.FlagPortanzaPali, portanzaAnnullata ? 0L : 2L);
        QCOMPARE(Mod.FlagCedimentiSup + Mod.FlagCedimentiPali, cedimentiAnnullati ? 0L : 2L);
        // No row cancels both kinds. When both go together there is one warning for the two, as
        // combinazioniDefaultPoiAnnulla checks, so a row of that sort would expect 1 here.
        QCOMPARE(registro_.messaggi.size(), std::size_t((portanzaAnnullata ? 1 : 0) + (cedimentiAnnullati ? 1 : 0)));
    }

    // The ribbon command opens one window and raises it when open; the close
    // box stores nothing; damaged slot values show ticked and are not
    // changed by opening and closing.
    void combinazioniUnaSolaFinestra() {
        LavoroPiccolo(6);
        // Values other than 0 and 1, as a damaged job may hold. A box can only say ticked or
        // clear, so 2 and -1 both show as ticked, and the tables must keep the original numbers
        // and not become 1.
        Mod.FlagCombPortanza[4] = 2;
        Mod.FlagCombCedimenti[0] = -1;
        const auto portanza = Mod.FlagCombPortanza;
        const auto cedimenti = Mod.FlagCombCedimenti;
        QWidget proprietario;
        proprietario.setGeometry(100, 100, 800, 600);
        // The commands ask this callback for the owner window. It refers to a local variable, so
        // it must not be called after the test has returned.
        CollegaImpostazioni([&proprietario] { return &proprietario; });
        Esegui(108);
        FrmComb* f = FrmComb::Aperta();
        QVERIFY(f != nullptr);
        QCOMPARE(f->parentWidget(), &proprietario);
        // The window is centred on its owner. Two pixels are allowed because centres are whole
        // numbers and odd sizes are rounded.
        QVERIFY(qAbs(f->frameGeometry().center().x() - proprietario.frameGeometry().center().x()) <= 2);
        Esegui(108);
        QCOMPARE(FrmComb::Aperta(), f);
        // The owner's children are counted as well, because a second window could exist while
        // Aperta() still returned the first.
        QCOMPARE(proprietario.findChildren<FrmComb*>().size(), qsizetype{1});
        QVERIFY(f->Check1[4]->isChecked());
        QVERIFY(f->Check2[0]->isChecked());
        // An edit is left pending on purpose, so that the close box has something to throw away.
        Clicca(f->Check1[2]);
        f->close();
        QTRY_VERIFY(FrmComb::Aperta() == nullptr);
        QCOMPARE(Mod.FlagCombPortanza, portanza);
        QCOMPARE(Mod.FlagCombCedimenti, cedimenti);
        // The window must be destroyed and not merely hidden, otherwise each opening would leave
        // another child on the owner.
        QTRY_COMPARE(proprietario.findChildren<FrmComb*>().size(), qsizetype{0});
    }

    // A job loaded while the window is open: the boxes show the new job's
    // tables, so Ok cannot write the old job's boxes over them.
    void combinazioniLavoroCaricato() {
        LavoroPiccolo(6);
        // The load step is replaced by one that puts a job of code 4 in the model, with results
        // already computed. Those results show whether Ok treats the reloaded boxes as a change.
        Altre().CaricaLavoro = [] {
            LavoroPiccolo(4);
            Mod.FlagPortanzaSup = 1;
            Mod.FlagCedimentiSup = 1;
        };
        CollegaImpostazioni([] { return nullptr; });
        // This hook was emptied in init() and exists because CollegaImpostazioni has just filled
        // it, so the two calls cannot be exchanged.
        Altre().MostraFrmComb();
        FrmComb* f = FrmComb::Aperta();
        // Slot 2 is cleared in the window but is on in both jobs' tables. If the load did not
        // refresh the boxes, the comparison below would fail at this slot.
        Clicca(f->Check1[2]);  // an edit of the old job's boxes
        Esegui(100);                                        // File, Open
        QCOMPARE(FrmComb::Aperta(), f);
        for (std::size_t i = 0; i < 16; ++i) {
            QCOMPARE(f->Check1[i]->isChecked(), Mod.FlagCombPortanza[i] != 0);
            QCOMPARE(f->Check2[i]->isChecked(), Mod.FlagCombCedimenti[i] != 0);
        }
        // The boxes now equal the new job's tables, so Ok writes the same slots back: no list
        // changes, no result is cancelled and no warning appears.
        QTest::mouseClick(f->Command3, Qt::LeftButton);
        QCOMPARE(Mod.FlagCombPortanza, Slot({2, 3, 4, 5}));
        QCOMPARE(Mod.FlagPortanzaSup, Long{1});
        QCOMPARE(Mod.FlagCedimentiSup, Long{1});
        QVERIFY(registro_.messaggi.empty());
    }

    // While a solver runs, the calculation window is modal to the whole
    // program: a click on the combination window's Ok does not reach it.
    void combinazioniBloccateDuranteIlCalcolo() {
        LavoroPiccolo(6);
        FrmComb::Mostra(nullptr);
        FrmComb* f = FrmComb::Aperta();
        // The clicks below go to the native window, which has to exist and be on screen before
        // windowHandle() can be used for them.
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Leaves the boxes different from the tables. An Ok that slipped through during the
        // calculation would then write slot 2 as 0, and the comparison with the saved table would
        // show it.
        Clicca(f->Check1[2]);
        const auto prima = Mod.FlagCombPortanza;
        FrmCalcola calcolo(1);
        // Findings are collected here and compared after the run. The Qt Test macros return
        // without a value when they fail, which does not suit a function that must return the log.
        std::vector<std::string> visto;
        // Entry 1 is the calculation that FrmCalcola(1) runs. The lambda works on the test's
        // locals by reference, which holds because the test waits for the end of the run before
        // leaving.
        CalcoliProgramma()[1] = [&] {
            if (QApplication::activeModalWidget() != &calcolo) visto.push_back("non modale");
            QWindow* w = f->windowHandle();
            // The button's centre is converted to the window's coordinates, since the click is
            // given to the window as a whole.
            const QPoint ok = f->Command3->mapTo(f, f->Command3->rect().center());
            // Sent to the QWindow and not to the button: this way the event takes the path of a
            // real click, where Qt applies the modal block. A click sent to the widget itself
            // would go round the block and prove nothing. The space key tries the same by
            // keyboard.
            QTest::mouseClick(w, Qt::LeftButton, {}, ok);
            QTest::keyClick(w, Qt::Key_Space);
            AvanzamentoCalcolo(1, 2);  // the solver's progress step yields to the event loop
            AvanzamentoCalcolo(2, 2);
            // Looked at only after the progress steps, because an event that was still waiting
            // would be delivered when they yield to the event loop.
            if (FrmComb::Aperta() != f) visto.push_back("chiusa");
            if (Mod.FlagCombPortanza != prima) visto.push_back("tabelle scritte");
            return IntestazioneRTF() + TestoRTF("log\\par ", 20, 0, 0) + ChiusuraRTF();
        };
        calcolo.show();
        // Showing the window is enough to start the run. The repeated check keeps the event loop
        // going until the window reports that it has finished.
        QTRY_VERIFY(calcolo.Concluso());
        QCOMPARE(visto, std::vector<std::string>{});
        calcolo.close();
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        // Once the calculation window has gone, the same click reaches Ok.
        QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, f->Command3->mapTo(f, f->Command3->rect().center()));
        QTRY_VERIFY(FrmComb::Aperta() == nullptr);
        // The edit made before the calculation has survived the block: slot 2 was on in the job
        // and is now stored as 0.
        QCOMPARE(Mod.FlagCombPortanza[2], Integer{0});
    }

    // --- Preferences ------------------------------------------------------

    void preferenzeDidascalie_data() {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QStringList>("testi");
        QTest::addColumn<QStringList>("colori");
        // The first list must follow the order in which the test reads the controls, 22 texts in
        // all. Trailing blanks, as in "Numerazioni ", are part of the comparison, and the
        // advanced-commands group has the same Italian text in both rows.
        QTest::newRow("italiano") << 0
                                  << QStringList{"Preferenze", "Colore sfondo finestre grafiche", "Nero", "Bianco",
                                                 "Colori default", "Unità di misura per dati ", "Lunghezze", "Forze",
                                                 "Numerazioni ", "Elementi", "Pali", "Nodi", "Gruppi di pali",
                                                 "Formato salvataggio immagini", "BMP (alta qualità)",
                                                 "JPG (img. compresse)", "Comandi Avanzati", "Attiva Comandi Avanzati",
                                                 "Salva impostazioni", "Annulla", "OK", "Colori"}
                                  << QStringList{"Assi di riferimento", "Elementi", "Elementi evidenziati",
                                                 "Elementi selezionati", "Elementi selezionati ed evidenziati", "Nodi",
                                                 "Testi", "Tratti rigidi elementi trave e plinti"};
        QTest::newRow("english") << 1
                                 << QStringList{"General settings", "Colors", "Black background", "White background",
                                                "Colors default", "Unit of measurement", "Lengths", "Strength",
                                                "Numbering view", "Elements", "Piles", "Nodes", "Pile groups",
                                                "Image output", "BMP (hi-quality)", "JPG", "Comandi Avanzati",
                                                "Attiva Comandi Avanzati", "Save setting", "Cancel", "OK", "Colors"}
                                 << QStringList{"Reference axes", "Elements", "Highlighted elements", "Selected elements",
                                                "Highlighted and selected elements", "Nodes", "Texts",
                                                "Rigid connection jumper of beams and plinths"};
    }
    void preferenzeDidascalie() {
        QFETCH(int, lingua);
        QFETCH(QStringList, testi);
        QFETCH(QStringList, colori);
        Mod.LinguaInglese = static_cast<Integer>(lingua);
        // The window is never shown in this test, so the captions, the grid and the lists must be
        // complete when the constructor ends.
        FrmPrefGen f;
        // Mind the button order: Command1[1] saves, Command1[2] cancels and Command1[0] is OK. The
        // other tests rely on the same indices.
        const QStringList visti{f.windowTitle(),
                                f.Frame1->title(),
                                f.Option5[0]->text(),
                                f.Option5[1]->text(),
                                f.Command3->text(),
                                f.Frame2->title(),
                                f.Label2[0]->text(),
                                f.Label2[1]->text(),
                                f.Frame4->title(),
                                f.Check2[0]->text(),
                                f.Check2[1]->text(),
                                f.Check2[2]->text(),
                                f.Check2[3]->text(),
                                f.Frame3->title(),
                                f.Option1[0]->text(),
                                f.Option1[1]->text(),
                                f.Frame5->title(),
                                f.Check2_5->text(),
                                f.Command1[1]->text(),
                                f.Command1[2]->text(),
                                f.Command1[0]->text(),
                                f.PropertyGrid1->Categorie().at(0).Titolo()};
        QCOMPARE(visti, testi);
        QVERIFY(f.isModal());
        // The grid: one expanded category, eight colour items with ids 1..8.
        const auto categorie = f.PropertyGrid1->Categorie();
        QCOMPARE(categorie.size(), std::size_t{1});
        QVERIFY(f.PropertyGrid1->isExpanded(categorie[0].Indice()));
        const auto voci = f.PropertyGrid1->Voci(categorie[0]);
        QCOMPARE(voci.size(), std::size_t{8});
        // The colours in the order of the grid's ids, so attesi[0] belongs to id 1 and attesi[7]
        // to id 8. An item tied to the wrong setting shows up here when the two colours differ.
        const Long attesi[] = {Imp.ColoreAssi, Imp.ColoreElementi, Imp.ColoreEvidenziati, Imp.ColoreSelezionati,
                               Imp.ColoreSelezionatiEvidenziati, Imp.ColoreNodi, Imp.ColoreTesti,
                               Imp.ColoreTrattiRigidi};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(voci[static_cast<std::size_t>(i)].Titolo(), colori[i]);
            QCOMPARE(voci[static_cast<std::size_t>(i)].Id(), i + 1);
            QCOMPARE(voci[static_cast<std::size_t>(i)].Genere(), kVoceColore);
            QCOMPARE(ValoreVoceColore(voci[static_cast<std::size_t>(i)]), attesi[i]);
        }
        // The units: the lists in order, the box text of the unit in force.
        QStringList lunghezze;
        // The order of this list is not the order of the stored codes: "ft" comes fourth but is
        // stored as 4, and "inch" comes fifth but is stored as 3. A list position must therefore
        // never be stored as it is.
        for (int i = 0; i < f.Combo1[0]->count(); ++i) lunghezze << f.Combo1[0]->itemText(i);
        QCOMPARE(lunghezze, (QStringList{"m", "cm", "mm", "ft", "inch"}));
        // Centimetres and daN are what the settings give when nothing has been saved. This holds
        // as long as no earlier test leaves a settings file behind; preferenzeSalva deletes its
        // own.
        QCOMPARE(f.Combo1[0]->currentText(), QStringLiteral("cm"));
        QCOMPARE(f.Combo1[1]->currentText(), QStringLiteral("daN"));
    }

    // The colour helper keeps red in the low byte.
    void coloreQt_data() {
        QTest::addColumn<int>("valore");
        QTest::addColumn<QColor>("colore");
        QTest::newRow("red") << 0x0000FF << QColor(255, 0, 0);
        QTest::newRow("blue") << 0xFF0000 << QColor(0, 0, 255);
        // Three different channels, so that a swap of any two is noticed: 10 + 5120 + 16384000 =
        // 16389130 must give red 10, green 20, blue 250.
        QTest::newRow("asymmetric") << (10 + 20 * 256 + 250 * 65536) << QColor(10, 20, 250);
        QTest::newRow("orange") << (255 + 102 * 256) << QColor(255, 102, 0);
    }
    void coloreQt() {
        QFETCH(int, valore);
        QFETCH(QColor, colore);
        QCOMPARE(ColoreDaValore(valore), colore);
        QCOMPARE(ValoreDaColore(colore), Long{valore});
        // The round trip must return the same number, so a colour that passes through the grid
        // unedited is not altered.
        QCOMPARE(ValoreDaColore(ColoreDaValore(valore)), Long{valore});
    }

    // "Bianco", then "Annulla": the background and the colours come back as
    // the window found them; every colour change redraws at once, and so
    // does "Annulla", to show them back.
    void preferenzeSfondoPoiAnnulla() {
        Imp.SfondoChiaro = 0;
        // Gives known colours for the dark background before they are noted, so the values
        // expected after "Annulla" do not depend on the stored settings.
        ColoriDefault();
        const Long assi = Imp.ColoreAssi;
        const Long sfondo = Imp.ColoreSfondo;
        FrmPrefGen f;
        QCOMPARE(ridisegni_, 1);  // the background option chosen at opening
        QVERIFY(f.Option5[0]->isChecked());
        Clicca(f.Option5[1]);
        QCOMPARE(Imp.ColoreSfondo, Long{0xFFFFFF});
        QCOMPARE(Imp.SfondoChiaro, Integer{1});
        QCOMPARE(ridisegni_, 2);
        // A second click on a chosen option does not toggle it. The handler must not redraw or
        // write the background again.
        Clicca(f.Option5[1]);  // already chosen: nothing happens again
        QCOMPARE(ridisegni_, 2);
        // Written straight into the settings, past the grid, so "Annulla" has to restore from its
        // own copy and cannot rely on having seen the change.
        Imp.ColoreAssi = 12345;  // as a grid edit would
        QTest::mouseClick(f.Command1[2], Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(Imp.ColoreAssi, assi);
        QCOMPARE(Imp.ColoreSfondo, sfondo);
        QCOMPARE(Imp.SfondoChiaro, Integer{0});
        QCOMPARE(ridisegni_, 3);
    }

    // "Colori default", then "Annulla": the eight colours, the background
    // and the pile-group colour come back.
    void preferenzeDefaultPoiAnnulla() {
        Imp.SfondoChiaro = 1;
        Imp.ColoreSfondo = 0xFFFFFF;
        // Each colour gets its own number, 1001 to 1008, so a restore that mixes up two of them
        // fails. ColoreDiId gives a pointer into the settings, and the assignment changes them
        // directly.
        for (const int id : {1, 2, 3, 4, 5, 6, 7, 8}) *ColoreDiId(id) = 1000 + id;
        // The pile-group colour has no item in the grid, so the loop over ids 1 to 8 does not
        // cover it and it is checked on its own.
        Imp.ColoreGruppiPali = 77;
        FrmPrefGen f;
        QTest::mouseClick(f.Command3, Qt::LeftButton);
        // Red 0, green 102, blue 102, which makes 26112 + 6684672 = 6710784. The grid item must
        // show the same value, or the user would see the old colour beside the new default.
        QCOMPARE(Imp.ColoreElementi, Long{0 + 102 * 256 + 102 * 65536});
        QCOMPARE(ValoreVoceColore(f.PropertyGrid1->Voce(2)), Imp.ColoreElementi);
        // One redraw at opening and one for the button: eight colours changed together still cost
        // a single redraw.
        QCOMPARE(ridisegni_, 2);
        QTest::mouseClick(f.Command1[2], Qt::LeftButton);
        for (const int id : {1, 2, 3, 4, 5, 6, 7, 8}) QCOMPARE(*ColoreDiId(id), Long{1000 + id});
        QCOMPARE(Imp.ColoreGruppiPali, Long{77});
        QCOMPARE(Imp.ColoreSfondo, Long{0xFFFFFF});
    }

    // A colour edited in the grid through the colour dialog: stored and
    // redrawn at once; the copy for "Annulla" keeps the opening value; a
    // cancelled colour dialog changes nothing.
    void preferenzeGriglia() {
        FrmPrefGen f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const Long elementi = Imp.ColoreElementi;
        int notifiche = 0;
        int idNotificato = 0;
        // The window's own handler is kept and called from the wrapper, so the test can count
        // notifications while the edit is still stored and redrawn as usual.
        auto originale = f.PropertyGrid1->ValueChanged;
        f.PropertyGrid1->ValueChanged = [&](VoceGriglia v) {
            ++notifiche;
            idNotificato = v.Id();
            originale(v);
        };
        const int prima = ridisegni_;
        // Opens the editor of one item and answers its colour dialog. The dialog does not block
        // the caller here: it is found as a child of the grid, and its current colour must be the
        // item's own before the answer is given.
        auto scegli = [&](int id, std::function<void(QColorDialog*)> risposta) {
            VoceGriglia v = f.PropertyGrid1->Voce(id);
            f.PropertyGrid1->setCurrentIndex(v.Indice());
            f.PropertyGrid1->edit(v.Indice());
            QColorDialog* d = nullptr;
            QTRY_VERIFY((d = f.PropertyGrid1->findChild<QColorDialog*>()) != nullptr && d->isVisible());
            QCOMPARE(ValoreDaColore(d->currentColor()), ValoreVoceColore(v));
            risposta(d);
            // Waits until the dialog is gone, otherwise the next call would find this one and
            // answer the wrong dialog.
            QTRY_VERIFY(f.PropertyGrid1->findChild<QColorDialog*>() == nullptr);
        };
        scegli(2, [](QColorDialog* d) { d->reject(); });
        QCOMPARE(notifiche, 0);
        QCOMPARE(ridisegni_, prima);
        scegli(2, [](QColorDialog* d) {
            d->setCurrentColor(QColor(10, 20, 250));
            d->accept();
        });
        QCOMPARE(notifiche, 1);
        QCOMPARE(idNotificato, 2);
        QCOMPARE(Imp.ColoreElementi, Long{10 + 20 * 256 + 250 * 65536});
        QCOMPARE(ridisegni_, prima + 1);
        // The item carries its colour twice, as a swatch and as text with red, green and blue in
        // that order. Both must follow the edit.
        QCOMPARE(f.PropertyGrid1->Voce(2).Valore()->data(Qt::DecorationRole).value<QColor>(), QColor(10, 20, 250));
        QCOMPARE(f.PropertyGrid1->Voce(2).Testo(), QStringLiteral("10, 20, 250"));
        QTest::mouseClick(f.Command1[2], Qt::LeftButton);
        QCOMPARE(Imp.ColoreElementi, elementi);
    }

    // Units, numbering, format on "OK"; nothing of them on the close box.
    void preferenzeOk_data() {
        QTest::addColumn<int>("lunghezza");
        QTest::addColumn<int>("forza");
        QTest::addColumn<QString>("sceltaL");  // the unit chosen in the list
        QTest::addColumn<QString>("digitato");  // then typed into the list
        QTest::addColumn<QString>("mostratoF");
        QTest::addColumn<int>("attesaL");
        QTest::addColumn<int>("attesaF");
        // The numbers are stored codes, not list positions: 1 is shown as cm and 6 as daN.
        // Pressing OK on what is shown must give the same codes back.
        QTest::newRow("as shown") << 1 << 6 << QString() << QString() << "daN" << 1 << 6;
        QTest::newRow("ft chosen") << 1 << 6 << "ft" << QString() << "daN" << 4 << 6;
        // The word typed matches none of the units, so the choice made just before must stand: "m"
        // is stored as 0.
        QTest::newRow("m chosen, a word typed") << 1 << 6 << "m" << "pippo" << "daN" << 0 << 6;
        // Codes outside the known range are shown as "inch" and "lb". OK then stores what was
        // shown, 3 and 4, in place of 9 and -3.
        QTest::newRow("out of range shown inch, lb") << 9 << -3 << QString() << QString() << "lb" << 3 << 4;
    }
    void preferenzeOk() {
        QFETCH(int, lunghezza);
        QFETCH(int, forza);
        QFETCH(QString, sceltaL);
        QFETCH(QString, digitato);
        Imp.IndiceUnitaLunghezza = lunghezza;
        Imp.IndiceUnitaForza = forza;
        // Box Check2[i] belongs to element i + 1. Clearing Check2[1] must therefore change element
        // 2 alone, giving {0, 1, 0, 1, 1, 0}; elements 0 and 5 have no box.
        Imp.FlagNumerazione = {0, 1, 1, 1, 1, 0};
        Imp.FormatoImmagine = 1;
        FrmPrefGen f;
        // The unit lists offer their units only: nothing typed takes a
        // unit's place, nor undoes the choice.
        QVERIFY(!f.Combo1[0]->isEditable() && !f.Combo1[1]->isEditable());
        QTEST(f.Combo1[1]->currentText(), "mostratoF");
        // The unit is looked up by its text because positions and codes differ.
        if (!sceltaL.isEmpty()) f.Combo1[0]->setCurrentIndex(f.Combo1[0]->findText(sceltaL));
        if (!digitato.isEmpty()) {
            f.show();
            f.Combo1[0]->setFocus();
            QTest::keyClicks(f.Combo1[0], digitato);
        }
        Clicca(f.Check2[1]);
        Clicca(f.Option1[0]);
        const int ridisegniPrima = ridisegni_;
        QTest::mouseClick(f.Command1[0], Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QTEST(int(Imp.IndiceUnitaLunghezza), "attesaL");
        QTEST(int(Imp.IndiceUnitaForza), "attesaF");
        // The factor is derived from the code and must be renewed with it, or lengths would be
        // converted by the old unit. The cast brings the expected value to the precision in which
        // it is stored.
        QCOMPARE(Imp.FattoreUnitaLunghezza, static_cast<Single>(FattoreLunghezza(Imp.IndiceUnitaLunghezza)));
        QCOMPARE(Imp.FlagNumerazione, (std::array<Long, 6>{0, 1, 0, 1, 1, 0}));  // the fifth kept
        QCOMPARE(Imp.FormatoImmagine, Long{0});
        QCOMPARE(ridisegni_, ridisegniPrima);  // the ribbon command redraws after the close
    }

    // The ribbon command: the dialog modal, one redraw after any close.
    void preferenzeComando() {
        CollegaImpostazioni([] { return nullptr; });
        Imp.SfondoChiaro = 0;
        // Prepared before the command, because Esegui(104) returns only when the dialog has been
        // closed.
        QuandoSiApre<FrmPrefGen>([](FrmPrefGen* f) { QTest::mouseClick(f->Command1[0], Qt::LeftButton); });
        Esegui(104);
        QCOMPARE(ridisegni_, 2);  // the background at opening, then the command's
        QuandoSiApre<FrmPrefGen>([](FrmPrefGen* f) { f->close(); });
        Esegui(104);
        // The close box counts like OK: one redraw at opening and one after the close, so two more
        // than before.
        QCOMPARE(ridisegni_, 4);
    }

    // Codings out of range and the close box: what opening writes, and
    // nothing else.
    void preferenzeFuoriCodifica() {
        Imp.SfondoChiaro = 5;
        Imp.ColoreSfondo = 123;
        Imp.FormatoImmagine = -4;
        Imp.IndiceUnitaLunghezza = 77;
        Imp.IndiceUnitaForza = -1;
        Imp.FlagNumerazione = {0, 3, -1, 0, 9, 4};
        Imp.ColoreAssi = -5;
        // A copy of the damaged settings, taken before the window exists, since the constructor
        // already writes some of them.
        const Impostazioni prima = Imp;
        {
            FrmPrefGen f;
            QVERIFY(f.Option5[1]->isChecked());
            QVERIFY(f.Option1[0]->isChecked());
            // Any non-zero flag shows as ticked: 3 and -1 give ticks, 0 gives a clear box. Closing
            // must leave the odd numbers as they are.
            QVERIFY(f.Check2[0]->isChecked() && f.Check2[1]->isChecked() && !f.Check2[2]->isChecked());
            QCOMPARE(f.Combo1[0]->currentText(), QStringLiteral("inch"));
            f.show();
            f.close();
        }
        // Opening brings three values into range: background 5 becomes 1, its colour becomes
        // white, and image format -4 becomes 0. The units are only shown differently; the stored
        // 77 and -1 stay.
        QCOMPARE(Imp.SfondoChiaro, Integer{1});
        QCOMPARE(Imp.ColoreSfondo, Long{0xFFFFFF});
        QCOMPARE(Imp.FormatoImmagine, Long{0});
        // The three expected changes are undone first, so the byte comparison can then demand that
        // everything else is untouched. It also covers fields added later, provided the structure
        // stays plain data.
        Imp.SfondoChiaro = prima.SfondoChiaro;
        Imp.ColoreSfondo = prima.ColoreSfondo;
        Imp.FormatoImmagine = prima.FormatoImmagine;
        QVERIFY(std::memcmp(&Imp, &prima, sizeof(Impostazioni)) == 0);

        // Stored as 5: JPG at once, even when cancelled.
        Imp.FormatoImmagine = 5;
        FrmPrefGen g;
        QVERIFY(g.Option1[1]->isChecked());
        QCOMPARE(Imp.FormatoImmagine, Long{1});
        // "Annulla" restores colours and background but not the image format: the 5 that opening
        // turned into 1 stays 1.
        QTest::mouseClick(g.Command1[2], Qt::LeftButton);
        QCOMPARE(Imp.FormatoImmagine, Long{1});
    }

    // The advanced-commands box opens clear; ticking and clearing acts at once.
    void preferenzeComandiAvanzati() {
        StatoFinestra().ComandiAvanzati = 1;
        FrmPrefGen f;
        // The box does not reflect the current state: the commands are already active, yet it
        // opens clear, and opening alone does not switch them off. It takes a tick and a second
        // click to reach 0.
        QVERIFY(!f.Check2_5->isChecked());
        QCOMPARE(StatoFinestra().ComandiAvanzati, Integer{1});
        Clicca(f.Check2_5);
        QCOMPARE(StatoFinestra().ComandiAvanzati, Integer{1});
        Clicca(f.Check2_5);
        QCOMPARE(StatoFinestra().ComandiAvanzati, Integer{0});
        // The switch acts when clicked and is not among the things "Annulla" puts back.
        QTest::mouseClick(f.Command1[2], Qt::LeftButton);
        QCOMPARE(StatoFinestra().ComandiAvanzati, Integer{0});
    }

    // "Salva impostazioni" writes the three values; on a damaged store it
    // says once that the settings apply to this session only.
    void preferenzeSalva() {
        {
            FrmPrefGen f;
            f.Combo1[0]->setCurrentIndex(f.Combo1[0]->findText(QStringLiteral("mm")));
            QTest::mouseClick(f.Command1[1], Qt::LeftButton);
        }
        // A successful save is silent, so the single message expected further on can come only
        // from the damaged store.
        QVERIFY(registro_.messaggi.empty());
        const auto uni = LeggiDatoStore(kChiaveImpostazioni, "Uni_Misura");
        QVERIFY(uni.has_value());
        // Only the first four bytes are compared; the rest of the stored text is left free.
        QCOMPARE(QByteArray::fromStdString(uni->byte).left(4), QByteArray("201#"));

        const QString file = config_.path() + "/registry.ini";
        QFile r(file);
        QVERIFY(r.open(QIODevice::Append));
        // A line with no key and no equals sign, which the store has to recognise as damage. The
        // file is closed at once so that the text is on disk before it is read again.
        r.write("riga rotta\r\n");
        r.close();
        // Without this the store would go on with what it remembers of the file and would not
        // notice the new line.
        AzzeraStatoRegistro();
        (void)LeggiDatoStore(kChiaveImpostazioni, "Uni_Misura");  // the damage is found
        (void)DifettoStoreDaSegnalare();                          // and was told at start-up
        {
            FrmPrefGen f;
            f.Combo1[0]->setCurrentIndex(f.Combo1[0]->findText(QStringLiteral("m")));
            QTest::mouseClick(f.Command1[1], Qt::LeftButton);
            // A store that cannot be written does not keep the window open: the choice is accepted
            // and applied, and metres are in force as code 0.
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        QCOMPARE(Imp.IndiceUnitaLunghezza, Long{0});
        QCOMPARE(registro_.messaggi.size(), std::size_t{1});
        QVERIFY(registro_.messaggi[0].testo.find("registry.ini") != std::string::npos);
        QVERIFY(registro_.messaggi[0].testo.find("solo per questa sessione") != std::string::npos);
        // The damaged file is removed and its state forgotten, so the following tests start from
        // settings never saved.
        QFile::remove(file);
        AzzeraStatoRegistro();
    }

    // --- Old-archive code of practice ---------------------------------------

    void vecchiaVersioneTesti() {
        FrmVecchiaVers f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Dati normativa"));
        QCOMPARE(f.Frame1->title(), QStringLiteral("Normativa"));
        QCOMPARE(f.Frame2->title(), QString());
        QCOMPARE(f.Option1[0]->text(), QStringLiteral("D.M. 16/01/96"));
        QCOMPARE(f.Option1[1]->text(), QStringLiteral("D.M. 14/03/2008 (NTC)"));
        QCOMPARE(f.Option2[0]->text(), QStringLiteral("Classe di duttilità alta"));
        QCOMPARE(f.Option2[1]->text(), QStringLiteral("Classe di duttilità bassa"));
        QCOMPARE(f.Option2[2]->text(), QStringLiteral("Struttura non dissipativa"));
        QCOMPARE(f.Label1->text(), QStringLiteral("GammaRD"));
        QCOMPARE(f.Label2->text(),
                 QStringLiteral("Il file è stato prodotto da una vecchia versione del programma.\n"
                                "Per continuare e necessario specificare la normativa da utilizzare per i calcoli."));
        QCOMPARE(f.Command1->text(), QStringLiteral("&Ok"));
        // Neither code is chosen at opening, although leaving it so counts as code 4, as the rows
        // of vecchiaVersione show. The ductility class does start with a choice.
        QVERIFY(!f.Option1[0]->isChecked() && !f.Option1[1]->isChecked());
        QVERIFY(f.Option2[1]->isChecked());
        // Shown with a point although the locale in force uses a comma.
        QCOMPARE(f.Text1->text(), QStringLiteral("1.10"));
        QVERIFY(f.Frame2->isEnabled());
        QVERIFY(f.isModal());
        QVERIFY(f.windowFlags() & Qt::Tool);
    }

    void vecchiaVersione_data() {
        QTest::addColumn<QStringList>("passi");
        QTest::addColumn<int>("normativa");
        QTest::addColumn<int>("classe");
        QTest::addColumn<float>("gamma");
        QTest::addColumn<bool>("confermata");
        // With nothing touched the answer is code 4, class 1 and 1.1. The other rows differ from
        // this one only in what their steps change.
        QTest::newRow("Ok untouched") << QStringList{"ok"} << 4 << 1 << 1.1f << true;
        QTest::newRow("D.M. 16/01/96, Ok") << QStringList{"dm96", "ok"} << 0 << 1 << 1.1f << true;
        // A comma is accepted as the decimal sign. The class is chosen before typing because
        // choosing a class writes a value of its own in the box.
        QTest::newRow("non-dissipative, 1,25, Ok")
            << QStringList{"classe2", "testo:1,25", "ok"} << 4 << 2 << 1.25f << true;
        // The same two actions the other way round: choosing high ductility replaces the typed
        // 1,25 with 1.30, and that is what Ok returns.
        QTest::newRow("1,25 then high ductility")
            << QStringList{"testo:1,25", "classe0", "mostra:1.30", "ok"} << 4 << 0 << 1.3f << true;
        // The close box keeps the choices made so far but marks the answer as not confirmed, so a
        // caller has to look at that flag to tell the two apart.
        QTest::newRow("D.M. 16/01/96, close box") << QStringList{"dm96", "chiudi"} << 0 << 1 << 1.1f << false;
        QTest::newRow("close box untouched") << QStringList{"chiudi"} << 4 << 1 << 1.1f << false;
        // The 1996 code disables the ductility frame and the 2008 one enables it again. Class 0
        // and 1.30 must still be there, not the opening values.
        QTest::newRow("re-enabled keeps its values")
            << QStringList{"classe0", "dm96", "spento", "ntc", "acceso", "mostra:1.30", "ok"} << 4 << 0 << 1.3f
            << true;
        // An empty box is read as 0, not as the opening 1.10, and Ok still confirms it.
        QTest::newRow("empty box, Ok") << QStringList{"testo:", "ok"} << 4 << 1 << 0.0f << true;
    }
    void vecchiaVersione() {
        QFETCH(QStringList, passi);
        FrmVecchiaVers f;
        f.show();
        // Each word is one action or one check on the open window, and what follows the prefix is
        // its argument: "classe2" cut at 6 gives 2, "mostra:1.30" cut at 7 gives "1.30". A row
        // must end with "ok" or "chiudi", since the window has to be hidden after the loop.
        for (const QString& p : passi) {
            if (p == "ok") QTest::mouseClick(f.Command1, Qt::LeftButton);
            else if (p == "chiudi") f.close();
            else if (p == "dm96") Clicca(f.Option1[0]);
            else if (p == "ntc") Clicca(f.Option1[1]);
            else if (p.startsWith("classe")) Clicca(f.Option2[p.mid(6).toInt()]);
            else if (p.startsWith("testo:")) {
                // The box opens with 1.10, so it is emptied before typing. With "testo:" nothing
                // is typed and it stays empty.
                f.Text1->clear();
                QTest::keyClicks(f.Text1, p.mid(6));
            } else if (p.startsWith("mostra:")) QCOMPARE(f.Text1->text(), p.mid(7));
            else if (p == "spento") {
                QVERIFY(!f.Frame2->isEnabled());
                QVERIFY(!f.Label1->isEnabled() && !f.Option2[0]->isEnabled() && !f.Text1->isEnabled());
            } else if (p == "acceso") {
                QVERIFY(f.Frame2->isEnabled() && f.Text1->isEnabled());
                QVERIFY(f.Option2[0]->isChecked());
            }
        }
        QVERIFY(!f.isVisible());
        // The answer is read after the window has closed; the form object still holds it.
        const SceltaNormativa s = f.Scelta();
        QTEST(int(s.Normativa), "normativa");
        QTEST(int(s.ClasseDuttilita), "classe");
        QTEST(s.GammaRD, "gamma");
        QTEST(s.Confermata, "confermata");
        // Closing the window untouched must mean the same as having no window, so the row is
        // compared field by field with the answer given by the windowless dialog.
        if (passi == QStringList{"chiudi"}) {
            const SceltaNormativa batch = DialogoVecchiaVersioneSenzaFinestra().Chiedi();
            QCOMPARE(s.Normativa, batch.Normativa);
            QCOMPARE(s.ClasseDuttilita, batch.ClasseDuttilita);
            QCOMPARE(s.GammaRD, batch.GammaRD);
            QCOMPARE(s.Confermata, batch.Confermata);
        }
    }

    // An old archive loaded in the program: the question is this window,
    // answered here; closed untouched, the project equals the one loaded
    // without a window.
    void vecchiaVersioneArchivio() {
        const std::string archivio = VANTORA_SORGENTI "/tests/data/archive/binary/v3_s3.vtr";
        // What an answer can change in a loaded project, gathered so that two loads can be
        // compared in one step.
        struct Progetto {
            Integer normativa;
            Long classe;
            Single gamma;
            std::array<Integer, 16> portanza, cedimenti;
            bool operator==(const Progetto&) const = default;
        };
        auto carica = [&] {
            Mod = Modello{};
            Imp = Impostazioni{};
            LeggiImpostazioni();
            // A mark placed before the load: slot 7 is in none of the sets expected here, so a
            // table that was not rewritten would show it.
            Mod.FlagCombPortanza = Slot({7});
            EsitoArchivio esito;
            LeggiArchivioBin(archivio, esito);
            return Progetto{Mod.Normativa, Imp.ClasseDuttilita, Imp.GammaRD, Mod.FlagCombPortanza,
                            Mod.FlagCombCedimenti};
        };
        // Must come before CollegaImpostazioni, while no window is installed to ask the question.
        // This load is the reference for the next one.
        const Progetto senzaFinestra = carica();

        CollegaImpostazioni([] { return nullptr; });
        // Arranged before the load, because the question comes up inside the reading of the
        // archive and holds it until the window closes.
        QuandoSiApre<FrmVecchiaVers>([](FrmVecchiaVers* f) { f->close(); });
        QCOMPARE(carica(), senzaFinestra);

        QuandoSiApre<FrmVecchiaVers>([](FrmVecchiaVers* f) {
            Clicca(f->Option1[0]);
            QTest::mouseClick(f->Command1, Qt::LeftButton);
        });
        const Progetto dm96 = carica();
        // The choice reaches the whole project: code 0, with class and GammaRD as the window
        // offered them, and slots 0 and 1 in both tables, the same set as the "Default DM 96"
        // button.
        QCOMPARE(dm96.normativa, Integer{0});
        QCOMPARE(dm96.classe, Long{1});
        QCOMPARE(dm96.gamma, 1.1f);
        QCOMPARE(dm96.portanza, Slot({0, 1}));
        QCOMPARE(dm96.cedimenti, Slot({0, 1}));
    }

private:
    QTemporaryDir config_;
    RegistroMessaggi registro_;
    // Copied when the test object is built, before init() empties the table for the first time.
    // Being a copy by value, it still holds the program's own solvers whenever cleanup() needs
    // them.
    const std::array<CalcoloProgramma, 7> calcoli_ = CalcoliProgramma();
    int ridisegni_ = 0;
};

// The class is declared in a source file and uses Q_OBJECT, so the generated code included below
// is part of this unit; without it the program would not link.
VANTORA_QTEST_MAIN_INTERFACCIA(PreferenzeTest)
#include "preferenze_qtest.moc"
