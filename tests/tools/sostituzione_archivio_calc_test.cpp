// --save-archive onto an archive that is a symbolic link, one the user may
// not write (or in a folder the user may not write), one held by another
// user's program that this user may not open, and the archive the tool read
// once another program replaced it or wrote into it: the link stays a link
// and the file it points to is written; the others end the tool with exit
// 1, naming the file, which stays byte for byte as it was. A save keeps the
// owner and group of the file it replaces, and touches no file of another
// name (not even one whose name differs only in case, which is not held
// with the archive either); the temporary file of a save killed before its
// rename goes with the next save or opening of the archive.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <pwd.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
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
// when `altroUtente` (a member of the group `gruppo` alone when it is
// given); its settings and home folders open to that user.
Esecuzione Calc(const CartellaTemporanea& ambiente, std::vector<std::string> argomenti, bool altroUtente,
                const std::string& gruppo = "") {
    for (const char* d : {"config", "home"}) {
        fs::create_directories(ambiente.percorso() / d);
        fs::permissions(ambiente.percorso() / d, fs::perms::all, fs::perm_options::add);
    }
    fs::permissions(ambiente.percorso(), fs::perms::all, fs::perm_options::add);
    std::string programma = VANTORA_CALC;
    if (altroUtente) {
        argomenti.insert(argomenti.begin(), {std::string("--reuid=") + kNessuno, std::string("--regid=") + kNessuno,
                                             gruppo.empty() ? std::string("--clear-groups") : "--groups=" + gruppo,
                                             programma});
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

// Another program, not a Vantora one, holding `file` with `blocca` (a POSIX
// or open-file lock on the open file), until it is killed.
std::unique_ptr<vantora::test::ProgrammaCheTiene> DetentoreCon(const fs::path& file, int (*blocca)(int fd)) {
    return std::make_unique<vantora::test::ProgrammaCheTiene>([file, blocca] {
        const int fd = open(file.c_str(), O_RDWR);
        return fd >= 0 && blocca(fd) == 0;
    });
}

int Lockf(int fd) { return lockf(fd, F_TLOCK, 0); }

int BloccoOfd(int fd) {
    struct flock b {};
    b.l_type = F_WRLCK;
    b.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &b);
}

// Whether a process other than this one holds a lock on `file`: a POSIX or
// open-file lock (the system's test, which takes none), or a flock (the
// kernel's list).
bool BloccatoDaAltri(const fs::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock prova {};
    prova.l_type = F_WRLCK;
    prova.l_whence = SEEK_SET;
    const bool posix = fcntl(fd, F_OFD_GETLK, &prova) == 0 && prova.l_type != F_UNLCK;
    close(fd);
    return posix || vantora::test::Detentore(file) > 0;
}

// A save (which replaces the file) is refused on an archive under any
// other program's lock, as every other writer refuses it: a POSIX lock
// (lockf), an open-file lock, a script's flock (the system's flock(1)), on
// an archive or on a text file named as one; exit 1 before any run, the
// file byte for byte, the same file (its node), and still locked. The
// message calls the holder a Vantora program only when it is one.
TEST(SalvaArchivioCalc, ArchivioBloccatoDaUnAltroProgrammaRifiutato) {
    enum class Chi { Vantora, Lockf, Ofd, FlockDiSistema };
    struct Caso {
        const char* nome;
        Chi chi;
        bool testo;  // a text file named .vtr, not a project archive
        bool inglese;
    };
    const std::vector<Caso> casi = {
        {"a Vantora program's hold", Chi::Vantora, false, false},
        {"lockf", Chi::Lockf, false, false},
        {"lockf, in English", Chi::Lockf, false, true},
        {"an open-file lock", Chi::Ofd, false, false},
        {"a script's flock", Chi::FlockDiSistema, false, false},
        {"a script's flock on a text file, in English", Chi::FlockDiSistema, true, true},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        CartellaTemporanea a;
        fs::create_directories(a.percorso() / "lavori");
        const fs::path archivio = a.percorso() / "lavori" / "E.vtr";
        if (k.testo)
            a.scrivi("lavori/E.vtr", "appunti\r\n");
        else
            fs::copy_file(ArchivioEsempio(), archivio);
        const std::string prima = a.leggi("lavori/E.vtr");
        struct stat st {};
        ASSERT_EQ(stat(archivio.c_str(), &st), 0);
        std::unique_ptr<vantora::test::ProcessoCheTiene> vantora;
        std::unique_ptr<vantora::test::ProgrammaCheTiene> altro;
        std::unique_ptr<vantora::test::FlockDiSistema> script;
        switch (k.chi) {
            case Chi::Vantora:
                vantora = AltroDetentore(archivio);
                ASSERT_TRUE(vantora->Preso());
                break;
            case Chi::Lockf:
            case Chi::Ofd:
                altro = DetentoreCon(archivio, k.chi == Chi::Lockf ? Lockf : BloccoOfd);
                ASSERT_TRUE(altro->Preso());
                break;
            case Chi::FlockDiSistema:
                script = std::make_unique<vantora::test::FlockDiSistema>(archivio);
                if (!script->Preso()) GTEST_SKIP() << script->Motivo();
                break;
        }

        std::vector<std::string> argomenti{"--run", "1", "--save-archive", archivio.string(), "--",
                                           fs::path(ArchivioEsempio()).string()};
        if (k.inglese) argomenti.insert(argomenti.begin(), {"--lang", "en"});
        const Esecuzione r = Calc(a, argomenti, false);
        const std::string motivo =
            k.chi == Chi::Vantora
                ? "L'archivio " + archivio.string() + " \xC3\xA8 gi\xC3\xA0 in uso da un altro programma Vantora.\n"
                : k.inglese ? "The archive " + archivio.string() + " is locked by another program.\nClose the other "
                                                                   "program or wait for it to end, then save again."
                            : "L'archivio " + archivio.string() + " \xC3\xA8 bloccato da un altro programma.\nChiudere "
                                                                  "l'altro programma o attendere che termini, poi "
                                                                  "ripetere il salvataggio.";
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, std::string(k.inglese ? "Data not saved." : "Dati non salvati.") + "\n\n" + motivo))
            << r.err;
        EXPECT_TRUE(a.leggi("lavori/E.vtr") == prima) << "the archive byte for byte";
        struct stat dopo {};
        ASSERT_EQ(stat(archivio.c_str(), &dopo), 0);
        EXPECT_EQ(dopo.st_ino, st.st_ino) << "the same file, not another renamed over it";
        EXPECT_EQ(Nomi(a.percorso() / "lavori"), std::set<std::string>{"E.vtr"}) << "no temporary file left";
        EXPECT_TRUE(BloccatoDaAltri(archivio)) << "the other program's lock stays";
    }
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
// user may write, nor one the user may write in a folder the user may not
// write (its new file could not be made there): exit 1 before any run (no
// log folder is made), the message naming it and why, the file byte for
// byte and nothing beside it. The super-user is refused a file that nobody
// may write; an ordinary user one it has no write permission for.
TEST(SalvaArchivioCalc, ArchivioDiSolaLetturaRifiutato) {
    const bool altroUtente = AltroUtentePossibile();
    if (!altroUtente) std::cout << "[ note ] setpriv or root missing: the other user's cases are not run\n";
    const fs::perms rw_r_r =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    struct Caso {
        const char* nome;
        fs::perms modo;
        bool altro;
        bool suo;  // the archive belongs to the other user, its folder does not
    };
    const std::vector<Caso> casi = {
        {"nobody may write it", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false, false},
        {"another user's file", rw_r_r, true, false},
        {"the user's file in a folder the user may not write", rw_r_r, true, true},
    };
    for (const Caso& k : casi) {
        if (k.altro && !altroUtente) continue;
        SCOPED_TRACE(k.nome);
        CartellaTemporanea a;
        fs::create_directories(a.percorso() / "lavori");
        const fs::path lavori = a.percorso() / "lavori";
        const fs::path archivio = lavori / "E.vtr";
        fs::copy_file(ArchivioEsempio(), archivio);
        fs::permissions(lavori, k.suo ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec
                                      : fs::perms::all);
        if (k.suo) {
            ASSERT_EQ(chown(archivio.c_str(), 65534, 65534), 0);
        }
        fs::permissions(archivio, k.modo);
        const std::string prima = a.leggi("lavori/E.vtr");
        const fs::path log = a.percorso() / "log";

        const Esecuzione r = Calc(a,
                                  {"--run", "1", "--log-dir", log.string(), "--save-archive", archivio.string(), "--",
                                   archivio.string()},
                                  k.altro);
        EXPECT_EQ(r.stato, 1) << r.err;
        const std::string motivo =
            k.suo ? "La cartella " + lavori.string() + " non \xC3\xA8 scrivibile da questo utente: l'archivio " +
                        archivio.string() + " non pu\xC3\xB2 esservi salvato."
                  : "L'archivio " + archivio.string() + " \xC3\xA8 di sola lettura: non \xC3\xA8 stato sostituito.";
        EXPECT_TRUE(Contiene(r.err, "Dati non salvati.\n\n" + motivo)) << r.err;
        EXPECT_FALSE(fs::exists(log)) << "refused before any run";
        EXPECT_TRUE(a.leggi("lavori/E.vtr") == prima);
        EXPECT_EQ(Nomi(lavori), std::set<std::string>{"E.vtr"});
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
// opening of the archive until the change is done), or rewritten in place
// with as many bytes and its modification time put back: nothing is
// written, exit 1 naming the file, the other program's file byte for byte.
TEST(SalvaArchivioCalc, ArchivioCambiatoMentreLoStrumentoGiraNonSostituito) {
    for (const bool inPosto : {false, true}) {
        SCOPED_TRACE(inPosto ? "rewritten in place, same size, modification time put back" : "replaced by a rename");
        CartellaTemporanea a;
        fs::create_directories(a.percorso() / "lavori");
        const fs::path archivio = a.percorso() / "lavori" / "E.vtr";
        fs::copy_file(ArchivioEsempio(), archivio);
        // The other program's archive: another job (in place: as long as
        // the one it replaces).
        std::string suo = a.leggi("lavori/E.vtr");
        if (inPosto) {
            const std::size_t p = suo.find("VERSIONE");
            ASSERT_NE(p, std::string::npos);
            suo[p] = 'v';
        } else {
            suo += "\r\n";
        }
        a.scrivi("suo.vtr", suo);
        // Opened before the watch starts: its writes wait for nobody.
        const int scrittore = open(archivio.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(scrittore, 0);

        // Every opening of the archive waits for this test's word.
        const int sorvegliante = fanotify_init(FAN_CLOEXEC | FAN_CLASS_CONTENT, O_RDONLY | O_LARGEFILE);
        if (sorvegliante < 0) {
            close(scrittore);
            GTEST_SKIP() << "no fanotify permission events here (needs root)";
        }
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
                        if (inPosto) {
                            struct stat st {};
                            fstat(scrittore, &st);
                            EXPECT_EQ(pwrite(scrittore, suo.data(), suo.size(), 0), static_cast<ssize_t>(suo.size()));
                            const timespec tempi[2] = {st.st_atim, st.st_mtim};
                            EXPECT_EQ(futimens(scrittore, tempi), 0);
                        } else {
                            fs::rename(a.percorso() / "suo.vtr", archivio);
                        }
                        sostituito = true;
                    }
                    fanotify_response r{e->fd, FAN_ALLOW};
                    (void)!write(sorvegliante, &r, sizeof r);
                }
                if (e->fd >= 0) close(e->fd);
            }
        }
        close(sorvegliante);
        close(scrittore);
        if (inPosto) fs::remove(a.percorso() / "suo.vtr");
        ASSERT_TRUE(sostituito) << "the tool opened the archive " << aperture << " times";
        ASSERT_TRUE(WIFEXITED(stato));
        const std::string err = a.leggi("err.txt");
        EXPECT_EQ(WEXITSTATUS(stato), 1) << err;
        EXPECT_TRUE(Contiene(err, "Dati non salvati.\n\nL'archivio " + archivio.string() +
                                      " \xC3\xA8 stato modificato da un altro programma dopo l'apertura: non "
                                      "\xC3\xA8 stato sostituito."))
            << err;
        EXPECT_TRUE(a.leggi("lavori/E.vtr") == suo) << "the other program's file byte for byte";
        EXPECT_EQ(Nomi(a.percorso() / "lavori"), std::set<std::string>{"E.vtr"});
    }
}

// A save writes the file named and no other: a file of its folder whose
// name differs only in case is another file on this disk, and the archive,
// the report and the CSV leave it byte for byte.
TEST(SalvaArchivioCalc, UnFileDiAltreMaiuscoleNonToccato) {
    struct Caso {
        const char* nome;
        std::vector<std::string> opzioni;  // the written file follows
        const char* scritto;
        const char* altro;
    };
    const std::vector<Caso> casi = {
        {"the archive", {"--save-archive"}, "job.vtr", "JOB.VTR"},
        {"a report", {"--report", "shallow", "--report-out"}, "report.rtf", "REPORT.RTF"},
        {"a CSV", {"--report", "shallow", "--report-csv"}, "c.csv", "C.CSV"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        CartellaTemporanea a;
        fs::create_directories(a.percorso() / "lavori");
        const fs::path sorgente = a.percorso() / "E.vtr";
        fs::copy_file(ArchivioEsempio(), sorgente);
        const std::string altro = "[un altro lavoro]\r\n";
        a.scrivi(std::string("lavori/") + k.altro, altro);
        std::vector<std::string> argomenti{"--run", "1"};
        argomenti.insert(argomenti.end(), k.opzioni.begin(), k.opzioni.end());
        argomenti.push_back((a.percorso() / "lavori" / k.scritto).string());
        argomenti.insert(argomenti.end(), {"--", sorgente.string()});

        const Esecuzione r = Calc(a, argomenti, false);
        EXPECT_EQ(r.stato, 0) << r.err;
        EXPECT_EQ(a.leggi(std::string("lavori/") + k.altro), altro) << "the other file byte for byte";
        EXPECT_FALSE(a.leggi(std::string("lavori/") + k.scritto).empty());
        EXPECT_EQ(Nomi(a.percorso() / "lavori"), (std::set<std::string>{k.scritto, k.altro}));
    }
}

// The archive is the file named: a file of its folder whose name differs
// only in case, that this user may not open or that another program holds,
// neither refuses the save (with a message about the archive that is untrue
// of it) nor is touched by it. As another user, the archive its own and the
// twin the super-user's 0600, and as the super-user, the twin held by
// another user's program: exit 0, the archive written keeping its owner,
// the twin byte for byte with its mode, nothing else in the folder.
TEST(SalvaArchivioCalc, UnGemelloDiAltreMaiuscoleNonFermaIlSalvataggio) {
    if (!AltroUtentePossibile()) GTEST_SKIP() << "needs root and setpriv to run the tool as another user";
    const uid_t nessuno = 65534;
    struct Caso {
        const char* nome;
        bool altro;          // the tool runs as the unprivileged user, else as the super-user
        uid_t padroneGemello;
        bool tenuto;         // another program holds the twin
    };
    const std::vector<Caso> casi = {
        {"another user, a twin of the super-user it may not open", true, 0, false},
        {"another user, that twin held by the super-user's program", true, 0, true},
        {"the super-user, a twin another user's program holds", false, nessuno, true},
    };
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
    const fs::perms rw_rw_r = rw | fs::perms::group_read | fs::perms::group_write | fs::perms::others_read;
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        CartellaTemporanea a;
        const fs::path lavori = a.percorso() / "lavori";
        fs::create_directories(lavori);
        fs::permissions(lavori, fs::perms::all);
        const fs::path archivio = lavori / "job.vtr";
        const fs::path gemello = lavori / "JOB.VTR";
        fs::copy_file(ArchivioEsempio(), archivio);
        ASSERT_EQ(chown(archivio.c_str(), nessuno, nessuno), 0);
        fs::permissions(archivio, rw_rw_r);
        const std::string suo = "[un altro lavoro]\r\n";
        a.scrivi("lavori/JOB.VTR", suo);
        ASSERT_EQ(chown(gemello.c_str(), k.padroneGemello, k.padroneGemello), 0);
        fs::permissions(gemello, rw);
        const std::string prima = a.leggi("lavori/job.vtr");
        std::unique_ptr<vantora::test::ProcessoCheTiene> detentore;
        if (k.tenuto) {
            detentore = AltroDetentore(gemello);
            ASSERT_TRUE(detentore->Preso());
        }

        const Esecuzione r =
            Calc(a, {"--run", "1", "--save-archive", archivio.string(), "--", archivio.string()}, k.altro);
        EXPECT_EQ(r.stato, 0) << r.err;
        EXPECT_FALSE(Contiene(r.err, "Dati non salvati")) << r.err;
        EXPECT_FALSE(a.leggi("lavori/job.vtr") == prima) << "the run's results are in the archive";
        EXPECT_NE(a.leggi("lavori/job.vtr").find("FINE CARATTERISTICHE PALI"), std::string::npos);
        struct stat st {};
        ASSERT_EQ(stat(archivio.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, nessuno) << "the archive keeps its owner";
        EXPECT_EQ(a.leggi("lavori/JOB.VTR"), suo) << "the twin byte for byte";
        ASSERT_EQ(stat(gemello.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, k.padroneGemello);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(Nomi(lavori), (std::set<std::string>{"job.vtr", "JOB.VTR"}));
    }
}

// A save killed (SIGKILL) once its temporary file is whole, as it takes
// the hold on it just before renaming it into place, leaves the archive
// byte for byte and that temporary file beside it. The next save of the
// archive, or only its opening, by the program on this machine removes it
// (a whole archive: the bytes the next save writes) and any other such file
// of a process that is gone; it leaves the temporary files of a live
// process, of another machine, of another user, of another file, those
// named in the earlier form without the machine, and a link of such a name.
TEST(SalvaArchivioCalc, IlTemporaneoDiUnSalvataggioUccisoVaAlSalvataggioSeguente) {
    for (const bool salva : {true, false}) {
        SCOPED_TRACE(salva ? "the next run saves the archive" : "the next run only opens the archive");
        CartellaTemporanea a;
        const fs::path lavori = a.percorso() / "lavori";
        fs::create_directories(lavori);
        const fs::path archivio = lavori / "E.vtr";
        fs::copy_file(ArchivioEsempio(), archivio);
        const std::string prima = a.leggi("lavori/E.vtr");

        // Every opening of a file of the folder waits for this test's word.
        const int sorvegliante = fanotify_init(FAN_CLOEXEC | FAN_CLASS_CONTENT, O_RDONLY | O_LARGEFILE);
        if (sorvegliante < 0) GTEST_SKIP() << "no fanotify permission events here (needs root)";
        ASSERT_EQ(fanotify_mark(sorvegliante, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                                lavori.c_str()),
                  0);
        for (const char* d : {"config", "home"}) fs::create_directories(a.percorso() / d);
        const pid_t pid = vantora::test::AvviaCalc(
            a, {"--run", "1", "--save-archive", archivio.string(), "--", archivio.string()}, VANTORA_CALC,
            a.percorso() / "config");
        ASSERT_GT(pid, 0);
        int aperture = 0;
        bool ucciso = false;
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
                    char nome[4096] = {};
                    const std::string fd = "/proc/self/fd/" + std::to_string(e->fd);
                    (void)!readlink(fd.c_str(), nome, sizeof nome - 1);
                    // The temporary file is opened to be made, then, whole,
                    // to be held.
                    if (e->pid == pid && Contiene(fs::path(nome).filename().string(), ".~") && ++aperture == 2) {
                        kill(pid, SIGKILL);
                        ucciso = true;
                    }
                    fanotify_response r{e->fd, FAN_ALLOW};
                    (void)!write(sorvegliante, &r, sizeof r);
                }
                if (e->fd >= 0) close(e->fd);
            }
        }
        close(sorvegliante);
        ASSERT_TRUE(ucciso) << "the temporary file was opened " << aperture << " times";
        ASSERT_TRUE(WIFSIGNALED(stato));
        EXPECT_TRUE(a.leggi("lavori/E.vtr") == prima) << "the archive byte for byte";
        std::set<std::string> lasciati = Nomi(lavori);
        lasciati.erase("E.vtr");
        ASSERT_EQ(lasciati.size(), 1u);
        const std::string lasciato = *lasciati.begin();
        const std::string contenuto = a.leggi("lavori/" + lasciato);
        EXPECT_NE(contenuto.find("FINE CARATTERISTICHE PALI"), std::string::npos) << "a whole archive";

        // Other names of the same form, made from the one left:
        // "E.vtr.~<process>@<machine>-<n>".
        const std::size_t chiocciola = lasciato.find('@');
        const std::size_t trattino = lasciato.rfind('-');
        const bool forma = lasciato.rfind("E.vtr.~", 0) == 0 && chiocciola != std::string::npos &&
                           trattino != std::string::npos && trattino > chiocciola;
        EXPECT_TRUE(forma) << lasciato << ": the process and the machine in its name";
        const std::string macchina = forma ? lasciato.substr(chiocciola + 1, trattino - chiocciola - 1) : "";
        const auto nome = [&](const std::string& file, pid_t processo, const std::string& dove, const char* n) {
            return file + ".~" + std::to_string(processo) + "@" + dove + "-" + n;
        };
        const pid_t morto = [] {
            const pid_t figlio = fork();
            if (figlio == 0) _exit(0);
            waitpid(figlio, nullptr, 0);
            return figlio;
        }();
        a.scrivi("fuori.txt", "fuori");
        const std::string vecchio = "[vecchio]";
        // Another file of a process that is gone, besides the one left.
        std::vector<std::string> tolti = {lasciato};
        std::vector<std::string> restano;
        if (forma) {
            tolti.push_back(nome("E.vtr", morto, macchina, "9"));
            restano = {
                nome("E.vtr", getpid(), macchina, "7"),         // a live process's (this test's)
                nome("E.vtr", morto, "altra-macchina", "1"),   // another machine's
                "E.vtr.~" + std::to_string(morto) + "-1",      // the earlier form, without the machine
                nome("e.VTR", morto, macchina, "1"),           // another file's
                nome("E.vtr", morto, macchina, "1") + ".bak",  // not of the form
                "E.vtr.~0" + std::to_string(morto) + "@" + macchina + "-1",
                nome("E.vtr", morto, macchina, "2"),           // another user's
                nome("E.vtr", morto, macchina, "3"),           // a link
            };
            a.scrivi("lavori/" + tolti[1], vecchio);
            for (std::size_t i = 0; i + 1 < restano.size(); ++i) a.scrivi("lavori/" + restano[i], vecchio);
            ASSERT_EQ(chown((lavori / restano[6]).c_str(), 65534, 65534), 0);
            fs::create_symlink("../fuori.txt", lavori / restano.back());
        }

        std::vector<std::string> argomenti{"--run", "1"};
        if (salva) argomenti.insert(argomenti.end(), {"--save-archive", archivio.string()});
        argomenti.insert(argomenti.end(), {"--", archivio.string()});
        const Esecuzione r = Calc(a, argomenti, false);
        EXPECT_EQ(r.stato, 0) << r.err;
        for (const std::string& f : tolti) EXPECT_FALSE(fs::exists(lavori / f)) << f << " removed";
        std::set<std::string> attesi(restano.begin(), restano.end());
        attesi.insert("E.vtr");
        EXPECT_EQ(Nomi(lavori), attesi);
        for (std::size_t i = 0; i + 1 < restano.size(); ++i) EXPECT_EQ(a.leggi("lavori/" + restano[i]), vecchio);
        EXPECT_EQ(a.leggi("fuori.txt"), "fuori");
        if (salva) {
            EXPECT_TRUE(a.leggi("lavori/E.vtr") == contenuto) << "the file left was the whole archive";
        } else {
            EXPECT_TRUE(a.leggi("lavori/E.vtr") == prima);
        }
    }
}

// A save keeps the owner and the group of the file it replaces where the
// system allows it: the super-user both (a user's archive and report stay
// the user's), a member of the group the group. A user outside the group
// writes the file all the same and is told, naming it, that its group
// changed; the group's permissions do not pass to the user's own group
// (which the file's owner never let in), so that the file is its owner's
// alone, and the warning says so.
TEST(SalvaArchivioCalc, ProprietarioEGruppoMantenuti) {
    if (!AltroUtentePossibile()) GTEST_SKIP() << "needs root and setpriv to run the tool as another user";
    constexpr gid_t kGruppo = 4242;  // a group of no one on this system, given to the user by setpriv
    const uid_t nessuno = 65534;
    struct Caso {
        const char* nome;
        bool altro;          // run as the unprivileged user, else as the super-user
        const char* gruppo;  // the user's only group besides its own
        gid_t gruppoFile;
        fs::perms modo;
        bool mantenuto;
        fs::perms nuovo;  // the new file's permissions
    };
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
    const fs::perms rw_r = rw | fs::perms::group_read;
    const fs::perms rw_rw = rw | fs::perms::group_read | fs::perms::group_write;
    const std::vector<Caso> casi = {
        {"the super-user saves a user's 0600 files", false, "", nessuno, rw, true, rw},
        {"a member of the group saves a 0640 file of the group", true, "4242", kGruppo, rw_r, true, rw_r},
        {"a user outside the group saves a 0640 file of the group", true, "", kGruppo, rw_r, false, rw},
        {"a user outside the group saves a 0660 file of the group", true, "", kGruppo, rw_rw, false, rw},
        {"a user outside the group saves a 0664 file of the group", true, "", kGruppo,
         rw_rw | fs::perms::others_read, false, rw | fs::perms::group_read | fs::perms::others_read},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        CartellaTemporanea a;
        const fs::path lavori = a.percorso() / "lavori";
        fs::create_directories(lavori);
        fs::permissions(lavori, fs::perms::all);
        const fs::path archivio = lavori / "E.vtr";
        const fs::path relazione = lavori / "r.rtf";
        fs::copy_file(ArchivioEsempio(), archivio);
        a.scrivi("lavori/r.rtf", "{\\rtf1 vecchia}");
        for (const fs::path& f : {archivio, relazione}) {
            ASSERT_EQ(chown(f.c_str(), nessuno, k.gruppoFile), 0);
            fs::permissions(f, k.modo);
        }

        const Esecuzione r = Calc(a,
                                  {"--run", "1", "--report", "shallow", "--report-out", relazione.string(),
                                   "--save-archive", archivio.string(), "--", archivio.string()},
                                  k.altro, k.gruppo);
        EXPECT_EQ(r.stato, 0) << r.err;
        for (const fs::path& f : {archivio, relazione}) {
            SCOPED_TRACE(f.filename().string());
            struct stat st {};
            ASSERT_EQ(stat(f.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, nessuno);
            EXPECT_EQ(st.st_gid, k.mantenuto ? k.gruppoFile : nessuno);
            EXPECT_EQ(fs::status(f).permissions() & fs::perms::mask, k.nuovo);
            const std::string avviso = "Il file " + f.string() +
                                       " \xC3\xA8 stato scritto, ma il sistema non gli ha permesso di mantenere "
                                       "il gruppo: era ";
            EXPECT_EQ(Contiene(r.err, avviso), !k.mantenuto) << r.err;
            if (!k.mantenuto) {
                EXPECT_TRUE(Contiene(r.err, ":4242, ora \xC3\xA8 ")) << r.err;
                const auto testo = [](fs::perms p) {
                    std::string t = "rwxrwxrwx";
                    for (int i = 0; i < 9; ++i)
                        if ((p & static_cast<fs::perms>(0400 >> i)) == fs::perms::none) t[i] = '-';
                    return t;
                };
                EXPECT_TRUE(Contiene(r.err, "I suoi permessi, per non dare accesso a nessun altro, sono " +
                                                testo(k.nuovo) + " invece di " + testo(k.modo) + "."))
                    << r.err;
            }
        }
        EXPECT_NE(a.leggi("lavori/E.vtr").find("FINE CARATTERISTICHE PALI"), std::string::npos);
        EXPECT_EQ(Nomi(lavori), (std::set<std::string>{"E.vtr", "r.rtf"})) << "no temporary file left";
    }
}

// Every file under `cartella` with its contents.
std::map<std::string, std::string> Contenuti(const fs::path& cartella) {
    std::map<std::string, std::string> m;
    for (const auto& v : fs::directory_iterator(cartella)) {
        std::ifstream in(v.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        m[v.path().filename().string()] = s.str();
    }
    return m;
}

// In the exchange folder a file whose name differs only in case is the
// hand-back's file to the structural program and is replaced with it; one
// that this user may not replace refuses the hand-back as the file itself
// would: exit 1 naming it, before any file of the hand-back is replaced,
// the folder as it was. The super-user is refused a file nobody may write;
// an ordinary user another user's file.
TEST(SalvaArchivioCalc, FileDiScambioDiAltreMaiuscoleNonScrivibile) {
    const bool altroUtente = AltroUtentePossibile();
    if (!altroUtente) std::cout << "[ note ] setpriv or root missing: the other user's case is not run\n";
    struct Caso {
        const char* nome;
        bool altro;
        fs::perms modo;
    };
    const fs::perms r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const std::vector<Caso> casi = {
        {"a file nobody may write, the super-user", false, r},
        {"another user's 0644 file", true, r | fs::perms::owner_write},
    };
    for (const Caso& k : casi) {
        if (k.altro && !altroUtente) continue;
        SCOPED_TRACE(k.nome);
        CartellaTemporanea a;
        const std::string geo = vantora::test::CopiaCartellaEsempio(a);
        for (const auto& v : fs::recursive_directory_iterator(a.percorso()))
            fs::permissions(v.path(), fs::perms::all, fs::perm_options::add);
        const fs::path gemello = fs::path(geo) / "Veri.geo";
        a.scrivi("Esempio_data/geo/Veri.geo", "[un altro utente]\r\n");
        fs::permissions(gemello, k.modo);
        const auto prima = Contenuti(geo);

        const Esecuzione e = Calc(a, {"--run", "1", "--run", "2", "--exit", "--", "inter_geot" + geo}, k.altro);
        EXPECT_EQ(e.stato, 1) << e.err;
        EXPECT_TRUE(Contiene(e.err, gemello.string() +
                                        ": il file \xC3\xA8 di sola lettura e non \xC3\xA8 stato sostituito"))
            << e.err;
        EXPECT_EQ(Contenuti(geo), prima) << "no file of the hand-back replaced, none added";
        EXPECT_EQ(fs::status(gemello).permissions() & fs::perms::mask, k.modo);
    }
}

// A file of the exchange folder whose name differs only in case, of
// another user, that this user may write through its group: the hand-back
// replaces it, and the warning names both files, the owner the new file
// could not take and its permissions, which give the other user's rights
// to no one else.
TEST(SalvaArchivioCalc, FileDiScambioDiAltreMaiuscoleDiUnAltroUtente) {
    if (!AltroUtentePossibile()) GTEST_SKIP() << "needs root and setpriv to run the tool as another user";
    CartellaTemporanea a;
    const std::string geo = vantora::test::CopiaCartellaEsempio(a);
    for (const auto& v : fs::recursive_directory_iterator(a.percorso()))
        fs::permissions(v.path(), fs::perms::all, fs::perm_options::add);
    const fs::path gemello = fs::path(geo) / "Veri.geo";
    a.scrivi("Esempio_data/geo/Veri.geo", "[un altro utente]\r\n");
    ASSERT_EQ(chown(gemello.c_str(), 0, 4242), 0);
    fs::permissions(gemello, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_write |
                                 fs::perms::others_read);

    const Esecuzione e = Calc(a, {"--run", "1", "--run", "2", "--exit", "--", "inter_geot" + geo}, true, "4242");
    EXPECT_EQ(e.stato, 0) << e.err;
    EXPECT_FALSE(fs::exists(gemello));
    const fs::path veri = fs::path(geo) / "veri.geo";
    ASSERT_TRUE(fs::exists(veri));
    struct stat st {};
    ASSERT_EQ(stat(veri.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 4242u);
    EXPECT_EQ(st.st_mode & 07777, 0664u) << "the owner's rights, as far as this user had them";
    EXPECT_TRUE(Contiene(e.err, "Il file " + veri.string() + " \xC3\xA8 stato scritto al posto di " +
                                    gemello.string() +
                                    ", che \xC3\xA8 stato eliminato; il sistema non gli ha permesso di prenderne il "
                                    "proprietario: quello era root:"))
        << e.err;
    EXPECT_TRUE(Contiene(e.err, "I suoi permessi, per non dare accesso a nessun altro, sono rw-rw-r-- invece di "
                                "rwxrw-r--."))
        << e.err;
}

// In a folder where only a file's owner may replace it (sticky, 1777 or
// 3775), another user's archive that this user could write is refused as
// one of a folder this user may not write: exit 1 before any run (no log
// folder), saying why, the file byte for byte. The rule does not hold for
// the super-user, who saves another user's archive there.
TEST(SalvaArchivioCalc, CartellaRiservataAiProprietari) {
    const bool altroUtente = AltroUtentePossibile();
    if (!altroUtente) std::cout << "[ note ] setpriv or root missing: the other user's cases are not run\n";
    struct Caso {
        const char* nome;
        bool altro;
        fs::perms cartella;
        const char* gruppo;
        bool salvato;
    };
    const fs::perms rwxrwsr_t = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                fs::perms::others_exec | fs::perms::set_gid | fs::perms::sticky_bit;
    const std::vector<Caso> casi = {
        {"1777, another user's archive", true, fs::perms::all | fs::perms::sticky_bit, "", false},
        {"3775 of the user's group, another user's archive", true, rwxrwsr_t, "4242", false},
        {"1777, the super-user", false, fs::perms::all | fs::perms::sticky_bit, "", true},
    };
    for (const Caso& k : casi) {
        if (k.altro && !altroUtente) continue;
        SCOPED_TRACE(k.nome);
        CartellaTemporanea a;
        const fs::path lavori = a.percorso() / "lavori";
        fs::create_directories(lavori);
        const fs::path archivio = lavori / "E.vtr";
        fs::copy_file(ArchivioEsempio(), archivio);
        fs::permissions(archivio, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                      fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
        // The folder is the super-user's; the archive is the super-user's
        // when another user saves, the other user's when the super-user does.
        if (!k.altro) {
            ASSERT_EQ(chown(archivio.c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(chown(lavori.c_str(), 0, 4242), 0);
        fs::permissions(lavori, k.cartella);
        const std::string prima = a.leggi("lavori/E.vtr");
        const fs::path log = a.percorso() / "log";

        const Esecuzione r = Calc(a,
                                  {"--run", "1", "--log-dir", log.string(), "--save-archive", archivio.string(), "--",
                                   archivio.string()},
                                  k.altro, k.gruppo);
        if (k.salvato) {
            EXPECT_EQ(r.stato, 0) << r.err;
            EXPECT_FALSE(a.leggi("lavori/E.vtr") == prima);
        } else {
            EXPECT_EQ(r.stato, 1) << r.err;
            EXPECT_TRUE(Contiene(r.err, "Dati non salvati.\n\nNella cartella " + lavori.string() +
                                            " solo il proprietario di un file pu\xC3\xB2 sostituirlo: l'archivio " +
                                            archivio.string() +
                                            " \xC3\xA8 di un altro utente e non pu\xC3\xB2 essere sostituito da "
                                            "questo."))
                << r.err;
            EXPECT_FALSE(fs::exists(log)) << "refused before any run";
            EXPECT_TRUE(a.leggi("lavori/E.vtr") == prima);
        }
        EXPECT_EQ(Nomi(lavori), std::set<std::string>{"E.vtr"});
    }
}

// An archive this user may not read says why, in the language of the run.
TEST(SalvaArchivioCalc, ArchivioIlleggibileDiceIlMotivo) {
    if (!AltroUtentePossibile()) GTEST_SKIP() << "needs root and setpriv to run the tool as another user";
    for (const bool inglese : {false, true}) {
        SCOPED_TRACE(inglese ? "English" : "Italian");
        CartellaTemporanea a;
        const fs::path archivio = a.percorso() / "secret.vtr";
        fs::copy_file(ArchivioEsempio(), archivio);
        fs::permissions(archivio, fs::perms::owner_read | fs::perms::owner_write);
        std::vector<std::string> argomenti{"--run", "1", "--", archivio.string()};
        if (inglese) argomenti.insert(argomenti.begin(), {"--lang", "en"});

        const Esecuzione r = Calc(a, argomenti, true);
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, archivio.string() + (inglese ? ": the file cannot be opened (permission denied)"
                                                                 : ": impossibile aprire il file (permesso negato)")))
            << r.err;
    }
}

}  // namespace
