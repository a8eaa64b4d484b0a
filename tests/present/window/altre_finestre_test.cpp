/*
 * Checks how the hooks returned by Altre() behave when nobody has assigned them. The fixture
 * resets that table along with the model and the window state, and records messages in registro. A
 * window hook left at its default reports one message in the current language, while default
 * routines stay silent and Uscita answers true.
 */
#include "present/window/altre_finestre.h"

#include <gtest/gtest.h>

#include "core/model.h"
#include "core/platform/messages.h"
#include "present/window/stato_finestra.h"

namespace vantora::ui {
namespace {

class AltreFinestreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Altre() = AltreFinestre{};
        StatoFinestra() = StatoFinestraPrincipale{};
        ImpostaMessaggi(&registro);
    }
    // The registered pointer leads to a member of this fixture, so it is withdrawn before that
    // member is destroyed.
    void TearDown() override { ImpostaMessaggi(nullptr); }
    RegistroMessaggi registro;
};

TEST_F(AltreFinestreTest, AnUnwiredWindowSaysWhichOneAndChangesNothing) {
    struct Caso {
        Integer lingua;
        const char* testo;
    };
    for (const Caso& c : {Caso{0, "La finestra FrmPrefGen non è ancora disponibile in questa versione."},
                          Caso{1, "The window FrmPrefGen is not yet available in this build."}}) {
        // Emptied for each language, so the size check counts this call alone.
        registro.messaggi.clear();
        Mod.LinguaInglese = c.lingua;
        Altre().MostraFrmPrefGen();
        ASSERT_EQ(registro.messaggi.size(), 1u);
        EXPECT_EQ(registro.messaggi[0].testo, c.testo);
        EXPECT_EQ(registro.messaggi[0].titolo, "Vantora");
        EXPECT_EQ(registro.messaggi[0].icona, Icona::Informazione);
    }
    EXPECT_EQ(StatoFinestra().TipoVista, 0);
    EXPECT_EQ(Mod.AnnullaOperazione, 0);
}

TEST_F(AltreFinestreTest, UnwiredRoutinesAreSilentAndTheCloseIsAllowed) {
    Altre().VistaEstesa();
    Altre().DisegnaPianta();
    Altre().TestoRisultati();
    Altre().GraficoStratigrafia("TRA");
    EXPECT_TRUE(registro.messaggi.empty());
    EXPECT_TRUE(Altre().Uscita());
}

}  // namespace
}  // namespace vantora::ui
