// A settlement run stopped on request: in the element pass or in the
// (parallel) point pass, the shared run puts the results and the flags back
// as an earlier run left them; reports from worker threads never stop it; a
// request left from before a run is not taken for one made during it.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/run_calculation.h"
#include "core/model.h"
#include "core/progress.h"
#include "core/results.h"
#include "core/settings.h"
#include "shallow/settlement/settlement_run.h"
#include "tests/shallow/settlement_test_support.h"

namespace {

using namespace vantora;
using vantora::test::ModelloCedimenti;
using vantora::test::SuoloCedimenti;

// Requests the stop at its n-th report (0: never) and counts the reports.
struct FermaAlla : InterfacciaAvanzamento {
    long n = 0, chiamate = 0;
    void Avanza(long, long) override {
        if (++chiamate == n) RichiediInterruzione();
    }
};

void Mat(ModelloCedimenti& m) {
    m.Stratigrafia(1, 350, {{400, SuoloCedimenti(1, 2, 120, 150, 0.3f)}, {900, SuoloCedimenti(2, 2, 300, 350, 0.3f)}});
    m.Prepara(36, 3, {1, 2, 3});
    const Long nodo = ModelloCedimenti::Nodi(6, 6, 150, 130, 70, 1);
    ModelloCedimenti::Platea(1, 6, 6, nodo, 1, 150, 80, 1, -0.9f);
    ModelloCedimenti::ElencoSup();
}

TEST(InterruzioneCalcolo, FermataInOgniPassataLasciaRisultatiEFlagComePrima) {
    // Reports 1..37 are the element pass of the 36 mat elements, 38 the
    // start of the point pass; 39 is one from the threads' pass (the calling
    // thread reports at least once, its points or the end). 0 never stops.
    for (const long ferma : {1L, 20L, 39L, 0L}) {
        SCOPED_TRACE(ferma);
        ModelloCedimenti m;
        Mat(m);
        const auto salvati = CalcoliProgramma();
        CalcoliProgramma()[2] = [] { return CalcolaCedimentiSuperficiali(); };
        // An earlier run whose results must survive, with other pressures.
        ASSERT_FALSE(EseguiCalcolo(2).interrotto);
        ASSERT_EQ(Mod.FlagCedimentiSup, 1);
        Mod.FlagCedimentiSup = 0;
        for (Long i = 1; i <= 36; ++i) Mod.CombElementi(i, 1).N *= 2;
        const Risultati prima = Ris;
        const Long tipo = Mod.TipoCalcolo;

        FermaAlla f;
        f.n = ferma;
        ImpostaAvanzamento(&f);
        const EsitoEsecuzioneCalcolo e = EseguiCalcolo(2);
        ImpostaAvanzamento(nullptr);
        CalcoliProgramma() = salvati;

        EXPECT_EQ(e.interrotto, ferma != 0);
        EXPECT_FALSE(InterruzioneRichiesta());
        if (ferma == 0) {
            EXPECT_EQ(Mod.FlagCedimentiSup, 1);
            EXPECT_FALSE(Ris == prima);
            continue;
        }
        EXPECT_GT(f.chiamate, ferma - 1);
        EXPECT_EQ(e.messaggio, "Il calcolo \"cedimenti delle fondazioni superficiali\" è stato interrotto: il modello e "
                               "i risultati precedenti sono invariati.");
        EXPECT_NE(e.log.find("interrotto"), std::string::npos);
        EXPECT_EQ(Mod.FlagCedimentiSup, 0);
        EXPECT_EQ(Mod.TipoCalcolo, tipo);
        EXPECT_TRUE(Ris == prima);
    }
}

TEST(InterruzioneCalcolo, SoloIlThreadDelCalcoloSiFerma) {
    const auto salvati = CalcoliProgramma();
    bool daAltroThread = false, lanciata = false;
    // A request left over before the run is cleared at its start.
    RichiediInterruzione();
    CalcoliProgramma()[1] = [&] {
        EXPECT_FALSE(InterruzioneRichiesta());
        RichiediInterruzione();
        std::thread([&] {
            try {
                AvanzamentoCalcolo(1, 2);
            } catch (...) {
                daAltroThread = true;
            }
        }).join();
        try {
            AvanzamentoCalcolo(1, 2);
        } catch (const CalcoloInterrotto&) {
            lanciata = true;
            throw;
        }
        return std::string("mai");
    };
    Mod.LinguaInglese = 1;
    const EsitoEsecuzioneCalcolo e = EseguiCalcolo(1);
    Mod.LinguaInglese = 0;
    CalcoliProgramma() = salvati;
    EXPECT_FALSE(daAltroThread);
    EXPECT_TRUE(lanciata);
    EXPECT_TRUE(e.interrotto);
    EXPECT_EQ(e.messaggio, "The calculation \"shallow foundation bearing capacity\" was stopped: the model and the "
                           "earlier results are unchanged.");
    // Outside a run a report never throws, whatever was requested.
    RichiediInterruzione();
    EXPECT_NO_THROW(AvanzamentoCalcolo(1, 2));
    AzzeraInterruzione();
}

}  // namespace
