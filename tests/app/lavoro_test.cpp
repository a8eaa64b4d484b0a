/*
 * Opens archives through CaricaLavoro and checks what becomes of the project held in the global
 * Mod. The fixture replaces the file dialog and the message box with scripted ones and makes the
 * title, border and view callbacks append to one list, so that a test can check which ran and in
 * what order. A test queues the dialog's answer, makes the call, then reads the outcome, Mod, the
 * messages and that list. Tests that need a project call ApriCompleto first, then store the
 * element count before AttendiModelloIntatto compares the model with it.
 */
#include "app/lavoro.h"
#include "core/cartella_lavoro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "archive/archive_outcome.h"
#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "app/startup.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the "\r\n" line ends, which Guasta and the cut of "geot.geo" search for. A
// file that cannot be opened gives "".
std::string LeggiFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Without VANTORA_TEST_DATA the path is relative to the directory the tests run in.
std::string ArchivioCompleto() {
    const char* dati = std::getenv("VANTORA_TEST_DATA");
    return LeggiFile(fs::path(dati ? dati : ".") / "archive" / "v20_completo.vtr");
}

// The archive text with line `marca` + `passo` replaced (or, with
// `tronca`, the text cut there).
std::string Guasta(const std::string& testo, const std::string& marca, std::size_t passo, const char* riga,
                   bool tronca = false) {
    // The line end is part of the search, so "VERSIONE 20" is not found in a line that goes on
    // after it, such as "VERSIONE 200".
    std::size_t p = testo.find(marca + "\r\n");
    // Each pass moves to the start of the next line: 0 stays on the marker line itself, 3 stops at
    // the third line below it.
    for (std::size_t i = 0; i < passo && p != std::string::npos; ++i) p = testo.find("\r\n", p) + 2;
    EXPECT_NE(p, std::string::npos) << marca;
    // The text kept ends just after a line end, so the damage is missing lines and not half a
    // line.
    if (tronca) return testo.substr(0, p);
    // Only the characters up to the line end are replaced. The "\r\n" stays, so the number of
    // lines and the position of those after it do not change.
    const std::size_t fine = testo.find("\r\n", p);
    return testo.substr(0, p) + riga + testo.substr(fine);
}

// Mod, Serv() and the message and dialog hooks are global, so every test starts from fresh values
// and leaves none of the fixture's own objects behind.
class Apertura : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        // The services are connected before the recorders are assigned, so that the recorders are
        // what stays in place for the tests.
        CollegaTuttiServizi();
        Serv().Bordi = [this] { chiamate.push_back("Bordi"); };
        Serv().ImpostaTitoloFinestra = [this](const std::string& t) { chiamate.push_back("Titolo " + t); };
        vista.VistaEstesa = [this] { chiamate.push_back("VistaEstesa"); };
        // The hooks receive the addresses of fixture members, which is why TearDown has to take
        // them back before those members are destroyed.
        ImpostaMessaggi(&registro);
        ImpostaSceltaFile(&scelta);
        Mod.TitoloLavoro = "Anonimo";
        // A folder unlike the temporary one, so a test can tell whether an open moved the working
        // folder or left it alone.
        Mod.CartellaLavoro = "/documenti/";
        completo = d.scrivi("Ponte.vtr", ArchivioCompleto()).string();
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        ImpostaSceltaFile(nullptr);
        // The lambdas set in SetUp capture this; replacing the whole object drops them before the
        // fixture goes away.
        Serv() = Servizi{};
    }
    // Opens the complete archive as the project in memory.
    void ApriCompleto() {
        // Goes through the real open and not through direct assignments, so the model holds what
        // the archive reader puts there. A failed ASSERT leaves only this helper, not the test
        // that called it.
        scelta.risposte = {completo};
        ASSERT_EQ(CaricaLavoro(vista), EsitoApertura::Aperto);
        // Nonzero references make both outcomes visible: a refused or cancelled open must keep 3
        // and 2, one that drops the results must bring them to 0.
        Mod.RiferimentoProprieta = 3;
        Mod.RiferimentoPalo = 2;
        // Forgets the traces of this first open, so the checks that follow see only the calls and
        // messages of the second.
        chiamate.clear();
        registro.messaggi.clear();
    }
    // Expects the state ApriCompleto left, with elementi set by the test beforehand, since its
    // default of 0 would not match a loaded model. Messages and the working folder are left to the
    // caller, because a refusal changes both.
    void AttendiModelloIntatto() {
        EXPECT_EQ(Mod.NomeLavoro, completo);
        EXPECT_EQ(Mod.TitoloLavoro, "Ponte.vtr");
        EXPECT_EQ(Mod.DatiCaricati, 1);
        EXPECT_EQ(Mod.FlagPortanzaSup, 1);
        EXPECT_EQ(Mod.FlagCedimentiPali, 1);
        EXPECT_EQ(Mod.RiferimentoProprieta, 3);
        EXPECT_EQ(Mod.RiferimentoPalo, 2);
        EXPECT_EQ(Mod.NumElementi, elementi);
        EXPECT_TRUE(chiamate.empty());
    }

    RegistroMessaggi registro;
    // Holds the answers to give and the requests received. An answer serves once, and with none
    // left the dialog counts as cancelled, which the cancel test relies on.
    SceltaFileScritta scelta;
    test::CartellaTemporanea d;
    VistaLavoro vista;
    // Title, border and view calls share this list, so their relative order can be checked too.
    std::vector<std::string> chiamate;
    std::string completo;
    Long elementi = 0;
};

TEST_F(Apertura, OpenTakesTheProjectAndItsName) {
    scelta.risposte = {completo};
    EXPECT_EQ(CaricaLavoro(vista), EsitoApertura::Aperto);
    ASSERT_EQ(scelta.richieste.size(), 1u);
    const RichiestaFile& r = scelta.richieste[0];
    EXPECT_FALSE(r.salva);
    EXPECT_EQ(r.titolo, "Apri");
    EXPECT_EQ(r.filtro, "File dati (*.vtr)|*.vtr");
    // The dialog starts in the working folder that was set before the open; the chosen file's
    // folder takes its place only afterwards.
    EXPECT_EQ(r.cartellaIniziale, "/documenti/");
    EXPECT_EQ(r.nomeFile, "");
    EXPECT_EQ(r.estensionePredefinita, "vtr");
    EXPECT_TRUE(r.fileDeveEsistere);
    EXPECT_EQ(Mod.NomeLavoro, completo) << "case kept";
    EXPECT_EQ(Mod.TitoloLavoro, "Ponte.vtr");
    // The folder is stored with its closing slash, and after a successful open the working folder
    // and the job's folder are the same.
    EXPECT_EQ(Mod.CartellaLavoro, d.str() + "/");
    EXPECT_EQ(CartellaDelLavoro(), d.str() + "/");
    EXPECT_EQ(Mod.DatiCaricati, 1);
    EXPECT_TRUE(Mod.PercorsoStraGeo.empty());
    EXPECT_EQ(Mod.FlagWinklerSup, 1) << "the archive's flags";
    EXPECT_GT(Mod.NumElementi, 0);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(Mod.NomeDatabaseTerreni.rfind("==> ", 0), 0u);
    EXPECT_EQ(Mod.TitoloDatabaseTerreni, Mod.NomeDatabaseTerreni);
    EXPECT_TRUE(registro.messaggi.empty());
    // The order matters here: the title is set first, then the borders, and the extended view
    // comes last.
    ASSERT_EQ(chiamate.size(), 3u);
    EXPECT_EQ(chiamate[0].rfind("Titolo ", 0), 0u);
    EXPECT_NE(chiamate[0].find("Ponte.vtr"), std::string::npos);
    EXPECT_EQ(chiamate[1], "Bordi");
    EXPECT_EQ(chiamate[2], "VistaEstesa");
}

TEST_F(Apertura, CancelledDialogChangesNothing) {
    // Untitled: nothing opened, AnnullaOperazione -1.
    Mod.AnnullaOperazione = 0;
    // No answer is queued, so the dialog is cancelled. Without a project the flag goes from 0 to
    // -1.
    EXPECT_EQ(CaricaLavoro(vista), EsitoApertura::Annullato);
    EXPECT_EQ(Mod.AnnullaOperazione, -1);
    EXPECT_EQ(Mod.CartellaLavoro, "/documenti/");
    EXPECT_TRUE(chiamate.empty());
    EXPECT_TRUE(registro.messaggi.empty());

    // With a project: its results, flags and references stay.
    ApriCompleto();
    elementi = Mod.NumElementi;
    // Set to 0 again, because the first half left -1: the same cancel with a project open must not
    // raise the flag.
    Mod.AnnullaOperazione = 0;
    EXPECT_EQ(CaricaLavoro(vista), EsitoApertura::Annullato);
    EXPECT_EQ(Mod.AnnullaOperazione, 0);
    AttendiModelloIntatto();
    EXPECT_TRUE(registro.messaggi.empty());
}

// Each case is refused on top of the same open project, so the project must survive all six
// refusals in a row.
TEST_F(Apertura, RefusedArchivesKeepTheProjectAndItsName) {
    ApriCompleto();
    elementi = Mod.NumElementi;
    // Taken before the loop, because the first refusal already moves Mod.CartellaLavoro to "altra"
    // while the job's own folder must stay where it was.
    const std::string cartellaDelLavoro = CartellaDelLavoro();
    ASSERT_EQ(cartellaDelLavoro, d.str() + "/");
    const std::string testo = ArchivioCompleto();
    struct Caso {
        const char* nome;
        std::string file;
        std::string contenuto;
        // True when the message must contain the path of the file; the two refusals for the
        // extension show the fixed text of TestoDatiCorrotti instead.
        bool nominaFile;
    };
    // The first two cases hold the complete, readable text, so only the file name can cause the
    // refusal: ".VTR" is refused as ".txt" is, since the extension is compared with its case. The
    // others have a good name and damaged, empty or newer content.
    const std::vector<Caso> casi = {
        {"extension in capitals", "Altro.VTR", testo, false},
        {"other extension", "Altro.txt", testo, false},
        {"cut inside the elements", "Tronco.vtr", Guasta(testo, "SALVATAGGIO DATI ELEMENTI Inizio", 40, "", true),
         true},
        {"cut inside the mat nodes", "Nodi.vtr", Guasta(testo, "Nodi platee inizio", 3, "", true), true},
        {"not an archive", "Vuoto.vtr", "", true},
        {"later version", "Nuovo.vtr", Guasta(testo, "VERSIONE 20", 0, "VERSIONE 21"), true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        registro.messaggi.clear();
        // A subfolder apart from the project's, so the working folder and the job's folder can
        // differ. On later passes it exists already, which create_directories accepts.
        fs::create_directories(d.percorso() / "altra");
        const std::string p = d.scrivi("altra/" + c.file, c.contenuto).string();
        scelta.risposte = {p};
        EXPECT_EQ(CaricaLavoro(vista), EsitoApertura::Rifiutato);
        AttendiModelloIntatto();
        EXPECT_EQ(Mod.CartellaLavoro, d.str() + "/altra/") << "only the working folder follows the choice";
        EXPECT_EQ(CartellaDelLavoro(), cartellaDelLavoro) << "the job's files stay beside the job";
        ASSERT_EQ(registro.messaggi.size(), 1u);
        const Messaggio& m = registro.messaggi[0];
        EXPECT_EQ(m.icona, Icona::Avviso);
        EXPECT_EQ(m.titolo, "Attenzione!");
        if (c.nominaFile) {
            EXPECT_NE(m.testo.find(p), std::string::npos) << m.testo;
        } else {
            EXPECT_EQ(m.testo, TestoDatiCorrotti());
        }
    }
    EXPECT_EQ(registro.messaggi.size(), 1u);
}

// Results that cannot be read are dropped with the model kept, and the
// message names the damage, the file and the line: never as an older
// archive.
TEST_F(Apertura, DamagedResultsAreDroppedWithTheDamageNamed) {
    // A project is open first, so the references start at 3 and 2 and their return to 0 further
    // down means something.
    ApriCompleto();
    // Selects the English wording, which the expected "Damaged archive: " and "Warning!" depend
    // on.
    Mod.LinguaInglese = 1;
    const std::string p = d.scrivi("Guasto.vtr", Guasta(ArchivioCompleto(), "RISULTATI WINKLER SUP Inizio", 2, "x.y"))
                              .string();
    scelta.risposte = {p};
    EXPECT_EQ(CaricaLavoro(vista), EsitoApertura::RisultatiScartati);
    EXPECT_EQ(Mod.NomeLavoro, p);
    EXPECT_EQ(Mod.TitoloLavoro, "Guasto.vtr");
    // The damage sits in the Winkler block alone, yet the pile capacity flag must be 0 as well:
    // results are dropped together, not block by block.
    EXPECT_EQ(Mod.FlagWinklerSup, 0);
    EXPECT_EQ(Mod.FlagPortanzaPali, 0);
    EXPECT_EQ(Mod.RiferimentoProprieta, 0);
    EXPECT_EQ(Mod.RiferimentoPalo, 0);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    const std::string& testo = registro.messaggi[0].testo;
    EXPECT_EQ(testo.rfind("Damaged archive: ", 0), 0u) << testo;
    EXPECT_NE(testo.find(p + ", line "), std::string::npos) << "the reader names the file and the line: " << testo;
    EXPECT_NE(testo.find("Winkler results of the shallow foundations"), std::string::npos) << testo;
    EXPECT_EQ(testo.find("VERSIONE PRECEDENTE"), std::string::npos) << testo;
    EXPECT_EQ(registro.messaggi[0].titolo, "Warning!");
    // The model was taken in spite of the lost results, so the view is refreshed as after a full
    // open.
    EXPECT_EQ(chiamate.back(), "VistaEstesa");
}

// An archive that is truly older (an old binary one saved without its
// results) keeps the older-version message.
TEST_F(Apertura, OlderArchiveWarnsWithTheOlderVersionMessage) {
    ApriCompleto();
    // With English selected the title becomes "Warning!", while the text expected for an older
    // version stays Italian.
    Mod.LinguaInglese = 1;
    const char* dati = std::getenv("VANTORA_TEST_DATA");
    const fs::path v5 = fs::path(dati ? dati : "tests/data") / "archive" / "binary" / "v5_s2.vtr";
    const std::string p = (d.percorso() / "Vecchio.vtr").string();
    // The fixture is copied under a new name, so the title and folder come from the temporary
    // directory. copy_file throws when the source is missing, which fails the test at once.
    fs::copy_file(v5, p);
    scelta.risposte = {p};
    EXPECT_EQ(CaricaLavoro(vista), EsitoApertura::RisultatiScartati);
    EXPECT_EQ(Mod.TitoloLavoro, "Vecchio.vtr");
    // The fixture's piles weigh 9 daN/cm3: the values read outside their
    // range are named after it.
    const auto vecchio = std::find_if(registro.messaggi.begin(), registro.messaggi.end(), [](const Messaggio& m) {
        return m.testo.rfind("Archivio realizzato con una VERSIONE PRECEDENTE!", 0) == 0;
    });
    ASSERT_NE(vecchio, registro.messaggi.end());
    EXPECT_EQ(vecchio->testo,
              "Archivio realizzato con una VERSIONE PRECEDENTE!\r\rI dati relativi al modello sono stati convertiti, "
              "ma tutte le\relaborazioni eventualmente effettuate andranno perse.\r");
    EXPECT_EQ(vecchio->titolo, "Warning!");
    EXPECT_EQ(vecchio->icona, Icona::Avviso);
}

// A job that the start-up loaded in part (launch mode 3, "geot.geo" cut)
// stays so after a refused archive; an archive taken replaces it, and the
// job is whole again: the caption no longer says otherwise.
TEST_F(Apertura, AnArchiveTakenMakesAJobLoadedInPartWhole) {
    const char* dati = std::getenv("VANTORA_TEST_DATA");
    const fs::path esempio = fs::path(dati ? dati : ".") / ".." / ".." / "data" / "examples" / "Esempio_data" / "geo";
    fs::create_directories(d.percorso() / "J_data" / "geo");
    fs::copy_file(esempio / "stra.geo", d.percorso() / "J_data" / "geo" / "stra.geo");
    const std::string geot = LeggiFile(esempio / "geot.geo");
    std::size_t fine = 0;
    for (int riga = 0; riga < 200; ++riga) fine = geot.find("\r\n", fine) + 2;
    d.scrivi("J_data/geo/geot.geo", geot.substr(0, fine));
    // An empty function takes the place of the main window, so that Main can run inside the test.
    Serv().MostraFinestraPrincipale = [] {};
    (void)Main("inter_geot" + d.str() + "/J_data/geo/");
    ASSERT_TRUE(LavoroIncompleto());
    // The job's name "J" is the folder "J_data" without its ending, and the caption names the file
    // that was cut.
    EXPECT_EQ(TestoTitoloFinestra(), "File:  [ J ] - caricamento incompleto: geot.geo");

    fs::create_directories(d.percorso() / "altra");
    scelta.risposte = {d.scrivi("altra/Vuoto.vtr", "").string()};
    EXPECT_EQ(CaricaLavoro(vista), EsitoApertura::Rifiutato);
    EXPECT_TRUE(LavoroIncompleto());

    // Drops what the start-up and the refusal recorded, so that entry 0 is the caption of the open
    // that succeeds.
    chiamate.clear();
    scelta.risposte = {completo};
    EXPECT_EQ(CaricaLavoro(vista), EsitoApertura::Aperto);
    EXPECT_FALSE(LavoroIncompleto());
    ASSERT_FALSE(chiamate.empty());
    EXPECT_EQ(chiamate[0], "Titolo File:  [ Ponte.vtr ]");
}

// The question before an open: only with a job loaded; Cancel and a save
// that did not happen keep the job, No lets the open go on.
TEST_F(Apertura, QuestionBeforeOpeningOnlyWithAJobLoaded) {
    // Counts how often the save dialog is reached and always cancels it, which stands for a save
    // that did not happen.
    struct Dialogo : DialogoSalvaArchivio {
        int volte = 0;
        EsitoDialogoSalva DialogoSalva(std::string&) override {
            ++volte;
            return EsitoDialogoSalva::Annullato;
        }
    };
    Dialogo senzaLavoro;
    Mod.DatiCaricati = 0;
    EXPECT_TRUE(PrimaDiAprire(senzaLavoro));
    EXPECT_TRUE(registro.messaggi.empty());
    EXPECT_EQ(senzaLavoro.volte, 0);

    ApriCompleto();
    elementi = Mod.NumElementi;
    struct Caso {
        Risposta risposta;
        bool apre;
        int dialoghi;
    };
    // Only Yes reaches the save dialog, and since that is cancelled the open must not go on: {Si,
    // false, 1}.
    for (const Caso& c : {Caso{Risposta::Annulla, false, 0}, Caso{Risposta::No, true, 0},
                          Caso{Risposta::Si, false, 1}}) {
        registro.messaggi.clear();
        registro.risposte = {c.risposta};
        Dialogo dialogo;
        EXPECT_EQ(PrimaDiAprire(dialogo), c.apre) << int(c.risposta);
        EXPECT_EQ(dialogo.volte, c.dialoghi) << int(c.risposta);
        ASSERT_EQ(registro.messaggi.size(), 1u);
        EXPECT_EQ(registro.messaggi[0].testo, "Vuoi salvare prima di aprire un altro lavoro?");
        EXPECT_EQ(registro.messaggi[0].pulsanti, Pulsanti::SiNoAnnulla);
    }
    // Holds after the No answer too: the question itself unloads nothing, even when it lets the
    // open proceed.
    AttendiModelloIntatto();
}

}  // namespace
}  // namespace vantora
