// The commit path every window that edits the job shares: the table of
// result families, the warning naming what was cleared, the clearing of the
// changed families only, and the edit copy put back by Annulla.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "present/settings/modifica_lavoro.h"
#include "present/window/stato_finestra.h"

namespace vantora::ui {
namespace {

using F = Famiglia;

class ModificaLavoro : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Imp = Impostazioni{};
        StatoFinestra() = StatoFinestraPrincipale{};
        ImpostaMessaggi(&messaggi_);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Mod = Modello{};
        Imp = Impostazioni{};
        StatoFinestra() = StatoFinestraPrincipale{};
    }
    static void TuttiEseguiti() {
        Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
        Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;
    }
    static std::vector<Long> Flag() {
        return {Mod.FlagWinklerSup,  Mod.FlagPortanzaSup,  Mod.FlagCedimentiSup,
                Mod.FlagWinklerPali, Mod.FlagPortanzaPali, Mod.FlagCedimentiPali};
    }
    RegistroMessaggi messaggi_;
};

// Each family reads its own flag and no other: a family tied to the wrong
// flag would clear results the change leaves valid.
TEST_F(ModificaLavoro, OgniFamigliaLeggeIlSuoFlag) {
    const struct {
        Long Modello::*flag;
        F famiglia;
    } casi[] = {
        {&Modello::FlagWinklerSup, F::WinklerSup},       {&Modello::FlagPortanzaSup, F::PortanzaSup},
        {&Modello::FlagCedimentiSup, F::CedimentiSup},   {&Modello::FlagWinklerPali, F::WinklerPali},
        {&Modello::FlagPortanzaPali, F::PortanzaPali},   {&Modello::FlagCedimentiPali, F::CedimentiPali},
    };
    for (const auto& caso : casi) {
        Mod = Modello{};
        Mod.*caso.flag = 1;
        EXPECT_EQ(FamiglieEseguite(), Famiglie{caso.famiglia}) << static_cast<int>(caso.famiglia);
    }
    Mod = Modello{};
    EXPECT_TRUE(FamiglieEseguite().nessuna());
}

TEST_F(ModificaLavoro, IlTestoNominaLeFamiglieAnnullate) {
    const struct {
        OggettoModifica oggetto;
        Famiglie annullate;
        Famiglie cambiate;
        bool inglese;
        const char* atteso;
    } casi[] = {
        // The pile settings: the pile run's two families named together,
        // whichever of them was done.
        {kImpostazioniProfonde,
         {F::PortanzaPali, F::CedimentiPali, F::WinklerPali, F::WinklerSup},
         {F::PortanzaPali, F::CedimentiPali, F::WinklerPali, F::WinklerSup},
         false,
         "La variazione delle impostazioni delle fondazioni profonde comporta l'annullamento dei calcoli di portanza "
         "e cedimenti dei pali, delle costanti di Winkler dei pali e delle costanti di Winkler delle fondazioni "
         "superficiali eseguiti"},
        {kImpostazioniProfonde, {F::CedimentiPali}, {F::PortanzaPali, F::CedimentiPali}, false,
         "La variazione delle impostazioni delle fondazioni profonde comporta l'annullamento dei calcoli di portanza "
         "e cedimenti dei pali eseguiti"},
        {kImpostazioniProfonde, {F::PortanzaPali, F::WinklerPali}, {F::PortanzaPali, F::CedimentiPali, F::WinklerPali},
         true,
         "The variation of the deep foundations settings results in the cancellation of pile capacity and settlement "
         "calculations and pile Winkler constant calculations."},
        // The calculation combination of launch mode 4, from either dialog.
        {kImpostazioniSuperficiali, {F::WinklerPali, F::WinklerSup}, {F::WinklerPali, F::WinklerSup}, false,
         "La variazione delle impostazioni delle fondazioni superficiali comporta l'annullamento dei calcoli delle "
         "costanti di Winkler dei pali e delle costanti di Winkler delle fondazioni superficiali eseguiti"},
        // The combination choice: bearing of both foundations is one name.
        {kCombinazioniSelezionate, {F::PortanzaPali}, {F::PortanzaSup, F::PortanzaPali}, false,
         "La variazione delle combinazioni di calcolo selezionate comporta l'annullamento dei calcoli di portanza "
         "eseguiti"},
        {kCombinazioniSelezionate, {F::CedimentiSup, F::CedimentiPali}, {F::CedimentiSup, F::CedimentiPali}, true,
         "The variation of the selected combinations results in the cancellation of settlement calculations."},
        {kCombinazioniSelezionate,
         {F::PortanzaSup, F::CedimentiSup, F::PortanzaPali, F::CedimentiPali},
         {F::PortanzaSup, F::CedimentiSup, F::PortanzaPali, F::CedimentiPali},
         false,
         "La variazione delle combinazioni di calcolo selezionate comporta l'annullamento dei calcoli di portanza e "
         "sui cedimenti eseguiti"},
        // The shallow settings: each family by its own name.
        {kImpostazioniSuperficiali, {F::PortanzaSup, F::CedimentiSup, F::WinklerSup},
         {F::PortanzaSup, F::CedimentiSup, F::WinklerSup}, false,
         "La variazione delle impostazioni delle fondazioni superficiali comporta l'annullamento dei calcoli di "
         "portanza delle fondazioni superficiali, sui cedimenti delle fondazioni superficiali e delle costanti di "
         "Winkler delle fondazioni superficiali eseguiti"},
        {kArmatureMaterialiPali, {F::PortanzaPali, F::CedimentiPali}, {F::PortanzaPali, F::CedimentiPali}, true,
         "The variation of the pile reinforcement and materials results in the cancellation of pile capacity and "
         "settlement calculations."},
    };
    for (const auto& caso : casi) {
        Mod.LinguaInglese = caso.inglese ? 1 : 0;
        EXPECT_EQ(TestoAvvisoModifica(caso.oggetto, caso.annullate, caso.cambiate), caso.atteso);
    }
}

// Ok clears, among the families the change touches, those flagged done,
// with one warning; the others stay as they were.
TEST_F(ModificaLavoro, OkAnnullaSoloLeFamiglieCambiateEseguite) {
    TuttiEseguiti();
    Mod.FlagPortanzaPali = 0;
    const Famiglie annullate =
        ConfermaModifica({F::PortanzaPali, F::CedimentiPali, F::WinklerPali}, kImpostazioniProfonde);
    EXPECT_EQ(annullate, (Famiglie{F::CedimentiPali, F::WinklerPali}));
    EXPECT_EQ(Flag(), (std::vector<Long>{1, 1, 1, 0, 0, 0}));
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    EXPECT_EQ(messaggi_.messaggi[0].testo,
              "La variazione delle impostazioni delle fondazioni profonde comporta l'annullamento dei calcoli di "
              "portanza e cedimenti dei pali e delle costanti di Winkler dei pali eseguiti");
    EXPECT_EQ(messaggi_.messaggi[0].icona, Icona::Avviso);
}

TEST_F(ModificaLavoro, NienteDaAnnullareNienteDetto) {
    const struct {
        const char* nome;
        Famiglie cambiate;
        Long flag;
    } casi[] = {
        {"nothing changed, all done", {}, 1},
        {"changed, nothing done", {F::PortanzaSup, F::WinklerPali}, 0},
    };
    for (const auto& caso : casi) {
        TuttiEseguiti();
        if (caso.flag == 0) Mod = Modello{};
        StatoFinestra().TipoVista = 3;
        messaggi_.messaggi.clear();
        const std::vector<Long> prima = Flag();
        EXPECT_TRUE(ConfermaModifica(caso.cambiate, kImpostazioniSuperficiali).nessuna()) << caso.nome;
        EXPECT_EQ(Flag(), prima) << caso.nome;
        EXPECT_TRUE(messaggi_.messaggi.empty()) << caso.nome;
        EXPECT_EQ(StatoFinestra().TipoVista, 3) << caso.nome;
    }
}

// A result view left on screen after its results are cleared would show
// numbers the job no longer gives.
TEST_F(ModificaLavoro, LaVistaDeiRisultatiTornaAlModello) {
    TuttiEseguiti();
    StatoFinestra().TipoVista = 7;
    ConfermaModifica({F::PortanzaSup}, kCombinazioniSelezionate);
    EXPECT_EQ(StatoFinestra().TipoVista, 0);
}

// A run about to compute the families again clears them without a word.
TEST_F(ModificaLavoro, SenzaAvvisoPerIlCalcolo) {
    TuttiEseguiti();
    StatoFinestra().TipoVista = 7;
    EXPECT_EQ(ConfermaModifica({F::PortanzaPali, F::CedimentiPali}, kArmatureMaterialiPali, false),
              (Famiglie{F::PortanzaPali, F::CedimentiPali}));
    EXPECT_EQ(Flag(), (std::vector<Long>{1, 1, 1, 1, 0, 0}));
    EXPECT_TRUE(messaggi_.messaggi.empty());
    EXPECT_EQ(StatoFinestra().TipoVista, 7);
}

// Annulla puts back whatever the window wrote into the job, tables, lists,
// flags and settings alike.
TEST_F(ModificaLavoro, LaCopiaRimetteIlLavoroComEra) {
    TuttiEseguiti();
    Mod.FlagCombPortanza[3] = 1;
    Mod.CmbValidePortanza = {0, 4, 7};
    Mod.NumCmbValidePortanza = 2;
    Imp.MetodoPuntaPali = 2;
    Imp.DeltaPaliImposto = -1;
    const CopiaLavoro copia;
    Mod.FlagCombPortanza = {};
    Mod.FlagCombPortanza[0] = 1;
    Mod.CmbValidePortanza.clear();
    Mod.NumCmbValidePortanza = 0;
    Mod.FlagPortanzaSup = 0;
    Imp.MetodoPuntaPali = 5;
    Imp.DeltaPaliImposto = 25;
    copia.Ripristina();
    EXPECT_EQ(Mod.FlagCombPortanza[3], 1);
    EXPECT_EQ(Mod.FlagCombPortanza[0], 0);
    EXPECT_EQ(Mod.CmbValidePortanza, (std::vector<Long>{0, 4, 7}));
    EXPECT_EQ(Mod.NumCmbValidePortanza, 2);
    EXPECT_EQ(Flag(), (std::vector<Long>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Imp.MetodoPuntaPali, 2);
    EXPECT_EQ(Imp.DeltaPaliImposto, -1);
    EXPECT_EQ(copia.imp().DeltaPaliImposto, -1);
}

}  // namespace
}  // namespace vantora::ui
