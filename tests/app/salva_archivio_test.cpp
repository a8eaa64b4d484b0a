/*
 * Exercises the save dialog of a project, from the rewriting of "_data/geo" in a path to a whole
 * Save as through SalvaLavoro. The scripted file dialog supplies the chosen path, Mod.RigaComando
 * decides whether the advice about the results folder is asked, and the answer decides where the
 * file goes. Folders are created in a temporary directory, because the tests check on disk which
 * ones exist afterwards. The name passed to DialogoSalva is both the proposal and the result, and
 * it changes only when a file was chosen.
 */
#include "app/salva_archivio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "tests/archive/text_archive_support.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

namespace fs = std::filesystem;

// The match is on text, not on whole folder names: in "P_data/geotecnica" only "geo" is replaced
// and "tecnica" stays, giving "RisultatiGeotecnica". Every occurrence is replaced and keeps its
// own separator, while other capitals or a missing separator leave the path as it is.
TEST(DataGeo, ReplacedWithEitherSeparatorAndExactCase) {
    const struct {
        const char* in;
        const char* out;
    } casi[] = {
        {"C:\\Lavori\\Ponte_data\\geo", "C:\\Lavori\\Ponte_data\\RisultatiGeo"},
        {"/lavori/Ponte_data/geo", "/lavori/Ponte_data/RisultatiGeo"},
        {"/lavori/P_data/geotecnica", "/lavori/P_data/RisultatiGeotecnica"},
        {"/a_data/geo/b_data\\geo", "/a_data/RisultatiGeo/b_data\\RisultatiGeo"},
        {"/lavori/P_DATA/GEO", "/lavori/P_DATA/GEO"},
        {"/lavori/P_data/Geo", "/lavori/P_data/Geo"},
        {"/lavori/P_datageo", "/lavori/P_datageo"},
        {"", ""},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(SostituisciDataGeo(c.in), c.out) << c.in;
        // The two functions must agree: a path contains the pattern exactly when the replacement
        // changes it. The conversion to std::string makes this a comparison of text and not of
        // pointers.
        EXPECT_EQ(ContieneDataGeo(c.in), std::string(c.in) != c.out) << c.in;
    }
}

// Sets only the model, the messages and the file dialog. The dialog under test is the real
// DialogoSalvaProgetto; what is scripted is the choice of file beneath it.
class DialogoSalva : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        // Written with backslashes to show that the folder reaches the dialog request unchanged.
        Mod.CartellaLavoro = "C:\\Lavori\\";
        ImpostaMessaggi(&registro);
        ImpostaSceltaFile(&scelta);
    }
    void TearDown() override {
        // Both hooks point to members of this fixture and have to be cleared before it is
        // destroyed.
        ImpostaMessaggi(nullptr);
        ImpostaSceltaFile(nullptr);
    }
    RegistroMessaggi registro;
    SceltaFileScritta scelta;
    test::CartellaTemporanea d;
    DialogoSalvaProgetto dialogo;
};

TEST_F(DialogoSalva, DialogSettingsAndCancel) {
    std::string nome = "Ponte.vtr";
    // No answer is queued, so the dialog is cancelled; the proposed name must come back untouched
    // and without a message.
    EXPECT_EQ(dialogo.DialogoSalva(nome), EsitoDialogoSalva::Annullato);
    EXPECT_EQ(nome, "Ponte.vtr");
    EXPECT_TRUE(registro.messaggi.empty());
    ASSERT_EQ(scelta.richieste.size(), 1u);
    const RichiestaFile& r = scelta.richieste[0];
    EXPECT_TRUE(r.salva);
    EXPECT_EQ(r.titolo, "Salva");
    EXPECT_EQ(r.filtro, "File dati (*.vtr)|*.vtr");
    EXPECT_EQ(r.cartellaIniziale, "C:\\Lavori\\");
    EXPECT_EQ(r.nomeFile, "Ponte.vtr");
    EXPECT_EQ(r.estensionePredefinita, "vtr");
    // The question about overwriting an existing file is left to the file dialog itself.
    EXPECT_TRUE(r.chiediSovrascrittura);
}

TEST_F(DialogoSalva, AdviceAndResultsFolder) {
    struct Caso {
        const char* nome;
        const char* riga;     // command line
        std::string cartella;  // relative folder of the chosen file
        std::string file;
        // Given in every case, but it counts only where domanda is true. Elsewhere Yes is set to
        // show that the path stays even so.
        Risposta risposta;
        bool domanda;
        std::string risultato;  // relative; "" unchanged and failed
        std::vector<std::string> create;  // folders that exist afterwards
    };
    // The question needs both the command line and the exact "_data/geo" in the chosen path, file
    // name included: "x_data\geo.vtr" in folder "N" is enough. Stand-alone, the results folder is
    // made without asking and the file stays where it was chosen. In the last case the new folder
    // would be "P_data/RisultatiGeo/sotto", whose parent does not exist, so the save fails.
    const std::vector<Caso> casi = {
        {"stand-alone, capitals kept", "", "Lavori/Ponte", "Plinto.VTR", Risposta::Si, false, "Lavori/Ponte/Plinto.VTR",
         {}},
        {"mode 3, Yes", "inter_geotX", "J_data/geo", "Plinto.vtr", Risposta::Si, true, "J_data/RisultatiGeo/Plinto.vtr",
         {"J_data/RisultatiGeo"}},
        {"mode 3, No: no folder made", "inter_geotX", "Q_data/geo", "Plinto.vtr", Risposta::No, true,
         "Q_data/geo/Plinto.vtr", {}},
        {"stand-alone in _data/geo: folder made, no question", "", "K_data/geo", "a.vtr", Risposta::Si, false,
         "K_data/geo/a.vtr", {"K_data/RisultatiGeo"}},
        {"capitals: no question, no folder", "inter_geotX", "L_DATA/GEO", "a.vtr", Risposta::Si, false,
         "L_DATA/GEO/a.vtr", {}},
        {"geotecnica", "inter_geotX", "M_data/geotecnica", "a.vtr", Risposta::Si, true,
         "M_data/RisultatiGeotecnica/a.vtr", {"M_data/RisultatiGeotecnica"}},
        {"file name holds _data\\geo", "inter_geotX", "N", "x_data\\geo.vtr", Risposta::No, true,
         "N/x_data\\geo.vtr", {}},
        {"one level below, sibling missing", "inter_geotX", "P_data/geo/sotto", "a.vtr", Risposta::Si, true, "", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        registro.messaggi.clear();
        Mod.RigaComando = c.riga;
        // The chosen folder exists beforehand, so a failure can come only from the results folder.
        fs::create_directories(d.percorso() / c.cartella);
        const std::string scelto = d.str() + "/" + c.cartella + "/" + c.file;
        scelta.risposte = {scelto};
        registro.risposta = c.risposta;
        // Differs from every chosen file name, so a failed call that still changed the name would
        // show.
        std::string nome = "proposto.vtr";
        const EsitoDialogoSalva e = dialogo.DialogoSalva(nome);
        // Checked ahead of the branch, so it covers failed cases as well as successful ones.
        for (const auto& f : c.create) EXPECT_TRUE(EsisteCartella(d.str() + "/" + f)) << f;
        if (c.risultato.empty()) {
            EXPECT_EQ(e, EsitoDialogoSalva::Fallito);
            EXPECT_EQ(nome, "proposto.vtr");
            // The error follows the question it answers.
            ASSERT_EQ(registro.messaggi.size(), c.domanda ? 2u : 1u);
            const Messaggio& m = registro.messaggi.back();
            EXPECT_EQ(m.testo.rfind("Error Operatore Booleano Equals - " + std::to_string(ENOENT) + "\r\n", 0), 0u)
                << m.testo;
            // With ENOENT equal to 2 the first line takes 37 characters including its line end, so
            // more than 40 means that a description follows.
            EXPECT_GT(m.testo.size(), 40u) << "with the description";
            EXPECT_EQ(m.titolo, "Vantora");
            EXPECT_EQ(m.icona, Icona::Avviso);
            continue;
        }
        EXPECT_EQ(e, EsitoDialogoSalva::Scelto);
        EXPECT_EQ(nome, d.str() + "/" + c.risultato);
        ASSERT_EQ(registro.messaggi.size(), c.domanda ? 1u : 0u);
        // The wording is fixed: the "geotecnica" and the backslash cases also show '_data/geo' and
        // '_data/RisultatiGeo'.
        if (c.domanda) {
            const Messaggio& m = registro.messaggi[0];
            EXPECT_EQ(m.testo,
                      "Il salvataggio del file nella cartella '_data/geo' è SCONSIGLIATO\r\n"
                      "Si consiglia di utilizzare cartella per il salvataggio dei risultati geotecnici "
                      "'_data/RisultatiGeo'. Si vuole procedere?\r\n\r\n"
                      "SI - Salvataggio cartella RisultatiGeo\r\nNO - Salvataggio cartella geo");
            EXPECT_EQ(m.titolo, "Salvataggio");
            EXPECT_EQ(m.icona, Icona::Domanda);
            EXPECT_EQ(m.pulsanti, Pulsanti::SiNo);
        }
    }
    // The table lists only folders that must exist; these are the ones that must not, for
    // capitals, for a path without "_data/geo" and for the answer No.
    EXPECT_FALSE(EsisteCartella(d.str() + "/L_DATA/RisultatiGeo"));
    EXPECT_FALSE(EsisteCartella(d.str() + "/Lavori/RisultatiGeo"));
    EXPECT_FALSE(EsisteCartella(d.str() + "/Q_data/RisultatiGeo")) << "answered No";
}

// Answers the advice and notes whether the results folder was there while
// the question showed.
class RispostaCheGuarda : public InterfacciaMessaggi {
public:
    RispostaCheGuarda(std::string cartella, Risposta risposta) : cartella_(std::move(cartella)), risposta_(risposta) {}
    // Runs while the caller waits for the answer, so the folder check sees the disk as it is
    // during the question. The two lists grow together, and the same index means the same
    // question.
    Risposta Mostra(const Messaggio& m) override {
        domande.push_back(m.testo);
        cartellaDurante.push_back(EsisteCartella(cartella_));
        return risposta_;
    }
    std::vector<std::string> domande;
    std::vector<bool> cartellaDurante;

private:
    std::string cartella_;
    Risposta risposta_;
};

// In the verification hand-back the results folder is made only once the
// advice is taken: not while the question shows, not on No.
TEST_F(DialogoSalva, TheResultsFolderWaitsForTheAnswer) {
    // Each answer has its own job folder, so a folder made on Yes cannot be mistaken for one made
    // on No.
    for (const Risposta risposta : {Risposta::No, Risposta::Si}) {
        const std::string lavoro = risposta == Risposta::Si ? "Si_data" : "No_data";
        SCOPED_TRACE(lavoro);
        fs::create_directories(d.percorso() / lavoro / "geo");
        const std::string risultati = d.str() + "/" + lavoro + "/RisultatiGeo";
        RispostaCheGuarda guarda(risultati, risposta);
        // Takes the place of the fixture's recorder for this pass only. It is a local object, so
        // the recorder is put back before the pass ends.
        ImpostaMessaggi(&guarda);
        Mod.RigaComando = "inter_geot" + d.str() + "/" + lavoro + "/geo/";
        scelta.risposte = {d.str() + "/" + lavoro + "/geo/Ponte.vtr"};
        std::string nome = "Ponte.vtr";
        EXPECT_EQ(dialogo.DialogoSalva(nome), EsitoDialogoSalva::Scelto);
        ASSERT_EQ(guarda.domande.size(), 1u);
        EXPECT_EQ(guarda.domande[0], TestoConsiglioRisultatiGeo());
        EXPECT_FALSE(guarda.cartellaDurante[0]) << "made while the question showed";
        // Read after the call, in contrast with the value noted during the question: the folder is
        // there now only if the answer was Yes.
        EXPECT_EQ(EsisteCartella(risultati), risposta == Risposta::Si);
        EXPECT_EQ(nome, d.str() + "/" + lavoro + (risposta == Risposta::Si ? "/RisultatiGeo" : "/geo") + "/Ponte.vtr");
        ImpostaMessaggi(&registro);
    }
}

// Save as through SalvaLavoro in the verification mode: the advice moves the
// archive into "_data/RisultatiGeo", the path's case kept.
TEST_F(DialogoSalva, SaveAsThroughTheAdvice) {
    test::ProgettoCompleto();
    Mod.RigaComando = "inter_geot" + d.str() + "/Ponte_data/geo/";
    Mod.TitoloLavoro = "Anonimo";
    fs::create_directories(d.percorso() / "Ponte_data" / "geo");
    scelta.risposte = {d.str() + "/Ponte_data/geo/Ponte.vtr"};
    // This answer stands until it is changed, so it also serves the failing save at the end of the
    // test.
    registro.risposta = Risposta::Si;
    EXPECT_EQ(SalvaLavoro(1, dialogo), EsitoSalvataggio::Salvato);
    ASSERT_EQ(registro.messaggi.size(), 1u) << "the advice alone";
    // Looks for the file on disk, since the name in the model alone would not prove that the
    // archive was written to the new folder.
    EXPECT_TRUE(fs::is_regular_file(d.percorso() / "Ponte_data" / "RisultatiGeo" / "Ponte.vtr"));
    EXPECT_EQ(Mod.NomeLavoro, d.str() + "/Ponte_data/RisultatiGeo/Ponte.vtr");
    EXPECT_EQ(Mod.TitoloLavoro, "Ponte.vtr");

    // Cancel and failure of the dialog: Save as reports them apart.
    scelta.risposte = {std::nullopt};
    // An empty optional is an explicit cancel, and SalvaLavoro must pass it on as Annullato and
    // not as a failure.
    EXPECT_EQ(SalvaLavoro(1, dialogo), EsitoSalvataggio::Annullato);
    // "Altro_data" was never created, so the results folder for this path cannot be made and the
    // dialog fails before any archive is written.
    scelta.risposte = {d.str() + "/Altro_data/geo/sotto/x.vtr"};
    EXPECT_EQ(SalvaLavoro(1, dialogo), EsitoSalvataggio::Fallito);
    // Neither the cancel nor the failure may touch the title that the successful save set.
    EXPECT_EQ(Mod.TitoloLavoro, "Ponte.vtr");
}

}  // namespace
}  // namespace vantora
