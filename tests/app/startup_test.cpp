// Start-up: command line, launch modes, folders and job name, language,
// the reading roads of each mode and the project archive outcomes.
#include "app/startup.h"
#include "core/cartella_lavoro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/job_title.h"
#include "core/model.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "core/platform/registry_store.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/settings.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

using test::CartellaTemporanea;

// Sets an environment variable for the life of the object.
class VariabileAmbiente {
public:
    VariabileAmbiente(const char* nome, const std::optional<std::string>& valore) : nome_(nome) {
        // The old text is copied into a string before setenv runs, because setenv may overwrite or
        // free the storage that getenv points to.
        if (const char* v = std::getenv(nome)) vecchio_ = v;
        // No value means the variable is removed, which is not the same as setting it to an empty
        // text. The tests use this for XDG_CONFIG_HOME, so that the folder under HOME counts.
        if (valore) {
            setenv(nome, valore->c_str(), 1);
        } else {
            unsetenv(nome);
        }
    }
    // Puts back what the constructor found: the old text, or no variable at all. Two objects on
    // the same variable may be nested as long as the inner one dies first, which local variables
    // do by themselves.
    ~VariabileAmbiente() {
        if (vecchio_) {
            setenv(nome_, vecchio_->c_str(), 1);
        } else {
            unsetenv(nome_);
        }
    }

private:
    // The pointer is kept and the characters are not copied, so the name must outlive the object.
    // The callers here pass string literals.
    const char* nome_;
    // Empty when the variable was not set before, so that the destructor can tell that case from a
    // variable set to an empty text.
    std::optional<std::string> vecchio_;
};

// The state text by which an archive reader reports an archive of an earlier format. With a good
// outcome the start-up treats the job as converted; with an error outcome the same text must not
// bring the conversion message.
const std::string kNonCompatibile = "file non compatibile con elaborazioni";

// Appends one element of the given type to the global job. Elements are numbered from 1, so with 2
// elements present the new one goes to index 3 and the count becomes 3. The array has to grow
// before the slot is written.
void AggiungiElemento(const char* tipo) {
    const Long n = Mod.NumElementi + 1;
    Mod.Elementi.ridimensionaConservando(n);
    Mod.Elementi[n].Tipo = tipo;
    Mod.NumElementi = n;
}

// Every test starts from an empty store, its own settings store, recorded
// messages, recording window services and no readers.
class AvvioTest : public ::testing::Test {
protected:
    // Also called again inside a test, between the cases of a table.
    void SetUp() override {
        chiamate.clear();
        registro.messaggi.clear();
        titolo.clear();
        // The job, the settings and the services are globals that outlive a test, so each is
        // replaced by a fresh value. Otherwise elements added by one table case would still be
        // counted in the next.
        Mod = Modello{};
        Imp = Impostazioni{};
        Serv() = Servizi{};
        // This drops the readers too, so a test that calls SetUp again must give its readers again
        // afterwards.
        lettori = LettoriAvvio{};
        AzzeraStatoRegistro();
        ImpostaMessaggi(&registro);
        // These functions hold a pointer to the fixture while Serv() is global. TearDown therefore
        // replaces the services, or they would point at a destroyed test object.
        Serv().MostraFinestraPrincipale = [this] { chiamate.push_back("FrmMain"); };
        Serv().MostraEditorStratigrafie = [this] { chiamate.push_back("Frm_Strat"); };
        Serv().ImpostaTitoloFinestra = [this](const std::string& t) { titolo = t; };
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so it is detached here, before the fixture goes
        // away and leaves the message layer with a dangling pointer.
        ImpostaMessaggi(nullptr);
        Serv() = Servizi{};
    }

    // Readers that record their calls and succeed.
    void ServiziScambio() {
        // Call it after SetUp, and before replacing a single reader, since it assigns all five
        // below. The two geot readers add elements of different types, a PAL and a TRV, so that
        // the counts built afterwards tell which one ran.
        lettori.LeggiStraGeo = [this](const std::string& p) {
            chiamate.push_back("LeggiStraGeo:" + p);
            return Esito::Ok();
        };
        lettori.LeggiGeot = [this](const std::string& p) {
            chiamate.push_back("LeggiGeot:" + p);
            AggiungiElemento("PAL");
            return Esito::Ok();
        };
        lettori.LeggiGeotGeometria = [this](const std::string& p) {
            chiamate.push_back("LeggiGeotGeometria:" + p);
            AggiungiElemento("TRV");
            return Esito::Ok();
        };
        lettori.LeggiRisuGeo = [this] {
            chiamate.push_back("LeggiRisuGeo");
            return Esito::Ok();
        };
        // The number of piles is recorded at the moment of the call. An entry ending in ":1"
        // proves that the lists were rebuilt after LeggiGeot added its pile; ":0" means that no
        // pile had been read.
        lettori.InizializzaSezioniPali = [this] {
            // The pile sections are built on the element lists.
            chiamate.push_back("InizializzaSezioniPali:" + std::to_string(Mod.NumeroElementiPali));
            return Esito::Ok();
        };
    }

    // Looks for the part in the message texts, not in their titles. With no message recorded the
    // answer is false.
    bool Messaggio(const std::string& parte) const {
        for (const auto& m : registro.messaggi)
            if (m.testo.find(parte) != std::string::npos) return true;
        return false;
    }

    // The folder is declared before the variable that points to it. Members are built in this
    // order and destroyed in reverse, so the variable gets its folder's path and is restored
    // before the folder goes.
    CartellaTemporanea config;
    VariabileAmbiente configurazione{"VANTORA_CONFIG_DIR", config.str()};
    RegistroMessaggi registro;
    // One log for readers and windows together, in call order, so that a single comparison checks
    // both what ran and in which sequence. Entries with an argument read "name:argument".
    std::vector<std::string> chiamate;
    // The last caption passed to the window service; it stays empty when the start-up set none.
    std::string titolo;
    // No reader until a test gives one.
    LettoriAvvio lettori;
};

// --- Helpers -----------------------------------------------------------------

TEST(FiltraApiciComando, TogliePiuUnApiceInTestaEInCoda) {
    struct Caso {
        const char* in;
        const char* out;
    };
    const Caso casi[] = {
        {"", ""},
        {"\"\"", ""},
        {"\"", ""},
        {"\"C:\\x\\a.vtr\"", "C:\\x\\a.vtr"},
        {"\"abc", "abc"},
        {"abc\"", "abc"},
        {"ab", "ab"},
        // Only the first double quote is looked at: an inner one keeps the
        // trailing quote.
        {"a\"b\"", "a\"b\""},
        {"\"a\"b\"", "a\"b\""},
        {"\"\"\"", "\"\""},
    };
    for (const auto& c : casi) {
        // The function takes its text by reference and changes it, so each case works on a copy.
        // Both the returned text and the copy are checked. Three quotes, for example, lose the
        // first and the last and leave one.
        std::string t = c.in;
        EXPECT_EQ(FiltraApiciComando(t), c.out) << c.in;
        EXPECT_EQ(t, c.out) << "changed in place: " << c.in;
    }
}

TEST(RigaComando, ArgomentiUnitiDaUnoSpazio) {
    EXPECT_EQ(RigaComandoDaArgomenti({}), "");
    // An unquoted path with a blank reaches the program as two arguments. Joined with one space,
    // "C:\My" and "Jobs\a.vtr" are one path again.
    EXPECT_EQ(RigaComandoDaArgomenti({"C:\\My", "Jobs\\a.vtr"}), "C:\\My Jobs\\a.vtr");
    EXPECT_EQ(RigaComandoDaArgomenti({"inter_geot/x/A_data/geo/"}), "inter_geot/x/A_data/geo/");
}

TEST_F(AvvioTest, TitoloFinestraDalNomeDelLavoro) {
    Mod.TitoloLavoro = "C:\\x\\a.vtr";
    ASSERT_TRUE(TitoloFinestra());
    EXPECT_EQ(titolo, "File:  [ a.vtr ]");
    Mod.TitoloLavoro = "Anonimo";
    EXPECT_EQ(TestoTitoloFinestra(), "File:  [ Anonimo ]");
    // Without the window service TitoloFinestra reports false and does not call an empty function.
    // TestoTitoloFinestra only builds the text and does not need the service.
    Serv().ImpostaTitoloFinestra = nullptr;
    EXPECT_FALSE(TitoloFinestra());
}

TEST(CartellaSpeciale, DocumentiComeXdgUserDir) {
    CartellaTemporanea home;
    // HOME is a temporary folder and XDG_CONFIG_HOME is removed, so the folders of the user who
    // runs the tests have no influence on the answers.
    VariabileAmbiente h("HOME", home.str());
    VariabileAmbiente x("XDG_CONFIG_HOME", std::nullopt);
    const std::string H = home.str();

    // Neither user-dirs.dirs nor ~/Documents: the home folder.
    EXPECT_EQ(CartellaSpeciale(5), H);
    // From here on ~/Documents exists, which is also what the last table case falls back to when
    // its file has no documents line.
    std::filesystem::create_directories(home.percorso() / "Documents");
    EXPECT_EQ(CartellaSpeciale(5), H + "/Documents");

    struct Caso {
        const char* riga;
        std::string atteso;
    };
    // The cases cover $HOME and ${HOME}, a final slash that is dropped, escaped quotes, a carriage
    // return at the line end and lines for other folders. The folder named need not exist:
    // "Documenti" is not created here and is still returned.
    const Caso casi[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n", H + "/Documenti"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"${HOME}/My \\\"Docs\\\"\"\r\n", H + "/My \"Docs\""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", H + "/Documents"},
    };
    for (const auto& c : casi) {
        home.scrivi(".config/user-dirs.dirs", c.riga);
        EXPECT_EQ(CartellaSpeciale(5), c.atteso) << c.riga;
    }

    // XDG_CONFIG_HOME takes the place of ~/.config.
    CartellaTemporanea altra;
    altra.scrivi("user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Altrove\"\n");
    // This object is nested on the same variable as x above. It is destroyed first and removes the
    // variable again, then x restores the value found at the start.
    VariabileAmbiente x2("XDG_CONFIG_HOME", altra.str());
    EXPECT_EQ(CartellaSpeciale(5), H + "/Altrove");

    // Of the other two codes tried, 40 gives the home folder, although a documents folder is
    // configured, and 99 gives an empty text.
    EXPECT_EQ(CartellaSpeciale(40), H);
    EXPECT_EQ(CartellaSpeciale(99), "");
}

// --- Launch keyword, exchange folder, job name --------------------------------

TEST_F(AvvioTest, ParolaChiaveCartelleENomeLavoro) {
    struct Caso {
        const char* riga;
        Integer modo;
        const char* scambio;
        const char* lavoro;
        const char* disegni;
        const char* archivio;
    };
    // "inter_winkiter" begins with "inter_wink", so the longer keyword has to win: mode 4 and not
    // mode 2 with a folder starting with "iter". From "C:\J\A_data\geo\" come the job "A", the
    // archive folder one level up and the drawings folder with "geo" replaced by "disegni".
    // Folders outside this pattern still give a result, such as "l" for "lavoro".
    const Caso casi[] = {
        {"inter_winkiterC:\\J\\A_data\\geo\\", 4, "C:\\J\\A_data\\geo\\", "A", "C:\\J\\A_data\\disegni\\",
         "C:\\J\\A_data\\"},
        // The 14-character test ignores case.
        {"inter_winkITERC:\\J\\A_data\\geo\\", 4, "C:\\J\\A_data\\geo\\", "A", "C:\\J\\A_data\\disegni\\",
         "C:\\J\\A_data\\"},
        {"inter_geot/srv/J/Bridge_data/geo/", 3, "/srv/J/Bridge_data/geo/", "Bridge", "/srv/J/Bridge_data/disegni/",
         "/srv/J/Bridge_data/"},
        {"inter_winkD:\\J\\C_data\\geo\\", 2, "D:\\J\\C_data\\geo\\", "C", "D:\\J\\C_data\\disegni\\",
         "D:\\J\\C_data\\"},
        {"inter_stra/srv/J/D_data/geo/", 1, "/srv/J/D_data/geo/", "D", "/srv/J/D_data/disegni/", "/srv/J/D_data/"},
        // The archive folder keeps its case and is found without regard to
        // case; the drawings folder is replaced only with case.
        {"inter_geotC:\\J\\E_DATA\\GEO\\", 3, "C:\\J\\E_DATA\\GEO\\", "E", "C:\\J\\E_DATA\\GEO\\", "C:\\J\\E_DATA\\"},
        // A folder not ending in geo keeps itself as the archive folder.
        {"inter_geot/srv/other/", 3, "/srv/other/", "srv", "/srv/other/", "/srv/other/"},
        // A folder written without its final separator is that folder: it
        // gets the separator it uses.
        {"inter_geot/srv/J/Bridge_data/geo", 3, "/srv/J/Bridge_data/geo/", "Bridge", "/srv/J/Bridge_data/disegni/",
         "/srv/J/Bridge_data/"},
        {"inter_winkiterC:\\J\\A_data\\geo", 4, "C:\\J\\A_data\\geo\\", "A", "C:\\J\\A_data\\disegni\\",
         "C:\\J\\A_data\\"},
        {"inter_stralavoro", 1, "lavoro/", "l", "lavoro/", "lavoro/"},
        // A keyword followed by nothing.
        {"inter_stra", 1, "", "", "", ""},
        {"inter_wink", 2, "", "", "", ""},
    };
    for (const auto& c : casi) {
        // Each case needs a fresh job, because the names checked below are fields of the global
        // one. SetUp also empties the readers, hence the second call.
        SetUp();
        ServiziScambio();
        // None of these folders has to exist: no CartellaEsiste is given, so the start-up makes no
        // such check. The outcome is ignored, since only the names derived from the command line
        // matter here, even where the launch ends for lack of stratigraphies.
        Main(c.riga, lettori);
        EXPECT_EQ(Mod.ModoInterazione, c.modo) << c.riga;
        EXPECT_EQ(Mod.CartellaScambio, c.scambio) << c.riga;
        EXPECT_EQ(Mod.NomeLavoro, c.lavoro) << c.riga;
        EXPECT_EQ(Mod.TitoloLavoro, c.lavoro) << c.riga;
        EXPECT_EQ(Mod.CartellaDisegni, c.disegni) << c.riga;
        EXPECT_EQ(Mod.CartellaArchivioStratigrafie, c.archivio) << c.riga;
        // The path is the exchange folder followed directly by the file name, which is why the
        // folder must have its separator. With an empty folder the bare "stra.geo" is left.
        EXPECT_EQ(Mod.PercorsoStraGeo, std::string(c.scambio) + "stra.geo") << c.riga;
        EXPECT_EQ(Mod.CartellaLavoro, c.scambio) << c.riga;
        EXPECT_EQ(CartellaDelLavoro(), c.scambio) << c.riga;
        EXPECT_EQ(Mod.NomeArchivioStratigrafie, "Anonimo") << c.riga;
        EXPECT_EQ(Imp.OpzioneRiservata, 10) << c.riga;
    }
}

TEST_F(AvvioTest, ParolaChiaveConMaiuscoleEAutonomo) {
    ServiziScambio();
    // The first ten characters of a keyword are compared with case, so this line is no launch
    // keyword. It starts the program stand-alone: the whole line is kept as the job name, the
    // title stays "Anonimo" and no reader is called.
    const StatoAvvio s = Main("INTER_GEOTC:\\J\\A_data\\geo\\", lettori);
    EXPECT_EQ(Mod.ModoInterazione, 0);
    EXPECT_EQ(Mod.NomeLavoro, "INTER_GEOTC:\\J\\A_data\\geo\\");
    EXPECT_EQ(Mod.TitoloLavoro, "Anonimo");
    EXPECT_EQ(s.finestra, FinestraIniziale::Principale);
    EXPECT_EQ(chiamate, std::vector<std::string>{"FrmMain"});
    EXPECT_TRUE(s.ok());
}

// A folder without its final separator names the files inside it.
TEST_F(AvvioTest, CartellaSenzaSeparatoreFinaleLeggeIFileDentro) {
    ServiziScambio();
    Main("inter_wink/srv/J/A_data/geo", lettori);
    ASSERT_FALSE(chiamate.empty());
    EXPECT_EQ(chiamate.front(), "LeggiGeotGeometria:/srv/J/A_data/geo/geot.geo");
    EXPECT_EQ(Mod.PercorsoStraGeo, "/srv/J/A_data/geo/stra.geo");
}

// A file in place of the exchange folder (with or without a final
// separator) ends the start-up before anything is read, naming it as
// written and as not a folder; a folder that is not there is named as
// missing.
TEST_F(AvvioTest, FileAlPostoDellaCartellaDiScambio) {
    CartellaTemporanea d;
    const std::string file = d.scrivi("geot.geo", "x").string();
    const struct {
        std::string riga, testo;
    } casi[] = {
        {"inter_geot" + file, TestoCartellaScambioNonCartella(file)},
        {"inter_wink" + file + "/", TestoCartellaScambioNonCartella(file + "/")},
        {"inter_winkiter" + d.str() + "/manca", TestoCartellaScambioAssente(d.str() + "/manca")},
    };
    for (const auto& c : casi) {
        SetUp();
        ServiziScambio();
        // SetUp left this check empty, and without it the start-up would go on to the readers. The
        // program's own function is used, because the cases depend on real files and folders on
        // disk.
        lettori.CartellaEsiste = LettoriDelProgramma().CartellaEsiste;
        const StatoAvvio s = Main(c.riga, lettori);
        EXPECT_TRUE(s.terminato) << c.riga;
        EXPECT_TRUE(chiamate.empty()) << c.riga;
        ASSERT_EQ(registro.messaggi.size(), 1u) << c.riga;
        EXPECT_EQ(registro.messaggi[0].testo, c.testo);
    }
    // The table above takes its expected texts from the program's functions and so cannot notice a
    // changed wording. The wording itself is fixed here; the carriage return separates the two
    // lines of the message.
    EXPECT_EQ(TestoCartellaScambioNonCartella("/x/geot.geo"),
              "La cartella di scambio /x/geot.geo non \xC3\xA8 una cartella: nessun dato \xC3\xA8 stato letto.\r"
              "Controllare la cartella indicata sulla riga di comando.");
}

// What the start-up makes of a command line: the launch keywords on their
// first ten characters with case, a project archive only when it is there
// as a file.
TEST(TipoArgomentoAvvio, ParoleChiaveArchiviEAltro) {
    CartellaTemporanea d;
    const std::string archivio = d.scrivi("Ponte.VTR", "VERSIONE 20\r\n").string();
    // A folder whose name ends in ".vtr" exists on disk but is not a file, so it must be classed
    // as a missing archive.
    std::filesystem::create_directories(d.percorso() / "cartella.vtr");
    const struct {
        std::string riga;
        ArgomentoAvvio tipo;
    } casi[] = {
        {"", ArgomentoAvvio::Nessuno},
        {"inter_geot/x/", ArgomentoAvvio::ParolaChiave},
        {"inter_winkITERC:\\x\\", ArgomentoAvvio::ParolaChiave},
        {"inter_stra", ArgomentoAvvio::ParolaChiave},
        {archivio, ArgomentoAvvio::Archivio},
        {d.str() + "/manca.vtr", ArgomentoAvvio::ArchivioAssente},
        {d.str() + "/cartella.vtr", ArgomentoAvvio::ArchivioAssente},
        {"INTER_GEOT/x/", ArgomentoAvvio::Altro},
        {"inter_goet/x/", ArgomentoAvvio::Altro},
        {"Inter_geot/x/", ArgomentoAvvio::Altro},
        {"/x/geot.geo", ArgomentoAvvio::Altro},
        {"--run 1", ArgomentoAvvio::Altro},
        {"vtr", ArgomentoAvvio::ArchivioAssente},
    };
    // The bare word "vtr" in the table shows that the ending alone, without a dot, is enough for a
    // line to be taken as an archive name. A mistyped keyword such as "inter_goet" is neither
    // keyword nor archive and comes out as Altro.
    for (const auto& c : casi) EXPECT_EQ(TipoArgomentoAvvio(c.riga), c.tipo) << c.riga;
}

TEST_F(AvvioTest, ParolaChiaveSenzaCartellaCercaINomiNudi) {
    ServiziScambio();
    Main("inter_wink", lettori);
    ASSERT_FALSE(chiamate.empty());
    // With no folder after the keyword the exchange folder is empty, and the reader receives a
    // bare file name, relative to the current folder.
    EXPECT_EQ(chiamate.front(), "LeggiGeotGeometria:geot.geo");
}

// --- Language -------------------------------------------------------------------

// The language chosen for one run on the command line ("--lang") stands in
// place of the structural program's value, whichever that is, and leaves
// the registry as it was; without it the value is read as ever. The
// message of an exchange folder that is not there, in each language.
TEST_F(AvvioTest, LinguaSceltaPerLEsecuzione) {
    // The registry value and the command-line choice are both optional, so that "not given" stays
    // distinct from Italian, which is a choice of false. The last field is the language expected
    // from the two together.
    struct Caso {
        const char* nome;
        std::optional<std::int32_t> registro;  // the "Language" value, nothing for none
        std::optional<bool> scelta;             // --lang
        bool inglese;
    };
    const Caso casi[] = {
        {"no value, --lang en", std::nullopt, true, true},
        {"Language 2, --lang it", 2, false, false},
        {"Language 2, --lang en", 2, true, true},
        {"Language 1, --lang en", 1, true, true},
        {"Language 2, no option", 2, std::nullopt, true},
        {"no value, no option", std::nullopt, std::nullopt, false},
    };
    // The chosen language is held outside the fixture and SetUp does not reset it. A destructor
    // clears it even when an ASSERT leaves the test early, so later tests read the registry value
    // again.
    struct Ripristina {
        ~Ripristina() { ScegliLinguaEsecuzione(std::nullopt); }
    } ripristina;
    for (const auto& c : casi) {
        // Each case has its own settings folder, so a value written by one is not found by the
        // next. The variable is set before SetUp, which then works on the new folder.
        CartellaTemporanea cfg;
        VariabileAmbiente v("VANTORA_CONFIG_DIR", cfg.str());
        SetUp();
        if (c.registro) ImpostaValoreRegistroTipizzato(kChiaveStrutix, "Language", 4, *c.registro);
        // Read after the test has written its value and before the language is chosen, so the
        // comparison at the end covers both the choice and the start-up.
        const std::string prima = cfg.leggi("registry.ini");
        ScegliLinguaEsecuzione(c.scelta);
        EXPECT_EQ(LinguaEsecuzioneScelta(), c.scelta) << c.nome;
        // The desktop host asks before the start-up, for the toolkit's texts.
        EXPECT_EQ(LinguaIngleseAvvio(), c.inglese) << c.nome;
        // A folder reported as missing ends the start-up with one message and without readers, a
        // short way to see the language in a text, a title and the job's labels.
        lettori.CartellaEsiste = [](const std::string&) { return false; };
        const StatoAvvio s = Main("inter_geot/lavori/Manca_data/geo/", lettori);
        EXPECT_TRUE(s.terminato) << c.nome;
        EXPECT_EQ(Mod.LinguaInglese, c.inglese ? 1 : 0) << c.nome;
        EXPECT_EQ(Mod.SiglaNonVerificato, c.inglese ? "Unc." : "N.V.") << c.nome;
        ASSERT_EQ(registro.messaggi.size(), 1u) << c.nome;
        EXPECT_EQ(registro.messaggi[0].testo,
                  c.inglese ? "The exchange folder /lavori/Manca_data/geo/ does not exist: nothing was read.\r"
                              "Check the folder passed on the command line."
                            : "La cartella di scambio /lavori/Manca_data/geo/ non esiste: nessun dato \xC3\xA8 stato "
                              "letto.\rControllare la cartella indicata sulla riga di comando.")
            << c.nome;
        EXPECT_EQ(registro.messaggi[0].titolo, c.inglese ? "Warning!" : "Attenzione!") << c.nome;
        // The value is left as it was, or still missing.
        const std::string dopo = cfg.leggi("registry.ini");
        EXPECT_EQ(dopo, prima) << c.nome;
        // This function looks at the registry and ignores the choice for the run. An empty
        // optional compares unequal to 2, so the cases without a value expect false.
        EXPECT_EQ(LinguaIngleseRegistrata(), c.registro == 2) << c.nome;
    }
}

TEST(LinguaDaOpzione, SoloItOEn) {
    EXPECT_EQ(LinguaDaOpzione("it"), std::optional<bool>(false));
    EXPECT_EQ(LinguaDaOpzione("en"), std::optional<bool>(true));
    // Only the exact lower-case codes count: other case, a trailing blank or the registry's own
    // "2" give no language. The result is then empty and not false, which would mean Italian.
    for (const char* altro : {"", "EN", "It", "english", "en ", "de", "2"})
        EXPECT_EQ(LinguaDaOpzione(altro), std::nullopt) << altro;
}

TEST_F(AvvioTest, LinguaDalValoreLanguage) {
    struct Caso {
        const char* nome;
        int tipo;  // 0: no key at all; -1: key without the value
        ValoreRegistro valore;
        Integer inglese;
    };
    // A number 2, or a text that reads as 2 as a whole, means English: " 2.0 " does and "2x" does
    // not. Bytes and lists give Italian whatever they contain. In the last case the length 3 keeps
    // the zero inside the text, and the literal is split so that "\0" and the following 2 are not
    // read as one octal escape.
    const Caso casi[] = {
        {"no key", 0, {}, 0},
        {"no value", -1, {}, 0},
        {"dword 2", 4, std::int32_t{2}, 1},
        {"text 2", 1, std::string("2"), 1},
        {"text 2.0 with blanks", 1, std::string(" 2.0 "), 1},
        {"expandable text 2", 2, std::string("2"), 1},
        {"dword 1", 4, std::int32_t{1}, 0},
        {"dword 0", 4, std::int32_t{0}, 0},
        {"text 1", 1, std::string("1"), 0},
        {"text not a number", 1, std::string("English"), 0},
        {"text 2 then letters", 1, std::string("2x"), 0},
        {"empty text", 1, std::string(), 0},
        {"bytes 02 00 00 00", 3, std::vector<std::uint8_t>{2, 0, 0, 0}, 0},
        {"list of two texts", 7, std::string("2\0" "2", 3), 0},
    };
    for (const auto& c : casi) {
        CartellaTemporanea cfg;
        VariabileAmbiente v("VANTORA_CONFIG_DIR", cfg.str());
        SetUp();
        // Writing another value creates the key, so this case has a key that lacks "Language",
        // unlike the first one, where the key itself is absent.
        if (c.tipo == -1) ScriviValoreRegistro(kChiaveStrutix, "Altro", "x");
        if (c.tipo > 0) ImpostaValoreRegistroTipizzato(kChiaveStrutix, "Language", c.tipo, c.valore);
        // The desktop host reads it before the start-up, for the toolkit's
        // own texts: the same language, and nothing reported.
        EXPECT_EQ(LinguaIngleseRegistrata(), c.inglese == 1) << c.nome;
        const StatoAvvio s = Main("", lettori);
        EXPECT_EQ(Mod.LinguaInglese, c.inglese) << c.nome;
        EXPECT_TRUE(s.ok()) << c.nome << ": a missing or odd value is no failure";
        EXPECT_TRUE(registro.messaggi.empty()) << c.nome;
        if (c.inglese == 1) {
            EXPECT_EQ(Mod.SiglaNonVerificato, "Unc.");
            EXPECT_EQ(Mod.SiglaGradi, "Degrees°");
            EXPECT_EQ(Mod.TestoNodoDatabase, "SOILS DATABASE");
            EXPECT_EQ(Mod.TestoNodoArchivio, "SOILS ARCHIVE");
        } else {
            EXPECT_EQ(Mod.SiglaNonVerificato, "N.V.");
            EXPECT_EQ(Mod.SiglaGradi, "Gradi°");
            EXPECT_EQ(Mod.TestoNodoDatabase, "DATABASE TERRENI");
            EXPECT_EQ(Mod.TestoNodoArchivio, "ARCHIVIO TERRENI");
        }
    }
}

TEST_F(AvvioTest, MessaggiDiAvvioInItalianoConTitoloNellaLingua) {
    ImpostaValoreRegistroTipizzato(kChiaveStrutix, "Language", 4, std::int32_t{2});
    CartellaTemporanea scambio;
    // The folder exists but holds no stra.geo, which ends mode 3 with this message. With English
    // chosen the title follows the language, while this text stays Italian.
    const StatoAvvio s = Main("inter_geot" + scambio.str() + "/", lettori);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].titolo, "Warning!");
    EXPECT_EQ(registro.messaggi[0].testo.rfind("Non è presente nessuna stratigrafia", 0), 0u);
    EXPECT_TRUE(s.terminato);
}

// --- First start: settings written ----------------------------------------------

TEST_F(AvvioTest, PrimoAvvioScriveLeImpostazioni) {
    const StatoAvvio s = Main("", lettori);
    EXPECT_TRUE(s.ok());
    const auto v = LeggiDatoStore(kChiaveImpostazioni, "000_Versione");
    ASSERT_TRUE(v.has_value());
    // The stored bytes include the closing zero: ten characters plus one make 11. The length is
    // given because a string built from the literal alone would stop before the zero.
    EXPECT_EQ(v->byte, std::string("Versione 5\0", 11));
    EXPECT_EQ(Imp.IndiceUnitaForza, 6);
}

// --- Stand-alone --------------------------------------------------------------

TEST_F(AvvioTest, AutonomoSenzaArchivio) {
    CartellaTemporanea home;
    VariabileAmbiente h("HOME", home.str());
    VariabileAmbiente x("XDG_CONFIG_HOME", std::nullopt);
    // Counts calls of the archive reader over all the cases. It must still be 0 at the end, since
    // no line of the table names an archive.
    int letture = 0;
    lettori.LeggiArchivioBin = [&](const std::string&, std::string&) {
        ++letture;
        return Esito::Ok();
    };
    struct Caso {
        const char* riga;
        const char* lavoro;
        const char* scambio;
    };
    // The job name is the whole command line without its quotes, and the exchange field holds the
    // last part of the path, or "Anonimo" when there is none. In "a.vtr.bak" the ending is "bak",
    // so it is not opened as an archive.
    const Caso casi[] = {
        {"", "", "Anonimo"},
        {"\"\"", "", "Anonimo"},
        {"/jobs/a.txt", "/jobs/a.txt", "a.txt"},
        {"C:\\jobs\\a.vtr.bak", "C:\\jobs\\a.vtr.bak", "a.vtr.bak"},
    };
    for (const auto& c : casi) {
        // Only the log is cleared between cases. SetUp would also remove the counting reader set
        // above. The job is therefore left as the previous case made it, and Main has to set all
        // the fields checked below.
        chiamate.clear();
        const StatoAvvio s = Main(c.riga, lettori);
        EXPECT_TRUE(s.ok()) << c.riga;
        EXPECT_EQ(Mod.ModoInterazione, 0) << c.riga;
        EXPECT_EQ(Mod.NomeLavoro, c.lavoro) << c.riga;
        EXPECT_EQ(Mod.CartellaScambio, c.scambio) << c.riga;
        EXPECT_EQ(Mod.TitoloLavoro, "Anonimo") << c.riga;
        EXPECT_EQ(Mod.CartellaLavoro, home.str()) << c.riga;
        EXPECT_EQ(CartellaDelLavoro(), home.str()) << c.riga;
        EXPECT_EQ(Mod.DatiCaricati, 0) << c.riga;
        EXPECT_EQ(chiamate, std::vector<std::string>{"FrmMain"}) << c.riga;
    }
    EXPECT_EQ(letture, 0);
}

// The examples shipped beside the program: a stand-alone start with nothing
// to open offers them to "Apri"; one that opens an archive works where the
// archive is; without the folder (or with a file of its name) the documents.
TEST_F(AvvioTest, AutonomoApreDoveSonoGliEsempi) {
    CartellaTemporanea home, programma;
    VariabileAmbiente h("HOME", home.str());
    VariabileAmbiente x("XDG_CONFIG_HOME", std::nullopt);
    // The program folder is a setting outside the fixture, so it is cleared on the way out;
    // otherwise later tests would look for examples in a folder that has been deleted.
    struct RipristinaProgramma {
        ~RipristinaProgramma() { ImpostaCartellaProgramma(""); }
    } ripristina;
    const std::string esempi = programma.str() + "/Esempi/";
    // What stands under the name "Esempi" beside the program: nothing, a folder, or a plain file,
    // which must not be offered as a folder.
    enum class Cartella { Nessuna, Esempi, File };
    struct Caso {
        const char* riga;
        Cartella cartella;
        std::string atteso;
    };
    const Caso casi[] = {
        {"", Cartella::Esempi, esempi},
        {"/jobs/a.txt", Cartella::Esempi, esempi},
        {"/jobs/a.vtr", Cartella::Esempi, "/jobs/"},
        {"", Cartella::Nessuna, home.str()},
        {"", Cartella::File, home.str()},
    };
    for (const auto& c : casi) {
        SetUp();
        lettori.LeggiArchivioBin = [](const std::string&, std::string&) { return Esito::Ok(); };
        // The previous case may have left a folder or a file under this name. Both are removed
        // first, since the plain file could not be written over an existing folder.
        std::filesystem::remove_all(programma.percorso() / "Esempi");
        if (c.cartella == Cartella::Esempi) std::filesystem::create_directories(programma.percorso() / "Esempi");
        if (c.cartella == Cartella::File) programma.scrivi("Esempi", "");
        ImpostaCartellaProgramma(programma.str());
        // The path comes back with a final separator, and empty when "Esempi" is missing or is a
        // file. Main then falls back to the documents folder, here the temporary home, which has
        // no Documents folder.
        EXPECT_EQ(CartellaEsempi(), c.cartella == Cartella::Esempi ? esempi : std::string()) << c.riga;
        Main(c.riga, lettori);
        EXPECT_EQ(Mod.CartellaLavoro, c.atteso) << c.riga;
        // The job's own files go beside its archive, or into the user's
        // documents, never among the examples.
        EXPECT_EQ(CartellaDelLavoro(), c.atteso == esempi ? home.str() : c.atteso) << c.riga;
    }
}

// A project archive reader that brings one beam, the stratigraphy archive
// "prova.str" and metres as length unit, and ends with the given outcome.
class ArchivioTest : public AvvioTest {
protected:
    // Call it after SetUp. The outcome and the state are captured by value, because the reader
    // runs later, inside Main, when the arguments of this call no longer exist.
    void Archivio(Esito esito, std::string stato) {
        lettori.LeggiArchivioBin = [this, esito, stato](const std::string& p, std::string& s) {
            chiamate.push_back("LeggiArchivioBin:" + p);
            s = stato;
            // The job and the settings are changed before the outcome is returned, even when it is
            // an error. The failure tests rely on this: they check that the start-up undoes what a
            // reader had already loaded.
            AggiungiElemento("TRV");
            Mod.NomeArchivioStratigrafie = "prova.str";
            Imp.IndiceUnitaLunghezza = 0;
            return esito;
        };
        Serv().Bordi = [this] { chiamate.push_back("Bordi"); };
    }
};

TEST_F(ArchivioTest, ArchivioLettoComeSiDeve) {
    for (const char* stato : {"", "Ho superato i dati"}) {
        SetUp();
        Archivio(Esito::Ok(), stato);
        const StatoAvvio s = Main("\"C:\\x\\a.vtr\"", lettori);
        EXPECT_TRUE(s.ok()) << stato;
        // The reader gets the path with forward slashes, while the job name checked below keeps
        // the backslashes as typed. Bordi runs after the reading and before the window opens.
        EXPECT_EQ(chiamate, (std::vector<std::string>{"LeggiArchivioBin:C:/x/a.vtr", "Bordi", "FrmMain"})) << stato;
        EXPECT_EQ(Mod.NomeLavoro, "C:\\x\\a.vtr");
        EXPECT_EQ(Mod.TitoloLavoro, "a.vtr");
        EXPECT_EQ(Mod.CartellaArchivioStratigrafie, "a.vtr");
        EXPECT_EQ(Mod.CartellaLavoro, "C:\\x\\");
        EXPECT_EQ(CartellaDelLavoro(), "C:\\x\\");
        EXPECT_EQ(Mod.PercorsoStraGeo, "");
        EXPECT_EQ(Mod.DatiCaricati, 1);
        EXPECT_EQ(titolo, "File:  [ a.vtr ]");
        // The beam added by the reader is counted, so the element lists were rebuilt after the
        // reading. In the same way the factor 0.01 follows from the length unit index 0 that the
        // archive brought, not from the user's setting.
        EXPECT_EQ(Mod.NumeroElementiSup, 1);
        EXPECT_FLOAT_EQ(Imp.FattoreUnitaLunghezza, 0.01f);
        EXPECT_FLOAT_EQ(Imp.FattoreUnitaForza, 1.0f);
        // The stratigraphy archive "prova.str" appears without its extension and behind an arrow.
        EXPECT_EQ(Mod.NomeDatabaseTerreni, "==> prova");
        EXPECT_EQ(Mod.TitoloDatabaseTerreni, "==> prova");
        EXPECT_TRUE(registro.messaggi.empty()) << stato;
    }
}

TEST_F(ArchivioTest, EstensioneVtrSenzaMaiuscole) {
    Archivio(Esito::Ok(), "");
    Main("/jobs/B.VTR", lettori);
    ASSERT_FALSE(chiamate.empty());
    EXPECT_EQ(chiamate.front(), "LeggiArchivioBin:/jobs/B.VTR");
    EXPECT_EQ(Mod.CartellaLavoro, "/jobs/");
}

// An older archive is converted: the lists are rebuilt as after any other
// archive and the conversion message is shown.
TEST_F(ArchivioTest, ArchivioPrecedenteConvertito) {
    // The outcome is good and only the state text marks the older format, so the job counts as
    // loaded and the single message is a warning, not an error.
    Archivio(Esito::Ok(), kNonCompatibile);
    const StatoAvvio s = Main("/jobs/old.vtr", lettori);
    EXPECT_TRUE(s.ok());
    EXPECT_EQ(Mod.DatiCaricati, 1);
    EXPECT_EQ(Mod.TitoloLavoro, "old.vtr");
    EXPECT_EQ(Mod.NumeroElementiSup, 1);
    EXPECT_EQ(Mod.NumeroMacroElementi, 1);
    EXPECT_EQ(titolo, "File:  [ old.vtr ]");
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo,
              "Archivio realizzato con una VERSIONE PRECEDENTE!\r\r"
              "I dati relativi al modello sono stati convertiti, ma tutte le\r"
              "elaborazioni eventualmente effettuate andranno perse.\r");
    EXPECT_EQ(registro.messaggi[0].titolo, "Attenzione!");
    EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
    EXPECT_EQ(chiamate.back(), "FrmMain");
}

// An archive that cannot be read (a later version, a damaged file, no
// reader) is reported with its file and leaves no job loaded: nothing of it
// is shown as converted or saved over it.
TEST_F(ArchivioTest, ArchivioNonLettoNonRisultaCaricato) {
    // lettore tells whether a reader is installed at all; when it is false, the outcome and the
    // state of the case are not used. The states differ on purpose: whatever the text says, the
    // error outcome decides.
    struct Caso {
        const char* nome;
        bool lettore;
        Esito esito;
        std::string stato;
    };
    const Caso casi[] = {
        {"later version", true, Esito::Errore("/jobs/a.vtr: versione 21 non gestita (al massimo 20)"), kNonCompatibile},
        {"damaged end", true, Esito::Errore("/jobs/a.vtr, riga 812: fine del file inattesa"), "Ho superato i dati"},
        {"message without the file", true, Esito::Errore("fine del file inattesa"), ""},
        {"no reader", false, Esito::Ok(), ""},
    };
    for (const auto& c : casi) {
        SetUp();
        if (c.lettore) Archivio(c.esito, c.stato);
        // Archivio is skipped in the case without a reader, so the service is given here for all
        // the cases.
        Serv().Bordi = [this] { chiamate.push_back("Bordi"); };
        const StatoAvvio s = Main("/jobs/a.vtr", lettori);
        EXPECT_FALSE(s.ok()) << c.nome;
        // A failed archive does not end the program: the window still opens, with an empty
        // untitled job.
        EXPECT_FALSE(s.terminato) << c.nome;
        ASSERT_EQ(s.errori.size(), 1u) << c.nome;
        // The file must be named even when the reader's own message does not mention it, as in the
        // third case, and when there was no reader to give a message.
        EXPECT_NE(s.errori[0].find("a.vtr"), std::string::npos) << c.nome << ": " << s.errori[0];
        ASSERT_EQ(registro.messaggi.size(), 1u) << c.nome;
        EXPECT_EQ(registro.messaggi[0].testo, s.errori[0]) << c.nome;
        EXPECT_FALSE(Messaggio("convertiti")) << c.nome;
        EXPECT_EQ(Mod.DatiCaricati, 0) << c.nome;
        EXPECT_EQ(Mod.TitoloLavoro, "Anonimo") << c.nome;
        EXPECT_EQ(Mod.NumElementi, 0) << c.nome;
        EXPECT_EQ(Mod.NumeroElementiSup, 0) << c.nome;
        EXPECT_EQ(Mod.NomeDatabaseTerreni, "Anonimo") << c.nome;
        // The user's settings come back in place of the archive's.
        EXPECT_EQ(Imp.IndiceUnitaLunghezza, 1) << c.nome;
        EXPECT_EQ(titolo, "") << c.nome;
        EXPECT_EQ(s.finestra, FinestraIniziale::Principale) << c.nome;
        EXPECT_EQ(chiamate.back(), "FrmMain") << c.nome;
        // The caption the window sets names the archive that was not read.
        ASSERT_EQ(FileNonLettiPerIntero().size(), 1u) << c.nome;
        EXPECT_EQ(FileNonLettiPerIntero()[0].messaggio, s.errori[0]) << c.nome;
        EXPECT_EQ(TestoTitoloFinestra(), "File:  [ Anonimo ] - caricamento incompleto: a.vtr") << c.nome;
    }
}

// An archive that another Vantora program holds is not opened at all: no
// reader runs, the message says it was not opened, and the window is the
// untitled one, nothing named as loaded in part (nothing of it was read).
TEST_F(ArchivioTest, ArchivioTenutoNonAperto) {
    Archivio(Esito::Ok(), "");
    // Answering false stands for an archive held by another program. The request is logged with
    // its path, so the exact comparison below also proves that neither the reader nor Bordi ran.
    lettori.PrendiArchivio = [this](const std::string& p) {
        chiamate.push_back("PrendiArchivio:" + p);
        return false;
    };
    const StatoAvvio s = Main("/jobs/a.vtr", lettori);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.terminato);
    EXPECT_EQ(chiamate, (std::vector<std::string>{"PrendiArchivio:/jobs/a.vtr", "FrmMain"}));
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo, TestoArchivioOccupatoApertura("/jobs/a.vtr"));
    EXPECT_NE(registro.messaggi[0].testo.find("non \xC3\xA8 stato aperto"), std::string::npos);
    EXPECT_EQ(Mod.DatiCaricati, 0);
    EXPECT_EQ(Mod.NumElementi, 0);
    EXPECT_TRUE(FileNonLettiPerIntero().empty());
    EXPECT_EQ(TestoTitoloFinestra(), "File:  [ Anonimo ]");
}

// --- Launch modes ---------------------------------------------------------------

class ModiTest : public AvvioTest {
protected:
    // The folder follows the "name_data/geo/" pattern, which gives the job name "J". It comes into
    // being when File writes into it; a test that calls no File works on a folder that is not
    // there.
    std::string Cartella() const { return scambio.str() + "/J_data/geo/"; }
    // The content is a dummy, because the readers are replaced in these tests. What counts is that
    // the file exists and how its name is written.
    void File(const std::string& nome) const { scambio.scrivi("J_data/geo/" + nome, "x"); }
    CartellaTemporanea scambio;
};

TEST_F(ModiTest, StraGeoMaiuscoloLettoSoloNelModo1) {
    File("STRA.GEO");
    ServiziScambio();
    StatoAvvio s = Main("inter_stra" + Cartella(), lettori);
    EXPECT_EQ(Mod.NomeStraGeoTrovato, "STRA.GEO");
    EXPECT_EQ(chiamate, (std::vector<std::string>{"LeggiStraGeo:" + Cartella() + "STRA.GEO", "Frm_Strat"}));
    EXPECT_EQ(s.finestra, FinestraIniziale::EditorStratigrafie);
    EXPECT_TRUE(s.ok());

    // Mode 2 goes on without stratigraphies.
    SetUp();
    // SetUp emptied the readers but left the exchange folder alone, so STRA.GEO is still there.
    // Its name in capitals is not accepted in this mode and LeggiStraGeo is not called.
    ServiziScambio();
    s = Main("inter_wink" + Cartella(), lettori);
    EXPECT_EQ(Mod.DatiCaricati, 0);
    EXPECT_EQ(chiamate,
              (std::vector<std::string>{"LeggiGeotGeometria:" + Cartella() + "geot.geo", "FrmMain"}));
    EXPECT_TRUE(s.ok());

    // Modes 3 and 4 end.
    for (const char* chiave : {"inter_geot", "inter_winkiter"}) {
        SetUp();
        ServiziScambio();
        s = Main(chiave + Cartella(), lettori);
        EXPECT_TRUE(s.terminato) << chiave;
        EXPECT_EQ(s.finestra, FinestraIniziale::Nessuna) << chiave;
        // The missing stratigraphies are noticed before any reader runs, so a launch that cannot
        // go on leaves the log empty.
        EXPECT_TRUE(chiamate.empty()) << chiave;
        ASSERT_EQ(registro.messaggi.size(), 1u) << chiave;
        EXPECT_EQ(registro.messaggi[0].testo,
                  "Non è presente nessuna stratigrafia da associare agli elementi!\r"
                  "Tornare al contesto ''Introduzione dati'' ed eseguire in comando ''Definizione terreno''.")
            << chiave;
        EXPECT_EQ(registro.messaggi[0].titolo, "Attenzione!");
        EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
    }
}

TEST_F(ModiTest, Modo1SenzaStraGeoApreLEditorVuoto) {
    ServiziScambio();
    const StatoAvvio s = Main("inter_stra" + Cartella(), lettori);
    // The editor opens without a call to LeggiStraGeo: a missing file is a normal start in this
    // mode and gives neither an error nor a message.
    EXPECT_EQ(chiamate, std::vector<std::string>{"Frm_Strat"});
    EXPECT_EQ(Mod.NomeStraGeoTrovato, "");
    EXPECT_EQ(Mod.NomeArchivioStratigrafie, "Anonimo");
    EXPECT_EQ(Mod.NomeDatabaseTerreni, "Anonimo");
    EXPECT_TRUE(s.ok());
}

TEST_F(ModiTest, Modi3E4LeggonoNellOrdine) {
    File("stra.geo");
    File("GEOT.GEO");
    File("risu.geo");
    struct Caso {
        const char* chiave;
        Integer modo;
        const char* ultimo;
    };
    // The two modes share the first two readings and then part: mode 3 prepares the pile sections,
    // mode 4 reads the earlier results instead. The full comparison of the log shows that neither
    // does the other's step. GEOT.GEO in capitals is accepted here and passed on as found.
    const Caso casi[] = {{"inter_geot", 3, "InizializzaSezioniPali:1"}, {"inter_winkiter", 4, "LeggiRisuGeo"}};
    for (const auto& c : casi) {
        SetUp();
        ServiziScambio();
        const StatoAvvio s = Main(c.chiave + Cartella(), lettori);
        EXPECT_TRUE(s.ok()) << c.chiave;
        EXPECT_EQ(Mod.ModoInterazione, c.modo);
        EXPECT_EQ(Mod.DatiCaricati, 1);
        EXPECT_EQ(chiamate, (std::vector<std::string>{"LeggiStraGeo:" + Cartella() + "stra.geo",
                                                       "LeggiGeot:" + Cartella() + "GEOT.GEO", c.ultimo, "FrmMain"}))
            << c.chiave;
        EXPECT_EQ(Mod.NumeroElementiPali, 1);
        EXPECT_TRUE(registro.messaggi.empty());
    }
}

// A folder that another Vantora process holds ends the start-up before any
// reader runs, in every launch mode, naming the folder.
TEST_F(ModiTest, CartellaTenutaDaUnAltroProcesso) {
    File("stra.geo");
    File("geot.geo");
    File("RISU.GEO");
    const std::pair<const char*, Integer> chiavi[] = {
        {"inter_stra", 1}, {"inter_wink", 2}, {"inter_geot", 3}, {"inter_winkiter", 4}};
    for (const auto& [chiave, modo] : chiavi) {
        SetUp();
        ServiziScambio();
        // Answering false stands for a folder held elsewhere. Since the readers are all present
        // and recording, a log with this one entry proves that the start-up stopped before using
        // them.
        lettori.PrendiCartella = [this](const std::string& cartella) {
            chiamate.push_back("PrendiCartella:" + cartella);
            return false;
        };
        const StatoAvvio s = Main(chiave + Cartella(), lettori);
        EXPECT_TRUE(s.terminato) << chiave;
        EXPECT_EQ(s.finestra, FinestraIniziale::Nessuna) << chiave;
        EXPECT_EQ(chiamate, std::vector<std::string>{"PrendiCartella:" + Cartella()}) << chiave;
        EXPECT_EQ(Mod.ModoInterazione, modo);
        EXPECT_EQ(Mod.DatiCaricati, 0);
        ASSERT_EQ(registro.messaggi.size(), 1u) << chiave;
        EXPECT_EQ(registro.messaggi[0].testo,
                  "La cartella di scambio " + Cartella() +
                      " è già in uso da un altro programma Vantora: nessun dato è stato letto.\rChiudere l'altro "
                      "programma o attendere che termini, poi ripetere l'avvio.")
            << chiave;
        EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
    }
}

TEST_F(ModiTest, Modo2ElementiOGusciPlatea) {
    File("stra.geo");
    struct Caso {
        const char* nome;
        Long elementi;
        Long gusci;
        bool finestra;
    };
    // Mode 2 accepts a job with no elements as long as it has mat shells; only when both counts
    // are 0 does the start-up end.
    const Caso casi[] = {
        {"elements", 2, 0, true},
        {"mat shells only", 0, 3, true},
        {"nothing", 0, 0, false},
    };
    for (const auto& c : casi) {
        SetUp();
        ServiziScambio();
        lettori.LeggiGeotGeometria = [&](const std::string&) {
            for (Long i = 0; i < c.elementi; ++i) AggiungiElemento("PLN");
            Mod.NumGusciPlatee = c.gusci;
            // The reader leaves 4 load combinations of each kind. Mode 2 works on the geometry
            // alone, so the start-up must bring both counts back to 0.
            Mod.NumCmbValidePortanza = 4;
            Mod.NumCmbCedimenti = 4;
            return Esito::Ok();
        };
        const StatoAvvio s = Main("inter_wink" + Cartella(), lettori);
        EXPECT_EQ(Mod.ModoInterazione, 2);
        EXPECT_EQ(Mod.DatiCaricati, 1) << c.nome;
        EXPECT_EQ(Mod.NumCmbValidePortanza, 0) << c.nome;
        EXPECT_EQ(Mod.NumCmbCedimenti, 0) << c.nome;
        EXPECT_EQ(Mod.NumeroMacroElementi, c.elementi) << c.nome;
        if (c.finestra) {
            EXPECT_TRUE(s.ok()) << c.nome;
            EXPECT_EQ(chiamate.back(), "FrmMain") << c.nome;
        } else {
            EXPECT_TRUE(s.terminato) << c.nome;
            // This test's geometry reader does not log itself, so the last entry is the reading of
            // stra.geo, with no window after it.
            EXPECT_EQ(chiamate.back(), "LeggiStraGeo:" + Cartella() + "stra.geo") << c.nome;
            ASSERT_EQ(registro.messaggi.size(), 1u);
            EXPECT_EQ(registro.messaggi[0].testo, "Non è presente nessun elemento!\rControllare i dati di input.");
            EXPECT_EQ(registro.messaggi[0].titolo, "Attenzione!");
            EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
        }
    }
}

// A failing step is reported (its file and line) and kept; the next step runs.
TEST_F(ModiTest, PassoFallitoRiportatoEAvvioProsegue) {
    File("stra.geo");
    ServiziScambio();
    lettori.LeggiGeot = [this](const std::string& p) {
        chiamate.push_back("LeggiGeot:" + p);
        return Esito::Errore(p + ", riga 12: numero non valido");
    };
    StatoAvvio s = Main("inter_geot" + Cartella(), lettori);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.terminato);
    ASSERT_EQ(s.errori.size(), 1u);
    EXPECT_EQ(s.errori[0], Cartella() + "geot.geo, riga 12: numero non valido");
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo, s.errori[0]);
    EXPECT_EQ(chiamate.back(), "FrmMain");
    // The step after the failed reading still ran, and with 0 piles, because the failing reader
    // added none.
    EXPECT_EQ(chiamate[chiamate.size() - 2], "InizializzaSezioniPali:0");

    // A service that is not there is a failure too.
    SetUp();
    ServiziScambio();
    // An empty function is treated as a failed step and not called. Two are removed to show that
    // the first failure does not hide the second: each gives its own error, in the order of the
    // steps.
    lettori.LeggiGeot = nullptr;
    lettori.LeggiRisuGeo = nullptr;
    s = Main("inter_winkiter" + Cartella(), lettori);
    ASSERT_EQ(s.errori.size(), 2u);
    EXPECT_EQ(s.errori[0], "LeggiGeot: funzione non disponibile\r" + Cartella() + "geot.geo");
    EXPECT_EQ(s.errori[1].rfind("LeggiRisuGeo: funzione non disponibile", 0), 0u);
    EXPECT_EQ(chiamate.back(), "FrmMain");

    // A raised error is caught as well.
    SetUp();
    ServiziScambio();
    // The return type is written out because a lambda that only throws would be deduced as void
    // and would not fit the reader's type. The text of the exception ends up in the error, after
    // the name of the step.
    lettori.InizializzaSezioniPali = []() -> Esito { throw std::runtime_error("sezione 3 senza armatura"); };
    s = Main("inter_geot" + Cartella(), lettori);
    ASSERT_EQ(s.errori.size(), 1u);
    EXPECT_EQ(s.errori[0], "Errore in InizializzaSezioniPali: sezione 3 senza armatura");
    EXPECT_EQ(chiamate.back(), "FrmMain");
}

// Mode 4 without "RISU.GEO" (the previous pass wrote none): the reader still
// clears the means, and a warning names the missing file, its folder and
// what writes it, in the program's language. It is no failed read.
TEST_F(ModiTest, Modo4SenzaRisuGeoDiceCosaManca) {
    struct Caso {
        Integer inglese;
        const char* titolo;
        const char* manca;
        const char* scrive;
    };
    const Caso casi[] = {
        {0, "Attenzione!", "manca il file RISU.GEO", "scritto all'uscita dalla verifica geotecnica (inter_geot)"},
        {1, "Warning!", "holds no RISU.GEO file", "written on leaving the geotechnical check (inter_geot)"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.titolo);
        SetUp();
        File("stra.geo");
        File("geot.geo");
        ServiziScambio();
        // Written after SetUp and before Main, which reads the language. The Italian case writes
        // nothing, since Italian applies when the value is missing.
        if (c.inglese != 0) ImpostaValoreRegistroTipizzato(kChiaveStrutix, "Language", 4, std::int32_t{2});
        const StatoAvvio s = Main("inter_winkiter" + Cartella(), lettori);
        EXPECT_TRUE(s.ok());
        EXPECT_EQ(Mod.ModoInterazione, 4);
        ASSERT_GE(chiamate.size(), 2u);
        // The reader is called although the file is not there, and its good outcome leaves the
        // start-up without errors. The missing file shows up in the one warning checked below.
        EXPECT_EQ(chiamate[chiamate.size() - 2], "LeggiRisuGeo");
        EXPECT_EQ(chiamate.back(), "FrmMain");
        ASSERT_EQ(registro.messaggi.size(), 1u);
        const auto& m = registro.messaggi[0];
        EXPECT_EQ(m.titolo, c.titolo);
        EXPECT_EQ(m.icona, Icona::Avviso);
        EXPECT_NE(m.testo.find(c.manca), std::string::npos) << m.testo;
        EXPECT_NE(m.testo.find(c.scrive), std::string::npos) << m.testo;
        EXPECT_NE(m.testo.find(Cartella()), std::string::npos) << m.testo;
        EXPECT_EQ(m.testo.find("impossibile aprire"), std::string::npos) << m.testo;
        EXPECT_FALSE(LavoroIncompleto());
    }
}

// The stra.geo reader clears the job when it fails; modes 3 and 4 then end.
TEST_F(ModiTest, StraGeoIllegibileNeiModi3E4) {
    File("stra.geo");
    ServiziScambio();
    lettori.LeggiStraGeo = [](const std::string& p) { return Esito::Errore(p + ", riga 3: Stratigrafia non compatibile!"); };
    const StatoAvvio s = Main("inter_geot" + Cartella(), lettori);
    EXPECT_EQ(Mod.DatiCaricati, 0);
    EXPECT_TRUE(s.terminato);
    ASSERT_EQ(s.errori.size(), 1u);
    // Two messages for one error: the reader's failure comes first, then the warning that there
    // are no stratigraphies to work with. The second ends the launch but is not added to the error
    // list.
    EXPECT_EQ(registro.messaggi.size(), 2u);
    EXPECT_EQ(s.finestra, FinestraIniziale::Nessuna);
}

// Each launch file whose reader failed is remembered, by the name found and
// with the reader's message, and named in the caption; a "RISU.GEO" that is
// not there (the first pass of the iteration) is no failure, nor is a
// stratigraphy file left out in mode 2. The next start-up starts afresh.
TEST_F(ModiTest, FileNonLettiPerInteroRicordatiENelTitolo) {
    struct Caso {
        const char* nome;
        const char* chiave;
        std::vector<std::string> presenti;
        std::vector<std::string> falliti;  // readers that fail: "stra", "geot", "risu"
        std::vector<std::string> attesi;   // files remembered, in order
    };
    // The remembered name is the one found on disk, such as "GEOT.GEO" or "risu.geo", and the
    // default lower-case name when geot.geo is missing. A failing "risu" reader counts only if its
    // file is present. Where two files fail, they are listed in reading order.
    const Caso casi[] = {
        {"mode 3, whole", "inter_geot", {"stra.geo", "geot.geo"}, {}, {}},
        {"mode 3, geot cut", "inter_geot", {"stra.geo", "geot.geo"}, {"geot"}, {"geot.geo"}},
        {"mode 3, geot in capitals cut", "inter_geot", {"stra.geo", "GEOT.GEO"}, {"geot"}, {"GEOT.GEO"}},
        {"mode 3, geot missing", "inter_geot", {"stra.geo"}, {"geot"}, {"geot.geo"}},
        {"mode 4, geot cut", "inter_winkiter", {"stra.geo", "geot.geo", "RISU.GEO"}, {"geot"}, {"geot.geo"}},
        {"mode 4, RISU.GEO cut", "inter_winkiter", {"stra.geo", "geot.geo", "RISU.GEO"}, {"risu"}, {"RISU.GEO"}},
        {"mode 4, risu.geo cut", "inter_winkiter", {"stra.geo", "geot.geo", "risu.geo"}, {"risu"}, {"risu.geo"}},
        {"mode 4, both cut", "inter_winkiter", {"stra.geo", "geot.geo", "RISU.GEO"}, {"geot", "risu"},
         {"geot.geo", "RISU.GEO"}},
        {"mode 4, no RISU.GEO yet", "inter_winkiter", {"stra.geo", "geot.geo"}, {"risu"}, {}},
        {"mode 2, stra cut", "inter_wink", {"stra.geo", "geot.geo"}, {"stra"}, {"stra.geo"}},
        {"mode 2, stra and geot cut", "inter_wink", {"stra.geo", "geot.geo"}, {"stra", "geot"},
         {"stra.geo", "geot.geo"}},
        {"mode 2, no stra.geo", "inter_wink", {"geot.geo"}, {}, {}},
        {"mode 3, stra cut: the start-up ends", "inter_geot", {"stra.geo", "geot.geo"}, {"stra"}, {"stra.geo"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new folder for each case, so that files written for an earlier one cannot be found by
        // a case that expects them to be missing.
        CartellaTemporanea cartella;
        const std::string geo = cartella.str() + "/J_data/geo/";
        for (const auto& f : c.presenti) cartella.scrivi("J_data/geo/" + f, "x");
        SetUp();
        ServiziScambio();
        const auto fallisce = [&](const char* chi) {
            return std::find(c.falliti.begin(), c.falliti.end(), chi) != c.falliti.end();
        };
        if (fallisce("stra"))
            lettori.LeggiStraGeo = [](const std::string& p) {
                // The loaded flag is cleared as part of the failure, so mode 3 finds no
                // stratigraphies and ends, while mode 2 carries on with geot.geo.
                Mod.DatiCaricati = 0;
                return Esito::ErroreMostrato(p + ", riga 40: Stratigrafia non compatibile!");
            };
        // One function serves both geot readers, so a case works alike in modes 2, 3 and 4. It
        // refers to the current case and is good only within this turn of the loop; SetUp drops it
        // before the next Main.
        const auto geot = [&](const std::string& p) {
            if (fallisce("geot")) return Esito::Errore("Errore di lettura del file " + p + ", riga 200: fine del file");
            AggiungiElemento("PAL");
            return Esito::Ok();
        };
        lettori.LeggiGeot = geot;
        lettori.LeggiGeotGeometria = geot;
        if (fallisce("risu")) lettori.LeggiRisuGeo = [] { return Esito::Errore("RISU.GEO, riga 3: fine del file"); };

        const StatoAvvio s = Main(c.chiave + geo, lettori);
        std::vector<std::string> nomi;
        for (const FileNonLetto& f : FileNonLettiPerIntero()) {
            // Each remembered message must also be among the reported errors, word for word. The
            // line number in it shows that it is the reader's own text and not a general one.
            nomi.push_back(f.file);
            // The reader's message, as the start-up reported it.
            EXPECT_NE(std::find(s.errori.begin(), s.errori.end(), f.messaggio), s.errori.end()) << f.messaggio;
            EXPECT_NE(f.messaggio.find("riga "), std::string::npos) << f.messaggio;
        }
        EXPECT_EQ(nomi, c.attesi);
        EXPECT_EQ(LavoroIncompleto(), !c.attesi.empty());

        std::string elenco;
        // Joins the names with a comma and a blank, with none before the first: "geot.geo" and
        // "RISU.GEO" give "geot.geo, RISU.GEO".
        for (const auto& n : c.attesi) elenco += (elenco.empty() ? "" : ", ") + n;
        // A fixed title makes the expected caption the same for all the cases, whatever title the
        // launch left. The caption is built anew at each call, so changing the language below is
        // enough to get the other wording.
        Mod.TitoloLavoro = "J";
        const std::string intero = "File:  [ J ]";
        EXPECT_EQ(TestoTitoloFinestra(), c.attesi.empty() ? intero : intero + " - caricamento incompleto: " + elenco);
        Mod.LinguaInglese = 1;
        EXPECT_EQ(TestoTitoloFinestra(), c.attesi.empty() ? intero : intero + " - incomplete load: " + elenco);
        Mod.LinguaInglese = 0;
    }

    // A whole start-up after one loaded in part; an archive opened afterwards
    // makes the job whole as well.
    File("stra.geo");
    File("geot.geo");
    SetUp();
    ServiziScambio();
    lettori.LeggiGeot = [](const std::string& p) { return Esito::Errore(p + ", riga 200: fine del file"); };
    (void)Main("inter_geot" + Cartella(), lettori);
    ASSERT_TRUE(LavoroIncompleto());
    // What opening an archive does is represented by this one call, which forgets the files
    // remembered by the start-up.
    LavoroIntegro();
    EXPECT_FALSE(LavoroIncompleto());
    (void)Main("inter_geot" + Cartella(), lettori);
    ASSERT_TRUE(LavoroIncompleto());
    // This time LavoroIntegro is not called: a new start with working readers must be enough to
    // lose the earlier record.
    SetUp();
    ServiziScambio();
    EXPECT_TRUE(Main("inter_geot" + Cartella(), lettori).ok());
    EXPECT_FALSE(LavoroIncompleto());
}

// Mode 1 edits the stratigraphies on their own: a "stra.geo" it could not
// read leaves an empty editor, not a job loaded in part.
TEST_F(ModiTest, Modo1NonRicordaFileNonLetti) {
    File("stra.geo");
    ServiziScambio();
    // The reader fails just as in the other modes, and only the mode makes the difference: nothing
    // is remembered, so the caption will not speak of an incomplete load.
    lettori.LeggiStraGeo = [](const std::string& p) { return Esito::ErroreMostrato(p + ", riga 3: non valido"); };
    (void)Main("inter_stra" + Cartella(), lettori);
    EXPECT_FALSE(LavoroIncompleto());
}

}  // namespace
}  // namespace vantora
