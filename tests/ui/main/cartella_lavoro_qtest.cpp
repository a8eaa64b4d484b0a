// Where the files written for the job go after the job moved: "Salva File
// Risultati Avanzati" and the CSV export's folder proposal follow the
// archive the job was last opened from or saved to, through the main
// window's commands, in stand-alone use and in launch mode 3.
#include <QAction>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "app/run_calculation.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/services.h"
#include "present/window/altre_finestre.h"
#include "present/window/stato_finestra.h"
#include "report/results_text/esporta_csv.h"
#include "tests/support/cedimenti_senza_winkler.h"
#include "ui/main/finestre.h"
#include "ui/main/frm_main.h"
#include "ui/main/lavoro_qt.h"
#include "ui/widgets/ribbon.h"

using namespace vantora;
using namespace vantora::ui;
namespace test = vantora::test;
namespace fs = std::filesystem;

namespace {

constexpr Long kApri = 100, kSalva = 101, kSalvaConNome = 102, kEsportaCSV = 170, kRisultatiAvanzati = 1004;

// Every file under `radice`, by inode and size: a file written anew has a
// new inode (replaced by a rename) or a new size.
std::map<std::string, std::pair<ino_t, std::uintmax_t>> File(const fs::path& radice) {
    std::map<std::string, std::pair<ino_t, std::uintmax_t>> m;
    for (const auto& e : fs::recursive_directory_iterator(radice)) {
        if (!e.is_regular_file()) continue;
        struct stat st {};
        stat(e.path().c_str(), &st);
        m[fs::relative(e.path(), radice).generic_string()] = {st.st_ino, e.file_size()};
    }
    return m;
}

std::string Leggi(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

class CartellaLavoroTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("VANTORA_CONFIG_DIR", config_.path().toLocal8Bit());
        CollegaTuttiServizi();
    }
    void cleanupTestCase() { Serv() = Servizi{}; }

    // The job started (stand-alone on d1/job.vtr, beside another job's
    // "RISU.GEO"; or launched on Esempio_data/geo/), its bearing and
    // settlement runs done, then the commands in turn, each with its file
    // dialog's answer (relative to the temporary folder; "" for none): the
    // advanced-results file goes into `cartella`, the CSV export proposes
    // that folder's, and no other file is written. The command says where
    // its file went, in the program's language (`inglese`), naming it once.
    void advancedResultsBesideTheJob_data() {
        QTest::addColumn<QString>("avvio");  // "vtr" or "geot"
        QTest::addColumn<QList<int>>("comandi");
        QTest::addColumn<QStringList>("dialoghi");
        QTest::addColumn<QString>("cartella");  // where RISU.GEO goes
        QTest::addColumn<QStringList>("scritti");
        QTest::addColumn<QString>("lavoro");  // the job's archive at the end
        QTest::addColumn<bool>("inglese");
        const int apri = kApri, salva = kSalva, conNome = kSalvaConNome;
        QTest::newRow("stand-alone, nothing else") << "vtr" << QList<int>{} << QStringList{} << "d1"
                                                   << QStringList{"d1/RISU.GEO"} << "d1/job.vtr" << false;
        QTest::newRow("stand-alone, nothing else, in English")
            << "vtr" << QList<int>{} << QStringList{} << "d1" << QStringList{"d1/RISU.GEO"} << "d1/job.vtr" << true;
        QTest::newRow("stand-alone, Salva con Nome into d2")
            << "vtr" << QList<int>{conNome} << QStringList{"d2/job2.vtr"} << "d2"
            << QStringList{"d2/job2.vtr", "d2/RISU.GEO"} << "d2/job2.vtr" << false;
        QTest::newRow("stand-alone, Salva con Nome into d2, Salva")
            << "vtr" << QList<int>{conNome, salva} << QStringList{"d2/job2.vtr", ""} << "d2"
            << QStringList{"d2/job2.vtr", "d2/RISU.GEO"} << "d2/job2.vtr" << false;
        QTest::newRow("stand-alone, Salva con Nome into d2, Apri of a damaged d3/bad.vtr refused")
            << "vtr" << QList<int>{conNome, apri} << QStringList{"d2/job2.vtr", "d3/bad.vtr"} << "d2"
            << QStringList{"d2/job2.vtr", "d2/RISU.GEO"} << "d2/job2.vtr" << false;
        QTest::newRow("stand-alone, Apri of a damaged d3/bad.vtr refused")
            << "vtr" << QList<int>{apri} << QStringList{"d3/bad.vtr"} << "d1" << QStringList{"d1/RISU.GEO"}
            << "d1/job.vtr" << false;
        QTest::newRow("launch mode 3, not saved: the exchange folder at once")
            << "geot" << QList<int>{} << QStringList{} << "Esempio_data/geo"
            << QStringList{"Esempio_data/geo/RISU.GEO"} << "" << false;
        QTest::newRow("launch mode 3, not saved, in English: the exchange folder at once")
            << "geot" << QList<int>{} << QStringList{} << "Esempio_data/geo"
            << QStringList{"Esempio_data/geo/RISU.GEO"} << "" << true;
        QTest::newRow("launch mode 3, Salva con Nome into RisultatiGeo")
            << "geot" << QList<int>{conNome} << QStringList{"RisultatiGeo/Esempio.vtr"} << "RisultatiGeo"
            << QStringList{"RisultatiGeo/Esempio.vtr", "RisultatiGeo/RISU.GEO"} << "RisultatiGeo/Esempio.vtr"
            << false;
    }
    void advancedResultsBesideTheJob() {
        QFETCH(QString, avvio);
        QFETCH(QList<int>, comandi);
        QFETCH(QStringList, dialoghi);
        QFETCH(QString, cartella);
        QFETCH(QStringList, scritti);
        QFETCH(QString, lavoro);
        QFETCH(bool, inglese);

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const fs::path radice(tmp.path().toStdString());
        for (const char* d : {"d1", "d2", "d3", "RisultatiGeo"}) fs::create_directory(radice / d);
        fs::copy(VANTORA_SORGENTI "/data/examples/Esempio_data", radice / "Esempio_data", fs::copy_options::recursive);
        fs::copy_file(VANTORA_SORGENTI "/data/examples/Esempio.vtr", radice / "d1" / "job.vtr");
        // Another job's file beside the archive that is refused.
        std::ofstream(radice / "d3" / "RISU.GEO", std::ios::binary) << "another job's\r\n";
        std::ofstream(radice / "d3" / "bad.vtr", std::ios::binary) << "not an archive\r\n";

        RegistroMessaggi registro;
        registro.risposta = Risposta::No;  // "Vuoi salvare prima di aprire un altro lavoro?"
        ImpostaMessaggi(&registro);
        FinestreDesktop finestre;
        finestre.Collega();
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        SceltaFileScritta scelta;
        ImpostaSceltaFile(&scelta);
        const auto comando = [&finestre](Long id) {
            QAction* a = finestre.Principale()->CommandBars()->Azione(id);
            QVERIFY(a != nullptr);
            QVERIFY2(a->isEnabled(), qPrintable(QString::number(id)));
            a->trigger();
        };

        Ris = Risultati{};
        const std::string riga = avvio == "geot" ? "inter_geot" + (radice / "Esempio_data" / "geo").string() + "/"
                                                 : (radice / "d1" / "job.vtr").string();
        QVERIFY(Main(riga).ok());
        // The CSV export's window, cancelled: the folder it was given.
        const AltreFinestre altre = Altre();
        std::vector<std::string> proposte;
        Altre().MostraFormVelmora = [&proposte] {
            proposte.push_back(StatoFinestra().CartellaEsportaCSV);
            Mod.AnnullaOperazione = -1;
        };
        (void)CalcoliProgramma()[1]();
        (void)CalcoliProgramma()[2]();
        QCOMPARE(Mod.FlagCedimentiSup, 1);
        const auto prima = File(radice);

        for (int i = 0; i < comandi.size(); ++i) {
            if (!dialoghi[i].isEmpty()) scelta.risposte.push_back((radice / dialoghi[i].toStdString()).string());
            comando(comandi[i]);
            QVERIFY2(scelta.risposte.empty(), "the dialog was shown");
        }
        const std::string nome = lavoro.isEmpty() ? std::string("Esempio") : (radice / lavoro.toStdString()).string();
        QCOMPARE(Mod.NomeLavoro, nome);
        QCOMPARE(Mod.FlagCedimentiSup, 1);
        registro.messaggi.clear();
        Mod.LinguaInglese = inglese ? 1 : 0;
        comando(kRisultatiAvanzati);
        Mod.LinguaInglese = 0;
        const fs::path dove = radice / cartella.toStdString();
        QCOMPARE(registro.messaggi.size(), std::size_t(1));
        const std::string file = (dove / "RISU.GEO").string();
        QCOMPARE(registro.messaggi[0].testo,
                 (inglese ? "The advanced results file was written: "
                          : "Il file dei risultati avanzati \xC3\xA8 stato scritto: ") + file + ".");
        QCOMPARE(registro.messaggi[0].icona, Icona::Informazione);
        comando(kEsportaCSV);

        QVERIFY(!Leggi(dove / "RISU.GEO").empty());
        QStringList cambiati;
        for (const auto& [p, v] : File(radice))
            if (!prima.count(p) || prima.at(p) != v) cambiati << QString::fromStdString(p);
        cambiati.sort();
        scritti.sort();
        QCOMPARE(cambiati, scritti);
        QCOMPARE(proposte.size(), std::size_t(1));
        QCOMPARE(proposte[0], PropostaCartellaCSV(dove.string() + "/"));

        Altre() = altre;
        ImpostaSceltaFile(nullptr);
        ScollegaLavoro();
        LavoroIntegro();
        ImpostaMessaggi(nullptr);
    }

    // Outside the exchange folder "RISU.GEO" is an ordinary file of the
    // job: another user's "Risu.Geo" beside the job's archive (the file of
    // another job, copied from another system) stays byte for byte, and
    // "RISU.GEO" is written beside it as a new file of this user, the one
    // message naming where it went.
    void advancedResultsLeaveAFileOfOtherCase() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const fs::path d(tmp.path().toStdString());
        fs::copy_file(VANTORA_SORGENTI "/data/examples/Esempio.vtr", d / "job.vtr");
        const std::string altro = "//Versione\r\n 1 \r\n[un altro lavoro]\r\n";
        std::ofstream(d / "Risu.Geo", std::ios::binary) << altro;
        // Another user's, when this test may give it away.
        if (geteuid() == 0) QCOMPARE(chown((d / "Risu.Geo").c_str(), 65534, 65534), 0);
        fs::permissions(d / "Risu.Geo", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                            fs::perms::others_read);
        struct stat prima {};
        QCOMPARE(stat((d / "Risu.Geo").c_str(), &prima), 0);

        RegistroMessaggi registro;
        ImpostaMessaggi(&registro);
        FinestreDesktop finestre;
        finestre.Collega();
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        Ris = Risultati{};
        QVERIFY(Main((d / "job.vtr").string()).ok());
        (void)CalcoliProgramma()[1]();
        (void)CalcoliProgramma()[2]();
        QCOMPARE(Mod.FlagCedimentiSup, 1);
        registro.messaggi.clear();
        QAction* a = finestre.Principale()->CommandBars()->Azione(kRisultatiAvanzati);
        QVERIFY(a != nullptr);
        a->trigger();

        QCOMPARE(registro.messaggi.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(registro.messaggi[0].testo),
                 QString::fromStdString("Il file dei risultati avanzati \xC3\xA8 stato scritto: " +
                                        (d / "RISU.GEO").string() + "."));
        QCOMPARE(Leggi(d / "Risu.Geo"), altro);
        struct stat dopo {};
        QCOMPARE(stat((d / "Risu.Geo").c_str(), &dopo), 0);
        QCOMPARE(dopo.st_ino, prima.st_ino);
        QCOMPARE(dopo.st_uid, prima.st_uid);
        QCOMPARE(dopo.st_mode, prima.st_mode);
        const std::string scritto = Leggi(d / "RISU.GEO");
        QVERIFY(scritto.rfind("//Versione\r\n", 0) == 0);
        QVERIFY(scritto != altro);
        struct stat nuovo {};
        QCOMPARE(stat((d / "RISU.GEO").c_str(), &nuovo), 0);
        QCOMPARE(nuovo.st_uid, geteuid());
        QVERIFY(nuovo.st_ino != prima.st_ino);

        ScollegaLavoro();
        LavoroIntegro();
        ImpostaMessaggi(nullptr);
    }

    // Settlements computed in no combination valid for the Winkler constants
    // (launch mode 3 on the example job under the 2008 code, whose only
    // settlement combination is then the SLD one): "Salva File Risultati
    // Avanzati" writes nothing and says so, naming the file, in the
    // program's language, as a warning; no file appears, and one already
    // there stays byte for byte.
    void advancedResultsWithNothingToWrite_data() {
        QTest::addColumn<bool>("inglese");
        QTest::addColumn<bool>("presente");  // a RISU.GEO of an earlier pass there
        QTest::newRow("Italian") << false << false;
        QTest::newRow("Italian, an earlier RISU.GEO") << false << true;
        QTest::newRow("English") << true << false;
        QTest::newRow("English, an earlier RISU.GEO") << true << true;
    }
    void advancedResultsWithNothingToWrite() {
        QFETCH(bool, inglese);
        QFETCH(bool, presente);

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const fs::path radice(tmp.path().toStdString());
        fs::copy(VANTORA_SORGENTI "/data/examples/Esempio_data", radice / "Esempio_data", fs::copy_options::recursive);
        const fs::path geo = radice / "Esempio_data" / "geo";
        QVERIFY(test::CedimentiSoloInCombinazioniSenzaWinkler(geo / "geot.geo"));
        const std::string precedente = "//Versione\r\n 1 \r\n[passo precedente]\r\n";
        if (presente) std::ofstream(geo / "RISU.GEO", std::ios::binary) << precedente;

        RegistroMessaggi registro;
        ImpostaMessaggi(&registro);
        FinestreDesktop finestre;
        finestre.Collega();
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        Ris = Risultati{};
        QVERIFY(Main("inter_geot" + geo.string() + "/").ok());
        (void)CalcoliProgramma()[1]();
        (void)CalcoliProgramma()[2]();
        QCOMPARE(Mod.FlagCedimentiSup, 1);
        QCOMPARE(Mod.NumCmbCedimenti, Long(1));
        const auto prima = File(radice);
        registro.messaggi.clear();
        Mod.LinguaInglese = inglese ? 1 : 0;
        QAction* a = finestre.Principale()->CommandBars()->Azione(kRisultatiAvanzati);
        QVERIFY(a != nullptr);
        QVERIFY(a->isEnabled());
        a->trigger();
        Mod.LinguaInglese = 0;

        const std::string risu = geo.string() + "/RISU.GEO";
        const std::string atteso =
            inglese ? "The advanced results file (" + risu +
                          ") was not written: it carries the settlements of the combinations valid for the Winkler "
                          "constants, and none of the settlement combinations is." +
                          (presente ? " The file already there was left as it was." : "")
                    : "Il file dei risultati avanzati (" + risu +
                          ") non \xC3\xA8 stato scritto: riporta i cedimenti delle combinazioni valide per le costanti "
                          "di Winkler, e nessuna delle combinazioni dei cedimenti lo \xC3\xA8." +
                          (presente ? " Il file gi\xC3\xA0 presente \xC3\xA8 rimasto com'era." : "");
        QCOMPARE(registro.messaggi.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(registro.messaggi[0].testo), QString::fromStdString(atteso));
        QCOMPARE(registro.messaggi[0].icona, Icona::Avviso);
        QVERIFY(File(radice) == prima);
        QCOMPARE(fs::exists(risu), presente);
        if (presente) {
            QCOMPARE(Leggi(risu), precedente);
        }

        ScollegaLavoro();
        LavoroIntegro();
        ImpostaMessaggi(nullptr);
    }
};

QTEST_MAIN(CartellaLavoroTest)
#include "cartella_lavoro_qtest.moc"
