// The desktop program through its binary (offscreen): it holds its exchange
// folder from the start, so that the tool started on it is refused before
// reading anything; SIGTERM stops it with its message and lets the folder go.
// It holds the project archive it was started on, as long as it runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/cartella_tenuta.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/temp_dir.h"
#include "tests/support/testo_calc.h"

namespace {

namespace fs = std::filesystem;
using vantora::test::CartellaTemporanea;
using vantora::test::Contiene;
using vantora::test::Esecuzione;

std::set<std::string> Nomi(const fs::path& cartella) {
    std::set<std::string> n;
    for (const auto& v : fs::directory_iterator(cartella)) n.insert(v.path().filename().string());
    return n;
}

// Whether the process `pid` ignores `segnale`, as /proc says.
bool SegnaleIgnorato(pid_t pid, int segnale) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string riga; std::getline(in, riga);)
        if (riga.rfind("SigIgn:", 0) == 0) return (std::stoull(riga.substr(7), nullptr, 16) >> (segnale - 1)) & 1ULL;
    return false;
}

TEST(CartellaDesktop, TenutaDalProgrammaERilasciataDaSIGTERM) {
    // Windows without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    CartellaTemporanea a;
    const std::string geo = vantora::test::CopiaEsempioCompleto(a);
    const std::set<std::string> prima = Nomi(geo);
    const pid_t desktop = vantora::test::AvviaCalc(a, {"inter_geot" + geo}, VANTORA_DESKTOP);
    ASSERT_TRUE(vantora::test::AttendiPresa(desktop, geo)) << a.leggi("err.txt");
    // A write beyond the file-size limit fails as a refused write: the
    // program ignores SIGXFSZ, which would end it with the file half written.
    EXPECT_TRUE(SegnaleIgnorato(desktop, SIGXFSZ));

    CartellaTemporanea b;
    const std::vector<std::string> run{"--run", "2", "--exit", "--", "inter_geot" + geo};
    const Esecuzione r = vantora::test::Esegui(b, run);
    EXPECT_EQ(r.stato, 1) << r.err;
    EXPECT_TRUE(Contiene(r.err, "La cartella di scambio " + geo + " \xC3\xA8 gi\xC3\xA0 in uso da un altro programma Vantora"))
        << r.err;
    // Nothing of the hold, and nothing of the refused run, in the folder.
    EXPECT_EQ(Nomi(geo), prima);

    kill(desktop, SIGTERM);
    const Esecuzione d = vantora::test::AttendiCalc(a, desktop);
    EXPECT_EQ(d.stato, 143) << d.err;
    EXPECT_TRUE(vantora::test::FermatoSenzaScritture(d.err, "vantora", "SIGTERM", false)) << d.err;
    EXPECT_EQ(vantora::test::Detentore(geo), 0);
    EXPECT_EQ(Nomi(geo), prima);

    const Esecuzione dopo = vantora::test::Esegui(b, run);
    EXPECT_EQ(dopo.stato, 0) << dopo.err;
    EXPECT_TRUE(fs::exists(fs::path(geo) / "RISU.GEO"));
}

// The desktop program started on a project archive holds it: the tool
// reads it and saves it under another name (a name of other case is
// another file), but a save onto it, by any name of that file, is refused
// before any run, naming it, the archive byte for byte as it was. Once the desktop program is killed the save goes through.
TEST(ArchivioDesktop, TenutoDalProgrammaERilasciatoAllaSuaFine) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    CartellaTemporanea a;
    fs::create_directories(a.percorso() / "lavori" / "sotto");
    const fs::path archivio = a.percorso() / "lavori" / "Esempio.vtr";
    fs::copy_file(vantora::test::CartellaEsempio() / ".." / ".." / "Esempio.vtr", archivio);
    const std::string prima = a.leggi("lavori/Esempio.vtr");
    // Two programs of one user: one configuration folder.
    const fs::path config = a.percorso() / "config";
    const pid_t desktop = vantora::test::AvviaCalc(a, {archivio.string()}, VANTORA_DESKTOP);
    ASSERT_TRUE(vantora::test::AttendiPresaArchivio(desktop, archivio)) << a.leggi("err.txt");

    const std::string lavori = (a.percorso() / "lavori").string();
    struct Caso {
        const char* nome;
        std::vector<std::string> argomenti;
        int stato;
        std::string messaggio;  // on standard error; "" none expected
        std::set<std::string> file;  // the folder after the run
    };
    const std::set<std::string> soli{"Esempio.vtr", "sotto"};
    const std::string inUso = " \xC3\xA8 gi\xC3\xA0 in uso da un altro programma Vantora.\n";
    const std::vector<Caso> casi = {
        {"save onto it", {"--save-archive", archivio.string(), "--", archivio.string()}, 1,
         "Dati non salvati.\n\nL'archivio " + archivio.string() + inUso, soli},
        {"after runs, onto it through separators and a parent step",
         {"--run", "1", "--save-archive", lavori + "\\sotto\\..\\Esempio.vtr", "--", archivio.string()}, 1,
         "Dati non salvati.\n\nL'archivio " + lavori + "\\sotto\\..\\Esempio.vtr" + inUso, soli},
        {"onto a name of other case: another file, written beside it",
         {"--run", "1", "--save-archive", lavori + "/ESEMPIO.VTR", "--", archivio.string()}, 0, "",
         {"ESEMPIO.VTR", "Esempio.vtr", "sotto"}},
        {"in English",
         {"--lang", "en", "--save-archive", archivio.string(), "--", archivio.string()}, 1,
         "Data not saved.\n\nThe archive " + archivio.string() + " is in use by another Vantora program.\n", soli},
        {"read only", {"--run", "1", "--", archivio.string()}, 0, "", soli},
        {"saved under another name", {"--run", "1", "--save-archive", lavori + "/Altro.vtr", "--", archivio.string()},
         0, "", {"Altro.vtr", "Esempio.vtr", "sotto"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea b;
        const Esecuzione r =
            vantora::test::AttendiCalc(b, vantora::test::AvviaCalc(b, c.argomenti, VANTORA_CALC, config));
        EXPECT_EQ(r.stato, c.stato) << r.err;
        if (!c.messaggio.empty()) {
            EXPECT_TRUE(Contiene(r.err, c.messaggio)) << r.err;
        }
        EXPECT_TRUE(a.leggi("lavori/Esempio.vtr") == prima);
        EXPECT_EQ(Nomi(a.percorso() / "lavori"), c.file) << "no temporary file left";
        fs::remove(a.percorso() / "lavori" / "Altro.vtr");
        fs::remove(a.percorso() / "lavori" / "ESEMPIO.VTR");
    }
    EXPECT_TRUE(fs::is_empty(a.percorso() / "lavori" / "sotto"));

    kill(desktop, SIGKILL);
    waitpid(desktop, nullptr, 0);
    struct stat st {};
    ASSERT_EQ(stat(archivio.c_str(), &st), 0);
    CartellaTemporanea b;
    const Esecuzione dopo = vantora::test::AttendiCalc(
        b, vantora::test::AvviaCalc(b, {"--run", "1", "--save-archive", archivio.string(), "--", archivio.string()},
                                    VANTORA_CALC, config));
    EXPECT_EQ(dopo.stato, 0) << dopo.err;
    struct stat dopoSt {};
    ASSERT_EQ(stat(archivio.c_str(), &dopoSt), 0);
    EXPECT_NE(dopoSt.st_ino, st.st_ino) << "the archive was replaced";
}

// Whether the tool can run here as another user (the test runs as root and
// the tool's binary is reachable by that user).
bool AltroUtentePossibile() {
    if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) return false;
    const std::string prova = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups /usr/bin/test -x '" +
                              std::string(VANTORA_CALC) + "'";
    return std::system(prova.c_str()) == 0;
}

// The events seen by `osservatore` within `ms` milliseconds, or-ed
// together; with `primo`, the window starts at the first event, waited for
// up to a minute while `pid` runs.
uint32_t Eventi(int osservatore, int ms, bool primo = false, pid_t pid = 0) {
    uint32_t visti = 0;
    const auto leggi = [&](int attesa) {
        pollfd p{osservatore, POLLIN, 0};
        if (poll(&p, 1, attesa) <= 0) return;
        alignas(inotify_event) char buf[4096];
        const ssize_t n = read(osservatore, buf, sizeof buf);
        for (ssize_t i = 0; i < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + i);
            visti |= e->mask;
            i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    };
    for (int attesa = 0; primo && attesa < 60000 && visti == 0 && kill(pid, 0) == 0; attesa += 10) leggi(10);
    for (int attesa = 0; attesa < ms; attesa += 10) leggi(10);
    return visti;
}

// Two desktop programs with settings folders of their own on one archive,
// and the tool from a third (as another user where the machine allows it):
// the first holds it, the second is refused it and does not read it, the
// tool's save onto it is refused, the archive byte for byte. Once the first
// is killed the archive is free: the tool saves onto it, the second program
// still running and holding nothing.
TEST(ArchivioDesktop, UnSoloDetentoreQualunqueCartellaDiImpostazioni) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    CartellaTemporanea a, b, t;
    fs::create_directories(a.percorso() / "lavori");
    const fs::path archivio = a.percorso() / "lavori" / "Esempio.vtr";
    fs::copy_file(vantora::test::CartellaEsempio() / ".." / ".." / "Esempio.vtr", archivio);
    // A project folder that every user can write.
    for (const fs::path& p : {a.percorso(), a.percorso() / "lavori", archivio, t.percorso()})
        fs::permissions(p, fs::perms::all, fs::perm_options::add);
    for (const char* d : {"config", "home"}) {
        fs::create_directories(t.percorso() / d);
        fs::permissions(t.percorso() / d, fs::perms::all, fs::perm_options::add);
    }
    const std::string prima = a.leggi("lavori/Esempio.vtr");
    const std::set<std::string> nomi{"Esempio.vtr"};

    const pid_t primo = vantora::test::AvviaCalc(a, {archivio.string()}, VANTORA_DESKTOP, a.percorso() / "cfgA");
    ASSERT_TRUE(vantora::test::AttendiPresaArchivio(primo, archivio)) << a.leggi("err.txt");

    // The second program looks at the archive and lets it be: it opens it
    // to take the hold and closes it, reading nothing. The first program
    // reads the archive once it holds it: its reading is over first (a
    // second without events).
    const int osservatore = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(inotify_add_watch(osservatore, archivio.c_str(), IN_OPEN | IN_ACCESS | IN_CLOSE_NOWRITE | IN_MODIFY), 0);
    for (int volta = 0; volta < 60 && Eventi(osservatore, 1000) != 0; ++volta) {
    }
    const pid_t secondo = vantora::test::AvviaCalc(b, {archivio.string()}, VANTORA_DESKTOP, b.percorso() / "cfgB");
    const uint32_t eventi = Eventi(osservatore, 1500, true, secondo);
    close(osservatore);
    EXPECT_TRUE(eventi & IN_CLOSE_NOWRITE) << eventi;
    EXPECT_FALSE(eventi & (IN_ACCESS | IN_MODIFY)) << "the second program read or wrote the held archive";
    ASSERT_EQ(kill(secondo, 0), 0) << b.leggi("err.txt");
    EXPECT_EQ(vantora::test::Detentore(archivio), primo);

    const bool altroUtente = AltroUtentePossibile();
    if (!altroUtente)
        std::cout << "[ note ] the tool runs as the same user: this test does not run as root, or setpriv is "
                     "missing, or the other user cannot reach the tool\n";
    const auto salva = [&] {
        std::vector<std::string> argomenti{"--run", "1", "--save-archive", archivio.string(), "--", archivio.string()};
        std::string programma = VANTORA_CALC;
        if (altroUtente) {
            argomenti.insert(argomenti.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", programma});
            programma = "/usr/bin/setpriv";
        }
        return vantora::test::AttendiCalc(t, vantora::test::AvviaCalc(t, argomenti, programma, t.percorso() / "config"));
    };
    const Esecuzione rifiutata = salva();
    EXPECT_EQ(rifiutata.stato, 1) << rifiutata.err;
    EXPECT_TRUE(Contiene(rifiutata.err, "Dati non salvati.\n\nL'archivio " + archivio.string() +
                                            " \xC3\xA8 gi\xC3\xA0 in uso da un altro programma Vantora.\n"))
        << rifiutata.err;
    EXPECT_TRUE(a.leggi("lavori/Esempio.vtr") == prima);
    EXPECT_EQ(Nomi(a.percorso() / "lavori"), nomi);

    kill(primo, SIGKILL);
    waitpid(primo, nullptr, 0);
    EXPECT_EQ(vantora::test::Detentore(archivio), 0) << "the second program took no hold";
    EXPECT_TRUE(a.leggi("lavori/Esempio.vtr") == prima);
    struct stat st {};
    ASSERT_EQ(stat(archivio.c_str(), &st), 0);
    const Esecuzione dopo = salva();
    EXPECT_EQ(dopo.stato, 0) << dopo.err;
    struct stat dopoSt {};
    ASSERT_EQ(stat(archivio.c_str(), &dopoSt), 0);
    EXPECT_NE(dopoSt.st_ino, st.st_ino) << "the archive was replaced";
    if (altroUtente) {
        EXPECT_EQ(dopoSt.st_uid, 65534u) << "written by the other user";
    }
    EXPECT_EQ(Nomi(a.percorso() / "lavori"), nomi) << "no temporary file left";

    kill(secondo, SIGKILL);
    waitpid(secondo, nullptr, 0);
}

// --lang before the launch argument: the language is taken off, the
// exchange folder after the keyword is the one held; a value other than it
// or en is bad usage, said before anything starts.
TEST(CartellaDesktop, LinguaPrimaDellArgomentoDiAvvio) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    CartellaTemporanea a;
    const std::string geo = vantora::test::CopiaEsempioCompleto(a);
    const pid_t desktop = vantora::test::AvviaCalc(a, {"--lang", "en", "inter_geot" + geo}, VANTORA_DESKTOP);
    ASSERT_TRUE(vantora::test::AttendiPresa(desktop, geo)) << a.leggi("err.txt");
    // A write beyond the file-size limit fails as a refused write: the
    // program ignores SIGXFSZ, which would end it with the file half written.
    EXPECT_TRUE(SegnaleIgnorato(desktop, SIGXFSZ));
    kill(desktop, SIGTERM);
    EXPECT_EQ(vantora::test::AttendiCalc(a, desktop).stato, 143);

    CartellaTemporanea b;
    const Esecuzione sbagliata = vantora::test::AttendiCalc(
        b, vantora::test::AvviaCalc(b, {"--lang", "fr", "inter_geot" + geo}, VANTORA_DESKTOP));
    EXPECT_EQ(sbagliata.stato, 2);
    EXPECT_TRUE(Contiene(sbagliata.err, "vantora: --lang needs it or en, not 'fr'\nusage: vantora [--lang it|en]"))
        << sbagliata.err;
    EXPECT_EQ(sbagliata.out, "");
    const Esecuzione aiuto =
        vantora::test::AttendiCalc(b, vantora::test::AvviaCalc(b, {"--lang", "en", "--help"}, VANTORA_DESKTOP));
    EXPECT_EQ(aiuto.stato, 0);
    EXPECT_EQ(aiuto.out.rfind("usage: vantora [--lang it|en]", 0), 0u) << aiuto.out;
}

// A signal sent as soon as the program's own code runs (its handling is
// the first thing it does), before its windows: the documented stop, 130
// or 143 and the stop line, never the default end by the signal.
TEST(ArrestoDesktop, SegnaleDalPrimoIstante) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (const int segnale : {SIGINT, SIGTERM, SIGTERM}) {
        SCOPED_TRACE("signal " + std::to_string(segnale));
        CartellaTemporanea a;
        // The session English: a signal that lands once the language is
        // settled says the same text as one before.
        const pid_t pid = vantora::test::AvviaCalc(a, {"--lang", "en"}, VANTORA_DESKTOP);
        ASSERT_GT(pid, 0);
        int stato = 0;
        bool finito = false;
        while (!(finito = waitpid(pid, &stato, WNOHANG) == pid) && !vantora::test::SegnaliGestiti(pid)) {
        }
        ASSERT_FALSE(finito) << "the program ended before its handling was seen";
        kill(pid, segnale);
        waitpid(pid, &stato, 0);
        ASSERT_TRUE(WIFEXITED(stato)) << "ended by signal " << (WIFSIGNALED(stato) ? WTERMSIG(stato) : 0);
        EXPECT_EQ(WEXITSTATUS(stato), 128 + segnale);
        const std::string nome = segnale == SIGINT ? "SIGINT" : "SIGTERM";
        const std::string err = a.leggi("err.txt");
        const std::string riga = "vantora: stopped by " + nome + "; nothing was written\n";
        const std::size_t p = err.find(riga);
        ASSERT_NE(p, std::string::npos) << err;
        EXPECT_TRUE(p == 0 || err[p - 1] == '\n') << err;
    }
}

// The files under `cartella`, by path, with their bytes.
std::map<std::string, std::string> Contenuti(const fs::path& cartella) {
    std::map<std::string, std::string> c;
    for (const auto& v : fs::recursive_directory_iterator(cartella)) {
        if (!v.is_regular_file()) continue;
        std::ifstream in(v.path(), std::ios::binary);
        std::ostringstream b;
        b << in.rdbuf();
        c[v.path().lexically_relative(cartella).generic_string()] = b.str();
    }
    return c;
}

// The program on a job, its windows open: the stop text speaks the
// session's language (from --lang, else from the structural program's
// "Language"), on a line of its own, and the job's files stay byte for byte.
TEST(ArrestoDesktop, NellaLinguaDellaSessione) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (const vantora::test::SessioneLingua& k : vantora::test::kSessioniLingua) {
        for (const int segnale : {SIGINT, SIGTERM}) {
            const std::string nome = segnale == SIGINT ? "SIGINT" : "SIGTERM";
            SCOPED_TRACE(std::string(k.nome) + ", " + nome);
            CartellaTemporanea a;
            const std::string geo = vantora::test::CopiaEsempioCompleto(a);
            if (k.linguaInglese)
                a.scrivi("config/registry.ini", "[Software\\Quellix\\Strutix\\Settings]\r\nLanguage=dword:00000002\r\n");
            const auto prima = Contenuti(a.percorso() / "jobs");
            std::vector<std::string> argomenti = k.opzioni;
            argomenti.push_back("inter_geot" + geo);
            const pid_t desktop = vantora::test::AvviaCalc(a, argomenti, VANTORA_DESKTOP);
            ASSERT_TRUE(vantora::test::AttendiPresa(desktop, geo)) << a.leggi("err.txt");
            kill(desktop, segnale);
            const Esecuzione d = vantora::test::AttendiCalc(a, desktop);
            EXPECT_EQ(d.stato, 128 + segnale) << d.err;
            EXPECT_TRUE(vantora::test::FermatoSenzaScritture(d.err, "vantora", nome, k.inglese)) << d.err;
            EXPECT_EQ(Contenuti(a.percorso() / "jobs"), prima);
        }
    }
}

}  // namespace
