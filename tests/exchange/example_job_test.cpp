// The example job of data/examples/Esempio_data/geo/ loads as the start-up
// loads a job of launch mode 3: "stra.geo", then "geot.geo" with its load
// combinations, then the derived lists. The test pins what the job is meant
// to show (see data/examples/README.md): its elements by kind, its mat, its
// combinations and how they are classed under the 2018 code, and its two
// stratigraphies.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/lists.h"
#include "core/outlines.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/registry.h"
#include "core/settings.h"
#include "core/store.h"
#include "exchange/geot.h"
#include "exchange/stra_geo.h"

namespace vantora {
namespace {

std::filesystem::path CartellaEsempio() {
    const char* dati = std::getenv("VANTORA_TEST_DATA");
    if (dati == nullptr) return {};
    return std::filesystem::path(dati) / ".." / ".." / "data" / "examples" / "Esempio_data" / "geo";
}

std::string Leggi(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class LavoroDiEsempio : public ::testing::Test {
protected:
    void SetUp() override {
        cartella_ = CartellaEsempio();
        ASSERT_FALSE(cartella_.empty()) << "VANTORA_TEST_DATA is not set";
        ImpostaMessaggi(&registro_);
        InizializzaDati();
        LeggiImpostazioni();
        Mod.NomeLavoro = "Esempio";
        Mod.ModoInterazione = 3;
        Mod.PercorsoStraGeo = (cartella_ / "stra.geo").string();
        CollegaServiziGeot();
    }
    void TearDown() override { ImpostaMessaggi(nullptr); }

    // The start-up road of launch mode 3.
    void Carica() {
        const Esito s = LeggiStraGeo(Mod.PercorsoStraGeo);
        ASSERT_TRUE(s.ok) << s.messaggio;
        const Esito g = LeggiGeot((cartella_ / "geot.geo").string());
        ASSERT_TRUE(g.ok) << g.messaggio;
        ElencaCombinazioni();
        ElencaElementi();
    }

    std::filesystem::path cartella_;
    RegistroMessaggi registro_;
};

TEST_F(LavoroDiEsempio, FileDiTestoWindowsConRigheCRLF) {
    for (const char* nome : {"geot.geo", "stra.geo"}) {
        const std::string b = Leggi(cartella_ / nome);
        ASSERT_FALSE(b.empty()) << nome;
        std::size_t righe = 0;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(b[i]);
            if (c == '\n') {
                ASSERT_TRUE(i > 0 && b[i - 1] == '\r') << nome << ": LF without CR at byte " << i;
                ++righe;
            } else if (c == '\r') {
                ASSERT_TRUE(i + 1 < b.size() && b[i + 1] == '\n') << nome << ": CR without LF at byte " << i;
            }
        }
        EXPECT_EQ(b.substr(b.size() - 2), "\r\n") << nome;
        EXPECT_GT(righe, 100u) << nome;
    }
}

TEST_F(LavoroDiEsempio, StratigrafieEImpostazioni) {
    Carica();
    EXPECT_EQ(Mod.DatiCaricati, 1);
    EXPECT_EQ(Mod.NomeArchivioStratigrafie, "Esempio.str");
    ASSERT_EQ(Mod.NumStratigrafie, 2);
    EXPECT_EQ(Mod.UltimoIdStratigrafia, 2);

    const Stratigrafia& argille = Mod.Stratigrafie[0];
    EXPECT_EQ(argille.Id, 1);
    EXPECT_EQ(argille.Nome.rifilato(), "Argilla su sabbia con falda");
    EXPECT_FLOAT_EQ(argille.QuotaFalda, 350);
    ASSERT_EQ(argille.NumStrati, 2);
    EXPECT_EQ(argille.NumTerreni, 2);
    EXPECT_FLOAT_EQ(Mod.Strati(1, 1).Spessore, 450);
    EXPECT_EQ(Mod.Strati(1, 1).Terreno.Comportamento, 1);  // undrained clay
    EXPECT_FLOAT_EQ(Mod.Strati(1, 1).Terreno.Cu, 0.6f);
    EXPECT_FLOAT_EQ(Mod.Strati(1, 1).Terreno.Phi, 0);
    EXPECT_FLOAT_EQ(Mod.Strati(1, 2).Spessore, 1550);
    EXPECT_EQ(Mod.Strati(1, 2).Terreno.Comportamento, 2);  // drained sand
    EXPECT_FLOAT_EQ(Mod.Strati(1, 2).Terreno.Phi, 33);

    const Stratigrafia& ghiaie = Mod.Stratigrafie[1];
    EXPECT_EQ(ghiaie.Id, 2);
    EXPECT_EQ(ghiaie.Nome.rifilato(), "Ghiaia senza falda");
    EXPECT_FLOAT_EQ(ghiaie.QuotaFalda, -1);
    ASSERT_EQ(ghiaie.NumStrati, 1);
    EXPECT_FLOAT_EQ(Mod.Strati(2, 1).Terreno.Phi, 38);

    // Three distinct soils in the database rebuilt from the archives.
    EXPECT_EQ(Mod.NumTerreniDatabase, 3);

    // Code of practice and seismic data, as both files carry them.
    EXPECT_EQ(Mod.Normativa, 6);
    EXPECT_EQ(Imp.ZonaSismica, 2);
    EXPECT_EQ(Imp.ClasseDuttilita, 1);
    EXPECT_FLOAT_EQ(Imp.GammaRD, 1.1f);
    EXPECT_EQ(Imp.ApproccioProgetto, 2);
    EXPECT_EQ(Imp.IndiceUnitaLunghezza, 1);
    EXPECT_EQ(Imp.IndiceUnitaForza, 6);
    // Nothing to warn about: known stratigraphies, no A2 combination.
    EXPECT_TRUE(registro_.messaggi.empty());
}

TEST_F(LavoroDiEsempio, ElementiPerGenereEPlatea) {
    Carica();
    ASSERT_EQ(Mod.NumElementi, 17);
    std::map<std::string, int> tipi;
    for (Long i = 1; i <= Mod.NumElementi; ++i) ++tipi[Mod.Elementi[i].Tipo.rifilato()];
    const std::map<std::string, int> attesi{{"TRV", 4}, {"PLN 1", 1}, {"PLN 2", 1}, {"PAL", 1}, {"PLP 7", 1}, {"PLT", 9}};
    EXPECT_EQ(tipi, attesi);

    // Element by element: number, name, stratigraphy, sizes and depth of the
    // base below the top of the stratigraphy.
    struct Caso {
        Long indice;
        Long numero;
        const char* nome;
        Long strat;
        Single b, l, h, profondita;
    };
    const Caso casi[] = {
        {1, 1, "Trave n.  1", 1, 100, 600, 80, 100},
        {2, 2, "Trave n.  2", 1, 100, 500, 80, 100},
        {5, 11, "Plinto n.  11", 1, 180, 200, 70, 120},
        {6, 21, "Palo n.  21", 2, 120, 120, 0, 50},
        {7, 12, "Plinto n.  12", 1, 220, 260, 80, 130},
        {8, 22, "Plinto n.  22", 2, 200, 230, 100, 150},
        {9, 201, "Platea n.  201", 1, 450, 450, 50, 50},
    };
    for (const auto& c : casi) {
        const Elemento& el = Mod.Elementi[c.indice];
        EXPECT_EQ(el.Numero, c.numero) << c.indice;
        EXPECT_EQ(el.Nome.rifilato(), c.nome) << c.indice;
        EXPECT_EQ(el.Strat.Id, c.strat) << c.indice;
        EXPECT_NEAR(el.B, c.b, 0.01) << c.indice;
        EXPECT_NEAR(el.L, c.l, 0.01) << c.indice;
        EXPECT_NEAR(el.H, c.h, 0.01) << c.indice;
        EXPECT_NEAR(el.QuotaBase, c.profondita, 0.01) << c.indice;
    }
    EXPECT_EQ(Mod.Elementi[5].BLungoX, 0);
    EXPECT_EQ(Mod.Elementi[7].BLungoX, 1);
    EXPECT_NEAR(Mod.Elementi[7].Angolo, 15, 1e-4);
    EXPECT_NEAR(Mod.Elementi[2].Angolo, 90, 1e-4);
    EXPECT_NEAR(Mod.Elementi[3].Angolo, 180, 1e-4);
    EXPECT_EQ(Mod.Elementi[1].NumStazioni, 5);

    // One mat of nine 150 x 150 shells on 16 nodes: one macro-mat.
    EXPECT_EQ(Mod.NumNodiPlatee, 16);
    EXPECT_EQ(Mod.NumGusciPlatee, 9);
    EXPECT_EQ(Mod.NumPlatee, 1);
    for (Long i = 9; i <= 17; ++i) {
        EXPECT_EQ(Mod.Elementi[i].NumMacroPlatea, 1) << i;
        EXPECT_NEAR(Mod.Elementi[i].Area, 22500, 0.5) << i;
    }
    ASSERT_EQ(Mod.MacroPlatee.limite(), 1);
    EXPECT_EQ(Mod.MacroPlatee[1].PrimoElemento, 9);

    // The derived element lists: 4 beams, 2 plinths and the mat as check
    // units; 15 shallow elements; 2 pile elements.
    EXPECT_EQ(Mod.NumeroMacroElementi, 7);
    EXPECT_EQ(Mod.NumeroElementiSup, 15);
    ASSERT_EQ(Mod.NumeroElementiPali, 2);
    EXPECT_EQ(Mod.ElencoElementiPali[1], 6);
    EXPECT_EQ(Mod.ElencoElementiPali[2], 8);
}

// The frame's extents are the corners of each beam's rectangle: every beam
// lies along its nodes, its axis from node 1 to node 2 and its outline the
// 100 wide rectangle about it.
TEST_F(LavoroDiEsempio, TraviLungoIPropriNodi) {
    Carica();
    for (Long i = 1; i <= 4; ++i) {
        Elemento& el = Mod.Elementi[i];
        SCOPED_TRACE(el.Nome.rifilato());
        ASSERT_EQ(el.Genere(), "TRV");
        EXPECT_EQ(el.Ingombro, (std::array<double, 4>{el.X1, el.Y1, el.X2, el.Y2}));
        ASSERT_TRUE(BordoElemento(el));
        const double dx = static_cast<double>(el.X2) - el.X1, dy = static_cast<double>(el.Y2) - el.Y1;
        // The outline's angle is the node direction reduced to -90..90.
        EXPECT_NEAR(std::fabs(std::sin(el.Angolo * M_PI / 180) * dx - std::cos(el.Angolo * M_PI / 180) * dy), 0,
                    1e-3);
        for (const PuntoPiano& v : el.Vertici) {
            const double daAsse = std::fabs((v.x - el.X1) * dy - (v.y - el.Y1) * dx) / std::hypot(dx, dy);
            EXPECT_NEAR(daAsse, 50, 1e-3);
        }
    }
    EXPECT_TRUE(registro_.messaggi.empty());
}

TEST_F(LavoroDiEsempio, CombinazioniETipi) {
    Carica();
    // Six columns: SLU STR, SLV A1, SLD, SLE rare, frequent, quasi-permanent.
    struct Colonna {
        Integer tipo, sisma;
    };
    const Colonna colonne[] = {{1, 0}, {1, 1}, {6, 1}, {2, 0}, {3, 0}, {4, 0}};
    for (Long i = 1; i <= Mod.NumElementi; ++i) {
        ASSERT_EQ(Mod.Elementi[i].NumComb, 6) << i;
        for (Long j = 1; j <= 6; ++j) {
            const CombElemento& c = Mod.CombElementi(i, j);
            EXPECT_EQ(c.Numero, j) << i << "," << j;
            EXPECT_EQ(c.Tipo, colonne[j - 1].tipo) << i << "," << j;
            EXPECT_EQ(c.Sisma, colonne[j - 1].sisma) << i << "," << j;
        }
    }
    // Under the 2018 defaults: bearing on the ultimate and seismic columns
    // (slots SLU STR, SLC A1 and SLO, which take the SLV A1 and SLD columns),
    // settlements on the three serviceability columns, the rare one for the
    // Winkler constants.
    ASSERT_EQ(Mod.NumCmbValidePortanza, 3);
    EXPECT_EQ(Mod.CmbValidePortanza[0], 1);
    EXPECT_EQ(Mod.CmbValidePortanza[1], 2);
    EXPECT_EQ(Mod.CmbValidePortanza[2], 3);
    ASSERT_EQ(Mod.NumTipiCmbPortanza, 3);
    EXPECT_EQ(Mod.TipiCmbPortanza[0], 2);
    EXPECT_EQ(Mod.TipiCmbPortanza[1], 6);
    EXPECT_EQ(Mod.TipiCmbPortanza[2], 8);
    ASSERT_EQ(Mod.NumCmbCedimenti, 3);
    EXPECT_EQ(Mod.CmbCedimenti[0], 4);
    EXPECT_EQ(Mod.CmbCedimenti[2], 6);
    CmbValideWinkler();
    EXPECT_EQ(Mod.NumCmbWinkOK, 3);
    EXPECT_EQ(Mod.CmbCalcoloWinkler, 1);

    // A few actions as the job means them (daN, daN*cm, daN/cm2; compression
    // negative).
    struct Caso {
        Long elemento, colonna;
        Single CombElemento::*campo;
        double atteso, tolleranza;
    };
    const Caso casi[] = {
        {1, 1, &CombElemento::N, -66000, 0.5},       // beam 1, SLU
        {1, 1, &CombElemento::TTmin, -1.426, 1e-5},  // its most compressed point
        {5, 1, &CombElemento::N, -32000, 0.5},       // plinth 11, SLU
        {5, 1, &CombElemento::TTmin, -1.25, 1e-5},
        {6, 2, &CombElemento::N, -28800, 0.5},       // single pile, SLV
        {8, 1, &CombElemento::N, -120000, 0.5},      // pile cap on four piles, SLU
        // Cap: EccB = My + H Fx = 500000 + 100 x 800.
        {8, 1, &CombElemento::EccB, 580000, 0.5},
        // Mat element 201 (corner node 101): 3 daN/cm3 x -0.26 cm.
        {9, 1, &CombElemento::N, -0.78, 1e-5},
    };
    for (const auto& c : casi)
        EXPECT_NEAR(Mod.CombElementi(c.elemento, c.colonna).*c.campo, c.atteso, c.tolleranza)
            << c.elemento << "," << c.colonna;
    // Pressures on the first beam's axis at its first station, SLU.
    EXPECT_NEAR(Mod.Elementi[1].PressioniCE(1, 1), -1.32, 1e-5);

    // The mat's vertical resultant under SLU is a compression.
    ASSERT_GE(Mod.CombMacroPlatee.righe(), 1);
    EXPECT_LT(Mod.CombMacroPlatee(1, 1).N, 0);
}

}  // namespace
}  // namespace vantora
