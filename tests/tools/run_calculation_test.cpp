// A calculation run as the calculation window and vantora-calc run it: memory
// running out inside the run gives the program's message naming the
// calculation and the element, and puts the model, the settings, the results
// and the calculation-done flags back as they were; a run that traps an
// internal error says so.
#include <gtest/gtest.h>

#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/run_calculation.h"
#include "core/checked_math.h"
#include "core/model.h"
#include "core/numeric.h"
#include "core/platform/messages.h"
#include "core/progress.h"
#include "core/results.h"
#include "core/run_stop.h"
#include "core/setting_factors.h"
#include "core/settings.h"
#include "core/store.h"
#include "piles/capacity/pile_errors.h"
#include "piles/lateral/broms.h"
#include "piles/sections/pile_sections.h"
#include "piles/sections/resisting_moment.h"

using namespace vantora;

namespace {

class EsecuzioneCalcolo : public ::testing::Test {
protected:
    void SetUp() override {
        salvati_ = CalcoliProgramma();
        Mod = Modello{};
        Imp = Impostazioni{};
        InizializzaDati();
        Ris = Risultati{};
        Mod.NumElementi = 2;
        Mod.Elementi.ridimensiona(2);
        Mod.Elementi[1].Tipo = "TRV";
        Mod.Elementi[1].Numero = 11;
        Mod.Elementi[2].Tipo = "PLN 1";
        Mod.Elementi[2].Numero = 12;
        Mod.FlagCedimentiSup = 1;  // an earlier settlement run
        Mod.TipoCalcolo = 1;
        Ris.PuntiCedimento.ridimensiona(1);
        Ris.PuntiCedimento[1].Elemento = 2;
    }
    void TearDown() override {
        CalcoliProgramma() = salvati_;
        Mod.LinguaInglese = 0;
    }

    // A run that changes the model, the settings and the results, reaches
    // element 2 and runs out of memory there.
    static std::string EsauritaAllElemento2() {
        Mod.FlagCedimentiSup = 0;
        Mod.Elementi[1].QuotaBase = 999;
        Imp.SpessoreDeformabileImposto = 12345;
        Ris.PuntiCedimento.ridimensiona(0);
        NotaElementoInCalcolo(1);
        NotaElementoInCalcolo(2);
        throw std::bad_alloc();
    }

    std::array<std::function<std::string()>, 7> salvati_;
};

}  // namespace

TEST_F(EsecuzioneCalcolo, MemoryRunningOutNamesCalculationAndElementAndRestoresEverything) {
    struct Caso {
        Integer inglese;
        const char* atteso;
    } casi[] = {
        {0, "Memoria insufficiente per il calcolo \"cedimenti delle fondazioni superficiali\", elemento n. 12 (PLN): "
            "il calcolo è stato interrotto; il modello e i risultati precedenti sono invariati."},
        {1, "Not enough memory for the calculation \"shallow foundation settlements\", element n. 12 (PLN): the "
            "calculation was stopped; the model and the earlier results are unchanged."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.inglese);
        Mod.LinguaInglese = c.inglese;
        const Modello mod = Mod;
        const Impostazioni imp = Imp;
        const Risultati ris = Ris;
        CalcoliProgramma()[2] = &EsauritaAllElemento2;
        const EsitoEsecuzioneCalcolo e = EseguiCalcolo(2);
        EXPECT_TRUE(e.disponibile);
        EXPECT_TRUE(e.memoriaEsaurita);
        EXPECT_EQ(e.messaggio, c.atteso);
        EXPECT_NE(e.log.find("\\rtf"), std::string::npos);
        EXPECT_EQ(Mod.FlagCedimentiSup, 1);
        EXPECT_EQ(Mod.TipoCalcolo, 1);
        EXPECT_EQ(Mod.Elementi[1].QuotaBase, mod.Elementi[1].QuotaBase);
        EXPECT_EQ(Imp.SpessoreDeformabileImposto, imp.SpessoreDeformabileImposto);
        EXPECT_TRUE(Ris == ris);
        EXPECT_EQ(ElementoInCalcolo(), 0);
    }
}

TEST_F(EsecuzioneCalcolo, OtherOutcomesPassThrough) {
    // A run that ends normally: its log, the kind noted in the model.
    CalcoliProgramma()[1] = [] { return std::string("log del calcolo"); };
    EsitoEsecuzioneCalcolo e = EseguiCalcolo(1);
    EXPECT_TRUE(e.disponibile);
    EXPECT_FALSE(e.memoriaEsaurita);
    EXPECT_EQ(e.log, "log del calcolo");
    EXPECT_TRUE(e.messaggio.empty());

    EXPECT_FALSE(e.rifiutato);

    // A run that does not start because of a setting says so.
    CalcoliProgramma()[2] = [] {
        SegnalaCalcoloRifiutato();
        return std::string("R3 portanza fuori dai limiti fisici");
    };
    e = EseguiCalcolo(2);
    EXPECT_TRUE(e.rifiutato);
    EXPECT_FALSE(EseguiCalcolo(1).rifiutato);  // cleared for the next run

    // A run that stops on its data: the stop's plain text, the log as the
    // run wrote it; the next run starts without the mark.
    CalcoliProgramma()[2] = [] {
        SegnalaArrestoCalcolo("Errore! Calcolo interrotto.\nPalo n. 22, ...");
        return std::string("log dell'arresto");
    };
    e = EseguiCalcolo(2);
    EXPECT_TRUE(e.arrestato);
    EXPECT_EQ(e.messaggio, "Errore! Calcolo interrotto.\nPalo n. 22, ...");
    EXPECT_EQ(e.log, "log dell'arresto");
    e = EseguiCalcolo(1);
    EXPECT_FALSE(e.arrestato);
    EXPECT_TRUE(e.messaggio.empty());

    // Memory running out before any element: the calculation alone.
    CalcoliProgramma()[4] = []() -> std::string { throw std::bad_alloc(); };
    e = EseguiCalcolo(4);
    EXPECT_EQ(e.messaggio, "Memoria insufficiente per il calcolo \"portanza e cedimenti dei pali\": il calcolo è stato "
                           "interrotto; il modello e i risultati precedenti sono invariati.");
    EXPECT_EQ(Mod.TipoCalcolo, 1);

    // Any other failure is the caller's.
    CalcoliProgramma()[3] = []() -> std::string { throw std::runtime_error("altro"); };
    EXPECT_THROW(EseguiCalcolo(3), std::runtime_error);

    // A kind with nothing wired, or outside 0..6.
    CalcoliProgramma()[5] = nullptr;
    EXPECT_FALSE(EseguiCalcolo(5).disponibile);
    EXPECT_FALSE(EseguiCalcolo(7).disponibile);
}

// A run that traps an internal error, whichever routine shows it and on
// whichever thread, is marked; the mark is the run's own: one made before the
// run or by an earlier run does not count. The run's log and results are its
// own business: the trap changes neither.
TEST_F(EsecuzioneCalcolo, TrappedErrorMarksTheRun) {
    RegistroMessaggi registro;
    ImpostaMessaggi(&registro);
    struct Caso {
        const char* nome;
        CalcoloProgramma calcolo;
        bool trappato;
    } casi[] = {
        {"a pile routine's trap",
         [] {
             MostraErrorePalo(kTagBroms, std::out_of_range("record"));
             return std::string("log");
         },
         true},
        {"a pile section that cannot be set up",
         [] {
             ContestoSezionePalo ctx;
             SezionePalo s = SezionePaloDefault();
             s.Calcestruzzo = 11;
             (void)SetGeometriaPalo(ctx, s);
             return std::string("log");
         },
         true},
        {"an arcsine of no number",
         [] {
             (void)ArcoSeno(std::numeric_limits<double>::quiet_NaN());
             return std::string("log");
         },
         true},
        {"a trap written to the log on a worker thread",
         [] {
             std::string testo;
             std::thread t([&testo] { testo = TestoErroreCalcolo("Error Calcola Cedimento Palo - ", 11); });
             t.join();
             return testo;
         },
         true},
        {"a run that traps nothing", [] { return std::string("log"); }, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        registro.messaggi.clear();
        // A trap shown before the run, as a window may show one.
        (void)TestoErroreCalcolo("Error Dati Impostati - ", kErroreIndice);
        CalcoliProgramma()[4] = c.calcolo;
        const EsitoEsecuzioneCalcolo e = EseguiCalcolo(4);
        EXPECT_TRUE(e.disponibile);
        EXPECT_EQ(e.erroreTrappato, c.trappato);
        EXPECT_FALSE(e.rifiutato);
        EXPECT_FALSE(e.memoriaEsaurita);
        EXPECT_TRUE(e.messaggio.empty());
        EXPECT_FALSE(e.log.empty());
    }
    ImpostaMessaggi(nullptr);
}
