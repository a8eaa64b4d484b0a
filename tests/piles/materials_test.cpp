/*
 * Checks the steel and concrete tables row by row against literal expected values. TabellaAcciai
 * and TabellaCalcestruzzi load a row into a global current record and return whether the row
 * exists, while DatiAcciaio and DatiCalcestruzzo give the same row as an optional. The global
 * records outlive each test, so the tests blank them or load a known row before checking anything.
 */
#include "piles/sections/materials.h"

#include <gtest/gtest.h>

using namespace vantora;

namespace {

TEST(TabellaAcciai, OgniRigaConIValoriComuni) {
    struct Caso {
        Integer indice;
        const char* nome;
        double ammissibile;
        bool nervato;
        double fyk, ftk, allungamento;
    };
    const Caso casi[] = {
        {0, "FeB 22k", 1200, false, 2150, 3350, 0.24}, {1, "FeB 32k", 1600, false, 3150, 4900, 0.23},
        {2, "FeB 38k", 2200, true, 3750, 4500, 0.14},  {3, "FeB 44k", 2600, true, 4300, 5400, 0.12},
        {4, "B450C", 2600, true, 4500, 5400, 0.075},
    };
    for (const auto& c : casi) {
        // Blanking the record first means a field the loader forgets shows its default instead of
        // the value left by the previous row.
        AcciaioCorrente = Acciaio{};
        EXPECT_TRUE(TabellaAcciai(c.indice)) << c.indice;
        const Acciaio& a = AcciaioCorrente;
        EXPECT_EQ(a.Nome, c.nome);
        EXPECT_EQ(a.TensioneAmmissibile, c.ammissibile) << c.nome;
        EXPECT_EQ(a.AderenzaMigliorata, c.nervato) << c.nome;
        EXPECT_EQ(a.Fyk, c.fyk) << c.nome;
        EXPECT_EQ(a.Ftk, c.ftk) << c.nome;
        EXPECT_EQ(a.Allungamento, c.allungamento) << c.nome;
        EXPECT_EQ(a.ModuloElastico, 2060000.0) << c.nome;
        // The shear modulus is expected as a constant of its own. Deriving it as E / (2 (1 + nu))
        // would give 2060000 / 2.6 = 792308, and this exact comparison would fail.
        EXPECT_EQ(a.ModuloTaglio, 793100.0) << c.nome;
        EXPECT_EQ(a.Poisson, 0.3) << c.nome;
        EXPECT_EQ(a.DilatazioneTermica, 1.2e-5) << c.nome;
        EXPECT_EQ(a.Densita, 7850.0) << c.nome;
        // Dereferencing an empty optional is undefined behaviour, so this has to stop the test
        // before the next line reads it.
        ASSERT_TRUE(DatiAcciaio(c.indice).has_value());
        EXPECT_EQ(*DatiAcciaio(c.indice), a) << c.nome;
    }
}

// fck = 0.83 Rck to the nearest integer, halves to even (C12/15, C20/25,
// C28/35, C35/45 and C45/55 are exact halves); fctm to one decimal; Ecm and
// G to whole numbers.
TEST(TabellaCalcestruzzi, OgniRigaConIValoriDerivati) {
    struct Caso {
        Integer indice;
        const char* nome;
        const char* esposizione;
        double rck, fckClasse, fck, fctm, ecm, g;
    };
    // Row 5 traced: 0.83 x 350 = 290.5, a half that goes to the even 290. With fck = 29.0 MPa,
    // 0.30 x 29^(2/3) = 2.83 MPa gives 28.3, 22000 x 3.7^0.3 = 32575 MPa gives 325750, and G =
    // 325750 / 2.24 = 145424.
    const Caso casi[] = {
        {0, "C8/10", "Getti non armati", 100, 80, 83, 12.3, 254730, 113719},
        {1, "C12/15", "X0", 150, 120, 124, 16.1, 272470, 121638},
        {2, "C16/20", "X0", 200, 160, 166, 19.5, 288210, 128665},
        {3, "C20/25", "X0", 250, 200, 208, 22.7, 302160, 134893},
        {4, "C25/30", "XC2, XF3", 300, 250, 249, 25.6, 314470, 140388},
        {5, "C28/35", "XC3, XD1, XF4, XA1", 350, 280, 290, 28.3, 325750, 145424},
        {6, "C30/37", "XC3, XD1, XF4, XA1", 370, 300, 307, 29.4, 330170, 147397},
        {7, "C32/40", "XC4, XD2, XF1, XS1, XA2", 400, 320, 332, 31.0, 336430, 150192},
        {8, "C35/45", "XD3, XS2, XS3, XA3", 450, 350, 374, 33.6, 346370, 154629},
        {9, "C40/50", "XD3, XS2, XS3, XA3", 500, 400, 415, 36.0, 355470, 158692},
        {10, "C45/55", "XD3, XS2, XS3, XA3", 550, 450, 456, 38.3, 364060, 162527},
    };
    for (const auto& c : casi) {
        CalcestruzzoCorrente = Calcestruzzo{};
        EXPECT_TRUE(TabellaCalcestruzzi(c.indice)) << c.indice;
        const Calcestruzzo& k = CalcestruzzoCorrente;
        EXPECT_EQ(k.Nome, c.nome);
        EXPECT_EQ(k.ClassiEsposizione, c.esposizione) << c.nome;
        EXPECT_EQ(k.Rck, c.rck) << c.nome;
        EXPECT_EQ(k.FckClasse, c.fckClasse) << c.nome;
        EXPECT_EQ(k.Fck, c.fck) << c.nome;
        // One decimal has no exact binary form, so fctm needs a tolerance; the other derived
        // values are whole numbers and compare exactly.
        EXPECT_NEAR(k.Fctm, c.fctm, 1e-9) << c.nome;
        EXPECT_EQ(k.Ecm, c.ecm) << c.nome;
        EXPECT_EQ(k.ModuloTaglio, c.g) << c.nome;
        EXPECT_EQ(k.Densita, 2500.0) << c.nome;
        ASSERT_TRUE(DatiCalcestruzzo(c.indice).has_value());
        EXPECT_EQ(*DatiCalcestruzzo(c.indice), k) << c.nome;
    }
}

// The section check reads the fck derived from Rck, not the one of the name.
TEST(TabellaCalcestruzzi, FckDaRckNonDalNome) {
    ASSERT_TRUE(TabellaCalcestruzzi(4));
    // Rck is 300 for C25/30, so 0.83 x 300 = 249, against the 250 in the name.
    EXPECT_EQ(CalcestruzzoCorrente.Fck, 249.0);
    EXPECT_EQ(CalcestruzzoCorrente.FckClasse, 250.0);
}

TEST(TabelleMateriali, StessaRigaDueVolteDaRecordIdentici) {
    ASSERT_TRUE(TabellaAcciai(2));
    // This must be a copy: a reference to the global would compare the second load with itself.
    const Acciaio a = AcciaioCorrente;
    ASSERT_TRUE(TabellaAcciai(2));
    EXPECT_EQ(AcciaioCorrente, a);
    ASSERT_TRUE(TabellaCalcestruzzi(7));
    const Calcestruzzo c = CalcestruzzoCorrente;
    ASSERT_TRUE(TabellaCalcestruzzi(7));
    EXPECT_EQ(CalcestruzzoCorrente, c);
}

// A row outside a table is refused: the record keeps the grade or class it
// held (steel: the common values are set again; concrete: the derived values
// are recomputed from the Rck held), and the caller is told.
TEST(TabelleMateriali, RigaFuoriTabellaRifiutata) {
    // The steel rows run from 0 to 4, so these are the indices just outside both ends plus a far
    // one.
    for (const Integer indice : {Integer{-1}, Integer{5}, Integer{32767}}) {
        ASSERT_TRUE(TabellaAcciai(1));
        // Zeroing two common values shows that a refused call still sets them again and does not
        // simply return early.
        AcciaioCorrente.ModuloElastico = 0;
        AcciaioCorrente.Densita = 0;
        EXPECT_FALSE(TabellaAcciai(indice)) << indice;
        EXPECT_EQ(AcciaioCorrente.Nome, "FeB 32k") << indice;
        EXPECT_EQ(AcciaioCorrente.Fyk, 3150.0) << indice;
        EXPECT_EQ(AcciaioCorrente.ModuloElastico, 2060000.0) << indice;
        EXPECT_EQ(AcciaioCorrente.Densita, 7850.0) << indice;
        EXPECT_FALSE(DatiAcciaio(indice).has_value()) << indice;
    }
    for (const Integer indice : {Integer{-1}, Integer{11}, Integer{-32768}}) {
        ASSERT_TRUE(TabellaCalcestruzzi(4));
        // Only derived values are zeroed. Rck stays at 300, and from it the refused call has to
        // rebuild 249 and 314470.
        CalcestruzzoCorrente.Fck = 0;
        CalcestruzzoCorrente.Ecm = 0;
        EXPECT_FALSE(TabellaCalcestruzzi(indice)) << indice;
        EXPECT_EQ(CalcestruzzoCorrente.Nome, "C25/30") << indice;
        EXPECT_EQ(CalcestruzzoCorrente.Fck, 249.0) << indice;
        EXPECT_EQ(CalcestruzzoCorrente.Ecm, 314470.0) << indice;
        EXPECT_FALSE(DatiCalcestruzzo(indice).has_value()) << indice;
    }
}

}  // namespace
