// The command table against the ribbon, the dispatch and the enable rules:
// one row per id, every control of the ribbon backed by a row with its
// texts, every firing control with an action and every check mark following
// its own command.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "present/window/abilita.h"
#include "present/window/altre_finestre.h"
#include "present/window/comandi.h"
#include "present/window/esegui.h"
#include "present/window/stato_finestra.h"

namespace vantora::ui {
namespace {

class TabellaComandiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Imp = Impostazioni{};
        StatoFinestra() = StatoFinestraPrincipale{};
        Altre() = AltreFinestre{};
        Azioni() = AzioniFinestra{};
        ImpostaMessaggi(&registro);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Mod.LinguaInglese = 0;
    }
    RegistroMessaggi registro;
};

bool Tendina(const ControlloRibbon& c) {
    return c.tipo == TipoControllo::TendinaGrande || c.tipo == TipoControllo::TendinaPiccola;
}

TEST_F(TabellaComandiTest, EachIdHasOneRowAndTheLookUpFindsIt) {
    const auto righe = RigheComandi();
    ASSERT_FALSE(righe.empty());
    for (std::size_t i = 0; i < righe.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(Id(righe[i - 1].id), Id(righe[i].id)) << Id(righe[i].id);
        }
        EXPECT_EQ(RigaDi(Id(righe[i].id)), &righe[i]) << Id(righe[i].id);
    }
    // The text ids, the application button and the separators' 0 are no
    // command.
    for (TestoRisultati t : {TestoRisultati::PortanzaSup, TestoRisultati::CedimentiSup, TestoRisultati::WinklerPali,
                             TestoRisultati::PortanzaPali, TestoRisultati::CedimentiPali}) {
        EXPECT_EQ(RigaDi(Id(t)), nullptr) << Id(t);
        for (Integer lingua : {0, 1}) {
            Mod.LinguaInglese = lingua;
            EXPECT_FALSE(PulsText(t).empty()) << Id(t);
        }
    }
    for (Long id : {kIdPulsanteApplicazione, Long{0}, Long{-1}, Long{157}, Long{1199}})
        EXPECT_EQ(RigaDi(id), nullptr) << id;
}

TEST_F(TabellaComandiTest, EveryControlOfTheRibbonHasARowWithBothTextsAndEveryRowIsShownOnce) {
    std::map<Long, int> volte;
    const TabellaRibbon tabella = TabellaComandi();
    for (const ControlloRibbon* c : ControlliDellaTabella(tabella)) {
        ++volte[c->id];
        const RigaComando* r = RigaDi(c->id);
        ASSERT_NE(r, nullptr) << c->id;
        // The command's name in messages and its caption or tooltip on the
        // ribbon, in both languages.
        const Long testo = r->didascalia != 0 ? r->didascalia : r->suggerimento;
        EXPECT_NE(testo, 0) << c->id << ": neither caption nor tooltip";
        EXPECT_EQ(r->italiano == nullptr, r->inglese == nullptr) << c->id;
        for (Integer lingua : {0, 1}) {
            Mod.LinguaInglese = lingua;
            EXPECT_FALSE(PulsText(testo).empty()) << c->id;
            EXPECT_FALSE(DidascaliaComando(c->id).empty()) << c->id;
        }
        Mod.LinguaInglese = 0;
    }
    for (const RigaComando& r : RigheComandi()) EXPECT_EQ(volte[Id(r.id)], 1) << Id(r.id);
}

TEST_F(TabellaComandiTest, DropDownsFireNothingAndEveryOtherControlRunsItsActionThroughTheDispatch) {
    const TabellaRibbon tabella = TabellaComandi();
    for (const ControlloRibbon* c : ControlliDellaTabella(tabella)) {
        const RigaComando* r = RigaDi(c->id);
        ASSERT_NE(r, nullptr) << c->id;
        EXPECT_EQ(r->esegui == nullptr, Tendina(*c)) << c->id;
        // With the windows not wired, every action still runs to its end: a
        // failure would be shown as a critical message.
        Mod = Modello{};
        StatoFinestra() = StatoFinestraPrincipale{};
        registro.messaggi.clear();
        Esegui(c->id);
        for (const auto& m : registro.messaggi) EXPECT_NE(m.icona, Icona::Critico) << c->id << ": " << m.testo;
    }
}

// A command that shows a check mark shows it once chosen and loses it when
// chosen again: its rule and its action read the same state.
TEST_F(TabellaComandiTest, ACheckMarkFollowsItsOwnCommand) {
    int spuntabili = 0;
    for (const RigaComando& r : RigheComandi()) {
        switch (r.regola) {
            case Regola::StrumentoElemento:
            case Regola::StrumentoBox:
            case Regola::StrumentoProprieta:
            case Regola::StrumentoInformazioni:
            case Regola::Filtro: break;
            default: continue;
        }
        ++spuntabili;
        Mod = Modello{};
        StatoFinestra() = StatoFinestraPrincipale{};
        const auto spuntato = [&r] {
            StatoControllo s;
            AggiornaComando(Id(r.id), s);
            return s.spuntato;
        };
        EXPECT_FALSE(spuntato()) << Id(r.id);
        Esegui(Id(r.id));
        EXPECT_TRUE(spuntato()) << Id(r.id);
        Esegui(Id(r.id));
        EXPECT_FALSE(spuntato()) << Id(r.id);
    }
    EXPECT_EQ(spuntabili, 12);
}

}  // namespace
}  // namespace vantora::ui
