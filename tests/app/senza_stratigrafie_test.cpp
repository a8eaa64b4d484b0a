// The example job after every stratigraphy was taken away in the
// stratigraphy editor: it is still a job, and a run that could compute no
// element on it does not count as done; an element that could not be
// computed beside others that were shows "N.C.", never a settlement of 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/commands.h"
#include "app/run_calculation.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/services.h"
#include "core/settings.h"
#include "report/results_text/cedimenti.h"
#include "report/results_text/testo_risultati.h"
#include "tests/support/esempio_avviato.h"

namespace vantora {
namespace {

namespace fs = std::filesystem;

class SenzaStratigrafie : public test::EsempioAvviato {
protected:
    void SetUp() override {
        test::EsempioAvviato::SetUp();
        ASSERT_GT(Mod.NumStratigrafie, 0);
    }

    // The stratigraphy command with an editor that deletes every
    // stratigraphy: it leaves one blank, spare header.
    void TogliStratigrafie() {
        Serv().MostraEditorStratigrafieModale = [] {
            Stratigrafia vuota;
            vuota.Id = Mod.Stratigrafie[Mod.NumStratigrafie].Id;
            Mod.Stratigrafie.ridimensiona(0);
            Mod.Stratigrafie[0] = vuota;
            Mod.NumStratigrafie = 0;
        };
        (void)ModificaStratigrafie();
    }

    // The first plinth, its base put below its stratigraphy; 0 when the job
    // has none.
    static Long PlintoSottoLaStratigrafia() {
        for (Long e = 1; e <= Mod.NumElementi; ++e) {
            if (Mod.Elementi[e].Genere() != "PLN") continue;
            Mod.Elementi[e].QuotaBase = 1.0e6f;
            return e;
        }
        return 0;
    }
};

TEST_F(SenzaStratigrafie, TheElementsLeftOnTheBlankHeaderAreStillAJob) {
    TogliStratigrafie();
    EXPECT_EQ(Mod.DatiCaricati, 0);
    EXPECT_GT(Mod.NumElementi, 0);
    EXPECT_TRUE(LavoroCaricato());
    Mod.NumElementi = 0;
    EXPECT_FALSE(LavoroCaricato());
}

struct CasoRun {
    int tipo;
    Long Modello::*flag1;
    Long Modello::*flag2;
};

// The bearing run, the settlement run, the pile run and the Winkler runs
// (shallow from the bearing load; piles, in both of its kinds) on the job
// with its soils set their flags; without any soil they compute no element,
// their flags stay 0, the log says why and a batch caller is told.
TEST_F(SenzaStratigrafie, ARunThatComputedNoElementDoesNotCountAsDone) {
    const CasoRun casi[] = {
        {1, &Modello::FlagPortanzaSup, &Modello::FlagPortanzaSup},
        {2, &Modello::FlagCedimentiSup, &Modello::FlagCedimentiSup},
        {4, &Modello::FlagPortanzaPali, &Modello::FlagCedimentiPali},
        {0, &Modello::FlagWinklerSup, &Modello::FlagWinklerSup},
        {3, &Modello::FlagWinklerPali, &Modello::FlagWinklerPali},
        {6, &Modello::FlagWinklerPali, &Modello::FlagWinklerPali},
    };
    for (const CasoRun& c : casi) {
        const EsitoEsecuzioneCalcolo con = EseguiCalcolo(c.tipo);
        ASSERT_TRUE(con.disponibile) << c.tipo;
        EXPECT_EQ(Mod.*c.flag1, 1) << c.tipo;
        EXPECT_EQ(Mod.*c.flag2, 1) << c.tipo;
        EXPECT_EQ(con.log.find("Nessun elemento"), std::string::npos) << c.tipo;
        EXPECT_FALSE(con.nessunElemento) << c.tipo;
    }
    TogliStratigrafie();
    for (const CasoRun& c : casi) {
        const EsitoEsecuzioneCalcolo senza = EseguiCalcolo(c.tipo);
        EXPECT_EQ(Mod.*c.flag1, 0) << c.tipo;
        EXPECT_EQ(Mod.*c.flag2, 0) << c.tipo;
        EXPECT_NE(senza.log.find("Nessun elemento \\'e8 stato calcolato"), std::string::npos) << c.tipo << senza.log;
        EXPECT_TRUE(senza.nessunElemento) << c.tipo;
    }
}

// One shallow element based below its stratigraphy, the others computed:
// the run counts as done, and that element's settlement reads "N.C.".
TEST_F(SenzaStratigrafie, AnElementThatCouldNotBeComputedShowsNC) {
    const Long escluso = PlintoSottoLaStratigrafia();
    ASSERT_GT(escluso, 0);
    (void)EseguiCalcolo(2);
    EXPECT_EQ(Mod.FlagCedimentiSup, 1);
    const std::string nome = Mod.Elementi[escluso].Nome.rifilato();
    const std::string valore = test::CedimentoMassimoNelTesto(nome);
    ASSERT_FALSE(valore.empty()) << nome;
    EXPECT_NE(valore.find("N.C."), std::string::npos) << valore;
    EXPECT_EQ(valore.find("0.000"), std::string::npos) << valore;
    const Elemento& el = Mod.Elementi[escluso];
    EXPECT_LT(Imp.MetodoCedimenti == 1 ? el.CedElasticoMax : el.CedEdometricoMax, 0.0f);
}

// The same for the shallow Winkler constants from the bearing load: the
// element below its stratigraphy reads "N.C." in both constants' texts, with
// its reason, and no value.
TEST_F(SenzaStratigrafie, AnElementWithoutWinklerConstantsShowsNC) {
    const Long escluso = PlintoSottoLaStratigrafia();
    ASSERT_GT(escluso, 0);
    (void)EseguiCalcolo(0);
    EXPECT_EQ(Mod.FlagWinklerSup, 1);
    const std::string nome = Mod.Elementi[escluso].Nome.rifilato();
    for (const Integer modo : {8, 9}) {
        std::string testo;
        TestoKWinkler(modo, testo);
        const std::size_t p = testo.find(nome);
        ASSERT_NE(p, std::string::npos) << modo;
        const std::size_t fine = testo.find("Elemento: ", p);
        const std::string blocco = testo.substr(p, fine == std::string::npos ? std::string::npos : fine - p);
        EXPECT_NE(blocco.find("N.C.\\tab N.C."), std::string::npos) << blocco;
        EXPECT_EQ(blocco.find("0.000"), std::string::npos) << blocco;
        EXPECT_NE(blocco.find("Quota della fondazione oltre lo spessore"), std::string::npos) << blocco;
    }
}

}  // namespace
}  // namespace vantora
