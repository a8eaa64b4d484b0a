// --save-archive onto an archive that is a symbolic link, one the user may
// not write, one held by another user's program that this user may not
// open, and the archive the tool read once another program replaced it:
// the link stays a link and the file it points to is written; the others
// end the tool with exit 1, naming the file, which stays byte for byte as
// it was.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/cartella_tenuta.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/temp_dir.h"
#include "tests/support/testo_calc.h"

namespace {

namespace fs = std::filesystem;
using vantora::test::CartellaTemporanea;
using vantora::test::Contiene;
using vantora::test::Esecuzione;

constexpr const char* kNessuno = "65534";  // the unprivileged user of the system

fs::path ArchivioEsempio() { return vantora::test::CartellaEsempio() / ".." / ".." / "Esempio.vtr"; }

std::set<std::string> Nomi(const fs::path& cartella) {
    std::set<std::string> n;
    for (const auto& v : fs::directory_iterator(cartella)) n.insert(v.path().filename().string());
    return n;
}

// Whether the tool can run here as another user (the test runs as root and
// the tool's binary is reachable by that user).
bool AltroUtentePossibile() {
    if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) return false;
    const std::string prova = std::string("/usr/bin/setpriv --reuid=") + kNessuno + " --regid=" + kNessuno +
                              " --clear-groups /usr/bin/test -x '" + VANTORA_CALC + "'";
    return std::system(prova.c_str()) == 0;
}

// The tool run with `argomenti` in `ambiente`, as the unprivileged user
// when `altroUtente`; its settings and home folders open to that user.
Esecuzione Calc(const CartellaTemporanea& ambiente, std::vector<std::string> argomenti, bool altroUtente) {
    for (const char* d : {"config", "home"}) {
        fs::create_directories(ambiente.percorso() / d);
        fs::permissions(ambiente.percorso() / d, fs::perms::all, fs::perm_options::add);
    }
    fs::permissions(ambiente.percorso(), fs::perms::all, fs::perm_options::add);
    std::string programma = VANTORA_CALC;
    if (altroUtente) {
        argomenti.insert(argomenti.begin(), {std::string("--reuid=") + kNessuno, std::string("--regid=") + kNessuno,
                                             "--clear-groups", programma});
        programma = "/usr/bin/setpriv";
    }
    return vantora::test::AttendiCalc(
        ambiente, vantora::test::AvviaCalc(ambiente, argomenti, programma, ambiente.percorso() / "config"));
}

// Another program holding `archivio` with the lock the program takes,
// until it is killed.
std::unique_ptr<vantora::test::ProcessoCheTiene> AltroDetentore(const fs::path& archivio) {
    return std::make_unique<vantora::test::ProcessoCheTiene>([archivio] {
        const int fd = open(archivio.c_str(), O_RDONLY | O_CLOEXEC);
        return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    });
}

// A save through a link writes the file the link points to (a file not
// there yet is made where the link points, when that folder is there); the
// link stays as it was. A link into a folder that is not there is refused
// naming the link, and nothing is made.
TEST(SalvaArchivioCalc, AttraversoUnCollegamentoScriveIlFileVero) {
    struct Caso {
        const char* nome;
        const char* bersaglio;  // the link's target, from jobs/
        bool esiste;            // the target is the example archive
        bool salvato;
    };
    const std::vector<Caso> casi = {
        {"a link to the archive", "../real/E.vtr", true, true},
        {"a link to a link to the archive", "altro.vtr", true, true},
        {"a link to a file not written yet", "../real/Nuovo.vtr", false, true},
        {"a link into a folder that is not there", "../manca/E.vtr", false, false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        CartellaTemporanea a;
        fs::create_directories(a.percorso() / "real");
        fs::create_directories(a.percorso() / "jobs");
        const fs::path reale = a.percorso() / "real" / "E.vtr";
        fs::copy_file(ArchivioEsempio(), reale);
        const std::string prima = a.leggi("real/E.vtr");
        const fs::path collegamento = a.percorso() / "jobs" / "link.vtr";
        if (std::string(k.bersaglio) == "altro.vtr")
            fs::create_symlink("../real/E.vtr", a.percorso() / "jobs" / "altro.vtr");
        fs::create_symlink(k.bersaglio, collegamento);
        const std::set<std::string> jobs = Nomi(a.percorso() / "jobs");

        const Esecuzione r =
            Calc(a, {"--run", "1", "--save-archive", collegamento.string(), "--", reale.string()}, false);
        EXPECT_EQ(r.stato, k.salvato ? 0 : 1) << r.err;
        ASSERT_TRUE(fs::is_symlink(collegamento));
        EXPECT_EQ(fs::read_symlink(collegamento), fs::path(k.bersaglio));
        EXPECT_EQ(Nomi(a.percorso() / "jobs"), jobs) << "the links only";
        const std::string scritto = k.esiste ? "real/E.vtr" : "real/Nuovo.vtr";
        if (k.salvato) {
            EXPECT_NE(a.leggi(scritto), prima) << "the run's results are in the file the link points to";
            EXPECT_NE(a.leggi(scritto).find("FINE CARATTERISTICHE PALI"), std::string::npos);
            EXPECT_EQ(Nomi(a.percorso() / "real"),
                      (std::set<std::string>{"E.vtr", fs::path(scritto).filename().string()}))
                << "no temporary file left";
        } else {
            EXPECT_TRUE(Contiene(r.err, collegamento.string() + ": il collegamento punta a ")) << r.err;
            EXPECT_TRUE(Contiene(r.err, "la cui cartella non esiste")) << r.err;
            EXPECT_FALSE(fs::exists(a.percorso() / "manca"));
        }
        if (!k.salvato) {
            EXPECT_TRUE(a.leggi("real/E.vtr") == prima);
        }
    }
}

// An archive this user may not write is not replaced, even in a folder the
// user may write: exit 1 before any run, the message naming it, the file
// byte for byte and nothing beside it. The super-user is refused a file
// that nobody may write; an ordinary user one it has no write permission
// for.
TEST(SalvaArchivioCalc, ArchivioDiSolaLetturaRifiutato) {
    const bool altroUtente = AltroUtentePossibile();
    if (!altroUtente) std::cout << "[ note ] setpriv or root missing: the other user's case is not run\n";
    struct Caso {
        const char* nome;
        fs::perms modo;
        bool altro;
    };
    const std::vector<Caso> casi = {
        {"nobody may write it", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false},
        {"another user's file", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read,
         true},
    };
    for (const Caso& k : casi) {
        if (k.altro && !altroUtente) continue;
        SCOPED_TRACE(k.nome);
        CartellaTemporanea a;
        fs::create_directories(a.percorso() / "lavori");
        const fs::path archivio = a.percorso() / "lavori" / "E.vtr";
        fs::copy_file(ArchivioEsempio(), archivio);
        fs::permissions(a.percorso() / "lavori", fs::perms::all);
        fs::permissions(archivio, k.modo);
        const std::string prima = a.leggi("lavori/E.vtr");

        const Esecuzione r =
            Calc(a, {"--run", "1", "--save-archive", archivio.string(), "--", archivio.string()}, k.altro);
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, "Dati non salvati.\n\nL'archivio " + archivio.string() +
                                        " \xC3\xA8 di sola lettura: non \xC3\xA8 stato sostituito."))
            << r.err;
        EXPECT_TRUE(a.leggi("lavori/E.vtr") == prima);
        EXPECT_EQ(Nomi(a.percorso() / "lavori"), std::set<std::string>{"E.vtr"});
        EXPECT_EQ(fs::status(archivio).permissions() & fs::perms::mask, k.modo);
    }
}

// An archive of another user that this user may not open: whether another
// program holds it cannot be known, so it is not replaced (held or not),
// exit 1 naming the file and the reason; the file byte for byte. Once it is
// open to this user and free, the same save goes through.
TEST(SalvaArchivioCalc, ArchivioIlleggibileDiUnAltroUtenteRifiutato) {
    if (!AltroUtentePossibile()) GTEST_SKIP() << "needs root and setpriv to run the tool as another user";
    for (const bool tenuto : {true, false}) {
        SCOPED_TRACE(tenuto ? "held by the other user's program" : "not held");
        CartellaTemporanea a;
        fs::create_directories(a.percorso() / "shared");
        const fs::path archivio = a.percorso() / "shared" / "E.vtr";
        const fs::path altro = a.percorso() / "other.vtr";
        fs::copy_file(ArchivioEsempio(), archivio);
        fs::copy_file(ArchivioEsempio(), altro);
        fs::permissions(a.percorso() / "shared", fs::perms::all);
        fs::permissions(archivio, fs::perms::owner_read | fs::perms::owner_write);
        fs::permissions(altro, fs::perms::all);
        const std::string prima = a.leggi("shared/E.vtr");
        std::unique_ptr<vantora::test::ProcessoCheTiene> detentore;
        if (tenuto) {
            detentore = AltroDetentore(archivio);
            ASSERT_TRUE(detentore->Preso());
        }

        const Esecuzione r =
            Calc(a, {"--run", "1", "--save-archive", archivio.string(), "--", altro.string()}, true);
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, "Dati non salvati.\n\nL'archivio " + archivio.string() +
                                        " non pu\xC3\xB2 essere aperto da questo utente (permesso negato)"))
            << r.err;
        EXPECT_TRUE(a.leggi("shared/E.vtr") == prima);
        EXPECT_EQ(Nomi(a.percorso() / "shared"), std::set<std::string>{"E.vtr"});
        detentore.reset();

        if (!tenuto) {
            fs::permissions(archivio, fs::perms::all);
            const Esecuzione ok =
                Calc(a, {"--run", "1", "--save-archive", archivio.string(), "--", altro.string()}, true);
            EXPECT_EQ(ok.stato, 0) << ok.err;
            EXPECT_FALSE(a.leggi("shared/E.vtr") == prima);
        }
    }
}

// The archive the tool read, replaced by another program while the tool
// runs (after its reading, before its save: the tool is held at its next
// opening of the archive until the replacement is done): nothing is
// written, exit 1 naming the file, the other program's file byte for byte.
TEST(SalvaArchivioCalc, ArchivioCambiatoMentreLoStrumentoGiraNonSostituito) {
    CartellaTemporanea a;
    fs::create_directories(a.percorso() / "lavori");
    const fs::path archivio = a.percorso() / "lavori" / "E.vtr";
    fs::copy_file(ArchivioEsempio(), archivio);
    // The other program's archive: another job.
    const std::string suo = a.leggi("lavori/E.vtr") + "\r\n";
    a.scrivi("suo.vtr", suo);

    // Every opening of the archive waits for this test's word.
    const int sorvegliante = fanotify_init(FAN_CLOEXEC | FAN_CLASS_CONTENT, O_RDONLY | O_LARGEFILE);
    if (sorvegliante < 0) GTEST_SKIP() << "no fanotify permission events here (needs root)";
    ASSERT_EQ(fanotify_mark(sorvegliante, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD, archivio.c_str()), 0);
    for (const char* d : {"config", "home"}) fs::create_directories(a.percorso() / d);
    const pid_t pid = vantora::test::AvviaCalc(
        a, {"--run", "1", "--save-archive", archivio.string(), "--", archivio.string()}, VANTORA_CALC,
        a.percorso() / "config");
    ASSERT_GT(pid, 0);
    int aperture = 0;
    bool sostituito = false;
    int stato = 0;
    for (;;) {
        pollfd p{sorvegliante, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) {
            if (waitpid(pid, &stato, WNOHANG) == pid) break;
            continue;
        }
        alignas(fanotify_event_metadata) char buf[4096];
        const ssize_t n = read(sorvegliante, buf, sizeof buf);
        auto* e = reinterpret_cast<fanotify_event_metadata*>(buf);
        for (ssize_t resto = n; FAN_EVENT_OK(e, resto); e = FAN_EVENT_NEXT(e, resto)) {
            if ((e->mask & FAN_OPEN_PERM) != 0) {
                // The first opening reads it; the next comes after the
                // reading is over.
                if (e->pid == pid && ++aperture == 2 && !sostituito) {
                    fs::rename(a.percorso() / "suo.vtr", archivio);
                    sostituito = true;
                }
                fanotify_response r{e->fd, FAN_ALLOW};
                (void)!write(sorvegliante, &r, sizeof r);
            }
            if (e->fd >= 0) close(e->fd);
        }
    }
    close(sorvegliante);
    ASSERT_TRUE(sostituito) << "the tool opened the archive " << aperture << " times";
    ASSERT_TRUE(WIFEXITED(stato));
    const std::string err = a.leggi("err.txt");
    EXPECT_EQ(WEXITSTATUS(stato), 1) << err;
    EXPECT_TRUE(Contiene(err, "Dati non salvati.\n\nL'archivio " + archivio.string() +
                                  " \xC3\xA8 stato modificato da un altro programma dopo l'apertura: non \xC3\xA8 "
                                  "stato sostituito."))
        << err;
    EXPECT_TRUE(a.leggi("lavori/E.vtr") == suo) << "the other program's file byte for byte";
    EXPECT_EQ(Nomi(a.percorso() / "lavori"), std::set<std::string>{"E.vtr"});
}

}  // namespace
