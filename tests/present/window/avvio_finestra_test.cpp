/*
 * Exercises the loading of the main window and what is settled around it: the first placement, the
 * answer when no display exists, and the reading of the launch options. The hooks set on p,
 * Altre() and Serv() append a label to passi instead of doing any work, so a test reads the order
 * of the load as a list of strings. CaricaFinestra also works on Mod, Imp and StatoFinestra(),
 * which SetUp resets before a test fills in its own values. The later tests pass their input as
 * arguments and check the returned values.
 */
#include "present/window/avvio_finestra.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/services.h"
#include "core/settings.h"
#include "present/window/altre_finestre.h"
#include "present/window/stato_finestra.h"

namespace vantora::ui {
namespace {

class AvvioFinestraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Imp = Impostazioni{};
        StatoFinestra() = StatoFinestraPrincipale{};
        Altre() = AltreFinestre{};
        Serv() = Servizi{};
        Altre().MostraVantoraForm4 = [this] { passi.push_back("Vantora_Form4"); };
        Altre().VistaEstesa = [this] { passi.push_back("VistaEstesa"); };
        Altre().AgganciaRotellina = [this] { passi.push_back("AgganciaRotellina"); };
        Serv().Bordi = [this] { passi.push_back("Bordi"); };
        Serv().ImpostaTitoloFinestra = [this](const std::string& t) { passi.push_back("titolo " + t); };
        p.DidascalieInglesi = [this] { passi.push_back("inglese"); };
        p.PreparaTesto = [this] { passi.push_back("testo"); };
        p.PreparaProprieta = [this] { passi.push_back("proprieta"); };
        p.SuperficiePianta = [this] { passi.push_back("pianta"); };
        p.Posiziona = [this] { passi.push_back("posiziona"); };
        p.Sfondo = [this](Long c) { passi.push_back("sfondo " + std::to_string(c)); };
        p.SuperficieGrafici = [this] { passi.push_back("grafici"); };
        p.CostruisciRibbon = [this] { passi.push_back("ribbon"); };
    }
    // The hooks capture this fixture while Altre() and Serv() outlive it, so both tables are reset
    // before the pointer goes stale.
    void TearDown() override {
        Altre() = AltreFinestre{};
        Serv() = Servizi{};
    }
    PassiCaricamento p;
    std::vector<std::string> passi;
};

TEST_F(AvvioFinestraTest, StandAloneStartWithoutAnArchiveShowsTheSplash) {
    Mod.TitoloLavoro = "Anonimo";
    StatoFinestra().ComandiAvanzati = 1;
    StatoFinestra().StatoPannello = 5;
    // Zero stands for a scale not yet known; the load has to replace it with 15.
    StatoFinestra().TwipsPerPixelX = 0;
    Imp.IndiceUnitaLunghezza = 1;
    CaricaFinestra(p);
    // The whole list is compared, so the steps left out count too: with no job loaded and the
    // language not English, neither the English captions, Bordi, VistaEstesa nor the window title
    // may run.
    EXPECT_EQ(passi, (std::vector<std::string>{"testo", "proprieta", "pianta", "posiziona", "sfondo 0", "grafici",
                                               "AgganciaRotellina", "ribbon", "Vantora_Form4"}));
    EXPECT_EQ(StatoFinestra().ComandiAvanzati, 0);
    EXPECT_EQ(StatoFinestra().StatoPannello, 0);
    EXPECT_EQ(StatoFinestra().TwipsPerPixelX, 15);
    EXPECT_EQ(Imp.SfondoChiaro, 0);
    // Colours keep blue in the high byte, which is why 0xFF0000 is blue here and not red.
    EXPECT_EQ(Imp.ColoreGruppiPali, 0xFF0000);  // blue on black
    EXPECT_NE(Imp.FattoreUnitaLunghezza, 0.0f);
    // Names left unset take the job's title; the next test shows that one already set is kept.
    EXPECT_EQ(Mod.TitoloDatabaseTerreni, "Anonimo");
    EXPECT_EQ(Mod.NomeDatabaseTerreni, "Anonimo");
    EXPECT_EQ(Mod.NomeArchivioStratigrafie, "Anonimo");
}

TEST_F(AvvioFinestraTest, StartWithAJobDrawsItAndSetsTheCaption) {
    struct Caso {
        Integer modo;
        const char* titolo;
    };
    // Two kinds of start with a job: mode 3 while the title is still Anonimo, and mode 0 with a
    // named archive. Both must end in the same three steps.
    for (const Caso& c : {Caso{3, "Anonimo"}, Caso{0, "casa.vtr"}}) {
        SetUp();
        Mod.ModoInterazione = c.modo;
        Mod.TitoloLavoro = c.titolo;
        Mod.LinguaInglese = 1;
        Mod.DatiCaricati = 1;
        Mod.NomeDatabaseTerreni = "terreni";
        Imp.ColoreSfondo = 0xFFFFFF;
        CaricaFinestra(p);
        // SetUp does not empty passi, so the steps of both cases pile up; counting from the end
        // picks the ones the latest load added last.
        const std::vector<std::string> coda(passi.end() - 3, passi.end());
        EXPECT_EQ(coda, (std::vector<std::string>{"Bordi", "VistaEstesa", std::string("titolo File:  [ ") + c.titolo + " ]"}));
        EXPECT_EQ(passi.front(), "inglese");
        EXPECT_EQ(Imp.SfondoChiaro, 1);
        EXPECT_EQ(Imp.ColoreGruppiPali, 0x800000);  // dark blue on a light background
        EXPECT_EQ(Mod.NomeDatabaseTerreni, "terreni");
    }
}

TEST_F(AvvioFinestraTest, FirstPlaceOfTheWindow) {
    const GeometriaFinestra g = GeometriaIniziale(1920, 1080);
    // The margins are in twips, at 15 to the pixel: 3500 / 15 = 233.33 leaves a height of 846.67,
    // and 2500 / 15 = 166.67 leaves a width of 1753.33. Dividing by 30 gives half of each margin,
    // 116.67 above and 83.33 to the left, which centres the window.
    EXPECT_DOUBLE_EQ(g.altezza, 1080 - 3500.0 / 15);
    EXPECT_DOUBLE_EQ(g.larghezza, 1920 - 2500.0 / 15);
    EXPECT_DOUBLE_EQ(g.alto, 3500.0 / 30);
    EXPECT_DOUBLE_EQ(g.sinistra, 2500.0 / 30);
    // On a 100 by 100 screen the margins exceed the space, giving -133.33 and -66.67, so both
    // sizes stop at zero.
    const GeometriaFinestra piccolo = GeometriaIniziale(100, 100);
    EXPECT_EQ(piccolo.altezza, 0);
    EXPECT_EQ(piccolo.larghezza, 0);
}

TEST_F(AvvioFinestraTest, WithoutADisplayTheProgramPointsToTheCommandLineTool) {
    // Stands in for the process environment, with a null pointer for an unset variable as getenv
    // returns. The closure owns its copy of the map, so the pointers it hands out stay valid while
    // it exists.
    const auto con = [](std::map<std::string, std::string> v) {
        return MessaggioSenzaSchermo([v](const char* nome) -> const char* {
            const auto it = v.find(nome);
            return it == v.end() ? nullptr : it->second.c_str();
        });
    };
    const auto senza = con({});
    ASSERT_TRUE(senza.has_value());
    EXPECT_NE(senza->find("vantora-calc"), std::string::npos);
    // A variable that is set but empty counts as no display.
    EXPECT_TRUE(con({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}).has_value());
    EXPECT_FALSE(con({{"DISPLAY", ":0"}}).has_value());
    EXPECT_FALSE(con({{"WAYLAND_DISPLAY", "wayland-0"}}).has_value());
    // The offscreen platform of Qt draws without a display, so naming it is enough to go on.
    EXPECT_FALSE(con({{"QT_QPA_PLATFORM", "offscreen"}}).has_value());
}

TEST_F(AvvioFinestraTest, HelpAndVersionAnswerBeforeTheStartUp) {
    using V = std::vector<std::string>;
    const auto uso = RispostaOpzioneInformativa(V{"--help"}, "1.2.3");
    ASSERT_TRUE(uso.has_value());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(uso->rfind("usage: vantora ", 0), 0u);
    EXPECT_EQ(RispostaOpzioneInformativa(V{"-h"}, "1.2.3"), uso);
    EXPECT_EQ(RispostaOpzioneInformativa(V{"--version"}, "1.2.3"), std::optional<std::string>("vantora (Vantora) 1.2.3\n"));
    // Only as the first argument: a job's folder or archive is never taken
    // for an option.
    for (const V& riga : {V{}, V{"inter_geot", "--help"}, V{"lavoro.vtr"}, V{"--helpme"}})
        EXPECT_FALSE(RispostaOpzioneInformativa(riga, "1.2.3").has_value());
}

// The options come before the program's command line: --lang chooses the
// language and is taken off; what follows the first other argument is the
// command line as written, never an option, so the exchange folder after
// the keyword is the one the structural program passed.
TEST_F(AvvioFinestraTest, LanguageOptionBeforeTheCommandLine) {
    using V = std::vector<std::string>;
    struct Caso {
        const char* nome;
        V argomenti;
        // Empty when no language option was given, which differs from false, the explicit choice
        // of Italian.
        std::optional<bool> inglese;
        V riga;            // the program's command line
        bool errore = false;
        bool risposta = false;
    };
    const Caso casi[] = {
        {"no option", V{"inter_geot/l/J_data/geo/"}, std::nullopt, V{"inter_geot/l/J_data/geo/"}},
        {"English, then the keyword", V{"--lang", "en", "inter_geot/l/J_data/geo/"}, true, V{"inter_geot/l/J_data/geo/"}},
        {"Italian, then an archive", V{"--lang", "it", "/l/Ponte.vtr"}, false, V{"/l/Ponte.vtr"}},
        {"the last one counts", V{"--lang", "it", "--lang", "en"}, true, V{}},
        {"after the command line it is part of it", V{"inter_geot/l/", "--lang", "en"}, std::nullopt,
         V{"inter_geot/l/", "--lang", "en"}},
        {"a folder named like a value", V{"--lang", "en", "it"}, true, V{"it"}},
        {"no value", V{"--lang"}, std::nullopt, V{}, true},
        {"a value that is no language", V{"--lang", "fr", "inter_geot/l/"}, std::nullopt, V{}, true},
        {"upper case", V{"--lang", "EN"}, std::nullopt, V{}, true},
        {"help after the language", V{"--lang", "en", "--help"}, true, V{}, false, true},
    };
    for (const Caso& c : casi) {
        const RigaDesktop r = LeggiRigaDesktop(c.argomenti, "1.2.3");
        EXPECT_EQ(r.errore.has_value(), c.errore) << c.nome;
        EXPECT_EQ(r.risposta.has_value(), c.risposta) << c.nome;
        // After an error or an answer the language and the remaining arguments are not compared,
        // so the values in those rows only fill the fields.
        if (c.errore || c.risposta) continue;
        EXPECT_EQ(r.inglese, c.inglese) << c.nome;
        EXPECT_EQ(r.argomenti, c.riga) << c.nome;
    }
    const auto fr = LeggiRigaDesktop(V{"--lang", "fr"}, "1.2.3");
    ASSERT_TRUE(fr.errore.has_value());
    // The message has to quote the rejected value.
    EXPECT_NE(fr.errore->find("'fr'"), std::string::npos) << *fr.errore;
    // The usage names the option, where the language comes from without it,
    // and the launch argument.
    for (const char* parte : {"--lang it|en", "Language=dword:00000002", "registry.ini", "inter_geot", "ARGUMENT"})
        EXPECT_NE(UsoDesktop().find(parte), std::string::npos) << parte;
}

}  // namespace
}  // namespace vantora::ui
