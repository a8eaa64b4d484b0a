/*
 * Drives the file dialog object against a scripted chooser, so no window opens. The chooser hands
 * out prepared answers and records a request for each dialog shown, and the tests read those
 * requests to see which settings reached it. Texts such as title and folder carry over to the next
 * use; the file-must-exist check does not.
 */
#include "core/platform/file_dialog.h"

#include <gtest/gtest.h>

namespace vantora {
namespace {

// Keeps the chooser installed for one test. The destructor removes it even when an ASSERT returns
// early, so the installed pointer does not outlive the object.
struct SceltaInstallata {
    SceltaFileScritta scelta;
    SceltaInstallata() { ImpostaSceltaFile(&scelta); }
    ~SceltaInstallata() { ImpostaSceltaFile(nullptr); }
};

TEST(DialogoFile, SettingsStayFromOneUseToTheNext) {
    SceltaInstallata s;
    // Answers are taken in order: the path accepts the first dialog, nullopt cancels the second.
    s.scelta.risposte = {std::string("C:\\Lavori\\Ponte.vtr"), std::nullopt};
    DialogoFile d;
    d.Titolo = "Apri";
    d.Filtro = "File dati (*.vtr)|*.vtr";
    d.CartellaIniziale = "C:\\Lavori\\";
    d.EstensionePredefinita = "vtr";
    d.FileDeveEsistere = true;
    ASSERT_TRUE(d.MostraApri());
    EXPECT_EQ(d.NomeFile, "C:\\Lavori\\Ponte.vtr");  // case kept

    // A later use that sets only the filter shows the title and folder of
    // the previous one; a cancel leaves the name as it was.
    d.Filtro = "File JPG (*.jpg)|*.jpg";
    d.ChiediSovrascrittura = true;
    EXPECT_FALSE(d.MostraSalva());
    EXPECT_EQ(d.NomeFile, "C:\\Lavori\\Ponte.vtr");
    ASSERT_EQ(s.scelta.richieste.size(), 2u);
    const RichiestaFile& apri = s.scelta.richieste[0];
    EXPECT_FALSE(apri.salva);
    EXPECT_TRUE(apri.fileDeveEsistere);
    EXPECT_FALSE(apri.chiediSovrascrittura);
    const RichiestaFile& salva = s.scelta.richieste[1];
    EXPECT_TRUE(salva.salva);
    EXPECT_EQ(salva.titolo, "Apri");
    EXPECT_EQ(salva.cartellaIniziale, "C:\\Lavori\\");
    EXPECT_EQ(salva.filtro, "File JPG (*.jpg)|*.jpg");
    EXPECT_EQ(salva.nomeFile, "C:\\Lavori\\Ponte.vtr");
    // Set before the first dialog and not touched since: showing that dialog must have cleared it.
    EXPECT_FALSE(salva.fileDeveEsistere);
    EXPECT_TRUE(salva.chiediSovrascrittura);
}

TEST(DialogoFile, FileKindSetsFilterExtensionAndChecks) {
    DialogoFile d;
    d.Titolo = "Salva";
    // The last argument picks the check: true asks before overwriting, false demands an existing
    // file, and the other check is switched off.
    d.ImpostaTipoFile("File dati", "str", true);
    EXPECT_EQ(d.Filtro, "File dati (*.str)|*.str");
    EXPECT_EQ(d.EstensionePredefinita, "str");
    EXPECT_TRUE(d.ChiediSovrascrittura);
    EXPECT_FALSE(d.FileDeveEsistere);
    d.ImpostaTipoFile("File", "rtf", false);
    EXPECT_EQ(d.Filtro, "File (*.rtf)|*.rtf");
    EXPECT_EQ(d.EstensionePredefinita, "rtf");
    EXPECT_FALSE(d.ChiediSovrascrittura);
    EXPECT_TRUE(d.FileDeveEsistere);
    EXPECT_EQ(d.Titolo, "Salva");  // the rest stays as it was
}

TEST(DialogoFile, WithoutAChooserEveryDialogIsCancelled) {
    DialogoFile d;
    d.NomeFile = "x.vtr";
    EXPECT_FALSE(d.MostraApri());
    EXPECT_FALSE(d.MostraSalva());
    EXPECT_EQ(d.NomeFile, "x.vtr");
    EXPECT_EQ(&DialogoComune(), &DialogoComune());
}

}  // namespace
}  // namespace vantora
