// The example job started in-process in launch mode 3, as the tool starts
// it, from a copy in a temporary folder; every question answered No (as the
// tool answers the reinforcement question). The model, the results and the
// services are cleared afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/startup.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/services.h"
#include "report/results_text/cedimenti.h"
#include "tests/support/temp_dir.h"

namespace vantora::test {

class EsempioAvviato : public ::testing::Test {
protected:
    RegistroMessaggi registro;
    CartellaTemporanea d;

    void SetUp() override {
        const char* dati = std::getenv("VANTORA_TEST_DATA");
        const std::filesystem::path esempio =
            std::filesystem::path(dati ? dati : ".") / ".." / ".." / "data" / "examples" / "Esempio_data";
        std::filesystem::copy(esempio, d.percorso() / "Esempio_data", std::filesystem::copy_options::recursive);
        ImpostaMessaggi(&registro);
        registro.risposta = Risposta::No;
        CollegaTuttiServizi();
        Serv().MostraFinestraPrincipale = [] {};
        Serv().ImpostaTitoloFinestra = [](const std::string&) {};
        ASSERT_TRUE(Main("inter_geot" + d.str() + "/Esempio_data/geo/").ok());
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Serv() = Servizi{};
        Mod = Modello{};
        Ris = Risultati{};
    }
};

// The "Ced. max = ..." entry of the element named `nome` in the shallow
// settlement text, up to its paragraph's end; empty when the element or the
// entry is not there.
inline std::string CedimentoMassimoNelTesto(const std::string& nome) {
    const std::string testo = TestoCedimenti(0);
    const std::size_t p = testo.find(nome);
    if (p == std::string::npos) return {};
    const std::size_t riga = testo.find("Ced. max = ", p);
    if (riga == std::string::npos) return {};
    return testo.substr(riga, testo.find("\\par", riga) - riga);
}

}  // namespace vantora::test
