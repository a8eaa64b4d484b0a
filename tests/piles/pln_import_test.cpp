/*
 * Reads pile sections from fixture files and lists temporary folders, then compares what comes
 * back with expected values. The reader writes to two places, the caller's record and the global
 * Imp, and a failed read can leave the record untouched while Imp has already changed, so the
 * tests look at both. They first fill Imp with marker values and pass a record carrying its own
 * number and moment, which makes an unwanted write visible. Messages go to a recorder, whose count
 * and text are part of the expected result. The reading tests need VANTORA_TEST_DATA, while the
 * listing tests build their own folders.
 */
#include "piles/sections/pln_import.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "tests/support/temp_dir.h"

using namespace vantora;
using vantora::test::CartellaTemporanea;

namespace {

std::string CartellaFixture() {
    const char* dati = std::getenv("VANTORA_TEST_DATA");
    // EXPECT is used because the ASSERT macros return void and cannot stand in a function that
    // returns a string. The test is marked as failed but goes on, so the next line must still cope
    // with a null pointer.
    EXPECT_NE(dati, nullptr);
    // The final separator is needed: the fault test joins this folder and a file name directly to
    // find the path in the message.
    return std::string(dati ? dati : ".") + "/piles/pln/";
}

bool Contiene(const std::string& testo, const std::string& parte) { return testo.find(parte) != std::string::npos; }

// The settings' seismic data that a pile file overwrites.
struct DatiSismici {
    // The order of the fields matters, because the tables fill them by position: {0, 2, 3.5f, 1,
    // 0.07f, 1.2f} means esistente 0, zona 2, qz 3.5, duttilita 1, kh 0.07 and gammaRd 1.2.
    Long esistente, zona;
    Single qz;
    Long duttilita;
    Single kh, gammaRd;
};

void ImpostaSismici(const DatiSismici& d) {
    Imp.MaterialeEsistente = d.esistente;
    Imp.ZonaSismica = d.zona;
    Imp.FattoreQz = d.qz;
    Imp.ClasseDuttilita = d.duttilita;
    Imp.KhModello = d.kh;
    Imp.GammaRD = d.gammaRd;
}

void AttendiSismici(const DatiSismici& d, const std::string& caso) {
    // EXPECT lets the remaining fields be compared after a mismatch, and caso tells which table
    // row failed.
    EXPECT_EQ(Imp.MaterialeEsistente, d.esistente) << caso;
    EXPECT_EQ(Imp.ZonaSismica, d.zona) << caso;
    EXPECT_FLOAT_EQ(Imp.FattoreQz, d.qz) << caso;
    EXPECT_EQ(Imp.ClasseDuttilita, d.duttilita) << caso;
    EXPECT_FLOAT_EQ(Imp.KhModello, d.kh) << caso;
    EXPECT_FLOAT_EQ(Imp.GammaRD, d.gammaRd) << caso;
}

// Values the model held before a file was read: recognisable, never in a file.
const DatiSismici kSismiciPrima{7, 9, 9.5f, 9, 0.99f, 9.9f};

// The caller's record: its number and manual moment must survive any read.
SezionePalo SezioneChiamante() {
    // Returns an equal record at each call, so comparing with a fresh one shows that a read
    // changed nothing. 777 is not among the element numbers the tests ask for, so a reader that
    // stored the requested number would be noticed.
    SezionePalo s = SezionePaloDefault();
    s.NumeroElemento = 777;
    s.MomentoManuale = 123.5f;
    return s;
}

class ImportPln : public ::testing::Test {
protected:
    void SetUp() override {
        // Mod and Imp are globals shared by the tests. They are reset first, since the folder and
        // the marker values set below would otherwise be lost.
        Mod = Modello{};
        Imp = Impostazioni{};
        ImpostaMessaggi(&registro);
        Mod.CartellaDisegni = CartellaFixture();
        ImpostaSismici(kSismiciPrima);
    }
    // The recorder is a member of the fixture and dies with it, so the global pointer to it must
    // be cleared here.
    void TearDown() override { ImpostaMessaggi(nullptr); }

    RegistroMessaggi registro;
};

TEST_F(ImportPln, SezioneLettaPerOgniVersione) {
    struct Caso {
        const char* file;
        Long numero;
        const char* nome;
        Single d, l, copriferro, barre;
        Integer numeroBarre;
        Single staffe;
        Integer calcestruzzo, acciaio, esistente;
        // One expected value serves both material factors: 1.0 when esistente is 0 and 1.35
        // otherwise, also for the flag 2 of version 10.
        Single fc;
        DatiSismici sismici;
    };
    const Caso casi[] = {
        // The name is the one of the last element listed, whichever matched.
        {"pali_v1.pln", 21, "Palo tipo A", 80, 1500, 5, 2.0f, 12, 1.0f, 5, 4, 0, 1.0f, {0, 2, 3.5f, 1, 0.07f, 1.2f}},
        {"pali_v1.pln", 23, "Palo tipo A", 80, 1500, 5, 2.0f, 12, 1.0f, 5, 4, 0, 1.0f, {0, 2, 3.5f, 1, 0.07f, 1.2f}},
        // Version 6: the optional lines above versions 2, 3, 4 and 5 only.
        {"pali_v6.pln", 22, "Pali città", 50, 1000, 4, 1.6f, 10, 0.8f, 4, 3, 1, 1.35f, {1, 3, 1.5f, 0, 0.1f, 1.3f}},
        // Version 10: all 30 optional lines; the lines after the last are
        // not read. An existing-structure flag other than 0 and 1 is kept
        // and gives the factors of an existing structure.
        {"pali_v10.pln",
         3,
         "Palo 7",
         100,
         2000.5f,
         6.5f,
         2.4f,
         16,
         1.2f,
         10,
         4,
         2,
         1.35f,
         {2, 1, 1.0f, 2, 0.15f, 1.0f}},
        {"pali_v10.pln",
         7,
         "Palo 7",
         100,
         2000.5f,
         6.5f,
         2.4f,
         16,
         1.2f,
         10,
         4,
         2,
         1.35f,
         {2, 1, 1.0f, 2, 0.15f, 1.0f}},
        // A negative version is read like version 1.
        {"versione_negativa.pln",
         31,
         "Palo 31",
         60,
         800,
         3,
         1.4f,
         6,
         0.6f,
         2,
         1,
         0,
         1.0f,
         {0, 4, 2.0f, 1, 0.05f, 1.1f}},
    };
    for (const auto& c : casi) {
        const std::string caso = std::string(c.file) + " " + std::to_string(c.numero);
        // The markers are restored for each row because the row before has overwritten them. Both
        // pali_v1.pln rows expect the same seismic data, so without this the second would pass
        // even if nothing were read.
        ImpostaSismici(kSismiciPrima);
        SezionePalo s = SezioneChiamante();
        EXPECT_EQ(LetturaDatiDraftor(c.file, c.numero, s), EsitoDraftor::Letto) << caso;
        EXPECT_EQ(s.Nome, Testo40(c.nome)) << caso;
        EXPECT_FLOAT_EQ(s.Diametro, c.d) << caso;
        EXPECT_FLOAT_EQ(s.Lunghezza, c.l) << caso;
        EXPECT_FLOAT_EQ(s.Copriferro, c.copriferro) << caso;
        EXPECT_FLOAT_EQ(s.DiametroBarre, c.barre) << caso;
        EXPECT_EQ(s.NumeroBarre, c.numeroBarre) << caso;
        EXPECT_FLOAT_EQ(s.DiametroStaffe, c.staffe) << caso;
        EXPECT_EQ(s.Calcestruzzo, c.calcestruzzo) << caso;
        EXPECT_EQ(s.Acciaio, c.acciaio) << caso;
        EXPECT_EQ(s.Esistente, c.esistente) << caso;
        EXPECT_FLOAT_EQ(s.FCCalcestruzzo, c.fc) << caso;
        EXPECT_FLOAT_EQ(s.FCAcciaio, c.fc) << caso;
        EXPECT_EQ(s.Stato, kSezioneDaProgettazione) << caso;
        // The number asked for, for example 21, only selects the section; it is not written to the
        // record.
        EXPECT_EQ(s.NumeroElemento, 777) << caso;
        EXPECT_FLOAT_EQ(s.MomentoManuale, 123.5f) << caso;
        AttendiSismici(c.sismici, caso);
    }
    // The recorder is not cleared between rows, so a message from any of them fails the test here
    // and shows its text.
    for (const auto& m : registro.messaggi) ADD_FAILURE() << m.testo;
}

TEST_F(ImportPln, FileCheNonElencaLElemento) {
    // Each file is readable but lacks the number; 4 falls between 3 and 7, which pali_v10.pln does
    // list. This is an ordinary outcome, without a message, and the seismic data must not be
    // stored for an element that is not listed.
    const std::pair<const char*, Long> casi[] = {{"pali_v1.pln", 22}, {"pali_v6.pln", 21}, {"pali_v10.pln", 4}};
    for (const auto& [file, numero] : casi) {
        SezionePalo s = SezioneChiamante();
        EXPECT_EQ(LetturaDatiDraftor(file, numero, s), EsitoDraftor::NonElencato) << file;
        EXPECT_EQ(s, SezioneChiamante()) << file;
        AttendiSismici(kSismiciPrima, file);
    }
    EXPECT_TRUE(registro.messaggi.empty());
}

// Both separators work for the drawings folder, with or without the final one.
TEST_F(ImportPln, CartellaConSeparatoriDiWindows) {
    std::string cartella = CartellaFixture();
    for (char& c : cartella)
        if (c == '/') c = '\\';
    Mod.CartellaDisegni = cartella;
    SezionePalo s = SezioneChiamante();
    // Letto together with the diameter 50 shows that the file was really found and read through
    // the backslash path.
    EXPECT_EQ(LetturaDatiDraftor("pali_v6.pln", 22, s), EsitoDraftor::Letto);
    EXPECT_FLOAT_EQ(s.Diametro, 50);
    EXPECT_TRUE(registro.messaggi.empty());
}

TEST_F(ImportPln, VersioneTroppoRecenteRifiutata) {
    SezionePalo s = SezioneChiamante();
    // A refused version counts as NonElencato and not as Errato, although it shows a message. The
    // construction of the sections relies on this difference to go on to the next files.
    EXPECT_EQ(LetturaDatiDraftor("versione_11.pln", 21, s), EsitoDraftor::NonElencato);
    EXPECT_EQ(s, SezioneChiamante());
    AttendiSismici(kSismiciPrima, "versione 11");
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo,
              "Il file appartiene a una versione del programma più recente.\nLettura impossibile!");
    EXPECT_EQ(registro.messaggi[0].titolo, "Attenzione!");
    EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);

    Mod.LinguaInglese = 1;
    EXPECT_EQ(LetturaDatiDraftor("versione_11.pln", 21, s), EsitoDraftor::NonElencato);
    // The first message is still in the recorder, so the English one is the second, at index 1.
    ASSERT_EQ(registro.messaggi.size(), 2u);
    EXPECT_EQ(registro.messaggi[1].titolo, "Warning!");
}

// Every fault of a file shows "Error Lettura Dati Draftor - ", its error
// number and the file and line; the caller's section is never half filled.
// A fault after the list that names the element reports that element's
// section as not imported; the seismic data already read stay.
TEST_F(ImportPln, FileDifettosi) {
    struct Caso {
        const char* file;
        Long numero;
        EsitoDraftor esito;
        int errore;
        const char* riga;  // the line named (or the fault of a file without lines)
        bool sismiciLetti;
        DatiSismici sismici;
    };
    const Caso casi[] = {
        {"vuoto.pln", 21, EsitoDraftor::NonElencato, 62, ": il file è vuoto", false, {}},
        {"assente.pln", 21, EsitoDraftor::NonElencato, 53, nullptr, false, {}},
        // The list ends early: before the element was named, and after.
        {"elenco_troncato.pln", 21, EsitoDraftor::NonElencato, 62, ", riga 4:", false, {}},
        {"elenco_troncato.pln", 41, EsitoDraftor::Errato, 62, ", riga 4:", false, {}},
        {"numero_non_numerico.pln", 21, EsitoDraftor::NonElencato, 13, ", riga 3:", false, {}},
        {"troncato_dopo_elenco.pln", 21, EsitoDraftor::Errato, 62, ", riga 20:", false, {}},
        {"diametro_non_numerico.pln", 21, EsitoDraftor::Errato, 13, ", riga 14:", false, {}},
        // Materials outside their tables: the section is refused.
        {"calcestruzzo_fuori_tabella.pln",
         21,
         EsitoDraftor::Errato,
         9,
         ", riga 42:",
         true,
         {0, 3, 2.5f, 2, 0.09f, 1.15f}},
        {"acciaio_fuori_tabella.pln", 21, EsitoDraftor::Errato, 9, ", riga 42:", true, {0, 2, 3.5f, 1, 0.07f, 1.2f}},
        {"classe_oltre_intero.pln", 21, EsitoDraftor::Errato, 6, ", riga 42:", true, {0, 2, 3.5f, 1, 0.07f, 1.2f}},
        // The file ends one line short, after the seismic data.
        {"troncato_nelle_righe_finali.pln",
         21,
         EsitoDraftor::Errato,
         62,
         ", riga 79:",
         true,
         {1, 4, 2.0f, 0, 0.2f, 1.25f}},
    };
    for (const auto& c : casi) {
        const std::string caso = std::string(c.file) + " " + std::to_string(c.numero);
        registro.messaggi.clear();
        ImpostaSismici(kSismiciPrima);
        SezionePalo s = SezioneChiamante();
        EXPECT_EQ(LetturaDatiDraftor(c.file, c.numero, s), c.esito) << caso;
        EXPECT_EQ(s, SezioneChiamante()) << caso;
        AttendiSismici(c.sismiciLetti ? c.sismici : kSismiciPrima, caso);
        // Exactly one message per fault; ASSERT stops here because the next line reads the first
        // entry.
        ASSERT_EQ(registro.messaggi.size(), 1u) << caso;
        const Messaggio& m = registro.messaggi[0];
        // rfind with start position 0 can match only at the beginning, so this tests the prefix of
        // the message.
        EXPECT_EQ(m.testo.rfind("Error Lettura Dati Draftor - " + std::to_string(c.errore) + "\r\n", 0), 0u)
            << caso << "\n"
            << m.testo;
        EXPECT_TRUE(Contiene(m.testo, Mod.CartellaDisegni + c.file)) << caso << "\n" << m.testo;
        if (c.riga != nullptr) {
            EXPECT_TRUE(Contiene(m.testo, c.riga)) << caso << "\n" << m.testo;
        }
        const std::string elemento = "elemento " + std::to_string(c.numero) + " non importata";
        // Comparing the two truth values checks both directions: the phrase must be there for
        // Errato and must be missing for NonElencato.
        EXPECT_EQ(Contiene(m.testo, elemento), c.esito == EsitoDraftor::Errato) << caso << "\n" << m.testo;
        EXPECT_EQ(m.titolo, "Vantora") << caso;
        EXPECT_EQ(m.icona, Icona::Avviso) << caso;
    }
}

// --- Listing of the drawings folder ---------------------------------------

std::vector<std::string> Nomi(const Vettore<std::string>& elenco) {
    std::vector<std::string> v;
    // Names start at index 1; with a limit of 0 the loop does not run and the result is empty.
    for (Long i = 1; i <= elenco.limite(); ++i) v.push_back(elenco[i]);
    return v;
}

TEST(ElencoFile, OrdineDeiByteSenzaCartelleNeFileNascosti) {
    CartellaTemporanea t;
    // B.pln and b.pln are two files only where the file system tells case apart. In byte order
    // capitals come before small letters, hence B, Z, a, b. a.PLN matches in spite of its case,
    // while c.pln.bak does not, since its extension is bak.
    for (const char* f : {"b.pln", "B.pln", "a.PLN", "Z.pln", "c.pln.bak", ".nascosto.pln", "note.txt", "senza"})
        t.scrivi("disegni/" + std::string(f), "1\r\n");
    // A folder whose name matches the filter, to show that only files are listed.
    std::filesystem::create_directories(t.percorso() / "disegni" / "cartella.pln");

    std::string cartella = t.str() + "/disegni/";
    std::string filtro = "pln";
    Vettore<std::string> elenco;
    ASSERT_TRUE(ElencoFile(cartella, elenco, filtro));
    // The filter is also an output: a bare extension comes back as a pattern.
    EXPECT_EQ(filtro, "*.pln");
    EXPECT_EQ(cartella, t.str() + "/disegni/");
    EXPECT_EQ(elenco[0], "");
    EXPECT_EQ(Nomi(elenco), (std::vector<std::string>{"B.pln", "Z.pln", "a.PLN", "b.pln"}));

    // A blank filter becomes "*.*", which here also takes senza, a name without a dot, but still
    // leaves out the hidden file and the folder.
    filtro = "  ";
    ASSERT_TRUE(ElencoFile(cartella, elenco, filtro));
    EXPECT_EQ(filtro, "*.*");
    EXPECT_EQ(Nomi(elenco),
              (std::vector<std::string>{"B.pln", "Z.pln", "a.PLN", "b.pln", "c.pln.bak", "note.txt", "senza"}));

    // A filter that is already a pattern stays as written. The list held seven names and now holds
    // one, so a call replaces the old content.
    filtro = "*.txt";
    ASSERT_TRUE(ElencoFile(cartella, elenco, filtro));
    EXPECT_EQ(filtro, "*.txt");
    EXPECT_EQ(Nomi(elenco), (std::vector<std::string>{"note.txt"}));
}

// The folder gets its final "\" in place; a folder written in another case
// than on disk is found, with either separator.
TEST(ElencoFile, CartellaCompletataETrovataSenzaMaiuscole) {
    CartellaTemporanea t;
    t.scrivi("Lavoro_data/Disegni/p.pln", "1\r\n");
    std::string windows = t.str() + "/lavoro_DATA/disegni";
    for (char& c : windows)
        if (c == '/') c = '\\';
    std::string cartella = windows;
    std::string filtro = "pln";
    Vettore<std::string> elenco;
    ASSERT_TRUE(ElencoFile(cartella, elenco, filtro));
    // Only the separator is added: the caller's spelling lavoro_DATA stays, although the folder on
    // disk is Lavoro_data.
    EXPECT_EQ(cartella, windows + "\\");
    EXPECT_EQ(Nomi(elenco), (std::vector<std::string>{"p.pln"}));
}

TEST(ElencoFile, CartellaAssenteNonElencaNulla) {
    CartellaTemporanea t;
    t.scrivi("file.pln", "1\r\n");
    // A missing folder, a path that treats a regular file as a folder, and an empty path. All
    // three succeed with no names, so a job without drawings is not an error.
    for (const std::string& c : {t.str() + "/Lavoro_data/disegni/", t.str() + "/file.pln/", std::string()}) {
        std::string cartella = c;
        std::string filtro = "pln";
        Vettore<std::string> elenco;
        const Esito e = ElencoFile(cartella, elenco, filtro);
        EXPECT_TRUE(e) << c << ": " << e.messaggio;
        EXPECT_EQ(elenco.limite(), 0) << c;
    }
}

// A folder that exists but cannot be read fails, naming the folder.
TEST(ElencoFile, CartellaIlleggibile) {
    CartellaTemporanea t;
    // A link that points to itself exists but cannot be resolved, which gives an error different
    // from a folder that is not there.
    std::filesystem::create_directory_symlink(t.percorso() / "ciclo", t.percorso() / "ciclo");
    std::string cartella = t.str() + "/ciclo/";
    std::string filtro = "pln";
    Vettore<std::string> elenco;
    const Esito e = ElencoFile(cartella, elenco, filtro);
    EXPECT_FALSE(e);
    EXPECT_TRUE(Contiene(e.messaggio, cartella)) << e.messaggio;
    EXPECT_EQ(elenco.limite(), 0);
}

}  // namespace
