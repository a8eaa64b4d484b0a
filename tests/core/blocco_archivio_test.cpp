// The hold on a project archive: one process per archive, whatever name the
// archive is given and whatever the settings folder or the user of the
// process, the hold kept on the archive file itself, moved to the new file
// a save renames into place and let go by the process that has it.
#include "core/platform/blocco_archivio.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "tests/support/cartella_tenuta.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using vantora::PresaArchivio;
using vantora::PrendiArchivio;
using vantora::TieniSoloArchivio;
using vantora::test::CartellaTemporanea;

constexpr uid_t kNessuno = 65534;  // the unprivileged user of the system

// What another process gets asking for `archivio` now, with a settings
// folder of its own and, when `utente` is given, as that user (it lets go of
// the holds it inherits from this one first: they are not its own), letting
// go of it at its end as a program does.
PresaArchivio InAltroProcesso(const std::string& archivio, uid_t utente = static_cast<uid_t>(-1)) {
    const pid_t pid = fork();
    if (pid == 0) {
        TieniSoloArchivio(std::string());
        setenv("VANTORA_CONFIG_DIR", "/nonexistent/other-settings", 1);
        if (utente != static_cast<uid_t>(-1) && (setgid(utente) != 0 || setuid(utente) != 0)) _exit(99);
        const PresaArchivio p = PrendiArchivio(archivio);
        TieniSoloArchivio(std::string());
        _exit(static_cast<int>(p));
    }
    int stato = 0;
    waitpid(pid, &stato, 0);
    return WIFEXITED(stato) ? static_cast<PresaArchivio>(WEXITSTATUS(stato)) : PresaArchivio::NonBloccabile;
}

// Another process holding `archivio` until it is killed.
struct AltroDetentore : vantora::test::ProcessoCheTiene {
    explicit AltroDetentore(const std::string& archivio)
        : ProcessoCheTiene([archivio] {
              TieniSoloArchivio(std::string());
              return PrendiArchivio(archivio) == PresaArchivio::Presa;
          }) {}
};

std::set<std::string> Nomi(const fs::path& cartella) {
    std::set<std::string> n;
    for (const auto& v : fs::recursive_directory_iterator(cartella)) n.insert(v.path().lexically_relative(cartella));
    return n;
}

// Whether `utente` can be taken on here (the test runs as root) and reach
// `cartella`.
bool AltroUtentePossibile(const fs::path& cartella) {
    if (geteuid() != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(kNessuno) != 0 || setuid(kNessuno) != 0) _exit(1);
        _exit(access(cartella.c_str(), R_OK | X_OK) == 0 ? 0 : 1);
    }
    int stato = 0;
    waitpid(pid, &stato, 0);
    return WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
}

TEST(ArchivioTenuto, OgniNomeDelloStessoArchivioPerOgniProcesso) {
    CartellaTemporanea c;
    fs::create_directories(c.percorso() / "lavori" / "sotto");
    fs::create_directory_symlink(c.percorso() / "lavori", c.percorso() / "collegamento");
    const std::string lavori = c.str() + "/lavori";
    const std::string ponte = lavori + "/Ponte.vtr";
    for (const char* f : {"lavori/Ponte.vtr", "lavori/PONTE.VTR", "lavori/Altro.vtr", "lavori/sotto/Ponte.vtr"})
        c.scrivi(f, f);
    fs::create_symlink("sotto/../Ponte.vtr", c.percorso() / "lavori" / "Collegato.vtr");
    // Readable by another user, as a shared project folder is.
    fs::permissions(c.percorso(), fs::perms::all, fs::perm_options::add);
    fs::permissions(c.percorso() / "lavori", fs::perms::all, fs::perm_options::add);
    for (const char* f : {"lavori/Ponte.vtr", "lavori/PONTE.VTR", "lavori/Altro.vtr"})
        fs::permissions(c.percorso() / f, fs::perms::all, fs::perm_options::add);
    const std::set<std::string> prima = Nomi(c.percorso());
    ASSERT_EQ(PrendiArchivio(ponte), PresaArchivio::Presa);

    struct Caso {
        const char* nome;
        std::string percorso;
        PresaArchivio altro;  // what another process gets
    };
    std::string rovescio = ponte;
    for (char& ch : rovescio)
        if (ch == '/') ch = '\\';
    const std::vector<Caso> casi = {
        {"the same name", ponte, PresaArchivio::Occupato},
        {"a file of other case (another file)", lavori + "/PONTE.VTR", PresaArchivio::Presa},
        {"other case, no such file", lavori + "/ponte.VTR", PresaArchivio::Presa},
        {"backslashes", rovescio, PresaArchivio::Occupato},
        {"through a parent step", lavori + "/sotto/../Ponte.vtr", PresaArchivio::Occupato},
        {"through a linked folder", c.str() + "/collegamento/Ponte.vtr", PresaArchivio::Occupato},
        {"a link to the archive", lavori + "/Collegato.vtr", PresaArchivio::Occupato},
        {"another archive of the folder", lavori + "/Altro.vtr", PresaArchivio::Presa},
        {"the same name in another folder", lavori + "/sotto/Ponte.vtr", PresaArchivio::Presa},
        {"an archive not written yet", lavori + "/Nuovo.vtr", PresaArchivio::Presa},
        {"a folder that is not there", c.str() + "/manca/Ponte.vtr", PresaArchivio::NonBloccabile},
    };
    const bool altroUtente = AltroUtentePossibile(c.percorso() / "lavori");
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(InAltroProcesso(k.percorso), k.altro);
        if (altroUtente && k.altro != PresaArchivio::NonBloccabile) {
            EXPECT_EQ(InAltroProcesso(k.percorso, kNessuno), k.altro) << "as another user";
        }
        // This process takes the archive it holds again, by any of its names.
        if (k.altro == PresaArchivio::Occupato) {
            EXPECT_EQ(PrendiArchivio(k.percorso), PresaArchivio::Presa);
        }
    }
    if (!altroUtente) std::cout << "[ note ] not checked as another user: this test does not run as root\n";

    // A second archive held besides, then the hold kept on the job's archive
    // alone, named another way: the other is let go.
    ASSERT_EQ(PrendiArchivio(lavori + "/Altro.vtr"), PresaArchivio::Presa);
    EXPECT_EQ(InAltroProcesso(lavori + "/Altro.vtr"), PresaArchivio::Occupato);
    TieniSoloArchivio(c.str() + "/collegamento/sotto/../Ponte.vtr");
    EXPECT_EQ(InAltroProcesso(lavori + "/Altro.vtr"), PresaArchivio::Presa);
    EXPECT_EQ(InAltroProcesso(ponte), PresaArchivio::Occupato);
    TieniSoloArchivio(std::string());
    EXPECT_EQ(InAltroProcesso(ponte), PresaArchivio::Presa);
    EXPECT_EQ(Nomi(c.percorso()), prima) << "nothing is written for the hold";
    EXPECT_FALSE(fs::exists(fs::path(std::getenv("VANTORA_CONFIG_DIR")) / "archivi-aperti"));
}

// An archive that this user may not open: whether another program holds it
// cannot be known, held here or not (a save must not replace it).
TEST(ArchivioTenuto, IlleggibileAQuestoUtenteNonApribile) {
    CartellaTemporanea c;
    fs::permissions(c.percorso(), fs::perms::all, fs::perm_options::add);
    if (!AltroUtentePossibile(c.percorso())) GTEST_SKIP() << "needs root to act as another user";
    const std::string archivio = c.scrivi("Ponte.vtr", "di un altro").string();
    fs::permissions(archivio, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(InAltroProcesso(archivio, kNessuno), PresaArchivio::NonApribile);
    ASSERT_EQ(PrendiArchivio(archivio), PresaArchivio::Presa);
    EXPECT_EQ(InAltroProcesso(archivio, kNessuno), PresaArchivio::NonApribile);
    EXPECT_EQ(InAltroProcesso(archivio), PresaArchivio::Occupato);
    TieniSoloArchivio(std::string());
}

// A file whose name differs from the archive's only in case is another
// file: one that this user may not open, or that another program holds,
// neither keeps this user from holding the archive nor is held with it.
TEST(ArchivioTenuto, UnFileDiAltreMaiuscoleEUnAltroFile) {
    CartellaTemporanea c;
    fs::permissions(c.percorso(), fs::perms::all, fs::perm_options::add);
    const bool altroUtente = AltroUtentePossibile(c.percorso());
    const std::string lavoro = c.scrivi("job.vtr", "del gruppo").string();
    const std::string gemello = c.scrivi("JOB.VTR", "di un altro").string();
    fs::permissions(lavoro, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    fs::permissions(gemello, fs::perms::owner_read | fs::perms::owner_write);
    if (altroUtente) {
        EXPECT_EQ(InAltroProcesso(lavoro, kNessuno), PresaArchivio::Presa) << "a twin it may not open";
    } else {
        std::cout << "[ note ] not checked as another user: this test does not run as root\n";
    }
    {
        const AltroDetentore detentore(gemello);
        ASSERT_TRUE(detentore.Preso());
        EXPECT_EQ(InAltroProcesso(lavoro), PresaArchivio::Presa) << "a twin another program holds";
        ASSERT_EQ(PrendiArchivio(lavoro), PresaArchivio::Presa);
    }
    EXPECT_TRUE(vantora::ArchivioTenuto(lavoro));
    EXPECT_EQ(InAltroProcesso(lavoro), PresaArchivio::Occupato);
    EXPECT_EQ(InAltroProcesso(gemello), PresaArchivio::Presa) << "the twin is not held with it";
    TieniSoloArchivio(std::string());
}

// A save replaces the archive by a new file: the new file is held before it
// is renamed into place, so that another process meets a held archive
// before, during and after the save, and the old file's hold goes with the
// old file.
TEST(ArchivioTenuto, IlNuovoFileDiUnSalvataggioETenutoPrimaDiEssereAlSuoPosto) {
    CartellaTemporanea c;
    const std::string archivio = c.scrivi("Ponte.vtr", "vecchio").string();
    ASSERT_EQ(PrendiArchivio(archivio), PresaArchivio::Presa);
    struct stat vecchio {};
    ASSERT_EQ(stat(archivio.c_str(), &vecchio), 0);

    std::vector<PresaArchivio> durante;
    // Written as the archive's save writes it: the only writer that may
    // replace the archive this process holds.
    const vantora::ScritturaDellArchivio salvataggio;
    const vantora::Esito e = vantora::SostituisciFileCon(
        archivio, [](const vantora::ScriviPezzo& scrivi) { return scrivi("nuovo") ? vantora::Esito::Ok() : vantora::Esito::Errore(""); },
        [&](const std::string& temporaneo) {
            const PresaArchivio p = vantora::TieniArchivioNuovo(temporaneo, archivio);
            durante = {p, InAltroProcesso(temporaneo), InAltroProcesso(archivio)};
            return vantora::Esito::Ok();
        });
    ASSERT_TRUE(e) << e.messaggio;
    EXPECT_EQ(durante, (std::vector<PresaArchivio>{PresaArchivio::Presa, PresaArchivio::Occupato, PresaArchivio::Occupato}))
        << "the new file held, and the old one still, before the rename";
    TieniSoloArchivio(archivio);
    EXPECT_EQ(c.leggi("Ponte.vtr"), "nuovo");
    EXPECT_TRUE(vantora::ArchivioTenuto(archivio));
    EXPECT_EQ(InAltroProcesso(archivio), PresaArchivio::Occupato);
    TieniSoloArchivio(std::string());
    EXPECT_EQ(InAltroProcesso(archivio), PresaArchivio::Presa);
}

// An archive written by another process while this one was composing its
// own, and held by it, is not replaced: the new file is not renamed.
TEST(ArchivioTenuto, UnArchivioComparsoETenutoDaAltriNonESostituito) {
    CartellaTemporanea c;
    const std::string archivio = c.str() + "/Nuovo.vtr";
    ASSERT_EQ(PrendiArchivio(archivio), PresaArchivio::Presa) << "nothing to hold yet";
    std::unique_ptr<AltroDetentore> altro;
    const vantora::ScritturaDellArchivio salvataggio;
    const vantora::Esito e = vantora::SostituisciFileCon(
        archivio, [](const vantora::ScriviPezzo& scrivi) { return scrivi("mio") ? vantora::Esito::Ok() : vantora::Esito::Errore(""); },
        [&](const std::string& temporaneo) {
            c.scrivi("Nuovo.vtr", "suo");
            altro = std::make_unique<AltroDetentore>(archivio);
            return vantora::TieniArchivioNuovo(temporaneo, archivio) == PresaArchivio::Occupato
                       ? vantora::Esito::Errore("in use")
                       : vantora::Esito::Ok();
        });
    ASSERT_TRUE(altro && altro->Preso());
    EXPECT_FALSE(e);
    EXPECT_EQ(Nomi(c.percorso()), (std::set<std::string>{"Nuovo.vtr"})) << "no temporary file left";
    EXPECT_EQ(c.leggi("Nuovo.vtr"), "suo");
    altro.reset();
    TieniSoloArchivio(std::string());
}

// On a file system that keeps no locks the archive is read and written
// all the same, not held, and the program says so once.
TEST(ArchivioTenuto, SenzaBlocchiNonTenutoEDetto) {
    CartellaTemporanea c;
    const std::string archivio = c.scrivi("Ponte.vtr", "vecchio").string();
    vantora::RegistroMessaggi registro;
    vantora::ImpostaMessaggi(&registro);
    vantora::interno::SenzaBlocchi(true);
    EXPECT_EQ(PrendiArchivio(archivio), PresaArchivio::NonBloccabile);
    const vantora::ScritturaDellArchivio salvataggio;
    const vantora::Esito e = vantora::SostituisciFileCon(
        archivio, [](const vantora::ScriviPezzo& scrivi) { return scrivi("nuovo") ? vantora::Esito::Ok() : vantora::Esito::Errore(""); },
        [&](const std::string& temporaneo) {
            EXPECT_EQ(vantora::TieniArchivioNuovo(temporaneo, archivio), PresaArchivio::NonBloccabile);
            return vantora::Esito::Ok();
        });
    vantora::interno::SenzaBlocchi(false);
    EXPECT_TRUE(e) << e.messaggio;
    EXPECT_EQ(c.leggi("Ponte.vtr"), "nuovo");
    EXPECT_FALSE(vantora::ArchivioTenuto(archivio));
    for (int lingua : {0, 1}) {
        vantora::Mod.LinguaInglese = lingua;
        vantora::AvvisaArchivioNonTenuto(archivio);
    }
    vantora::AvvisaArchivioNonTenuto(c.str() + "/Manca.vtr");
    vantora::Mod.LinguaInglese = 0;
    vantora::ImpostaMessaggi(nullptr);
    ASSERT_EQ(registro.messaggi.size(), 1u) << "said once, and not of an archive that is not there";
    EXPECT_EQ(registro.messaggi[0].testo, "L'archivio " + archivio +
                                              " non \xC3\xA8 tenuto da questo programma: il suo disco non permette di "
                                              "bloccarlo.\rUn altro programma Vantora pu\xC3\xB2 aprirlo e salvarci sopra.");
    EXPECT_EQ(InAltroProcesso(archivio), PresaArchivio::Presa);
}

}  // namespace

namespace {

// A writer asking who holds an archive (DetentoreDi) tests a flock on it by
// taking a shared one and letting it go at once: a program taking the hold
// at that moment waits it out and holds the archive, every time. Another
// process asks over and over while this one takes and lets go of the hold;
// a shared flock kept by another program, though, still keeps the hold
// from being taken.
TEST(ArchivioTenuto, LaProvaDiUnoScrittoreNonLoFaTrovareTenuto) {
    CartellaTemporanea c;
    c.scrivi("Ponte.vtr", "VERSIONE 20\r\n");
    const std::string archivio = (c.percorso() / "Ponte.vtr").string();
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    const pid_t scrittore = fork();
    if (scrittore == 0) {
        close(tubo[0]);
        TieniSoloArchivio(std::string());
        (void)vantora::DetentoreDi(archivio);
        (void)!write(tubo[1], "p", 1);
        for (;;) (void)vantora::DetentoreDi(archivio);
    }
    close(tubo[1]);
    char pronto = 0;
    ASSERT_EQ(read(tubo[0], &pronto, 1), 1) << "the writer asks";
    close(tubo[0]);
    int prese = 0;
    constexpr int kVolte = 10000;
    for (int i = 0; i < kVolte; ++i) {
        if (PrendiArchivio(archivio) == PresaArchivio::Presa && vantora::ArchivioTenuto(archivio)) ++prese;
        TieniSoloArchivio(std::string());
    }
    kill(scrittore, SIGKILL);
    waitpid(scrittore, nullptr, 0);
    EXPECT_EQ(prese, kVolte);

    vantora::test::ProcessoCheTiene condiviso([archivio] {
        const int fd = open(archivio.c_str(), O_RDONLY | O_CLOEXEC);
        return fd >= 0 && flock(fd, LOCK_SH | LOCK_NB) == 0;
    });
    ASSERT_TRUE(condiviso.Preso());
    EXPECT_EQ(PrendiArchivio(archivio), PresaArchivio::Occupato);
}

}  // namespace
