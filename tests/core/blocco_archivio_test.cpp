// The hold on a project archive: one process per archive, whatever name the
// archive is given, the hold moved and let go by the process that has it.
#include "core/platform/blocco_archivio.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using vantora::PresaArchivio;
using vantora::PrendiArchivio;
using vantora::TieniSoloArchivio;
using vantora::test::CartellaTemporanea;

// What another process gets asking for `archivio` now (it lets go of the
// holds it inherits from this one first: they are not its own), letting go
// of it at its end as a program does.
PresaArchivio InAltroProcesso(const std::string& archivio) {
    const pid_t pid = fork();
    if (pid == 0) {
        TieniSoloArchivio(std::string());
        const PresaArchivio p = PrendiArchivio(archivio);
        TieniSoloArchivio(std::string());
        _exit(static_cast<int>(p));
    }
    int stato = 0;
    waitpid(pid, &stato, 0);
    return WIFEXITED(stato) ? static_cast<PresaArchivio>(WEXITSTATUS(stato)) : PresaArchivio::NonBloccabile;
}

std::size_t FileDiBlocco() {
    std::error_code ec;
    const fs::path cartella = fs::path(std::getenv("VANTORA_CONFIG_DIR")) / "archivi-aperti";
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(cartella, ec), fs::directory_iterator()));
}

TEST(ArchivioTenuto, OgniNomeDelloStessoArchivio) {
    CartellaTemporanea c;
    fs::create_directories(c.percorso() / "lavori" / "sotto");
    fs::create_directory_symlink(c.percorso() / "lavori", c.percorso() / "collegamento");
    const std::string lavori = c.str() + "/lavori";
    const std::string ponte = lavori + "/Ponte.vtr";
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
        {"other case (a save replaces it)", lavori + "/PONTE.VTR", PresaArchivio::Occupato},
        {"backslashes", rovescio, PresaArchivio::Occupato},
        {"through a parent step", lavori + "/sotto/../Ponte.vtr", PresaArchivio::Occupato},
        {"through a linked folder", c.str() + "/collegamento/Ponte.vtr", PresaArchivio::Occupato},
        {"another archive of the folder", lavori + "/Altro.vtr", PresaArchivio::Presa},
        {"the same name in another folder", lavori + "/sotto/Ponte.vtr", PresaArchivio::Presa},
        {"a folder that is not there", c.str() + "/manca/Ponte.vtr", PresaArchivio::NonBloccabile},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(InAltroProcesso(k.percorso), k.altro);
        // This process takes the archive it holds again, by any of its names.
        if (k.altro == PresaArchivio::Occupato) EXPECT_EQ(PrendiArchivio(k.percorso), PresaArchivio::Presa);
    }

    // A second archive held besides, then the hold kept on the job's archive
    // alone, named another way: the other is let go, its file removed.
    ASSERT_EQ(PrendiArchivio(lavori + "/Altro.vtr"), PresaArchivio::Presa);
    EXPECT_EQ(InAltroProcesso(lavori + "/Altro.vtr"), PresaArchivio::Occupato);
    TieniSoloArchivio(lavori + "/sotto/../ponte.VTR");
    EXPECT_EQ(InAltroProcesso(lavori + "/Altro.vtr"), PresaArchivio::Presa);
    EXPECT_EQ(InAltroProcesso(ponte), PresaArchivio::Occupato);
    TieniSoloArchivio(std::string());
    EXPECT_EQ(InAltroProcesso(ponte), PresaArchivio::Presa);
    EXPECT_EQ(FileDiBlocco(), 0u) << "nothing of the holds is left once let go";
}

}  // namespace
