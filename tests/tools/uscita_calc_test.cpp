// The program's exit run in-process, as the main window runs it, writes the
// same hand-back files, byte for byte, as vantora-calc --exit on a copy of
// the same job: launch mode 3 after the bearing and settlement runs, then
// mode 4 (the Winkler hand-back, as mode 2) on the RISU.GEO that mode 3
// handed back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/salva_archivio.h"
#include "app/uscita.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "core/startup.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"

namespace vantora {
namespace {

using test::CartellaTemporanea;
using test::Esecuzione;

class NessunDialogo : public DialogoSalvaArchivio {
public:
    EsitoDialogoSalva DialogoSalva(std::string&) override {
        ++chiamate;
        return EsitoDialogoSalva::Annullato;
    }
    int chiamate = 0;
};

class UscitaCalc : public ::testing::Test {
protected:
    void SetUp() override { ImpostaMessaggi(&registro_); }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Serv() = Servizi{};
    }

    // Start-up, the kinds, then the exit answered Yes (OK) and No, in this
    // process; returns whether the program may close.
    bool InProcesso(const std::string& riga, const std::vector<int>& tipi) {
        Serv() = Servizi{};
        CollegaTuttiServizi();
        Serv().MostraFinestraPrincipale = [] {};
        Serv().MostraEditorStratigrafie = [] {};
        Serv().ImpostaTitoloFinestra = [](const std::string&) {};
        if (!Serv().Bordi) Serv().Bordi = [] {};
        const StatoAvvio s = Main(riga);
        EXPECT_TRUE(s.ok());
        registro_.risposta = Risposta::No;
        for (const int k : tipi) {
            Mod.TipoCalcolo = static_cast<Integer>(k);
            (void)Serv().Calcoli[static_cast<std::size_t>(k)]();
        }
        registro_.messaggi.clear();
        registro_.risposte = {Risposta::Si, Risposta::No};
        NessunDialogo dialogo;
        const bool chiude = UscitaProgramma(dialogo);
        EXPECT_EQ(dialogo.chiamate, 0);
        return chiude;
    }

    static std::vector<std::string> Argomenti(const std::vector<int>& tipi, const std::string& riga) {
        std::vector<std::string> a;
        for (const int k : tipi) {
            a.push_back("--run");
            a.push_back(std::to_string(k));
        }
        a.push_back("--exit");
        a.push_back("--");
        a.push_back(riga);
        return a;
    }

    void Confronta(const CartellaTemporanea& a, const std::vector<std::string>& file) {
        for (const auto& f : file) {
            const std::string batch = a.leggi("batch/Esempio_data/geo/" + f);
            const std::string finestra = a.leggi("finestra/Esempio_data/geo/" + f);
            EXPECT_FALSE(batch.empty()) << f;
            EXPECT_EQ(finestra, batch) << f;
        }
    }

    RegistroMessaggi registro_;
};

std::string Copia(const CartellaTemporanea& a, const std::string& dove) {
    const std::filesystem::path geo = a.percorso() / dove / "Esempio_data" / "geo";
    std::filesystem::create_directories(geo);
    std::filesystem::copy(test::CartellaEsempio(), geo, std::filesystem::copy_options::recursive);
    return geo.string() + "/";
}

TEST_F(UscitaCalc, Modi3e4ComeVantoraCalc) {
    CartellaTemporanea a;
    const std::string batch = Copia(a, "batch");
    const std::string finestra = Copia(a, "finestra");
    Esecuzione r = test::Esegui(a, Argomenti({1, 2}, "inter_geot" + batch));
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(InProcesso("inter_geot" + finestra, {1, 2}));
    ASSERT_EQ(registro_.messaggi.size(), 2u) << "hand-back question, archive offer";
    Confronta(a, {"stra.geo", "veri.geo", "RISU.GEO"});

    r = test::Esegui(a, Argomenti({5}, "inter_winkiter" + batch));
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(InProcesso("inter_winkiter" + finestra, {5}));
    Confronta(a, {"stra.geo", "wink.geo"});
}

}  // namespace
}  // namespace vantora
