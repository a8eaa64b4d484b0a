// The desktop program through its binary (offscreen): it holds its exchange
// folder from the start, so that the tool started on it is refused before
// reading anything; SIGTERM stops it with its message and lets the folder go.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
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
    EXPECT_TRUE(Contiene(d.err, "vantora: stopped by SIGTERM; nothing was written\n")) << d.err;
    EXPECT_EQ(vantora::test::Detentore(geo), 0);
    EXPECT_EQ(Nomi(geo), prima);

    const Esecuzione dopo = vantora::test::Esegui(b, run);
    EXPECT_EQ(dopo.stato, 0) << dopo.err;
    EXPECT_TRUE(fs::exists(fs::path(geo) / "RISU.GEO"));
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
        const pid_t pid = vantora::test::AvviaCalc(a, {}, VANTORA_DESKTOP);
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

}  // namespace
