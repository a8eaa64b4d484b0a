/*
 * Checks how the global Mod is prepared and resized, how the palette and the Gauss-Legendre rules
 * are computed, and how combination records are copied. The fixture resets Mod and the tooltip
 * colour before each test; a test then fills what it needs, calls one of the store functions and
 * reads the result back, mostly from Mod. Table limits are last valid indices, not counts, so a
 * table of limit 4 has entries 0 to 4.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/model.h"
#include "core/store.h"

using namespace vantora;

namespace {

// Packs a colour with red in the low byte, green in the second and blue in the third: Rgb(255,
// 255, 225) is 255 + 65280 + 14745600 = 14811135. Components must stay within 0..255, or they
// carry into the next one.
Long Rgb(Long r, Long g, Long b) { return r + 256 * g + 65536 * b; }

// Mod and ColoreSfondoSuggerimenti are globals that outlive a test, so both are set again before
// each one. The colour is also put back afterwards, because InizializzaDati copies it into palette
// entry zero and tests that do not use this fixture would otherwise inherit a changed value.
class Store : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        ColoreSfondoSuggerimenti = kColoreSuggerimentiPredefinito;
    }
    void TearDown() override { ColoreSfondoSuggerimenti = kColoreSuggerimentiPredefinito; }
};

}  // namespace

TEST_F(Store, InizializzaDatiEmptiesTablesAndKeepsCounts) {
    // The counts differ from the table limits expected below, so a count recomputed from a table
    // would show. Afterwards a count can exceed its table: NumElementi stays 7 while Elementi ends
    // at index 1, so the tables must be resized before a loop runs up to the counts.
    Mod.NumElementi = 7;
    Mod.NumStratigrafie = 3;
    Mod.NumTerreniDatabase = 4;
    Mod.MaxIdStratigrafie = 9;
    Mod.Elementi.ridimensiona(7);
    Mod.Elementi[3].Nome = "Trave n. 3";
    Mod.CombElementi.ridimensiona(7, 5);
    Mod.CombElementi(1, 1).N = -100;
    Mod.Stratigrafie.ridimensiona(3);
    Mod.Stratigrafie[1].Nome = "Argille";
    Mod.Strati.ridimensiona(9, 6);
    Mod.Strati(1, 1).Spessore = 250;

    InizializzaDati();

    EXPECT_EQ(Mod.NumElementi, 7);
    EXPECT_EQ(Mod.NumStratigrafie, 3);
    EXPECT_EQ(Mod.NumTerreniDatabase, 4);
    EXPECT_EQ(Mod.MaxIdStratigrafie, 9);

    // Stratigrafie shrinks to the single entry 0, while the other tables checked here keep entries
    // 0 and 1 in each dimension.
    EXPECT_EQ(Mod.Stratigrafie.limite(), 0);
    EXPECT_EQ(Mod.Elementi.limite(), 1);
    EXPECT_EQ(Mod.TerreniDatabase.limite(), 1);
    EXPECT_EQ(Mod.CombElementi.righe(), 1);
    EXPECT_EQ(Mod.CombElementi.colonne(), 1);
    EXPECT_EQ(Mod.Strati.righe(), 1);
    EXPECT_EQ(Mod.Strati.colonne(), 1);
    EXPECT_EQ(Mod.TerreniArchivio.righe(), 1);
    EXPECT_EQ(Mod.TerreniArchivio.colonne(), 1);
    EXPECT_EQ(Mod.OrigineTerreniArchivio.righe(), 1);
    EXPECT_EQ(Mod.OrigineTerreniArchivio.colonne(), 1);

    EXPECT_EQ(Mod.Stratigrafie[0], Stratigrafia{});
    for (Long i = 0; i <= 1; ++i) {
        EXPECT_EQ(Mod.Elementi[i], Elemento{});
        EXPECT_EQ(Mod.TerreniDatabase[i], Terreno{});
        for (Long j = 0; j <= 1; ++j) {
            EXPECT_EQ(Mod.CombElementi(i, j), CombElemento{});
            EXPECT_EQ(Mod.Strati(i, j), Strato{});
            // A cleared fixed text is 40 blanks, not an empty string.
            EXPECT_EQ(Mod.OrigineTerreniArchivio(i, j).str(), std::string(40, ' '));
        }
    }
    // The first soil of the archive carries the first hatch pattern.
    Terreno atteso;
    atteso.Retino = 1;
    EXPECT_EQ(Mod.TerreniArchivio(0, 0), atteso);
    EXPECT_EQ(Mod.TerreniArchivio(1, 1), Terreno{});
    EXPECT_EQ(Mod.Elementi[1].Tipo.str(), std::string(10, ' '));
}

TEST_F(Store, SoilColoursAreResetOnlyWhenNoJobIsLoaded) {
    // A DatiCaricati of 1 keeps the colours; 0 and 2 both reset them, so a plain test for nonzero
    // would fail the second case.
    struct Caso {
        Long datiCaricati;
        Long limiteAtteso;
        Long primoAtteso;
    } casi[] = {{0, 1, 0}, {2, 1, 0}, {1, 5, 77}};
    for (const auto& c : casi) {
        // Starting again from a fresh Mod keeps the table left by one case out of the next.
        // DatiCaricati has to be set before InizializzaDati, which decides by it.
        Mod = Modello{};
        Mod.DatiCaricati = c.datiCaricati;
        Mod.ColoriTerreniDatabase.ridimensiona(5);
        // The marker 77 together with limit 5 tells a kept table from one that was rebuilt.
        Mod.ColoriTerreniDatabase[0] = 77;
        InizializzaDati();
        EXPECT_EQ(Mod.ColoriTerreniDatabase.limite(), c.limiteAtteso) << c.datiCaricati;
        EXPECT_EQ(Mod.ColoriTerreniDatabase[0], c.primoAtteso) << c.datiCaricati;
    }
}

TEST_F(Store, PaletteRingsAndRepetition) {
    InizializzaDati();
    ASSERT_EQ(Mod.TavolozzaColori.limite(), 1000);
    // A ring starts at (255, v, v) and makes six runs, each moving one component between v and
    // 255. Ring 1 has v = 155 and steps of 20, so 5 steps a run and 6 * 5 + 1 = 31 entries. Ring 2
    // has v = 135, 6 steps a run and 37 entries, 32 to 68. Ring 3 has v = 5, 25 steps a run and
    // 151 entries, 69 to 219. Entry 124 is 55 steps into ring 3: two full runs reach (5, 255, 5),
    // and 5 more steps bring blue to 55.
    struct Caso {
        Long indice;
        Long r, g, b;
    } casi[] = {
        {1, 255, 155, 155},   // ring 1, first run starts at v = 155
        {6, 255, 255, 155},   // end of the first run = start of the second
        {7, 235, 255, 155},
        {11, 155, 255, 155},
        {31, 255, 155, 155},  // end of ring 1
        {32, 255, 135, 135},  // ring 2 starts on a new entry
        {38, 255, 255, 135},
        {68, 255, 135, 135},  // end of ring 2
        {69, 255, 5, 5},      // ring 3, steps of 10
        {94, 255, 255, 5},
        {124, 5, 255, 55},
        {219, 255, 5, 5},     // end of ring 3
    };
    for (const auto& c : casi) EXPECT_EQ(Mod.TavolozzaColori[c.indice], Rgb(c.r, c.g, c.b)) << "entry " << c.indice;

    // The three rings fill 219 entries and then repeat, so entry k equals entry k - 219. For the
    // last one, 1000 = 4 * 219 + 124.
    EXPECT_EQ(Mod.TavolozzaColori[220], Mod.TavolozzaColori[1]);
    EXPECT_EQ(Mod.TavolozzaColori[438], Mod.TavolozzaColori[219]);
    EXPECT_EQ(Mod.TavolozzaColori[439], Mod.TavolozzaColori[1]);
    EXPECT_EQ(Mod.TavolozzaColori[1000], Mod.TavolozzaColori[124]);
    for (Long k = 1; k <= 1000; ++k) ASSERT_NE(Mod.TavolozzaColori[k], 0) << "entry " << k;
}

TEST_F(Store, PaletteEntryZeroIsTheTooltipColour) {
    InizializzaDati();
    EXPECT_EQ(Mod.TavolozzaColori[0], Rgb(255, 255, 225));
    // The user interface may give the desktop's own colour.
    ColoreSfondoSuggerimenti = Rgb(240, 240, 200);
    // Entry zero is taken from the global during the call, so a new colour shows in the palette
    // after InizializzaDati runs again.
    InizializzaDati();
    EXPECT_EQ(Mod.TavolozzaColori[0], Rgb(240, 240, 200));
}

TEST_F(Store, GaussLegendreKnownRules) {
    struct Punto {
        double nodo, peso;
    };
    // The rule for -1..1 is moved to x1..x2: nodes are scaled by half the length and shifted to
    // the middle, weights are scaled by half the length. For 0..2 the half length is 1 and the
    // middle is 1, so the three nodes move up by 1 and the weights stay as they were.
    struct Caso {
        Long n;
        Single x1, x2;
        std::vector<Punto> attesi;  // positions 1..n
    } casi[] = {
        {1, -1.0f, 1.0f, {{0.0, 2.0}}},
        {1, 2.0f, 5.0f, {{3.5, 3.0}}},  // middle of the interval, weight x2 - x1
        {2, -1.0f, 1.0f, {{-0.57735026918963, 1.0}, {0.57735026918963, 1.0}}},
        {3, -1.0f, 1.0f, {{-0.77459666924148, 5.0 / 9.0}, {0.0, 8.0 / 9.0}, {0.77459666924148, 5.0 / 9.0}}},
        {3, 0.0f, 2.0f, {{1.0 - 0.77459666924148, 5.0 / 9.0}, {1.0, 8.0 / 9.0}, {1.77459666924148, 5.0 / 9.0}}},
        {4, -1.0f, 1.0f,
         {{-0.86113631159405, 0.34785484513745},
          {-0.33998104358486, 0.65214515486255},
          {0.33998104358486, 0.65214515486255},
          {0.86113631159405, 0.34785484513745}}},
    };
    for (const auto& c : casi) {
        std::vector<double> nodi(50, 9.0), pesi(50, 9.0);  // old contents must go
        GaussLegendre(c.n, c.x1, c.x2, nodi, pesi);
        ASSERT_EQ(nodi.size(), static_cast<std::size_t>(c.n) + 1) << "n = " << c.n;
        ASSERT_EQ(pesi.size(), static_cast<std::size_t>(c.n) + 1) << "n = " << c.n;
        // Nodes and weights are counted from 1; position 0 is a filler that must be zero, which is
        // why the vectors hold n + 1 values.
        EXPECT_EQ(nodi[0], 0.0);
        EXPECT_EQ(pesi[0], 0.0);
        for (std::size_t i = 0; i < c.attesi.size(); ++i) {
            EXPECT_NEAR(nodi[i + 1], c.attesi[i].nodo, 1e-12) << "n = " << c.n << " node " << i + 1;
            EXPECT_NEAR(pesi[i + 1], c.attesi[i].peso, 1e-12) << "n = " << c.n << " weight " << i + 1;
        }
    }
}

TEST_F(Store, GaussLegendreDegenerateOrders) {
    // An order of zero or less is not an error: both vectors are cut down to the zero filler, and
    // nothing of their old contents is left.
    for (Long n : {0, -3}) {
        std::vector<double> nodi(5, 1.0), pesi(5, 1.0);
        GaussLegendre(n, -1.0f, 1.0f, nodi, pesi);
        EXPECT_EQ(nodi, std::vector<double>{0.0}) << n;
        EXPECT_EQ(pesi, std::vector<double>{0.0}) << n;
    }
}

// Every stored rule integrates the polynomials of degree up to 2n - 1 exactly.
TEST_F(Store, GaussTablesIntegrateExactly) {
    InizializzaDati();
    ASSERT_EQ(Mod.TabelleGauss.limite(), 20);
    for (Long n = 1; n <= 20; ++n) {
        const RegolaGauss& r = Mod.TabelleGauss[n];
        // Rules are stored for even orders; an odd order has empty vectors, without even the
        // filler, so a caller must not index them.
        if (n % 2 != 0) {
            EXPECT_TRUE(r.Nodi.empty() && r.Pesi.empty()) << "n = " << n;
            continue;
        }
        ASSERT_EQ(r.Nodi.size(), static_cast<std::size_t>(n) + 1);
        ASSERT_EQ(r.Pesi.size(), static_cast<std::size_t>(n) + 1);
        // Starts at 2 because position 0 is the filler and takes no part in the ascending order.
        for (Long i = 2; i <= n; ++i) EXPECT_LT(r.Nodi[i - 1], r.Nodi[i]) << "n = " << n;
        for (Long grado = 0; grado <= 2 * n - 1; ++grado) {
            double somma = 0.0;
            for (Long i = 1; i <= n; ++i) somma += r.Pesi[i] * std::pow(r.Nodi[i], grado);
            // The integral of x^k over -1..1 is 2 / (k + 1) for even k and 0 for odd k, where the
            // two halves cancel. Degree 2, for example, gives 2/3.
            const double esatto = grado % 2 == 0 ? 2.0 / (grado + 1) : 0.0;
            EXPECT_NEAR(somma, esatto, 1e-12) << "n = " << n << " degree " << grado;
        }
    }
}

TEST_F(Store, RidimensionaCombElementiKeepsRowsAndColumns) {
    Mod.CombElementi.ridimensiona(3, 4);
    for (Long i = 0; i <= 3; ++i)
        for (Long j = 0; j <= 4; ++j) {
            // The value encodes the position, so (2, 4) holds 204 and an entry that lands in
            // another row or column after the resize is noticed.
            Mod.CombElementi(i, j).Numero = 100 * i + j;
            Mod.CombElementi(i, j).N = static_cast<Single>(-(10 * i + j));
        }

    RidimensionaCombElementi(6);
    ASSERT_EQ(Mod.CombElementi.righe(), 6);
    ASSERT_EQ(Mod.CombElementi.colonne(), 4);
    for (Long i = 0; i <= 6; ++i)
        for (Long j = 0; j <= 4; ++j) {
            if (i <= 3) {
                EXPECT_EQ(Mod.CombElementi(i, j).Numero, 100 * i + j);
                EXPECT_EQ(Mod.CombElementi(i, j).N, static_cast<Single>(-(10 * i + j)));
            } else {
                EXPECT_EQ(Mod.CombElementi(i, j), CombElemento{}) << i << "," << j;
            }
        }

    // Shrinking drops rows 3 to 6 and leaves the columns alone; reading row 3 must then throw
    // rather than return old data.
    RidimensionaCombElementi(2);
    ASSERT_EQ(Mod.CombElementi.righe(), 2);
    ASSERT_EQ(Mod.CombElementi.colonne(), 4);
    EXPECT_EQ(Mod.CombElementi(2, 4).Numero, 204);
    EXPECT_THROW(Mod.CombElementi(3, 0), std::out_of_range);
}

TEST_F(Store, RidimensionaCombElementiOnAnEmptyTable) {
    // The column limit is taken from the table as it stands, which is 0 in a fresh Mod, so only
    // the rows grow.
    RidimensionaCombElementi(4);
    EXPECT_EQ(Mod.CombElementi.righe(), 4);
    EXPECT_EQ(Mod.CombElementi.colonne(), 0);
}

TEST_F(Store, CopiaCombinazioneCopiesEveryField) {
    const CombElemento sorgente{17, 9, 150, 1.5f, -2.5f, 3.25f, -4.0f, -5000.0f, -0.5f, -0.25f};
    const CombElemento copia = sorgente;
    // The starting values differ from the source in all ten fields, so a field left out of the
    // copy keeps its 1 or 9 and fails its own check.
    CombElemento destinazione{1, 1, 1, 9, 9, 9, 9, 9, 9, 9};
    CopiaCombinazione(sorgente, destinazione);
    EXPECT_EQ(destinazione.Numero, 17);
    EXPECT_EQ(destinazione.Tipo, 9);
    EXPECT_EQ(destinazione.Sisma, 150);
    EXPECT_EQ(destinazione.EccB, 1.5f);
    EXPECT_EQ(destinazione.EccL, -2.5f);
    EXPECT_EQ(destinazione.TB, 3.25f);
    EXPECT_EQ(destinazione.TL, -4.0f);
    EXPECT_EQ(destinazione.N, -5000.0f);
    EXPECT_EQ(destinazione.TTmin, -0.5f);
    EXPECT_EQ(destinazione.TTmax, -0.25f);
    EXPECT_EQ(sorgente, copia);
}
