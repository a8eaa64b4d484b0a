#include "present/window/abilita.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/calcoli_per_modo.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "archive/save.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/services.h"
#include "core/settings.h"
#include "present/window/stato_finestra.h"
#include "tests/support/temp_dir.h"
#include "tests/support/testo_calc.h"

namespace vantora::ui {
namespace {

class AbilitaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Imp = Impostazioni{};
        StatoFinestra() = StatoFinestraPrincipale{};
    }
    // The state a control shows after the rule, starting from `prima`.
    static StatoControllo Dopo(Long id, StatoControllo prima = {}) {
        AggiornaComando(id, prima);
        return prima;
    }
};

struct Caso {
    const char* nome;
    std::function<void()> prepara;
    std::vector<Long> abilitati;
    std::vector<Long> disabilitati;
};

TEST_F(AbilitaTest, EnabledStateByModeCountsFlagsAndReferences) {
    const std::vector<Caso> casi = {
        {"stand-alone, empty model", [] {},
         {100, 400, 98, 103, 104, 106, 107, 108, 1004, 1198, 320, 321, 322, 323, 324, 327, 410, 414, 418, 325, 326},
         {101, 102, 401, 402, 170, 105, 140, 155, 167, 310, 311, 312, 313, 314, 315, 150, 151, 152, 153, 154, 156,
          160, 161, 162, 163, 164, 165, 166, 130, 133}},
        {"mode 3: open disabled", [] { Mod.ModoInterazione = 3; }, {}, {100, 400}},
        {"bearing combinations enable the files",
         [] { Mod.NumCmbValidePortanza = 1; }, {101, 102, 401, 402, 170}, {}},
        {"settlement combinations enable the files", [] { Mod.NumCmbCedimenti = 2; }, {101, 170}, {}},
        {"mode 4 with shallow elements",
         [] {
             Mod.ModoInterazione = 4;
             Mod.NumeroMacroElementi = 3;
             Mod.NumCmbValidePortanza = 2;
             Mod.NumCmbCedimenti = 2;
         },
         {150, 105, 140, 155, 167, 310, 315}, {151, 152, 153, 154, 156}},
        {"mode 2 with piles",
         [] {
             Mod.ModoInterazione = 2;
             Mod.NumeroElementiPali = 1;
         },
         {153}, {154, 156, 150}},
        {"mode 0 with both kinds",
         [] {
             Mod.NumeroMacroElementi = 1;
             Mod.NumeroElementiPali = 1;
             Mod.NumCmbValidePortanza = 1;
         },
         {151, 154, 156}, {150, 153, 152}},
        {"mode 3 with both kinds",
         [] {
             Mod.ModoInterazione = 3;
             Mod.NumeroMacroElementi = 1;
             Mod.NumeroElementiPali = 1;
             Mod.NumCmbCedimenti = 1;
         },
         {152, 154, 156}, {150, 153, 151}},
        {"shallow run done",
         [] { Mod.FlagPortanzaSup = 1; }, {161, 166}, {160, 162, 163, 164, 165}},
        {"each flag its list",
         [] {
             Mod.FlagWinklerSup = 1;
             Mod.FlagCedimentiSup = 1;
             Mod.FlagWinklerPali = 1;
             Mod.FlagPortanzaPali = 1;
             Mod.FlagCedimentiPali = 1;
         },
         {160, 162, 163, 164, 165, 166}, {161}},
        {"settlement flag alone enables the report", [] { Mod.FlagCedimentiPali = 1; }, {166}, {}},
        {"winkler flags alone do not", [] { Mod.FlagWinklerSup = Mod.FlagWinklerPali = 1; }, {}, {166}},
        {"oedometric method", [] { Imp.MetodoCedimenti = 2; }, {211, 212}, {213, 214, 215, 216}},
        {"method 0 counts as oedometric", [] { Imp.MetodoCedimenti = 0; }, {211, 212}, {213, 216}},
        {"elastic method", [] { Imp.MetodoCedimenti = 1; }, {213, 214, 215, 216}, {211, 212}},
        {"edit copy as reference, not a pile",
         [] { Mod.RiferimentoProprieta = -1; }, {130, 131, 132}, {133, 134, 135, 136, 137, 138, 139}},
        {"pile reference",
         [] {
             Mod.RiferimentoProprieta = 4;
             Mod.RiferimentoPalo = 1;
         },
         {130, 132, 133, 136, 139}, {}},
        {"pile flag without reference",
         [] { Mod.RiferimentoPalo = 1; }, {}, {130, 133, 139}},
    };
    for (const Caso& c : casi) {
        SetUp();
        c.prepara();
        for (Long id : c.abilitati) EXPECT_TRUE(Dopo(id).abilitato) << c.nome << ": " << id;
        for (Long id : c.disabilitati) EXPECT_FALSE(Dopo(id).abilitato) << c.nome << ": " << id;
    }
}

TEST_F(AbilitaTest, CalculationCheckMarks) {
    struct Calcolo {
        Long id;
        Long* flag;
        Integer modo;
    };
    for (const Calcolo& c : {Calcolo{150, &Mod.FlagWinklerSup, 2}, Calcolo{151, &Mod.FlagPortanzaSup, 0},
                             Calcolo{152, &Mod.FlagCedimentiSup, 3}, Calcolo{153, &Mod.FlagWinklerPali, 4},
                             Calcolo{154, &Mod.FlagPortanzaPali, 0}, Calcolo{156, &Mod.ArmatureDefinite, 3}}) {
        SetUp();
        Mod.ModoInterazione = c.modo;
        Mod.NumeroMacroElementi = Mod.NumeroElementiPali = 1;
        Mod.NumCmbValidePortanza = Mod.NumCmbCedimenti = 1;
        *c.flag = 1;
        EXPECT_EQ(Dopo(c.id), (StatoControllo{true, true})) << c.id;
        *c.flag = 0;
        EXPECT_EQ(Dopo(c.id, {true, true}), (StatoControllo{true, false})) << c.id;
        // Disabled: the check mark it showed stays, either way.
        *c.flag = 1;
        Mod.NumeroMacroElementi = Mod.NumeroElementiPali = 0;
        EXPECT_EQ(Dopo(c.id, {true, false}), (StatoControllo{false, false})) << c.id;
        *c.flag = 0;
        EXPECT_EQ(Dopo(c.id, {true, true}), (StatoControllo{false, true})) << c.id;
    }
}

TEST_F(AbilitaTest, ToolAndFilterCheckMarksLeaveTheEnabledStateAlone) {
    struct Caso {
        Long id;
        Integer modoMouse;
        bool spunta;
    };
    for (const Caso& c : {Caso{320, 120, true}, Caso{320, 121, false}, Caso{321, 121, true}, Caso{321, 122, true},
                          Caso{321, 123, true}, Caso{321, 124, false}, Caso{324, 124, true}, Caso{324, 125, false},
                          Caso{327, 125, true}, Caso{327, 0, false}}) {
        StatoFinestra().ModoMouse = c.modoMouse;
        EXPECT_EQ(Dopo(c.id, {false, !c.spunta}), (StatoControllo{false, c.spunta})) << c.id << " " << c.modoMouse;
    }
    Integer* filtri[8] = {&Mod.EscludiTravi, &Mod.EscludiPlinti, &Mod.EscludiPlatee, &Mod.EscludiPali,
                          &Mod.SoloTravi,    &Mod.SoloPlinti,    &Mod.SoloPlatee,    &Mod.SoloPali};
    for (Long k = 0; k < 8; ++k) {
        SetUp();
        *filtri[k] = -1;
        for (Long id = 410; id <= 417; ++id) EXPECT_EQ(Dopo(id).spuntato, id == 410 + k) << id;
    }
}

// The jobs each launch mode reads, loaded as the start-up loads them (the
// program's readers on real files): the example job in modes 3 and 4, its
// stratigraphies with the geometry alone in mode 2, and in mode 0 the
// project archives saved from a mode-3 and from a mode-2 launch.
class LanciTest : public AbilitaTest {
protected:
    void SetUp() override {
        AbilitaTest::SetUp();
        Ris = Risultati{};
        Serv() = Servizi{};
        CollegaTuttiServizi();
        Serv().MostraFinestraPrincipale = [] {};
        Serv().MostraEditorStratigrafie = [] {};
        Serv().ImpostaTitoloFinestra = [](const std::string&) {};
        ImpostaMessaggi(&registro_);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Serv() = Servizi{};
    }

    // An exchange folder under the temporary folder holding the example's
    // files, its "geot.geo" replaced by `geot` (a fixture of
    // tests/data/exchange/geot) when given.
    std::string Cartella(const std::string& nome, const std::string& geot = {}) {
        const std::filesystem::path geo = a_.percorso() / nome / "Esempio_data" / "geo";
        std::filesystem::create_directories(geo);
        std::filesystem::copy(test::CartellaEsempio(), geo, std::filesystem::copy_options::recursive);
        const char* dati = std::getenv("VANTORA_TEST_DATA");
        EXPECT_NE(dati, nullptr);
        if (!geot.empty())
            std::filesystem::copy_file(std::filesystem::path(dati != nullptr ? dati : ".") / "exchange/geot" / geot,
                                       geo / "geot.geo", std::filesystem::copy_options::overwrite_existing);
        return geo.string() + "/";
    }

    // Starts the program on `riga` in this process, as a launch does.
    void Lancia(const std::string& riga) {
        SetUp();
        const StatoAvvio s = Main(riga);
        ASSERT_FALSE(s.terminato) << riga;
        ASSERT_EQ(s.finestra, FinestraIniziale::Principale) << riga;
    }

    // The project archive saved after launching on `riga`.
    std::string Archivio(const std::string& riga, const std::string& nome) {
        Lancia(riga);
        const std::string percorso = (a_.percorso() / nome).string();
        EXPECT_TRUE(SalvaArchivioSu(percorso)) << percorso;
        return percorso;
    }

    test::CartellaTemporanea a_;
    RegistroMessaggi registro_;
};

// The batch tool's table of calculation kinds by launch mode, with what it
// asks of the loaded job, runs as offered by the window exactly the kinds
// whose ribbon command the enable rules enable on each job a launch mode
// reads: 150 runs kind 5 in launch mode 4 and 0 elsewhere, 153 kind 6 in
// mode 4 and 3 elsewhere, 151, 152 and 154 kinds 1, 2 and 4. Every kind the
// table marks as offered is enabled on one of these jobs; mode 2, which
// reads no load combination, enables neither the bearing nor the
// settlement run. One difference: the window enables the pile run (154) on
// the archive saved from mode 2, which holds no load combination and where
// that run computes nothing; the tool refuses it there.
TEST_F(LanciTest, CalculationsOfferedByModeAgreeWithTheToolsTable) {
    const std::string esempio = Cartella("esempio");
    const std::string geometria = Cartella("geometria", "modello_geometria.geo");
    const std::string archivio3 = Archivio("inter_geot" + Cartella("per-archivio"), "da-modo-3.vtr");
    const std::string archivio2 = Archivio("inter_wink" + geometria, "da-modo-2.vtr");
    const struct {
        int modo;
        std::string riga;
    } lanci[] = {
        {0, archivio3},           {0, archivio2},           {2, "inter_wink" + geometria},
        {3, "inter_geot" + esempio}, {4, "inter_winkiter" + esempio},
    };
    bool offertoAlmenoUnaVolta[5][7] = {};
    for (const auto& l : lanci) {
        SCOPED_TRACE(l.riga);
        Lancia(l.riga);
        ASSERT_EQ(Mod.ModoInterazione, l.modo);
        bool abilitato[7] = {};
        const struct {
            Long id;
            int tipo;
        } comandi[] = {{150, l.modo == 4 ? 5 : 0}, {151, 1}, {152, 2}, {153, l.modo == 4 ? 6 : 3}, {154, 4}};
        for (const auto& c : comandi) abilitato[c.tipo] = abilitato[c.tipo] || Dopo(c.id).abilitato;
        for (int tipo = 0; tipo <= 6; ++tipo) {
            const bool offerto =
                CalcoloInModo(tipo, l.modo) == CalcoloNelModo::Offerto && MotivoCalcoloRifiutato(tipo).empty();
            const bool senzaCombinazioni = Mod.NumCmbValidePortanza == 0 && Mod.NumCmbCedimenti == 0;
            EXPECT_EQ(offerto, abilitato[tipo] && !(tipo == 4 && senzaCombinazioni))
                << "mode " << l.modo << " kind " << tipo;
            offertoAlmenoUnaVolta[l.modo][tipo] = offertoAlmenoUnaVolta[l.modo][tipo] || abilitato[tipo];
        }
    }
    for (const int modo : {0, 2, 3, 4})
        for (int tipo = 0; tipo <= 6; ++tipo)
            EXPECT_EQ(CalcoloInModo(tipo, modo) == CalcoloNelModo::Offerto, offertoAlmenoUnaVolta[modo][tipo])
                << "mode " << modo << " kind " << tipo;
    // Launch mode 1 shows no main window: nothing is offered.
    for (int tipo = 0; tipo <= 6; ++tipo) EXPECT_NE(CalcoloInModo(tipo, 1), CalcoloNelModo::Offerto) << tipo;
}

TEST_F(AbilitaTest, IdsWithoutARuleKeepWhatTheyShow) {
    Mod.ModoInterazione = 3;
    for (Long id : {98, 103, 104, 106, 107, 108, 158, 159, 200, 201, 202, 203, 204, 205, 206, 210, 220, 221, 222,
                    223, 224, 225, 231, 233, 322, 323, 325, 326, 418, 1004, 1198, 0, 99, 5000, -3}) {
        EXPECT_EQ(Dopo(id), (StatoControllo{true, false})) << id;
        EXPECT_EQ(Dopo(id, {false, true}), (StatoControllo{false, true})) << id;
    }
}

}  // namespace
}  // namespace vantora::ui
