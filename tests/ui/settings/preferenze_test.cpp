// Rules of the load-combination choice, the preferences, the code of practice
// of old archives, and the warning of a save that the store refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/platform/registry_store.h"
#include "core/registry.h"
#include "core/settings.h"
#include "tests/support/temp_dir.h"
#include "ui/settings/regole/avviso_registro.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

// Each test on its own settings folder, messages recorded.
class Impostazioni : public ::testing::Test {
protected:
    void SetUp() override {
        const char* p = std::getenv("VANTORA_CONFIG_DIR");
        precedente_ = p != nullptr ? p : "";
        setenv("VANTORA_CONFIG_DIR", dir_.str().c_str(), 1);
        AzzeraStatoRegistro();
        ImpostaMessaggi(&messaggi_);
        Mod.LinguaInglese = 0;
        LeggiImpostazioni();
        messaggi_.messaggi.clear();
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        setenv("VANTORA_CONFIG_DIR", precedente_.c_str(), 1);
        AzzeraStatoRegistro();
        Mod.LinguaInglese = 0;
    }
    test::CartellaTemporanea dir_;
    RegistroMessaggi messaggi_;
    std::string precedente_;
};

TEST_F(Impostazioni, RefusedSaveIsToldOnceInTheProgramsLanguage) {
    // A stored save shows nothing.
    EXPECT_TRUE(AvvisaSeRegistroNonScritto(Registro_Col_Picture("Scrittura")));
    EXPECT_TRUE(messaggi_.messaggi.empty());

    // A damaged store refuses the write: one warning naming the file.
    const std::string danneggiato = "[Software\\Quellix\\Vantora\\Settings]\r\nriga rotta\r\n";
    dir_.scrivi("registry.ini", danneggiato);
    AzzeraStatoRegistro();
    ImpostaMessaggi(nullptr);  // the damage message of the store itself is not under test
    const bool scritto = Registro_Col_Picture("Scrittura") & Registro_Vis_Numera("Scrittura");
    ImpostaMessaggi(&messaggi_);
    struct Caso {
        Integer lingua;
        const char* frase;
        const char* titolo;
    } casi[] = {
        {0, "Le impostazioni valgono solo per questa sessione.", "Attenzione!"},
        {1, "The settings apply to this session only.", "Warning!"},
    };
    for (const auto& c : casi) {
        messaggi_.messaggi.clear();
        Mod.LinguaInglese = c.lingua;
        EXPECT_FALSE(AvvisaSeRegistroNonScritto(scritto));
        ASSERT_EQ(messaggi_.messaggi.size(), 1u);
        const Messaggio& m = messaggi_.messaggi[0];
        EXPECT_EQ(m.icona, Icona::Avviso);
        EXPECT_EQ(m.pulsanti, Pulsanti::Ok);
        EXPECT_EQ(m.titolo, c.titolo);
        EXPECT_NE(m.testo.find("registry.ini"), std::string::npos) << m.testo;
        EXPECT_NE(m.testo.find(PercorsoRegistro().string()), std::string::npos) << m.testo;
        EXPECT_NE(m.testo.find(c.frase), std::string::npos) << m.testo;
    }
    EXPECT_EQ(dir_.leggi("registry.ini"), danneggiato);
}

}  // namespace
