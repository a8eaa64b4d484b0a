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

}  // namespace vantora::test
