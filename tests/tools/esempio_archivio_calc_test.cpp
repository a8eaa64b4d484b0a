// The example shipped as a project archive (data/examples/Esempio.vtr, and
// its copy in the folder "Esempi" beside the programs): it must be what the
// program saves from the example job today, open whole on its own, and give
// the job's results for every calculation kind a stand-alone start runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/esegui_calc.h"
#include "tests/support/temp_dir.h"
#include "tests/support/testo_calc.h"

namespace {

namespace fs = std::filesystem;
using vantora::test::CartellaEsempio;
using vantora::test::CartellaTemporanea;
using vantora::test::Contiene;
using vantora::test::CopiaCartellaEsempio;
using vantora::test::Esecuzione;
using vantora::test::Esegui;
using vantora::test::RigheDelTesto;

fs::path ArchivioSpedito() { return CartellaEsempio() / ".." / ".." / "Esempio.vtr"; }

std::string Leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every kind a stand-alone start runs (5 needs the means of "RISU.GEO", which
// only the Winkler iteration reads).
const std::vector<std::string> kTuttiITipi{"--run", "0", "--run", "1", "--run", "2",
                                           "--run", "3", "--run", "4", "--run", "6"};

TEST(EsempioArchivio, IsWhatTheProgramSavesFromTheJob) {
    const std::string spedito = Leggi(ArchivioSpedito());
    ASSERT_FALSE(spedito.empty()) << ArchivioSpedito();
    CartellaTemporanea a;
    const std::string cartella = CopiaCartellaEsempio(a);
    const Esecuzione r = Esegui(a, {"--save-archive", a.str() + "/lavoro.vtr", "--", "inter_geot" + cartella});
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string lavoro = a.leggi("lavoro.vtr");
    EXPECT_EQ(lavoro.size(), spedito.size());
    EXPECT_TRUE(lavoro == spedito) << "data/examples/Esempio.vtr is not what the program saves from "
                                      "data/examples/Esempio_data: write it again with scripts/example-archive";

    // The copy beside the programs, where "Apri" starts, is the same file.
    const fs::path accanto = fs::path(VANTORA_CALC).parent_path() / "Esempi" / "Esempio.vtr";
    EXPECT_TRUE(Leggi(accanto) == spedito) << accanto;
    for (const char* f : {"geot.geo", "stra.geo"})
        EXPECT_TRUE(Leggi(fs::path(VANTORA_CALC).parent_path() / "Esempi" / "Esempio_data" / "geo" / f) ==
                    Leggi(CartellaEsempio() / f))
            << f;
}

TEST(EsempioArchivio, OpensWholeAndSavesUnchanged) {
    CartellaTemporanea a;
    fs::copy_file(ArchivioSpedito(), a.percorso() / "Esempio.vtr");
    const Esecuzione r =
        Esegui(a, {"--summary", "--save-archive", a.str() + "/di-nuovo.vtr", "--", a.str() + "/Esempio.vtr"});
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* fatto : {"ModoInterazione 0\n", "ArchivioVersione 20\n", "ArchivioEsito complete\n",
                              "TitoloLavoro Esempio.vtr\n", "DatiCaricati 1\n"})
        EXPECT_TRUE(Contiene(r.out, fatto)) << fatto << r.out;
    // Shipped without results: a user runs them.
    for (const char* flag : {"FlagWinklerSup 0\n", "FlagPortanzaSup 0\n", "FlagCedimentiSup 0\n",
                             "FlagWinklerPali 0\n", "FlagPortanzaPali 0\n", "FlagCedimentiPali 0\n"})
        EXPECT_TRUE(Contiene(r.out, flag)) << flag << r.out;
    EXPECT_TRUE(a.leggi("di-nuovo.vtr") == Leggi(ArchivioSpedito()));
}

// Every kind run on the archive and on the job it came from, each saved: the
// same archive, but for results in their last decimals: the archive keeps
// what the load derives from the job's files (such as the actions of the
// combinations) with 6 decimals, so a result computed from it may differ by
// a relative 1.5e-6; every other line is byte for byte the same.
TEST(EsempioArchivio, RunsEveryKindAsTheJob) {
    CartellaTemporanea a;
    fs::copy_file(ArchivioSpedito(), a.percorso() / "Esempio.vtr");
    std::vector<std::string> argomenti{"--summary"};
    argomenti.insert(argomenti.end(), kTuttiITipi.begin(), kTuttiITipi.end());

    std::vector<std::string> daArchivio = argomenti;
    daArchivio.insert(daArchivio.end(), {"--save-archive", a.str() + "/archivio.vtr", "--", a.str() + "/Esempio.vtr"});
    const Esecuzione ra = Esegui(a, daArchivio);
    ASSERT_EQ(ra.stato, 0) << ra.err;

    CartellaTemporanea b;
    const std::string cartella = CopiaCartellaEsempio(b);
    std::vector<std::string> daLavoro = argomenti;
    daLavoro.insert(daLavoro.end(), {"--save-archive", b.str() + "/lavoro.vtr", "--", "inter_geot" + cartella});
    const Esecuzione rl = Esegui(b, daLavoro);
    ASSERT_EQ(rl.stato, 0) << rl.err;

    for (const char* flag : {"FlagWinklerSup 1\n", "FlagPortanzaSup 1\n", "FlagCedimentiSup 1\n",
                             "FlagWinklerPali 1\n", "FlagPortanzaPali 1\n", "FlagCedimentiPali 1\n"})
        EXPECT_TRUE(Contiene(ra.out, flag)) << flag << ra.out;
    // The pile run asks for the reinforcement it lacks and is answered No,
    // in both starts alike.
    EXPECT_EQ(ra.err, rl.err);

    const auto righeA = RigheDelTesto(a.leggi("archivio.vtr"));
    const auto righeL = RigheDelTesto(b.leggi("lavoro.vtr"));
    ASSERT_EQ(righeA.size(), righeL.size());
    ASSERT_GT(righeA.size(), RigheDelTesto(Leggi(ArchivioSpedito())).size());
    int diverse = 0;
    for (std::size_t i = 0; i < righeA.size(); ++i) {
        if (righeA[i] == righeL[i]) continue;
        ++diverse;
        char* fineA = nullptr;
        char* fineL = nullptr;
        const double x = std::strtod(righeA[i].c_str(), &fineA);
        const double y = std::strtod(righeL[i].c_str(), &fineL);
        ASSERT_TRUE(*fineA == '\0' && *fineL == '\0') << "line " << i + 1 << ": " << righeA[i] << " / " << righeL[i];
        EXPECT_NEAR(x, y, 1.5e-6 * std::max(1.0, std::fabs(y))) << "line " << i + 1;
    }
    // A handful of last decimals among thousands of lines.
    EXPECT_LT(diverse, static_cast<int>(righeA.size() / 50)) << diverse << " of " << righeA.size();
}

}  // namespace
