/*
 * Writes utilisation ratios and settlements straight into the global pile results, runs
 * InviluppoVerifichePali over them, and checks the governing value, combination and pile left in
 * element 1 of the global model. Prepara must come first, because it sizes the arrays that the
 * tests then fill and the envelope reads. No capacity or settlement calculation runs in between,
 * so each expected result follows from the few numbers in its case.
 */
#include "piles/capacity/envelope.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/results.h"
#include "piles/capacity/cap_layout.h"
#include "piles/capacity/pile_records.h"
#include "tests/piles/pile_capacity_test_support.h"

using namespace vantora;
using namespace vantora::prova_pali;

namespace {

class InviluppoTest : public ::testing::Test {
protected:
    // Mod and Ris are globals that outlive a test, so they are reset on both sides of it.
    void SetUp() override { Azzera(); }
    void TearDown() override { Azzera(); }

    // One element of `pali` piles with `combinazioni` columns, all enabled
    // for bearing and settlements, every value 0.
    void Prepara(const std::string& tipo, Long pali, Long combinazioni) {
        ImpostaStratigrafie({{1, {{3000, Sabbia(30)}}}});
        std::vector<CombElemento> cmb;
        for (Long c = 1; c <= combinazioni; ++c) cmb.push_back(Combinazione(1, -1000, c));
        ImpostaPali({{.tipo = tipo}}, cmb);
        // This leaves record 1 without a pile array, so the two sizing calls have to follow it.
        RicreaRisultatiPali(1);
        DimensionaRisultatoElemento(Ris.RisultatiPali[1], combinazioni, pali);
        DimensionaRisultatiPali(1, pali, 1);
    }
    RisultatoPalo& Palo(Long p) { return Ris.RisultatiPali[1].Pali[p]; }
    const Elemento& El() { return Mod.Elementi[1]; }
};

TEST_F(InviluppoTest, VerticalEnvelope) {
    struct Valore {
        Long p, c;
        // Both ratios of a pile compete for the same vertical envelope. Unlisted entries stay 0.
        Single compressione, trazione;
    };
    struct Caso {
        const char* nome;
        std::vector<Valore> valori;
        Single rapporto;
        // Ties show the scan order. With 0.8 on pile 2 in column 1 and on pile 1 in column 2, the
        // expected result is column 1, pile 2: combinations go before piles, and only a strictly
        // larger ratio replaces the current one.
        Integer cmb, palo;
    } casi[] = {
        {"all compression marks -1, tensions 0: 0 at the first column, pile 1",
         {{1, 1, -1, 0}, {2, 1, -1, 0}, {1, 2, -1, 0}, {2, 2, -1, 0}}, 0, 1, 1},
        {"equal ratios on two piles: pile 1", {{1, 2, 0.8f, 0}, {2, 2, 0.8f, 0}}, 0.8f, 2, 1},
        {"equal ratios in two combinations: the first listed", {{2, 1, 0.8f, 0}, {1, 2, 0.8f, 0}}, 0.8f, 1, 2},
        {"tension 1.3 does not displace an equal compression met earlier", {{1, 1, 1.3f, 0}, {2, 1, 0, 1.3f}}, 1.3f, 1, 1},
        {"a larger tension governs", {{1, 1, 0.5f, 0}, {2, 2, 0, 0.7f}}, 0.7f, 2, 2},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        // Rebuilt for every case, so that ratios from the previous one cannot win.
        Prepara("PLP 5", 2, 2);
        for (const Valore& v : k.valori) {
            Palo(v.p).RapportoCompressione[v.c] = v.compressione;
            Palo(v.p).RapportoTrazione[v.c] = v.trazione;
        }
        InviluppoVerifichePali();
        EXPECT_FLOAT_EQ(El().RapportoPaloV, k.rapporto);
        EXPECT_EQ(El().CmbPaloV, k.cmb);
        EXPECT_EQ(El().MarcaPaloV, k.palo);
    }
}

TEST_F(InviluppoTest, HorizontalEnvelope) {
    struct Caso {
        const char* nome;
        // A ratio of -1 marks a check that could not be calculated and enters as 2.0. It takes
        // over even from a larger earlier value (3.5 becomes 2.0), yet a later 3.5 still replaces
        // it.
        Single primo, secondo;  // pile 2 in columns 1 and 2
        Single rapporto;
        // When nothing enters, combination 1 and pile 1 are the starting values, not the place
        // where a ratio was found.
        Integer cmb, palo;
    } casi[] = {
        {"3.5 then not calculable: 2.0 at the later one", 3.5f, -1, 2.0f, 2, 2},
        {"not calculable then 3.5: the 3.5 replaces 2.0", -1, 3.5f, 3.5f, 2, 2},
        {"0 and 0.000005 never enter", 0, 0.000005f, 0, 1, 1},
        {"0.9 then 0.4", 0.9f, 0.4f, 0.9f, 1, 2},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Prepara("PLP 5", 2, 2);
        Palo(2).RapportoOrizzontale[1] = k.primo;
        Palo(2).RapportoOrizzontale[2] = k.secondo;
        InviluppoVerifichePali();
        EXPECT_FLOAT_EQ(El().RapportoPaloO, k.rapporto);
        EXPECT_EQ(El().CmbPaloO, k.cmb);
        EXPECT_EQ(El().MarcaPaloO, k.palo);
    }
}

TEST_F(InviluppoTest, SettlementEnvelope) {
    struct Caso {
        const char* nome;
        // The search starts from -1 at the first column and needs a strictly larger value, so -0.5
        // and 0 both count as settlements while the not-computed marker never wins.
        Single a, b;  // pile 1, columns 1 and 2
        Single cedimento;
        Integer cmb;
    } casi[] = {
        {"not computed everywhere: -1 at the first column", CedimentoPaloNonCalcolato, CedimentoPaloNonCalcolato, -1, 1},
        {"restrained tip (0) exceeds the start", CedimentoPaloNonCalcolato, 0, 0, 2},
        {"-0.5 exceeds the start", -0.5f, CedimentoPaloNonCalcolato, -0.5f, 1},
        {"the largest", 3.2f, 4.1f, 4.1f, 2},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Prepara("PAL", 1, 2);
        Palo(1).Cedimento[1] = k.a;
        Palo(1).Cedimento[2] = k.b;
        InviluppoVerifichePali();
        EXPECT_FLOAT_EQ(El().CedimentoPalo, k.cedimento);
        EXPECT_EQ(El().CmbCedimentoPalo, k.cmb);
    }
}

TEST_F(InviluppoTest, EmptyListsAndRecordsWithoutPiles) {
    Prepara("PAL", 1, 2);
    // Nonzero results stay in place, so the zeros expected below prove that the empty lists
    // stopped them from being read.
    Palo(1).RapportoCompressione[1] = 0.5f;
    Palo(1).Cedimento[1] = 2;
    // There is only one pile, so 7 is a mark the envelope could not have produced itself.
    Mod.Elementi[1].MarcaPaloV = 7;
    Mod.NumCmbValidePortanza = 0;
    Mod.NumCmbCedimenti = 0;
    InviluppoVerifichePali();
    EXPECT_FLOAT_EQ(El().RapportoPaloV, 0);
    EXPECT_FLOAT_EQ(El().RapportoPaloO, 0);
    EXPECT_EQ(El().CmbPaloV, -1);
    EXPECT_EQ(El().CmbPaloO, -1);
    EXPECT_EQ(El().MarcaPaloV, 7);  // the pile fields keep what they held
    EXPECT_FLOAT_EQ(El().CedimentoPalo, -1);
    EXPECT_EQ(El().CmbCedimentoPalo, -1);

    // A record left without its pile array (a run that stopped before the
    // element) is never read: the empty envelope.
    Prepara("PAL", 1, 2);
    RicreaRisultatiPali(1);
    // Leftovers of an earlier run: the empty envelope has to overwrite them, not merely skip the
    // element.
    Mod.Elementi[1].RapportoPaloV = 0.9f;
    Mod.Elementi[1].CedimentoPalo = 3;
    InviluppoVerifichePali();
    EXPECT_FLOAT_EQ(El().RapportoPaloV, 0);
    EXPECT_EQ(El().CmbPaloV, -1);
    EXPECT_FLOAT_EQ(El().CedimentoPalo, -1);
    EXPECT_EQ(El().CmbCedimentoPalo, -1);
    // ... nor is a table shorter than the list.
    Ris.RisultatiPali.svuota();
    InviluppoVerifichePali();
    EXPECT_EQ(El().CmbPaloO, -1);
}

}  // namespace
