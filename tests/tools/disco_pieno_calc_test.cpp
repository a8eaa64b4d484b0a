// The hand-back of launch mode 3 on a full disk, through vantora-calc: in an
// exchange folder on a small file system with a few kilobytes free, the set
// of files handed back (stra.geo, veri.geo, RISU.GEO) is all new or all old,
// never mixed; a refused set exits 1 naming the file not written with the
// system's reason and saying that no file was replaced; no temporary file
// is left.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"

namespace {

namespace fs = std::filesystem;
using vantora::test::CartellaTemporanea;
using vantora::test::CartellaEsempio;
using vantora::test::Contiene;
using vantora::test::Esecuzione;
using vantora::test::Esegui;

const std::vector<std::string> kArgomenti = {"--run", "1", "--run", "2", "--run", "4", "--exit"};
const char* const kSet[] = {"stra.geo", "veri.geo", "RISU.GEO"};
const std::string kVeriVecchio = "VERSIONE 1\r\nveri.geo di una sessione precedente\r\n";

std::map<std::string, std::string> Contenuti(const CartellaTemporanea& a, const std::string& rel) {
    std::map<std::string, std::string> c;
    for (const auto& v : fs::directory_iterator(a.percorso() / rel))
        c[v.path().filename().string()] = a.leggi(rel + "/" + v.path().filename().string());
    return c;
}

// A small file system mounted on a folder for the life of the object.
class DiscoPiccolo {
public:
    explicit DiscoPiccolo(const fs::path& dove) : dove_(dove) {
        fs::create_directories(dove_);
        montato_ = mount("tmpfs", dove_.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~DiscoPiccolo() {
        if (montato_) umount2(dove_.c_str(), MNT_DETACH);
    }
    bool montato() const { return montato_; }
    // Fills the file system with a file of its own until `liberi` bytes are
    // left.
    bool Lascia(unsigned long long liberi) {
        struct statvfs s {};
        if (statvfs(dove_.c_str(), &s) != 0) return false;
        const unsigned long long ora = static_cast<unsigned long long>(s.f_bavail) * s.f_frsize;
        if (ora < liberi) return false;
        const std::string riempi(static_cast<std::size_t>(ora - liberi), 'r');
        FILE* f = std::fopen((dove_ / "riempimento").c_str(), "wb");
        if (f == nullptr) return false;
        const bool ok = std::fwrite(riempi.data(), 1, riempi.size(), f) == riempi.size();
        return std::fclose(f) == 0 && ok;
    }

private:
    fs::path dove_;
    bool montato_ = false;
};

TEST(DiscoPienoCalc, TheHandBackIsAllNewOrAllOld) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs the super-user";
    // The hand-back as a launch with room to spare writes it.
    std::map<std::string, std::string> nuovi;
    {
        CartellaTemporanea a;
        fs::create_directories(a.percorso() / "E_data" / "geo");
        fs::copy(CartellaEsempio(), a.percorso() / "E_data" / "geo", fs::copy_options::recursive);
        a.scrivi("E_data/geo/veri.geo", kVeriVecchio);
        std::vector<std::string> argomenti = kArgomenti;
        argomenti.insert(argomenti.end(), {"--", "inter_geot" + a.str() + "/E_data/geo/"});
        const Esecuzione r = Esegui(a, argomenti);
        ASSERT_EQ(r.stato, 0) << r.err;
        nuovi = Contenuti(a, "E_data/geo");
        ASSERT_EQ(nuovi.count("RISU.GEO"), 1u);
        ASSERT_NE(nuovi.at("veri.geo"), kVeriVecchio);
    }

    std::set<std::string> rifiutati;
    bool riuscito = false;
    for (const unsigned long long liberi : {0ULL, 4096ULL, 8192ULL, 12288ULL, 16384ULL, 65536ULL}) {
        SCOPED_TRACE(std::to_string(liberi) + " bytes free");
        CartellaTemporanea a;
        DiscoPiccolo disco(a.percorso() / "E_data");
        if (!disco.montato()) GTEST_SKIP() << "a tmpfs could not be mounted here";
        fs::create_directories(a.percorso() / "E_data" / "geo");
        fs::copy(CartellaEsempio(), a.percorso() / "E_data" / "geo", fs::copy_options::recursive);
        a.scrivi("E_data/geo/veri.geo", kVeriVecchio);
        const auto prima = Contenuti(a, "E_data/geo");
        ASSERT_TRUE(disco.Lascia(liberi));
        std::vector<std::string> argomenti = kArgomenti;
        argomenti.insert(argomenti.end(), {"--", "inter_geot" + a.str() + "/E_data/geo/"});
        const Esecuzione r = Esegui(a, argomenti);
        const auto dopo = Contenuti(a, "E_data/geo");
        if (r.stato == 0) {
            riuscito = true;
            EXPECT_EQ(dopo, nuovi) << "every file of the set new";
            continue;
        }
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(dopo == prima) << "every old file as it was, no temporary file, no RISU.GEO";
        std::string rifiutato;
        for (const char* f : kSet)
            if (Contiene(r.err, a.str() + "/E_data/geo/" + f +
                                    ": scrittura non riuscita (spazio su disco esaurito). Nessun file \xC3\xA8 stato "
                                    "sostituito"))
                rifiutato = f;
        EXPECT_FALSE(rifiutato.empty()) << r.err;
        rifiutati.insert(rifiutato);
    }
    EXPECT_TRUE(riuscito) << "with room enough the hand-back is written";
    // The disk filled at the first file and after it: veri.geo refused
    // once stra.geo was written is the case that left a mixed set.
    EXPECT_TRUE(rifiutati.count("stra.geo")) << "refused at the first file";
    EXPECT_TRUE(rifiutati.count("veri.geo")) << "refused after stra.geo was written";
    EXPECT_TRUE(rifiutati.count("RISU.GEO")) << "refused at the last file";
}

}  // namespace
