// The exit status of the calculation runs through vantora-calc, on the
// example job:
// - the pile capacity run in launch mode 4, which prepares no pile sections,
//   is refused before any run, naming the kind and the mode; nothing is
//   written and the job stays as it was;
// - every kind in every launch mode runs with the results of the launch mode
//   where the main window offers it, or is refused like the above;
// - a run that trapped an internal error exits 1, while an element the run
//   cannot compute is a result and exits 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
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
        // Refused before any calculation: no summary.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Contenuti(a, "jobs"), prima);
        EXPECT_FALSE(std::filesystem::exists(a.percorso() / "log"));
        EXPECT_FALSE(std::filesystem::exists(a.percorso() / "lavoro.vtr"));
    }
}

// The jobs of the table below, each in its own folder of `a`:
// - "esempio": the example job after a verification run (kinds 1, 2 and 4,
//   --exit) has handed back its RISU.GEO: modes 3 and 4 read the same files;
// - "modello": the same model as a "geot.geo" with load combinations (modes
//   3 and 4, no RISU.GEO: the first pass), "geometria" as the geometry alone
//   that mode 2 reads, and "archivio.vtr" the project archive saved from it
//   (mode 0).
struct Lavori {
    explicit Lavori(const CartellaTemporanea& a) : a_(a) {
        const char* dati = std::getenv("VANTORA_TEST_DATA");
        if (dati != nullptr) dati_ = dati;
    }
    // The launch argument of mode `modo` on job `lavoro`, prepared on first use.
    std::string Argomento(const std::string& lavoro, int modo) {
        static const char* parole[] = {"", "inter_stra", "inter_wink", "inter_geot", "inter_winkiter"};
        if (modo == 0) {
            Cartella("geometria");
            return a_.str() + "/archivio.vtr";
        }
        return parole[modo] + Cartella(modo == 2 && lavoro == "modello" ? "geometria" : lavoro);
    }

private:
    std::string Cartella(const std::string& nome) {
        const std::filesystem::path geo = a_.percorso() / nome / "Esempio_data" / "geo";
        const std::string cartella = geo.string() + "/";
        if (std::filesystem::exists(geo)) return cartella;
        std::filesystem::create_directories(geo);
        std::filesystem::copy(vantora::test::CartellaEsempio(), geo, std::filesystem::copy_options::recursive);
        const std::filesystem::path geot = std::filesystem::path(dati_) / "exchange/geot";
        if (nome == "modello" || nome == "geometria")
            std::filesystem::copy_file(geot / (nome == "modello" ? "modello_completo.geo" : "modello_geometria.geo"),
                                       geo / "geot.geo", std::filesystem::copy_options::overwrite_existing);
        if (nome == "esempio") {
            const Esecuzione v =
                Esegui(a_, {"--run", "1", "--run", "2", "--run", "4", "--exit", "--", "inter_geot" + cartella});
            EXPECT_EQ(v.stato, 0) << v.err;
            EXPECT_TRUE(std::filesystem::exists(geo / "RISU.GEO"));
        }
        if (nome == "geometria") {
            const Esecuzione v = Esegui(a_, {"--save-archive", a_.str() + "/archivio.vtr", "--", "inter_wink" + cartella});
            EXPECT_EQ(v.stato, 0) << v.err;
        }
        return cartella;
    }

    const CartellaTemporanea& a_;
    std::string dati_;
};

// The summary lines of a run that start with `prefisso`.
std::vector<std::string> Righe(const std::string& out, const std::string& prefisso) {
    std::vector<std::string> r;
    for (const std::string& riga : vantora::test::RigheDelTesto(out))
        if (riga.rfind(prefisso, 0) == 0) r.push_back(riga);
    return r;
}

// Every calculation kind in every launch mode. The kinds the main window
// does not offer in a mode either run, with the results of the same kind
// (or of the kind the same ribbon command runs there: 3 and 6 are the pile
// Winkler command) where the window offers it, on the same model; or are
// refused before any run, naming the kind and the mode: exit 1, no log,
// nothing handed back, the job folder byte for byte as it was.
TEST(EsitoCalc, OgniTipoInOgniModoSiEsegueComeDoveOffertoOppureERifiutato) {
    CartellaTemporanea a;
    Lavori lavori(a);

    // Refused: mode 1 loads no element; mode 2 reads no combination and
    // prepares no pile section; only mode 4 reads the means of RISU.GEO;
    // mode 4 computes no limit load of the shallow elements and prepares no
    // pile section; the archive saved from mode 2 (mode 0) holds no load
    // combination for the bearing, settlement and pile capacity runs.
    const std::vector<std::pair<int, int>> rifiutati{{0, 1}, {0, 2}, {0, 4}, {0, 5}, {1, 0}, {1, 1}, {1, 2},
                                                     {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 1}, {2, 2}, {2, 4},
                                                     {2, 5}, {3, 5}, {4, 0}, {4, 1}, {4, 4}};
    for (const auto& [modo, tipo] : rifiutati) {
        SCOPED_TRACE("mode " + std::to_string(modo) + " kind " + std::to_string(tipo));
        const std::string argomento = lavori.Argomento(modo == 0 || modo == 2 ? "modello" : "esempio", modo);
        const std::string lavoro = modo == 0 || modo == 2 ? "geometria" : "esempio";
        const auto prima = Contenuti(a, lavoro);
        const std::string archivio = modo == 0 ? a.leggi("archivio.vtr") : std::string();
        const std::string log = a.str() + "/log-rifiutato";
        const Esecuzione r = Esegui(a, {"--summary", "--run", std::to_string(tipo), "--log-dir", log, "--exit", "--",
                                        argomento});
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, "(tipo " + std::to_string(tipo) + ") non si esegue nel modo di avvio " +
                                        std::to_string(modo)))
            << r.err;
        EXPECT_TRUE(FinisceCon(r.err, ": nessun calcolo è stato eseguito e nulla è stato scritto.\n")) << r.err;
        EXPECT_EQ(r.out, "") << "a refused run prints no summary";
        EXPECT_EQ(Contenuti(a, lavoro), prima);
        if (modo == 0) EXPECT_EQ(a.leggi("archivio.vtr"), archivio);
        EXPECT_FALSE(std::filesystem::exists(log)) << "no log is written: no log folder";
    }

    // Run though not offered: (mode, kind) against (mode, kind) where the
    // window offers the calculation, on job `lavoro`; the summary lines
    // that start with `righe` are equal.
    struct Confronto {
        int modo, tipo, modoOfferto, tipoOfferto;
        const char* lavoro;
        const char* righe;
    } confronti[] = {
        {0, 0, 2, 0, "modello", "Winkler "},      {0, 3, 2, 3, "modello", "WinklerPali "},
        {0, 6, 4, 6, "modello", "WinklerPali "},  {2, 6, 4, 6, "modello", "WinklerPali "},
        {3, 0, 2, 0, "modello", "Winkler "},      {3, 3, 2, 3, "modello", "WinklerPali "},
        {3, 6, 4, 6, "modello", "WinklerPali "},  {4, 3, 2, 3, "modello", "WinklerPali "},
        {4, 3, 4, 6, "esempio", "WinklerPali "},  {4, 2, 3, 2, "esempio", "Cedimento "},
    };
    std::map<std::string, std::vector<std::string>> risultati;
    const auto esegui = [&](int modo, int tipo, const std::string& lavoro, const std::string& righe) {
        const std::string argomento = lavori.Argomento(lavoro, modo);
        const std::string chiave = argomento + " " + std::to_string(tipo);
        if (!risultati.count(chiave)) {
            const Esecuzione r = Esegui(a, {"--summary", "--run", std::to_string(tipo), "--", argomento});
            EXPECT_EQ(r.stato, 0) << chiave << "\n" << r.err;
            EXPECT_TRUE(ErroriTrappati(r.err).empty()) << r.err;
            risultati[chiave] = Righe(r.out, righe);
        }
        return risultati[chiave];
    };
    for (const Confronto& c : confronti) {
        SCOPED_TRACE("mode " + std::to_string(c.modo) + " kind " + std::to_string(c.tipo) + " as mode " +
                     std::to_string(c.modoOfferto) + " kind " + std::to_string(c.tipoOfferto) + " on " + c.lavoro);
        const std::vector<std::string> offerto = esegui(c.modoOfferto, c.tipoOfferto, c.lavoro, c.righe);
        EXPECT_FALSE(offerto.empty());
        EXPECT_EQ(esegui(c.modo, c.tipo, c.lavoro, c.righe), offerto);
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
// archive whose stored pile results the deep report cannot walk (it holds no
// combination enabled for bearing or settlements, so the pile run does not
// run on it). The same report of the example after its pile run traps
// nothing and exits 0.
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
        std::vector<std::string> argomenti{"--report", "deep", "--report-out", relazione, "--", argomento};
        if (!c.archivio) argomenti.insert(argomenti.begin(), {"--run", "4"});
        const Esecuzione r = Esegui(a, argomenti);
        EXPECT_EQ(r.stato, c.stato) << r.err;
        const std::string testo = a.leggi("relazione-pro.rtf");
        EXPECT_FALSE(testo.empty()) << "the report is written either way";
        EXPECT_EQ(Contiene(r.err, "Error Relazione"), c.archivio) << r.err;
    }
}

}  // namespace

namespace {

// Messages that say what failed: a launch folder that does not exist ends
// the start-up naming it, before anything is read; a save into a folder that
// does not exist names the file and the reason; the report's language is
// for the report alone, the messages after it keep the program's.
TEST(EsitoCalc, MessaggiCheDiconoCosaNonVa) {
    for (const bool inglese : {false, true}) {
        SCOPED_TRACE(inglese ? "English" : "Italian");
        for (const char* parola : {"inter_stra", "inter_wink", "inter_geot", "inter_winkiter"}) {
            CartellaTemporanea a;
            if (inglese) Inglese(a);
            const std::string cartella = a.str() + "/no/such/";
            const Esecuzione r = Esegui(a, {"--run", "1", "--exit", "--", parola + cartella});
            EXPECT_EQ(r.stato, 1) << parola << r.err;
            EXPECT_EQ(r.err, inglese ? "The exchange folder " + cartella +
                                           " does not exist: nothing was read.\nCheck the folder passed on the command "
                                           "line. [Warning!, warning]\n"
                                     : "La cartella di scambio " + cartella +
                                           " non esiste: nessun dato è stato letto.\nControllare la cartella indicata "
                                           "sulla riga di comando. [Attenzione!, avviso]\n")
                << parola;
            EXPECT_FALSE(std::filesystem::exists(a.percorso() / "no"));
        }
    }

    CartellaTemporanea a;
    const std::string cartella = CopiaEsempioCompleto(a);
    const std::string archivio = a.str() + "/no/such/lavoro.vtr";
    Esecuzione r = Esegui(a, {"--save-archive", archivio, "--", "inter_geot" + cartella});
    EXPECT_EQ(r.stato, 1) << r.err;
    EXPECT_EQ(r.err, "Dati non salvati.\n\n" + archivio +
                         ": scrittura non riuscita (file o cartella inesistente) [Attenzione!, avviso]\n");

    // An English report, then a CSV export into a folder that takes no
    // file: refused before any run, nothing written, its message in the
    // program's language (Italian).
    r = Esegui(a, {"--run", "1", "--report", "shallow", "--report-out", a.str() + "/rel.rtf", "--report-lang", "en",
                   "--export-csv", "/proc", "--", "inter_geot" + cartella});
    EXPECT_EQ(r.stato, 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(a.percorso() / "rel.rtf")) << "nothing written";
    EXPECT_TRUE(FinisceCon(r.err, "/proc/F1_GEO_PRO.csv: la cartella /proc non \xC3\xA8 scrivibile da questo utente: il "
                                  "file non \xC3\xA8 stato scritto [Attenzione!, errore]\n"))
        << r.err;
}

}  // namespace

namespace {

// A kind that the launch mode runs is still refused, before any run, when
// the loaded job lacks what it computes from: the bearing run without a
// combination valid for bearing, the settlement run without one enabled for
// settlements, the pile run without piles or without any load combination
// (the archive saved from launch mode 2). The message names the kind, the
// mode and what the job lacks; exit 1, nothing run (no flag set, no log
// folder made), the job folder and the archive byte for byte as they were.
// Asked together with a kind that runs, the whole launch is refused.
TEST(EsitoCalc, TipoRifiutatoSeIlLavoroNonHaCioDaCuiCalcola) {
    CartellaTemporanea a;
    Lavori lavori(a);
    // A beam, a plinth and a mat on one combination valid for bearing, none
    // enabled for settlements, no pile.
    const char* dati = std::getenv("VANTORA_TEST_DATA");
    ASSERT_NE(dati, nullptr);
    std::ifstream in(std::filesystem::path(dati) / "exchange/geot/modello_piccolo.geo", std::ios::binary);
    const std::string geot((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(geot.empty());
    const std::filesystem::path piccolo = vantora::test::PreparaLavoro(a, geot);
    std::filesystem::remove(a.percorso() / "log");
    const std::string archivio = lavori.Argomento("modello", 0);
    struct Caso {
        std::vector<std::string> tipi;
        std::string argomento;
        bool inglese;
        std::string messaggio;
    } casi[] = {
        {{"1"}, lavori.Argomento("modello", 2), false,
         "il calcolo \"portanza delle fondazioni superficiali\" (tipo 1) non si esegue nel modo di avvio 2 "
         "(inter_wink), che legge la sola geometria, senza combinazioni di carico: "},
        {{"4"}, archivio, false,
         "il calcolo \"portanza e cedimenti dei pali\" (tipo 4) non si esegue nel modo di avvio 0 su questo lavoro, "
         "che non ha combinazioni di carico valide per la portanza né per i cedimenti: "},
        {{"0", "1"}, archivio, true,
         "the calculation \"shallow foundation bearing capacity\" (kind 1) does not run in launch mode 0 on this job, "
         "which has no load combinations valid for the bearing capacity: "},
        {{"1", "4"}, "inter_geot" + piccolo.string() + "/", false,
         "il calcolo \"portanza e cedimenti dei pali\" (tipo 4) non si esegue nel modo di avvio 3 (inter_geot) su "
         "questo lavoro, che non ha elementi di fondazione su pali: "},
        {{"2"}, "inter_geot" + piccolo.string() + "/", false,
         "il calcolo \"cedimenti delle fondazioni superficiali\" (tipo 2) non si esegue nel modo di avvio 3 "
         "(inter_geot) su questo lavoro, che non ha combinazioni di carico abilitate per il calcolo dei cedimenti: "},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.argomento + " kind " + c.tipi.back());
        if (c.inglese) Inglese(a);
        const auto cartelle = [&] {
            auto m = Contenuti(a, "geometria");
            m.merge(Contenuti(a, "Prova_data"));
            m["archivio.vtr"] = a.leggi("archivio.vtr");
            return m;
        };
        const auto prima = cartelle();
        std::vector<std::string> argomenti{"--summary"};
        for (const std::string& k : c.tipi) argomenti.insert(argomenti.end(), {"--run", k});
        argomenti.insert(argomenti.end(), {"--log-dir", a.str() + "/log-rifiutato", "--exit", "--save-archive",
                                           a.str() + "/salvato.vtr", "--", c.argomento});
        const Esecuzione r = Esegui(a, argomenti);
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, "vantora-calc: " + c.messaggio)) << r.err;
        EXPECT_EQ(r.out, "") << "a refused run prints no summary";
        EXPECT_FALSE(Contiene(r.err, "-> ")) << "no question asked: " << r.err;
        EXPECT_FALSE(std::filesystem::exists(a.percorso() / "log-rifiutato"));
        EXPECT_FALSE(std::filesystem::exists(a.percorso() / "salvato.vtr"));
        EXPECT_EQ(cartelle(), prima);
        if (c.inglese) std::filesystem::remove(a.percorso() / "config/registry.ini");
    }
    // The bearing run on the same small job runs (its one combination).
    const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--", "inter_geot" + piccolo.string() + "/"});
    EXPECT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(Contiene(r.out, "FlagPortanzaSup 1\n")) << r.out;
}

// Every kind asked for keeps its results, whatever the order: each run
// replaces its own results only. On the example in launch mode 3, every
// order of the bearing, settlement and pile runs hands back the same
// veri.geo and RISU.GEO, byte for byte, with the pile rows and the
// settlements; with the Winkler run from the limit load too, its constants
// are kept as well.
TEST(EsitoCalc, OgniTipoChiestoTieneISuoiRisultati) {
    const auto consegna = [](const std::vector<std::string>& tipi) {
        CartellaTemporanea a;
        const std::string cartella = CopiaEsempioCompleto(a);
        std::vector<std::string> argomenti{"--summary"};
        for (const std::string& k : tipi) argomenti.insert(argomenti.end(), {"--run", k});
        argomenti.insert(argomenti.end(), {"--exit", "--", "inter_geot" + cartella});
        const Esecuzione r = Esegui(a, argomenti);
        EXPECT_EQ(r.stato, 0) << r.err;
        EXPECT_TRUE(Contiene(r.out, "FlagPortanzaSup 1\nFlagCedimentiSup 1\n")) << r.out;
        EXPECT_TRUE(Contiene(r.out, "FlagPortanzaPali 1\nFlagCedimentiPali 1\n")) << r.out;
        EXPECT_EQ(Contiene(r.out, "FlagWinklerSup 1\n"), tipi.front() == "0") << r.out;
        return std::make_pair(a.leggi("jobs/Esempio_data/geo/veri.geo"), a.leggi("jobs/Esempio_data/geo/RISU.GEO"));
    };
    const auto atteso = consegna({"1", "2", "4"});
    ASSERT_FALSE(atteso.first.empty());
    ASSERT_FALSE(atteso.second.empty());
    // The pile rows of the two pile elements (numbers 21 and 22).
    EXPECT_TRUE(Contiene(atteso.first, "\r\n21             1 ")) << atteso.first;
    EXPECT_TRUE(Contiene(atteso.first, "\r\n22             6 ")) << atteso.first;
    for (const std::vector<std::string>& ordine :
         {std::vector<std::string>{"4", "2", "1"}, {"2", "1", "4"}, {"0", "4", "2", "1"}}) {
        SCOPED_TRACE(ordine.front() + " ... " + ordine.back());
        const auto dato = consegna(ordine);
        EXPECT_TRUE(dato.first == atteso.first) << "veri.geo differs";
        EXPECT_TRUE(dato.second == atteso.second) << "RISU.GEO differs";
    }
}

}  // namespace

namespace {

// What the window asks at exit, the tool prints with the answer it gives;
// a wink.geo handed back with the springs of elements whose Winkler run was
// not made, or made without computing any of them, is written (the
// structural program reads it at every pass) but is no success: exit 1,
// naming every element handed back with zeros, which are exactly those
// whose springs wink.geo holds as 0. The question names ten at most of each
// kind. Launch mode 3 keeps its status.
TEST(EsitoCalc, DomandeDiUscitaConLaRispostaEMolleMaiCalcolate) {
    // The elements of the two jobs: the geometry that mode 2 reads, and the
    // example of modes 3 and 4.
    const std::set<long> superficiali2 = {10, 11, 20, 21, 501, 502, 503, 504, 505, 506, 507, 508, 509};
    const std::set<long> pali2 = {102, 40, 41, 42};
    const std::set<long> superficiali4 = {1, 2, 3, 4, 11, 12, 201, 202, 203, 204, 205, 206, 207, 208, 209};
    const std::set<long> pali4 = {21, 22};
    const auto unione = [](std::set<long> x, const std::set<long>& y) {
        x.insert(y.begin(), y.end());
        return x;
    };
    const std::string nonEseguitoSup =
        "Il calcolo delle Costanti Elastiche di Winkler per le fondazioni superficiali non è stato eseguito!\n";
    const std::string nonEseguitoPali =
        "Il calcolo delle Costanti Elastiche di Winkler per le fondazioni profonde non è stato eseguito!\n";
    const std::string nulleSup2 =
        "Per 13 elementi delle fondazioni superficiali le Costanti Elastiche di Winkler non sono state calcolate "
        "(Trave n.  10, Trave n.  11, Plinto n.  20, Plinto n.  21, Platea n.  501, Platea n.  502, Platea n.  503, "
        "Platea n.  504, Platea n.  505, Platea n.  506 e altri 3). Saranno restituiti con costanti nulle (0).\n";
    const std::string nullePali2 =
        "Per 4 elementi delle fondazioni profonde le Costanti Elastiche di Winkler non sono state calcolate (Palo n.  "
        "102, Plinto n.  40, Plinto n.  41, Plinto n.  42). Saranno restituiti con costanti nulle (0).\n";
    const std::string tuttiSup2 = "13 elementi: Trave n.  10, Trave n.  11, Plinto n.  20, Plinto n.  21, Platea n.  "
                                  "501, Platea n.  502, Platea n.  503, Platea n.  504, Platea n.  505, Platea n.  506, "
                                  "Platea n.  507, Platea n.  508, Platea n.  509)";
    const std::string tuttiPali2 = "4 elementi: Palo n.  102, Plinto n.  40, Plinto n.  41, Plinto n.  42)";
    struct Caso {
        const char* nome;
        // 2: the example's stratigraphies with the geometry alone; 3 and 4:
        // the example after a verification pass.
        int modo;
        bool senzaStraGeo;
        bool inglese;
        std::vector<std::string> tipi;
        int stato;
        std::vector<std::string> err;  // in this order on standard error
        std::set<long> nulle;          // the elements handed back with zero springs
    } casi[] = {
        {"mode 2, pile springs only", 2, false, false, {"3"}, 1,
         {nonEseguitoSup + nulleSup2 +
              "\nPossono essere memorizzati i seguenti dati:\n- Costanti Elastiche di Winkler per le fondazioni "
              "profonde;\n- eventuali modifiche apportate alla definizione dei terreni e ai parametri strutturali.\n\n"
              "Si vogliono salvare? [Attenzione!, avviso]\n-> Sì\n",
          "wink.geo: restituito con costanti di Winkler nulle: il calcolo delle Costanti Elastiche di Winkler per le "
          "fondazioni superficiali non è stato eseguito (" + tuttiSup2 + ".\n"},
         superficiali2},
        {"mode 2, shallow springs only", 2, false, false, {"0"}, 1,
         {nonEseguitoPali + nullePali2 +
              "\nPossono essere memorizzati i seguenti dati:\n- Costanti Elastiche di Winkler per le fondazioni "
              "superficiali;\n",
          "-> Sì\n",
          "wink.geo: restituito con costanti di Winkler nulle: il calcolo delle Costanti Elastiche di Winkler per le "
          "fondazioni profonde non è stato eseguito (" + tuttiPali2 + ".\n"},
         pali2},
        {"mode 2, nothing run, English", 2, false, true, {}, 1,
         {"Si vogliono salvare? [Warning!, warning]\n-> Yes\n",
          "wink.geo: handed back with zero Winkler constants: the shallow foundation Winkler constants were not "
          "calculated (13 elements: Trave n.  10, ",
          "Platea n.  509); the pile Winkler constants were not calculated (4 elements: Palo n.  102, Plinto n.  40, "
          "Plinto n.  41, Plinto n.  42).\n"},
         unione(superficiali2, pali2)},
        {"mode 2, both runs", 2, false, false, {"0", "3"}, 0,
         {"Si vogliono salvare? [Attenzione!, avviso]\n-> Sì\n"}, {}},
        // Runs that computed no element do not count as done.
        {"mode 2 without stra.geo: no element computed", 2, true, false, {"0", "3"}, 1,
         {"vantora-calc: il calcolo di tipo 0 non ha calcolato alcun elemento: il calcolo non risulta eseguito\n",
          nonEseguitoSup + nulleSup2 + nonEseguitoPali + nullePali2, "-> Sì\n",
          "wink.geo: restituito con costanti di Winkler nulle: il calcolo delle Costanti Elastiche di Winkler per le "
          "fondazioni superficiali non è stato eseguito (" + tuttiSup2 + "; il calcolo delle Costanti Elastiche di "
          "Winkler per le fondazioni profonde non è stato eseguito (" + tuttiPali2 + ".\n"},
         unione(superficiali2, pali2)},
        {"mode 4, pile springs only", 4, false, false, {"6"}, 1,
         {nonEseguitoSup + "Per 15 elementi delle fondazioni superficiali le Costanti Elastiche di Winkler non sono "
                           "state calcolate (Trave n.  1, ",
          "Platea n.  204 e altri 5). Saranno restituiti con costanti nulle (0).\n", "-> Sì\n",
          "fondazioni superficiali non è stato eseguito (15 elementi: Trave n.  1, ", "Platea n.  209).\n"},
         superficiali4},
        {"mode 4, shallow springs only", 4, false, false, {"5"}, 1,
         {nonEseguitoPali + "Per 2 elementi delle fondazioni profonde le Costanti Elastiche di Winkler non sono state "
                            "calcolate (",
          "). Saranno restituiti con costanti nulle (0).\n", "-> Sì\n",
          "fondazioni profonde non è stato eseguito (2 elementi: "},
         pali4},
        {"mode 4, settlements only", 4, false, false, {"2"}, 1,
         {"-> Sì\n", "fondazioni superficiali non è stato eseguito (15 elementi: ",
          "; il calcolo delle Costanti Elastiche di Winkler per le fondazioni profonde non è stato eseguito (2 "
          "elementi: "},
         unione(superficiali4, pali4)},
        {"mode 4, both runs", 4, false, false, {"5", "6"}, 0, {"Si vogliono salvare? [Attenzione!, avviso]\n-> Sì\n"},
         {}},
        {"mode 3, bearing only", 3, false, false, {"1"}, 0,
         {"Le verifiche di Portanza per le fondazioni profonde non sono state eseguite!\n",
          "Si vogliono salvare? [Attenzione!]\n-> Sì\n",
          "senza passare da Strutix? [Uscita dal programma]\n-> No\n"},
         {}},
        {"mode 3, nothing run", 3, false, false, {}, 0, {"Si vuole uscire dal programma? [Attenzione!]\n-> OK\n"}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea a;
        Lavori lavori(a);
        const std::string argomento = lavori.Argomento(c.modo == 2 ? "modello" : "esempio", c.modo);
        const std::filesystem::path geo = a.percorso() / (c.modo == 2 ? "geometria" : "esempio") / "Esempio_data/geo";
        if (c.senzaStraGeo) std::filesystem::remove(geo / "stra.geo");
        if (c.inglese) Inglese(a);
        std::filesystem::remove(geo / "wink.geo");
        std::vector<std::string> argomenti;
        for (const std::string& k : c.tipi) argomenti.insert(argomenti.end(), {"--run", k});
        argomenti.insert(argomenti.end(), {"--exit", "--", argomento});
        const Esecuzione r = Esegui(a, argomenti);
        EXPECT_EQ(r.stato, c.stato) << r.err;
        std::size_t da = 0;
        for (const std::string& parte : c.err) {
            const std::size_t p = r.err.find(parte, da);
            EXPECT_NE(p, std::string::npos) << parte << "\nin\n" << r.err;
            if (p != std::string::npos) da = p + parte.size();
        }
        // The hand-back question is answered Yes: wink.geo is written.
        EXPECT_EQ(std::filesystem::exists(geo / "wink.geo"), c.modo != 3);
        if (c.modo == 3) continue;
        // The tool's line names every element whose springs are zeros.
        std::set<long> nominati;
        for (const std::string& riga : vantora::test::RigheDelTesto(r.err))
            if (Contiene(riga, "wink.geo: restituito con costanti di Winkler nulle: ") ||
                Contiene(riga, "wink.geo: handed back with zero Winkler constants: "))
                nominati = vantora::test::NumeriNominati(riga);
        EXPECT_EQ(nominati, c.nulle) << r.err;
        const std::string wink = a.leggi(std::string(c.modo == 2 ? "geometria" : "esempio") + "/Esempio_data/geo/wink.geo");
        EXPECT_EQ(vantora::test::ElementiConMolleNulle(wink), c.nulle) << wink;
    }
}

// The example with every layer of its two stratigraphies 1 cm thick: every
// base and every pile tip lies below its soil, so each of these runs
// computes no element. It does not count as done: its flag stays 0, the
// tool says so on standard error, in the session's language, and exits 1.
TEST(EsitoCalc, UnCalcoloCheNonCalcolaAlcunElementoEsceConUno) {
    const struct {
        const char* tipo;
        const char* flag;
    } casi[] = {{"0", "FlagWinklerSup"}, {"1", "FlagPortanzaSup"}, {"2", "FlagCedimentiSup"},
                {"3", "FlagWinklerPali"}, {"6", "FlagWinklerPali"}};
    CartellaTemporanea a;
    const std::string cartella = CopiaEsempioCompleto(a);
    std::string stra = a.leggi("jobs/Esempio_data/geo/stra.geo");
    for (const std::string spessore : {"\r\n450.00000000\r\n", "\r\n1550.00000000\r\n", "\r\n3000.00000000\r\n"}) {
        const std::size_t p = stra.find(spessore);
        ASSERT_NE(p, std::string::npos) << spessore;
        stra.replace(p, spessore.size(), "\r\n1.00000000\r\n");
    }
    a.scrivi("jobs/Esempio_data/geo/stra.geo", stra);
    for (const auto& c : casi) {
        for (const bool inglese : {false, true}) {
            SCOPED_TRACE(std::string("kind ") + c.tipo + (inglese ? ", English" : ""));
            std::vector<std::string> argomenti{"--summary", "--run", c.tipo};
            if (inglese) argomenti.insert(argomenti.end(), {"--lang", "en"});
            argomenti.insert(argomenti.end(), {"--", "inter_geot" + cartella});
            const Esecuzione r = Esegui(a, argomenti);
            EXPECT_EQ(r.stato, 1) << r.err;
            EXPECT_TRUE(Contiene(r.out, std::string(c.flag) + " 0\n")) << r.out;
            const std::string riga =
                inglese ? std::string("vantora-calc: calculation kind ") + c.tipo +
                              " computed no element: it does not count as done\n"
                        : std::string("vantora-calc: il calcolo di tipo ") + c.tipo +
                              " non ha calcolato alcun elemento: il calcolo non risulta eseguito\n";
            EXPECT_TRUE(Contiene(r.err, riga)) << r.err;
            EXPECT_TRUE(ErroriTrappati(r.err).empty()) << r.err;
        }
    }
}

// Kind 5 without the means of RISU.GEO computes nothing: exit 1 with or
// without --exit, saying so (with --exit the hand-back says why no wink.geo
// is written).
TEST(EsitoCalc, WinklerDaCedimentiSenzaRisuGeoEsceConUno) {
    for (const bool uscita : {false, true}) {
        SCOPED_TRACE(uscita ? "--exit" : "no --exit");
        CartellaTemporanea a;
        const std::string cartella = CopiaEsempioCompleto(a);
        std::vector<std::string> argomenti{"--summary", "--run", "5"};
        if (uscita) argomenti.push_back("--exit");
        argomenti.insert(argomenti.end(), {"--", "inter_winkiter" + cartella});
        const Esecuzione r = Esegui(a, argomenti);
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.out, "FlagWinklerSup 0\n")) << r.out;
        EXPECT_TRUE(Contiene(r.err, "dall'analisi dei cedimenti non ha trovato i carichi netti e i cedimenti medi del "
                                    "passo precedente (" + cartella + "RISU.GEO), quindi non ne ha calcolata nessuna."))
            << r.err;
        EXPECT_EQ(Contiene(r.err, "wink.geo: file non scritto"), uscita) << r.err;
        EXPECT_FALSE(std::filesystem::exists(a.percorso() / "jobs/Esempio_data/geo/wink.geo"));
    }
}

// A launch argument the tool cannot read is bad usage (exit 2) before
// anything is read or made: a mistyped keyword, the keyword in upper case
// (compared with case), a file in place of the keyword, an option after
// "--", an archive that is not there. A folder written without its final
// separator is that folder; a file given as the folder is named as not a
// folder.
TEST(EsitoCalc, ArgomentoDiAvvioNonLeggibile) {
    CartellaTemporanea a;
    const std::string cartella = CopiaEsempioCompleto(a);  // ends with "/"
    const std::string senzaSeparatore = cartella.substr(0, cartella.size() - 1);
    const auto prima = Contenuti(a, "jobs");
    const std::string log = a.str() + "/log";
    const struct {
        std::vector<std::string> argomento;
        std::string messaggio;
    } illeggibili[] = {
        {{"inter_goet" + cartella}, "vantora-calc: 'inter_goet" + cartella + "' is neither a launch keyword"},
        {{"INTER_GEOT" + senzaSeparatore}, "vantora-calc: 'INTER_GEOT" + senzaSeparatore + "' is neither"},
        {{cartella + "geot.geo"},
         "vantora-calc: '" + cartella +
             "geot.geo' is neither a launch keyword followed directly by the exchange folder (inter_stra, inter_wink, "
             "inter_geot or inter_winkiter, in lower case) nor a project archive (.vtr)\n"},
        {{"--run", "1"}, "vantora-calc: '--run 1' is neither"},
        {{a.str() + "/manca.vtr"}, "vantora-calc: the project archive '" + a.str() + "/manca.vtr' is not there"},
    };
    for (const auto& c : illeggibili) {
        SCOPED_TRACE(c.argomento.front());
        std::vector<std::string> argomenti{"--summary", "--run", "1", "--log-dir", log, "--exit", "--"};
        argomenti.insert(argomenti.end(), c.argomento.begin(), c.argomento.end());
        const Esecuzione r = Esegui(a, argomenti);
        EXPECT_EQ(r.stato, 2) << r.err;
        EXPECT_EQ(r.err.rfind(c.messaggio, 0), 0u) << r.err;
        // The reason, then only where the usage is.
        EXPECT_EQ(r.err.substr(r.err.find('\n') + 1), "Try 'vantora-calc --help' for the usage.\n") << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_FALSE(std::filesystem::exists(log));
        EXPECT_EQ(Contenuti(a, "jobs"), prima);
    }

    // A file in place of the exchange folder.
    for (const std::string& file : {cartella + "geot.geo", cartella + "geot.geo/"}) {
        const Esecuzione r = Esegui(a, {"--run", "1", "--log-dir", log, "--", "inter_geot" + file});
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_EQ(r.err, "La cartella di scambio " + file +
                             " non è una cartella: nessun dato è stato letto.\nControllare la cartella indicata "
                             "sulla riga di comando. [Attenzione!, avviso]\n");
        EXPECT_FALSE(std::filesystem::exists(log));
    }
    EXPECT_EQ(Contenuti(a, "jobs"), prima);

    // The folder without its final separator: launch modes 1 and 3 work in
    // it as with the separator.
    Esecuzione r = Esegui(a, {"--summary", "--exit", "--", "inter_stra" + senzaSeparatore});
    EXPECT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(Contiene(r.out, "CartellaScambio " + cartella + "\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "NumStratigrafie 2\n")) << r.out;
    EXPECT_EQ(Contenuti(a, "jobs"), prima) << "stra.geo written back as it was read";
    r = Esegui(a, {"--summary", "--run", "1", "--exit", "--", "inter_geot" + senzaSeparatore});
    EXPECT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(Contiene(r.out, "TitoloLavoro Esempio\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "FlagPortanzaSup 1\n")) << r.out;
    EXPECT_FALSE(a.leggi("jobs/Esempio_data/geo/veri.geo").empty());
    EXPECT_FALSE(std::filesystem::exists(a.percorso() / "jobs/Esempio_data/geoveri.geo"));
}

}  // namespace
