// The desktop program's end as the structural program and the user see it:
// the exit status once the main window is closed (1 when the hand-back was
// short), and the message of a save that failed, with the file, the reason
// and a title bar wide enough for its title.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <algorithm>
#include <map>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/run_calculation.h"
#include "app/startup.h"
#include "app/uscita.h"
#include "app/wiring.h"
#include "archive/text_archive.h"
#include "core/cartella_lavoro.h"
#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/services.h"
#include "present/settings/combinazioni_calcolo.h"
#include "present/settings/form2_regole.h"
#include "present/settings/set_profonde.h"
#include "present/window/altre_finestre.h"
#include "ui/editors/vantora_form4.h"
#include "ui/main/finestre.h"
#include "ui/main/frm_main.h"
#include "ui/main/lavoro_qt.h"
#include "ui/widgets/messaggi_qt.h"
#include "ui/widgets/ribbon.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;
namespace fs = std::filesystem;

namespace {

// A fresh copy of the example job; returns its exchange folder with the
// trailing separator, as the structural program passes it.
std::string CopiaEsempio(const QString& dove) {
    const fs::path destinazione = fs::path(dove.toStdString()) / "Esempio_data";
    fs::copy(VANTORA_SORGENTI "/data/examples/Esempio_data", destinazione, fs::copy_options::recursive);
    return (destinazione / "geo").string() + "/";
}

// Keeps the first `righe` lines (CR LF) of a file.
void Tronca(const std::string& file, int righe) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    in.close();
    const std::string testo = s.str();
    std::size_t fine = 0;
    for (int i = 0; i < righe && fine < testo.size(); ++i) fine = testo.find("\r\n", fine) + 2;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << testo.substr(0, fine);
}

// The file's inode: a hand-back file is written beside and renamed over
// the old one, so a new inode tells it was written (its bytes may be the
// same).
ino_t Inode(const std::string& file) {
    struct stat st {};
    return stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Makes a folder refuse (true) or take (false) new files: its immutable flag
// for the super-user, its write permission for anyone else. False when the
// file system keeps no such flag.
bool Chiudi(const std::string& cartella, bool chiusa) {
    if (geteuid() != 0) return chmod(cartella.c_str(), chiusa ? 0555 : 0755) == 0;
    const int fd = open(cartella.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flag = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flag) == 0;
    if (ok) {
        flag = chiusa ? (flag | FS_IMMUTABLE_FL) : (flag & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flag) == 0;
    }
    close(fd);
    return ok;
}

std::string Leggi(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// vantora-calc's runs and --exit on `riga`, with a settings folder of its
// own; its exit status.
int EsciConVantoraCalc(const QStringList& corse, const std::string& riga) {
    QTemporaryDir config;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTORA_CONFIG_DIR"), config.path());
    p.setProcessEnvironment(env);
    QStringList argomenti;
    for (const QString& c : corse) argomenti << QStringLiteral("--run") << c;
    argomenti << QStringLiteral("--exit") << QStringLiteral("--") << QString::fromStdString(riga);
    p.start(QStringLiteral(VANTORA_CALC), argomenti);
    if (!p.waitForFinished(300000)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

class UscitaTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("VANTORA_CONFIG_DIR", config_.path().toLocal8Bit());
        CollegaTuttiServizi();
    }
    void cleanupTestCase() { Serv() = Servizi{}; }

    // The main window closed after the runs, the exit questions answered
    // in turn: the status the program ends with, which hand-back files were
    // written, and what the hand-back question says of springs handed back
    // as zeros (every element named, whether its Winkler run was not made or
    // left it out). Answered as vantora-calc --exit answers, the program ends
    // with the tool's status on the same job.
    void exitStatus_data() {
        QTest::addColumn<QString>("parola");
        QTest::addColumn<QString>("lavoro");  // "geometria": the model without combinations; "passo3": RISU.GEO
                                              // of a verification pass first
        QTest::addColumn<QStringList>("modifiche");  // lines of geot.geo replaced, as "old=>new"
        QTest::addColumn<QList<int>>("tipi");        // calculations run before the close
        QTest::addColumn<QString>("tronca");         // launch file cut to 200 lines
        QTest::addColumn<QList<int>>("risposte");
        QTest::addColumn<QStringList>("nominati");  // in the hand-back question, in order; none: no zeros named
        QTest::addColumn<bool>("winkScritto");
        QTest::addColumn<bool>("straRiscritto");
        QTest::addColumn<int>("esito");
        const int si = int(Risposta::Si), no = int(Risposta::No);
        const QStringList nessuno;
        // Plinth 20 (plinth 11 of the example) 50 m deep, below its soil;
        // pile 102 (pile 21) longer than its stratigraphy.
        const QStringList fuoriTerreno2{"20,1,0,100,0,200,0,-30,0,1=>20,1,0,100,0,200,0,-5000,0,1",
                                        "0,60,1500=>0,60,2500"};
        const QStringList fuoriTerreno4{"11,1,0,1200,0,0,0,-50,0,1=>11,1,0,1200,0,0,0,-5000,0,1",
                                        "0,60,1200=>0,60,9000"};
        QTest::newRow("mode 4, Winkler from settlements without RISU.GEO, Yes")
            << "inter_winkiter" << "" << nessuno << QList<int>{5} << "" << QList<int>{si} << nessuno << false << true
            << 1;
        QTest::newRow("mode 4, Winkler from settlements without RISU.GEO, No")
            << "inter_winkiter" << "" << nessuno << QList<int>{5} << "" << QList<int>{no} << nessuno << false << false
            << 0;
        QTest::newRow("mode 4, pile Winkler only, Yes: the shallow springs go back as zeros")
            << "inter_winkiter" << "" << nessuno << QList<int>{6} << "" << QList<int>{si}
            << QStringList{"Il calcolo delle Costanti Elastiche di Winkler per le fondazioni superficiali non \u00e8 "
                           "stato eseguito!\rPer 15 elementi delle fondazioni superficiali le Costanti Elastiche di "
                           "Winkler non sono state calcolate (Trave n.  1, Trave n.  2, Trave n.  3, Trave n.  4, "
                           "Plinto n.  11, Plinto n.  12, Platea n.  201, Platea n.  202, Platea n.  203, Platea n.  "
                           "204 e altri 5). Saranno restituiti con costanti nulle (0).\r"}
            << true << true << 1;
        QTest::newRow("mode 4, pile Winkler only, No")
            << "inter_winkiter" << "" << nessuno << QList<int>{6} << "" << QList<int>{no}
            << QStringList{"Per 15 elementi delle fondazioni superficiali"} << false << false << 0;
        QTest::newRow("mode 4, shallow Winkler only, Yes: the pile springs go back as zeros")
            << "inter_winkiter" << "passo3" << nessuno << QList<int>{5} << "" << QList<int>{si}
            << QStringList{"Il calcolo delle Costanti Elastiche di Winkler per le fondazioni profonde non \u00e8 "
                           "stato eseguito!\rPer 2 elementi delle fondazioni profonde le Costanti Elastiche di "
                           "Winkler non sono state calcolate (Palo n.  21, Plinto n.  22). Saranno restituiti con "
                           "costanti nulle (0).\r"}
            << true << true << 1;
        QTest::newRow("mode 4, both runs, Yes")
            << "inter_winkiter" << "passo3" << nessuno << QList<int>{5, 6} << "" << QList<int>{si} << nessuno << true
            << true << 0;
        QTest::newRow("mode 4, both runs, an element of each kind left out, Yes")
            << "inter_winkiter" << "passo3" << fuoriTerreno4 << QList<int>{5, 6} << "" << QList<int>{si}
            << QStringList{"Per 1 elemento delle fondazioni superficiali le Costanti Elastiche di Winkler non sono "
                           "state calcolate (Plinto n.  11). Sar\u00e0 restituito con costanti nulle (0).\r",
                           "Per 1 elemento delle fondazioni profonde le Costanti Elastiche di Winkler non sono state "
                           "calcolate (Palo n.  21). Sar\u00e0 restituito con costanti nulle (0).\r"}
            << true << true << 1;
        QTest::newRow("mode 2, shallow Winkler only, Yes: the pile springs go back as zeros")
            << "inter_wink" << "geometria" << nessuno << QList<int>{0} << "" << QList<int>{si}
            << QStringList{"Il calcolo delle Costanti Elastiche di Winkler per le fondazioni profonde non \u00e8 "
                           "stato eseguito!\rPer 4 elementi delle fondazioni profonde le Costanti Elastiche di "
                           "Winkler non sono state calcolate (Palo n.  102, Plinto n.  40, Plinto n.  41, Plinto n.  "
                           "42). Saranno restituiti con costanti nulle (0).\r"}
            << true << true << 1;
        QTest::newRow("mode 2, pile Winkler only, Yes: the shallow springs go back as zeros")
            << "inter_wink" << "geometria" << nessuno << QList<int>{3} << "" << QList<int>{si}
            << QStringList{"stato eseguito!\rPer 13 elementi delle fondazioni superficiali"} << true << true << 1;
        QTest::newRow("mode 2, both runs, Yes")
            << "inter_wink" << "geometria" << nessuno << QList<int>{0, 3} << "" << QList<int>{si} << nessuno << true
            << true << 0;
        QTest::newRow("mode 2, both runs, an element of each kind left out, Yes")
            << "inter_wink" << "geometria" << fuoriTerreno2 << QList<int>{0, 3} << "" << QList<int>{si}
            << QStringList{"Per 1 elemento delle fondazioni superficiali le Costanti Elastiche di Winkler non sono "
                           "state calcolate (Plinto n.  20). Sar\u00e0 restituito con costanti nulle (0).\r",
                           "Per 1 elemento delle fondazioni profonde le Costanti Elastiche di Winkler non sono state "
                           "calcolate (Palo n.  102). Sar\u00e0 restituito con costanti nulle (0).\r"}
            << true << true << 1;
        QTest::newRow("mode 2, both runs, an element of each kind left out, No")
            << "inter_wink" << "geometria" << fuoriTerreno2 << QList<int>{0, 3} << "" << QList<int>{no}
            << QStringList{"(Plinto n.  20)", "(Palo n.  102)"} << false << false << 0;
        QTest::newRow("mode 3, bearing, Yes, no archive")
            << "inter_geot" << "" << nessuno << QList<int>{1} << "" << QList<int>{si, no} << nessuno << false << true
            << 0;
        QTest::newRow("mode 3, geot.geo cut")
            << "inter_geot" << "" << nessuno << QList<int>{} << "geot.geo" << QList<int>{} << nessuno << false << false
            << 1;
        QTest::newRow("mode 4, geot.geo cut")
            << "inter_winkiter" << "" << nessuno << QList<int>{} << "geot.geo" << QList<int>{} << nessuno << false
            << false << 1;
    }
    void exitStatus() {
        QFETCH(QString, parola);
        QFETCH(QString, lavoro);
        QFETCH(QStringList, modifiche);
        QFETCH(QList<int>, tipi);
        QFETCH(QString, tronca);
        QFETCH(QList<int>, risposte);
        QFETCH(QStringList, nominati);
        QFETCH(bool, winkScritto);
        QFETCH(bool, straRiscritto);
        QFETCH(int, esito);

        QTemporaryDir lavori;
        QVERIFY(lavori.isValid());
        // The job of the row in a folder of its own.
        const auto prepara = [&](const QString& nome) {
            QDir().mkpath(lavori.path() + "/" + nome);
            const std::string geo = CopiaEsempio(lavori.path() + "/" + nome);
            if (lavoro == "geometria")
                fs::copy_file(VANTORA_SORGENTI "/tests/data/exchange/geot/modello_geometria.geo", geo + "geot.geo",
                              fs::copy_options::overwrite_existing);
            if (lavoro == "passo3") {
                if (EsciConVantoraCalc({"1", "2", "4"}, "inter_geot" + geo) != 0 || !fs::exists(geo + "RISU.GEO"))
                    return std::string();
            }
            std::string geot = Leggi(geo + "geot.geo");
            for (const QString& m : modifiche) {
                const QStringList da_a = m.split("=>");
                const std::string da = "\r\n" + da_a[0].toStdString() + "\r\n";
                const std::size_t p = geot.find(da);
                if (p == std::string::npos) return std::string();
                geot.replace(p, da.size(), "\r\n" + da_a[1].toStdString() + "\r\n");
            }
            std::ofstream(geo + "geot.geo", std::ios::binary | std::ios::trunc) << geot;
            if (!tronca.isEmpty()) Tronca(geo + tronca.toStdString(), 200);
            return geo;
        };
        const std::string geo = prepara("finestra");
        QVERIFY(!geo.empty());
        const ino_t straPrima = Inode(geo + "stra.geo");

        RegistroMessaggi registro;
        registro.risposta = Risposta::Ok;
        ImpostaMessaggi(&registro);
        FinestreDesktop finestre;
        finestre.Collega();
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        // As a fresh start of the program.
        Mod = Modello{};
        Ris = Risultati{};
        const StatoAvvio s = Main(parola.toStdString() + geo);
        QCOMPARE(s.finestra, FinestraIniziale::Principale);
        QCOMPARE(LavoroIncompleto(), !tronca.isEmpty());
        for (const int tipo : tipi) {
            QVERIFY(CalcoliProgramma()[std::size_t(tipo)]);
            (void)CalcoliProgramma()[std::size_t(tipo)]();
        }
        registro.messaggi.clear();
        for (const int r : risposte) registro.risposte.push_back(Risposta(r));

        FrmMain* f = finestre.Principale();
        QVERIFY(f->isVisible());
        QVERIFY(f->close());
        QVERIFY(!f->isVisible());
        QVERIFY2(registro.risposte.empty(), "every question was asked");
        const int stato = EsitoDelProgramma(0);

        QCOMPARE(fs::exists(geo + "wink.geo"), winkScritto);
        QCOMPARE(Inode(geo + "stra.geo") != straPrima, straRiscritto);
        QCOMPARE(stato, esito);
        // A status of the event loop other than 0 stands as it is.
        QCOMPARE(EsitoDelProgramma(3), 3);
        // The hand-back question: the elements handed back with zeros.
        const QString domanda = registro.messaggi.empty() ? QString()
                                                          : QString::fromStdString(registro.messaggi.front().testo);
        qsizetype da = 0;
        for (const QString& n : nominati) {
            const qsizetype p = domanda.indexOf(n, da);
            QVERIFY2(p >= 0, qPrintable(n + "\nin\n" + domanda));
            da = p + n.size();
        }
        if (nominati.isEmpty()) QVERIFY2(!domanda.contains("costanti nulle"), qPrintable(domanda));

        ScollegaLavoro();
        LavoroIntegro();
        ImpostaMessaggi(nullptr);

        // Answered as the tool answers (Yes, then No to the archive offer):
        // the tool's status on the same job.
        if (risposte.isEmpty() || risposte.front() == int(Risposta::Si)) {
            QStringList corse;
            for (const int tipo : tipi) corse << QString::number(tipo);
            const std::string batch = prepara("batch");
            QVERIFY(!batch.empty());
            QCOMPARE(EsciConVantoraCalc(corse, parola.toStdString() + batch), esito);
        }
    }

    // Salva con Nome into a place that cannot take the archive: the box
    // says "Dati non salvati." with the file and the reason below it (or,
    // for a folder that refuses writing, asks before anything is written
    // whether to save under another name, No here), and is wide enough for
    // the title bar to show "Attenzione!" whole.
    void failedSaveSaysWhy_data() {
        QTest::addColumn<int>("inglese");
        QTest::addColumn<QString>("dove");  // the target, under the job's folder
        QTest::addColumn<QString>("motivo");  // empty: the folder's question
        // A folder that refuses writing: immutable for the super-user, whom
        // permissions do not bind, read-only for anyone else.
        QTest::newRow("folder that refuses writing") << 0 << "chiusa/x.vtr" << QString();
        QTest::newRow("a folder by that name") << 0 << "cartella.vtr" << QString::fromUtf8("è una cartella");
        QTest::newRow("english") << 1 << "chiusa/x.vtr" << QString();
    }
    void failedSaveSaysWhy() {
        QFETCH(int, inglese);
        QFETCH(QString, dove);
        QFETCH(QString, motivo);

        QTemporaryDir lavoro;
        QVERIFY(lavoro.isValid());
        const std::string geo = CopiaEsempio(lavoro.path());
        QDir(lavoro.path()).mkpath(QStringLiteral("cartella.vtr"));
        QDir(lavoro.path()).mkpath(QStringLiteral("chiusa"));
        const std::string chiusa = (lavoro.path() + QStringLiteral("/chiusa")).toStdString();
        if (!Chiudi(chiusa, true)) QSKIP("the file system keeps no immutable flag");
        struct Riapri {
            std::string cartella;
            ~Riapri() { Chiudi(cartella, false); }
        } riapri{chiusa};

        RegistroMessaggi avvio;
        ImpostaMessaggi(&avvio);
        FinestreDesktop finestre;
        finestre.Collega();
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        QVERIFY(Main("inter_geot" + geo).ok());
        Mod.LinguaInglese = inglese;
        const std::string bersaglio = (lavoro.path() + QLatin1Char('/') + dove).toStdString();
        const std::string nomePrima = Mod.NomeLavoro;

        // The program's message boxes; the save dialog answers the target.
        MessaggiQt messaggi(finestre.Principale());
        ImpostaMessaggi(&messaggi);
        SceltaFileScritta scelta;
        scelta.risposte.push_back(bersaglio);
        SceltaFile* prima = &SceltaInUso();
        ImpostaSceltaFile(&scelta);
        QString testo, titolo;
        int larghezza = 0;
        bool letto = false;
        // Read and closed once it is up.
        QTimer attesa;
        attesa.setInterval(20);
        connect(&attesa, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            attesa.stop();
            testo = box->text();
            titolo = box->windowTitle();
            larghezza = box->width();
            letto = true;
            box->button(box->button(QMessageBox::Ok) != nullptr ? QMessageBox::Ok : QMessageBox::No)->click();
        });
        attesa.start();
        Altre().SalvaLavoro(1);
        ImpostaSceltaFile(prima);
        ImpostaMessaggi(nullptr);

        QVERIFY2(letto, "no message box");
        QCOMPARE(scelta.richieste.size(), std::size_t(1));
        const QString parole = inglese != 0 ? QStringLiteral("Data not saved.") : QStringLiteral("Dati non salvati.");
        if (motivo.isEmpty())
            QCOMPARE(testo, QString::fromStdString(inglese != 0 ? "The folder " + chiusa +
                                                                 " may not be written by this user: the archive " +
                                                                 bersaglio + " cannot be saved there.\nSave the job "
                                                                 "under another name (Save As)?"
                                                           : "La cartella " + chiusa +
                                                                 " non \xC3\xA8 scrivibile da questo utente: "
                                                                 "l'archivio " + bersaglio + " non pu\xC3\xB2 esservi "
                                                                 "salvato.\nSalvare il lavoro con un altro nome (Salva "
                                                                 "con Nome)?"));
        else
            QCOMPARE(testo, parole + "\n\n" + QString::fromStdString(bersaglio) + ": " + motivo);
        QCOMPARE(titolo, inglese != 0 ? QStringLiteral("Warning!") : QStringLiteral("Attenzione!"));
        // The title bar's room: the title in a bold face and the bar's
        // icon and buttons (at least 25 pixels each) beside it.
        QFont grassetto = QApplication::font("QMdiSubWindowTitleBar");
        grassetto.setBold(true);
        const int minima = QFontMetrics(grassetto).horizontalAdvance(titolo) + 4 * 25;
        QVERIFY(MessaggiQt::LarghezzaPerTitolo(titolo) >= minima);
        QVERIFY2(larghezza >= MessaggiQt::LarghezzaPerTitolo(titolo),
                 qPrintable(QStringLiteral("box %1 wide, title needs %2").arg(larghezza).arg(MessaggiQt::LarghezzaPerTitolo(titolo))));
        // Nothing was written, the job keeps its name.
        QVERIFY(!fs::exists(bersaglio) || fs::is_directory(bersaglio));
        QCOMPARE(Mod.NomeLavoro, nomePrima);

        Mod.LinguaInglese = 0;
        ScollegaLavoro();
    }

    // The exit of launch mode 3 through its message boxes, the save dialog
    // answering a file among the exchange files: the results folder beside
    // them is made only once the advice to use it is answered Yes; while a
    // question shows, and after No or Cancel, it is not there.
    void resultsFolderWaitsForTheAnswer_data() {
        QTest::addColumn<QList<int>>("pulsanti");  // the buttons clicked, in turn
        QTest::addColumn<bool>("cartella");         // RisultatiGeo there at the end
        QTest::addColumn<QString>("archivio");      // where the archive was saved, "" nowhere
        const int si = QMessageBox::Yes, no = QMessageBox::No, annulla = QMessageBox::Cancel;
        QTest::newRow("advice taken") << QList<int>{si, si, si} << true << "RisultatiGeo/Esempio.vtr";
        QTest::newRow("advice declined") << QList<int>{si, si, no} << false << "geo/Esempio.vtr";
        QTest::newRow("no archive") << QList<int>{si, no} << false << "";
        QTest::newRow("exit cancelled") << QList<int>{annulla} << false << "";
    }
    void resultsFolderWaitsForTheAnswer() {
        QFETCH(QList<int>, pulsanti);
        QFETCH(bool, cartella);
        QFETCH(QString, archivio);

        QTemporaryDir lavoro;
        QVERIFY(lavoro.isValid());
        const std::string geo = CopiaEsempio(lavoro.path());
        const std::string dati = (lavoro.path() + QStringLiteral("/Esempio_data/")).toStdString();
        const std::string risultati = dati + "RisultatiGeo";

        RegistroMessaggi avvio;
        ImpostaMessaggi(&avvio);
        FinestreDesktop finestre;
        finestre.Collega();
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        Ris = Risultati{};
        QVERIFY(Main("inter_geot" + geo).ok());
        (void)CalcoliProgramma()[1]();
        QCOMPARE(Mod.FlagPortanzaSup, 1);

        MessaggiQt messaggi(finestre.Principale());
        ImpostaMessaggi(&messaggi);
        SceltaFileScritta scelta;
        scelta.risposte.push_back(geo + "Esempio.vtr");
        SceltaFile* prima = &SceltaInUso();
        ImpostaSceltaFile(&scelta);
        // Each box, once up: whether the folder is there, then its button.
        QList<int> restanti = pulsanti;
        QStringList testi;
        QList<bool> cartellaDurante;
        QTimer attesa;
        attesa.setInterval(20);
        connect(&attesa, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible() || restanti.isEmpty()) return;
            testi << box->text();
            cartellaDurante << fs::exists(risultati);
            QAbstractButton* b = box->button(QMessageBox::StandardButton(restanti.takeFirst()));
            QVERIFY(b != nullptr);
            b->click();
        });
        attesa.start();
        FrmMain* f = finestre.Principale();
        const bool chiusa = f->close();
        attesa.stop();
        ImpostaSceltaFile(prima);
        ImpostaMessaggi(nullptr);

        QVERIFY2(restanti.isEmpty(), qPrintable(testi.join(QStringLiteral("\n--\n"))));
        QCOMPARE(testi.size(), pulsanti.size());
        QCOMPARE(chiusa, pulsanti.front() != int(QMessageBox::Cancel));
        QCOMPARE(cartellaDurante, QList<bool>(pulsanti.size(), false));
        if (pulsanti.size() == 3) QVERIFY(testi.last().startsWith(QStringLiteral("Il salvataggio del file nella cartella")));
        QCOMPARE(fs::exists(risultati), cartella);
        QCOMPARE(scelta.richieste.size(), std::size_t(archivio.isEmpty() ? 0 : 1));
        if (!archivio.isEmpty()) QVERIFY(fs::is_regular_file(dati + archivio.toStdString()));
        QVERIFY(!fs::exists(geo + "Esempio.vtr") || archivio.startsWith(QStringLiteral("geo/")));

        ScollegaLavoro();
        LavoroIntegro();
    }

    // The exit answered Yes to saving and the archive not written (the
    // save dialog cancelled, the damaged archive not replaced, the write
    // refused): the window stays open with the job, its results and its
    // title as they were. Launch mode 3 completes its hand-back first; only
    // a written archive, or No, closes.
    void exitKeepsTheJobUnlessSaved_data() {
        QTest::addColumn<QString>("avvio");  // "vtr", "guasto" (stand-alone), "geot" (launch mode 3)
        QTest::addColumn<QList<int>>("risposte");
        QTest::addColumn<QStringList>("dialogo");  // the save dialog's answers, under the job's folder
        QTest::addColumn<bool>("chiusa");
        QTest::addColumn<QStringList>("scritti");  // files made or replaced, under the job's folder
        QTest::addColumn<QString>("rifiuta");      // a folder that refuses every write, "" none
        const int si = int(Risposta::Si), no = int(Risposta::No), annulla = int(Risposta::Annulla);
        const QStringList consegna{"Esempio_data/geo/stra.geo", "Esempio_data/geo/veri.geo",
                                   "Esempio_data/geo/RISU.GEO"};
        QTest::newRow("mode 0, Yes, dialog cancelled") << "vtr" << QList<int>{si} << QStringList{} << false
                                                       << QStringList{} << "";
        QTest::newRow("mode 0, Yes, damaged archive, Annulla")
            << "guasto" << QList<int>{si, annulla} << QStringList{"guasto.vtr"} << false << QStringList{} << "";
        QTest::newRow("mode 0, Yes, write refused")
            << "vtr" << QList<int>{si} << QStringList{"chiusa/x.vtr"} << false << QStringList{} << "chiusa";
        QTest::newRow("mode 0, Yes, saved")
            << "vtr" << QList<int>{si} << QStringList{"nuovo.vtr"} << true << QStringList{"nuovo.vtr"} << "";
        QTest::newRow("mode 0, No") << "vtr" << QList<int>{no} << QStringList{} << true << QStringList{} << "";
        QTest::newRow("mode 3, Yes, archive Yes, dialog cancelled")
            << "geot" << QList<int>{si, si} << QStringList{} << false << consegna << "";
        QTest::newRow("mode 3, Yes, archive Yes, write refused")
            << "geot" << QList<int>{si, si} << QStringList{"chiusa/x.vtr"} << false << consegna << "chiusa";
        QTest::newRow("mode 3, Yes, archive No") << "geot" << QList<int>{si, no} << QStringList{} << true << consegna
                                                 << "";
        QTest::newRow("mode 3, Yes, hand-back refused")
            << "geot" << QList<int>{si} << QStringList{} << false << QStringList{} << "Esempio_data/geo";
        QTest::newRow("mode 3, No") << "geot" << QList<int>{no} << QStringList{} << true
                                    << QStringList{"Esempio_data/geo/RISU.GEO"} << "";
    }
    void exitKeepsTheJobUnlessSaved() {
        QFETCH(QString, avvio);
        QFETCH(QList<int>, risposte);
        QFETCH(QStringList, dialogo);
        QFETCH(bool, chiusa);
        QFETCH(QStringList, scritti);
        QFETCH(QString, rifiuta);

        QTemporaryDir lavoro;
        QVERIFY(lavoro.isValid());
        const fs::path radice(lavoro.path().toStdString());
        const std::string geo = CopiaEsempio(lavoro.path());
        fs::copy_file(VANTORA_SORGENTI "/data/examples/Esempio.vtr", radice / "Esempio.vtr");
        fs::copy_file(VANTORA_SORGENTI "/tests/data/archive/risultati_riga_illeggibile.vtr", radice / "guasto.vtr");
        fs::create_directory(radice / "chiusa");
        const std::string cartellaChiusa = (radice / rifiuta.toStdString()).string();
        struct Riapri {
            std::string cartella;
            ~Riapri() {
                if (!cartella.empty()) Chiudi(cartella, false);
            }
        } riapri;

        RegistroMessaggi registro;
        ImpostaMessaggi(&registro);
        FinestreDesktop finestre;
        finestre.Collega();
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        SceltaFileScritta scelta;
        ImpostaSceltaFile(&scelta);
        Ris = Risultati{};
        const std::string riga = avvio == "geot" ? "inter_geot" + geo : (radice / (avvio == "guasto" ? "guasto.vtr" : "Esempio.vtr")).string();
        QVERIFY(Main(riga).ok());
        // The results of this session, not yet in any archive.
        (void)CalcoliProgramma()[1]();
        QCOMPARE(Mod.FlagPortanzaSup, 1);
        if (avvio == "geot") {
            (void)CalcoliProgramma()[2]();
            QCOMPARE(Mod.FlagCedimentiSup, 1);
        }
        FrmMain* f = finestre.Principale();
        QVERIFY(f->isVisible());

        std::string prima;
        QVERIFY(ComponiArchivio(prima));
        const std::string titolo = Mod.TitoloLavoro, nome = Mod.NomeLavoro;
        const QString didascalia = f->windowTitle();
        // Every file under the job's folder, by its inode and size: a file
        // replaced is written beside and renamed, a new inode.
        const auto file = [&radice] {
            std::map<std::string, std::pair<ino_t, std::uintmax_t>> m;
            for (const auto& e : fs::recursive_directory_iterator(radice))
                if (e.is_regular_file())
                    m[fs::relative(e.path(), radice).generic_string()] = {Inode(e.path().string()), e.file_size()};
            return m;
        };
        const auto filePrima = file();
        if (!rifiuta.isEmpty()) {
            if (!Chiudi(cartellaChiusa, true)) QSKIP("the file system keeps no immutable flag");
            riapri.cartella = cartellaChiusa;
        }

        registro.messaggi.clear();
        for (const int r : risposte) registro.risposte.push_back(Risposta(r));
        for (const QString& d : dialogo) scelta.risposte.push_back((radice / d.toStdString()).string());
        const bool chiuso = f->close();

        QVERIFY2(registro.risposte.empty(), "every question was asked");
        QVERIFY2(scelta.risposte.empty(), "every dialog was shown");
        QCOMPARE(chiuso, chiusa);
        QCOMPARE(f->isVisible(), !chiusa);
        QStringList cambiati;
        for (const auto& [p, v] : file())
            if (!filePrima.count(p) || filePrima.at(p) != v) cambiati << QString::fromStdString(p);
        for (const auto& [p, v] : filePrima)
            if (!fs::exists(radice / p)) cambiati << QString::fromStdString(p);
        QStringList attesi = scritti;
        attesi.sort();
        cambiati.sort();
        QCOMPARE(cambiati, attesi);
        if (!rifiuta.isEmpty()) {
            // The refusal named the file not written.
            const std::vector<Messaggio>& m = registro.messaggi;
            const std::string nome = rifiuta == "chiusa" ? "x.vtr" : "stra.geo";
            QVERIFY(std::any_of(m.begin(), m.end(), [&nome](const Messaggio& x) {
                return x.icona == Icona::Avviso && x.testo.find(nome) != std::string::npos;
            }));
        }
        if (chiusa) {
            if (scritti.contains(QStringLiteral("nuovo.vtr"))) {
                std::ifstream in(radice / "nuovo.vtr", std::ios::binary);
                std::stringstream t;
                t << in.rdbuf();
                QVERIFY2(t.str() == prima, "the archive holds the job as it was in memory");
            }
        } else {
            std::string dopo;
            QVERIFY(ComponiArchivio(dopo));
            QVERIFY2(dopo == prima, "the job byte for byte");
            QCOMPARE(Mod.FlagPortanzaSup, 1);
            QCOMPARE(Mod.TitoloLavoro, titolo);
            QCOMPARE(Mod.NomeLavoro, nome);
            QCOMPARE(f->windowTitle(), didascalia);
        }

        ScollegaLavoro();
        LavoroIntegro();
        ImpostaMessaggi(nullptr);
    }

    // "Salva File Risultati Avanzati" after Salva con Nome into another
    // folder and Salva: the command keeps its copy of "RISU.GEO" beside the archive,
    // and the exit of launch mode 3 still hands the whole set back into the
    // exchange folder of the launch, as vantora-calc --exit does on the same
    // job. Launch mode 4 on that hand-back: the command leaves the
    // settings windows reading the launch's "RISU.GEO".
    void advancedResultsKeepTheHandBackWhole() {
        QTemporaryDir lavoro, confronto;
        QVERIFY(lavoro.isValid() && confronto.isValid());
        const std::string geo = CopiaEsempio(lavoro.path());
        const std::string batch = CopiaEsempio(confronto.path());
        QCOMPARE(EsciConVantoraCalc({"1", "2"}, "inter_geot" + batch), 0);
        const std::string altrove = (lavoro.path() + QStringLiteral("/else2/")).toStdString();
        QVERIFY(QDir().mkpath(QString::fromStdString(altrove)));

        RegistroMessaggi registro;
        registro.risposta = Risposta::Ok;
        ImpostaMessaggi(&registro);
        FinestreDesktop finestre;
        finestre.Collega();
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        SceltaFileScritta scelta;
        SceltaFile* prima = &SceltaInUso();
        ImpostaSceltaFile(&scelta);
        const auto comando = [&finestre](Long id) {
            QAction* a = finestre.Principale()->CommandBars()->Azione(id);
            QVERIFY(a != nullptr && a->isEnabled());
                        a->trigger();
        };

        Ris = Risultati{};
        QVERIFY(Main("inter_geot" + geo).ok());
        (void)CalcoliProgramma()[1]();
        (void)CalcoliProgramma()[2]();
        QCOMPARE(Mod.FlagCedimentiSup, 1);
        scelta.risposte.push_back(altrove + "K.vtr");
        comando(102);
        QVERIFY(fs::is_regular_file(altrove + "K.vtr"));
        comando(101);  // Salva: the working folder is the archive's
        comando(1004);
        QVERIFY(fs::is_regular_file(altrove + "RISU.GEO"));
        QVERIFY(!fs::exists(geo + "RISU.GEO"));
        registro.messaggi.clear();
        registro.risposte = {Risposta::Si, Risposta::No};
        QVERIFY(finestre.Principale()->close());
        QVERIFY(registro.risposte.empty());
        for (const char* f : {"stra.geo", "veri.geo", "RISU.GEO"}) {
            QVERIFY2(!Leggi(batch + f).empty(), f);
            QVERIFY2(Leggi(geo + f) == Leggi(batch + f), f);
        }
        QVERIFY(Leggi(altrove + "RISU.GEO") == Leggi(geo + "RISU.GEO"));
        ScollegaLavoro();
        LavoroIntegro();

        // Launch mode 4 on what mode 3 handed back.
        const std::string risu = Leggi(geo + "RISU.GEO");
        const std::string altrove4 = (lavoro.path() + QStringLiteral("/else4/")).toStdString();
        QVERIFY(QDir().mkpath(QString::fromStdString(altrove4)));
        FinestreDesktop finestre4;
        finestre4.Collega();
        CollegaLavoro([&finestre4] { return static_cast<QWidget*>(finestre4.Principale()); });
        ImpostaSceltaFile(&scelta);
        ImpostaMessaggi(&registro);
        Ris = Risultati{};
        QVERIFY(Main("inter_winkiter" + geo).ok());
        QVERIFY(ListaCombinazioniOfferta());
        QVERIFY(CombinazioniOfferte());
        (void)CalcoliProgramma()[2]();
        QCOMPARE(Mod.FlagCedimentiSup, 1);
        // No archive of this mode holds bearing results: the job's folder
        // is put where a save elsewhere would leave it.
        CartellaDelLavoro() = altrove4;
        const auto comando4 = [&finestre4](Long id) {
            QAction* a = finestre4.Principale()->CommandBars()->Azione(id);
            QVERIFY(a != nullptr && a->isEnabled());
                        a->trigger();
        };
        comando4(1004);
        QVERIFY(fs::is_regular_file(altrove4 + "RISU.GEO"));
        QVERIFY(ListaCombinazioniOfferta());
        QVERIFY(CombinazioniOfferte());
        QVERIFY(Leggi(geo + "RISU.GEO") == risu);
        registro.risposte = {Risposta::No};
        QVERIFY(finestre4.Principale()->close());

        ImpostaSceltaFile(prima);
        ScollegaLavoro();
        LavoroIntegro();
        ImpostaMessaggi(nullptr);
    }

    // Launch mode 3 in the window: "Salva File Risultati Avanzati" writes
    // RISU.GEO into the exchange folder (the job not saved yet); then the
    // settlement combinations changed clear the settlements. The exit
    // answered Yes hands back stra.geo and veri.geo, leaves that RISU.GEO
    // byte for byte and says so, naming it, before the archive offer; the
    // program ends with 0 all the same.
    void earlierRisuGeoIsSaidAtTheExit() {
        QTemporaryDir lavoro;
        QVERIFY(lavoro.isValid());
        const std::string geo = CopiaEsempio(lavoro.path());

        RegistroMessaggi registro;
        registro.risposta = Risposta::Ok;
        ImpostaMessaggi(&registro);
        FinestreDesktop finestre;
        finestre.Collega();
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        Ris = Risultati{};
        QVERIFY(Main("inter_geot" + geo).ok());
        (void)CalcoliProgramma()[1]();
        (void)CalcoliProgramma()[2]();
        QCOMPARE(Mod.FlagCedimentiSup, 1);
        QAction* risultatiAvanzati = finestre.Principale()->CommandBars()->Azione(1004);
        QVERIFY(risultatiAvanzati != nullptr && risultatiAvanzati->isEnabled());
        risultatiAvanzati->trigger();
        QVERIFY(fs::is_regular_file(geo + "RISU.GEO"));
        const std::string risu = Leggi(geo + "RISU.GEO");
        QVERIFY(!risu.empty());

        // A settlement combination taken away: the settlements are cleared.
        CaselleCombinazioni caselle = CaselleDaModello();
        const auto spuntata = std::find(caselle.cedimenti.begin(), caselle.cedimenti.end(), true);
        QVERIFY(spuntata != caselle.cedimenti.end());
        *spuntata = false;
        QVERIFY(ConfermaCombinazioni(caselle.portanza, caselle.cedimenti).cedimentiAnnullati);
        QCOMPARE(Mod.FlagCedimentiSup, 0);
        QCOMPARE(Mod.FlagCedimentiPali, 0);

        registro.messaggi.clear();
        registro.risposte = {Risposta::Si, Risposta::Ok, Risposta::No};
        QVERIFY(finestre.Principale()->close());
        QVERIFY(registro.risposte.empty());
        QVERIFY(Leggi(geo + "RISU.GEO") == risu);
        QVERIFY(!Leggi(geo + "veri.geo").empty());
        QCOMPARE(registro.messaggi.size(), std::size_t{3});
        const std::string atteso =
                 "Il file dei risultati avanzati (" + geo +
                     "RISU.GEO) non \xC3\xA8 stato scritto: riporta i cedimenti, e non ci sono risultati dei "
                     "cedimenti. Il file gi\xC3\xA0 presente \xC3\xA8 rimasto com'era: riporta i cedimenti di un "
                     "calcolo precedente, che il prossimo avvio nel modo 4 (inter_winkiter) legger\xC3\xA0.";
        QVERIFY2(registro.messaggi[1].testo == atteso, registro.messaggi[1].testo.c_str());
        QVERIFY(registro.messaggi[1].icona == Icona::Avviso);
        QCOMPARE(EsitoDelProgramma(0), 0);

        ScollegaLavoro();
        LavoroIntegro();
        ImpostaMessaggi(nullptr);
    }

    // A stand-alone start on an archive that cannot be opened: after the
    // message the splash shows and closes by itself after 1.5 s, as at any
    // start, and the main window is there behind it.
    void splashClosesAfterAFailedOpen() {
        QTemporaryDir lavoro;
        QVERIFY(lavoro.isValid());
        RegistroMessaggi registro;
        registro.risposta = Risposta::Ok;
        ImpostaMessaggi(&registro);
        FinestreDesktop finestre;
        finestre.Collega();
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        Ris = Risultati{};
        // A splash still up after 10 s is closed here, so that the start
        // returns, and counted.
        bool vista = false, rimasta = false;
        QTimer guardia;
        guardia.setInterval(50);
        QElapsedTimer tempo;
        connect(&guardia, &QTimer::timeout, [&] {
            auto* splash = qobject_cast<VantoraForm4*>(QApplication::activeModalWidget());
            if (splash == nullptr) return;
            if (!vista) tempo.start();
            vista = true;
            if (tempo.elapsed() > 10000) {
                rimasta = true;
                splash->close();
            }
        });
        guardia.start();
        (void)Main((lavoro.path() + QStringLiteral("/missing.vtr")).toStdString());
        guardia.stop();
        QVERIFY2(!registro.messaggi.empty() &&
                     registro.messaggi.front().testo.find("missing.vtr") != std::string::npos,
                 "the failed open is said first");
        QVERIFY2(vista, "the splash was shown");
        QVERIFY2(!rimasta, "the splash stayed past 10 s");
        QVERIFY(finestre.Principale()->isVisible());
        QVERIFY(finestre.Principale()->close());
        ScollegaLavoro();
        LavoroIntegro();
        ImpostaMessaggi(nullptr);
    }

    // A short message whose title is longer than its text: the box is as
    // wide as its title bar needs.
    void shortMessageKeepsItsTitleWhole() {
        for (const char* t : {"Attenzione!", "Uscita dal programma"}) {
            const auto box = MessaggiQt::CreaFinestra(Messaggio{"No.", t, Icona::Avviso, Pulsanti::Ok}, nullptr);
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            QVERIFY2(box->width() >= MessaggiQt::LarghezzaPerTitolo(QString::fromUtf8(t)), t);
            box->hide();
        }
    }
};

QTEST_MAIN(UscitaTest)
#include "uscita_qtest.moc"
