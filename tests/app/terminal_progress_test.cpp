// The batch host's progress line: its text, nothing in the first second or
// when standard error is not a terminal, at most five lines a second, each
// written over the one before, and the line cleared at the end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/terminal_progress.h"

namespace {

using namespace vantora;

struct CasoRiga {
    int tipo;
    long fatti, totale;
    double secondi;
    const char* atteso;
};

TEST(AvanzamentoTerminale, Riga) {
    const CasoRiga casi[] = {
        {2, 42, 100, 83.9, "calculation kind 2: 42% (00:01:23)"},
        {1, 1, 3, 3600 * 25 + 1, "calculation kind 1: 33% (25:00:01)"},
        {4, 7, 0, 0, "calculation kind 4: 0% (00:00:00)"},       // no total yet
        {0, 12, 10, 5, "calculation kind 0: 100% (00:00:05)"},   // a count past its total
        {2, -3, 10, -1, "calculation kind 2: 0% (00:00:00)"},
    };
    for (const auto& k : casi) EXPECT_EQ(RigaAvanzamento(k.tipo, k.fatti, k.totale, k.secondi), k.atteso);
}

TEST(AvanzamentoTerminale, SoloSuTerminaleDopoUnSecondoRiscrivendoLaRiga) {
    double ora = 100;
    std::ostringstream out;
    {
        AvanzamentoTerminale a(2, out, true, [&] { return ora; });
        a.Avanza(1, 10);  // within the first second: nothing
        ora = 100.9;
        a.Avanza(2, 10);
        EXPECT_EQ(out.str(), "");
        ora = 101.5;
        a.Avanza(3, 10);
        EXPECT_EQ(out.str(), "\rcalculation kind 2: 30% (00:00:01)");
        ora = 101.6;  // within 0.2 s of the last line
        a.Avanza(4, 10);
        EXPECT_EQ(out.str(), "\rcalculation kind 2: 30% (00:00:01)");
        ora = 112;
        a.Avanza(100, 100);
        EXPECT_EQ(out.str(), "\rcalculation kind 2: 30% (00:00:01)\rcalculation kind 2: 100% (00:00:12)");
        ora = 113;
        a.Avanza(1, 100);  // a shorter line is padded over the longer one
        EXPECT_EQ(out.str().substr(out.str().rfind('\r')), "\rcalculation kind 2: 1% (00:00:13)  ");
        out.str("");
    }
    // Cleared when it ends: spaces over the last line, the cursor back.
    EXPECT_EQ(out.str(), "\r" + std::string(33, ' ') + "\r");

    std::ostringstream nessuna;
    {
        AvanzamentoTerminale a(2, nessuna, false, [&] { return ora; });
        ora += 10;
        a.Avanza(5, 10);
    }
    EXPECT_EQ(nessuna.str(), "");
}

}  // namespace
