// The batch host's progress line: its text, nothing in the first second or
// when standard error is not a terminal, at most five lines a second, each
// written over the one before, and the line cleared at the end; the phase of
// a run in it; the line of a long write.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>
#include <string>

#include "app/terminal_progress.h"
#include "core/model.h"

namespace {

using namespace vantora;

// A write of `durata` through the guard the writers use, with `s` as the
// host's interface.
struct LavoroLungoProva {
    LavoroLungoProva(ScrittureTerminale& s, const std::string& cosa, std::chrono::milliseconds durata) {
        ImpostaLavoroLungo(&s);
        {
            const LavoroLungo lavoro(cosa);
            std::this_thread::sleep_for(durata);
        }
        ImpostaLavoroLungo(nullptr);
    }
};

// The program's language for the lines of a test: English, or Italian.
struct Lingua {
    explicit Lingua(bool inglese) { Mod.LinguaInglese = inglese ? 1 : 0; }
    ~Lingua() { Mod.LinguaInglese = 0; }
};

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
    {
        const Lingua inglese(true);
        for (const auto& k : casi) EXPECT_EQ(RigaAvanzamento(k.tipo, k.fatti, k.totale, k.secondi), k.atteso);
    }
    // In Italian, the program's own language, every word of the line too.
    const Lingua italiano(false);
    EXPECT_EQ(RigaAvanzamento(2, 42, 100, 83.9), "calcolo di tipo 2: 42% (00:01:23)");
    EXPECT_EQ(RigaAvanzamento(2, 2500, 10000, 7, 2, 2, "tensioni e cedimenti"),
              "calcolo di tipo 2, fase 2/2 tensioni e cedimenti: 25% (00:00:07)");
    EXPECT_EQ(RigaScrittura("/job/RISU.GEO", 62.5), "scrittura di /job/RISU.GEO (00:01:02)");
}

TEST(AvanzamentoTerminale, SoloSuTerminaleDopoUnSecondoRiscrivendoLaRiga) {
    const Lingua inglese(true);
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

TEST(AvanzamentoTerminale, LaFaseCompareNellaRigaAppenaIniziata) {
    const Lingua inglese(true);
    EXPECT_EQ(RigaAvanzamento(2, 2500, 10000, 7, 2, 2, "tensioni e cedimenti"),
              "calculation kind 2, phase 2/2 tensioni e cedimenti: 25% (00:00:07)");
    EXPECT_EQ(RigaAvanzamento(2, 1, 4, 0, 0, 0, ""), "calculation kind 2: 25% (00:00:00)");

    double ora = 0;
    std::ostringstream out;
    AvanzamentoTerminale a(2, out, true, [&] { return ora; });
    a.Fase(1, 2, "punti");  // no line yet: nothing written
    EXPECT_EQ(out.str(), "");
    ora = 1.5;
    a.Avanza(400, 10000);
    EXPECT_EQ(out.str(), "\rcalculation kind 2, phase 1/2 punti: 4% (00:00:01)");
    ora = 1.6;
    a.Avanza(500, 10000);  // not written (within 0.2 s), but the next phase shows it at once
    a.Fase(2, 2, "tensioni e cedimenti");
    EXPECT_EQ(out.str().substr(out.str().rfind('\r')), "\rcalculation kind 2, phase 2/2 tensioni e cedimenti: 5% (00:00:01)");
    a.Chiudi();
}

TEST(ScrittureTerminale, UnaRigaSoloPerUnaScritturaLungaCancellataAllaFine) {
    const Lingua inglese(true);
    EXPECT_EQ(RigaScrittura("/job/RISU.GEO", 62.5), "writing /job/RISU.GEO (00:01:02)");

    // A write shorter than the wait: nothing.
    std::ostringstream breve;
    {
        ScrittureTerminale s(breve, true, 5.0);
        const LavoroLungoProva lavoro(s, "/job/veri.geo", std::chrono::milliseconds(0));
    }
    EXPECT_EQ(breve.str(), "");

    // A longer one: the line, then spaces over it and the cursor back.
    std::ostringstream lunga;
    {
        ScrittureTerminale s(lunga, true, 0.05);
        const LavoroLungoProva lavoro(s, "/job/RISU.GEO", std::chrono::milliseconds(300));
    }
    // (A second line, were the machine so slow that the sleep took over a
    // second, would be written over the first.)
    const std::string riga = "writing /job/RISU.GEO (00:00:00)";
    const std::string fine = "\r" + std::string(riga.size(), ' ') + "\r";
    EXPECT_EQ(lunga.str().substr(0, riga.size() + 1), "\r" + riga);
    ASSERT_GE(lunga.str().size(), fine.size());
    EXPECT_EQ(lunga.str().substr(lunga.str().size() - fine.size()), fine);

    // Not a terminal: nothing, however long.
    std::ostringstream nessuna;
    {
        ScrittureTerminale s(nessuna, false, 0.0);
        const LavoroLungoProva lavoro(s, "/job/RISU.GEO", std::chrono::milliseconds(50));
    }
    EXPECT_EQ(nessuna.str(), "");
}

}  // namespace
