/*
 * Exercises the lookups that return one pile's vertical and horizontal ratio for a combination
 * column of the global results Ris. The fixture rebuilds Ris for each test and records messages.
 * The first test writes its table rows into pile 2, column 1 and reads them back; the others tell
 * bad indices, which warn, from uncalculated elements, which stay silent.
 */
#include "piles/capacity/ratio_queries.h"

#include <gtest/gtest.h>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "piles/capacity/pile_records.h"

using namespace vantora;

namespace {

// Position 1: an element with two piles and two combination columns.
class Rapporti : public ::testing::Test {
protected:
    void SetUp() override {
        Ris = Risultati{};
        // Two positions are created but only the first is sized below, so position 2 serves as the
        // record without pile array.
        RicreaRisultatiPali(2);
        RisultatoPali& r = Ris.RisultatiPali[1];
        DimensionaRisultatoElemento(r, 2, 2);
        for (Long p = 1; p <= 2; ++p) DimensionaRisultatoPalo(r.Pali[p], 2);
        ImpostaMessaggi(&registro);
    }
    void TearDown() override {
        // The recorder is a fixture member, so it is detached before the fixture is destroyed.
        ImpostaMessaggi(nullptr);
        Ris = Risultati{};
    }

    void Imposta(Single n, Single compressione, Single trazione, Single orizzontale) {
        RisultatoPalo& p = Ris.RisultatiPali[1].Pali[2];
        p.SforzoAssiale[1] = n;
        p.RapportoCompressione[1] = compressione;
        p.RapportoTrazione[1] = trazione;
        p.RapportoOrizzontale[1] = orizzontale;
    }

    RegistroMessaggi registro;
};

}  // namespace

TEST_F(Rapporti, VerticalAndHorizontalRatios) {
    // A negative axial force selects the compression ratio, while zero or positive selects the
    // tension ratio. A compression ratio within a small tolerance of -1 reads as 0, so -1.000005
    // gives 0 but -0.9 comes back unchanged. Horizontal ratios below 0.0001 are raised to it, as
    // 0.00005 shows.
    struct Caso {
        const char* nome;
        Single n, compressione, trazione, orizzontale;
        Single verticale, orizzontaleAtteso;
    } casi[] = {
        {"compressed 0.73", -500, 0.73f, 0, 0.5f, 0.73f, 0.5f},
        {"compressed, mark -1", -500, -1.0f, 0, -1.0f, 0, 0.0001f},
        {"compressed, near the mark", -500, -1.000005f, 0, 0, 0, 0.0001f},
        {"compressed, ratio -0.9 is not the mark", -500, -0.9f, 0, 0, -0.9f, 0.0001f},
        {"axial force 0: tension ratio", 0, 0.6f, 0, 0.00005f, 0, 0.0001f},
        {"tension 1.2 whatever the compression ratio", 300, 0.8f, 1.2f, 1.5f, 1.2f, 1.5f},
        {"horizontal exactly at the floor", 300, 0, 0.1f, 0.0001f, 0.1f, 0.0001f},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Imposta(c.n, c.compressione, c.trazione, c.orizzontale);
        EXPECT_EQ(RapportoVerticalePalo(1, 2, 1), c.verticale);
        EXPECT_EQ(RapportoOrizzontalePalo(1, 2, 1), c.orizzontaleAtteso);
    }
    EXPECT_TRUE(registro.messaggi.empty());
}

TEST_F(Rapporti, IndicesOutsideTheArraysGiveTheMessageAndMinusOne) {
    struct Caso {
        Long k;
        Integer p, c;
    } casi[] = {{1, 3, 1}, {1, 0, 1}, {1, -1, 1}, {1, 1, -1}, {1, 1, 3}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.p) + " " + std::to_string(c.c));
        // Clearing per case makes the count of two below mean one message from each lookup.
        registro.messaggi.clear();
        EXPECT_EQ(RapportoVerticalePalo(c.k, c.p, c.c), -1.0f);
        EXPECT_EQ(RapportoOrizzontalePalo(c.k, c.p, c.c), -1.0f);
        ASSERT_EQ(registro.messaggi.size(), 2u);
        for (const Messaggio& m : registro.messaggi) {
            EXPECT_EQ(m.testo, TestoErroreCalcolo("Error MinMaxN - ", 9));
            EXPECT_EQ(m.icona, Icona::Avviso);
            EXPECT_EQ(m.titolo, "Vantora");
        }
    }
}

// A record without pile array (a run that stopped before the element) or a
// position without a record is not calculated: -1, without a message box
// per pile.
TEST_F(Rapporti, ElementsNotCalculatedGiveMinusOneSilently) {
    // Pile 1 and column 1 exist at position 1, so only the position causes the -1 here.
    for (Long k : {2L, 0L, 3L, -1L}) {
        EXPECT_EQ(RapportoVerticalePalo(k, 1, 1), -1.0f) << k;
        EXPECT_EQ(RapportoOrizzontalePalo(k, 1, 1), -1.0f) << k;
    }
    EXPECT_TRUE(registro.messaggi.empty());
}
