// A run stopped by SIGINT or SIGTERM through the binary, on a job with a
// large mat: whatever the moment (during the run, as each temporary file
// appears, at times spread over the end), no temporary file is left, each
// file handed back or saved is either as it was or whole (the bytes of a run
// that was not stopped), and standard error names exactly the files that
// were written before the stop. Then one process per exchange folder: a
// second run on a folder that a run holds is refused before it reads
// anything, the first one's hand-back whole; a holder that is killed lets
// the folder go.
#include <algorithm>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/cartella_tenuta.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/geot_generator.h"
#include "tests/support/temp_dir.h"
#include "tests/support/testo_calc.h"

namespace {

namespace fs = std::filesystem;
using vantora::test::AttendiCalc;
using vantora::test::AttendiPresa;
using vantora::test::AvviaCalc;
using vantora::test::CartellaTemporanea;
using vantora::test::Contiene;
using vantora::test::Detentore;
using vantora::test::Esecuzione;
using vantora::test::Esegui;

using Orologio = std::chrono::steady_clock;

// The files under `radice` (the run's own folders), by path relative to it.
using Contenuti = std::map<std::string, std::string>;

Contenuti LeggiFile(const fs::path& radice) {
    Contenuti c;
    for (const auto& v : fs::recursive_directory_iterator(radice)) {
        if (!v.is_regular_file()) continue;
        const std::string rel = v.path().lexically_relative(radice).generic_string();
        if (rel.rfind("config/", 0) == 0 || rel.rfind("home/", 0) == 0 || rel == "out.txt" || rel == "err.txt")
            continue;
        std::ifstream in(v.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        c[rel] = s.str();
    }
    return c;
}

// Temporary files of a replacement, anywhere under `radice` (the settings
// folder too).
std::vector<std::string> Temporanei(const fs::path& radice) {
    std::vector<std::string> t;
    for (const auto& v : fs::recursive_directory_iterator(radice)) {
        const std::string n = v.path().filename().string();
        if (Contiene(n, ".~") || Contiene(n, ".tmp-")) t.push_back(v.path().string());
    }
    return t;
}

// A job of a mat of about 400 shells, beams and plinths, with settlement
// combinations; an archive of an earlier session in <a>/arch.
const std::string& GeotGrande() {
    static const std::string g = vantora::test::ContenutoGeot(vantora::test::ModelloGeotSintetico(20, 20, 400, 10));
    return g;
}

struct Lavoro {
    CartellaTemporanea a;
    fs::path geo;
    std::string archivio;
    std::vector<std::string> argomenti;

    // `lingua`: the options before the others ("--lang", "en"), none for the
    // session's language from the settings.
    explicit Lavoro(const std::vector<std::string>& lingua = {}) {
        geo = vantora::test::PreparaLavoro(a, GeotGrande());
        fs::remove(a.percorso() / "log");
        fs::create_directories(a.percorso() / "arch");
        archivio = (a.percorso() / "arch" / "Prova.vtr").string();
        a.scrivi("arch/Prova.vtr", "archivio di una sessione precedente\r\n");
        argomenti = lingua;
        for (const std::string& v :
             {std::string("--run"), std::string("1"), std::string("--run"), std::string("2"), std::string("--exit"),
              std::string("--save-archive"), archivio, std::string("--"), "inter_geot" + geo.string() + "/"})
            argomenti.push_back(v);
    }
};

// The stop texts below are the English ones: their sessions are English.
const std::vector<std::string> kInglese{"--lang", "en"};

// Follows the creation of temporary files in the exchange folder and the
// archive's folder.
class Osservatore {
public:
    explicit Osservatore(const Lavoro& l) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(fd_, l.geo.c_str(), IN_CREATE);
        inotify_add_watch(fd_, (l.a.percorso() / "arch").c_str(), IN_CREATE);
    }
    ~Osservatore() { close(fd_); }
    // Temporary files made since the last call; waits up to `ms`.
    int Nuovi(int ms) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return 0;
        alignas(inotify_event) char buf[8192];
        int n = 0;
        for (;;) {
            const ssize_t letti = read(fd_, buf, sizeof buf);
            if (letti <= 0) break;
            for (char* q = buf; q < buf + letti;) {
                const auto* e = reinterpret_cast<const inotify_event*>(q);
                if (e->len > 0 && Contiene(e->name, ".~")) ++n;
                q += sizeof(inotify_event) + e->len;
            }
        }
        return n;
    }

private:
    int fd_;
};

// Whether the process has ended (reaped: its status in `stato`).
bool Finito(pid_t pid, int& stato) { return waitpid(pid, &stato, WNOHANG) == pid; }

Esecuzione EsitoDi(const Lavoro& l, int stato) {
    Esecuzione r;
    r.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    r.out = l.a.leggi("out.txt");
    r.err = l.a.leggi("err.txt");
    return r;
}

struct Riferimento {
    Contenuti prima, dopo;
    int temporanei = 0;  // made by the whole run
    double secondi = 0;
};

// The run not stopped, with the options `lingua` (Lavoro): what it writes,
// the temporary files it makes, how long it takes.
const Riferimento& RunIntera(const std::vector<std::string>& lingua = {}) {
    static std::map<std::vector<std::string>, Riferimento> fatte;
    if (const auto f = fatte.find(lingua); f != fatte.end()) return f->second;
    const Riferimento& r = fatte[lingua] = [&] {
        Riferimento rif;
        Lavoro l(lingua);
        rif.prima = LeggiFile(l.a.percorso());
        Osservatore o(l);
        const auto inizio = Orologio::now();
        const pid_t pid = AvviaCalc(l.a, l.argomenti);
        int stato = 0;
        while (!Finito(pid, stato)) rif.temporanei += o.Nuovi(5);
        rif.temporanei += o.Nuovi(0);
        rif.secondi = std::chrono::duration<double>(Orologio::now() - inizio).count();
        const Esecuzione e = EsitoDi(l, stato);
        EXPECT_EQ(e.stato, 0) << e.err;
        rif.dopo = LeggiFile(l.a.percorso());
        return rif;
    }();
    return r;
}

// The files that the stop message names as written, relative to `radice`.
std::set<std::string> NominatiScritti(const std::string& messaggio, const fs::path& radice) {
    std::set<std::string> s;
    std::istringstream in(messaggio);
    std::string riga;
    std::getline(in, riga);  // the first line
    while (std::getline(in, riga)) {
        if (riga.rfind("  ", 0) != 0) continue;
        s.insert(fs::path(riga.substr(2)).lexically_normal().lexically_relative(radice).generic_string());
    }
    return s;
}

// The invariant of a stop, whatever its moment.
void VerificaArresto(const Lavoro& l, const Esecuzione& r, int segnale, const Riferimento& rif) {
    EXPECT_EQ(Temporanei(l.a.percorso()), std::vector<std::string>{});
    const Contenuti ora = LeggiFile(l.a.percorso());
    std::set<std::string> cambiati;
    for (const auto& [nome, byte] : ora) {
        const auto p = rif.prima.find(nome);
        const auto d = rif.dopo.find(nome);
        const bool comePrima = p != rif.prima.end() && p->second == byte;
        const bool intero = d != rif.dopo.end() && d->second == byte;
        EXPECT_TRUE(comePrima || intero) << nome << ": " << byte.size() << " bytes, neither as it was nor whole";
        if (!comePrima) cambiati.insert(nome);
    }
    for (const auto& [nome, byte] : rif.prima) EXPECT_TRUE(ora.count(nome)) << nome << " was removed";
    if (r.stato == 0) {
        // The signal came after the end.
        EXPECT_EQ(ora, rif.dopo);
        return;
    }
    EXPECT_EQ(r.stato, 128 + segnale) << r.err;
    const std::string nome = segnale == SIGINT ? "SIGINT" : "SIGTERM";
    const std::size_t p = r.err.find("vantora-calc: stopped by " + nome);
    ASSERT_NE(p, std::string::npos) << r.err;
    const std::set<std::string> nominati = NominatiScritti(r.err.substr(p), l.a.percorso());
    // Every file changed is named; a file named is whole (it may have been
    // written with the bytes it had).
    for (const std::string& f : cambiati) EXPECT_TRUE(nominati.count(f)) << f << " not named:\n" << r.err;
    for (const std::string& f : nominati) {
        EXPECT_TRUE(ora.count(f) && rif.dopo.count(f) && ora.at(f) == rif.dopo.at(f)) << f << " named:\n" << r.err;
    }
    // A file whose writing was cut is as it was (absent when it was).
    std::istringstream righe(r.err.substr(p));
    for (std::string riga; std::getline(righe, riga);) {
        const std::string segno = "not written (left as it was): ";
        if (riga.rfind(segno, 0) != 0) continue;
        const std::string f =
            fs::path(riga.substr(segno.size())).lexically_normal().lexically_relative(l.a.percorso()).generic_string();
        EXPECT_EQ(ora.count(f) ? ora.at(f) : "(absent)", rif.prima.count(f) ? rif.prima.at(f) : "(absent)") << f;
        EXPECT_FALSE(nominati.count(f)) << f;
    }
    if (nominati.empty()) {
        EXPECT_TRUE(Contiene(r.err.substr(p), "; nothing was written\n")) << r.err;
    }
}

TEST(ArrestoCalc, NessunFileAMetaQualunqueSiaIlMomento) {
    const Riferimento& rif = RunIntera(kInglese);
    ASSERT_FALSE(HasFailure());
    // stra.geo (the bytes it had), veri.geo, RISU.GEO, the old stra.geo kept
    // aside while the hand-back's files are renamed, and the archive (8 MB).
    ASSERT_EQ(rif.temporanei, 5);
    for (const char* f : {"Prova_data/geo/RISU.GEO", "Prova_data/geo/veri.geo", "arch/Prova.vtr"}) {
        ASSERT_TRUE(rif.dopo.count(f)) << f;
        ASSERT_NE(rif.dopo.at(f), rif.prima.count(f) ? rif.prima.at(f) : std::string()) << f;
    }

    int arrestiInScrittura = 0;
    // The moment each temporary file appears.
    for (int k = 1; k <= rif.temporanei; ++k) {
        for (const int segnale : {SIGINT, SIGTERM}) {
            SCOPED_TRACE("at temporary file " + std::to_string(k) + ", signal " + std::to_string(segnale));
            Lavoro l(kInglese);
            Osservatore o(l);
            const pid_t pid = AvviaCalc(l.a, l.argomenti);
            int stato = 0, visti = 0;
            bool finito = false;
            while (!(finito = Finito(pid, stato)) && visti < k) visti += o.Nuovi(2);
            if (!finito) {
                kill(pid, segnale);
                waitpid(pid, &stato, 0);
            }
            const Esecuzione r = EsitoDi(l, stato);
            if (r.stato == 128 + segnale) ++arrestiInScrittura;
            VerificaArresto(l, r, segnale, rif);
        }
    }
    // Times spread over the second half of the run, the calculation's end
    // and the writes among them.
    for (const double parte : {0.5, 0.75, 0.9, 0.95, 1.0, 1.05}) {
        SCOPED_TRACE("at " + std::to_string(parte) + " of the run");
        Lavoro l(kInglese);
        const pid_t pid = AvviaCalc(l.a, l.argomenti);
        std::this_thread::sleep_for(std::chrono::duration<double>(parte * rif.secondi));
        kill(pid, SIGINT);
        const Esecuzione r = AttendiCalc(l.a, pid);
        VerificaArresto(l, r, SIGINT, rif);
    }
    // Most stops at a temporary file land before the process ends (the
    // rest of its writes take longer than a signal).
    EXPECT_GE(arrestiInScrittura, rif.temporanei) << "of " << 2 * rif.temporanei;
}

// Every "stopped by" of standard error begins a line with the tool's name.
void TestoArrestoAInizioRiga(const std::string& err) {
    for (std::size_t p = err.find("stopped by"); p != std::string::npos; p = err.find("stopped by", p + 1)) {
        const std::string inizio = "vantora-calc: ";
        ASSERT_GE(p, inizio.size()) << err;
        const std::size_t riga = p - inizio.size();
        EXPECT_EQ(err.substr(riga, inizio.size()), inizio) << err;
        EXPECT_TRUE(riga == 0 || err[riga - 1] == '\n') << "the stop text does not begin a line:\n" << err;
    }
}

// A signal sent as soon as the tool's own code runs (its handling is the
// first thing it does): the documented stop, 130 or 143 and the stop lines,
// never the default end by the signal; nothing is written.
TEST(ArrestoCalc, SegnaleDalPrimoIstante) {
    for (int i = 0; i < 12; ++i) {
        const int segnale = i % 2 == 0 ? SIGINT : SIGTERM;
        SCOPED_TRACE("launch " + std::to_string(i) + ", signal " + std::to_string(segnale));
        Lavoro l(kInglese);
        const Contenuti prima = LeggiFile(l.a.percorso());
        const pid_t pid = AvviaCalc(l.a, l.argomenti);
        ASSERT_GT(pid, 0);
        int stato = 0;
        bool finito = false;
        while (!(finito = Finito(pid, stato)) && !vantora::test::SegnaliGestiti(pid)) {
        }
        ASSERT_FALSE(finito) << "the tool ended before its handling was seen";
        kill(pid, segnale);
        waitpid(pid, &stato, 0);
        ASSERT_TRUE(WIFEXITED(stato)) << "ended by signal " << (WIFSIGNALED(stato) ? WTERMSIG(stato) : 0);
        const Esecuzione r = EsitoDi(l, stato);
        EXPECT_EQ(r.stato, 128 + segnale) << r.err;
        const std::string nome = segnale == SIGINT ? "SIGINT" : "SIGTERM";
        // Only its stop text, at the start of standard error.
        EXPECT_EQ(r.err.rfind("vantora-calc: stopped by ", 0), 0u) << r.err;
        EXPECT_TRUE(vantora::test::FermatoSenzaScritture(r.err, "vantora-calc", nome, true)) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), r.err.find("not written") == std::string::npos ? 1 : 2)
            << r.err;
        EXPECT_EQ(LeggiFile(l.a.percorso()), prima);
    }
}

// The stop text speaks the session's language once the tool has settled it
// (from --lang, else from the structural program's "Language"): a signal
// once the tool holds the archive it is to save (its start-up done, the runs
// about to begin) and one well into the runs. Nothing is written; standard
// error is the stop text alone, after an interrupted run's own message
// when the interrupt lands in a run. Under load a
// signal may land while the start-up writes the settings (registry.ini):
// that write is then named, on one more line, as left as it was.
TEST(ArrestoCalc, TestoNellaLinguaDellaSessione) {
    enum class Momento { PrimaDellaRun, DuranteLaRun };
    // How long a run takes from the archive's hold to its end.
    double secondi = 0;
    {
        Lavoro l;
        const pid_t pid = AvviaCalc(l.a, l.argomenti);
        ASSERT_TRUE(vantora::test::AttendiPresaArchivio(pid, l.archivio));
        const auto inizio = Orologio::now();
        const Esecuzione r = AttendiCalc(l.a, pid);
        secondi = std::chrono::duration<double>(Orologio::now() - inizio).count();
        ASSERT_EQ(r.stato, 0) << r.err;
    }
    for (const vantora::test::SessioneLingua& k : vantora::test::kSessioniLingua) {
        for (const int segnale : {SIGINT, SIGTERM}) {
            for (const Momento m : {Momento::PrimaDellaRun, Momento::DuranteLaRun}) {
                const std::string nome = segnale == SIGINT ? "SIGINT" : "SIGTERM";
                SCOPED_TRACE(std::string(k.nome) + ", " + nome +
                             (m == Momento::PrimaDellaRun ? ", before the runs" : ", during the runs"));
                Lavoro l(k.opzioni);
                if (k.linguaInglese)
                    l.a.scrivi("config/registry.ini",
                               "[Software\\Quellix\\Strutix\\Settings]\r\nLanguage=dword:00000002\r\n");
                const Contenuti prima = LeggiFile(l.a.percorso());
                const pid_t pid = AvviaCalc(l.a, l.argomenti);
                ASSERT_TRUE(vantora::test::AttendiPresaArchivio(pid, l.archivio));
                if (m == Momento::DuranteLaRun)
                    std::this_thread::sleep_for(std::chrono::duration<double>(0.3 * secondi));
                kill(pid, segnale);
                const Esecuzione r = AttendiCalc(l.a, pid);
                EXPECT_EQ(r.stato, 128 + segnale) << r.err;
                EXPECT_EQ(LeggiFile(l.a.percorso()), prima);
                EXPECT_EQ(Temporanei(l.a.percorso()), std::vector<std::string>{});

                const std::string fermo =
                    k.inglese ? "vantora-calc: stopped by " + nome + "; nothing was written\n"
                              : "vantora-calc: arrestato da " + nome + "; nulla \xC3\xA8 stato scritto\n";
                // An interrupt that lands in a run stops the run first: its
                // message (the runs begin as soon as the archive is held).
                std::set<std::string> attesi{fermo};
                if (segnale == SIGINT) {
                    for (const char* calcolo :
                         k.inglese ? std::vector<const char*>{"shallow foundation bearing capacity",
                                                              "shallow foundation settlements"}
                                   : std::vector<const char*>{"portanza delle fondazioni superficiali",
                                                              "cedimenti delle fondazioni superficiali"})
                        attesi.insert(
                            (k.inglese ? "The calculation \"" + std::string(calcolo) +
                                             "\" was stopped: the model and the earlier results are unchanged.\n"
                                       : "Il calcolo \"" + std::string(calcolo) +
                                             "\" \xC3\xA8 stato interrotto: il modello e i risultati precedenti sono "
                                             "invariati.\n") +
                            fermo);
                }
                std::string err = r.err;
                // The settings' write cut by the stop, under load.
                const std::string registro =
                    (k.inglese ? "not written (left as it was): " : "non scritto (rimasto com'era): ") +
                    (l.a.percorso() / "config" / "registry.ini").string() + "\n";
                if (err.size() > registro.size() && err.compare(err.size() - registro.size(), registro.size(), registro) == 0)
                    err.resize(err.size() - registro.size());
                EXPECT_TRUE(attesi.count(err)) << err;
            }
        }
    }
}

// Signals spread over a launch of the example whose exit asks its questions
// on standard error, written in pieces (the question, then its title): each
// stop text begins a line of its own, standard error going to a file; the
// tool ends with 0 (the signal came after the end) or 128 plus the signal.
TEST(ArrestoCalc, TestoDiArrestoSuUnaRigaPropria) {
    const auto lancio = [](const CartellaTemporanea& a) {
        const std::string cartella = vantora::test::CopiaCartellaEsempio(a);
        return std::vector<std::string>{"--lang", "en", "--run", "1", "--run", "2", "--run", "4", "--exit", "--",
                                        "inter_geot" + cartella};
    };
    // How long a whole launch takes, and its standard error.
    CartellaTemporanea a;
    const auto inizio = Orologio::now();
    const Esecuzione intera = Esegui(a, lancio(a));
    const double secondi = std::chrono::duration<double>(Orologio::now() - inizio).count();
    ASSERT_EQ(intera.stato, 0) << intera.err;
    ASSERT_TRUE(Contiene(intera.err, "? [")) << intera.err;
    int fermati = 0;
    for (int i = 0; i < 16; ++i) {
        const int segnale = i % 2 == 0 ? SIGTERM : SIGINT;
        const double parte = 0.5 + 0.04 * i;
        SCOPED_TRACE("at " + std::to_string(parte) + " of the launch, signal " + std::to_string(segnale));
        CartellaTemporanea b;
        const pid_t pid = AvviaCalc(b, lancio(b));
        std::this_thread::sleep_for(std::chrono::duration<double>(parte * secondi));
        kill(pid, segnale);
        int stato = 0;
        waitpid(pid, &stato, 0);
        ASSERT_TRUE(WIFEXITED(stato)) << "ended by signal " << (WIFSIGNALED(stato) ? WTERMSIG(stato) : 0);
        const std::string err = b.leggi("err.txt");
        EXPECT_TRUE(WEXITSTATUS(stato) == 0 || WEXITSTATUS(stato) == 128 + segnale) << WEXITSTATUS(stato) << err;
        if (WEXITSTATUS(stato) != 0) {
            ++fermati;
            EXPECT_TRUE(Contiene(err, "vantora-calc: stopped by ")) << err;
        }
        TestoArrestoAInizioRiga(err);
    }
    // Most launches are stopped (how many depends on the machine's load).
    RecordProperty("fermati", fermati);
}

TEST(CartellaOccupataCalc, SecondaRunRifiutataPrimaIntera) {
    const Riferimento& rif = RunIntera();
    ASSERT_FALSE(HasFailure());
    Lavoro l;
    const pid_t prima = AvviaCalc(l.a, l.argomenti);
    ASSERT_TRUE(AttendiPresa(prima, l.geo)) << "the first run ended before its hold was seen";
    // The first run waits where it is while the second one starts.
    kill(prima, SIGSTOP);
    const Contenuti durante = LeggiFile(l.a.percorso());
    CartellaTemporanea b;
    // The same folder by another spelling, in other launch modes too.
    const std::string altroNome = l.geo.string() + "/../geo/";
    const std::pair<std::vector<std::string>, std::string> seconde[] = {
        {l.argomenti, l.geo.string() + "/"},
        {{"--summary", "--", "inter_stra" + altroNome}, altroNome},
        {{"--summary", "--", "inter_geot" + altroNome}, altroNome},
        {{"--run", "5", "--exit", "--", "inter_winkiter" + altroNome}, altroNome},
    };
    for (const auto& [argomenti, nome] : seconde) {
        const Esecuzione r = Esegui(b, argomenti);
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, "La cartella di scambio " + nome +
                                        " \xC3\xA8 gi\xC3\xA0 in uso da un altro programma Vantora: nessun dato "
                                        "\xC3\xA8 stato letto.")) << r.err;
        // A refused run prints nothing on standard output, not even a summary.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(LeggiFile(l.a.percorso()), durante);
    }
    kill(prima, SIGCONT);
    const Esecuzione r = AttendiCalc(l.a, prima);
    EXPECT_EQ(r.stato, 0) << r.err;
    EXPECT_EQ(LeggiFile(l.a.percorso()), rif.dopo);
    EXPECT_EQ(Temporanei(l.a.percorso()), std::vector<std::string>{});
    EXPECT_EQ(Detentore(l.geo), 0);
}

// A kind refused in its launch mode ends the tool before any run: its reason
// on standard error, nothing on standard output.
TEST(CartellaOccupataCalc, RifiutoSenzaRiepilogo) {
    Lavoro l;
    const Esecuzione r = Esegui(l.a, {"--summary", "--run", "5", "--", "inter_geot" + l.geo.string() + "/"});
    EXPECT_EQ(r.stato, 1) << r.err;
    EXPECT_FALSE(r.err.empty());
    EXPECT_EQ(r.out, "");
}

TEST(CartellaOccupataCalc, RilasciataDopoUnKill) {
    const Riferimento& rif = RunIntera();
    ASSERT_FALSE(HasFailure());
    Lavoro l;
    const pid_t prima = AvviaCalc(l.a, l.argomenti);
    ASSERT_TRUE(AttendiPresa(prima, l.geo)) << "the run ended before its hold was seen";
    kill(prima, SIGKILL);
    waitpid(prima, nullptr, 0);
    EXPECT_EQ(Detentore(l.geo), 0);
    // Nothing of the hold is in the folder: the next run is not refused.
    const Esecuzione r = Esegui(l.a, l.argomenti);
    EXPECT_EQ(r.stato, 0) << r.err;
    EXPECT_EQ(LeggiFile(l.a.percorso()), rif.dopo);
}

}  // namespace
