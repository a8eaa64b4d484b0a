// The files the tool writes, through the binary: no writer but the
// archive's save replaces a project archive that a program holds (another
// program's, or the job's own) or a file another program locks, each named
// as what it is, and one command line never names one file for two
// outputs, by any spelling, link or path of its folder, nor a hand-back
// file and its twin of other case; a folder on a read-only disk is
// said to be on a read-only disk, and an output folder that cannot be made
// is said so in the program's language; a folder the tool made for a write
// that never came (refused, stopped) is not left behind; and the temporary
// file of a write is never readable by more users than the file it
// replaces.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/cartella_tenuta.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/geot_generator.h"
#include "tests/support/temp_dir.h"
#include "tests/support/testo_calc.h"

namespace {

namespace fs = std::filesystem;
using vantora::test::CartellaTemporanea;
using vantora::test::Contiene;
using vantora::test::Esecuzione;
using vantora::test::Esegui;

fs::path ArchivioEsempio() { return vantora::test::CartellaEsempio() / ".." / ".." / "Esempio.vtr"; }

// Every file under `radice` but the run's own (settings, home, output), with
// its bytes.
std::map<std::string, std::string> Contenuti(const CartellaTemporanea& a) {
    std::map<std::string, std::string> c;
    for (const auto& v : fs::recursive_directory_iterator(a.percorso())) {
        const std::string rel = v.path().lexically_relative(a.percorso()).generic_string();
        if (rel.rfind("config", 0) == 0 || rel.rfind("home", 0) == 0 || rel == "out.txt" || rel == "err.txt")
            continue;
        c[rel] = v.is_regular_file() ? a.leggi(rel) : std::string("(folder)");
    }
    return c;
}

// Another program holding `archivio` with the lock the program takes,
// until it is killed.
std::unique_ptr<vantora::test::ProcessoCheTiene> AltroDetentore(const fs::path& archivio) {
    return std::make_unique<vantora::test::ProcessoCheTiene>([archivio] {
        const int fd = open(archivio.c_str(), O_RDONLY | O_CLOEXEC);
        return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    });
}

// Another program holding `file` with a POSIX lock (lockf) on the whole
// file, until it is killed.
std::unique_ptr<vantora::test::ProcessoCheTiene> DetentoreLockf(const fs::path& file) {
    return std::make_unique<vantora::test::ProcessoCheTiene>([file] {
        const int fd = open(file.c_str(), O_RDWR | O_CLOEXEC);
        return fd >= 0 && lockf(fd, F_TLOCK, 0) == 0;
    });
}

// Whether another process holds a POSIX lock on `file` (the system's test,
// which takes none).
bool BloccatoConLockf(const fs::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock prova {};
    prova.l_type = F_WRLCK;
    prova.l_whence = SEEK_SET;
    const bool bloccato = fcntl(fd, F_GETLK, &prova) == 0 && prova.l_type != F_UNLCK;
    close(fd);
    return bloccato;
}

// A report, its coefficients' CSV or a log never replaces a project
// archive that another program holds (a Vantora program's hold, or a POSIX
// lock of any program), nor the archive the job was read from (named
// otherwise), nor a text file another program holds a lock on (flock or
// lockf): exit 1 before any run, the file byte for byte and still held,
// nothing written, the message saying what was found. One file named for
// two outputs (the archive the command saves and its report, by a link or
// another spelling; a log and the report, also through a linked folder's
// ".." or the ".." of a folder still to be made, which the write would take
// back to the folder before it; the CSV export and the report's CSV so) is
// refused before any run too, both named. Either way no log folder is made.
TEST(UsciteProtetteCalc, NessunoScrittoreSostituisceUnArchivioTenuto) {
    struct Caso {
        const char* nome;
        // The options, given the folder of the case (the job is <a>/k.vtr,
        // another program's archive <a>/job.vtr, the archive to save
        // <a>/b.vtr).
        std::function<std::vector<std::string>(const std::string&)> opzioni;
        // What standard error says, given the folder.
        std::function<std::string(const std::string&)> messaggio;
    };
    const std::vector<Caso> casi = {
        {"a report onto an archive another program holds",
         [](const std::string& a) {
             return std::vector<std::string>{"--report", "shallow", "--report-out", a + "/job.vtr"};
         },
         [](const std::string& a) {
             return a + "/job.vtr: il file \xC3\xA8 un archivio di progetto in uso da un altro programma Vantora e "
                        "non \xC3\xA8 stato sostituito";
         }},
        {"its CSV onto an archive another program holds, in English",
         [](const std::string& a) {
             return std::vector<std::string>{"--lang", "en", "--report", "shallow", "--report-csv", a + "/job.vtr"};
         },
         [](const std::string& a) {
             return a + "/job.vtr: the file is a project archive in use by another Vantora program and was not "
                        "replaced";
         }},
        {"a report onto an archive another program holds with lockf",
         [](const std::string& a) {
             return std::vector<std::string>{"--report", "shallow", "--report-out", a + "/lockf.vtr"};
         },
         [](const std::string& a) {
             return a + "/lockf.vtr: il file \xC3\xA8 un archivio di progetto bloccato da un altro programma e non "
                        "\xC3\xA8 stato sostituito";
         }},
        {"its CSV onto an archive another program holds with lockf, in English",
         [](const std::string& a) {
             return std::vector<std::string>{"--lang", "en", "--report", "shallow", "--report-csv", a + "/lockf.vtr"};
         },
         [](const std::string& a) {
             return a + "/lockf.vtr: the file is a project archive locked by another program and was not replaced";
         }},
        {"a report onto an archive a script holds with flock(1)",
         [](const std::string& a) {
             return std::vector<std::string>{"--report", "shallow", "--report-out", a + "/script.vtr"};
         },
         [](const std::string& a) {
             return a + "/script.vtr: il file \xC3\xA8 un archivio di progetto bloccato da un altro programma e non "
                        "\xC3\xA8 stato sostituito";
         }},
        {"its CSV onto a report beginning VERSIONE a script holds with flock(1), in English",
         [](const std::string& a) {
             return std::vector<std::string>{"--lang", "en", "--report", "shallow", "--report-csv",
                                             a + "/versione.rtf"};
         },
         [](const std::string& a) {
             return a + "/versione.rtf: the file is a project archive locked by another program and was not replaced";
         }},
        {"a report onto a text file another program holds a flock on",
         [](const std::string& a) {
             return std::vector<std::string>{"--report", "shallow", "--report-out", a + "/flock.txt"};
         },
         [](const std::string& a) {
             return a + "/flock.txt: il file \xC3\xA8 bloccato da un altro programma e non \xC3\xA8 stato "
                        "sostituito";
         }},
        {"its CSV onto a text file another program holds with lockf, in English",
         [](const std::string& a) {
             return std::vector<std::string>{"--lang", "en", "--report", "shallow", "--report-csv", a + "/lockf.txt"};
         },
         [](const std::string& a) { return a + "/lockf.txt: the file is locked by another program and was not replaced"; }},
        {"a report onto the job's own archive, named otherwise",
         [](const std::string& a) {
             return std::vector<std::string>{"--report", "shallow", "--report-out", a + "/./k.vtr"};
         },
         [](const std::string& a) {
             return a + "/./k.vtr: il file \xC3\xA8 l'archivio del lavoro aperto in questo programma e non "
                        "\xC3\xA8 stato sostituito";
         }},
        {"the archive saved and its report",
         [](const std::string& a) {
             return std::vector<std::string>{"--save-archive", a + "/b.vtr", "--report", "shallow", "--report-out",
                                             a + "/b.vtr"};
         },
         [](const std::string& a) {
             return "vantora-calc: --save-archive '" + a + "/b.vtr' e --report-out '" + a +
                    "/b.vtr' indicano lo stesso file: nulla viene eseguito o scritto";
         }},
        {"a new archive saved and its CSV through a link, in English",
         [](const std::string& a) {
             return std::vector<std::string>{"--lang", "en", "--save-archive", a + "/nuovo.vtr", "--report", "shallow",
                                             "--report-csv", a + "/collegamento.csv"};
         },
         [](const std::string& a) {
             return "vantora-calc: --save-archive '" + a + "/nuovo.vtr' and --report-csv '" + a +
                    "/collegamento.csv' name the same file: nothing is run or written";
         }},
        {"a log and the report",
         [](const std::string& a) {
             return std::vector<std::string>{"--report", "shallow", "--report-out", a + "/log/./calc-1.rtf"};
         },
         [](const std::string& a) {
             return "vantora-calc: --log-dir '" + a + "/log/calc-1.rtf' e --report-out '" + a +
                    "/log/./calc-1.rtf' indicano lo stesso file";
         }},
        {"a log in a folder still to be made and its '..', and the report",
         [](const std::string& a) {
             return std::vector<std::string>{"--log-dir", a + "/nope/..", "--report", "shallow", "--report-out",
                                             a + "/calc-1.rtf"};
         },
         [](const std::string& a) {
             return "vantora-calc: --log-dir '" + a + "/nope/../calc-1.rtf' e --report-out '" + a +
                    "/calc-1.rtf' indicano lo stesso file";
         }},
        {"a log after a linked folder's '..', and the report where the link leads, in English",
         [](const std::string& a) {
             return std::vector<std::string>{"--lang", "en", "--log-dir", a + "/sl/../log", "--report", "shallow",
                                             "--report-out", a + "/reale/log/calc-1.rtf"};
         },
         [](const std::string& a) {
             return "vantora-calc: --log-dir '" + a + "/sl/../log/calc-1.rtf' and --report-out '" + a +
                    "/reale/log/calc-1.rtf' name the same file";
         }},
        {"the CSV export through nested '..' of folders still to be made, and the report's CSV",
         [](const std::string& a) {
             return std::vector<std::string>{"--export-csv", a + "/n1/n2/../..//./", "--report", "shallow",
                                             "--report-csv", a + "/F1_GEO_SUP.csv"};
         },
         [](const std::string& a) {
             return "vantora-calc: --report-csv '" + a + "/F1_GEO_SUP.csv' e --export-csv '" + a +
                    "/n1/n2/../..//./F1_GEO_SUP.csv' indicano lo stesso file";
         }},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        CartellaTemporanea a;
        fs::copy_file(ArchivioEsempio(), a.percorso() / "k.vtr");
        fs::copy_file(ArchivioEsempio(), a.percorso() / "job.vtr");
        fs::copy_file(ArchivioEsempio(), a.percorso() / "b.vtr");
        fs::create_symlink("nuovo.vtr", a.percorso() / "collegamento.csv");
        fs::copy_file(ArchivioEsempio(), a.percorso() / "lockf.vtr");
        a.scrivi("flock.txt", "testo\r\n");
        a.scrivi("lockf.txt", "testo\r\n");
        // sl/.. is reale (the folder above reale/sub), not the case's folder.
        fs::create_directories(a.percorso() / "reale" / "sub");
        fs::create_symlink("reale/sub", a.percorso() / "sl");
        const auto tiene = AltroDetentore(a.percorso() / "job.vtr");
        ASSERT_TRUE(tiene->Preso());
        const auto tieneTesto = AltroDetentore(a.percorso() / "flock.txt");
        ASSERT_TRUE(tieneTesto->Preso());
        const auto lockfArchivio = DetentoreLockf(a.percorso() / "lockf.vtr");
        ASSERT_TRUE(lockfArchivio->Preso());
        const auto lockfTesto = DetentoreLockf(a.percorso() / "lockf.txt");
        ASSERT_TRUE(lockfTesto->Preso());
        fs::copy_file(ArchivioEsempio(), a.percorso() / "script.vtr");
        a.scrivi("versione.rtf", "VERSIONE di una relazione\r\n");
        vantora::test::FlockDiSistema script(a.percorso() / "script.vtr");
        if (!script.Preso()) GTEST_SKIP() << script.Motivo();
        vantora::test::FlockDiSistema scriptRelazione(a.percorso() / "versione.rtf");
        ASSERT_TRUE(scriptRelazione.Preso()) << scriptRelazione.Motivo();
        const auto prima = Contenuti(a);

        std::vector<std::string> argomenti{"--run", "1", "--log-dir", a.str() + "/log"};
        for (const std::string& o : k.opzioni(a.str())) argomenti.push_back(o);
        argomenti.insert(argomenti.end(), {"--", a.str() + "/k.vtr"});
        const Esecuzione r = Esegui(a, argomenti);
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, k.messaggio(a.str()))) << r.err;
        EXPECT_TRUE(Contenuti(a) == prima) << "nothing written, no log folder, no temporary file";
        EXPECT_GT(vantora::test::Detentore(a.percorso() / "job.vtr"), 0) << "the other program's hold stays";
        EXPECT_GT(vantora::test::Detentore(a.percorso() / "flock.txt"), 0) << "the other program's lock stays";
        EXPECT_TRUE(BloccatoConLockf(a.percorso() / "lockf.vtr")) << "the other program's lock stays";
        EXPECT_TRUE(BloccatoConLockf(a.percorso() / "lockf.txt")) << "the other program's lock stays";
        EXPECT_EQ(vantora::test::Detentore(a.percorso() / "script.vtr"), script.Pid()) << "the script's lock stays";
    }
}

// Whether this process may run a program in a PID namespace of its own with
// its own /proc (unshare -pf --mount-proc, which needs privileges); the
// reason when it may not, empty when it may.
std::string SpazioDeiProcessiNegato(const std::string& unshare) {
    if (access(unshare.c_str(), X_OK) != 0) return unshare + " is not installed";
    CartellaTemporanea prova;
    const Esecuzione r = vantora::test::AttendiCalc(
        prova, vantora::test::AvviaCalc(prova, {"-pf", "--mount-proc", "/bin/true"}, unshare));
    if (r.stato == 0) return {};
    return "unshare -pf --mount-proc is not permitted here (a PID namespace needs privileges): " + r.err;
}

// The tool run in a PID namespace of its own (as in a container or a
// sandbox), where the kernel's list of locks names no holder outside it:
// a lock held outside counts all the same, whatever its kind, for every
// writer and for the archive's save, and its holder, which cannot be seen
// from there, is said to be another program. Exit 1 before any run; the
// file byte for byte, the same file (its node), still locked.
TEST(UsciteProtetteCalc, UnBloccoTenutoFuoriDalloSpazioDeiProcessiConta) {
    const std::string unshare = "/usr/bin/unshare";
    if (const std::string no = SpazioDeiProcessiNegato(unshare); !no.empty()) GTEST_SKIP() << no;
    enum class Chi { Lockf, Ofd, Vantora };
    struct Caso {
        const char* nome;
        const char* file;
        Chi chi;
        std::function<std::vector<std::string>(const std::string& file)> opzioni;
        std::function<std::string(const std::string& file)> messaggio;
    };
    const std::vector<Caso> casi = {
        {"a report onto a text file another program holds with lockf", "testo.rtf", Chi::Lockf,
         [](const std::string& f) { return std::vector<std::string>{"--report", "shallow", "--report-out", f}; },
         [](const std::string& f) {
             return f + ": il file \xC3\xA8 bloccato da un altro programma e non \xC3\xA8 stato sostituito";
         }},
        {"its CSV onto a text file under an open-file lock, in English", "testo.csv", Chi::Ofd,
         [](const std::string& f) {
             return std::vector<std::string>{"--lang", "en", "--report", "shallow", "--report-csv", f};
         },
         [](const std::string& f) { return f + ": the file is locked by another program and was not replaced"; }},
        {"a report onto an archive a Vantora program holds outside", "tenuto.vtr", Chi::Vantora,
         [](const std::string& f) { return std::vector<std::string>{"--report", "shallow", "--report-out", f}; },
         [](const std::string& f) {
             return f + ": il file \xC3\xA8 un archivio di progetto bloccato da un altro programma e non \xC3\xA8 "
                        "stato sostituito";
         }},
        {"the archive saved onto one under lockf", "lockf.vtr", Chi::Lockf,
         [](const std::string& f) { return std::vector<std::string>{"--save-archive", f}; },
         [](const std::string& f) {
             return "Dati non salvati.\n\nL'archivio " + f + " \xC3\xA8 bloccato da un altro programma.\n";
         }},
        {"the archive saved onto one a Vantora program holds outside, in English", "tenuto.vtr", Chi::Vantora,
         [](const std::string& f) { return std::vector<std::string>{"--lang", "en", "--save-archive", f}; },
         [](const std::string& f) {
             return "Data not saved.\n\nThe archive " + f + " is locked by another program.\n";
         }},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        CartellaTemporanea a;
        fs::copy_file(ArchivioEsempio(), a.percorso() / "k.vtr");
        const fs::path file = a.percorso() / k.file;
        if (file.extension() == ".vtr")
            fs::copy_file(ArchivioEsempio(), file);
        else
            a.scrivi(k.file, "testo\r\n");
        std::unique_ptr<vantora::test::ProcessoCheTiene> detentore =
            k.chi == Chi::Vantora ? AltroDetentore(file)
            : k.chi == Chi::Lockf
                ? DetentoreLockf(file)
                : std::make_unique<vantora::test::ProcessoCheTiene>([file] {
                      const int fd = open(file.c_str(), O_RDWR | O_CLOEXEC);
                      struct flock b {};
                      b.l_type = F_WRLCK;
                      b.l_whence = SEEK_SET;
                      return fd >= 0 && fcntl(fd, F_OFD_SETLK, &b) == 0;
                  });
        ASSERT_TRUE(detentore->Preso());
        const auto prima = Contenuti(a);
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);

        std::vector<std::string> argomenti{"-pf", "--mount-proc", VANTORA_CALC, "--run", "1"};
        for (const std::string& o : k.opzioni(file.string())) argomenti.push_back(o);
        argomenti.insert(argomenti.end(), {"--", a.str() + "/k.vtr"});
        const Esecuzione r = vantora::test::AttendiCalc(a, vantora::test::AvviaCalc(a, argomenti, unshare));
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, k.messaggio(file.string()))) << r.err;
        EXPECT_TRUE(Contenuti(a) == prima) << "nothing written, no temporary file";
        struct stat dopo {};
        ASSERT_EQ(stat(file.c_str(), &dopo), 0);
        EXPECT_EQ(dopo.st_ino, st.st_ino) << "the same file, not another renamed over it";
        if (k.chi == Chi::Vantora)
            EXPECT_GT(vantora::test::Detentore(file), 0) << "the other program's hold stays";
        else
            EXPECT_TRUE(BloccatoConLockf(file)) << "the other program's lock stays";
    }
}

// A folder bound at a second path (as automounted network homes are) for
// the life of the object.
class CartellaADuePercorsi {
public:
    CartellaADuePercorsi(const fs::path& cartella, const fs::path& secondo) : secondo_(secondo) {
        fs::create_directories(secondo);
        ok_ = mount(cartella.c_str(), secondo.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (!ok_) errore_ = std::strerror(errno);
    }
    ~CartellaADuePercorsi() {
        if (ok_) umount2(secondo_.c_str(), MNT_DETACH);
    }
    CartellaADuePercorsi(const CartellaADuePercorsi&) = delete;
    CartellaADuePercorsi& operator=(const CartellaADuePercorsi&) = delete;
    bool ok() const { return ok_; }
    const std::string& errore() const { return errore_; }

private:
    fs::path secondo_;
    bool ok_ = false;
    std::string errore_;
};

// One folder at two paths (A bound at B): a file not there yet named by
// both paths for two outputs is one file (its folder's device and node and
// its name), refused before any run naming both options: nothing run or
// written, the report not lost under its CSV, the archive not saved ahead
// of a refused report. Two files of that folder are two outputs, both
// written.
TEST(UsciteProtetteCalc, UnaCartellaADuePercorsiEUnaSola) {
    struct Caso {
        const char* nome;
        std::function<std::vector<std::string>(const std::string& a, const std::string& b)> opzioni;
        // Standard error's refusal; empty when the run goes through.
        std::function<std::string(const std::string& a, const std::string& b)> messaggio;
    };
    const std::vector<Caso> casi = {
        {"a report and its CSV",
         [](const std::string& a, const std::string& b) {
             return std::vector<std::string>{"--report", "shallow", "--report-out", b + "/x.rtf", "--report-csv",
                                             a + "/x.rtf"};
         },
         [](const std::string& a, const std::string& b) {
             return "vantora-calc: --report-out '" + b + "/x.rtf' e --report-csv '" + a +
                    "/x.rtf' indicano lo stesso file: nulla viene eseguito o scritto";
         }},
        {"the archive saved and its report, in English",
         [](const std::string& a, const std::string& b) {
             return std::vector<std::string>{"--lang", "en", "--save-archive", a + "/y.vtr", "--report", "shallow",
                                             "--report-out", b + "/y.vtr"};
         },
         [](const std::string& a, const std::string& b) {
             return "vantora-calc: --save-archive '" + a + "/y.vtr' and --report-out '" + b +
                    "/y.vtr' name the same file: nothing is run or written";
         }},
        {"a log and the report, in a folder still to be made",
         [](const std::string& a, const std::string& b) {
             return std::vector<std::string>{"--log-dir", a + "/log", "--report", "shallow", "--report-out",
                                             b + "/log/calc-1.rtf"};
         },
         [](const std::string& a, const std::string& b) {
             return "vantora-calc: --log-dir '" + a + "/log/calc-1.rtf' e --report-out '" + b +
                    "/log/calc-1.rtf' indicano lo stesso file";
         }},
        {"two files of the folder",
         [](const std::string& a, const std::string& b) {
             return std::vector<std::string>{"--report", "shallow", "--report-out", b + "/x.rtf", "--report-csv",
                                             a + "/x.csv"};
         },
         [](const std::string&, const std::string&) { return std::string(); }},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        CartellaTemporanea c;
        const std::string geo = vantora::test::CopiaCartellaEsempio(c);
        fs::create_directories(c.percorso() / "A");
        const CartellaADuePercorsi due(c.percorso() / "A", c.percorso() / "B");
        if (!due.ok()) GTEST_SKIP() << "a folder could not be bound at a second path here: " << due.errore();
        const std::string a = c.str() + "/A";
        const std::string b = c.str() + "/B";
        const auto prima = Contenuti(c);
        std::vector<std::string> argomenti{"--run", "1"};
        for (const std::string& o : k.opzioni(a, b)) argomenti.push_back(o);
        argomenti.insert(argomenti.end(), {"--", "inter_geot" + geo});
        const Esecuzione r = Esegui(c, argomenti);
        const std::string messaggio = k.messaggio(a, b);
        if (messaggio.empty()) {
            EXPECT_EQ(r.stato, 0) << r.err;
            EXPECT_TRUE(Contiene(c.leggi("A/x.rtf"), "{\\rtf")) << "the report";
            EXPECT_FALSE(Contiene(c.leggi("A/x.csv"), "{\\rtf")) << "the CSV, another file";
            EXPECT_FALSE(c.leggi("A/x.csv").empty());
            continue;
        }
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, messaggio)) << r.err;
        EXPECT_TRUE(Contenuti(c) == prima) << "nothing run or written, no log folder";
    }
}

// A report named as a twin of other case of a file the exit hands back
// ("VERI.GEO" beside the "veri.geo" of launch mode 3), which the hand-back
// replaces with its own, is one file for two outputs: refused before any
// run, nothing written. Elsewhere two names differing only in case are two
// files, both written.
TEST(UsciteProtetteCalc, IlGemelloDiUnFileConsegnatoEUnaSolaUscita) {
    {
        CartellaTemporanea c;
        const std::string geo = vantora::test::CopiaCartellaEsempio(c);
        const auto prima = Contenuti(c);
        const Esecuzione r =
            Esegui(c, {"--run", "1", "--exit", "--report", "shallow", "--report-out", geo + "VERI.GEO", "--",
                       "inter_geot" + geo});
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, "vantora-calc: --report-out '" + geo + "VERI.GEO' e --exit '")) << r.err;
        EXPECT_TRUE(Contiene(r.err, "veri.geo' indicano lo stesso file: nulla viene eseguito o scritto")) << r.err;
        EXPECT_TRUE(Contenuti(c) == prima) << "nothing run or written";
    }
    {
        CartellaTemporanea c;
        const std::string geo = vantora::test::CopiaCartellaEsempio(c);
        fs::create_directories(c.percorso() / "out");
        const Esecuzione r = Esegui(c, {"--run", "1", "--report", "shallow", "--report-out", c.str() + "/out/X.rtf",
                                        "--report-csv", c.str() + "/out/x.rtf", "--", "inter_geot" + geo});
        EXPECT_EQ(r.stato, 0) << r.err;
        EXPECT_TRUE(Contiene(c.leggi("out/X.rtf"), "{\\rtf")) << "the report";
        EXPECT_FALSE(Contiene(c.leggi("out/x.rtf"), "{\\rtf")) << "the CSV, another file";
        EXPECT_FALSE(c.leggi("out/x.rtf").empty());
    }
}

// Whether this process may bind a folder read-only onto itself.
bool SolaLetturaPossibile() {
    if (geteuid() != 0) return false;
    CartellaTemporanea c;
    const std::string d = c.str();
    if (mount(d.c_str(), d.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    const bool ok = mount(nullptr, d.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    umount2(d.c_str(), MNT_DETACH);
    return ok;
}

// A folder bound read-only onto itself for the life of the object.
class CartellaDiSolaLettura {
public:
    explicit CartellaDiSolaLettura(const fs::path& p) : p_(p) {
        ok_ = mount(p.c_str(), p.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
              mount(nullptr, p.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~CartellaDiSolaLettura() { umount2(p_.c_str(), MNT_DETACH); }
    bool ok() const { return ok_; }

private:
    fs::path p_;
    bool ok_ = false;
};

// On a disk mounted read-only the report (new or there), the archive (new
// or there) and a log folder to be made are refused before any run, each
// saying that the disk is read-only, in the program's language; nothing
// there changes.
TEST(UsciteProtetteCalc, DiscoDiSolaLetturaInOgniLingua) {
    if (!SolaLetturaPossibile()) GTEST_SKIP() << "binding a folder read-only needs the super-user and a mount";
    struct Caso {
        const char* nome;
        const char* lingua;
        std::function<std::vector<std::string>(const std::string&)> opzioni;
        std::function<std::string(const std::string&)> messaggio;
    };
    const auto disco = [](const std::string& ro, const std::string& file, bool en, bool presente) {
        return file + (en ? ": the disk of the folder " + ro + " is read-only: the file was " +
                                (presente ? "not replaced" : "not written")
                          : ": il disco della cartella " + ro + " \xC3\xA8 di sola lettura: il file non \xC3\xA8 "
                                                                "stato " +
                                (presente ? "sostituito" : "scritto"));
    };
    std::vector<Caso> casi;
    for (const char* lingua : {"it", "en"}) {
        const bool en = std::string(lingua) == "en";
        casi.push_back({"a new report", lingua,
                        [](const std::string& ro) {
                            return std::vector<std::string>{"--report", "shallow", "--report-out", ro + "/r.rtf"};
                        },
                        [=](const std::string& ro) { return disco(ro, ro + "/r.rtf", en, false); }});
        casi.push_back({"a report there", lingua,
                        [](const std::string& ro) {
                            return std::vector<std::string>{"--report", "shallow", "--report-csv", ro + "/c.csv"};
                        },
                        [=](const std::string& ro) { return disco(ro, ro + "/c.csv", en, true); }});
        casi.push_back({"a new archive", lingua,
                        [](const std::string& ro) { return std::vector<std::string>{"--save-archive", ro + "/n.vtr"}; },
                        [=](const std::string& ro) {
                            return en ? "The disk of the folder " + ro + " is read-only: the archive " + ro +
                                            "/n.vtr cannot be saved there."
                                      : "Il disco della cartella " + ro + " \xC3\xA8 di sola lettura: l'archivio " +
                                            ro + "/n.vtr non pu\xC3\xB2 esservi salvato.";
                        }});
        casi.push_back({"an archive there", lingua,
                        [](const std::string& ro) { return std::vector<std::string>{"--save-archive", ro + "/E.vtr"}; },
                        [=](const std::string& ro) {
                            return en ? "The disk of the folder " + ro + " is read-only: the archive " + ro +
                                            "/E.vtr cannot be saved there."
                                      : "Il disco della cartella " + ro + " \xC3\xA8 di sola lettura: l'archivio " +
                                            ro + "/E.vtr non pu\xC3\xB2 esservi salvato.";
                        }});
        casi.push_back({"a log folder to make", lingua,
                        [](const std::string& ro) { return std::vector<std::string>{"--log-dir", ro + "/log/calc"}; },
                        [=](const std::string& ro) {
                            return en ? "vantora-calc: cannot make the log folder '" + ro +
                                            "/log/calc': read-only disk"
                                      : "vantora-calc: impossibile creare la cartella dei log '" + ro +
                                            "/log/calc': disco di sola lettura";
                        }});
    }
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.nome) + ", " + k.lingua);
        CartellaTemporanea a;
        const std::string geo = vantora::test::CopiaCartellaEsempio(a);
        fs::create_directories(a.percorso() / "ro");
        fs::copy_file(ArchivioEsempio(), a.percorso() / "ro" / "E.vtr");
        a.scrivi("ro/c.csv", "vecchio\r\n");
        const auto prima = Contenuti(a);
        CartellaDiSolaLettura ro(a.percorso() / "ro");
        ASSERT_TRUE(ro.ok());
        std::vector<std::string> argomenti{"--lang", k.lingua, "--run", "1"};
        for (const std::string& o : k.opzioni(a.str() + "/ro")) argomenti.push_back(o);
        argomenti.insert(argomenti.end(), {"--", "inter_geot" + geo});
        const Esecuzione r = Esegui(a, argomenti);
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, k.messaggio(a.str() + "/ro"))) << r.err;
        EXPECT_FALSE(Contiene(r.err, "scrivibile")) << r.err;
        EXPECT_FALSE(Contiene(r.err, "may not be written")) << r.err;
        EXPECT_TRUE(Contenuti(a) == prima) << "nothing written";
    }
}

// A log or CSV folder that cannot be made (a file in its path) is named
// with the system's reason in the program's language, before any run; the
// folders above it that the tool made on the way are not left behind.
TEST(UsciteProtetteCalc, CartellaNonCreataNellaLinguaDelProgramma) {
    struct Caso {
        const char* lingua;
        const char* opzione;
        const char* atteso;
    };
    const std::vector<Caso> casi = {
        {"it", "--log-dir", "vantora-calc: impossibile creare la cartella dei log '"},
        {"it", "--export-csv", "vantora-calc: impossibile creare la cartella dei file CSV '"},
        {"en", "--log-dir", "vantora-calc: cannot make the log folder '"},
        {"en", "--export-csv", "vantora-calc: cannot make the CSV folder '"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.opzione) + ", " + k.lingua);
        CartellaTemporanea a;
        const std::string geo = vantora::test::CopiaCartellaEsempio(a);
        a.scrivi("un_file", "x");
        const bool en = std::string(k.lingua) == "en";
        const std::string cartella = a.str() + "/un_file/uscita";
        const auto prima = Contenuti(a);
        const Esecuzione r =
            Esegui(a, {"--lang", k.lingua, "--run", "1", k.opzione, cartella, "--", "inter_geot" + geo});
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, k.atteso + cartella + "': " +
                                        (en ? "not a folder" : "non \xC3\xA8 una cartella") + "\n"))
            << r.err;
        EXPECT_FALSE(Contiene(r.err, "Not a directory")) << r.err;
        EXPECT_TRUE(Contenuti(a) == prima);
    }
}

// What differs between two trees of Contenuti: each path missing, stray or
// with other bytes; empty when they are alike.
std::string Differenze(const std::map<std::string, std::string>& atteso,
                       const std::map<std::string, std::string>& trovato) {
    std::string d;
    for (const auto& [p, b] : atteso) {
        const auto t = trovato.find(p);
        if (t == trovato.end())
            d += "missing: " + p + "\n";
        else if (t->second != b)
            d += "other bytes: " + p + "\n";
    }
    for (const auto& [p, b] : trovato)
        if (atteso.count(p) == 0) d += "stray: " + p + "\n";
    return d;
}

// Every output named through "..", "./", "//" and "\\" is written where the
// system takes its path: a ".." after a linked folder goes to the folder
// above the one the link leads to (X/sl leads to Y/sub: X/sl/.. is Y), a
// ".." after a folder still to be made back to the folder before it (no
// folder is made for it). The folders made are those the files are written
// into, and nothing else appears anywhere (no stray folder where the path
// reads otherwise); each file is byte for byte the one the same output
// writes when named plainly.
TEST(UsciteProtetteCalc, OgniUscitaScrittaDoveLaPortaIlSistema) {
    // The same outputs named plainly, and the hand-back of the exit.
    CartellaTemporanea rif;
    const std::string geoRif = vantora::test::CopiaCartellaEsempio(rif);
    fs::create_directories(rif.percorso() / "out");
    const std::string out = rif.str() + "/out";
    ASSERT_EQ(Esegui(rif, {"--run", "1", "--log-dir", out, "--export-csv", out, "--save-archive", out + "/s.vtr",
                           "--report", "shallow", "--report-out", out + "/r.rtf", "--", "inter_geot" + geoRif})
                  .stato,
              0);
    CartellaTemporanea rifConsegna;
    const std::string geoConsegna = vantora::test::CopiaCartellaEsempio(rifConsegna);
    ASSERT_EQ(Esegui(rifConsegna, {"--run", "1", "--exit", "--", "inter_geot" + geoConsegna}).stato, 0);
    std::map<std::string, std::string> consegnato;
    for (const auto& [p, b] : Contenuti(rifConsegna))
        if (p.rfind("Esempio_data/", 0) == 0) consegnato[p] = b;

    struct Caso {
        const char* nome;
        std::vector<std::string> opzioni;  // "<c>" stands for the test's folder
        const char* lavoro;                // the exchange folder as named, under the test's folder
        // What the run adds under the test's folder: a folder (nullptr) or
        // the file of the plain run of that name.
        std::vector<std::pair<const char*, const char*>> nuovi;
    };
    const char* kGeo = "Esempio_data/geo/";
    const std::vector<Caso> casi = {
        {"a log folder after a linked folder's '..'",
         {"--log-dir", "<c>/X/sl/../nuova"},
         kGeo,
         {{"Y/nuova", nullptr}, {"Y/nuova/calc-1.rtf", "calc-1.rtf"}}},
        {"a log folder after a linked folder's '..', there already",
         {"--log-dir", "<c>/X/sl/../la"},
         kGeo,
         {{"Y/la/calc-1.rtf", "calc-1.rtf"}}},
        {"a CSV folder after a linked folder's '..'",
         {"--export-csv", "<c>/X/sl/../csv"},
         kGeo,
         {{"Y/csv", nullptr}, {"Y/csv/F1_GEO_PRO.csv", "F1_GEO_PRO.csv"}, {"Y/csv/F1_GEO_SUP.csv", "F1_GEO_SUP.csv"}}},
        {"a log folder that is a folder still to be made and its '..'", {"--log-dir", "<c>/A/nope/.."}, kGeo,
         {{"A/calc-1.rtf", "calc-1.rtf"}}},
        {"a CSV folder after a linked folder's '..' and a nested '..' of folders still to be made",
         {"--export-csv", "<c>/X/sl/../n1/n2/../../n3/x/../csv/"},
         kGeo,
         {{"Y/n3", nullptr},
          {"Y/n3/csv", nullptr},
          {"Y/n3/csv/F1_GEO_PRO.csv", "F1_GEO_PRO.csv"},
          {"Y/n3/csv/F1_GEO_SUP.csv", "F1_GEO_SUP.csv"}}},
        {"a log folder with './', '//' and '\\'", {"--log-dir", "<c>/A/.//log\\sotto/."}, kGeo,
         {{"A/log", nullptr}, {"A/log/sotto", nullptr}, {"A/log/sotto/calc-1.rtf", "calc-1.rtf"}}},
        {"a report after a folder still to be made and its '..'",
         {"--report", "shallow", "--report-out", "<c>/A/nope/../r.rtf"},
         kGeo,
         {{"A/r.rtf", "r.rtf"}}},
        {"a report after a linked folder's '..'",
         {"--report", "shallow", "--report-out", "<c>/X/sl/../r.rtf"},
         kGeo,
         {{"Y/r.rtf", "r.rtf"}}},
        {"the archive after a linked folder's '..' and a folder still to be made",
         {"--save-archive", "<c>/X/sl/../nope/../s.vtr"},
         kGeo,
         {{"Y/s.vtr", "s.vtr"}}},
        {"the archive with './' and '//'", {"--save-archive", "<c>/A/.//s.vtr"}, kGeo, {{"A/s.vtr", "s.vtr"}}},
        {"the hand-back into an exchange folder named after a linked folder's '..'",
         {"--exit"},
         "X/su/../Esempio_data/geo/",
         {}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        CartellaTemporanea c;
        (void)vantora::test::CopiaCartellaEsempio(c);
        fs::create_directories(c.percorso() / "X");
        fs::create_directories(c.percorso() / "Y" / "sub");
        fs::create_directories(c.percorso() / "Y" / "la");
        fs::create_directories(c.percorso() / "A");
        // X/sl/.. is Y (the folder above Y/sub), X/su/.. the test's folder
        // (the folder above Y); as written, both would be X.
        fs::create_symlink("../Y/sub", c.percorso() / "X" / "sl");
        fs::create_symlink("../Y", c.percorso() / "X" / "su");
        std::map<std::string, std::string> atteso = Contenuti(c);
        for (const auto& [p, file] : k.nuovi)
            atteso[p] = file == nullptr ? std::string("(folder)") : rif.leggi(std::string("out/") + file);
        if (std::find(k.opzioni.begin(), k.opzioni.end(), "--exit") != k.opzioni.end())
            for (const auto& [p, b] : consegnato) atteso[p] = b;

        std::vector<std::string> argomenti{"--run", "1"};
        for (std::string o : k.opzioni) {
            if (o.rfind("<c>", 0) == 0) o = c.str() + o.substr(3);
            argomenti.push_back(o);
        }
        argomenti.insert(argomenti.end(), {"--", "inter_geot" + c.str() + "/" + k.lavoro});
        const Esecuzione r = Esegui(c, argomenti);
        EXPECT_EQ(r.stato, 0) << r.err;
        EXPECT_EQ(Differenze(atteso, Contenuti(c)), "");
    }
}

// A job large enough for a stop to land during its run.
const std::string& GeotGrande() {
    static const std::string g = vantora::test::ContenutoGeot(vantora::test::ModelloGeotSintetico(20, 20, 400, 10));
    return g;
}

// SIGTERM during a run whose log folder the tool made (with a folder above
// it): "nothing was written", and neither folder is left.
TEST(UsciteProtetteCalc, ArrestoNonLasciaLaCartellaDeiLogCreata) {
    CartellaTemporanea a;
    const fs::path geo = vantora::test::PreparaLavoro(a, GeotGrande());
    const fs::path log = a.percorso() / "nuova" / "log";
    const pid_t pid = vantora::test::AvviaCalc(
        a, {"--run", "1", "--run", "2", "--log-dir", log.string(), "--", "inter_geot" + geo.string() + "/"});
    ASSERT_GT(pid, 0);
    // The folder is made once the runs are sure to start.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int stato = 0;
    bool finito = false;
    while (!fs::exists(log) && !(finito = waitpid(pid, &stato, WNOHANG) == pid) &&
           std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(finito) << a.leggi("err.txt");
    ASSERT_TRUE(fs::exists(log));
    kill(pid, SIGTERM);
    waitpid(pid, &stato, 0);
    const std::string err = a.leggi("err.txt");
    if (WIFEXITED(stato) && WEXITSTATUS(stato) == 0) GTEST_SKIP() << "the run ended before the stop";
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 143) << err;
    EXPECT_TRUE(vantora::test::FermatoSenzaScritture(err, "vantora-calc", "SIGTERM", false)) << err;
    EXPECT_FALSE(fs::exists(a.percorso() / "nuova")) << "the folders made for the logs go with the stop";
}

// The logs of two runs into a log folder the tool makes on a disk that is
// full: neither log is written, the message names the first one as not
// written (it never existed: it is not said to be replaced), and the
// folders the tool made for them go. A small file system, as the
// super-user.
TEST(UsciteProtetteCalc, DiscoPienoNonLasciaLaCartellaDeiLogCreata) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs the super-user";
    CartellaTemporanea a;
    const std::string geo = vantora::test::CopiaCartellaEsempio(a);
    const fs::path disco = a.percorso() / "disco";
    fs::create_directories(disco);
    if (mount("tmpfs", disco.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "a tmpfs could not be mounted here: " << std::strerror(errno);
    struct Smonta {
        fs::path p;
        ~Smonta() { umount2(p.c_str(), MNT_DETACH); }
    } smonta{disco};
    // Filled to the last byte: a folder still fits, no contents do.
    {
        std::ofstream riempi(disco / "riempimento", std::ios::binary);
        const std::string blocco(4096, 'r');
        while (riempi.write(blocco.data(), static_cast<std::streamsize>(blocco.size()))) {
        }
    }
    std::error_code ec;
    const auto riempito = fs::file_size(disco / "riempimento", ec);
    const fs::path log = disco / "nuova" / "log";
    const Esecuzione r = Esegui(a, {"--run", "1", "--run", "2", "--log-dir", log.string(), "--", "inter_geot" + geo});
    EXPECT_EQ(r.stato, 1) << r.err;
    EXPECT_TRUE(Contiene(r.err, "(spazio su disco esaurito)")) << r.err;
    EXPECT_FALSE(Contiene(r.err, "sostituito: " + (log / "calc-1.rtf").string())) << r.err;
    EXPECT_FALSE(fs::exists(disco / "nuova")) << "the folders made for the logs go";
    EXPECT_EQ(fs::file_size(disco / "riempimento"), riempito);
    std::size_t voci = 0;
    for ([[maybe_unused]] const auto& v : fs::directory_iterator(disco)) ++voci;
    EXPECT_EQ(voci, 1u) << "no temporary file";
}

// The temporary file of a 0600 archive, report and hand-back file, seen
// whenever the system reports a change in their folders while the tool
// writes them with umask 022: never readable by anyone but the owner; each
// file keeps its 0600.
TEST(UsciteProtetteCalc, IlTemporaneoNonEPiuApertoDelFile) {
    CartellaTemporanea a;
    const std::string geo = vantora::test::CopiaCartellaEsempio(a);
    fs::create_directories(a.percorso() / "out");
    fs::copy_file(ArchivioEsempio(), a.percorso() / "out" / "E.vtr");
    a.scrivi("out/r.rtf", "vecchio\r\n");
    const std::vector<fs::path> file = {a.percorso() / "out" / "E.vtr", a.percorso() / "out" / "r.rtf",
                                        fs::path(geo) / "stra.geo", fs::path(geo) / "veri.geo"};
    for (const fs::path& f : file) {
        if (!fs::exists(f)) std::ofstream(f, std::ios::binary) << "vecchio\r\n";
        fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
    }

    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::map<int, fs::path> cartelle = {
        {inotify_add_watch(fd, (a.percorso() / "out").c_str(), IN_CREATE | IN_MODIFY | IN_ATTRIB), a.percorso() / "out"},
        {inotify_add_watch(fd, geo.c_str(), IN_CREATE | IN_MODIFY | IN_ATTRIB), fs::path(geo)}};
    const mode_t prima = umask(022);
    const pid_t pid = vantora::test::AvviaCalc(a, {"--run", "1", "--exit", "--save-archive", (a.percorso() / "out" / "E.vtr").string(),
                                                   "--report", "shallow", "--report-out",
                                                   (a.percorso() / "out" / "r.rtf").string(), "--", "inter_geot" + geo});
    umask(prima);
    ASSERT_GT(pid, 0);
    std::map<std::string, int> modi;  // the widest mode each temporary file was seen with
    int stato = 0;
    const auto leggi = [&](int ms) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return;
        alignas(inotify_event) char buf[16384];
        for (;;) {
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            for (char* q = buf; q < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(q);
                q += sizeof(inotify_event) + e->len;
                if (e->len == 0 || !Contiene(e->name, ".~")) continue;
                struct stat st {};
                const fs::path t = cartelle.at(e->wd) / e->name;
                if (stat(t.c_str(), &st) != 0) continue;
                modi[t.filename().string()] |= static_cast<int>(st.st_mode & 0777);
            }
        }
    };
    while (waitpid(pid, &stato, WNOHANG) != pid) leggi(5);
    leggi(0);
    close(fd);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0) << a.leggi("err.txt");
    EXPECT_FALSE(modi.empty()) << "no temporary file seen";
    for (const auto& [nome, modo] : modi) EXPECT_EQ(modo, 0600) << nome;
    for (const fs::path& f : file) {
        struct stat st {};
        ASSERT_EQ(stat(f.c_str(), &st), 0) << f;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f;
    }
}

}  // namespace
