// The refusals of a write with the program in English, through the main
// window's commands: a picture export over a read-only file, a save onto a
// read-only archive, a CSV export onto a read-only file, a report that may
// not replace its file, the hand-back of launch mode 3 onto a read-only
// file. Every message that names the refused file is in English alone and
// names it once; the file is left as it was.
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/run_calculation.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "present/report/finestre_relazione.h"
#include "present/window/altre_finestre.h"
#include "present/window/esegui.h"
#include "present/window/stato_finestra.h"
#include "ui/main/finestre.h"
#include "ui/main/frm_main.h"
#include "ui/main/lavoro_qt.h"

using namespace vantora;
using namespace vantora::ui;
namespace fs = std::filesystem;

namespace {

constexpr Long kSalva = 101, kSalvaConNome = 102, kEsportaImmagini = 167, kEsportaCSV = 170;

// Reads in binary so that line ends compare as stored. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string Leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file nobody may write (the administrator included, as the program
// sees it).
void SolaLettura(const fs::path& p) {
    // An existing file keeps its content, so an archive can still be opened after it is locked;
    // only a missing one gets the placeholder line. The temporary stream closes at the end of the
    // statement, before the permissions change.
    if (!fs::exists(p)) std::ofstream(p, std::ios::binary) << "VECCHIO\r\n";
    // With no option given, the call replaces the whole permission set, so every write bit goes.
    fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// Counts without overlap, as each search resumes past the previous match: "aa" in "aaaa" is found
// at 0 and 2, giving 2. `parte` must not be empty, or the search would never advance.
std::size_t Occorrenze(const std::string& testo, const std::string& parte) {
    std::size_t n = 0;
    for (std::size_t k = testo.find(parte); k != std::string::npos; k = testo.find(parte, k + parte.size())) ++n;
    return n;
}

// Words of the program's Italian messages, none of which an English one
// holds.
const char* const kItaliano[] = {"Impossibile", "non ", "\xC3\xA8", "\xC3\xA0", "salvat",   "scrittura",
                                 "sostituit",   "cartella", "permesso", "sola lettura", "Dati ", "Attenzione",
                                 "immagine",    "riuscit"};

}  // namespace

// The configuration folder and the services are shared by all rows; the job files, windows and
// message register are built anew in each row.
class RifiutiInIngleseTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("VANTORA_CONFIG_DIR", config_.path().toLocal8Bit());
        // Written and closed here, before any row calls Main; the row's check of LinguaInglese
        // shows that the setting took effect.
        std::ofstream(config_.path().toStdString() + "/registry.ini", std::ios::binary)
            << "[Software\\Quellix\\Strutix\\Settings]\r\nLanguage=dword:00000002\r\n";
        CollegaTuttiServizi();
    }
    void cleanupTestCase() { Serv() = Servizi{}; }

    void refusalsAreInEnglishAndNameTheFileOnce_data() {
        QTest::addColumn<QString>("caso");
        // The row names also select the case: the test branches on how they begin. A new name that
        // matches no branch falls into the last one, the hand-back.
        for (const char* c : {"picture export over a read-only file", "Salva onto a read-only archive",
                              "Salva con Nome onto a read-only archive", "CSV export onto a read-only file",
                              "report save onto a read-only file", "hand-back onto a read-only stra.geo"})
            QTest::newRow(c) << QString::fromUtf8(c);
    }
    void refusalsAreInEnglishAndNameTheFileOnce() {
        QFETCH(QString, caso);
        const std::string c = caso.toStdString();

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const fs::path d(tmp.path().toStdString());
        // Every row works on copies, so locking a file never touches the examples in the source
        // tree.
        fs::copy(VANTORA_SORGENTI "/data/examples/Esempio_data", d / "Esempio_data", fs::copy_options::recursive);
        fs::copy_file(VANTORA_SORGENTI "/data/examples/Esempio.vtr", d / "ponte.vtr");
        fs::create_directory(d / "csv");

        RegistroMessaggi registro;
        registro.risposta = Risposta::No;
        ImpostaMessaggi(&registro);
        FinestreDesktop finestre;
        finestre.Collega();
        // The lambda holds a reference to the local `finestre`, so it must be disconnected before
        // the row ends.
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        SceltaFileScritta scelta;
        SceltaFile* sceltaPrima = &SceltaInUso();
        ImpostaSceltaFile(&scelta);
        // A copy, since the CSV case replaces one of these functions with a lambda that refers to
        // the local `d`.
        const AltreFinestre altre = Altre();

        // `rfind` with position 0 tests only the start of the string. The hand-back case alone
        // starts from a job folder; the others open the copied archive.
        const bool lancio = c.rfind("hand-back", 0) == 0;
        QVERIFY(Main(lancio ? "inter_geot" + (d / "Esempio_data" / "geo").string() + "/" : (d / "ponte.vtr").string())
                    .ok());
        QCOMPARE(Mod.LinguaInglese, Integer(1));
        (void)CalcoliProgramma()[1]();
        QCOMPARE(Mod.FlagPortanzaSup, Integer(1));
        // Drops whatever start-up and the calculation reported, so that the checks below see only
        // the messages of the refused command.
        registro.messaggi.clear();

        fs::path rifiutato;
        if (c.rfind("picture", 0) == 0) {
            rifiutato = d / "Imm_001.jpg";
            SolaLettura(rifiutato);
            scelta.risposte.push_back(rifiutato.string());
            Esegui(kEsportaImmagini);
        } else if (c.rfind("Salva onto", 0) == 0) {
            rifiutato = d / "ponte.vtr";
            SolaLettura(rifiutato);
            Esegui(kSalva);
        } else if (c.rfind("Salva con Nome", 0) == 0) {
            rifiutato = d / "altro.vtr";
            fs::copy_file(d / "ponte.vtr", rifiutato);
            SolaLettura(rifiutato);
            scelta.risposte.push_back(rifiutato.string());
            Esegui(kSalvaConNome);
        } else if (c.rfind("CSV", 0) == 0) {
            rifiutato = d / "csv" / "F1_GEO_SUP.csv";
            SolaLettura(rifiutato);
            // Takes the place of the window the command would show: it sets the destination
            // folder, with its closing slash, and leaves the operation not cancelled.
            Altre().MostraFormVelmora = [&d] {
                StatoFinestra().CartellaEsportaCSV = (d / "csv").string() + "/";
                Mod.AnnullaOperazione = 0;
            };
            Esegui(kEsportaCSV);
        } else if (c.rfind("report", 0) == 0) {
            // The report window's Salva, its dialog answered.
            rifiutato = d / "relazione.rtf";
            SolaLettura(rifiutato);
            scelta.risposte.push_back(rifiutato.string());
            // Called directly with a minimal document instead of through Esegui; it has to return
            // false.
            QVERIFY(!ComandoSalvaRelazione(DialogoComune(), 0, "{\\rtf1 }"));
        } else {
            // The exit's hand-back: "Si vogliono salvare?" Yes, the archive
            // offered then declined.
            rifiutato = d / "Esempio_data" / "geo" / "stra.geo";
            SolaLettura(rifiutato);
            registro.risposte = {Risposta::Si, Risposta::No};
            finestre.Principale()->close();
        }
        const std::string prima = Leggi(rifiutato);

        std::vector<std::string> nominano;
        for (const Messaggio& m : registro.messaggi)
            if (m.testo.find(rifiutato.string()) != std::string::npos) nominano.push_back(m.testo);
        // All the texts are gathered so that a failure shows what was said when no message names
        // the file.
        QString tutti;
        for (const Messaggio& m : registro.messaggi) tutti += QString::fromStdString(m.testo) + "\n--\n";
        QVERIFY2(!nominano.empty(), qPrintable(tutti));
        for (const std::string& t : nominano) {
            QVERIFY2(Occorrenze(t, rifiutato.string()) == 1, t.c_str());
            // The search is case-sensitive and covers the path inside the message too, so a target
            // file or folder must not contain any of these words.
            for (const char* parola : kItaliano) QVERIFY2(t.find(parola) == std::string::npos, (parola + (": " + t)).c_str());
        }
        QCOMPARE(Leggi(rifiutato), prima);

        // From here the globals let go of this row's local objects, which would otherwise be left
        // dangling for the next row.
        Altre() = altre;
        ImpostaSceltaFile(sceltaPrima);
        ScollegaLavoro();
        LavoroIntegro();
        ImpostaMessaggi(nullptr);
        // Gives the owner write access again before `tmp` removes its folder, since some platforms
        // do not delete read-only files.
        for (const auto& e : fs::recursive_directory_iterator(d))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
    }
};

QTEST_MAIN(RifiutiInIngleseTest)
#include "rifiuti_in_inglese_qtest.moc"
