// vantora-calc end to end: the binary runs with a fresh configuration folder
// and home folder per case; its exit status, summary and messages are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "piles/capacity/pile_run.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"
#include "tools/vantora-calc/stati_uscita.h"

namespace {

using vantora::test::AttendiCalc;
using vantora::test::AvviaCalc;
using vantora::test::CartellaTemporanea;
using vantora::test::CopiaEsempioCompleto;
using vantora::test::Contiene;
using vantora::test::Esecuzione;
using vantora::test::Esegui;

TEST(VantoraCalc, PrimoAvvioSenzaArgomenti) {
    CartellaTemporanea a;
    const Esecuzione r = Esegui(a, {"--summary", "--"});
    EXPECT_EQ(r.stato, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* riga : {"ModoInterazione 0\n", "CartellaScambio Anonimo\n", "LinguaInglese 0\n", "Normativa 0\n",
                             "SlotPortanza -\n", "SlotCedimenti -\n", "DatiCaricati 0\n", "TitoloLavoro Anonimo\n",
                             "Finestra principale\n"})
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
        {"inter_stra", 0, "ModoInterazione 1\n", "Finestra stratigrafie\n", nullptr},
        {"inter_wink", 1, "ModoInterazione 2\n", "Finestra nessuna\n", "Non è presente nessun elemento!"},
        {"inter_geot", 1, "ModoInterazione 3\n", "Finestra nessuna\n", "Non è presente nessuna stratigrafia"},
        {"inter_winkiter", 1, "ModoInterazione 4\n", "Finestra nessuna\n", "Non è presente nessuna stratigrafia"},
    };
    for (const auto& c : casi) {
        CartellaTemporanea a;
        std::filesystem::create_directories(a.percorso() / "Job_data" / "geo");
        const std::string cartella = a.str() + "/Job_data/geo/";
        const Esecuzione r = Esegui(a, {"--summary", "--", c.chiave + cartella});
        EXPECT_EQ(r.stato, c.stato) << c.chiave << "\n" << r.err;
        if (c.stato != 0) {
            // The start-up ended: a refused run prints no summary.
            EXPECT_EQ(r.out, "") << c.chiave;
        } else {
            EXPECT_TRUE(Contiene(r.out, c.modo)) << c.chiave << "\n" << r.out;
            EXPECT_TRUE(Contiene(r.out, "CartellaScambio " + cartella + "\n")) << c.chiave << "\n" << r.out;
            EXPECT_TRUE(Contiene(r.out, "TitoloLavoro Job\n")) << c.chiave << "\n" << r.out;
            EXPECT_TRUE(Contiene(r.out, c.finestra)) << c.chiave << "\n" << r.out;
        }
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
    EXPECT_EQ(r.out, "") << "a refused run prints no summary";
    // The start-up messages are Italian only; their title follows the language.
    EXPECT_TRUE(Contiene(r.err, "Non è presente nessuna stratigrafia")) << r.err;
    EXPECT_TRUE(Contiene(r.err, "Warning!")) << r.err;
}

// An archive that cannot be read leaves the job unloaded and fails.
TEST(VantoraCalc, ArchivioNonLetto) {
    CartellaTemporanea a;
    const std::string archivio = a.scrivi("Ponte.vtr", "non un archivio\r\n").string();
    const Esecuzione r = Esegui(a, {"--summary", "--", archivio});
    EXPECT_EQ(r.stato, 1);
    EXPECT_TRUE(Contiene(r.err, archivio)) << r.err;
    EXPECT_TRUE(Contiene(r.out, "DatiCaricati 0\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "TitoloLavoro Anonimo\n")) << r.out;
    EXPECT_FALSE(Contiene(r.err, "convertiti")) << r.err;
}

// A bad usage prints its reason and one line pointing to --help, nothing
// more: the reason does not scroll away under the usage.
TEST(VantoraCalc, UsoEAzioniNonDisponibili) {
    struct Caso {
        std::vector<std::string> argomenti;
        int stato;
        const char* errore;
    };
    const Caso casi[] = {
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"-x", "--"}, 2, "unknown option '-x'"},
        {{"--run"}, 2, "--run needs a calculation kind"},
        {{"--run", "7"}, 2, "bad calculation kind '7' (0 to 6)"},
        {{"--run", "-1"}, 2, "bad calculation kind '-1' (0 to 6)"},
        {{"--run", "1x"}, 2, "bad calculation kind '1x' (0 to 6)"},
        {{"--log-dir"}, 2, "--log-dir needs a folder"},
        {{"--save-archive"}, 2, "--save-archive needs a file"},
    };
    for (const auto& c : casi) {
        CartellaTemporanea a;
        const Esecuzione r = Esegui(a, c.argomenti);
        EXPECT_EQ(r.stato, c.stato) << c.argomenti[0] << "\n" << r.err;
        EXPECT_EQ(r.err, std::string("vantora-calc: ") + c.errore + "\nTry 'vantora-calc --help' for the usage.\n")
            << c.argomenti[0];
        EXPECT_EQ(r.out, "") << c.argomenti[0];
    }
}

// --help and -h print the usage on standard output, --version the name and
// the version the about box shows; each exits 0 without starting up, even
// after other options. A bad option prints its reason and where the usage is on
// standard error.
TEST(VantoraCalc, AiutoEVersioneSuStandardOutput) {
    const std::string versione = std::string("vantora-calc (Vantora) ") + VANTORA_VERSIONE + "\n";
    struct Caso {
        std::vector<std::string> argomenti;
        const char* uscita;  // the whole output, or its start (the usage)
        bool intera;
    };
    const Caso casi[] = {
        {{"--help"}, "usage: vantora-calc", false},
        {{"-h"}, "usage: vantora-calc", false},
        {{"--summary", "--help", "inter_geot/manca/"}, "usage: vantora-calc", false},
        {{"--version"}, versione.c_str(), true},
        {{"--run", "1", "--version"}, versione.c_str(), true},
    };
    for (const auto& c : casi) {
        CartellaTemporanea a;
        const Esecuzione r = Esegui(a, c.argomenti);
        EXPECT_EQ(r.stato, 0) << c.argomenti[0] << "\n" << r.err;
        EXPECT_EQ(r.err, "") << c.argomenti[0];
        if (c.intera)
            EXPECT_EQ(r.out, c.uscita);
        else
            EXPECT_EQ(r.out.rfind(c.uscita, 0), 0u) << r.out;
        EXPECT_FALSE(Contiene(r.out, "ModoInterazione")) << r.out;
    }
    CartellaTemporanea a;
    const Esecuzione sbagliata = Esegui(a, {"--helps"});
    EXPECT_EQ(sbagliata.stato, 2);
    EXPECT_EQ(sbagliata.out, "");
    EXPECT_EQ(sbagliata.err, "vantora-calc: unknown option '--helps'\nTry 'vantora-calc --help' for the usage.\n");
}

// The lines of the usage's section that starts with `titolo`, up to the
// next empty line.
std::vector<std::string> Sezione(const std::string& uso, const std::string& titolo) {
    std::vector<std::string> righe;
    std::istringstream in(uso);
    bool dentro = false;
    for (std::string riga; std::getline(in, riga);) {
        if (!dentro) {
            dentro = riga.rfind(titolo, 0) == 0;
            continue;
        }
        if (riga.empty()) break;
        righe.push_back(riga);
    }
    return righe;
}

// The usage lists every status the tool ends with (the table main() returns
// from), each once, and no other.
TEST(VantoraCalc, AiutoElencaOgniStatoDiUscita) {
    CartellaTemporanea a;
    const Esecuzione r = Esegui(a, {"--help"});
    ASSERT_EQ(r.stato, 0);
    const std::vector<std::string> righe = Sezione(r.out, "Exit status:");
    ASSERT_FALSE(righe.empty()) << r.out;
    std::multiset<int> elencati;
    for (const std::string& riga : righe) {
        // A status opens its entry, its number two blanks in; the lines that
        // go on with its meaning are indented further.
        if (riga.size() < 3 || riga.compare(0, 2, "  ") != 0 || riga[2] == ' ') continue;
        elencati.insert(std::stoi(riga.substr(2)));
    }
    std::multiset<int> attesi;
    for (const auto& v : vantora::calc::kStatiUscita) attesi.insert(v.stato);
    EXPECT_EQ(elencati, attesi) << r.out;
    for (const int s : {0, 1, 2, 3, 130, 143}) EXPECT_EQ(attesi.count(s), 1u) << s;

    // Each entry, its lines joined, names the cases the tool ends with it.
    std::map<int, std::string> voci;
    int stato = -1;
    for (const std::string& riga : righe) {
        const bool nuova = riga.size() >= 3 && riga.compare(0, 2, "  ") == 0 && riga[2] != ' ';
        if (nuova) stato = std::stoi(riga.substr(2));
        const std::size_t testo = riga.find_first_not_of(' ', nuova ? riga.find(' ', 2) : 0);
        if (testo != std::string::npos) voci[stato] += (voci[stato].empty() ? "" : " ") + riga.substr(testo);
    }
    const std::pair<int, const char*> casi[] = {
        {0, "an element a run finds not calculable, \"non calcolabile\", is a result, as long as the run computed "
            "some element"},
        {1, "a run computed no element at all (it does not count as done"},
        {1, "a pile capacity run stopped on its data"},
        {1, "a kind 5 run found no mean settlements"},
        {2, "an unknown option"},
        {3, "not available"},
        {130, "SIGINT"},
        {143, "SIGTERM"},
    };
    for (const auto& [s, parte] : casi) EXPECT_TRUE(Contiene(voci[s], parte)) << s << ": " << parte << "\nin\n" << voci[s];
}

// The usage teaches the tool: the launch modes, the kinds, the language,
// every question the tool answers by itself with the answer it gives.
TEST(VantoraCalc, AiutoNominaModiTipiLinguaEDomande) {
    CartellaTemporanea a;
    const std::string uso = Esegui(a, {"--help"}).out;
    const std::string armature = vantora::kDomandaArmature;
    const std::vector<std::string> parti = {
        "inter_stra      launch mode 1", "inter_wink      launch mode 2", "inter_geot      launch mode 3",
        "inter_winkiter  launch mode 4", "launch mode 0",
        "0  Winkler constants of shallow foundations", "1  bearing capacity and sliding",
        "2  settlements of shallow foundations", "3  Winkler constants of piles",
        "4  pile capacity, checks and settlements", "5  Winkler constants of shallow foundations from the settlements",
        "6  Winkler constants of piles", "--lang it|en", "Language=dword:00000002",
        // The questions, as the tool prints them, and the answers.
        armature.substr(0, armature.find(" calcolo")), "Si vogliono salvare?\" -> Yes",
        "Si vuole uscire\n    dal programma?\" -> OK", "Vuoi salvare prima di uscire?\" -> No",
        "Vuoi salvare il lavoro in un file VTR", "-> No:\n    the run goes on"};
    for (const std::string& parte : parti) EXPECT_TRUE(Contiene(uso, parte)) << parte << "\nin\n" << uso;
}

// The usage's examples, as a copy of the installed folder (the install keeps
// the build's bin/: the program, its Data/ and Esempi/; the folder's name
// with a blank and a quote, as a user may choose) prints them, run as printed,
// one after the other, by the shell in a folder of the user's own: each ends
// 0 and writes into that folder, and the installed folder is left as it was.
TEST(VantoraCalc, GliEsempiDellAiutoFunzionanoDallaCartellaInstallata) {
    namespace fs = std::filesystem;
    CartellaTemporanea a;
    const fs::path bin = fs::path(VANTORA_CALC).parent_path();
    const fs::path installata = a.percorso() / "opt" / "vantora l'installata" / "bin";
    const fs::path utente = a.percorso() / "utente";
    fs::create_directories(installata);
    fs::create_directories(utente);
    fs::copy_file(VANTORA_CALC, installata / "vantora-calc");
    fs::permissions(installata / "vantora-calc", fs::status(VANTORA_CALC).permissions());
    for (const char* cartella : {"Data", "Esempi"}) fs::copy(bin / cartella, installata / cartella, fs::copy_options::recursive);
    const auto elenco = [](const fs::path& radice) {
        std::map<std::string, std::uintmax_t> m;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(radice))
            m[fs::relative(e.path(), radice).string()] = e.is_regular_file() ? e.file_size() : 0;
        return m;
    };
    const auto primaInstallata = elenco(installata);
    const std::string uso = AttendiCalc(a, AvviaCalc(a, {"--help"}, (installata / "vantora-calc").string())).out;

    // The commands: the section's indented lines, a final backslash going on
    // with the next line as the shell reads it.
    std::vector<std::string> comandi;
    std::string riga;
    for (const std::string& r : Sezione(uso, "Examples")) {
        if (r.rfind("  ", 0) != 0) continue;  // the section's heading
        riga += r;
        if (riga.back() == '\\') {
            riga.pop_back();
            continue;
        }
        comandi.push_back(riga.substr(riga.find_first_not_of(' ')));
        riga.clear();
    }
    ASSERT_GE(comandi.size(), 4u) << uso;
    const std::string programma = "'" + (a.percorso() / "opt").string() + "/vantora l'\\''installata/bin/vantora-calc' ";
    for (const std::string& comando : comandi) {
        const bool copia = comando.rfind("cp ", 0) == 0;
        EXPECT_TRUE(copia || comando.rfind(programma, 0) == 0) << comando << "\n" << programma;
        const Esecuzione r = AttendiCalc(a, AvviaCalc(a, {"-c", "cd '" + utente.string() + "' && " + comando}, "/bin/sh"));
        EXPECT_EQ(r.stato, 0) << comando << "\n" << r.err;
    }
    EXPECT_TRUE(fs::is_regular_file(utente / "relazione.rtf"));
    EXPECT_TRUE(fs::is_regular_file(utente / "Esempio.vtr"));
    EXPECT_TRUE(fs::is_regular_file(utente / "Esempio_data" / "geo" / "veri.geo"));
    EXPECT_EQ(elenco(installata), primaInstallata);
}

// --lang chooses the language of one run, over the structural program's
// value either way, without writing it; a value other than it or en is bad
// usage. The message of an exchange folder that is not there shows it.
TEST(VantoraCalc, LinguaDellEsecuzione) {
    struct Caso {
        const char* nome;
        bool registroInglese;
        std::vector<std::string> opzioni;
        bool inglese;
    };
    const Caso casi[] = {
        {"no value, --lang en", false, {"--lang", "en"}, true},
        {"Language 2, --lang it", true, {"--lang", "it"}, false},
        {"Language 2, no option", true, {}, true},
        {"no value, no option", false, {}, false},
    };
    for (const Caso& c : casi) {
        CartellaTemporanea a;
        const std::string ini = "[Software\\Quellix\\Strutix\\Settings]\r\nLanguage=dword:0000000" +
                                std::string(c.registroInglese ? "2" : "1") + "\r\n";
        a.scrivi("config/registry.ini", ini);
        std::vector<std::string> argomenti = c.opzioni;
        for (const char* x : {"--summary", "--"}) argomenti.push_back(x);
        argomenti.push_back("inter_geot" + a.str() + "/Manca_data/geo/");
        const Esecuzione r = Esegui(a, argomenti);
        EXPECT_EQ(r.stato, 1) << c.nome << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.nome << ": a refused run prints no summary";
        const std::string testo =
            c.inglese ? "The exchange folder " + a.str() + "/Manca_data/geo/ does not exist: nothing was read.\n"
                        "Check the folder passed on the command line. [Warning!"
                      : "La cartella di scambio " + a.str() + "/Manca_data/geo/ non esiste: nessun dato \xC3\xA8 stato "
                        "letto.\nControllare la cartella indicata sulla riga di comando. [Attenzione!";
        EXPECT_TRUE(Contiene(r.err, testo)) << c.nome << "\n" << r.err;
        EXPECT_EQ(a.leggi("config/registry.ini"), ini) << c.nome;
    }
    for (const std::vector<std::string>& sbagliata :
         {std::vector<std::string>{"--lang"}, {"--lang", "fr", "--summary"}, {"--lang", "EN"}}) {
        CartellaTemporanea a;
        const Esecuzione r = Esegui(a, sbagliata);
        EXPECT_EQ(r.stato, 2) << sbagliata.back();
        EXPECT_TRUE(Contiene(r.err, "--lang needs it or en")) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace

namespace {

TEST(VantoraCalc, RiepilogoDelLavoroDiEsempio) {
    CartellaTemporanea a;
    const std::string cartella = CopiaEsempioCompleto(a);
    const Esecuzione r = Esegui(a, {"--summary", "--", "inter_geot" + cartella});
    for (const char* riga :
         {"ModoInterazione 3\n", "Normativa 6\n", "DatiCaricati 1\n", "TitoloLavoro Esempio\n", "NumElementi 17\n",
          "TRV 4\n", "PLN 2\n", "PLT 9\n", "PAL 1\n", "PLP 1\n", "Combinazioni 6\n",
          "Combinazione 2 numero 2 tipo 1 sisma 1 SLV A1 sism.\n", "CmbValidePortanza 1 2 3\n", "CmbCedimenti 4 5 6\n",
          "NumeroMacroElementi 7\n", "NumeroElementiSup 15\n", "NumeroElementiPali 2\n", "NumStratigrafie 2\n",
          "Stratigrafia 002 \"Ghiaia senza falda\" falda -1.0 strati 3:3000.0\n", "Platea 1 elementi 9\n",
          "FlagPortanzaSup 0\n"})
        EXPECT_TRUE(Contiene(r.out, riga)) << riga << " in\n" << r.out << r.err;
}

// Mode 3 with a bearing check done: the hand-back question answered Yes
// writes "stra.geo" and "veri.geo"; the archive is not saved.
TEST(VantoraCalc, UscitaModo3ScriveStraGeoEVeriGeo) {
    CartellaTemporanea a;
    const std::string cartella = CopiaEsempioCompleto(a);
    const std::filesystem::path geo = a.percorso() / "jobs" / "Esempio_data" / "geo";
    const Esecuzione r = Esegui(a, {"--run", "1", "--exit", "--", "inter_geot" + cartella});
    EXPECT_EQ(r.stato, 0) << r.err;
    const std::string stra = a.leggi("jobs/Esempio_data/geo/stra.geo");
    const std::string veri = a.leggi("jobs/Esempio_data/geo/veri.geo");
    EXPECT_EQ(stra.rfind("VERSIONE 20\r\n", 0), 0u) << stra.substr(0, 40);
    ASSERT_FALSE(veri.empty());
    EXPECT_EQ(veri.find('\n'), veri.find("\r\n") + 1) << "CR LF line ends";
    // No settlement results: no RISU.GEO; no temporary file, no archive.
    EXPECT_FALSE(std::filesystem::exists(geo / "RISU.GEO"));
    for (const auto& f : std::filesystem::directory_iterator(geo)) {
        const std::string nome = f.path().filename().string();
        EXPECT_TRUE(nome == "stra.geo" || nome == "geot.geo" || nome == "veri.geo") << nome;
    }
}

// Mode 3 with elements and no bearing check done: the exit (OK) hands back
// nothing; "stra.geo" stays as the structural program wrote it.
TEST(VantoraCalc, UscitaModo3SenzaVerificheNonConsegnaNulla) {
    CartellaTemporanea a;
    const std::string cartella = CopiaEsempioCompleto(a);
    const std::filesystem::path geo = a.percorso() / "jobs" / "Esempio_data" / "geo";
    const std::string prima = a.leggi("jobs/Esempio_data/geo/stra.geo");
    const Esecuzione r = Esegui(a, {"--exit", "--", "inter_geot" + cartella});
    EXPECT_EQ(r.stato, 0) << r.err;
    EXPECT_EQ(a.leggi("jobs/Esempio_data/geo/stra.geo"), prima);
    EXPECT_FALSE(std::filesystem::exists(geo / "veri.geo"));
    EXPECT_FALSE(std::filesystem::exists(geo / "RISU.GEO"));
}

TEST(VantoraCalc, UscitaModo1RiscriveStraGeoIdentico) {
    CartellaTemporanea a;
    const std::string cartella = CopiaEsempioCompleto(a);
    const std::string prima = a.leggi("jobs/Esempio_data/geo/stra.geo");
    const Esecuzione r = Esegui(a, {"--exit", "--", "inter_stra" + cartella});
    EXPECT_EQ(r.stato, 0) << r.err;
    EXPECT_EQ(a.leggi("jobs/Esempio_data/geo/stra.geo"), prima);
}

// Mode 1 reads "STRA.GEO" in capitals and writes "stra.geo" in its place:
// the two names never stand side by side in the exchange folder.
TEST(VantoraCalc, UscitaModo1SostituisceStraGeoMaiuscolo) {
    CartellaTemporanea a;
    const std::string cartella = CopiaEsempioCompleto(a);
    const std::filesystem::path geo = a.percorso() / "jobs" / "Esempio_data" / "geo";
    const std::string prima = a.leggi("jobs/Esempio_data/geo/stra.geo");
    std::filesystem::rename(geo / "stra.geo", geo / "STRA.GEO");
    const Esecuzione r = Esegui(a, {"--summary", "--exit", "--", "inter_stra" + cartella});
    EXPECT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(Contiene(r.out, "DatiCaricati 1\n")) << r.out;
    EXPECT_FALSE(std::filesystem::exists(geo / "STRA.GEO"));
    EXPECT_EQ(a.leggi("jobs/Esempio_data/geo/stra.geo"), prima);
}

}  // namespace
