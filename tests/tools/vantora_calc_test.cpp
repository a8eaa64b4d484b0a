// vantora-calc end to end: the binary runs with a fresh configuration folder
// and home folder per case; its exit status, summary and messages are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"

namespace {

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
        EXPECT_TRUE(Contiene(r.out, c.modo)) << c.chiave << "\n" << r.out;
        EXPECT_TRUE(Contiene(r.out, "CartellaScambio " + cartella + "\n")) << c.chiave << "\n" << r.out;
        EXPECT_TRUE(Contiene(r.out, "TitoloLavoro Job\n")) << c.chiave << "\n" << r.out;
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
    EXPECT_TRUE(Contiene(r.out, "LinguaInglese 1\n")) << r.out;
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
    };
    for (const auto& c : casi) {
        CartellaTemporanea a;
        const Esecuzione r = Esegui(a, c.argomenti);
        EXPECT_EQ(r.stato, c.stato) << c.argomenti[0] << "\n" << r.err;
        EXPECT_TRUE(Contiene(r.err, c.errore)) << c.argomenti[0] << "\n" << r.err;
    }
}

// --help and -h print the usage on standard output, --version the name and
// the version the about box shows; each exits 0 without starting up, even
// after other options. A bad option still prints the usage on standard error.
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
    EXPECT_TRUE(Contiene(sbagliata.err, "usage: vantora-calc")) << sbagliata.err;
    EXPECT_TRUE(Contiene(sbagliata.err, "--version")) << sbagliata.err;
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
          "Stratigrafia 2 \"Ghiaia senza falda\" falda -1.0 strati 3:3000.0\n", "Platea 1 elementi 9\n",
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
