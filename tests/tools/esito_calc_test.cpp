// The exit status of the calculation runs through vantora-calc, on the
// example job:
// - the pile capacity run in launch mode 4, which prepares no pile sections,
//   is refused before any run, naming the kind and the mode; nothing is
//   written and the job stays as it was;
// - the kinds the main window does not offer in a launch mode but that run
//   soundly there still run and exit 0;
// - a run that trapped an internal error exits 1, while an element the run
//   cannot compute is a result and exits 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"

namespace {

using vantora::test::CartellaTemporanea;
using vantora::test::Contiene;
using vantora::test::CopiaEsempioCompleto;
using vantora::test::Esecuzione;
using vantora::test::Esegui;

// Every file under `cartella`, by its path inside it, with its bytes.
std::map<std::string, std::string> Contenuti(const CartellaTemporanea& a, const std::string& cartella) {
    std::map<std::string, std::string> r;
    for (const auto& f : std::filesystem::recursive_directory_iterator(a.percorso() / cartella)) {
        if (!f.is_regular_file()) continue;
        const std::string nome = std::filesystem::relative(f.path(), a.percorso()).generic_string();
        r[nome] = a.leggi(nome);
    }
    return r;
}

// The lines of standard error that start a trapped error's message.
std::vector<std::string> ErroriTrappati(const std::string& err) {
    std::vector<std::string> r;
    for (const std::string& riga : vantora::test::RigheDelTesto(err))
        if (riga.rfind("Error ", 0) == 0) r.push_back(riga);
    return r;
}

bool FinisceCon(const std::string& testo, const std::string& fine) {
    return testo.size() >= fine.size() && testo.compare(testo.size() - fine.size(), fine.size(), fine) == 0;
}

// The structural program's language set to English for the runs of `a`.
void Inglese(const CartellaTemporanea& a) {
    a.scrivi("config/registry.ini", "[Software\\Quellix\\Strutix\\Settings]\r\nLanguage=dword:00000002\r\n");
}

// The pile capacity run needs the pile sections, which launch mode 4 never
// builds: it used to ask the reinforcement question and trap index errors.
// Asked for with other kinds, the whole launch is refused after the start-up:
// no run, no log, no hand-back, no archive.
TEST(EsitoCalc, PortanzaPaliNelModo4RifiutataPrimaDiOgniCalcolo) {
    struct Caso {
        const char* nome;
        bool inglese;
        bool dopoVerifica;  // RISU.GEO written by a verification run first
        const char* messaggio;
    } casi[] = {
        {"first pass, Italian", false, false,
         "vantora-calc: il calcolo \"portanza e cedimenti dei pali\" (tipo 4) non si esegue nel modo di avvio 4 "
         "(inter_winkiter), che non prepara le sezioni dei pali: nessun calcolo è stato eseguito e nulla è stato "
         "scritto.\n"},
        {"after the verification run, English", true, true,
         "vantora-calc: the calculation \"pile capacity and settlements\" (kind 4) does not run in launch mode 4 "
         "(inter_winkiter), which does not prepare the pile sections: no calculation was run and nothing was "
         "written.\n"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea a;
        const std::string cartella = CopiaEsempioCompleto(a);
        if (c.inglese) Inglese(a);
        if (c.dopoVerifica) {
            const Esecuzione v =
                Esegui(a, {"--run", "1", "--run", "2", "--run", "4", "--exit", "--", "inter_geot" + cartella});
            ASSERT_EQ(v.stato, 0) << v.err;
            ASSERT_TRUE(std::filesystem::exists(a.percorso() / "jobs/Esempio_data/geo/RISU.GEO"));
        }
        const auto prima = Contenuti(a, "jobs");
        const Esecuzione r =
            Esegui(a, {"--summary", "--run", "5", "--run", "4", "--run", "6", "--log-dir", a.str() + "/log", "--exit",
                       "--save-archive", a.str() + "/lavoro.vtr", "--", "inter_winkiter" + cartella});
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(FinisceCon(r.err, c.messaggio)) << r.err;
        EXPECT_TRUE(ErroriTrappati(r.err).empty()) << r.err;
        EXPECT_FALSE(Contiene(r.err, "-> No")) << "no reinforcement question: " << r.err;
        // The start-up's summary, with no calculation done.
        EXPECT_TRUE(Contiene(r.out, "ModoInterazione 4\n")) << r.out;
        EXPECT_TRUE(Contiene(r.out, "FlagWinklerSup 0\nFlagPortanzaSup 0\nFlagCedimentiSup 0\nFlagWinklerPali 0\n"
                                    "FlagPortanzaPali 0\nFlagCedimentiPali 0\n"))
            << r.out;
        EXPECT_EQ(Contenuti(a, "jobs"), prima);
        EXPECT_TRUE(std::filesystem::is_empty(a.percorso() / "log"));
        EXPECT_FALSE(std::filesystem::exists(a.percorso() / "lavoro.vtr"));
    }
}

// Every kind but the refused one in each launch mode with a model, those the
// main window does not offer there included (the Winkler constants in mode
// 3, the shallow checks in mode 4, the pile capacity in mode 2): each runs,
// writes its log, traps nothing, and the tool exits 0.
TEST(EsitoCalc, TipiNonOffertiDallaFinestraSiEseguonoComePrima) {
    struct Caso {
        const char* parola;
        std::vector<int> tipi;
        std::vector<const char*> righe;  // summary lines the runs leave
    } casi[] = {
        {"inter_wink", {0, 1, 2, 3, 4, 5, 6}, {"ModoInterazione 2\n", "FlagWinklerSup 1\n", "FlagWinklerPali 1\n"}},
        {"inter_geot",
         {0, 1, 2, 3, 4, 5, 6},
         {"ModoInterazione 3\n", "FlagWinklerPali 1\n", "FlagPortanzaSup 1\n", "FlagPortanzaPali 1\n"}},
        {"inter_winkiter",
         {0, 1, 2, 3, 5, 6},
         {"ModoInterazione 4\n", "FlagWinklerSup 1\n", "FlagWinklerPali 1\n", "FlagPortanzaSup 1\n"}},
    };
    const char* dati = std::getenv("VANTORA_TEST_DATA");
    ASSERT_NE(dati, nullptr);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.parola);
        CartellaTemporanea a;
        const std::string cartella = CopiaEsempioCompleto(a);
        const std::string parola = c.parola;
        // Launch mode 2 reads a model without combinations; mode 4 the
        // results of a verification run.
        if (parola == "inter_wink")
            std::filesystem::copy_file(std::filesystem::path(dati) / "exchange/geot/modello_geometria.geo",
                                       a.percorso() / "jobs/Esempio_data/geo/geot.geo",
                                       std::filesystem::copy_options::overwrite_existing);
        if (parola == "inter_winkiter") {
            const Esecuzione v =
                Esegui(a, {"--run", "1", "--run", "2", "--run", "4", "--exit", "--", "inter_geot" + cartella});
            ASSERT_EQ(v.stato, 0) << v.err;
        }
        std::vector<std::string> argomenti{"--summary"};
        for (const int k : c.tipi) argomenti.insert(argomenti.end(), {"--run", std::to_string(k)});
        argomenti.insert(argomenti.end(), {"--log-dir", a.str() + "/log", "--", parola + cartella});
        const Esecuzione r = Esegui(a, argomenti);
        EXPECT_EQ(r.stato, 0) << r.err;
        EXPECT_TRUE(ErroriTrappati(r.err).empty()) << r.err;
        for (const char* riga : c.righe) EXPECT_TRUE(Contiene(r.out, riga)) << riga << " in\n" << r.out;
        for (const int k : c.tipi)
            EXPECT_TRUE(std::filesystem::exists(a.percorso() / "log" / ("calc-" + std::to_string(k) + ".rtf"))) << k;
    }
}

// The example job with its "geot.geo" changed: a horizontal force on the
// 4-pile cap beyond single precision makes the load sharing among its piles
// overflow, a trapped error after which the run goes on with that cap's
// shares missing; plinth 11 with N = 0 (a load outside the plinth) and in
// tension cannot be checked, which the log says, and that is a result.
TEST(EsitoCalc, ErroreTrappatoEsceConUnoElementoNonCalcolabileConZero) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<std::string, std::string>> modifiche;
        const char* tipo;
        int stato;
        std::vector<std::string> errori;  // the trapped errors on standard error
        std::vector<std::string> log;     // what the log says
    } casi[] = {
        {"overflow in the pile cap's load sharing",
         {{"\r\n800,600,-120000\r\n", "\r\n3.4e38,600,-120000\r\n"}},
         "4",
         1,
         {"Error portanza pali V - 6"},
         {}},
        {"plinth 11 not calculable",
         {{"\r\n600,400,-32000\r\n", "\r\n600,400,0\r\n"}, {"\r\n4432,3288,-23040\r\n", "\r\n4432,3288,23040\r\n"}},
         "1",
         0,
         {},
         {"Attenzione, ci sono elementi non verificati!", "Plinto n.  11",
          "Cmb.001 -  Eccentricit\\'e0 eccessiva", "Cmb.002 - Il valore dello sforzo normale \\'e8 positivo"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea a;
        const std::string cartella = CopiaEsempioCompleto(a);
        const std::string nome = "jobs/Esempio_data/geo/geot.geo";
        std::string geot = a.leggi(nome);
        for (const auto& [da, in] : c.modifiche) {
            const std::size_t p = geot.find(da);
            ASSERT_NE(p, std::string::npos) << da;
            ASSERT_EQ(geot.find(da, p + 1), std::string::npos) << da;
            geot.replace(p, da.size(), in);
        }
        a.scrivi(nome, geot);
        const Esecuzione r =
            Esegui(a, {"--run", c.tipo, "--log-dir", a.str() + "/log", "--", "inter_geot" + cartella});
        EXPECT_EQ(r.stato, c.stato) << r.err;
        EXPECT_EQ(ErroriTrappati(r.err), c.errori) << r.err;
        // The run went through to its log either way.
        const std::string log = a.leggi("log/calc-" + std::string(c.tipo) + ".rtf");
        EXPECT_FALSE(log.empty());
        for (const std::string& riga : c.log) EXPECT_TRUE(Contiene(log, riga)) << riga << " in\n" << log;
    }
}

// A report whose section trapped an internal error is written with "Error"
// in that section's place, and the tool says so with exit 1: an old binary
// archive whose pile results the deep report cannot walk. The same report of
// the example traps nothing and exits 0.
TEST(EsitoCalc, RelazioneConErroreTrappatoEsceConUno) {
    struct Caso {
        const char* nome;
        bool archivio;
        int stato;
    };
    for (const Caso& c : {Caso{"old binary archive", true, 1}, Caso{"example job", false, 0}}) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea a;
        const char* dati = std::getenv("VANTORA_TEST_DATA");
        ASSERT_NE(dati, nullptr);
        const std::string argomento =
            c.archivio ? (std::filesystem::path(dati) / "archive" / "binary" / "v3_s3.vtr").string()
                       : "inter_geot" + CopiaEsempioCompleto(a);
        const std::string relazione = a.str() + "/relazione-pro.rtf";
        const Esecuzione r =
            Esegui(a, {"--run", "4", "--report", "deep", "--report-out", relazione, "--", argomento});
        EXPECT_EQ(r.stato, c.stato) << r.err;
        const std::string testo = a.leggi("relazione-pro.rtf");
        EXPECT_FALSE(testo.empty()) << "the report is written either way";
        EXPECT_EQ(Contiene(r.err, "Error Relazione"), c.archivio) << r.err;
    }
}

}  // namespace
