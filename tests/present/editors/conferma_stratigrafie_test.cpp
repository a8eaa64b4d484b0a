// The stratigraphy editor's commit: the families of the kinds of element
// that stand on a changed stratigraphy, those done cleared with one warning,
// a view of results taken back to the model; the command's unwired default
// clears the same flags without a word.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/commands.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "present/editors/conferma_stratigrafie.h"
#include "present/window/altre_finestre.h"
#include "present/window/comandi.h"
#include "present/window/esegui.h"
#include "present/window/stato_finestra.h"

namespace vantora::ui {
namespace {

// WinklerSup, PortanzaSup, CedimentiSup, WinklerPali, PortanzaPali, CedimentiPali.
using Flag = std::array<Long, 6>;

Flag Flags() {
    return {Mod.FlagWinklerSup,  Mod.FlagPortanzaSup,  Mod.FlagCedimentiSup,
            Mod.FlagWinklerPali, Mod.FlagPortanzaPali, Mod.FlagCedimentiPali};
}

void ImpostaFlags(const Flag& f) {
    Mod.FlagWinklerSup = f[0];
    Mod.FlagPortanzaSup = f[1];
    Mod.FlagCedimentiSup = f[2];
    Mod.FlagWinklerPali = f[3];
    Mod.FlagPortanzaPali = f[4];
    Mod.FlagCedimentiPali = f[5];
}

class ConfermaStratigrafieTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        StatoFinestra() = StatoFinestraPrincipale{};
        Altre() = AltreFinestre{};
        ImpostaMessaggi(&messaggi_);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Mod = Modello{};
        StatoFinestra() = StatoFinestraPrincipale{};
        Altre() = AltreFinestre{};
        Serv() = Servizi{};
    }
    RegistroMessaggi messaggi_;
};

TEST_F(ConfermaStratigrafieTest, ClearsTheFamiliesOfTheChangedKindsThatWereDone) {
    struct Caso {
        const char* descrizione;
        StratigrafieModificate cambiate;
        Flag prima;
        Flag dopo;
        const char* avviso;  // "" none
    };
    const Caso casi[] = {
        {"nothing changed", {false, false}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, ""},
        {"shallow elements, all done", {true, false}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 1, 1},
         "La variazione delle stratigrafie comporta l'annullamento dei calcoli di portanza delle fondazioni "
         "superficiali, sui cedimenti delle fondazioni superficiali e delle costanti di Winkler delle fondazioni "
         "superficiali eseguiti"},
        {"piles, bearing only done", {false, true}, {0, 1, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 0},
         "La variazione delle stratigrafie comporta l'annullamento dei calcoli di portanza e cedimenti dei pali "
         "eseguiti"},
        {"both kinds, capacity and settlements done", {true, true}, {0, 1, 1, 0, 1, 1}, {0, 0, 0, 0, 0, 0},
         "La variazione delle stratigrafie comporta l'annullamento dei calcoli di portanza e sui cedimenti "
         "eseguiti"},
        {"shallow elements, nothing done", {true, false}, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 1}, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        messaggi_.messaggi.clear();
        ImpostaFlags(c.prima);
        StatoFinestra().TipoVista = 2;  // a view of bearing results
        ConfermaStratigrafie(c.cambiate);
        EXPECT_EQ(Flags(), c.dopo);
        if (*c.avviso == '\0') {
            EXPECT_TRUE(messaggi_.messaggi.empty());
            EXPECT_EQ(StatoFinestra().TipoVista, 2);
        } else {
            ASSERT_EQ(messaggi_.messaggi.size(), 1u);
            EXPECT_EQ(messaggi_.messaggi[0].testo, c.avviso);
            EXPECT_EQ(messaggi_.messaggi[0].icona, Icona::Avviso);
            EXPECT_EQ(StatoFinestra().TipoVista, 0);
        }
    }
}

// The command of the main window: the editor, the reconciling, the commit,
// the side panels, in that order. Unwired, the commit clears the flags of the
// changed kinds and says nothing but the editor's own warning.
TEST_F(ConfermaStratigrafieTest, TheCommandCommitsThenRebuildsThePanels) {
    Mod.NumStratigrafie = 2;
    Mod.Stratigrafie.ridimensiona(2);
    Mod.Stratigrafie[0].Id = 1;
    Mod.Stratigrafie[0].Nome = "S1";
    Mod.Stratigrafie[0].NumTerreni = 1;
    Mod.Stratigrafie[1].Id = 2;
    Mod.Stratigrafie[1].Nome = "S2";
    Mod.Stratigrafie[1].NumTerreni = 1;
    Mod.NumElementi = 2;
    Mod.Elementi.ridimensiona(2);
    Mod.Elementi[1].Tipo = "PLN";
    Mod.Elementi[1].Strat = Mod.Stratigrafie[0];
    Mod.Elementi[2].Tipo = "PAL";
    Mod.Elementi[2].Strat = Mod.Stratigrafie[1];
    ImpostaFlags({1, 1, 1, 1, 1, 1});
    std::string ordine;
    Serv().MostraEditorStratigrafieModale = [&ordine] {
        ordine += "editor ";
        Mod.Stratigrafie[1].Nome = "S2 ghiaie";  // the pile's stratigraphy renamed
    };
    Altre().DopoStratigrafie = [&ordine] {
        ordine += "panels(" + std::to_string(Mod.FlagPortanzaPali) + ")";
    };
    Esegui(Id(Comando::Stratigrafia));
    EXPECT_EQ(ordine, "editor panels(0)");
    EXPECT_EQ(Flags(), (Flag{1, 1, 1, 0, 0, 0}));
    // The pile follows its stratigraphy, renamed; unwired, nothing is said.
    EXPECT_EQ(Mod.Elementi[2].Strat.Nome.rifilato(), "S2 ghiaie");
    EXPECT_TRUE(messaggi_.messaggi.empty());
}

}  // namespace
}  // namespace vantora::ui
