// What "Salva" (and "Salva con Nome" onto the same name, and the exit's
// save) does with an archive that is a symbolic link, one the user may not
// write (or in a folder the user may not write), and one another program
// changed on disk after it was opened, through the main window's commands.
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "present/window/esegui.h"
#include "tests/support/cartella_tenuta.h"
#include "tests/ui/main/sessione_desktop.h"

using namespace vantora;
using namespace vantora::ui;
namespace fs = std::filesystem;

namespace {

constexpr Long kApri = 100, kSalva = 101, kSalvaConNome = 102;
constexpr int kEsci = kChiudiFinestra;
// How the other program changed the archive.
constexpr int kRinominato = 0, kAggiunto = 1, kStessaDimensione = 2;


std::string Dati(const char* nome) {
    return qEnvironmentVariable("VANTORA_TEST_DATA").toStdString() + "/archive/" + nome;
}

struct Sessione : SessioneDesktop {
    using SessioneDesktop::SessioneDesktop;
    // The next messages and dialog answers only.
    void Risposte(const QList<int>& risposte, const std::vector<std::string>& file) {
        registro.messaggi.clear();
        registro.risposte.clear();
        for (const int r : risposte) registro.risposte.push_back(Risposta(r));
        scelta.richieste.clear();
        scelta.risposte.assign(file.begin(), file.end());
    }
    // The job changed in memory, as an edit or a run changes it.
    void Modifica() {
        Mod.Elementi[1].Nome = "MODIFICATO";
        Finestra()->Ridisponi();
    }
};


// The unprivileged user's identity for what this process does, while it
// lives (only the super-user can take it).
struct IdentitaAltroUtente {
    IdentitaAltroUtente() { ok = setegid(65534) == 0 && seteuid(65534) == 0; }
    ~IdentitaAltroUtente() {
        (void)!seteuid(0);
        (void)!setegid(0);
    }
    IdentitaAltroUtente(const IdentitaAltroUtente&) = delete;
    IdentitaAltroUtente& operator=(const IdentitaAltroUtente&) = delete;
    bool ok = false;
};

// Another program holding `file` with the lock the program takes, until it
// is killed.
std::unique_ptr<vantora::test::ProcessoCheTiene> AltroDetentore(const std::string& file) {
    return std::make_unique<vantora::test::ProcessoCheTiene>([file] {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    });
}

std::set<std::string> Nomi(const fs::path& cartella) {
    std::set<std::string> n;
    for (const auto& v : fs::directory_iterator(cartella)) n.insert(v.path().filename().string());
    return n;
}

}  // namespace

class SostituzioneArchivioTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("VANTORA_CONFIG_DIR", config_.path().toLocal8Bit());
        CollegaTuttiServizi();
    }
    void cleanupTestCase() { Serv() = Servizi{}; }
    void cleanup() { Mod.LinguaInglese = 0; }

    // A job opened through a link and saved: the file the link points to
    // takes it, the link stays a link, and the hold stays on that file
    // (another process is refused it by its own name). Saving again asks
    // nothing: the file is the one just written.
    void saveThroughLinkWritesTheFile() {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const fs::path cartella = d.path().toStdString();
        fs::create_directories(cartella / "real");
        fs::create_directories(cartella / "jobs");
        const std::string reale = (cartella / "real" / "E.vtr").string();
        const std::string collegamento = (cartella / "jobs" / "link.vtr").string();
        fs::copy_file(Dati("v20_completo.vtr"), reale);
        fs::create_symlink("../real/E.vtr", collegamento);
        const std::string prima = LeggiFile(reale);

        Sessione s(collegamento);
        QVERIFY(s.avvio.ok());
        QVERIFY2(!ArchivioLibero(reale), "held from the start");
        s.Modifica();
        for (const int comando : {int(kSalva), int(kSalva)}) {
            s.Risposte({}, {});
            s.Esegui(comando);
            QVERIFY2(s.registro.messaggi.empty(), s.registro.messaggi.empty() ? "" : s.registro.messaggi[0].testo.c_str());
            QVERIFY(fs::is_symlink(collegamento));
            QVERIFY(fs::read_symlink(collegamento) == fs::path("../real/E.vtr"));
            QVERIFY(LeggiFile(reale) != prima);
            QVERIFY(LeggiFile(reale).find("MODIFICATO") != std::string::npos);
            QVERIFY(Nomi(cartella / "real") == std::set<std::string>{"E.vtr"});
            QVERIFY(Nomi(cartella / "jobs") == std::set<std::string>{"link.vtr"});
            QVERIFY2(!ArchivioLibero(reale), "the hold stays on the file written");
            QCOMPARE(Mod.NomeLavoro, collegamento);
        }
    }

    // An archive nobody may write, or one in a folder nobody may write, is
    // not replaced: the question names it, says why and offers Salva con
    // Nome; No keeps the job, its title and the file byte for byte; Yes
    // saves through the dialog under another name.
    void readOnlyArchiveRefused_data() {
        QTest::addColumn<int>("comando");
        QTest::addColumn<int>("inglese");
        QTest::addColumn<int>("risposta");
        QTest::addColumn<bool>("cartella");  // the folder is read-only, not the file
        const int si = int(Risposta::Si), no = int(Risposta::No);
        QTest::newRow("Salva, No") << int(kSalva) << 0 << no << false;
        QTest::newRow("Save, No, English") << int(kSalva) << 1 << no << false;
        QTest::newRow("Salva, Sì, another name") << int(kSalva) << 0 << si << false;
        QTest::newRow("Salva con Nome onto it, No") << int(kSalvaConNome) << 0 << no << false;
        QTest::newRow("read-only folder, Salva, No") << int(kSalva) << 0 << no << true;
        QTest::newRow("read-only folder, Save, No, English") << int(kSalva) << 1 << no << true;
        QTest::newRow("read-only folder, Salva, Sì, another name") << int(kSalva) << 0 << si << true;
    }
    void readOnlyArchiveRefused() {
        QFETCH(int, comando);
        QFETCH(int, inglese);
        QFETCH(int, risposta);
        QFETCH(bool, cartella);
        QTemporaryDir d, d2;
        QVERIFY(d.isValid() && d2.isValid());
        const std::string dir = (d.path() + QStringLiteral("/lavori")).toStdString();
        fs::create_directories(dir);
        const std::string archivio = dir + "/E.vtr";
        const std::string altro = (d2.path() + QStringLiteral("/altro.vtr")).toStdString();
        fs::copy_file(Dati("v20_completo.vtr"), archivio);
        const fs::perms solaLettura = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        const fs::perms modo = cartella ? solaLettura | fs::perms::owner_write : solaLettura;
        fs::permissions(archivio, modo);
        // Nobody may write the folder (the super-user is refused it as well).
        const fs::perms cartellaSolaLettura = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
        if (cartella) fs::permissions(dir, cartellaSolaLettura);
        struct Riapri {
            std::string dir;
            ~Riapri() { fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add); }
        } riapri{dir};
        const std::string prima = LeggiFile(archivio);

        Sessione s(archivio);
        QVERIFY(s.avvio.ok());
        Mod.LinguaInglese = inglese;
        s.Modifica();
        const QString titolo = s.Finestra()->windowTitle();
        std::vector<std::string> dialogo;
        if (comando == kSalvaConNome) dialogo.push_back(archivio);
        if (risposta == int(Risposta::Si)) dialogo.push_back(altro);
        s.Risposte({risposta}, dialogo);
        s.Esegui(comando);

        QVERIFY2(s.registro.risposte.empty() && s.scelta.risposte.empty(), "every answer was used");
        QCOMPARE(s.registro.messaggi.size(), std::size_t(1));
        const Messaggio& m = s.registro.messaggi.front();
        QCOMPARE(m.pulsanti, Pulsanti::SiNo);
        if (cartella)
            QCOMPARE(m.testo, inglese != 0 ? "The folder " + dir + " may not be written by this user: the archive " +
                                                 archivio + " cannot be saved there.\rSave the job under another "
                                                 "name (Save As)?"
                                           : "La cartella " + dir + " non \xC3\xA8 scrivibile da questo utente: "
                                                 "l'archivio " + archivio + " non pu\xC3\xB2 esservi salvato."
                                                 "\rSalvare il lavoro con un altro nome (Salva con Nome)?");
        else
            QCOMPARE(m.testo, inglese != 0 ? "The archive " + archivio +
                                                 " is read-only: it cannot be replaced.\rSave the job under another "
                                                 "name (Save As)?"
                                           : "L'archivio " + archivio +
                                                 " \xC3\xA8 di sola lettura: non pu\xC3\xB2 essere sostituito.\r"
                                                 "Salvare il lavoro con un altro nome (Salva con Nome)?");
        QVERIFY(LeggiFile(archivio) == prima);
        QVERIFY((fs::status(archivio).permissions() & fs::perms::mask) == modo);
        QCOMPARE(Mod.Elementi[1].Nome.rifilato(), std::string("MODIFICATO"));
        if (risposta == int(Risposta::Si)) {
            QCOMPARE(Mod.NomeLavoro, altro);
            QVERIFY(LeggiFile(altro).find("MODIFICATO") != std::string::npos);
        } else {
            QCOMPARE(Mod.NomeLavoro, archivio);
            QCOMPARE(s.Finestra()->windowTitle(), titolo);
            QVERIFY(Nomi(dir) == std::set<std::string>{"E.vtr"});
        }
    }

    // In a folder where only a file's owner may replace it (mode 1777), an
    // archive of another user that this user could write is not replaced:
    // Salva asks, before anything is written, saying why and offering
    // Salva con Nome; No keeps the job and the file byte for byte, Yes saves
    // under another name. (The test takes another user's identity for the
    // command: only the super-user can.)
    void stickyFolderRefused_data() {
        QTest::addColumn<int>("inglese");
        QTest::addColumn<int>("risposta");
        const int si = int(Risposta::Si), no = int(Risposta::No);
        QTest::newRow("Salva, No") << 0 << no;
        QTest::newRow("Save, No, English") << 1 << no;
        QTest::newRow("Salva, Sì, another name") << 0 << si;
    }
    void stickyFolderRefused() {
        QFETCH(int, inglese);
        QFETCH(int, risposta);
        if (geteuid() != 0) QSKIP("taking another user's identity needs the super-user");
        QTemporaryDir d, d2;
        QVERIFY(d.isValid() && d2.isValid());
        const std::string dir = (d.path() + QStringLiteral("/condivisa")).toStdString();
        fs::create_directories(dir);
        const std::string archivio = dir + "/E.vtr";
        const std::string altro = (d2.path() + QStringLiteral("/altro.vtr")).toStdString();
        fs::copy_file(Dati("v20_completo.vtr"), archivio);
        // The archive and the folder are the super-user's, open to anyone.
        const fs::perms tutti = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
        fs::permissions(archivio, tutti);
        fs::permissions(dir, fs::perms::all | fs::perms::sticky_bit);
        for (const QString& p : {d.path(), d2.path()}) fs::permissions(p.toStdString(), fs::perms::all);
        const std::string prima = LeggiFile(archivio);

        Sessione s(archivio);
        QVERIFY(s.avvio.ok());
        Mod.LinguaInglese = inglese;
        s.Modifica();
        const QString titolo = s.Finestra()->windowTitle();
        s.Risposte({risposta}, risposta == int(Risposta::Si) ? std::vector<std::string>{altro}
                                                             : std::vector<std::string>{});
        {
            // Another user for the command.
            struct Identita {
                Identita() {
                    ok = setegid(65534) == 0 && seteuid(65534) == 0;
                }
                ~Identita() {
                    (void)!seteuid(0);
                    (void)!setegid(0);
                }
                bool ok = false;
            } identita;
            QVERIFY(identita.ok);
            s.Esegui(kSalva);
        }

        QVERIFY2(s.registro.risposte.empty() && s.scelta.risposte.empty(), "every answer was used");
        QCOMPARE(s.registro.messaggi.size(), std::size_t(1));
        const Messaggio& m = s.registro.messaggi.front();
        QCOMPARE(m.pulsanti, Pulsanti::SiNo);
        QCOMPARE(m.testo, inglese != 0
                              ? "In the folder " + dir + " only a file's owner may replace it: the archive " +
                                    archivio +
                                    " belongs to another user and cannot be replaced by this one.\rSave the job "
                                    "under another name (Save As)?"
                              : "Nella cartella " + dir + " solo il proprietario di un file pu\xC3\xB2 "
                                    "sostituirlo: l'archivio " + archivio + " \xC3\xA8 di un altro utente e non "
                                    "pu\xC3\xB2 essere sostituito da questo.\rSalvare il lavoro con un altro nome "
                                    "(Salva con Nome)?");
        QVERIFY(LeggiFile(archivio) == prima);
        QVERIFY(Nomi(dir) == std::set<std::string>{"E.vtr"});
        if (risposta == int(Risposta::Si)) {
            QCOMPARE(Mod.NomeLavoro, altro);
            QVERIFY(LeggiFile(altro).find("MODIFICATO") != std::string::npos);
        } else {
            QCOMPARE(Mod.NomeLavoro, archivio);
            QCOMPARE(s.Finestra()->windowTitle(), titolo);
        }
    }

    // The archive is the file named: a file of its folder whose name
    // differs only in case ("JOB.VTR" beside "job.vtr") is another file. One
    // that this user may not open, or that another program holds, neither
    // keeps Apri from holding the archive nor refuses its Salva, and is not
    // held with it nor written: no message at all, whether the twin was
    // there at the opening or came while the job was open. When the archive
    // itself is held by another program, Apri is refused naming the archive
    // alone.
    void twinOfOtherCase_data() {
        QTest::addColumn<int>("inglese");
        QTest::addColumn<bool>("altroUtente");  // Apri and Salva as the archive's owner, who may not open the twin
        QTest::addColumn<bool>("gemelloTenuto");
        QTest::addColumn<bool>("gemelloDopo");  // the twin comes after the opening
        QTest::addColumn<bool>("archivioTenuto");
        QTest::newRow("a twin this user may not open") << 0 << true << false << false << false;
        QTest::newRow("a twin this user may not open, English") << 1 << true << false << false << false;
        QTest::newRow("a twin this user may not open comes, Salva") << 0 << true << false << true << false;
        QTest::newRow("a twin this user may not open comes, Save, English") << 1 << true << false << true << false;
        QTest::newRow("a twin another program holds") << 0 << false << true << false << false;
        QTest::newRow("a twin another program holds, English") << 1 << false << true << false << false;
        QTest::newRow("the archive held by another program") << 0 << false << false << false << true;
        QTest::newRow("the archive held by another program, English") << 1 << false << false << false << true;
    }
    void twinOfOtherCase() {
        QFETCH(int, inglese);
        QFETCH(bool, altroUtente);
        QFETCH(bool, gemelloTenuto);
        QFETCH(bool, gemelloDopo);
        QFETCH(bool, archivioTenuto);
        if (altroUtente && geteuid() != 0) QSKIP("taking another user's identity needs the super-user");
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const fs::path cartella = d.path().toStdString();
        fs::permissions(cartella, fs::perms::all);
        const std::string primo = (cartella / "primo.vtr").string();
        const std::string archivio = (cartella / "job.vtr").string();
        const std::string gemello = (cartella / "JOB.VTR").string();
        fs::copy_file(Dati("v20_completo.vtr"), primo);
        fs::copy_file(Dati("v20_completo.vtr"), archivio);
        const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
        fs::permissions(archivio, rw | fs::perms::group_read | fs::perms::group_write | fs::perms::others_read);
        if (altroUtente) QCOMPARE(::chown(archivio.c_str(), 65534, 65534), 0);
        const std::string suo = "[un altro lavoro]\r\n";
        std::unique_ptr<vantora::test::ProcessoCheTiene> detentore;
        const auto faiGemello = [&] {
            std::ofstream(gemello, std::ios::binary) << suo;
            fs::permissions(gemello, rw);
            if (gemelloTenuto) detentore = AltroDetentore(gemello);
        };
        if (!gemelloDopo) faiGemello();
        if (archivioTenuto) detentore = AltroDetentore(archivio);
        if (detentore) QVERIFY(detentore->Preso());
        // The settings folder open to the other user too.
        const fs::path impostazioni = config_.path().toStdString();
        const fs::perms impostazioniPrima = fs::status(impostazioni).permissions();
        fs::permissions(impostazioni, fs::perms::all);
        struct Richiudi {
            fs::path p;
            fs::perms m;
            ~Richiudi() { fs::permissions(p, m); }
        } richiudi{impostazioni, impostazioniPrima};
        for (const auto& v : fs::directory_iterator(impostazioni))
            fs::permissions(v.path(), fs::perms::all, fs::perm_options::add);

        Sessione s(primo);
        QVERIFY(s.avvio.ok());
        Mod.LinguaInglese = inglese;
        {
            std::unique_ptr<IdentitaAltroUtente> identita;
            if (altroUtente) {
                identita = std::make_unique<IdentitaAltroUtente>();
                QVERIFY(identita->ok);
            }
            s.Risposte({int(Risposta::No)}, {archivio});  // "Vuoi salvare prima di aprire...?" No
            s.Esegui(kApri);
        }
        QVERIFY2(s.registro.risposte.empty() && s.scelta.risposte.empty(), "every answer was used");
        const std::vector<Messaggio> detti = s.Con(Pulsanti::Ok);
        if (archivioTenuto) {
            QCOMPARE(detti.size(), std::size_t(1));
            QCOMPARE(detti.front().testo,
                     inglese != 0 ? "The archive " + archivio + " is in use by another Vantora program: it was not "
                                                               "opened.\rClose the other program or wait for it to "
                                                               "end, then open it again."
                                  : "L'archivio " + archivio + " \xC3\xA8 gi\xC3\xA0 in uso da un altro programma "
                                                               "Vantora: non \xC3\xA8 stato aperto.\rChiudere "
                                                               "l'altro programma o attendere che termini, poi "
                                                               "ripetere l'apertura.");
            QCOMPARE(Mod.NomeLavoro, primo);
            QVERIFY(LeggiFile(gemello) == suo);
            return;
        }
        QVERIFY2(detti.empty(), detti.empty() ? "" : detti.front().testo.c_str());
        QCOMPARE(Mod.NomeLavoro, archivio);
        QVERIFY2(!ArchivioLibero(archivio), "the archive is held from its opening");
        if (gemelloDopo) faiGemello();

        s.Modifica();
        {
            std::unique_ptr<IdentitaAltroUtente> identita;
            if (altroUtente) {
                identita = std::make_unique<IdentitaAltroUtente>();
                QVERIFY(identita->ok);
            }
            s.Risposte({}, {});
            s.Esegui(kSalva);
        }
        QVERIFY2(s.registro.messaggi.empty(), s.registro.messaggi.empty() ? "" : s.registro.messaggi[0].testo.c_str());
        QVERIFY(LeggiFile(archivio).find("MODIFICATO") != std::string::npos);
        QVERIFY2(LeggiFile(gemello) == suo, "the twin byte for byte");
        QVERIFY((fs::status(gemello).permissions() & fs::perms::mask) == rw);
        struct stat st {};
        QCOMPARE(::stat(archivio.c_str(), &st), 0);
        QCOMPARE(st.st_uid, altroUtente ? uid_t(65534) : uid_t(0));
        QVERIFY(Nomi(cartella) == (std::set<std::string>{"primo.vtr", "job.vtr", "JOB.VTR"}));
        QVERIFY2(!ArchivioLibero(archivio), "the archive written is held");
        if (!gemelloTenuto) QVERIFY2(ArchivioLibero(gemello), "the twin is not held with it");
    }

    // Another program replaced the archive (a new file renamed over it) or
    // wrote into it after it was opened: every save onto it asks first.
    // No keeps both the job in the window and the file as the other
    // program left it; Yes replaces it, and the next Salva asks nothing.
    void changedOnDiskAsks_data() {
        QTest::addColumn<int>("comando");
        QTest::addColumn<bool>("apri");       // opened with Apri, else given at the start
        QTest::addColumn<int>("come");  // kRinominato, kAggiunto or kStessaDimensione
        QTest::addColumn<int>("inglese");
        QTest::addColumn<QList<int>>("risposte");
        QTest::addColumn<bool>("sostituito");
        const int si = int(Risposta::Si), no = int(Risposta::No);
        const int r = kRinominato, a = kAggiunto, t = kStessaDimensione;
        QTest::newRow("Apri, replaced, Salva, No") << int(kSalva) << true << r << 0 << QList<int>{no} << false;
        QTest::newRow("Apri, replaced, Salva, Sì") << int(kSalva) << true << r << 0 << QList<int>{si} << true;
        QTest::newRow("start, written in place, Salva, No") << int(kSalva) << false << a << 0 << QList<int>{no}
                                                            << false;
        QTest::newRow("start, same size in place, time put back, Salva, No")
            << int(kSalva) << false << t << 0 << QList<int>{no} << false;
        QTest::newRow("Apri, same size in place, time put back, Salva, Sì")
            << int(kSalva) << true << t << 0 << QList<int>{si} << true;
        QTest::newRow("start, replaced, Save, No, English") << int(kSalva) << false << r << 1 << QList<int>{no}
                                                            << false;
        QTest::newRow("Salva con Nome onto the same name, No")
            << int(kSalvaConNome) << true << r << 0 << QList<int>{no} << false;
        // "Vuoi salvare prima di uscire?" answered Yes, then the dialog.
        QTest::newRow("exit, Yes, the same name, No") << kEsci << false << r << 0 << QList<int>{si, no} << false;
    }
    void changedOnDiskAsks() {
        QFETCH(int, comando);
        QFETCH(bool, apri);
        QFETCH(int, come);
        QFETCH(int, inglese);
        QFETCH(QList<int>, risposte);
        QFETCH(bool, sostituito);
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const std::string archivio = (d.path() + QStringLiteral("/N2.vtr")).toStdString();
        const std::string primo = (d.path() + QStringLiteral("/primo.vtr")).toStdString();
        fs::copy_file(Dati("v20_completo.vtr"), archivio);
        fs::copy_file(Dati("v20_completo.vtr"), primo);

        Sessione s(apri ? primo : archivio);
        QVERIFY(s.avvio.ok());
        if (apri) {
            s.Risposte({int(Risposta::No)}, {archivio});
            s.Esegui(kApri);
            QCOMPARE(Mod.NomeLavoro, archivio);
        }
        Mod.LinguaInglese = inglese;
        s.Modifica();
        const QString titolo = s.Finestra()->windowTitle();

        // The other program.
        if (come == kRinominato) {
            const std::string nuovo = archivio + ".altro";
            fs::copy_file(Dati("v20_id_stratigrafie_3_7.vtr"), nuovo);
            fs::rename(nuovo, archivio);
        } else if (come == kAggiunto) {
            std::ofstream(archivio, std::ios::binary | std::ios::app) << "\r\n";
        } else {
            // As many bytes, and the modification time put back.
            std::string testo = LeggiFile(archivio);
            testo[0] = 'v';
            const int fd = ::open(archivio.c_str(), O_WRONLY | O_CLOEXEC);
            QVERIFY(fd >= 0);
            struct stat st {};
            QCOMPARE(::fstat(fd, &st), 0);
            QCOMPARE(::pwrite(fd, testo.data(), testo.size(), 0), ssize_t(testo.size()));
            const timespec tempi[2] = {st.st_atim, st.st_mtim};
            QCOMPARE(::futimens(fd, tempi), 0);
            ::close(fd);
        }
        const std::string suoDisco = LeggiFile(archivio);

        std::vector<std::string> dialogo;
        if (comando != kSalva) dialogo.push_back(archivio);
        s.Risposte(risposte, dialogo);
        s.Esegui(comando);

        QVERIFY2(s.registro.risposte.empty() && s.scelta.risposte.empty(), "every answer was used");
        std::vector<Messaggio> chieste = s.Con(Pulsanti::SiNo);
        if (comando == kEsci) chieste.erase(chieste.begin());  // "Vuoi salvare prima di uscire?"
        QCOMPARE(chieste.size(), std::size_t(1));
        QCOMPARE(chieste.front().testo,
                 inglese != 0 ? "The archive " + archivio +
                                    " was changed by another program after it was opened. Replace it?"
                              : "L'archivio " + archivio +
                                    " \xC3\xA8 stato modificato da un altro programma dopo l'apertura. Sostituirlo?");
        QVERIFY2(s.Con(Pulsanti::Ok).empty(), "no failure is reported for No");
        QVERIFY(Nomi(d.path().toStdString()) == (std::set<std::string>{"N2.vtr", "primo.vtr"}));
        QCOMPARE(Mod.Elementi[1].Nome.rifilato(), std::string("MODIFICATO"));
        if (!sostituito) {
            QVERIFY2(LeggiFile(archivio) == suoDisco, "the other program's file byte for byte");
            QCOMPARE(Mod.NomeLavoro, archivio);
            QCOMPARE(s.Finestra()->windowTitle(), titolo);
            if (comando == kEsci) QVERIFY2(s.Finestra()->isVisible(), "the window stays open");
            return;
        }
        QVERIFY(LeggiFile(archivio).find("MODIFICATO") != std::string::npos);
        s.Risposte({}, {});
        s.Esegui(kSalva);
        QVERIFY2(s.registro.messaggi.empty(), "the file is the one just written");
    }
};

QTEST_MAIN(SostituzioneArchivioTest)
#include "sostituzione_archivio_qtest.moc"
