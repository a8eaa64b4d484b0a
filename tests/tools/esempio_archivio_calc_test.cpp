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
using vantora::test::RigheCheIniziano;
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

// The example archive with the inertial effects on and kh 0.3: its gravel
// (phi 38, tan 0.78) satisfies kh < tan(phi), the clay of the other
// stratigraphy (undrained, nu 0.45: 10.5 degrees, tan 0.185) does not. Every
// beam, plinth and mat element stands on the gravel except those named in
// `suArgilla`, which keep the clay. CR LF lines as the program writes them.
std::string ArchivioInerziale(const std::vector<std::string>& suArgilla) {
    std::vector<std::string> righe = RigheDelTesto(Leggi(ArchivioSpedito()));
    const auto fine = std::find(righe.begin(), righe.end(), "STRATIGRAFIE Fine");
    if (fine == righe.end() || righe.size() < 200 || righe[104] != "0.060000") return {};
    righe[104] = "0.300000";  // KhModello
    const std::size_t inerziali = static_cast<std::size_t>(fine - righe.begin()) + 17;
    if (righe[inerziali] != " 0             0 ") return {};
    righe[inerziali] = " 0             1 ";
    std::string elemento;
    for (std::size_t i = inerziali; i + 1 < righe.size(); ++i) {
        const std::string& r = righe[i];
        for (const char* tipo : {"Trave n.", "Plinto n.", "Platea n.", "Palo n."})
            if (r.rfind(tipo, 0) == 0) elemento = r;
        if (r != "Argilla su sabbia con falda" || i < 3) continue;
        if (std::find(suArgilla.begin(), suArgilla.end(), elemento) != suArgilla.end()) continue;
        // The element's stratigraphy: soils, id, layers, name, water table.
        righe[i - 3] = " 1 ";
        righe[i - 2] = " 2 ";
        righe[i - 1] = " 1 ";
        righe[i] = "Ghiaia senza falda";
        righe[i + 1] = "-1.000000";
    }
    std::string testo;
    for (const std::string& r : righe) testo += r + "\r\n";
    return testo;
}

void Scrivi(const fs::path& p, const std::string& testo) {
    std::ofstream out(p, std::ios::binary);
    out << testo;
}

// The inertial effects are decided for each element from its own base: beam
// 1 on the clay, listed before the other beams and plinths, is computed
// without them and named in one warning, and every other unit keeps the
// results it has when beam 1 stands on the gravel too. The run leaves the
// setting on in the archive it saves, and a second run of that archive
// gives the same results.
TEST(EsempioArchivio, InertialEffectsDecidedPerElement) {
    const std::string conArgilla = ArchivioInerziale({"Trave n.  1"});
    const std::string tuttoGhiaia = ArchivioInerziale({});
    ASSERT_FALSE(conArgilla.empty());
    ASSERT_NE(conArgilla, tuttoGhiaia);
    CartellaTemporanea a;
    Scrivi(a.percorso() / "argilla.vtr", conArgilla);
    Scrivi(a.percorso() / "ghiaia.vtr", tuttoGhiaia);
    const auto corsa = [&a](const std::string& da, const std::string& in) {
        return Esegui(a, {"--summary", "--run", "1", "--save-archive", a.str() + "/" + in, "--", a.str() + "/" + da});
    };
    const Esecuzione argilla = corsa("argilla.vtr", "argilla-1.vtr");
    const Esecuzione ghiaia = corsa("ghiaia.vtr", "ghiaia-1.vtr");
    ASSERT_EQ(argilla.stato, 0) << argilla.err;
    ASSERT_EQ(ghiaia.stato, 0) << ghiaia.err;
    EXPECT_TRUE(Contiene(argilla.err, "La teoria di Paolucci Pecker")) << argilla.err;
    EXPECT_TRUE(Contiene(argilla.err, "\nElementi: Trave n.  1 [")) << argilla.err;
    EXPECT_FALSE(Contiene(ghiaia.err, "Paolucci")) << ghiaia.err;

    const auto riepilogo = [](const std::string& out) {
        std::vector<std::string> r = RigheCheIniziano(out, "Portanza ");
        r.erase(std::remove_if(r.begin(), r.end(),
                               [](const std::string& x) { return x.rfind("Portanza 1 TRV", 0) == 0; }),
                r.end());
        return r;
    };
    const std::vector<std::string> altri = riepilogo(argilla.out);
    EXPECT_GE(altri.size(), 6u);
    EXPECT_EQ(altri, riepilogo(ghiaia.out));

    // The saved archive keeps the setting on; run again, it gives the same.
    const std::string salvato = a.leggi("argilla-1.vtr");
    const std::vector<std::string> righe = RigheDelTesto(salvato);
    const auto fine = std::find(righe.begin(), righe.end(), "STRATIGRAFIE Fine");
    ASSERT_TRUE(fine != righe.end() && righe.end() - fine > 17);
    EXPECT_EQ(*(fine + 17), " 0             1 ");
    const Esecuzione ancora = corsa("argilla-1.vtr", "argilla-2.vtr");
    ASSERT_EQ(ancora.stato, 0) << ancora.err;
    EXPECT_EQ(RigheCheIniziano(ancora.out, "Portanza "), RigheCheIniziano(argilla.out, "Portanza "));
    EXPECT_TRUE(a.leggi("argilla-2.vtr") == salvato);
}

}  // namespace
