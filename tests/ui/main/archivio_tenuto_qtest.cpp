// The desktop's own writers that are not the archive's save (the report
// window's Salva and "Salva CSV Coefficienti", the picture export, the CSV
// export) given the job's archive or an archive another program holds, by
// its name or through a link: refused, the message naming the file and why
// in the program's language, the archive byte for byte and still held. The
// report window's writers given an archive another program holds with a
// POSIX lock (lockf), or a text file another program holds a flock on, say
// what they found.
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/run_calculation.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "present/report/finestre_relazione.h"
#include "present/window/altre_finestre.h"
#include "present/window/esegui.h"
#include "present/window/stato_finestra.h"
#include "tests/support/cartella_tenuta.h"
#include "ui/main/finestre.h"
#include "ui/main/frm_main.h"
#include "ui/main/lavoro_qt.h"

using namespace vantora;
using namespace vantora::ui;
namespace fs = std::filesystem;

namespace {

// Command numbers passed to Esegui for the two exports that this test starts as a command instead
// of calling a writer function.
constexpr Long kEsportaImmagini = 167, kEsportaCSV = 170;

// Reads in binary so that line ends such as the "\r\n" of testo.txt are compared as stored. A file
// that cannot be opened gives an empty string.
std::string Leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// The configuration folder and the services wired in initTestCase serve all rows, while each row
// builds its own job folder, message recorder and file chooser and unhooks them at its end.
class ArchivioTenutoTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        // Set before the services are wired and any job is opened, so that the configuration
        // folder is the temporary one from the start.
        qputenv("VANTORA_CONFIG_DIR", config_.path().toLocal8Bit());
        CollegaTuttiServizi();
    }
    void cleanupTestCase() { Serv() = Servizi{}; }

    void writersLeaveAHeldArchive_data() {
        QTest::addColumn<QString>("scrittore");
        // The job's archive ("lavoro"), an archive another Vantora program
        // holds ("vantora"), an archive another program holds with lockf
        // ("lockf"), a text file another program holds a flock on ("testo").
        QTest::addColumn<QString>("detentore");
        QTest::addColumn<int>("inglese");
        // Gives 24 rows: in each language, four writers for "lavoro", four for "vantora", and two
        // each for "lockf" and "testo".
        for (const int inglese : {0, 1})
            for (const char* detentore : {"lavoro", "vantora", "lockf", "testo"})
                for (const char* s : {"report", "coefficients", "picture", "CSV export"}) {
                    const std::string chi = detentore;
                    const bool finestraDellaRelazione = std::string(s) == "report" || std::string(s) == "coefficients";
                    // The picture and CSV exports run only against the job's archive and the one
                    // held by "vantora".
                    if ((chi == "lockf" || chi == "testo") && !finestraDellaRelazione) continue;
                    QTest::newRow(qPrintable(
                        QString("%1, %2, %3").arg(s).arg(detentore).arg(inglese ? "English" : "Italian")))
                        << QString(s) << QString(detentore) << inglese;
                }
    }
    void writersLeaveAHeldArchive() {
        QFETCH(QString, scrittore);
        QFETCH(QString, detentore);
        QFETCH(int, inglese);
        const std::string chi = detentore.toStdString();
        const bool lavoro = chi == "lavoro";

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const fs::path d(tmp.path().toStdString());
        // Both archives are copies of the same example, so what sets them apart is who holds them:
        // ponte.vtr is opened as the job, altro.vtr is left for the other process.
        fs::copy_file(VANTORA_SORGENTI "/data/examples/Esempio.vtr", d / "ponte.vtr");
        fs::copy_file(VANTORA_SORGENTI "/data/examples/Esempio.vtr", d / "altro.vtr");
        {
            std::ofstream testo(d / "testo.txt", std::ios::binary);
            testo << "testo\r\n";
        }
        const fs::path archivio = d / (lavoro ? "ponte.vtr" : chi == "testo" ? "testo.txt" : "altro.vtr");
        fs::create_directory(d / "csv");

        RegistroMessaggi registro;
        // The recorder's answer to questions, set before the job is opened and calculated so that
        // no box waits for a user.
        registro.risposta = Risposta::No;
        ImpostaMessaggi(&registro);
        FinestreDesktop finestre;
        finestre.Collega();
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        SceltaFileScritta scelta;
        // The chooser in use is remembered because the scripted one is a local and must be
        // replaced before it goes out of scope.
        SceltaFile* sceltaPrima = &SceltaInUso();
        ImpostaSceltaFile(&scelta);
        // A copy, not a reference: the CSV branch overwrites one of these functions and the end of
        // the test puts the whole set back.
        const AltreFinestre altre = Altre();

        QVERIFY(Main((d / "ponte.vtr").string()).ok());
        // Set after the job is opened, so that opening it cannot change the language the row asks
        // for.
        Mod.LinguaInglese = inglese;
        (void)CalcoliProgramma()[1]();
        // Shows that the calculation called directly above, without its window, ran to its result
        // before a writer is tried.
        QCOMPARE(Mod.FlagPortanzaSup, Integer(1));
        std::unique_ptr<test::ProcessoCheTiene> altro;
        // In the "lavoro" rows no other process is started; the hold under test is the one this
        // program has on its open job.
        if (!lavoro) {
            const bool conLockf = chi == "lockf";
            altro = std::make_unique<test::ProcessoCheTiene>([archivio, conLockf] {
                // lockf needs a descriptor open for writing, while flock accepts a read-only one.
                // The descriptor is left open on purpose, since closing it would drop the lock.
                const int fd = open(archivio.c_str(), (conLockf ? O_RDWR : O_RDONLY) | O_CLOEXEC);
                // Both calls fail at once instead of waiting when the lock is taken. The length 0
                // makes lockf cover the file from its start to its end, however far it grows.
                return fd >= 0 && (conLockf ? lockf(fd, F_TLOCK, 0) : flock(fd, LOCK_EX | LOCK_NB)) == 0;
            });
            QVERIFY(altro->Preso());
        }
        // Taken once the hold is in place and just before the writer runs, so a later difference
        // can only come from what follows.
        const std::string prima = Leggi(archivio);
        // Drops what opening and calculating reported, so that only the writer's own messages can
        // satisfy the check below.
        registro.messaggi.clear();

        // The name the writer is given: the archive itself, or a link to it
        // where the writer names its file itself.
        fs::path nominato = archivio;
        const std::string s = scrittore.toStdString();
        if (s == "report") {
            // Queues the archive's path as the file the user picks in the save dialog.
            scelta.risposte.push_back(nominato.string());
            QVERIFY(!ComandoSalvaRelazione(DialogoComune(), 0, "{\\rtf1 }"));
        } else if (s == "coefficients") {
            scelta.risposte.push_back(nominato.string());
            QVERIFY(!ComandoSalvaCoefficienti(DialogoComune()));
        } else if (s == "picture") {
            nominato = d / "Imm_001.jpg";
            // Writing through this link would reach the archive. Since nominato is now the link,
            // the message has to name the link and not its target.
            fs::create_symlink(archivio, nominato);
            scelta.risposte.push_back(nominato.string());
            Esegui(kEsportaImmagini);
        } else {
            nominato = d / "csv" / "F1_GEO_SUP.csv";
            fs::create_symlink(archivio, nominato);
            // Stands in for the window that asks for the folder: it sets the folder and clears the
            // cancel flag, as if the user had accepted. The link in that folder bears a name the
            // export uses itself.
            Altre().MostraFormVelmora = [&d] {
                StatoFinestra().CartellaEsportaCSV = (d / "csv").string() + "/";
                Mod.AnnullaOperazione = 0;
            };
            Esegui(kEsportaCSV);
        }
        // The expected text after the file name, with "vantora" as the last, default case. For
        // "testo" in English the message must contain the path of testo.txt followed directly by
        // ": the file is locked by another program and was not replaced".
        const std::string motivo =
            lavoro ? (inglese ? ": the file is the project archive of the job open in this program and was not replaced"
                              : ": il file \xC3\xA8 l'archivio del lavoro aperto in questo programma e non \xC3\xA8 "
                                "stato sostituito")
            : chi == "lockf"
                ? (inglese ? ": the file is a project archive locked by another program and was not replaced"
                           : ": il file \xC3\xA8 un archivio di progetto bloccato da un altro programma e non "
                             "\xC3\xA8 stato sostituito")
            : chi == "testo"
                ? (inglese ? ": the file is locked by another program and was not replaced"
                           : ": il file \xC3\xA8 bloccato da un altro programma e non \xC3\xA8 stato sostituito")
                : (inglese ? ": the file is a project archive in use by another Vantora program and was not "
                             "replaced"
                           : ": il file \xC3\xA8 un archivio di progetto in uso da un altro programma Vantora e non "
                             "\xC3\xA8 stato sostituito");
        QString tutti;
        bool detto = false;
        // One matching message is enough; the texts of all of them are gathered so that a failure
        // prints what was said instead.
        for (const Messaggio& m : registro.messaggi) {
            tutti += QString::fromStdString(m.testo) + "\n--\n";
            if (m.testo.find(nominato.string() + motivo) != std::string::npos) detto = true;
        }
        QVERIFY2(detto, qPrintable(tutti));
        QVERIFY(Leggi(archivio) == prima);
        // symlink_status does not follow links, so this fails if the archive's own name has become
        // a link or has vanished.
        QVERIFY(fs::is_regular_file(fs::symlink_status(archivio)));
        if (lavoro) {
            QVERIFY2(ArchivioTenuto(archivio.string()), "the job's archive is still held");
        } else if (chi != "lockf") {
            // The "lockf" rows skip this check and rely on the unchanged contents.
            QVERIFY2(test::Detentore(archivio) > 0, "the other program's hold stays");
        }

        // Ends the other process's hold first; the hooks are then undone while the recorder,
        // chooser and windows they refer to still exist, because these are locals of this
        // function.
        altro.reset();
        Altre() = altre;
        ImpostaSceltaFile(sceltaPrima);
        ScollegaLavoro();
        LavoroIntegro();
        TieniSoloArchivio(std::string());
        ImpostaMessaggi(nullptr);
    }
};

// Supplies main with the Qt application object. The .moc include after it is needed because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(ArchivioTenutoTest)
#include "archivio_tenuto_qtest.moc"
