// The questions that keep the job and its archive from being replaced
// unasked, through the main window's commands: "Salva" (and "Salva con
// Nome", and the exit's save) over the archive the job was read from
// damaged, and "Apri" over a loaded job; "Apri" and "Salva con Nome" on an
// archive that another program holds.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/startup.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "present/window/esegui.h"
#include "present/window/stato_finestra.h"
#include "ui/main/finestre.h"
#include "ui/main/frm_main.h"
#include "ui/main/lavoro_qt.h"
#include "ui/widgets/messaggi_qt.h"
#include "tests/support/cartella_tenuta.h"
#include "tests/ui/main/sessione_desktop.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;
namespace fs = std::filesystem;

namespace {

constexpr Long kApri = 100, kSalva = 101, kSalvaConNome = 102;
constexpr int kEsci = kChiudiFinestra;


std::string Dati(const QString& nome) {
    return qEnvironmentVariable("VANTORA_TEST_DATA").toStdString() + "/archive/" + nome.toStdString();
}

// A copy of a fixture archive in `cartella`, under its own name.
std::string Copia(const QTemporaryDir& cartella, const QString& nome) {
    const std::string destinazione = (cartella.path() + QLatin1Char('/') + nome).toStdString();
    fs::copy_file(Dati(nome), destinazione);
    return destinazione;
}

// The main window of a stand-alone start on `archivio`, its messages
// recorded and its file dialog scripted.
struct Sessione : SessioneDesktop {
    using SessioneDesktop::SessioneDesktop;
    // The next messages and dialog answers only.
    void Risposte(const QList<int>& risposte, const QStringList& file, const QString& cartella,
                  const std::map<QString, std::string>& nomi) {
        registro.messaggi.clear();
        registro.risposte.clear();
        for (const int r : risposte) registro.risposte.push_back(Risposta(r));
        scelta.richieste.clear();
        scelta.risposte.clear();
        for (const QString& f : file) {
            const auto n = nomi.find(f);
            scelta.risposte.push_back(n != nomi.end() ? n->second : (cartella + QLatin1Char('/') + f).toStdString());
        }
    }
};

// Another Vantora program holding `archivio` (a process of its own, that
// lets go of nothing this one holds), until it is killed.
struct AltroProgramma : vantora::test::ProcessoCheTiene {
    explicit AltroProgramma(const std::string& archivio)
        : ProcessoCheTiene([archivio] {
              TieniSoloArchivio(std::string());  // the holds of the test's process are not its own
              return PrendiArchivio(archivio) == PresaArchivio::Presa;
          }) {}
};

}  // namespace

class DomandeLavoroTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("VANTORA_CONFIG_DIR", config_.path().toLocal8Bit());
        CollegaTuttiServizi();
    }
    void cleanupTestCase() { Serv() = Servizi{}; }

    // A job read from a damaged archive, saved by each command that can
    // write over that file: the file is written only on the user's Yes;
    // declining leaves it byte for byte, No saves through the dialog under
    // another name.
    void saveOverDamagedReadAsks_data() {
        QTest::addColumn<QString>("guasto");      // fixture the job is read from
        QTest::addColumn<bool>("allAvvio");       // given at the start, else opened with Apri
        QTest::addColumn<int>("comando");
        QTest::addColumn<QStringList>("dialogo");  // answers of the save dialog
        QTest::addColumn<QList<int>>("risposte");
        QTest::addColumn<int>("domande");          // damage questions asked
        QTest::addColumn<QString>("scritto");      // "", "guasto" or "altro.vtr"
        const int si = int(Risposta::Si), no = int(Risposta::No), annulla = int(Risposta::Annulla);
        const QString risultati = QStringLiteral("risultati_riga_illeggibile.vtr");
        const QString staffe = QStringLiteral("staffe_tagliate.vtr");
        const QStringList niente;
        QTest::newRow("Salva, Annulla") << risultati << false << int(kSalva) << niente << QList<int>{annulla} << 1 << "";
        QTest::newRow("Salva, No, another name")
            << risultati << false << int(kSalva) << QStringList{"altro.vtr"} << QList<int>{no} << 1 << "altro.vtr";
        QTest::newRow("Salva, No, the same file again, Annulla")
            << risultati << false << int(kSalva) << QStringList{"guasto"} << QList<int>{no, annulla} << 2 << "";
        QTest::newRow("Salva, No, dialog cancelled")
            << risultati << false << int(kSalva) << niente << QList<int>{no} << 1 << "";
        QTest::newRow("Salva, Yes") << risultati << false << int(kSalva) << niente << QList<int>{si} << 1 << "guasto";
        QTest::newRow("Salva con Nome onto it, Annulla")
            << risultati << false << int(kSalvaConNome) << QStringList{"guasto"} << QList<int>{annulla} << 1 << "";
        QTest::newRow("Salva con Nome onto it by another path, No, another name")
            << risultati << false << int(kSalvaConNome) << QStringList{"giro", "altro.vtr"} << QList<int>{no} << 1
            << "altro.vtr";
        QTest::newRow("Salva con Nome elsewhere")
            << risultati << false << int(kSalvaConNome) << QStringList{"altro.vtr"} << QList<int>{} << 0 << "altro.vtr";
        QTest::newRow("read at the start, Salva, Annulla")
            << risultati << true << int(kSalva) << niente << QList<int>{annulla} << 1 << "";
        QTest::newRow("stirrups cut, Salva, Annulla")
            << staffe << false << int(kSalva) << niente << QList<int>{annulla} << 1 << "";
        QTest::newRow("stirrups cut at the start, Salva, Yes")
            << staffe << true << int(kSalva) << niente << QList<int>{si} << 1 << "guasto";
        // "Vuoi salvare prima di uscire?" answered Yes, then the dialog.
        QTest::newRow("exit, Yes, onto it, Annulla")
            << risultati << false << kEsci << QStringList{"guasto"} << QList<int>{si, annulla} << 1 << "";
        QTest::newRow("exit, Yes, onto it, No, another name")
            << risultati << false << kEsci << QStringList{"guasto", "altro.vtr"} << QList<int>{si, no} << 1
            << "altro.vtr";
    }
    void saveOverDamagedReadAsks() {
        QFETCH(QString, guasto);
        QFETCH(bool, allAvvio);
        QFETCH(int, comando);
        QFETCH(QStringList, dialogo);
        QFETCH(QList<int>, risposte);
        QFETCH(int, domande);
        QFETCH(QString, scritto);

        QTemporaryDir d;
        QVERIFY(d.isValid());
        QDir(d.path()).mkpath(QStringLiteral("sub"));
        const std::string intero = Copia(d, QStringLiteral("v20_completo.vtr"));
        const std::string danneggiato = Copia(d, guasto);
        const std::string prima = LeggiFile(danneggiato);
        const std::string altro = (d.path() + QStringLiteral("/altro.vtr")).toStdString();

        Sessione s(allAvvio ? danneggiato : intero);
        QVERIFY(s.avvio.ok());
        if (!allAvvio) {
            // "Apri" over the whole job: No to saving it first.
            s.Risposte({int(Risposta::No)}, {QStringLiteral("guasto")}, d.path(), {{"guasto", danneggiato}});
            s.Esegui(kApri);
            QCOMPARE(Mod.NomeLavoro, danneggiato);
        }
        QVERIFY(!s.registro.messaggi.empty());
        QVERIFY2(s.registro.messaggi.back().testo.find("Archivio danneggiato") != std::string::npos,
                 s.registro.messaggi.back().testo.c_str());
        QCOMPARE(Mod.FlagPortanzaSup, Integer(0));

        s.Risposte(risposte, dialogo, d.path(),
                   {{"guasto", danneggiato}, {"giro", d.path().toStdString() + "/sub/../" + guasto.toStdString()}});
        s.Esegui(comando);

        QVERIFY2(s.registro.risposte.empty(), "every answer was used");
        QVERIFY2(s.scelta.risposte.empty(), "every dialog was shown");
        const std::vector<Messaggio> chieste = s.Con(Pulsanti::SiNoAnnulla);
        QCOMPARE(int(chieste.size()), domande);
        for (const Messaggio& m : chieste) {
            // The file, the damage and what the save would drop.
            QVERIFY2(m.testo.find(guasto.toStdString()) != std::string::npos, m.testo.c_str());
            QVERIFY(m.testo.find("Archivio danneggiato") != std::string::npos);
            QVERIFY(m.testo.find("i risultati dei calcoli") != std::string::npos);
            QVERIFY(m.testo.find("NO - Salva con un altro nome") != std::string::npos);
            QCOMPARE(m.titolo, std::string("Attenzione!"));
        }
        if (scritto == "guasto") {
            QVERIFY(LeggiFile(danneggiato) != prima);
        } else {
            QVERIFY2(LeggiFile(danneggiato) == prima, "the damaged archive byte for byte");
        }
        QCOMPARE(fs::exists(altro), scritto == "altro.vtr");
        QVERIFY(s.Con(Pulsanti::Ok).empty() || s.Con(Pulsanti::Ok).front().testo.find("Dati non salvati") ==
                                                    std::string::npos);
        if (comando == kEsci) return;
        QCOMPARE(Mod.NomeLavoro, scritto == "altro.vtr" ? altro : danneggiato);

        // Once the job went elsewhere, or the user replaced the file, Salva
        // asks nothing more; while the file is as it was, it asks again.
        s.Risposte({int(Risposta::Annulla)}, {}, d.path(), {});
        s.Esegui(kSalva);
        QCOMPARE(s.Con(Pulsanti::SiNoAnnulla).size(), std::size_t(scritto.isEmpty() ? 1 : 0));
        if (scritto.isEmpty()) QVERIFY(LeggiFile(danneggiato) == prima);
    }

    // A whole archive is saved over itself without a question; opening a
    // whole archive after a damaged one forgets the damage.
    void wholeReadSavesUnasked() {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const std::string intero = Copia(d, QStringLiteral("v20_completo.vtr"));
        const std::string danneggiato = Copia(d, QStringLiteral("risultati_riga_illeggibile.vtr"));
        Sessione s(danneggiato);
        s.Risposte({int(Risposta::No)}, {QStringLiteral("v20_completo.vtr")}, d.path(), {});
        s.Esegui(kApri);
        QCOMPARE(Mod.NomeLavoro, intero);
        s.Risposte({}, {}, d.path(), {});
        s.Esegui(kSalva);
        QVERIFY(s.registro.messaggi.empty());
        QVERIFY(LeggiFile(intero) != LeggiFile(Dati(QStringLiteral("v20_completo.vtr"))));  // written in today's form
        // Save as onto the damaged file: it no longer holds the job's source.
        s.Risposte({}, {QStringLiteral("risultati_riga_illeggibile.vtr")}, d.path(), {});
        s.Esegui(kSalvaConNome);
        QVERIFY(s.registro.messaggi.empty());
        QCOMPARE(LeggiFile(danneggiato), LeggiFile(intero));
    }

    // "Apri" over a loaded job asks first: Annulla keeps the job, its
    // results, its title and the display; No opens the other; Yes saves
    // through the dialog and opens only after the save succeeded.
    void openOverLoadedJobAsks_data() {
        QTest::addColumn<int>("inglese");
        QTest::addColumn<QList<int>>("risposte");
        QTest::addColumn<QStringList>("dialogo");  // save, then open dialog answers
        QTest::addColumn<bool>("aperto");
        QTest::addColumn<bool>("salvato");          // the job saved as "salvato.vtr"
        const int si = int(Risposta::Si), no = int(Risposta::No), annulla = int(Risposta::Annulla);
        QTest::newRow("Annulla") << 0 << QList<int>{annulla} << QStringList{} << false << false;
        QTest::newRow("Cancel, English") << 1 << QList<int>{annulla} << QStringList{} << false << false;
        QTest::newRow("No") << 0 << QList<int>{no} << QStringList{"altro.vtr"} << true << false;
        QTest::newRow("No, open dialog cancelled") << 0 << QList<int>{no} << QStringList{} << false << false;
        QTest::newRow("Yes, saved, then opened")
            << 0 << QList<int>{si} << QStringList{"salvato.vtr", "altro.vtr"} << true << true;
        QTest::newRow("Yes, save dialog cancelled") << 0 << QList<int>{si} << QStringList{} << false << false;
        // A folder by the name chosen: "Dati non salvati.", nothing opened.
        QTest::newRow("Yes, save failed") << 0 << QList<int>{si} << QStringList{"cartella.vtr"} << false << false;
    }
    void openOverLoadedJobAsks() {
        QFETCH(int, inglese);
        QFETCH(QList<int>, risposte);
        QFETCH(QStringList, dialogo);
        QFETCH(bool, aperto);
        QFETCH(bool, salvato);

        QTemporaryDir d;
        QVERIFY(d.isValid());
        const std::string ponte = Copia(d, QStringLiteral("v20_completo.vtr"));
        const std::string prima = LeggiFile(ponte);
        fs::copy_file(Dati(QStringLiteral("v20_id_stratigrafie_3_7.vtr")), (d.path() + "/altro.vtr").toStdString());
        const std::string altro = (d.path() + QStringLiteral("/altro.vtr")).toStdString();
        QDir(d.path()).mkpath(QStringLiteral("cartella.vtr"));
        Sessione s(ponte);
        QVERIFY(s.avvio.ok());
        Mod.LinguaInglese = inglese;
        // The job as the user left it: an edit, results shown.
        Mod.Elementi[1].Nome = "MODIFICATO";
        StatoFinestra().StatoPannello = 3;
        s.Finestra()->Ridisponi();
        const QString titolo = s.Finestra()->windowTitle();
        const Long elementi = Mod.NumElementi;

        s.Risposte(risposte, dialogo, d.path(), {});
        s.Esegui(kApri);

        QVERIFY2(s.registro.risposte.empty(), "every answer was used");
        QVERIFY2(s.scelta.risposte.empty(), "every dialog was shown");
        QVERIFY(!s.registro.messaggi.empty());
        const Messaggio& domanda = s.registro.messaggi.front();
        QCOMPARE(domanda.testo, std::string(inglese != 0 ? "Do you want to save before you open another job?"
                                                         : "Vuoi salvare prima di aprire un altro lavoro?"));
        QCOMPARE(domanda.titolo, std::string(inglese != 0 ? "Open" : "Apri"));
        QCOMPARE(domanda.pulsanti, Pulsanti::SiNoAnnulla);
        QCOMPARE(domanda.icona, Icona::Nessuna);
        QVERIFY2(LeggiFile(ponte) == prima, "the job's own archive is never written by Apri");
        QCOMPARE(fs::exists(d.path().toStdString() + "/salvato.vtr"), salvato);
        const bool fallito = dialogo.contains(QStringLiteral("cartella.vtr"));
        const auto nonSalvati = std::count_if(s.registro.messaggi.begin(), s.registro.messaggi.end(),
                                              [](const Messaggio& m) { return m.testo.rfind("Dati non salvati.", 0) == 0; });
        QCOMPARE(int(nonSalvati), fallito ? 1 : 0);
        if (aperto) {
            QCOMPARE(Mod.NomeLavoro, altro);
            QVERIFY(Mod.Elementi[1].Nome.rifilato() != "MODIFICATO");
            return;
        }
        QCOMPARE(Mod.NomeLavoro, ponte);
        QCOMPARE(Mod.Elementi[1].Nome.rifilato(), std::string("MODIFICATO"));
        QCOMPARE(Mod.NumElementi, elementi);
        QCOMPARE(Mod.FlagPortanzaSup, Integer(1));
        QCOMPARE(Mod.FlagCedimentiPali, Integer(1));
        QCOMPARE(s.Finestra()->windowTitle(), titolo);
        if (risposte.front() == int(Risposta::Annulla)) {
            // Nothing at all happened: not even the display was reset.
            QCOMPARE(StatoFinestra().StatoPannello, Integer(3));
            QVERIFY(s.scelta.richieste.empty());
        }
    }

    // An archive that another program holds, a Vantora program with its
    // hold or any other program with a lock of any kind: "Apri" and "Salva
    // con Nome" (and "Salva" onto the job's own archive, and the exit's
    // save) refuse it naming
    // it, and naming the holder a Vantora program only when it is one; the
    // job, its name and title as they were, the file byte for byte and the
    // same file (the exit's save keeps the window open with the job). Once
    // that program is killed the same command goes through,
    // and the hold goes with the job to that archive: the one it leaves is
    // free. (A POSIX or open-file lock does not keep "Apri" from reading.)
    void heldArchiveRefused_data() {
        QTest::addColumn<int>("comando");
        QTest::addColumn<QString>("detentore");  // "vantora", "lockf", "ofd", "script" (flock(1))
        QTest::addColumn<int>("inglese");
        QTest::newRow("Apri") << int(kApri) << "vantora" << 0;
        QTest::newRow("Open, English") << int(kApri) << "vantora" << 1;
        QTest::newRow("Salva con Nome") << int(kSalvaConNome) << "vantora" << 0;
        QTest::newRow("Save As, English") << int(kSalvaConNome) << "vantora" << 1;
        QTest::newRow("Salva con Nome, lockf") << int(kSalvaConNome) << "lockf" << 0;
        QTest::newRow("Save As, an open-file lock, English") << int(kSalvaConNome) << "ofd" << 1;
        QTest::newRow("Salva, the job's archive under lockf") << int(kSalva) << "lockf" << 0;
        QTest::newRow("the exit's save, lockf") << int(kEsci) << "lockf" << 0;
        QTest::newRow("Apri, a script's flock") << int(kApri) << "script" << 0;
        QTest::newRow("Save As, a script's flock, English") << int(kSalvaConNome) << "script" << 1;
    }
    void heldArchiveRefused() {
        QFETCH(int, comando);
        QFETCH(QString, detentore);
        QFETCH(int, inglese);

        QTemporaryDir d;
        QVERIFY(d.isValid());
        const std::string ponte = Copia(d, QStringLiteral("v20_completo.vtr"));
        fs::copy_file(Dati(QStringLiteral("v20_id_stratigrafie_3_7.vtr")), (d.path() + "/altro.vtr").toStdString());
        const std::string altro = (d.path() + QStringLiteral("/altro.vtr")).toStdString();
        // Salva writes the job's own archive; the others the other one.
        const std::string bersaglio = comando == kSalva ? ponte : altro;
        Sessione s(ponte);
        QVERIFY(s.avvio.ok());
        QVERIFY2(!ArchivioLibero(ponte), "the archive of the start is held");
        Mod.LinguaInglese = inglese;
        Mod.Elementi[1].Nome = "MODIFICATO";
        s.Finestra()->Ridisponi();
        const QString titolo = s.Finestra()->windowTitle();
        const std::string primaBersaglio = LeggiFile(bersaglio);
        struct stat primo {};
        QCOMPARE(::stat(bersaglio.c_str(), &primo), 0);

        std::unique_ptr<vantora::test::ProcessoCheTiene> vantora;
        std::unique_ptr<vantora::test::ProgrammaCheTiene> programma;
        std::unique_ptr<vantora::test::FlockDiSistema> script;
        if (detentore == "vantora") {
            vantora = std::make_unique<AltroProgramma>(bersaglio);
            QVERIFY(vantora->Preso());
        } else if (detentore == "script") {
            script = std::make_unique<vantora::test::FlockDiSistema>(bersaglio);
            if (!script->Preso()) QSKIP(script->Motivo().c_str());
        } else {
            const bool ofd = detentore == "ofd";
            programma = std::make_unique<vantora::test::ProgrammaCheTiene>([bersaglio, ofd] {
                const int fd = ::open(bersaglio.c_str(), O_RDWR);
                struct flock b {};
                b.l_type = F_WRLCK;
                b.l_whence = SEEK_SET;
                return fd >= 0 && (ofd ? ::fcntl(fd, F_OFD_SETLK, &b) : ::lockf(fd, F_TLOCK, 0)) == 0;
            });
            QVERIFY(programma->Preso());
        }
        // "Apri" asks first whether to save the loaded job: No; the exit
        // whether to save: Yes.
        const QList<int> risposte = comando == kApri   ? QList<int>{int(Risposta::No)}
                                    : comando == kEsci ? QList<int>{int(Risposta::Si)}
                                                       : QList<int>{};
        const QStringList dialogo = comando == kSalva ? QStringList{} : QStringList{QStringLiteral("altro.vtr")};
        s.Risposte(risposte, dialogo, d.path(), {});
        s.Esegui(comando);
        QVERIFY(s.scelta.risposte.empty());
        QVERIFY(!s.registro.messaggi.empty());
        const bool diVantora = detentore == "vantora";
        const std::string chi =
            diVantora ? (inglese != 0 ? " is in use by another Vantora program"
                                      : " \xC3\xA8 gi\xC3\xA0 in uso da un altro programma Vantora")
                      : (inglese != 0 ? " is locked by another program" : " \xC3\xA8 bloccato da un altro programma");
        const std::string atteso =
            comando == kApri
                ? (inglese != 0 ? "The archive " + bersaglio + chi +
                                      ": it was not opened.\rClose the other program or wait for it to end, then "
                                      "open it again."
                                : "L'archivio " + bersaglio + chi +
                                      ": non \xC3\xA8 stato aperto.\rChiudere l'altro programma o attendere che "
                                      "termini, poi ripetere l'apertura.")
                : (inglese != 0 ? "Data not saved.\r\rThe archive " + bersaglio + chi +
                                      ".\rClose the other program or wait for it to end, then save again."
                                : "Dati non salvati.\r\rL'archivio " + bersaglio + chi +
                                      ".\rChiudere l'altro programma o attendere che termini, poi ripetere il "
                                      "salvataggio.");
        QCOMPARE(s.registro.messaggi.back().testo, atteso);
        QCOMPARE(s.registro.messaggi.back().icona, Icona::Avviso);
        QCOMPARE(Mod.NomeLavoro, ponte);
        QCOMPARE(Mod.Elementi[1].Nome.rifilato(), std::string("MODIFICATO"));
        QCOMPARE(s.Finestra()->windowTitle(), titolo);
        QVERIFY2(LeggiFile(bersaglio) == primaBersaglio, "the archive byte for byte");
        struct stat dopo {};
        QCOMPARE(::stat(bersaglio.c_str(), &dopo), 0);
        QCOMPARE(dopo.st_ino, primo.st_ino);
        QCOMPARE(std::distance(fs::directory_iterator(d.path().toStdString()), fs::directory_iterator()), 2L);
        QVERIFY2(!ArchivioLibero(ponte), "the job's archive is still held");

        // The other program killed: the same command goes through.
        vantora.reset();
        programma.reset();
        script.reset();
        s.Risposte(risposte, dialogo, d.path(), {});
        s.Esegui(comando);
        if (comando == kSalva) {
            QCOMPARE(Mod.NomeLavoro, ponte);
            QVERIFY2(LeggiFile(ponte).find("MODIFICATO") != std::string::npos, "the job saved");
            QVERIFY2(!ArchivioLibero(ponte), "the archive written is held");
            return;
        }
        QCOMPARE(Mod.NomeLavoro, altro);
        QVERIFY2(!ArchivioLibero(altro), "the hold went with the job");
        QVERIFY2(ArchivioLibero(ponte), "the archive left is free");
    }

    // Both questions as the program's boxes show them: the three answers,
    // the file named, and Cancel leaving everything as it was.
    void questionBoxes_data() {
        QTest::addColumn<int>("comando");
        QTest::addColumn<QString>("parola");  // a word the box's text holds
        QTest::newRow("Apri") << int(kApri) << "aprire un altro lavoro";
        QTest::newRow("Salva") << int(kSalva) << "risultati_riga_illeggibile.vtr";
    }
    void questionBoxes() {
        QFETCH(int, comando);
        QFETCH(QString, parola);
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const std::string danneggiato = Copia(d, QStringLiteral("risultati_riga_illeggibile.vtr"));
        const std::string prima = LeggiFile(danneggiato);
        Sessione s(danneggiato);
        QVERIFY(s.avvio.ok());

        MessaggiQt messaggi(s.Finestra());
        ImpostaMessaggi(&messaggi);
        s.scelta.risposte.clear();
        s.scelta.richieste.clear();
        QString testo;
        QList<QMessageBox::StandardButton> pulsanti;
        QTimer attesa;
        attesa.setInterval(20);
        connect(&attesa, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            attesa.stop();
            testo = box->text();
            for (QAbstractButton* b : box->buttons()) pulsanti << box->standardButton(b);
            box->button(QMessageBox::Cancel)->click();
        });
        attesa.start();
        s.Esegui(int(comando));
        attesa.stop();
        ImpostaMessaggi(&s.registro);

        QVERIFY2(testo.contains(parola), qPrintable(testo));
        std::sort(pulsanti.begin(), pulsanti.end());
        QCOMPARE(pulsanti, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}));
        QVERIFY(s.scelta.richieste.empty());
        QCOMPARE(Mod.NomeLavoro, danneggiato);
        QVERIFY(LeggiFile(danneggiato) == prima);
    }
};

QTEST_MAIN(DomandeLavoroTest)
#include "domande_lavoro_qtest.moc"
