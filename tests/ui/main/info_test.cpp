// The about box (version texts, clicks, keys, timer, the greyed boxes), the
// manual's opener, and the toolkit's file dialog built from a request.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTreeView>
#include <QHeaderView>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "ui/widgets/dialogo_file_qt.h"
#include "ui/main/info.h"
#include "ui/main/manuale.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;

namespace {

// How the fake desktop answers: opened, refused at once, or refused once the
// event loop runs again (as an opener that exits with an error).
enum class Esito { Aperto, RifiutoSubito, RifiutoDopo };

// Stands in for the desktop's opener. It notes each path, then answers as esito says: with Aperto
// the callback is not called at all, with RifiutoSubito it runs before Apri returns, and with
// RifiutoDopo it runs from a timer. The last two let the tests tell a refusal handled inside the
// call from one that arrives later.
class RegistroApri : public ApriDocumento {
public:
    // The path is noted before any answer, so aperti also lists refused attempts. The delayed
    // answer takes the callback and a copy of motivo into the lambda and leaves this object out of
    // it, so the timer may fire after the fake is gone. It needs a running event loop: 20 ms pass
    // without effect if nobody processes events.
    void Apri(const std::string& percorso, std::function<void(MotivoNonAperto)> nonAperto) override {
        aperti.push_back(percorso);
        if (esito == Esito::RifiutoSubito) nonAperto(motivo);
        if (esito == Esito::RifiutoDopo)
            QTimer::singleShot(20, qApp, [nonAperto = std::move(nonAperto), m = motivo] { nonAperto(m); });
    }
    std::vector<std::string> aperti;
    // By default the document opens, and motivo is then unused; a test that wants a refusal sets
    // esito before calling ApriManuale.
    Esito esito = Esito::Aperto;
    MotivoNonAperto motivo = MotivoNonAperto::NessunProgramma;
};

}  // namespace

// Checks the about box through its public widgets, the manual's opener through a fake and through
// a real script, and the file dialog through the QFileDialog made from a request. Messages end up
// in registro_ rather than on the screen, so the tests count them and compare their texts. The
// language comes from Mod, which init resets before each test, so a row that sets English does not
// affect the next.
class InfoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        // Set once, before the first test, to a temporary folder. The folder is a member and
        // therefore exists for the whole run.
        qputenv("VANTORA_CONFIG_DIR", config_.path().toLocal8Bit());
    }
    void init() {
        Mod = Modello{};
        // The tests compare exact message counts, so each one has to start from zero.
        registro_.messaggi.clear();
        ImpostaMessaggi(&registro_);
    }
    void cleanup() { ImpostaMessaggi(nullptr); }

    void versione_data() {
        QTest::addColumn<int>("maggiore");
        QTest::addColumn<int>("minore");
        QTest::addColumn<int>("revisione");
        QTest::addColumn<QString>("vers");
        QTest::addColumn<QString>("build");
        // The major number is put after "20" without padding: 24 gives 2024, while 0 gives 200 and
        // not 2000, as the last row shows. The revision appears in the version text but not in the
        // build text.
        QTest::newRow("24.3.1") << 24 << 3 << 1 << "Vers. 24.3.1" << "Build 2024.3.20";
        QTest::newRow("minor 9") << 24 << 9 << 0 << "Vers. 24.9.0" << "Build 2024.9.20";
        QTest::newRow("0.1.0") << 0 << 1 << 0 << "Vers. 0.1.0" << "Build 200.1.20";
    }
    void versione() {
        QFETCH(int, maggiore);
        QFETCH(int, minore);
        QFETCH(int, revisione);
        QFETCH(QString, vers);
        QFETCH(QString, build);
        InfoFrm f(nullptr, maggiore, minore, revisione);
        QCOMPARE(f.Label3->text(), vers);
        QCOMPARE(f.Label2->text(), build);
    }

    void finestra() {
        InfoFrm f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Informazioni su Vantora"));
        QCOMPARE(f.size(), QSize(347, 284));
        QCOMPARE(f.Label3->text(), QStringLiteral("Vers. 0.1.0"));  // the project's version
        QCOMPARE(f.Label1->text(), QStringLiteral("Vantora - Verifiche Geotecniche -"));
        QVERIFY(f.Label1->font().italic());
        QCOMPARE(f.Frame2->geometry(), QRect(5, 106, 333, 166));
        QCOMPARE(f.Check[6]->parentWidget(), &f);
        // The box is a child of the window and not of Frame2, so its top is in window coordinates.
        // At 240 it falls within the frame's height, which runs from 106 to 106 + 166 = 272.
        QCOMPARE(f.Check[6]->geometry().top(), 240);
        for (QCheckBox* c : f.Check) QCOMPARE(c->checkState(), Qt::PartiallyChecked);
        // The timer already runs although the window has not been shown: the five seconds count
        // from construction.
        QVERIFY(f.Timer1->isSingleShot());
        QCOMPARE(f.Timer1->interval(), 5000);
        QVERIFY(f.Timer1->isActive());
        QVERIFY(!f.Image1->pixmap().isNull());
    }

    // Which click closes the box.
    void clic_data() {
        // The columns are the name of the widget clicked and whether the click should close the
        // box. The window's background and the upper frame close it; the labels, the icon and the
        // lower frame do not.
        QTest::addColumn<QString>("dove");
        QTest::addColumn<bool>("chiude");
        QTest::newRow("background") << "window" << true;
        QTest::newRow("upper frame") << "Frame1" << true;
        QTest::newRow("title") << "Label1" << false;
        QTest::newRow("version") << "Label3" << false;
        QTest::newRow("build") << "Label2" << false;
        QTest::newRow("icon") << "Image1" << false;
        QTest::newRow("lower frame") << "Frame2" << false;
    }
    void clic() {
        QFETCH(QString, dove);
        QFETCH(bool, chiude);
        InfoFrm f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // A name that matches nothing ends at Frame2, so a mistyped row would click the lower
        // frame instead of failing here.
        QWidget* w = dove == "window"   ? static_cast<QWidget*>(&f)
                     : dove == "Frame1" ? f.Frame1
                     : dove == "Label1" ? f.Label1
                     : dove == "Label2" ? f.Label2
                     : dove == "Label3" ? f.Label3
                     : dove == "Image1" ? static_cast<QWidget*>(f.Image1)
                                        : f.Frame2;
        // A point of the widget not covered by its children.
        const QPoint punto = dove == "window" ? QPoint(2, 280) : dove == "Frame1" ? QPoint(3, 3) : QPoint(3, 3);
        // The window is 284 pixels high and Frame2 ends at 272, starting at x 5. The point (2,
        // 280) is therefore below and to the left of it, on bare background.
        QTest::mouseClick(w, Qt::LeftButton, {}, punto);
        QCOMPARE(f.isVisible(), !chiude);
    }

    void tastoETimer() {
        {
            InfoFrm f;
            f.show();
            f.Check[2]->setFocus();
            // The key goes to a check box that has the focus, not to the window, so the box must
            // close even when one of its children receives the key press.
            QTest::keyClick(f.Check[2], Qt::Key_A);
            QVERIFY(!f.isVisible());
        }
        {
            InfoFrm f;
            f.Timer1->setInterval(10);  // the real five seconds, shortened
            // Starts the timer again from zero with the new interval; the constructor had already
            // started it with five seconds.
            f.Timer1->start();
            f.show();
            QTRY_VERIFY(!f.isVisible());
        }
    }

    void check7SempreSpuntata() {
        InfoFrm f;
        f.show();
        QTest::mouseClick(f.Check[6], Qt::LeftButton);
        // The box begins partially checked, and the first click clears it. The second leaves it
        // clear, where an ordinary check box would change again. The click does not close the
        // window either, unlike one on the background.
        QCOMPARE(f.Check[6]->checkState(), Qt::Unchecked);
        QTest::mouseClick(f.Check[6], Qt::LeftButton);
        QCOMPARE(f.Check[6]->checkState(), Qt::Unchecked);
        QVERIFY(f.isVisible());
    }

    // One fake opener and one folder go through four cases in turn: no manual, a folder in its
    // place, a real file, and a path that cannot be looked up. The order matters because aperti is
    // not emptied in between, so the last count still includes the one success.
    void manuale() {
        QTemporaryDir d;
        RegistroApri apri;
        const QString atteso = d.path() + "/Help/MANUALE_Vantora.pdf";
        // Absent: the message names the path looked at.
        ApriManuale(d.path().toStdString(), apri);
        QVERIFY(apri.aperti.empty());
        QCOMPARE(registro_.messaggi.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(registro_.messaggi[0].testo),
                 QString::fromStdString(TestoManualeMancante(atteso.toStdString())));
        QVERIFY(QString::fromStdString(registro_.messaggi[0].testo).endsWith(atteso));
        QVERIFY(registro_.messaggi[0].titolo == TitoloAvviso());
        // A folder of that name: not a file, the same message.
        std::filesystem::create_directories(d.path().toStdString() + "/Help/MANUALE_Vantora.pdf");
        ApriManuale(d.path().toStdString(), apri);
        QVERIFY(apri.aperti.empty());
        QCOMPARE(registro_.messaggi.size(), std::size_t{2});
        QVERIFY(QString::fromStdString(registro_.messaggi[1].testo).endsWith(atteso));
        // The empty folder has to go, or the file of the same name could not be created below.
        std::filesystem::remove(d.path().toStdString() + "/Help/MANUALE_Vantora.pdf");
        registro_.messaggi.clear();
        // Present: opened.
        QFile pdf(d.path() + "/Help/MANUALE_Vantora.pdf");
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        // An empty file is enough: the opener is handed the path, and this test does not depend on
        // the content.
        pdf.close();
        ApriManuale(d.path().toStdString(), apri);
        QCOMPARE(apri.aperti.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(apri.aperti[0]), atteso);
        QVERIFY(registro_.messaggi.empty());
        // The look-up itself fails (a path through a file).
        ApriManuale(d.path().toStdString() + "/Help/MANUALE_Vantora.pdf/x" + std::string(5000, 'x'), apri);
        // A name of 5000 letters is longer than file systems accept, so the look-up ends in an
        // error rather than in "not there". That case has its own text and the plain program title
        // instead of the one used for a missing manual.
        QCOMPARE(registro_.messaggi.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(registro_.messaggi[0].testo).startsWith("Error Manuale Non Trovato - "));
        QCOMPARE(QString::fromStdString(registro_.messaggi[0].titolo), QStringLiteral("Vantora"));
        // Still the one opening from the case before; the failed look-up added none.
        QCOMPARE(apri.aperti.size(), std::size_t{1});
    }

    // The desktop's answer, known at once or later: a refusal is told with
    // the manual's path when it comes, an opened manual tells nothing.
    void manualeNonAperto_data() {
        QTest::addColumn<int>("esito");
        QTest::addColumn<bool>("avviso");
        QTest::addColumn<int>("motivo");
        QTest::addColumn<int>("inglese");
        QTest::addColumn<QString>("causa");
        const int nessuno = int(MotivoNonAperto::NessunProgramma);
        const int fallito = int(MotivoNonAperto::Fallito);
        // In the opened row the cause is not used, because the test returns before it compares
        // texts.
        QTest::newRow("opened") << int(Esito::Aperto) << false << nessuno << 0 << QString();
        QTest::newRow("refused at once") << int(Esito::RifiutoSubito) << true << nessuno << 0
                                         << "Non è stato trovato un programma per aprire i file PDF.";
        QTest::newRow("refused later") << int(Esito::RifiutoDopo) << true << nessuno << 0
                                       << "Non è stato trovato un programma per aprire i file PDF.";
        QTest::newRow("viewer failed") << int(Esito::RifiutoDopo) << true << fallito << 0
                                       << "Il programma che apre i file PDF su questo desktop non è riuscito";
        QTest::newRow("no program, English") << int(Esito::RifiutoSubito) << true << nessuno << 1
                                             << "No program to open PDF files was found.";
        QTest::newRow("viewer failed, English") << int(Esito::RifiutoDopo) << true << fallito << 1
                                                << "The program that opens PDF files on this desktop failed";
    }
    void manualeNonAperto() {
        QFETCH(int, esito);
        QFETCH(bool, avviso);
        QFETCH(int, motivo);
        QFETCH(int, inglese);
        QFETCH(QString, causa);
        Mod.LinguaInglese = inglese;
        QTemporaryDir d;
        QVERIFY(QDir(d.path()).mkpath(QStringLiteral("Help")));
        QFile pdf(d.path() + "/Help/MANUALE_Vantora.pdf");
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.close();
        RegistroApri apri;
        apri.esito = static_cast<Esito>(esito);
        apri.motivo = static_cast<MotivoNonAperto>(motivo);
        ApriManuale(d.path().toStdString(), apri);
        // No English manual there: the Italian one in either language.
        QCOMPARE(apri.aperti, std::vector<std::string>{pdf.fileName().toStdString()});
        // The refusal waits in a timer and no events have been processed since the call, so a
        // message here would mean that it was given too early.
        if (apri.esito == Esito::RifiutoDopo) QVERIFY(registro_.messaggi.empty());
        if (avviso) QTRY_COMPARE(registro_.messaggi.size(), std::size_t{1});
        // Well beyond the fake's 20 ms. It leaves time for a second message, or for an unwanted
        // one in the opened row, before the exact count is checked.
        QTest::qWait(100);
        QCOMPARE(registro_.messaggi.size(), std::size_t{avviso ? 1u : 0u});
        if (!avviso) return;
        const Messaggio& m = registro_.messaggi[0];
        // The path on its own line, then the cause and what to do.
        const QString testo = QString::fromStdString(m.testo);
        const QString inizio = inglese != 0 ? QStringLiteral("The manual could not be opened:\n")
                                            : QStringLiteral("Impossibile aprire il manuale:\n");
        QVERIFY2(testo.startsWith(inizio + pdf.fileName() + QStringLiteral("\n\n") + causa), qPrintable(testo));
        // The start was checked against literal words above; this comparison covers the rest of
        // the text, including the advice after the cause.
        QCOMPARE(QString::fromStdString(m.testo),
                 QString::fromStdString(TestoManualeNonAperto(pdf.fileName().toStdString(),
                                                              static_cast<MotivoNonAperto>(motivo))));
        QCOMPARE(QString::fromStdString(m.titolo), QString::fromStdString(TitoloAvviso()));
        QVERIFY(m.icona == Icona::Avviso);
    }

    // The desktop's own opener, an "xdg-open" first on the PATH: its exit
    // status decides, and the interface never waits for it. The script
    // keeps the arguments it was given and leaves "fine" as it ends well.
    void apritoreDesktop_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("avviso");
        QTest::addColumn<int>("motivo");
        const int nessuno = int(MotivoNonAperto::NessunProgramma);
        const int fallito = int(MotivoNonAperto::Fallito);
        // The exit status selects the message: 3 is told as no program found, while 4 and a crash
        // further down are told as a failed program.
        QTest::newRow("no method available")
            << "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3" << true << nessuno;
        QTest::newRow("opened") << "touch \"$DIR/fine\"\nexit 0" << false << 0;
        // This opener stays for two seconds and then ends well, as a viewer that does not go to
        // the background would. The call must return long before that and no message may follow.
        QTest::newRow("viewer in the foreground, then closed") << "sleep 2\ntouch \"$DIR/fine\"\nexit 0" << false
                                                                << 0;
        QTest::newRow("fails after a while") << "sleep 2\nexit 4" << true << fallito;
        // The script kills itself with a signal, so it ends without an exit status of its own. The
        // ulimit line keeps it from leaving a core file.
        QTest::newRow("crashes") << "ulimit -c 0\nkill -SEGV $$" << true << fallito;
        // An empty script means that no xdg-open is written at all, which must read as no program
        // found.
        QTest::newRow("not on the PATH") << QString() << true << nessuno;
    }
    void apritoreDesktop() {
        QFETCH(QString, script);
        QFETCH(bool, avviso);
        QFETCH(int, motivo);
        QTemporaryDir d;
        // The space in the folder's name is deliberate work for the opener: the path must reach
        // the script as one argument and in encoded form.
        const QString programma = d.path() + QStringLiteral("/Programma Vantora");
        QVERIFY(QDir().mkpath(programma + QStringLiteral("/Help")));
        QVERIFY(QDir().mkpath(d.path() + QStringLiteral("/bin")));
        const QString manuale = programma + QStringLiteral("/Help/MANUALE_Vantora.pdf");
        QFile pdf(manuale);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.close();
        if (!script.isEmpty()) {
            QFile f(d.path() + QStringLiteral("/bin/xdg-open"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The common head writes every argument on a line of its own to "argomenti", before
            // the row's lines can exit or crash. A path split at its space would therefore show up
            // as two lines.
            f.write(("#!/bin/sh\nDIR='" + d.path() + "'\nprintf '%s\\n' \"$@\" > \"$DIR/argomenti\"\n" + script + "\n")
                        .toLocal8Bit());
            f.close();
            // Without the execute permission the search along the PATH would pass the script over.
            QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const QByteArray path = qgetenv("PATH");
        // Without a script nothing on the PATH opens documents.
        qputenv("PATH", script.isEmpty() ? QFile::encodeName(d.path() + QStringLiteral("/bin"))
                                         : QFile::encodeName(d.path() + QStringLiteral("/bin:")) + path);
        ApriDocumentoDesktop desktop;
        QElapsedTimer tempo;
        tempo.start();
        ApriManuale(programma.toStdString(), desktop);
        const qint64 durata = tempo.elapsed();
        // Put back before the first check, since a failed QVERIFY returns at once and would leave
        // the changed PATH to the tests that follow.
        qputenv("PATH", path);
        // Two of the scripts sleep for two seconds, so a call that waited for them would take more
        // than this one second.
        QVERIFY2(durata < 1000, QByteArray::number(durata).constData());
        if (avviso) {
            // The ten seconds leave room for the script that fails after sleeping for two.
            QTRY_COMPARE_WITH_TIMEOUT(registro_.messaggi.size(), std::size_t{1}, 10000);
            const Messaggio& m = registro_.messaggi[0];
            QCOMPARE(QString::fromStdString(m.testo),
                     QString::fromStdString(TestoManualeNonAperto(manuale.toStdString(),
                                                                  static_cast<MotivoNonAperto>(motivo))));
            QVERIFY(QString::fromStdString(m.testo).startsWith(QStringLiteral("Impossibile aprire il manuale:\n") +
                                                               manuale + QStringLiteral("\n\n")));
            QCOMPARE(QString::fromStdString(m.titolo), QString::fromStdString(TitoloAvviso()));
            QVERIFY(m.icona == Icona::Avviso);
        } else {
            // Nothing while the opener runs, nothing once it has ended well.
            QVERIFY(registro_.messaggi.empty());
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(d.path() + QStringLiteral("/fine")), 10000);
            // The script creates "fine" just before it exits, so its end may not have been noticed
            // yet. The pause lets the exit status arrive, and a wrong message with it.
            QTest::qWait(300);
            QVERIFY(registro_.messaggi.empty());
        }
        // With no script nothing has written "argomenti", so there is no argument to check.
        if (script.isEmpty()) return;
        // One argument: the manual's file URL.
        QFile argomenti(d.path() + QStringLiteral("/argomenti"));
        QVERIFY(argomenti.open(QIODevice::ReadOnly));
        // The whole file is compared, so a second argument would fail too. printf adds the line
        // feed, and the space in the folder's name appears as %20 in the encoded address.
        QCOMPARE(argomenti.readAll(), QUrl::fromLocalFile(manuale).toEncoded() + "\n");
    }

    // The English manual beside the Italian one, opened in English when it
    // is a file; the Italian one otherwise, and always in Italian.
    void manualeInglese_data() {
        // "presente" says which files to create, and "aperto" is the file name expected to open;
        // an empty one means that nothing opens and a message appears instead.
        QTest::addColumn<int>("inglese");
        QTest::addColumn<QString>("presente");
        QTest::addColumn<QString>("aperto");
        QTest::newRow("English, both") << 1 << "both" << "MANUALE_Vantora_ENG.pdf";
        QTest::newRow("English, Italian only") << 1 << "it" << "MANUALE_Vantora.pdf";
        QTest::newRow("English, a folder of its name") << 1 << "folder" << "MANUALE_Vantora.pdf";
        QTest::newRow("Italian, both") << 0 << "both" << "MANUALE_Vantora.pdf";
        QTest::newRow("Italian, English only") << 0 << "en" << QString();
    }
    void manualeInglese() {
        QFETCH(int, inglese);
        QFETCH(QString, presente);
        QFETCH(QString, aperto);
        Mod.LinguaInglese = inglese;
        QTemporaryDir d;
        const QString help = d.path() + QStringLiteral("/Help/");
        QVERIFY(QDir().mkpath(help));
        // A failed QVERIFY in here returns from the lambda, not from the test; the test goes on,
        // but is already marked as failed.
        const auto crea = [](const QString& p) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        // Of the values in the table "en" alone leaves the Italian manual out, so "it" and
        // "folder" both test the fallback to it.
        if (presente != "en") crea(help + "MANUALE_Vantora.pdf");
        if (presente == "both" || presente == "en") crea(help + "MANUALE_Vantora_ENG.pdf");
        if (presente == "folder") QVERIFY(QDir().mkpath(help + "MANUALE_Vantora_ENG.pdf"));
        RegistroApri apri;
        ApriManuale(d.path().toStdString(), apri);
        if (aperto.isEmpty()) {
            // The Italian manual missing is told with its path.
            QVERIFY(apri.aperti.empty());
            QCOMPARE(registro_.messaggi.size(), std::size_t{1});
            QVERIFY(QString::fromStdString(registro_.messaggi[0].testo).endsWith(help + "MANUALE_Vantora.pdf"));
            return;
        }
        // The comparison is with a list of one, so opening both manuals, or trying the English one
        // first and then the other, would fail.
        QCOMPARE(apri.aperti, std::vector<std::string>{(help + aperto).toStdString()});
        QVERIFY(registro_.messaggi.empty());
    }

    // The build renders the manual where the program looks for it: the Help
    // folder beside the desktop program.
    void manualeNellaCartellaDelProgramma() {
        const std::string percorso = PercorsoManuale(VANTORA_CARTELLA_PROGRAMMA);
        for (const std::string& p : {percorso, PercorsoManualeInglese(VANTORA_CARTELLA_PROGRAMMA)}) {
            QFile pdf(QString::fromStdString(p));
            QVERIFY2(pdf.open(QIODevice::ReadOnly), p.c_str());
            // A PDF begins with these five bytes, so an empty file, or another kind of file under
            // that name, is caught as well as a missing one.
            QVERIFY(pdf.read(5) == "%PDF-");
        }
    }

    void filtri_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("attesi");
        // The request's filter alternates descriptions and patterns, split by bars; each pair
        // becomes one entry for Qt. A description that already ends with its pattern in brackets
        // is kept as it is.
        QTest::newRow("vtr") << "File dati (*.vtr)|*.vtr" << QStringList{"File dati (*.vtr)"};
        QTest::newRow("jpg") << "File JPG (*.jpg)|*.jpg" << QStringList{"File JPG (*.jpg)"};
        // "Testo" has no brackets, so its patterns are added, with the semicolon turned into the
        // space that Qt expects: "*.txt;*.csv" becomes "(*.txt *.csv)".
        QTest::newRow("two, bare description") << "Testo|*.txt;*.csv|Tutti (*.*)|*.*"
                                               << QStringList{"Testo (*.txt *.csv)", "Tutti (*.*)"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void filtri() {
        QFETCH(QString, filtro);
        QFETCH(QStringList, attesi);
        QCOMPARE(FiltriQt(filtro.toStdString()), attesi);
    }

    void dialogoQt() {
        QTemporaryDir d;
        RichiestaFile r;
        r.salva = true;
        r.titolo = "Salva";
        r.filtro = "File dati (*.vtr)|*.vtr";
        r.cartellaIniziale = d.path().toStdString();
        r.nomeFile = "Ponte.vtr";
        r.estensionePredefinita = "vtr";
        r.chiediSovrascrittura = true;
        // There is no parent to delete the dialog, so the pointer has to own it.
        std::unique_ptr<QFileDialog> f(DialogoFileQt::CreaFinestra(r, nullptr));
        QCOMPARE(f->windowTitle(), QStringLiteral("Salva"));
        QCOMPARE(f->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(f->defaultSuffix(), QStringLiteral("vtr"));
        QVERIFY(!f->testOption(QFileDialog::DontConfirmOverwrite));
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link, and the two spellings would then differ.
        QCOMPARE(QDir(f->directory()).canonicalPath(), QDir(d.path()).canonicalPath());
        QCOMPARE(f->nameFilters(), QStringList{"File dati (*.vtr)"});

        r.salva = false;
        r.fileDeveEsistere = true;
        r.cartellaIniziale = "";
        // The starting folder is now empty, so the dialog has to take it from the file's path. The
        // file does not exist; its folder is enough.
        r.nomeFile = (d.path() + "/Altro.VTR").toStdString();
        f.reset(DialogoFileQt::CreaFinestra(r, nullptr));
        QCOMPARE(f->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(f->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(QDir(f->directory()).canonicalPath(), QDir(d.path()).canonicalPath());
    }

    // The type column reads whole once the folder's files are listed.
    void colonnaTipoIntera() {
        QTemporaryDir d;
        for (const char* nome : {"nota.txt", "relazione.rtf", "lavoro.vtr"}) {
            QFile f(d.path() + QLatin1Char('/') + QLatin1String(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        RichiestaFile r;
        r.titolo = "Apri";
        r.filtro = "Tutti i file (*.*)|*.*";
        r.cartellaIniziale = d.path().toStdString();
        std::unique_ptr<QFileDialog> f(DialogoFileQt::CreaFinestra(r, nullptr));
        f->show();
        // The look-up by name works on the view inside Qt's own dialog; a native dialog has no
        // such child.
        auto* albero = f->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(albero != nullptr);
        // Qt's file system model reads the folder in the background, so the three rows appear some
        // time after show(). A width measured earlier would be that of an empty column.
        QTRY_COMPARE(albero->model()->rowCount(albero->rootIndex()), 3);
        // Column 2 is the type in Qt's file system model, after name and size. The cast is needed
        // because sizeHintForColumn is protected in QTreeView but public in its base class.
        QTRY_VERIFY(albero->header()->sectionSize(2) >= static_cast<const QAbstractItemView*>(albero)->sizeHintForColumn(2));
    }

private:
    QTemporaryDir config_;
    RegistroMessaggi registro_;
};

QTEST_MAIN(InfoTest)
#include "info_test.moc"
