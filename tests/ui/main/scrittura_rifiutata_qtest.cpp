// A save refused by the system through the main window's commands: "Salva"
// and "Salva con Nome" on a full disk (the refusal asked of the file layer)
// or beyond the file-size limit keep the job in memory, its title and its
// archive as they were, name the file with the system's reason and leave no
// temporary file.
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/startup.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/platform/rifiuto_scritture.h"
#include "core/services.h"
#include "present/window/esegui.h"
#include "present/window/stato_finestra.h"
#include "tests/support/limite_file.h"
#include "ui/main/finestre.h"
#include "ui/main/frm_main.h"
#include "ui/main/lavoro_qt.h"

using namespace vantora;
using namespace vantora::ui;
namespace fs = std::filesystem;

namespace {

constexpr Long kSalva = 101, kSalvaConNome = 102;

std::string Leggi(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Dati(const char* nome) {
    return qEnvironmentVariable("VANTORA_TEST_DATA").toStdString() + "/archive/" + nome;
}

}  // namespace

class ScritturaRifiutataTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("VANTORA_CONFIG_DIR", config_.path().toLocal8Bit());
        CollegaTuttiServizi();
    }
    void cleanupTestCase() { Serv() = Servizi{}; }

    void saveRefusedKeepsTheJob_data() {
        QTest::addColumn<int>("comando");
        QTest::addColumn<int>("errore");      // asked of the layer; 0: a real file-size limit
        QTest::addColumn<QString>("motivo");
        QTest::newRow("Salva, disk full") << int(kSalva) << ENOSPC << "spazio su disco esaurito";
        QTest::newRow("Salva con Nome over another archive, disk full")
            << int(kSalvaConNome) << ENOSPC << "spazio su disco esaurito";
        QTest::newRow("Salva con Nome, size limit") << int(kSalvaConNome) << EFBIG << "file troppo grande";
        QTest::newRow("Salva, the system's size limit") << int(kSalva) << 0 << "file troppo grande";
    }
    void saveRefusedKeepsTheJob() {
        QFETCH(int, comando);
        QFETCH(int, errore);
        QFETCH(QString, motivo);

        QTemporaryDir d;
        QVERIFY(d.isValid());
        const std::string ponte = d.path().toStdString() + "/ponte.vtr";
        const std::string altro = d.path().toStdString() + "/altro.vtr";
        fs::copy_file(Dati("v20_completo.vtr"), ponte);
        fs::copy_file(Dati("v20_id_stratigrafie_3_7.vtr"), altro);
        const std::string primaPonte = Leggi(ponte), primaAltro = Leggi(altro);

        RegistroMessaggi registro;
        SceltaFileScritta scelta;
        FinestreDesktop finestre;
        ImpostaMessaggi(&registro);
        finestre.Collega();
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        ImpostaSceltaFile(&scelta);
        Mod.LinguaInglese = 0;
        QVERIFY(Main(ponte).ok());
        // The job as the user left it: an edit, results shown.
        Mod.Elementi[1].Nome = "MODIFICATO";
        finestre.Principale()->Ridisponi();
        const QString titolo = finestre.Principale()->windowTitle();
        const Long elementi = Mod.NumElementi;
        const Integer portanza = Mod.FlagPortanzaSup;

        registro.messaggi.clear();
        if (comando == kSalvaConNome) scelta.risposte.push_back(altro);
        const std::string bersaglio = comando == kSalvaConNome ? altro : ponte;
        {
            std::optional<test::LimiteDimensioneFile> limite;
            if (errore != 0) {
                RifiutaEnnesimaScrittura(1, errore);
            } else {
                limite.emplace(4096);
                QVERIFY(limite->attivo());
            }
            Esegui(comando);
        }
        RifiutaEnnesimaScrittura(0, 0);

        // One message naming the file and the system's reason.
        QCOMPARE(registro.messaggi.size(), std::size_t(1));
        QCOMPARE(registro.messaggi.front().testo, "Dati non salvati.\r\r" + bersaglio + ": scrittura non riuscita (" +
                                                      motivo.toStdString() + ")");
        // The job in memory and the window as they were.
        QCOMPARE(Mod.Elementi[1].Nome.rifilato(), std::string("MODIFICATO"));
        QCOMPARE(Mod.NumElementi, elementi);
        QCOMPARE(Mod.FlagPortanzaSup, portanza);
        QCOMPARE(Mod.NomeLavoro, ponte);
        QCOMPARE(finestre.Principale()->windowTitle(), titolo);
        // Both archives byte for byte, no temporary file.
        QVERIFY(Leggi(ponte) == primaPonte);
        QVERIFY(Leggi(altro) == primaAltro);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

        // With room again the same command saves.
        registro.messaggi.clear();
        if (comando == kSalvaConNome) scelta.risposte.push_back(altro);
        Esegui(comando);
        QVERIFY(registro.messaggi.empty());
        QVERIFY(Leggi(bersaglio) != (comando == kSalvaConNome ? primaAltro : primaPonte));

        ScollegaLavoro();
        ImpostaMessaggi(nullptr);
    }
};

QTEST_MAIN(ScritturaRifiutataTest)
#include "scrittura_rifiutata_qtest.moc"
