// A job whose launch files were not read whole, through vantora-calc: a
// launch that names an archive, a report, a CSV folder or a log folder
// written by an earlier whole launch leaves each of them byte for byte, says
// which file was not read and that nothing was written, and exits 1; the
// exit hands nothing back. A whole launch still writes them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"

namespace {

namespace fs = std::filesystem;
using vantora::test::CartellaTemporanea;
using vantora::test::Contiene;
using vantora::test::CopiaCartellaEsempio;
using vantora::test::Esecuzione;
using vantora::test::Esegui;
using vantora::test::RigheDelTesto;

// Every file under `radice` but the run's own (settings, home, captured
// output), by path relative to it.
std::map<std::string, std::string> FileSotto(const CartellaTemporanea& a) {
    std::map<std::string, std::string> c;
    for (const auto& v : fs::recursive_directory_iterator(a.percorso())) {
        if (!v.is_regular_file()) continue;
        const std::string rel = v.path().lexically_relative(a.percorso()).generic_string();
        if (rel.rfind("config/", 0) == 0 || rel.rfind("home/", 0) == 0 || rel == "out.txt" || rel == "err.txt")
            continue;
        c[rel] = a.leggi(rel);
    }
    return c;
}

// The example computed by a whole launch: the exchange folder it leaves
// (with the RISU.GEO of its hand-back) and the archive it saved.
struct Riferimento {
    std::string geot, stra, risu;
    std::string archivio;
};

const Riferimento& LancioIntero() {
    static const Riferimento r = [] {
        Riferimento rif;
        CartellaTemporanea a;
        const std::string cartella = CopiaCartellaEsempio(a);
        const std::string archivio = a.str() + "/a.vtr";
        const Esecuzione e = Esegui(a, {"--run", "1", "--run", "2", "--run", "4", "--exit", "--save-archive", archivio,
                                        "--", "inter_geot" + cartella});
        EXPECT_EQ(e.stato, 0) << e.err;
        rif.geot = a.leggi("Esempio_data/geo/geot.geo");
        rif.stra = a.leggi("Esempio_data/geo/stra.geo");
        rif.risu = a.leggi("Esempio_data/geo/RISU.GEO");
        rif.archivio = a.leggi("a.vtr");
        return rif;
    }();
    return r;
}

// The first `righe` lines of `testo` and `byte` bytes of the next one.
std::string Taglia(const std::string& testo, std::size_t righe, std::size_t byte) {
    std::size_t p = 0;
    for (std::size_t i = 0; i < righe && p != std::string::npos; ++i) {
        p = testo.find('\n', p);
        if (p != std::string::npos) ++p;
    }
    EXPECT_NE(p, std::string::npos) << "the text has fewer lines";
    return testo.substr(0, std::min(testo.size(), p + byte));
}

// The job as the whole launch left it, one file cut, with the archive, a
// report and a CSV export of an earlier session beside it.
struct Lavoro {
    CartellaTemporanea a;
    std::string cartella;
    Lavoro(const Riferimento& rif, const std::string& tagliato, const std::string& contenuto) {
        cartella = a.str() + "/Esempio_data/geo/";
        fs::create_directories(a.percorso() / "Esempio_data" / "geo");
        fs::create_directories(a.percorso() / "csv");
        a.scrivi("Esempio_data/geo/geot.geo", rif.geot);
        a.scrivi("Esempio_data/geo/stra.geo", rif.stra);
        a.scrivi("Esempio_data/geo/RISU.GEO", rif.risu);
        a.scrivi("a.vtr", rif.archivio);
        // A project archive cut is the archive itself.
        a.scrivi(tagliato == "a.vtr" ? tagliato : "Esempio_data/geo/" + tagliato, contenuto);
        a.scrivi("relazione.rtf", "{\\rtf1 relazione di una sessione precedente}\r\n");
        a.scrivi("coefficienti.csv", "coefficienti;di;una;sessione;precedente\r\n");
        a.scrivi("csv/F1_GEO_PRO.csv", "esportazione;precedente\r\n");
        fs::create_directories(a.percorso() / "log");
        a.scrivi("log/calc-2.rtf", "{\\rtf1 log di una sessione precedente}\r\n");
        a.scrivi("log/calc-3.rtf", "{\\rtf1 log di una sessione precedente}\r\n");
    }
};

TEST(LavoroNonInteroCalc, NothingIsWrittenOverTheFilesOfAnEarlierSession) {
    const Riferimento& rif = LancioIntero();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(rif.archivio.rfind("VERSIONE 20\r\n", 0), 0u);
    ASSERT_FALSE(rif.risu.empty());
    const std::size_t righeGeot = RigheDelTesto(rif.geot).size();
    const std::size_t righeRisu = RigheDelTesto(rif.risu).size();
    const std::size_t righeStra = RigheDelTesto(rif.stra).size();

    struct Caso {
        std::string nome;
        std::string chiave;     // the launch keyword
        std::string file;       // the launch file cut
        std::string contenuto;  // what is left of it
        std::vector<std::string> opzioni;
        const char* messaggio;  // the reader's, naming the file and the line
        const char* fine = nullptr;  // the start-up's end, when it finds nothing to work on
    };
    const std::vector<std::string> scritture = {"--report", "shallow", "--report-out", "relazione.rtf",
                                                "--report-csv", "coefficienti.csv", "--export-csv", "csv",
                                                "--log-dir", "log"};
    auto con = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Caso> casi = {
        {"geot.geo cut inside plinth 22", "inter_geot", "geot.geo", Taglia(rif.geot, 357, 3), {},
         "geot.geo, riga 358"},
        {"geot.geo cut inside plinth 22, with the exit", "inter_geot", "geot.geo", Taglia(rif.geot, 357, 3),
         {"--exit"}, "geot.geo, riga 358"},
        {"geot.geo cut at its first quarter, with every writer", "inter_geot", "geot.geo",
         Taglia(rif.geot, righeGeot / 4, 1), con({"--exit"}, scritture), "geot.geo, riga "},
        {"geot.geo cut before its last line", "inter_geot", "geot.geo", Taglia(rif.geot, righeGeot - 1, 0),
         {"--exit"}, "geot.geo, riga "},
        {"RISU.GEO cut in the Winkler iteration", "inter_winkiter", "RISU.GEO", Taglia(rif.risu, righeRisu / 2, 2),
         {"--exit"}, "RISU.GEO, riga "},
        {"RISU.GEO cut, runs that do not read it and every writer", "inter_winkiter", "RISU.GEO",
         Taglia(rif.risu, righeRisu / 2, 2), con({"--run", "2", "--run", "3", "--exit"}, scritture),
         "RISU.GEO, riga "},
        {"stra.geo cut in the stratigraphy editor", "inter_stra", "stra.geo", Taglia(rif.stra, righeStra / 3, 1),
         {"--exit"}, "stra.geo, riga "},
        {"stra.geo cut in the verification launch", "inter_geot", "stra.geo", Taglia(rif.stra, righeStra / 3, 1),
         con({"--exit"}, scritture), "stra.geo, riga ", "Non \xC3\xA8 presente nessuna stratigrafia"},
        {"archive cut inside the elements, stand-alone", "", "a.vtr", Taglia(rif.archivio, 305, 2),
         con({"--run", "2"}, scritture), "a.vtr, riga 306",
         "non \xC3\xA8 stato letto per intero: nulla viene eseguito o scritto"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Lavoro l(rif, c.file, c.contenuto);
        const auto prima = FileSotto(l.a);
        std::vector<std::string> argomenti = c.opzioni;
        for (std::string& a : argomenti)
            if (a == "relazione.rtf" || a == "coefficienti.csv" || a == "csv" || a == "log") a = l.a.str() + "/" + a;
        const std::string archivio = l.a.str() + "/a.vtr";
        const std::string avvio = c.file == "a.vtr" ? archivio : c.chiave + l.cartella;
        argomenti = con(argomenti, {"--save-archive", archivio, "--", avvio});
        const Esecuzione r = Esegui(l.a, argomenti);
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, c.messaggio)) << r.err;
        // Every file as it was, the archive byte for byte.
        EXPECT_TRUE(FileSotto(l.a) == prima) << "a file changed";
        EXPECT_TRUE(l.a.leggi("a.vtr") == prima.at("a.vtr")) << l.a.leggi("a.vtr").size() << " bytes";
        // A launch left with nothing to work on ends at the start-up, and a
        // damaged archive before any run: the tool's last word names the
        // file all the same. The others say which file kept the archive from
        // being saved. The session is Italian (no language chosen).
        if (c.fine != nullptr) {
            EXPECT_TRUE(Contiene(r.err, c.fine)) << r.err;
            EXPECT_TRUE(Contiene(r.err, c.file == "a.vtr"
                                            ? "vantora-calc: l'archivio di progetto " + archivio +
                                                  " non \xC3\xA8 stato letto per intero: nulla viene eseguito o "
                                                  "scritto\n"
                                            : "vantora-calc: il lavoro non \xC3\xA8 stato letto per intero (" +
                                                  c.file + "): nulla viene eseguito o scritto\n"))
                << r.err;
            continue;
        }
        const std::string nonIntero = ": il lavoro non \xC3\xA8 stato letto per intero (" + c.file + "); ";
        EXPECT_TRUE(Contiene(r.err, "vantora-calc: l'archivio di progetto " + archivio + " non \xC3\xA8 stato salvato" +
                                        nonIntero + "il file \xC3\xA8 rimasto com'era\n"))
            << r.err;
        if (c.opzioni.size() > 2) {
            for (const char* f : {"relazione.rtf", "coefficienti.csv"})
                EXPECT_TRUE(Contiene(r.err, "vantora-calc: la relazione " + l.a.str() + "/" + f +
                                                " non \xC3\xA8 stata scritta" + nonIntero +
                                                "il file \xC3\xA8 rimasto com'era\n"))
                    << r.err;
            EXPECT_TRUE(Contiene(r.err, "vantora-calc: i file CSV non sono stati esportati" + nonIntero + "la cartella " +
                                            l.a.str() + "/csv \xC3\xA8 rimasta com'era\n"))
                << r.err;
        }
        // Runs asked for: their logs replace no log of the earlier session.
        if (std::count(c.opzioni.begin(), c.opzioni.end(), "--run") > 0 &&
            std::count(c.opzioni.begin(), c.opzioni.end(), "--log-dir") > 0)
            EXPECT_TRUE(Contiene(r.err, "vantora-calc: i log dei calcoli non sono stati scritti" + nonIntero +
                                            "la cartella " + l.a.str() + "/log \xC3\xA8 rimasta com'era\n"))
                << r.err;
        // The exit of modes 2 to 4 hands nothing back and says why.
        if (c.chiave != "inter_stra" && std::count(c.opzioni.begin(), c.opzioni.end(), "--exit") > 0)
            EXPECT_TRUE(Contiene(r.err, "Nessun dato \xC3\xA8 stato restituito")) << r.err;
    }
}

// Each sentence the tool says of a job not read whole is in the session's
// language, Italian or English as --lang chooses, and none in the other:
// the archive cut before its model is taken, the start-up left with nothing
// to work on, and every write refused (the archive, the report and its CSV,
// the CSV export, the logs of the runs).
TEST(LavoroNonInteroCalc, EachSentenceInTheSessionLanguage) {
    const Riferimento& rif = LancioIntero();
    ASSERT_FALSE(HasFailure());
    const std::size_t righeRisu = RigheDelTesto(rif.risu).size();
    const std::size_t righeStra = RigheDelTesto(rif.stra).size();
    struct Lancio {
        const char* nome;
        std::string chiave;  // the launch keyword
        std::string file;    // the launch file cut
        std::string contenuto;
        bool scritture;  // every writer and runs asked for
    };
    const Lancio lanci[] = {
        {"archive cut inside the elements", "", "a.vtr", Taglia(rif.archivio, 305, 2), false},
        {"stra.geo cut, nothing to work on", "inter_geot", "stra.geo", Taglia(rif.stra, righeStra / 3, 1), false},
        {"RISU.GEO cut, runs and every writer", "inter_winkiter", "RISU.GEO", Taglia(rif.risu, righeRisu / 2, 2),
         true},
    };
    for (const bool inglese : {false, true}) {
        for (const Lancio& lancio : lanci) {
            SCOPED_TRACE(std::string(lancio.nome) + (inglese ? ", --lang en" : ", --lang it"));
            Lavoro l(rif, lancio.file, lancio.contenuto);
            const std::string a = l.a.str();
            const std::string archivio = a + "/a.vtr";
            std::vector<std::string> argomenti{"--lang", inglese ? "en" : "it"};
            if (lancio.scritture)
                for (const std::string o : {"--run", "2", "--run", "3", "--report", "shallow", "--report-out", "R",
                                            "--report-csv", "C", "--export-csv", "E", "--log-dir", "L"})
                    argomenti.push_back(o == "R"   ? a + "/relazione.rtf"
                                        : o == "C" ? a + "/coefficienti.csv"
                                        : o == "E" ? a + "/csv"
                                        : o == "L" ? a + "/log"
                                                   : o);
            argomenti.insert(argomenti.end(), {"--save-archive", archivio, "--",
                                               lancio.file == "a.vtr" ? archivio : lancio.chiave + l.cartella});
            const auto prima = FileSotto(l.a);
            const Esecuzione r = Esegui(l.a, argomenti);
            EXPECT_EQ(r.stato, 1) << r.err;
            EXPECT_TRUE(FileSotto(l.a) == prima) << "a file changed";

            // Each sentence in Italian and in English; the launch says the
            // ones of its kind, in the session's language alone.
            const std::string f = lancio.file;
            const std::string it = ": il lavoro non \xC3\xA8 stato letto per intero (" + f + "); ";
            const std::string en = ": the job was not read whole (" + f + "); ";
            const std::vector<std::pair<std::string, std::string>> frasi =
                f == "a.vtr"
                    ? std::vector<std::pair<std::string, std::string>>{{"l'archivio di progetto " + archivio +
                                                                            " non \xC3\xA8 stato letto per intero: "
                                                                            "nulla viene eseguito o scritto",
                                                                        "the project archive " + archivio +
                                                                            " was not read whole: nothing is run or "
                                                                            "written"}}
                : f == "stra.geo"
                    ? std::vector<std::pair<std::string, std::string>>{{"il lavoro non \xC3\xA8 stato letto per "
                                                                        "intero (stra.geo): nulla viene eseguito o "
                                                                        "scritto",
                                                                        "the job was not read whole (stra.geo): "
                                                                        "nothing is run or written"}}
                    : std::vector<std::pair<std::string, std::string>>{
                          {"l'archivio di progetto " + archivio + " non \xC3\xA8 stato salvato" + it +
                               "il file \xC3\xA8 rimasto com'era",
                           "the project archive " + archivio + " was not saved" + en + "the file is left as it was"},
                          {"la relazione " + a + "/relazione.rtf non \xC3\xA8 stata scritta" + it +
                               "il file \xC3\xA8 rimasto com'era",
                           "the report " + a + "/relazione.rtf was not written" + en + "the file is left as it was"},
                          {"la relazione " + a + "/coefficienti.csv non \xC3\xA8 stata scritta" + it +
                               "il file \xC3\xA8 rimasto com'era",
                           "the report " + a + "/coefficienti.csv was not written" + en +
                               "the file is left as it was"},
                          {"i file CSV non sono stati esportati" + it + "la cartella " + a +
                               "/csv \xC3\xA8 rimasta com'era",
                           "the CSV files were not exported" + en + "the folder " + a + "/csv is left as it was"},
                          {"i log dei calcoli non sono stati scritti" + it + "la cartella " + a +
                               "/log \xC3\xA8 rimasta com'era",
                           "the logs of the runs were not written" + en + "the folder " + a +
                               "/log is left as it was"}};
            for (const auto& [italiano, english] : frasi) {
                const std::string detta = "vantora-calc: " + (inglese ? english : italiano) + "\n";
                const std::string altra = inglese ? italiano : english;
                EXPECT_TRUE(Contiene(r.err, detta)) << detta << "\nin\n" << r.err;
                EXPECT_FALSE(Contiene(r.err, altra)) << altra << "\nin\n" << r.err;
            }
            // No sentence of the tool's own about the job in the other
            // language.
            EXPECT_FALSE(Contiene(r.err, inglese ? "letto per intero" : "read whole")) << r.err;
        }
    }
}

// The whole launch on the same folder still saves over the archive of the
// earlier session, writes the report and hands back, exit 0; the archive
// holds what a save on a new file holds.
TEST(LavoroNonInteroCalc, WholeLaunchStillSavesOverTheArchive) {
    const Riferimento& rif = LancioIntero();
    ASSERT_FALSE(HasFailure());
    Lavoro l(rif, "geot.geo", rif.geot);
    l.a.scrivi("a.vtr", "VERSIONE 20\r\narchivio di una sessione precedente\r\n");
    const std::string archivio = l.a.str() + "/a.vtr";
    const Esecuzione r =
        Esegui(l.a, {"--run", "1", "--run", "2", "--run", "4", "--exit", "--save-archive", archivio, "--report",
                     "shallow", "--report-out", l.a.str() + "/relazione.rtf", "--", "inter_geot" + l.cartella});
    EXPECT_EQ(r.stato, 0) << r.err;
    EXPECT_FALSE(Contiene(r.err, "was not saved")) << r.err;
    EXPECT_TRUE(l.a.leggi("a.vtr") == rif.archivio) << l.a.leggi("a.vtr").size() << " bytes";
    EXPECT_EQ(l.a.leggi("relazione.rtf").rfind("{\\rtf1", 0), 0u);
    EXPECT_FALSE(Contiene(l.a.leggi("relazione.rtf"), "sessione precedente"));
    EXPECT_TRUE(l.a.leggi("Esempio_data/geo/RISU.GEO") == rif.risu);
}

}  // namespace
