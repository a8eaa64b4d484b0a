// The calculation window: captions, the waiting document, the run on the
// first activation with the bar driven from the solver's thread, the close
// refused during the run, a throwing solver, and the documents of the
// example job equal to those vantora-calc --log-dir writes.
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include "ui/widgets/rich_text.h"
#include <QThread>
#include <QtTest>
#include <filesystem>
#include <thread>

#include "app/run_calculation.h"
#include "app/wiring.h"
#include "archive/text_archive.h"
#include "piles/capacity/pile_archive.h"
#include "piles/capacity/settlement_check.h"
#include "piles/winkler/curves.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/progress.h"
#include "core/rtf.h"
#include "core/services.h"
#include "app/startup.h"
#include "ui/main/calcola.h"

using namespace vantora;
using namespace vantora::ui;

class CalcolaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("VANTORA_CONFIG_DIR", config_.path().toLocal8Bit());
    }
    void init() {
        Mod = Modello{};
        Serv() = Servizi{};
        CalcoliProgramma() = {};
        ImpostaMessaggi(&registro_);
    }
    void cleanup() {
        ImpostaMessaggi(nullptr);
        Serv() = Servizi{};
        CalcoliProgramma() = calcoli_;
    }

    void titoli_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("italiano");
        QTest::addColumn<QString>("inglese");
        const QString w0 = "Elaborazione costanti di Winkler per fondazioni superficiali";
        const QString e0 = "Calculation shallow foundations Winkler constant";
        const QString w3 = "Elaborazione costanti di Winkler per fondazioni profonde";
        const QString e3 = "Calculation deep foundations Winkler constant";
        QTest::newRow("0") << 0 << w0 << e0;
        QTest::newRow("1") << 1 << "Elaborazione portanza fondazioni superficiali"
                           << "Calculation shallow foundations bearing capacity";
        QTest::newRow("2") << 2 << "Elaborazione cedimenti fondazioni superficiali"
                           << "Calculation shallow foundations settlement";
        QTest::newRow("3") << 3 << w3 << e3;
        QTest::newRow("4") << 4 << "Elaborazione portanza e cedimenti fondazioni profonde"
                           << "Calculation deep foundations bearing capacity and settlement";
        QTest::newRow("5 as 0") << 5 << w0 << e0;
        QTest::newRow("6 as 3") << 6 << w3 << e3;
    }
    void titoli() {
        QFETCH(int, tipo);
        QFETCH(QString, italiano);
        QFETCH(QString, inglese);
        QCOMPARE(QString::fromStdString(TitoloCalcolo(static_cast<Integer>(tipo), false)), italiano);
        QCOMPARE(QString::fromStdString(TitoloCalcolo(static_cast<Integer>(tipo), true)), inglese);
    }

    void finestra() {
        FrmCalcola f(0);
        QCOMPARE(f.size(), QSize(787, 321));
        QCOMPARE(f.windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(f.ProgressBar1->geometry(), QRect(4, 8, 677, 29));
        QCOMPARE(f.Command1->geometry(), QRect(688, 8, 93, 29));
        QCOMPARE(f.RichTextBox1->geometry(), QRect(4, 48, 777, 269));
        QCOMPARE(f.Command1->text(), QStringLiteral("Esci"));
        QVERIFY(!f.Command1->isEnabled());
        QVERIFY(f.isModal());
        QVERIFY(f.windowFlags() & Qt::Tool);
        QVERIFY(!(f.windowFlags() & Qt::WindowMinMaxButtonsHint));
    }

    // The solver runs once, after the show, on the window's thread; while it
    // runs the waiting document is shown, "Esci" is disabled and neither the
    // close box nor Escape closes the window. A message box of the solver
    // does not start it again.
    void esecuzione_data() {
        QTest::addColumn<int>("lingua");
        QTest::newRow("italiano") << 0;
        QTest::newRow("english") << 1;
    }
    void esecuzione() {
        QFETCH(int, lingua);
        Mod.LinguaInglese = static_cast<Integer>(lingua);
        FrmCalcola f(1);
        int esecuzioni = 0, domande = 0;
        // The close box and Escape during the run ask whether to stop it;
        // the answer here is no.
        f.ConfermaInterruzione = [&] {
            ++domande;
            return false;
        };
        std::vector<QString> osservati;
        CalcoliProgramma()[1] = [&] {
            ++esecuzioni;
            osservati.push_back(f.windowTitle());
            if (DocumentoAssegnato(f.RichTextBox1) != DocumentoAttesa(lingua != 0)) osservati.push_back("attesa?");
            if (f.Command1->isEnabled()) osservati.push_back("esci abilitato");
            f.close();
            QTest::keyClick(&f, Qt::Key_Escape);
            if (!f.isVisible()) osservati.push_back("chiusa");
            AvanzamentoCalcolo(3, 10);
            if (f.ProgressBar1->maximum() != 10 || f.ProgressBar1->value() != 3) osservati.push_back("barra?");
            // A worker thread's report never reaches the widgets.
            std::thread([] { AvanzamentoCalcolo(9, 10); }).join();
            if (f.ProgressBar1->value() != 3) osservati.push_back("thread?");
            // A message box shown by the solver re-activates the window.
            f.hide();
            f.show();
            QCoreApplication::processEvents();
            Mod.FlagPortanzaSup = 1;
            return IntestazioneRTF() + TestoRTF("log\\par ", 20, 0, 0) + ChiusuraRTF();
        };
        f.show();
        QTRY_VERIFY(f.Concluso());
        QCoreApplication::processEvents();
        QCOMPARE(esecuzioni, 1);
        QCOMPARE(domande, 2);
        const QString titolo = QString::fromStdString(TitoloCalcolo(1, lingua != 0));
        QCOMPARE(osservati, std::vector<QString>{titolo});
        QCOMPARE(DocumentoAssegnato(f.RichTextBox1),
                 IntestazioneRTF() + TestoRTF("log\\par ", 20, 0, 0) + ChiusuraRTF());
        QVERIFY(f.Command1->isEnabled());
        QCOMPARE(f.Command1->text(), lingua ? QStringLiteral("Exit") : QStringLiteral("Esci"));
        QCOMPARE(f.ProgressBar1->value(), 3);
        QCOMPARE(Mod.FlagPortanzaSup, 1);
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        QVERIFY(!f.isVisible());
    }

    // A run of two phases: the bar names the phase and counts the whole run,
    // and shows no text before its first phase begins.
    void fasi_data() {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QString>("testo");
        QTest::newRow("italiano") << 0 << QStringLiteral("Fase 2 di 2: tensioni e cedimenti - 60%");
        QTest::newRow("english") << 1 << QStringLiteral("Phase 2 of 2: stresses and settlements - 60%");
    }
    void fasi() {
        QFETCH(int, lingua);
        QFETCH(QString, testo);
        Mod.LinguaInglese = static_cast<Integer>(lingua);
        FrmCalcola f(2);
        std::vector<QString> osservati;
        CalcoliProgramma()[2] = [&] {
            if (f.ProgressBar1->isTextVisible()) osservati.push_back("testo prima delle fasi?");
            const FasiCalcolo fasi({{lingua ? "points" : "punti", 20}, {lingua ? "stresses and settlements" : "tensioni e cedimenti", 80}});
            IniziaFase(1);
            AvanzamentoCalcolo(5, 5);
            osservati.push_back(QString::number(f.ProgressBar1->value()) + "/" + QString::number(f.ProgressBar1->maximum()));
            IniziaFase(2);
            AvanzamentoCalcolo(1, 2);
            osservati.push_back(f.ProgressBar1->text());
            return IntestazioneRTF() + ChiusuraRTF();
        };
        f.show();
        QTRY_VERIFY(f.Concluso());
        QCOMPARE(osservati, (std::vector<QString>{QStringLiteral("2000/10000"), testo}));
        QVERIFY(f.ProgressBar1->isTextVisible());
    }

    // A run that declares no phases reads as one phase of one, named by its
    // kind, in the same form as the phases of a longer run.
    void faseUnica_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QString>("testo");
        QTest::newRow("bearing, italiano") << 1 << 0 << QStringLiteral("Fase 1 di 1: portanza - 30%");
        QTest::newRow("bearing, english") << 1 << 1 << QStringLiteral("Phase 1 of 1: bearing capacity - 30%");
        QTest::newRow("Winkler shallow") << 0 << 0 << QStringLiteral("Fase 1 di 1: costanti di Winkler - 30%");
        QTest::newRow("Winkler deep") << 3 << 0 << QStringLiteral("Fase 1 di 1: costanti di Winkler - 30%");
        QTest::newRow("piles") << 4 << 0 << QStringLiteral("Fase 1 di 1: portanza e cedimenti - 30%");
        QTest::newRow("piles, english") << 4 << 1 << QStringLiteral("Phase 1 of 1: bearing capacity and settlements - 30%");
    }
    void faseUnica() {
        QFETCH(int, tipo);
        QFETCH(int, lingua);
        QFETCH(QString, testo);
        Mod.LinguaInglese = static_cast<Integer>(lingua);
        FrmCalcola f(static_cast<Integer>(tipo));
        std::vector<QString> osservati;
        const CalcoloProgramma originale = CalcoliProgramma()[static_cast<std::size_t>(tipo)];
        CalcoliProgramma()[static_cast<std::size_t>(tipo)] = [&] {
            if (f.ProgressBar1->isTextVisible()) osservati.push_back("testo prima del calcolo?");
            AvanzamentoCalcolo(3, 10);
            osservati.push_back(f.ProgressBar1->isTextVisible() ? f.ProgressBar1->text() : QStringLiteral("nascosto"));
            AvanzamentoCalcolo(10, 10);
            osservati.push_back(f.ProgressBar1->text());
            return IntestazioneRTF() + ChiusuraRTF();
        };
        f.show();
        QTRY_VERIFY(f.Concluso());
        CalcoliProgramma()[static_cast<std::size_t>(tipo)] = originale;
        QString fine = testo;
        fine.replace(QStringLiteral("30%"), QStringLiteral("100%"));
        QCOMPARE(osservati, (std::vector<QString>{testo, fine}));
    }

    // A run stopped from the window: the close box or Escape, the answer;
    // a stop ends the run at its next report with the model as before it.
    void interruzione_data() {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("conferma");
        QTest::newRow("chiusura, sì") << false << true;
        QTest::newRow("escape, sì") << true << true;
        QTest::newRow("chiusura, no") << false << false;
    }
    void interruzione() {
        QFETCH(bool, escape);
        QFETCH(bool, conferma);
        Mod.FlagCedimentiSup = 0;
        FrmCalcola f(2);
        int domande = 0;
        f.ConfermaInterruzione = [&] {
            ++domande;
            return conferma;
        };
        long raggiunto = 0;
        CalcoliProgramma()[2] = [&] {
            Mod.FlagCedimentiSup = 1;
            for (long i = 1; i <= 50; ++i) {
                if (i == 10) {
                    if (escape)
                        QCoreApplication::postEvent(&f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                    else
                        QCoreApplication::postEvent(&f, new QCloseEvent);
                }
                raggiunto = i;
                AvanzamentoCalcolo(i, 50);
            }
            return IntestazioneRTF() + TestoRTF("log\\par ", 20, 0, 0) + ChiusuraRTF();
        };
        f.show();
        QTRY_VERIFY(f.Concluso());
        QCOMPARE(domande, 1);
        QVERIFY(f.Command1->isEnabled());
        QVERIFY(f.isVisible());
        QVERIFY(!InterruzioneRichiesta());
        if (conferma) {
            QCOMPARE(raggiunto, 10L);  // stopped at the report that followed the answer
            QCOMPARE(Mod.FlagCedimentiSup, 0);
            QVERIFY(DocumentoAssegnato(f.RichTextBox1).find("interrotto") != std::string::npos);
        } else {
            QCOMPARE(raggiunto, 50L);
            QCOMPARE(Mod.FlagCedimentiSup, 1);
        }
        QVERIFY(f.close());
    }

    void testiInterruzione() {
        QCOMPARE(DomandaInterruzione(false),
                 std::string("Interrompere il calcolo? Il modello e i risultati precedenti resteranno invariati."));
        QCOMPARE(DomandaInterruzione(true),
                 std::string("Stop the calculation? The model and the earlier results will stay as they are."));
        QCOMPARE(RispostaSi(false), std::string("Sì"));
        QCOMPARE(RispostaSi(true), std::string("Yes"));
    }

    void documentoAttesa() {
        const std::string it = DocumentoAttesa(false);
        QVERIFY(it.find(TabDestro(5.5f) + TabDestro(8.0f) + TabDestro(10.5f) + TabCentrato(12.0f)) !=
                std::string::npos);
        QVERIFY(it.find("Calcolo in corso.\\par Attendere prego......") != std::string::npos);
        QVERIFY(DocumentoAttesa(true).find("Calculation in progress.\\par Please wait......") != std::string::npos);
        QCOMPARE(it.rfind(IntestazioneRTF(), 0), std::size_t{0});
    }

    // A solver that throws: the error as a bold red run, "Esci" enabled,
    // the flags as the solver left them.
    void solutoreCheFallisce() {
        CalcoliProgramma()[2] = []() -> std::string {
            Mod.FlagCedimentiSup = 1;
            throw std::runtime_error("memoria esaurita {x}");
        };
        FrmCalcola f(2);
        f.show();
        QTRY_VERIFY(f.Concluso());
        const std::string doc = DocumentoAssegnato(f.RichTextBox1);
        QCOMPARE(doc, DocumentoErroreCalcolo("memoria esaurita {x}"));
        QVERIFY(doc.find("\\cf1\\b memoria esaurita \\{x\\}\\par ") != std::string::npos);
        QVERIFY(f.Command1->isEnabled());
        QCOMPARE(Mod.FlagCedimentiSup, 1);
        QVERIFY(f.close());
    }

    // Each kind run from the window on the example job shows the document
    // that vantora-calc --log-dir writes (the elapsed time of kind 2 aside).
    void documentiDelLavoroDiEsempio() {
        QTemporaryDir a;
        const QString esempio = qEnvironmentVariable("VANTORA_TEST_DATA") + "/../../data/examples";
        QVERIFY(CopiaCartella(esempio, a.path() + "/batch"));
        QVERIFY(CopiaCartella(esempio, a.path() + "/finestra"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", a.path());
        p.setProcessEnvironment(env);
        p.start(VANTORA_CALC, {"--run", "1", "--run", "2", "--run", "4", "--log-dir", a.path(), "--",
                               "inter_geot" + a.path() + "/batch/Esempio_data/geo/"});
        QVERIFY(p.waitForFinished(600000));
        QCOMPARE(p.exitCode(), 0);

        CollegaTuttiServizi();
        CalcoliProgramma() = calcoli_;
        Serv().MostraFinestraPrincipale = [] {};
        Serv().ImpostaTitoloFinestra = [](const std::string&) {};
        if (!Serv().Bordi) Serv().Bordi = [] {};
        const StatoAvvio s = Main(("inter_geot" + a.path() + "/finestra/Esempio_data/geo/").toStdString());
        QVERIFY(s.ok());
        registro_.risposta = Risposta::No;  // as vantora-calc answers the reinforcement question
        for (const int k : {1, 2, 4}) {
            FrmCalcola f(static_cast<Integer>(k));
            f.show();
            QTRY_VERIFY_WITH_TIMEOUT(f.Concluso(), 600000);
            QFile file(a.path() + QStringLiteral("/calc-%1.rtf").arg(k));
            QVERIFY(file.open(QIODevice::ReadOnly));
            std::string atteso = file.readAll().toStdString();
            std::string visto = DocumentoAssegnato(f.RichTextBox1);
            if (k == 2) {
                SenzaTempo(atteso);
                SenzaTempo(visto);
            }
            QCOMPARE(visto, atteso);
            QVERIFY(f.ProgressBar1->maximum() > 0);
        }
        QCOMPARE(Mod.FlagPortanzaSup, 1);
        QCOMPARE(Mod.FlagCedimentiSup, 1);
        QCOMPARE(Mod.FlagPortanzaPali, 1);
        QCOMPARE(Mod.FlagCedimentiPali, 1);
    }

    // The pile run of the window ended at the reinforcement question (Cancel,
    // or the box closed) after a run that was done: the records of that run
    // are discarded at its start, so nothing is left flagged done to show.
    void paliFermatiAllaDomanda_data() {
        QTest::addColumn<int>("risposta");
        QTest::newRow("Cancel") << static_cast<int>(Risposta::Annulla);
        QTest::newRow("box closed") << static_cast<int>(Risposta::Ok);
    }
    void paliFermatiAllaDomanda() {
        QFETCH(int, risposta);
        QTemporaryDir a;
        QVERIFY(ApriEsempio(a));
        QCOMPARE(Mod.ArmatureDefinite, 0);
        registro_.risposta = Risposta::No;
        {
            FrmCalcola f(4);
            f.show();
            QTRY_VERIFY_WITH_TIMEOUT(f.Concluso(), 600000);
        }
        QCOMPARE(Mod.FlagPortanzaPali, 1);
        QCOMPARE(Mod.FlagCedimentiPali, 1);

        registro_.risposta = static_cast<Risposta>(risposta);
        registro_.messaggi.clear();
        FrmCalcola f(4);
        f.show();
        QTRY_VERIFY_WITH_TIMEOUT(f.Concluso(), 600000);
        QCOMPARE(registro_.messaggi.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(registro_.messaggi[0].testo).startsWith("Armature non definite"));
        QCOMPARE(Mod.FlagPortanzaPali, 0);
        QCOMPARE(Mod.FlagCedimentiPali, 0);
        QVERIFY(f.Command1->isEnabled());
    }

    // A pile run stopped by the user after a run that was done: the model,
    // its results and the load-settlement curves of the distinct piles are
    // as they were, archive byte for byte.
    void paliInterrottiRestanoComePrima() {
        QTemporaryDir a;
        QVERIFY(ApriEsempio(a));
        registro_.risposta = Risposta::No;
        {
            FrmCalcola f(4);
            f.show();
            QTRY_VERIFY_WITH_TIMEOUT(f.Concluso(), 600000);
        }
        QCOMPARE(Mod.FlagPortanzaPali, 1);
        std::string prima;
        QVERIFY(ComponiArchivio(prima).ok);
        const auto curveA = CurveTrasferimentoA;
        const auto curveB = CurveTrasferimentoB;
        const auto puntiA = NumPuntiCurveA;
        const auto puntiB = NumPuntiCurveB;
        const auto archivio = ArchivioPali;
        const Integer numArchivio = NumPaliArchivio;
        QVERIFY(numArchivio > 0);
        QVERIFY(puntiA.limite() > 0 && puntiA[1] > 0);

        // The stop arrives as the run has discarded the earlier curves and
        // made room for its own, before it computes any.
        ServiziCurvePali& curve = CurvePali();
        const auto ricrea = curve.Ricrea;
        curve.Ricrea = [ricrea](Long righe) {
            ricrea(righe);
            if (righe >= 0) RichiediInterruzione();
        };
        FrmCalcola f(4);
        f.show();
        QTRY_VERIFY_WITH_TIMEOUT(f.Concluso(), 600000);
        curve.Ricrea = ricrea;
        QVERIFY(DocumentoAssegnato(f.RichTextBox1).find("interrotto") != std::string::npos);
        std::string dopo;
        QVERIFY(ComponiArchivio(dopo).ok);
        QCOMPARE(Mod.FlagPortanzaPali, 1);
        QCOMPARE(Mod.FlagCedimentiPali, 1);
        QVERIFY(dopo == prima);
        QCOMPARE(NumPaliArchivio, numArchivio);
        QVERIFY(ArchivioPali == archivio);
        QVERIFY(NumPuntiCurveA == puntiA);
        QVERIFY(NumPuntiCurveB == puntiB);
        QVERIFY(CurveTrasferimentoA == curveA);
        QVERIFY(CurveTrasferimentoB == curveB);
    }

private:
    // The example job opened as the desktop opens it, in a copy in `a`.
    bool ApriEsempio(const QTemporaryDir& a) {
        if (!CopiaCartella(qEnvironmentVariable("VANTORA_TEST_DATA") + "/../../data/examples", a.path())) return false;
        CollegaTuttiServizi();
        CalcoliProgramma() = calcoli_;
        Serv().MostraFinestraPrincipale = [] {};
        Serv().ImpostaTitoloFinestra = [](const std::string&) {};
        if (!Serv().Bordi) Serv().Bordi = [] {};
        return Main(("inter_geot" + a.path() + "/Esempio_data/geo/").toStdString()).ok();
    }
    static bool CopiaCartella(const QString& da, const QString& a) {
        std::error_code e;
        std::filesystem::copy(da.toStdString(), a.toStdString(), std::filesystem::copy_options::recursive, e);
        return !e;
    }
    // The elapsed time "hh:mm:ss." masked.
    static void SenzaTempo(std::string& doc) {
        const std::string marca = "Tempo di calcolo impiegato: ";
        const std::size_t p = doc.find(marca);
        if (p == std::string::npos) return;
        const std::size_t f = doc.find('.', p);
        doc.replace(p + marca.size(), f - p - marca.size(), "*");
    }

    QTemporaryDir config_;
    RegistroMessaggi registro_;
    const std::array<CalcoloProgramma, 7> calcoli_ = CalcoliProgramma();
};

QTEST_MAIN(CalcolaTest)
#include "calcola_test.moc"
