// The project archive and "stra.geo" only read the job: one job writes the
// same files whatever was run, drawn, printed or saved before, and writing
// them changes nothing of it. The example job, with the seismic inertial
// effects on, a zero Kh and a zero foundation-level angle typed, and the
// groundwater of its first stratigraphy below its layers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "archive/text_archive.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "exchange/strat_block.h"
#include "exchange/stra_geo.h"
#include "report/sezioni.h"
#include "shallow/bearing/bearing_element.h"
#include "shallow/bearing/bearing_run.h"
#include "tests/support/lavoro_esempio.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

constexpr Single kFaldaSottoGliStrati = 500;

std::vector<std::string> Righe(const std::string& testo) {
    std::vector<std::string> righe;
    std::size_t da = 0;
    while (da < testo.size()) {
        const std::size_t a = testo.find("\r\n", da);
        righe.push_back(testo.substr(da, a == std::string::npos ? std::string::npos : a - da));
        if (a == std::string::npos) break;
        da = a + 2;
    }
    return righe;
}  // cm below the bottom of the layers

class Scrittori : public ::testing::Test {
protected:
    void SetUp() override { ImpostaMessaggi(&registro); }
    void TearDown() override { ImpostaMessaggi(nullptr); }

    // The example job as the user set it, "stra.geo" written in the test's
    // folder.
    void Carica() {
        ASSERT_EQ(pianta::test::CaricaEsempio(), "");
        Mod.PercorsoStraGeo = (dir.percorso() / "stra.geo").string();
        Imp.EffettiInerziali = 1;
        Imp.KhUtente = 0;
        Imp.FiPianoFondazione = 0;
        ASSERT_GT(Imp.KhModello, 0);
        ASSERT_GE(Mod.NumStratigrafie, 1);
        falda = SpessoreStratigrafia(Mod.Stratigrafie[0]) + kFaldaSottoGliStrati;
        Mod.Stratigrafie[0].QuotaFalda = falda;
    }

    // The settings and stratigraphy blocks of the archive (the results that
    // follow belong to a run), and the whole "stra.geo".
    struct Scritti {
        std::string archivio;
        std::string straGeo;
    };
    Scritti Scrivi() {
        Scritti s;
        std::string archivio;
        EXPECT_TRUE(ComponiArchivio(archivio).ok);
        s.archivio = archivio.substr(0, archivio.find("STRATIGRAFIE Fine"));
        EXPECT_TRUE(ScriviStraGeo());
        s.straGeo = dir.leggi("stra.geo");
        return s;
    }

    RegistroMessaggi registro;
    test::CartellaTemporanea dir;
    Single falda = 0;
};

// The element calculation that the drawing of an element's stratigraphy
// column runs (on the copy of the element), for every beam and plinth.
void DisegnaColonne() {
    for (Long e = 1; e <= Mod.NumElementi; ++e) {
        const std::string genere = Mod.Elementi[e].Genere();
        if (genere != "TRV" && genere != "PLN") continue;
        Mod.CopiaElemento = Mod.Elementi[e];
        (void)PortanzaElemento(-1, -1, -1, AzioniPortanza{}, 1);
    }
}

TEST_F(Scrittori, TheSameJobWritesTheSameFilesWhateverCameBefore) {
    Carica();
    const Scritti primi = Scrivi();
    {
        // What the user set is what the archive holds; "stra.geo" carries
        // the model's Kh for the zero one, and no groundwater below the
        // layers.
        const auto righe = Righe(primi.straGeo);
        EXPECT_EQ(righe.at(45), FormattaNumero(Imp.KhModello, 6));
        EXPECT_EQ(righe.at(46), " 0 ");
        const auto archivio = Righe(primi.archivio);
        EXPECT_EQ(archivio.at(45), "0.000000");
        EXPECT_EQ(archivio.at(46), " 0 ");
        EXPECT_NE(primi.archivio.find(FormattaNumero(falda, 8)), std::string::npos);
        EXPECT_EQ(primi.straGeo.find(FormattaNumero(falda, 8)), std::string::npos);
    }

    const struct {
        const char* nome;
        std::function<void()> prima;
    } storie[] = {
        {"saved first", [] {}},
        {"after a bearing run", [] { (void)CalcolaPortanzaSuperficiali(); }},
        {"after drawing the stratigraphy columns", DisegnaColonne},
        {"after printing the report", [] {
             (void)RelParametriSup();
             (void)RelParametriSupEng();
         }},
        {"after a column drawing and the report", [] {
             DisegnaColonne();
             (void)RelParametriSup();
         }},
    };
    for (const auto& storia : storie) {
        SCOPED_TRACE(storia.nome);
        Carica();
        storia.prima();
        const Scritti s = Scrivi();
        EXPECT_EQ(Righe(s.archivio), Righe(primi.archivio));
        EXPECT_EQ(Righe(s.straGeo), Righe(primi.straGeo));
        // Nothing of the job moved, and a second save writes it again.
        EXPECT_EQ(Imp.KhUtente, 0);
        EXPECT_EQ(Imp.FiPianoFondazione, 0);
        EXPECT_EQ(Mod.Stratigrafie[0].QuotaFalda, falda);
        const Scritti ancora = Scrivi();
        EXPECT_EQ(ancora.archivio, s.archivio);
        EXPECT_EQ(ancora.straGeo, s.straGeo);
    }
}

// The hand-back ("stra.geo") between two saves changes nothing the archive
// holds: the water level below the layers stays as set.
TEST_F(Scrittori, TheHandBackLeavesTheArchiveAsItWas) {
    Carica();
    (void)CalcolaPortanzaSuperficiali();
    std::string prima;
    ASSERT_TRUE(ComponiArchivio(prima).ok);
    ASSERT_TRUE(ScriviStraGeo());
    std::string dopo;
    ASSERT_TRUE(ComponiArchivio(dopo).ok);
    EXPECT_EQ(dopo, prima);
    EXPECT_EQ(Mod.Stratigrafie[0].QuotaFalda, falda);
}

}  // namespace
}  // namespace vantora
