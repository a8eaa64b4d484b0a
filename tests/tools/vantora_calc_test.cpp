// vantora-calc end to end: the binary runs with a fresh configuration folder
// and home folder per case; its exit status, summary and messages are checked.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

using vantora::test::CartellaTemporanea;

struct Esecuzione {
    int stato = -1;
    std::string out;
    std::string err;
};

// Runs vantora-calc with `argomenti`; the configuration folder and the home
// folder are `ambiente`'s "config" and "home".
Esecuzione Esegui(const CartellaTemporanea& ambiente, const std::vector<std::string>& argomenti) {
    std::filesystem::create_directories(ambiente.percorso() / "config");
    std::filesystem::create_directories(ambiente.percorso() / "home");
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string v = *e;
        if (v.rfind("VANTORA_CONFIG_DIR=", 0) == 0 || v.rfind("HOME=", 0) == 0 || v.rfind("XDG_CONFIG_HOME=", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.push_back("VANTORA_CONFIG_DIR=" + (ambiente.percorso() / "config").string());
    env.push_back("HOME=" + (ambiente.percorso() / "home").string());

    std::vector<std::string> args{VANTORA_CALC};
    args.insert(args.end(), argomenti.begin(), argomenti.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string out = (ambiente.percorso() / "out.txt").string();
    const std::string err = (ambiente.percorso() / "err.txt").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Esecuzione r;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return r;
    int stato = 0;
    waitpid(pid, &stato, 0);
    r.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    r.out = ambiente.leggi("out.txt");
    r.err = ambiente.leggi("err.txt");
    return r;
}

bool Contiene(const std::string& testo, const std::string& parte) { return testo.find(parte) != std::string::npos; }

TEST(VantoraCalc, PrimoAvvioSenzaArgomenti) {
    CartellaTemporanea a;
    const Esecuzione r = Esegui(a, {"--summary", "--"});
    EXPECT_EQ(r.stato, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* riga : {"ModoInterazione=0\n", "CartellaScambio=Anonimo\n", "LinguaInglese=0\n", "Normativa=0\n",
                             "SlotPortanza=\n", "SlotCedimenti=\n", "DatiCaricati=0\n", "TitoloLavoro=Anonimo\n",
                             "Finestra=principale\n"})
        EXPECT_TRUE(Contiene(r.out, riga)) << riga << " in\n" << r.out;
    const std::string ini = a.leggi("config/registry.ini");
    EXPECT_TRUE(Contiene(ini, "Versione 5")) << ini;

    // The second start reads what the first one wrote, and writes nothing.
    const Esecuzione r2 = Esegui(a, {});
    EXPECT_EQ(r2.stato, 0) << r2.err;
    EXPECT_EQ(r2.out, "") << "no summary without --summary";
    EXPECT_EQ(a.leggi("config/registry.ini"), ini);
}

TEST(VantoraCalc, ModiConCartellaDiScambioVuota) {
    struct Caso {
        const char* chiave;
        int stato;
        const char* modo;
        const char* finestra;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"inter_stra", 0, "ModoInterazione=1\n", "Finestra=stratigrafie\n", nullptr},
        {"inter_wink", 1, "ModoInterazione=2\n", "Finestra=nessuna\n", "Non è presente nessun elemento!"},
        {"inter_geot", 1, "ModoInterazione=3\n", "Finestra=nessuna\n", "Non è presente nessuna stratigrafia"},
        {"inter_winkiter", 1, "ModoInterazione=4\n", "Finestra=nessuna\n", "Non è presente nessuna stratigrafia"},
    };
    for (const auto& c : casi) {
        CartellaTemporanea a;
        std::filesystem::create_directories(a.percorso() / "Job_data" / "geo");
        const std::string cartella = a.str() + "/Job_data/geo/";
        const Esecuzione r = Esegui(a, {"--summary", "--", c.chiave + cartella});
        EXPECT_EQ(r.stato, c.stato) << c.chiave << "\n" << r.err;
        EXPECT_TRUE(Contiene(r.out, c.modo)) << c.chiave << "\n" << r.out;
        EXPECT_TRUE(Contiene(r.out, "CartellaScambio=" + cartella + "\n")) << c.chiave << "\n" << r.out;
        EXPECT_TRUE(Contiene(r.out, "TitoloLavoro=Job\n")) << c.chiave << "\n" << r.out;
        EXPECT_TRUE(Contiene(r.out, c.finestra)) << c.chiave << "\n" << r.out;
        if (c.messaggio != nullptr) {
            EXPECT_TRUE(Contiene(r.err, c.messaggio)) << c.chiave << "\n" << r.err;
            EXPECT_TRUE(Contiene(r.err, "Attenzione!")) << c.chiave << "\n" << r.err;
        }
    }
}

TEST(VantoraCalc, LinguaIngleseDalRegistroDelProgrammaStrutturale) {
    CartellaTemporanea a;
    a.scrivi("config/registry.ini", "[Software\\Quellix\\Strutix\\Settings]\r\nLanguage=dword:00000002\r\n");
    const Esecuzione r = Esegui(a, {"--summary", "inter_geot" + a.str() + "/"});
    EXPECT_EQ(r.stato, 1);
    EXPECT_TRUE(Contiene(r.out, "LinguaInglese=1\n")) << r.out;
    // The start-up messages are Italian only; their title follows the language.
    EXPECT_TRUE(Contiene(r.err, "Non è presente nessuna stratigrafia")) << r.err;
    EXPECT_TRUE(Contiene(r.err, "Warning!")) << r.err;
}

// An archive that cannot be read leaves the job unloaded and fails.
TEST(VantoraCalc, ArchivioNonLetto) {
    CartellaTemporanea a;
    const std::string archivio = a.str() + "/Ponte.vtr";
    const Esecuzione r = Esegui(a, {"--summary", "--", archivio});
    EXPECT_EQ(r.stato, 1);
    EXPECT_TRUE(Contiene(r.err, archivio)) << r.err;
    EXPECT_TRUE(Contiene(r.out, "DatiCaricati=0\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "TitoloLavoro=Anonimo\n")) << r.out;
    EXPECT_FALSE(Contiene(r.err, "convertiti")) << r.err;
}

TEST(VantoraCalc, UsoEAzioniNonDisponibili) {
    struct Caso {
        std::vector<std::string> argomenti;
        int stato;
        const char* errore;
    };
    const Caso casi[] = {
        {{"--bogus"}, 2, "usage:"},
        {{"-x", "--"}, 2, "usage:"},
        {{"--run"}, 2, "usage:"},
        {{"--run", "7"}, 2, "usage:"},
        {{"--run", "-1"}, 2, "usage:"},
        {{"--run", "1x"}, 2, "usage:"},
        {{"--log-dir"}, 2, "usage:"},
        {{"--save-archive"}, 2, "usage:"},
        {{"--run", "1"}, 3, "calculation kind 1 is not available"},
        {{"--run", "0", "--run", "6", "--log-dir", "/tmp", "--"}, 3, "calculation kind 6 is not available"},
        {{"--exit"}, 3, "is not available"},
        {{"--save-archive", "x.vtr"}, 3, "is not available"},
    };
    for (const auto& c : casi) {
        CartellaTemporanea a;
        const Esecuzione r = Esegui(a, c.argomenti);
        EXPECT_EQ(r.stato, c.stato) << c.argomenti[0] << "\n" << r.err;
        EXPECT_TRUE(Contiene(r.err, c.errore)) << c.argomenti[0] << "\n" << r.err;
    }
}

}  // namespace
