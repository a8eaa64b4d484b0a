#include "archive/save.h"
#include "core/cartella_lavoro.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "archive/archive_outcome.h"
#include "archive/binary_archive.h"
#include "archive/text_archive.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/rifiuto_scritture.h"
#include "core/services.h"
#include "tests/archive/text_archive_support.h"
#include "tests/support/limite_file.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

namespace fs = std::filesystem;
using test::CartellaTemporanea;

// The save dialog of the tests: records what it was offered and answers
// with a fixed choice.
class DialogoFinto : public DialogoSalvaArchivio {
public:
    EsitoDialogoSalva DialogoSalva(std::string& nome) override {
        proposte.push_back(nome);
        if (fallisce) return EsitoDialogoSalva::Fallito;
        if (!conferma) return EsitoDialogoSalva::Annullato;
        nome = scelta;
        return EsitoDialogoSalva::Scelto;
    }
    std::vector<std::string> proposte;
    bool conferma = true;
    bool fallisce = false;
    std::string scelta;
};

class Salvataggio : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaMessaggi(&registro_);
        test::ProgettoCompleto();
        Serv().ImpostaTitoloFinestra = [this](const std::string& t) { titoli_.push_back(t); };
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Serv().ImpostaTitoloFinestra = nullptr;
    }
    std::string Percorso(const std::string& nome) const { return (cartella_.percorso() / nome).string(); }
    // Files of the folder other than those named.
    std::vector<std::string> Altri(const std::vector<std::string>& attesi) const {
        std::vector<std::string> out;
        for (const auto& f : fs::directory_iterator(cartella_.percorso())) {
            const std::string n = f.path().filename().string();
            if (std::find(attesi.begin(), attesi.end(), n) == attesi.end()) out.push_back(n);
        }
        return out;
    }
    std::string Archivio() {
        std::string t;
        EXPECT_TRUE(ComponiArchivio(t).ok);
        return t;
    }

    RegistroMessaggi registro_;
    CartellaTemporanea cartella_;
    std::vector<std::string> titoli_;
};

TEST_F(Salvataggio, TargetFollowsTheCurrentArchiveAndTheDialog) {
    struct Caso {
        const char* nome;
        std::string nomeLavoro;  // relative to the folder; "" none
        std::string titolo;
        Integer modo;
        bool conferma;
        std::string scelta;          // relative to the folder
        std::vector<std::string> proposte;
        std::string scritto;         // file expected in the folder; "" none
        bool cartellaLavoro;         // CartellaLavoro set to the folder
    };
    const std::vector<Caso> casi = {
        {"save of an opened archive", "ponte.vtr", "ponte.vtr", 0, true, "", {}, "ponte.vtr", true},
        {"capital extension saved directly", "PONTE.VTR", "PONTE.VTR", 0, true, "", {}, "PONTE.VTR", true},
        {"save as proposes the archive's name", "ponte.vtr", "ponte.vtr", 1, true, "altro.vtr", {"ponte.vtr"},
         "altro.vtr", true},
        {"untitled project asks even with modo 0", "", "Anonimo", 0, true, "anonimo.vtr", {"Anonimo.vtr"},
         "anonimo.vtr", false},
        {"job name without the extension", "C:\\jobs\\ponte_data\\geo\\", "ponte", 0, true, "ponte.vtr",
         {"ponte.vtr"}, "ponte.vtr", false},
        {"cancelled dialog", "", "Anonimo", 1, false, "", {"Anonimo.vtr"}, "", false},
        {"filter text chosen", "", "Anonimo", 1, true, "*.vtr", {"Anonimo.vtr"}, "", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const auto& f : fs::directory_iterator(cartella_.percorso())) fs::remove_all(f.path());
        titoli_.clear();
        registro_.messaggi.clear();
        const std::string cartella = cartella_.str() + "/";
        Mod.NomeLavoro = c.nomeLavoro.empty() || c.nomeLavoro[0] == 'C' ? c.nomeLavoro : cartella + c.nomeLavoro;
        Mod.TitoloLavoro = c.titolo;
        Mod.CartellaLavoro = "/altrove/";
        CartellaDelLavoro() = "/prima/";
        const std::string nomePrima = Mod.NomeLavoro;
        DialogoFinto d;
        d.conferma = c.conferma;
        d.scelta = c.scelta == "*.vtr" ? c.scelta : cartella + c.scelta;
        EXPECT_EQ(SalvaLavoro(c.modo, d), c.scritto.empty() ? EsitoSalvataggio::Annullato : EsitoSalvataggio::Salvato);
        EXPECT_EQ(d.proposte, c.proposte);
        EXPECT_TRUE(registro_.messaggi.empty());
        EXPECT_EQ(Mod.CartellaLavoro, c.cartellaLavoro ? cartella : "/altrove/");
        // The job's own files follow the archive written, and only it.
        EXPECT_EQ(CartellaDelLavoro(), c.scritto.empty() ? "/prima/" : cartella);
        if (c.scritto.empty()) {
            EXPECT_TRUE(Altri({}).empty());
            EXPECT_EQ(Mod.NomeLavoro, nomePrima);
            EXPECT_EQ(Mod.TitoloLavoro, c.titolo);
            EXPECT_TRUE(titoli_.empty());
        } else {
            EXPECT_EQ(Altri({c.scritto}), std::vector<std::string>{});
            EXPECT_EQ(cartella_.leggi(c.scritto), Archivio());
            EXPECT_EQ(Mod.NomeLavoro, cartella + c.scritto);
            EXPECT_EQ(Mod.TitoloLavoro, c.scritto);
            ASSERT_EQ(titoli_.size(), 1u);
            EXPECT_NE(titoli_[0].find(c.scritto), std::string::npos);
        }
    }
}

// The exit tells a save that failed (the close is then cancelled) from one
// the user cancelled; a failing dialog counts as failed, its name unchanged.
TEST_F(Salvataggio, OutcomeTellsAFailureFromACancel) {
    Mod.NomeLavoro = "";
    Mod.TitoloLavoro = "Anonimo";
    DialogoFinto d;
    d.fallisce = true;
    EXPECT_EQ(SalvaLavoro(1, d), EsitoSalvataggio::Fallito);
    EXPECT_EQ(Mod.TitoloLavoro, "Anonimo");
    EXPECT_TRUE(Altri({}).empty());

    d.fallisce = false;
    d.scelta = Percorso("manca/ponte.vtr");  // its folder does not exist
    EXPECT_EQ(SalvaLavoro(1, d), EsitoSalvataggio::Fallito);
    ASSERT_EQ(registro_.messaggi.size(), 1u);
    // The file and the reason below the words.
    EXPECT_EQ(registro_.messaggi[0].testo,
              "Dati non salvati.\r\r" + d.scelta + ": scrittura non riuscita (file o cartella inesistente)");
    EXPECT_EQ(Mod.TitoloLavoro, "Anonimo");
}

TEST_F(Salvataggio, CombinationColumnsAreRaisedNeverLowered) {
    EXPECT_EQ(Mod.MaxCombElemento, 3);
    Mod.MaxCombElemento = 5;  // left by an earlier archive; elements have at most 2
    ASSERT_TRUE(SalvaArchivioSu(Percorso("cinque.vtr")).ok);
    EXPECT_EQ(Mod.MaxCombElemento, 5);
    EXPECT_NE(cartella_.leggi("cinque.vtr").find("SALVATAGGIO DATI ELEMENTI Inizio\r\n 5            " " 5 \r\n"),
              std::string::npos);
    Mod.Elementi[2].NumComb = 7;
    Mod.CombElementi.ridimensionaConservando(5, 7);
    ASSERT_TRUE(SalvaArchivioSu(Percorso("sette.vtr")).ok);
    EXPECT_EQ(Mod.MaxCombElemento, 7);
    // Reopened: every element carries 7 action columns.
    Mod.CartellaDisegni = cartella_.str() + "/nessuna/";
    EsitoArchivio esito;
    LeggiArchivio(Percorso("sette.vtr"), esito);
    ASSERT_TRUE(esito.Completo()) << esito.messaggio;
    EXPECT_EQ(Mod.CombElementi.colonne(), 7);
    EXPECT_EQ(Mod.CombElementi(2, 3).Numero, 123);
}

TEST_F(Salvataggio, FailedSaveLeavesTheOldArchiveAndNoTemporaryFile) {
    const std::string vecchio = "VERSIONE 20\r\nvecchio archivio\r\n";
    struct Caso {
        const char* nome;
        std::function<std::string()> prepara;  // returns the target
        bool vecchioPresente;
    };
    const std::vector<Caso> casi = {
        {"missing table while its flag is 1",
         [&] {
             Ris.RisultatiPortanza = {};
             return Percorso("ponte.vtr");
         },
         true},
        {"target is a folder",
         [&] {
             fs::create_directory(cartella_.percorso() / "cartella.vtr");
             return Percorso("cartella.vtr");
         },
         false},
        {"folder that does not exist", [&] { return Percorso("manca/ponte.vtr"); }, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::ProgettoCompleto();
        for (const auto& f : fs::directory_iterator(cartella_.percorso())) fs::remove_all(f.path());
        cartella_.scrivi("ponte.vtr", vecchio);
        registro_.messaggi.clear();
        titoli_.clear();
        Mod.NomeLavoro = "prima.vtr";
        Mod.TitoloLavoro = "prima.vtr";
        const std::string destinazione = c.prepara();
        const Esito e = SalvaArchivioSu(destinazione);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.mostrato);
        EXPECT_NE(e.messaggio.find(destinazione), std::string::npos) << e.messaggio;
        ASSERT_EQ(registro_.messaggi.size(), 1u);
        EXPECT_EQ(registro_.messaggi[0].testo, "Dati non salvati.\r\r" + e.messaggio);
        EXPECT_EQ(e.messaggio.rfind(destinazione + ": ", 0), 0u) << e.messaggio;
        EXPECT_EQ(registro_.messaggi[0].titolo, TitoloAvviso());
        EXPECT_EQ(registro_.messaggi[0].icona, Icona::Avviso);
        EXPECT_EQ(cartella_.leggi("ponte.vtr"), vecchio) << "old archive byte for byte";
        EXPECT_EQ(Altri({"ponte.vtr", "cartella.vtr"}), std::vector<std::string>{}) << "no temporary file left";
        EXPECT_EQ(Mod.NomeLavoro, "prima.vtr") << "named only after the archive is in place";
        EXPECT_EQ(Mod.TitoloLavoro, "prima.vtr");
        EXPECT_TRUE(titoli_.empty());
    }
}

// A folder that nobody may write (not even the super-user, who is refused
// it as a file nobody may write) takes no archive: the save is refused
// before anything is written, naming the folder and the archive.
TEST_F(Salvataggio, ReadOnlyFolderKeepsTheOldArchive) {
    const std::string vecchio = "vecchio";
    cartella_.scrivi("ponte.vtr", vecchio);
    ASSERT_EQ(chmod(cartella_.str().c_str(), 0555), 0);
    const Esito e = SalvaArchivioSu(Percorso("ponte.vtr"));
    chmod(cartella_.str().c_str(), 0755);
    EXPECT_FALSE(e.ok);
    ASSERT_EQ(registro_.messaggi.size(), 1u);
    EXPECT_EQ(registro_.messaggi[0].testo, "Dati non salvati.\r\rLa cartella " + cartella_.str() +
                                               " non \xC3\xA8 scrivibile da questo utente: l'archivio " +
                                               Percorso("ponte.vtr") + " non pu\xC3\xB2 esservi salvato.");
    EXPECT_EQ(cartella_.leggi("ponte.vtr"), vecchio);
    EXPECT_EQ(Altri({"ponte.vtr"}), std::vector<std::string>{});
}

// Why Salva may not replace an archive, in the question that offers Salva
// con Nome: the one it cannot open (another user's: its hold cannot be
// known) is not called read-only; a file nobody may write is; a folder
// nobody may write is named. An archive that may be replaced asks nothing.
TEST_F(Salvataggio, LaDomandaDiceIlVeroMotivo) {
    const std::string offerta = "\rSalvare il lavoro con un altro nome (Salva con Nome)?";
    fs::permissions(cartella_.percorso(), fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    cartella_.scrivi("libero.vtr", "x");
    cartella_.scrivi("bloccato.vtr", "x");
    fs::permissions(Percorso("bloccato.vtr"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    cartella_.scrivi("chiusa/dentro.vtr", "x");
    fs::permissions(cartella_.percorso() / "chiusa", fs::perms::owner_read | fs::perms::owner_exec |
                                                         fs::perms::group_read | fs::perms::group_exec |
                                                         fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(DomandaArchivioNonSostituibile(Percorso("libero.vtr")), "");
    EXPECT_EQ(DomandaArchivioNonSostituibile(Percorso("bloccato.vtr")),
              "L'archivio " + Percorso("bloccato.vtr") +
                  " \xC3\xA8 di sola lettura: non pu\xC3\xB2 essere sostituito." + offerta);
    EXPECT_EQ(DomandaArchivioNonSostituibile(Percorso("chiusa/dentro.vtr")),
              "La cartella " + Percorso("chiusa") + " non \xC3\xA8 scrivibile da questo utente: l'archivio " +
                  Percorso("chiusa/dentro.vtr") + " non pu\xC3\xB2 esservi salvato." + offerta);
    EXPECT_EQ(DomandaArchivioNonSostituibile(Percorso("chiusa/nuovo.vtr")),
              "La cartella " + Percorso("chiusa") + " non \xC3\xA8 scrivibile da questo utente: l'archivio " +
                  Percorso("chiusa/nuovo.vtr") + " non pu\xC3\xB2 esservi salvato." + offerta)
        << "a new file as well";
    fs::permissions(cartella_.percorso() / "chiusa", fs::perms::owner_all, fs::perm_options::add);

    // Another user's archive this user may not open, as that user sees it.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to ask as another user";
    cartella_.scrivi("suo.vtr", "x");
    fs::permissions(Percorso("suo.vtr"), fs::perms::owner_read | fs::perms::owner_write);
    const std::string atteso = "L'archivio " + Percorso("suo.vtr") +
                               " non pu\xC3\xB2 essere aperto da questo utente (permesso negato): non si pu\xC3\xB2 "
                               "sapere se un altro programma Vantora lo sta usando, e non pu\xC3\xB2 essere "
                               "sostituito." +
                               offerta;
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
        _exit(DomandaArchivioNonSostituibile(Percorso("suo.vtr")) == atteso ? 0 : 1);
    }
    int stato = 0;
    ASSERT_EQ(waitpid(pid, &stato, 0), pid);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0) << "99: could not become the other user; 1: another question";
}

// A disk that fills while the archive is written (simulated by a file-size
// limit below the archive's size): the old archive stays byte for byte, no
// temporary file is left, the message is shown once and the project keeps
// its name.
TEST_F(Salvataggio, FullDiskKeepsTheOldArchive) {
    const std::string vecchio = "VERSIONE 20\r\nvecchio archivio\r\n";
    cartella_.scrivi("ponte.vtr", vecchio);
    Mod.NomeLavoro = "prima.vtr";
    Mod.TitoloLavoro = "prima.vtr";
    ASSERT_GT(Archivio().size(), 2048u);
    Esito e;
    {
        const test::LimiteDimensioneFile limite(1024);
        ASSERT_TRUE(limite.attivo());
        e = SalvaArchivioSu(Percorso("ponte.vtr"));
    }
    EXPECT_FALSE(e.ok);
    ASSERT_EQ(registro_.messaggi.size(), 1u);
    EXPECT_EQ(registro_.messaggi[0].testo, "Dati non salvati.\r\r" + Percorso("ponte.vtr") +
                                               ": scrittura non riuscita (file troppo grande)");
    EXPECT_EQ(cartella_.leggi("ponte.vtr"), vecchio);
    EXPECT_EQ(Altri({"ponte.vtr"}), std::vector<std::string>{});
    EXPECT_EQ(Mod.NomeLavoro, "prima.vtr");
    EXPECT_TRUE(titoli_.empty());
}

// A job launched from the exchange folder holds its elements' actions with
// MaxCombElemento still 0, until a save raises it. Its archive, composed
// before any save (as the desktop's checks and snapshots compose it), is
// the archive the save then writes, byte for byte, and reads back with
// every element's actions.
TEST_F(Salvataggio, AJobNeverSavedComposesTheArchiveItsSaveWrites) {
    Mod.MaxCombElemento = 0;
    Long colonne = 0;
    std::vector<std::vector<CombElemento>> azioni;
    for (Long e = 1; e <= Mod.NumElementi; ++e) {
        colonne = std::max(colonne, Mod.Elementi[e].NumComb);
        azioni.emplace_back();
        for (Long c = 1; c <= Mod.Elementi[e].NumComb; ++c) azioni.back().push_back(Mod.CombElementi(e, c));
    }
    ASSERT_EQ(colonne, 2);
    const std::string composto = Archivio();
    EXPECT_EQ(Mod.MaxCombElemento, 0) << "composing leaves the job as it was";
    EXPECT_NE(composto.find("SALVATAGGIO DATI ELEMENTI Inizio\r\n 5            " " 2 \r\n"), std::string::npos);
    ASSERT_TRUE(SalvaArchivioSu(Percorso("lanciato.vtr")).ok);
    EXPECT_EQ(Mod.MaxCombElemento, 2);
    EXPECT_TRUE(cartella_.leggi("lanciato.vtr") == composto) << "the save writes the archive composed before it";
    EXPECT_TRUE(Archivio() == composto);

    Mod.CartellaDisegni = cartella_.str() + "/nessuna/";
    EsitoArchivio esito;
    LeggiArchivio(Percorso("lanciato.vtr"), esito);
    ASSERT_TRUE(esito.Completo()) << esito.messaggio;
    for (Long e = 1; e <= Mod.NumElementi; ++e)
        for (Long c = 1; c <= static_cast<Long>(azioni[static_cast<std::size_t>(e - 1)].size()); ++c) {
            SCOPED_TRACE("element " + std::to_string(e) + ", combination " + std::to_string(c));
            const CombElemento& a = azioni[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(c - 1)];
            EXPECT_EQ(Mod.CombElementi(e, c).Numero, a.Numero);
            EXPECT_EQ(Mod.CombElementi(e, c).N, SingleRiletto(a.N, 6));
            EXPECT_EQ(Mod.CombElementi(e, c).EccB, SingleRiletto(a.EccB, 6));
        }
}

// A write the system refuses, or an archive that cannot hold the job,
// leaves the job in memory as it was: also the combination columns, which
// a job taken from the exchange files holds below its elements' count and
// a save raises only with the archive in place.
TEST_F(Salvataggio, RefusedWriteLeavesTheJobAsItWas) {
    struct Caso {
        const char* nome;
        int errore;     // the write refused with it; 0: none refused
        Long troppe;    // element 4's combinations; 0: left
    };
    const std::vector<Caso> casi = {
        {"full disk", ENOSPC, 0},
        {"file-size limit", EFBIG, 0},
        {"too many combinations for the archive", 0, kMaxConteggioInteger + 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::ProgettoCompleto();
        Mod.MaxCombElemento = 0;
        ASSERT_GT(Mod.Elementi[1].NumComb, 0);
        const std::string vecchio = "VERSIONE 20\r\nvecchio archivio\r\n";
        cartella_.scrivi("ponte.vtr", vecchio);
        registro_.messaggi.clear();
        const std::string prima = c.troppe == 0 ? Archivio() : std::string();
        if (c.troppe != 0) Mod.Elementi[4].NumComb = c.troppe;
        if (c.errore != 0) RifiutaEnnesimaScrittura(1, c.errore);
        const Esito e = SalvaArchivioSu(Percorso("ponte.vtr"));
        RifiutaEnnesimaScrittura(0, 0);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(registro_.messaggi.size(), 1u);
        if (c.errore != 0) EXPECT_NE(e.messaggio.find(DescrizioneErrore(c.errore)), std::string::npos) << e.messaggio;
        EXPECT_EQ(Mod.MaxCombElemento, 0);
        if (c.troppe == 0) EXPECT_TRUE(Archivio() == prima) << "the job composes as before the save";
        EXPECT_EQ(cartella_.leggi("ponte.vtr"), vecchio);
        EXPECT_EQ(Altri({"ponte.vtr"}), std::vector<std::string>{});
    }
    // Written, the archive and the job carry every element's combinations.
    test::ProgettoCompleto();
    Mod.MaxCombElemento = 0;
    ASSERT_TRUE(SalvaArchivioSu(Percorso("ponte.vtr")).ok);
    EXPECT_EQ(Mod.MaxCombElemento, 2);
}

TEST_F(Salvataggio, EnglishMessage) {
    Mod.LinguaInglese = 1;
    (void)SalvaArchivioSu(Percorso("manca/x.vtr"));
    ASSERT_EQ(registro_.messaggi.size(), 1u);
    EXPECT_EQ(registro_.messaggi[0].testo, "Data not saved.\r\r" + Percorso("manca/x.vtr") + ": writing failed (no such file or folder)");
    EXPECT_EQ(registro_.messaggi[0].titolo, "Warning!");
}

// The archive a job was read from damaged stays the one a save must not
// replace unasked until another model is taken: a refused read leaves it,
// a whole or an older archive forgets it. The same file counts however its
// path is written, and only while it is there.
TEST_F(Salvataggio, DamagedReadIsRememberedUntilAnotherModelIsTaken) {
    const std::string danneggiato = Percorso("Danneggiato.vtr");
    fs::copy_file(test::PercorsoDatiArchivio("risultati_riga_illeggibile.vtr"), danneggiato);
    const std::string intero = Percorso("Intero.vtr");
    fs::copy_file(test::PercorsoDatiArchivio("v20_completo.vtr"), intero);
    const std::string vecchio = Percorso("Vecchio.vtr");
    fs::copy_file(test::PercorsoDatiArchivio("v9_risultati.vtr"), vecchio);
    const std::string rifiutato = Percorso("Rifiutato.vtr");
    std::ofstream(rifiutato, std::ios::binary) << "non un archivio";
    fs::create_directory(Percorso("sub"));

    EsitoArchivio e;
    LeggiArchivioBin(danneggiato, e);
    ASSERT_TRUE(e.Danneggiato()) << e.messaggio;
    EXPECT_EQ(ArchivioLettoDanneggiato().percorso, danneggiato);
    EXPECT_EQ(ArchivioLettoDanneggiato().messaggio, e.messaggio);

    struct Caso {
        std::string percorso;
        bool stesso;
    };
    std::string rovescio = danneggiato;
    std::replace(rovescio.begin(), rovescio.end(), '/', '\\');
    for (const Caso& c : {Caso{danneggiato, true}, Caso{Percorso("sub/../Danneggiato.vtr"), true},
                          Caso{Percorso("manca/../Danneggiato.vtr"), true},
                          Caso{rovescio, true}, Caso{Percorso("danneggiato.vtr"), false}, Caso{intero, false},
                          Caso{Percorso("Nuovo.vtr"), false}, Caso{"", false}})
        EXPECT_EQ(SostituisceArchivioDanneggiato(c.percorso), c.stesso) << c.percorso;

    LeggiArchivioBin(rifiutato, e);
    ASSERT_FALSE(e.ModelloPreso());
    EXPECT_EQ(ArchivioLettoDanneggiato().percorso, danneggiato) << "the job in memory is still the damaged one";

    // The file gone, there is nothing left to keep.
    const std::string altrove = Percorso("sub/Danneggiato.vtr");
    fs::rename(danneggiato, altrove);
    EXPECT_FALSE(SostituisceArchivioDanneggiato(danneggiato));
    fs::rename(altrove, danneggiato);

    for (const std::string& altro : {intero, vecchio}) {
        LeggiArchivioBin(danneggiato, e);
        ASSERT_FALSE(ArchivioLettoDanneggiato().percorso.empty());
        LeggiArchivioBin(altro, e);
        ASSERT_TRUE(e.ModelloPreso()) << altro;
        EXPECT_TRUE(ArchivioLettoDanneggiato().percorso.empty()) << altro;
        EXPECT_FALSE(SostituisceArchivioDanneggiato(danneggiato)) << altro;
    }
}

// Over the file read damaged, the save asks first; declining keeps the
// file byte for byte and the job's name; the question names the file, the
// damage and what would be lost, in the program's language.
TEST_F(Salvataggio, SaveOverTheDamagedReadAsksFirst) {
    const std::string danneggiato = Percorso("Danneggiato.vtr");
    fs::copy_file(test::PercorsoDatiArchivio("risultati_riga_illeggibile.vtr"), danneggiato);
    const std::string prima = *LeggiFileBinario(danneggiato);
    for (const Integer inglese : {0, 1}) {
        EsitoArchivio e;
        Mod.LinguaInglese = inglese;
        LeggiArchivioBin(danneggiato, e);
        ASSERT_TRUE(e.Danneggiato());
        Mod.NomeLavoro = danneggiato;
        Mod.TitoloLavoro = "Danneggiato.vtr";
        registro_.messaggi.clear();
        registro_.risposte = {Risposta::Annulla};
        DialogoFinto dialogo;
        EXPECT_EQ(SalvaLavoro(0, dialogo), EsitoSalvataggio::Annullato);
        EXPECT_TRUE(dialogo.proposte.empty());
        EXPECT_EQ(*LeggiFileBinario(danneggiato), prima);
        EXPECT_EQ(Mod.NomeLavoro, danneggiato);
        ASSERT_EQ(registro_.messaggi.size(), 1u);
        const Messaggio& m = registro_.messaggi[0];
        EXPECT_EQ(m.pulsanti, Pulsanti::SiNoAnnulla);
        EXPECT_EQ(m.icona, Icona::Avviso);
        EXPECT_EQ(m.titolo, inglese != 0 ? "Warning!" : "Attenzione!");
        EXPECT_NE(m.testo.find(e.messaggio), std::string::npos);
        EXPECT_NE(m.testo.find(danneggiato + (inglese != 0 ? " would lose" : " andrebbe perso")), std::string::npos)
            << m.testo;
        EXPECT_NE(m.testo.find(inglese != 0 ? "the calculation results" : "i risultati dei calcoli"), std::string::npos);
        const std::string fine = inglese != 0 ? "YES - Replace the damaged file\rNO - Save with another name\r"
                                                "CANCEL - Do not save"
                                              : "SI - Sostituisci il file danneggiato\rNO - Salva con un altro nome\r"
                                                "ANNULLA - Non salvare";
        EXPECT_EQ(m.testo.substr(m.testo.size() - std::min(m.testo.size(), fine.size())), fine);
    }
    Mod.LinguaInglese = 0;
    DimenticaArchivioDanneggiato();
}

}  // namespace
}  // namespace vantora
