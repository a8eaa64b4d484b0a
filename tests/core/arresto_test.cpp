// The stop on SIGINT or SIGTERM, in a child process: the temporary file of a
// replacement under way goes, the file it replaces stays as it was, the
// files replaced before stay new, and standard error names both; the exit
// status is 128 plus the signal. Also the hold on an exchange folder, which
// another process cannot take while it is held and can once the holder ends.
#include "core/platform/arresto.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "core/platform/blocco_cartella.h"
#include "core/platform/paths.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

using test::CartellaTemporanea;
namespace fs = std::filesystem;

struct Figlio {
    int stato = -1;  // exit status; -1 when it did not exit
    std::string err;
};

// Runs `corpo` in a child process with standard error into a file.
Figlio InFiglio(const CartellaTemporanea& c, const std::function<void()>& corpo) {
    const std::string err = c.str() + "/err.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        close(fd);
        corpo();
        _exit(0);
    }
    Figlio f;
    int s = 0;
    waitpid(pid, &s, 0);
    f.stato = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    f.err = c.leggi("err.txt");
    return f;
}

std::vector<std::string> Nomi(const fs::path& cartella) {
    std::vector<std::string> n;
    for (const auto& v : fs::directory_iterator(cartella)) n.push_back(v.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
}

// How the signal reaches the process while the second file is written.
enum class Via { Questo, AltroFilo };

TEST(ArrestoSuSegnale, TogliIlTemporaneoELasciaIlFileComEra) {
    struct Caso {
        int segnale;
        Via via;
        int uscita;
    };
    const Caso casi[] = {
        {SIGINT, Via::Questo, 130},
        {SIGTERM, Via::Questo, 143},
        {SIGINT, Via::AltroFilo, 130},
        {SIGTERM, Via::AltroFilo, 143},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.segnale);
        SCOPED_TRACE(k.via == Via::Questo ? "this thread" : "another thread");
        CartellaTemporanea c;
        fs::create_directory(c.percorso() / "geo");
        c.scrivi("geo/veri.geo", "vecchio veri");
        c.scrivi("geo/RISU.GEO", "vecchio risu");
        const std::string veri = c.str() + "/geo/veri.geo";
        const std::string risu = c.str() + "/geo/RISU.GEO";
        const Figlio f = InFiglio(c, [&] {
            InstallaArrestoSuSegnali("prova");
            if (!SostituisciFile(veri, "nuovo veri")) _exit(2);
            SostituisciFileCon(risu, [&](const ScriviPezzo& scrivi) {
                scrivi(std::string(100000, 'x'));
                if (k.via == Via::Questo) {
                    raise(k.segnale);
                } else {
                    std::thread t([&] { pthread_kill(pthread_self(), k.segnale); });
                    t.join();
                    // Reached only when the signal was not passed on.
                    pause();
                }
                scrivi("fine");
                return Esito::Ok();
            });
            _exit(3);
        });
        EXPECT_EQ(f.stato, k.uscita);
        EXPECT_EQ(Nomi(c.percorso() / "geo"), (std::vector<std::string>{"RISU.GEO", "veri.geo"}));
        EXPECT_EQ(c.leggi("geo/veri.geo"), "nuovo veri");
        EXPECT_EQ(c.leggi("geo/RISU.GEO"), "vecchio risu");
        const std::string nome = k.segnale == SIGINT ? "SIGINT" : "SIGTERM";
        EXPECT_EQ(f.err, "prova: stopped by " + nome + "; written before the stop:\n  " + veri +
                             "\nnot written (left as it was): " + risu + "\n");
    }
}

TEST(ArrestoSuSegnale, PrimaDiOgniScrittura) {
    CartellaTemporanea c;
    const Figlio f = InFiglio(c, [] {
        InstallaArrestoSuSegnali("prova");
        raise(SIGTERM);
    });
    EXPECT_EQ(f.stato, 143);
    EXPECT_EQ(f.err, "prova: stopped by SIGTERM; nothing was written\n");
}

// The stop text in the language the program settled for its session, the
// English one before it settled any: the handler's text and the program's
// own (TestoArresto), before any write and with one file written and one
// cut, the files as the stop leaves them.
TEST(ArrestoSuSegnale, NellaLinguaDellaSessione) {
    enum class Lingua { NonNota, Italiano, Inglese };
    struct Testi {
        const char* fermato;
        const char* nulla;
        const char* scritti;
        const char* nonScritto;
    };
    const Testi inglese{": stopped by ", "; nothing was written", "; written before the stop:",
                        "not written (left as it was): "};
    const Testi italiano{": arrestato da ", "; nulla \xC3\xA8 stato scritto", "; scritti prima dell'arresto:",
                         "non scritto (rimasto com'era): "};
    for (const Lingua lingua : {Lingua::NonNota, Lingua::Italiano, Lingua::Inglese}) {
        for (const int segnale : {SIGINT, SIGTERM}) {
            for (const bool scrivendo : {false, true}) {
                const std::string nome = segnale == SIGINT ? "SIGINT" : "SIGTERM";
                SCOPED_TRACE(std::string(lingua == Lingua::NonNota    ? "language not settled"
                                         : lingua == Lingua::Italiano ? "Italian"
                                                                      : "English") +
                             ", " + nome + (scrivendo ? ", while writing" : ", before any write"));
                const Testi& t = lingua == Lingua::Italiano ? italiano : inglese;
                CartellaTemporanea c;
                c.scrivi("b.txt", "vecchio b");
                const std::string a = c.str() + "/a.txt";
                const std::string b = c.str() + "/b.txt";
                const Figlio f = InFiglio(c, [&] {
                    InstallaArrestoSuSegnali("prova");
                    if (lingua != Lingua::NonNota) ImpostaLinguaArresto(lingua == Lingua::Inglese);
                    if (!scrivendo) raise(segnale);
                    if (!SostituisciFile(a, "nuovo a")) _exit(2);
                    // The program's own text says what the handler's does.
                    std::cerr << TestoArresto("prova", nome) << '\n' << std::flush;
                    SostituisciFileCon(b, [&](const ScriviPezzo& scrivi) {
                        scrivi("nuovo");
                        raise(segnale);
                        scrivi(" b");
                        return Esito::Ok();
                    });
                    _exit(3);
                });
                EXPECT_EQ(f.stato, 128 + segnale);
                const std::string fermo = std::string("prova") + t.fermato + nome;
                if (!scrivendo) {
                    EXPECT_EQ(f.err, fermo + t.nulla + "\n");
                    EXPECT_EQ(Nomi(c.percorso()), (std::vector<std::string>{"b.txt", "err.txt"}));
                } else {
                    const std::string elenco = fermo + t.scritti + "\n  " + a + "\n";
                    EXPECT_EQ(f.err, elenco + elenco + t.nonScritto + b + "\n");
                    EXPECT_EQ(Nomi(c.percorso()), (std::vector<std::string>{"a.txt", "b.txt", "err.txt"}));
                    EXPECT_EQ(c.leggi("a.txt"), "nuovo a");
                }
                EXPECT_EQ(c.leggi("b.txt"), "vecchio b");
            }
        }
    }
}

// The stop text begins on a line of its own whatever was written before it
// and wherever standard output goes: after a line left open on standard
// error (a question and the start of its title), after a line ended, after
// standard output written to the same file; never with an empty line before
// it when the last line was ended.
TEST(ArrestoSuSegnale, TestoSuUnaRigaPropria) {
    enum class Out { Altrove, StessoFile };
    struct Caso {
        const char* nome;
        Out out;
        std::function<void()> scrivi;
        int segnale;
        std::string atteso;  // standard error, before the stop text
    };
    const std::vector<Caso> casi = {
        {"nothing written", Out::Altrove, [] {}, SIGTERM, ""},
        {"a question and the start of its title", Out::Altrove,
         [] { std::cerr << "Si vuole procedere con la definizione? [" << std::flush; }, SIGTERM,
         "Si vuole procedere con la definizione? [\n"},
        {"a line ended", Out::Altrove, [] { std::cerr << "riga intera\n"; }, SIGINT, "riga intera\n"},
        {"a line ended, then a character", Out::Altrove, [] { std::cerr << "riga\n" << 'x'; }, SIGINT, "riga\nx\n"},
        {"an open line through std::clog", Out::Altrove, [] { std::clog << "aperta" << std::flush; }, SIGTERM,
         "aperta\n"},
        {"standard output elsewhere, after a line ended", Out::Altrove,
         [] { std::cerr << "riga\n"; std::cout << "mezza" << std::flush; }, SIGTERM, "riga\n"},
        {"standard output to the same file, a line left open", Out::StessoFile,
         [] { std::cerr << "riga\n"; std::cout << "mezza" << std::flush; }, SIGTERM, "riga\nmezza\n"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        CartellaTemporanea c;
        const Figlio f = InFiglio(c, [&] {
            std::cout.flush();
            if (k.out == Out::StessoFile) {
                dup2(STDERR_FILENO, STDOUT_FILENO);
            } else {
                const int fd = open("/dev/null", O_WRONLY);
                dup2(fd, STDOUT_FILENO);
                close(fd);
            }
            InstallaArrestoSuSegnali("prova");
            SeguiFineRigaStandard();
            k.scrivi();
            raise(k.segnale);
            _exit(3);
        });
        const std::string nome = k.segnale == SIGINT ? "SIGINT" : "SIGTERM";
        EXPECT_EQ(f.stato, 128 + k.segnale);
        EXPECT_EQ(f.err, k.atteso + "prova: stopped by " + nome + "; nothing was written\n");
    }
}

// A signal the program takes for itself (a run that stops at its next step)
// leaves the process going; the next one it does not take stops it.
TEST(ArrestoSuSegnale, PresaDelProgramma) {
    CartellaTemporanea c;
    const std::string a = c.str() + "/a.txt";
    const Figlio f = InFiglio(c, [&] {
        InstallaArrestoSuSegnali("prova");
        ImpostaPresaSegnale([](int s) { return s == SIGINT; });
        raise(SIGINT);
        if (!SostituisciFile(a, "a")) _exit(2);
        raise(SIGTERM);
        _exit(3);
    });
    EXPECT_EQ(f.stato, 143);
    EXPECT_EQ(f.err, "prova: stopped by SIGTERM; written before the stop:\n  " + a + "\n");
    EXPECT_EQ(c.leggi("a.txt"), "a");
}

// Whether another process could lock `cartella` now.
bool AltroProcessoLaPrende(const std::string& cartella) {
    CartellaTemporanea c;
    return InFiglio(c, [&] {
               const int fd = open(cartella.c_str(), O_RDONLY | O_DIRECTORY);
               _exit(fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
           }).stato == 0;
}

TEST(CartellaTenuta, UnProcessoPerCartella) {
    CartellaTemporanea c;
    fs::create_directory(c.percorso() / "uno");
    fs::create_directory(c.percorso() / "due");
    const std::string uno = c.str() + "/uno";
    const std::string due = c.str() + "/due";

    ASSERT_EQ(PrendiCartella(uno + "/"), PresaCartella::Presa);
    // Nothing is written into the folder.
    EXPECT_TRUE(fs::is_empty(uno));
    EXPECT_FALSE(AltroProcessoLaPrende(uno));
    // The folder held is taken again by the same process, by another name.
    EXPECT_EQ(PrendiCartella(c.str() + "/due/../uno"), PresaCartella::Presa);
    // Another process is refused (the child lets go of the hold it shares
    // with this one, and asks as a process of its own would).
    CartellaTemporanea e;
    EXPECT_EQ(InFiglio(e,
                       [&] {
                           RilasciaCartella();
                           _exit(PrendiCartella(uno) == PresaCartella::Occupata ? 0 : 1);
                       })
                  .stato,
              0);
    // Taking another folder lets the first go.
    ASSERT_EQ(PrendiCartella(due), PresaCartella::Presa);
    EXPECT_TRUE(AltroProcessoLaPrende(uno));
    EXPECT_FALSE(AltroProcessoLaPrende(due));
    RilasciaCartella();
    EXPECT_TRUE(AltroProcessoLaPrende(due));
    // A folder that cannot be opened is not held, and not refused.
    EXPECT_EQ(PrendiCartella(c.str() + "/manca"), PresaCartella::NonBloccabile);
}

// A holder that is killed lets the folder go.
TEST(CartellaTenuta, RilasciataAllaFineDelProcesso) {
    CartellaTemporanea c;
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(tubo[0]);
        const char esito = PrendiCartella(c.str()) == PresaCartella::Presa ? 'p' : 'n';
        (void)!write(tubo[1], &esito, 1);
        for (;;) pause();
    }
    close(tubo[1]);
    char esito = 0;
    ASSERT_EQ(read(tubo[0], &esito, 1), 1);
    close(tubo[0]);
    EXPECT_EQ(esito, 'p');
    EXPECT_FALSE(AltroProcessoLaPrende(c.str()));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(AltroProcessoLaPrende(c.str()));
}

}  // namespace
}  // namespace vantora
