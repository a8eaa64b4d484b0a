/*
 * Checks the index lists derived from the global model: load combinations enabled for bearing and
 * settlement, those usable for the Winkler calculation, and elements grouped as macro-elements,
 * surface foundations and piles. Each test fills Mod through Costruisci, runs the builders and
 * compares lists and counts. ElencaCombinazioni has to run before CmbValideWinkler, which filters
 * the settlement list it leaves. Combination lists start at index 0 and end with a spare 0;
 * element lists keep a 0 at index 0 and start at 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/combinations.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/services.h"

using namespace vantora;

namespace {

struct Colonna {
    Integer tipo;
    Integer sisma;
};

class Liste : public ::testing::Test {
protected:
    // Mod and Serv() are shared by the whole test program, so each test starts from fresh ones.
    void SetUp() override {
        Mod = Modello{};
        Serv() = Servizi{};
    }
    // ElementLists stores a lambda that refers to its local variables; dropping the services here
    // keeps it from being called after those are gone.
    void TearDown() override { Serv() = Servizi{}; }

    // A model of `tipi.size()` elements with the given type codes; element 1
    // carries `colonne` (type and seismic code per column).
    static void Costruisci(const std::vector<std::string>& tipi, const std::vector<Colonna>& colonne = {}) {
        const Long n = static_cast<Long>(tipi.size());
        Mod.NumElementi = n;
        // At least one element is dimensioned even for an empty model, because the combination
        // lists read element 1.
        Mod.Elementi.ridimensiona(std::max<Long>(n, 1));
        const Long m = static_cast<Long>(colonne.size());
        Mod.CombElementi.ridimensiona(std::max<Long>(n, 1), std::max<Long>(m, 1));
        for (Long i = 1; i <= n; ++i) {
            Mod.Elementi[i].Tipo = tipi[static_cast<std::size_t>(i - 1)];
            // Every element gets the same count, but only row 1 of the table receives types; the
            // other rows stay as dimensioned.
            Mod.Elementi[i].NumComb = m;
        }
        for (Long c = 1; c <= m; ++c) {
            Mod.CombElementi(1, c).Tipo = colonne[static_cast<std::size_t>(c - 1)].tipo;
            Mod.CombElementi(1, c).Sisma = colonne[static_cast<std::size_t>(c - 1)].sisma;
        }
    }

    // The part of a list that its count covers, without the spare entry at the end. The count must
    // not exceed the list's size.
    static std::vector<Long> Usate(const std::vector<Long>& lista, Long conteggio) {
        return std::vector<Long>(lista.begin(), lista.begin() + conteggio);
    }
};

}  // namespace

TEST_F(Liste, ColumnsAreClassedByElementOne) {
    std::vector<Colonna> colonne(12, Colonna{1, 0});
    // Index 3 is column 4, the only one of type 2 among twelve; the other eleven are of type 1.
    colonne[3] = {2, 0};
    Costruisci({"TRV", "TRV"}, colonne);
    // Element 2 has more columns and other types: it plays no part.
    Mod.Elementi[2].NumComb = 15;
    // The resize has to keep the contents, or the types just written for element 1 would be lost.
    Mod.CombElementi.ridimensionaConservando(2, 15);
    for (Long c = 1; c <= 15; ++c) Mod.CombElementi(2, c).Tipo = 2;
    // Enable slots are not type codes: bearing slot 2 admits the type 1 columns here, and
    // settlement slot 10 admits column 4, of type 2.
    Mod.FlagCombPortanza[2] = 1;
    Mod.FlagCombCedimenti[10] = 1;

    ElencaCombinazioni();

    std::vector<Long> portanza;
    for (Long c = 1; c <= 12; ++c)
        if (c != 4) portanza.push_back(c);
    EXPECT_EQ(Mod.NumCmbValidePortanza, 11);
    EXPECT_EQ(Usate(Mod.CmbValidePortanza, 11), portanza);
    EXPECT_EQ(Mod.CmbValidePortanza.size(), 12u);
    EXPECT_EQ(Mod.CmbValidePortanza[11], 0);  // one entry more than the count
    EXPECT_EQ(Mod.NumCmbCedimenti, 1);
    EXPECT_EQ(Mod.CmbCedimenti, (std::vector<Long>{4, 0}));
    EXPECT_EQ(Mod.NumTipiCmbPortanza, 1);
    EXPECT_EQ(Mod.TipiCmbPortanza[0], 2);
}

TEST_F(Liste, SlotsInOrderOfFirstAppearance) {
    // Type 0 uses two slots, 1 when the seismic code is not zero and 0 otherwise. Column 1 (0, 5)
    // brings in slot 1, column 2 (0, 0) slot 0, and columns 3 and 5 repeat them; column 4, of type
    // 1, is not enabled.
    Costruisci({"PLN"}, {{0, 5}, {0, 0}, {0, 7}, {1, 0}, {0, 0}});
    CombinazioniDefault(0);
    Mod.TipiCmbPortanza.fill(9);  // stale values of an earlier rebuild

    ElencaCombinazioni();

    EXPECT_EQ(Usate(Mod.CmbValidePortanza, Mod.NumCmbValidePortanza), (std::vector<Long>{1, 2, 3, 5}));
    EXPECT_EQ(Mod.NumTipiCmbPortanza, 2);
    EXPECT_EQ(Mod.TipiCmbPortanza[0], 1);
    EXPECT_EQ(Mod.TipiCmbPortanza[1], 0);
    // Only the count is reset: positions at and above it keep what they held.
    EXPECT_EQ(Mod.TipiCmbPortanza[2], 9);
    EXPECT_EQ(Mod.TipiCmbPortanza[16], 9);
    EXPECT_EQ(Usate(Mod.CmbCedimenti, Mod.NumCmbCedimenti), (std::vector<Long>{1, 2, 3, 5}));
}

TEST_F(Liste, RebuildReplacesEarlierLists) {
    Costruisci({"TRV"}, {{2, 0}, {3, 0}, {4, 0}});
    CombinazioniDefault(4);
    ElencaCombinazioni();
    EXPECT_EQ(Mod.NumCmbValidePortanza, 0);
    // An empty list still holds its spare 0, so its size is 1 while its count is 0.
    EXPECT_EQ(Mod.CmbValidePortanza, std::vector<Long>{0});
    EXPECT_EQ(Mod.CmbCedimenti, (std::vector<Long>{1, 2, 3, 0}));

    Mod.FlagCombCedimenti.fill(0);
    // Settlement slot 11 stands for type 3, which only column 2 has.
    Mod.FlagCombCedimenti[11] = 1;
    ElencaCombinazioni();
    EXPECT_EQ(Mod.CmbCedimenti, (std::vector<Long>{2, 0}));
    EXPECT_EQ(Mod.NumCmbCedimenti, 1);
}

TEST_F(Liste, EmptyModelsGiveEmptyLists) {
    // A model as the start-up leaves it: element 1 zeroed, NumComb 0.
    Costruisci({});
    // With every slot enabled, only the lack of columns can make the lists empty.
    Mod.FlagCombPortanza.fill(1);
    Mod.FlagCombCedimenti.fill(1);
    ElencaCombinazioni();
    CmbValideWinkler();
    ElencaElementi();
    EXPECT_EQ(Mod.NumCmbValidePortanza, 0);
    EXPECT_EQ(Mod.NumCmbCedimenti, 0);
    EXPECT_EQ(Mod.NumCmbWinkOK, 0);
    // The calculation combination falls back to 1 even when there is no combination to point at.
    EXPECT_EQ(Mod.CmbCalcoloWinkler, 1);
    EXPECT_EQ(Mod.NumeroMacroElementi, 0);
    EXPECT_EQ(Mod.NumeroElementiSup, 0);
    EXPECT_EQ(Mod.NumeroElementiPali, 0);

    // A store never dimensioned, and a NumComb beyond the table.
    Mod = Modello{};
    Mod.FlagCombPortanza.fill(1);
    ElencaCombinazioni();
    ElencaElementi();
    EXPECT_EQ(TipoCmbWinkler(1), 0);
    EXPECT_EQ(Mod.NumCmbValidePortanza, 0);

    Costruisci({"TRV"}, {{0, 0}, {0, 0}});
    // NumComb claims 50 columns where the table has 2, and NumElementi claims 9 elements where
    // there is 1. The builders must stop at the real dimensions: columns 1 and 2, one surface
    // element.
    Mod.Elementi[1].NumComb = 50;
    Mod.NumElementi = 9;  // beyond the table as well
    ElencaCombinazioni();
    ElencaElementi();
    EXPECT_EQ(Usate(Mod.CmbValidePortanza, Mod.NumCmbValidePortanza), (std::vector<Long>{1, 2}));
    EXPECT_EQ(Mod.NumeroElementiSup, 1);
}

TEST_F(Liste, WinklerClassOfAColumn) {
    Costruisci({"TRV"}, {{0, 0}, {0, 5}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 3}, {7, 0}, {8, 0}, {9, 0}, {10, 0}});
    // Type 0 gives class 1 with or without a seismic code, types 2, 3 and 4 give their own number,
    // and the rest give 0, meaning not usable.
    const Integer attese[] = {1, 1, 0, 2, 3, 4, 0, 0, 0, 0, 0, 0};
    for (Integer c = 1; c <= 12; ++c) EXPECT_EQ(TipoCmbWinkler(c), attese[c - 1]) << "column " << c;
    // Columns outside the table, past its end or negative, give 0 and are not read.
    EXPECT_EQ(TipoCmbWinkler(13), 0);
    EXPECT_EQ(TipoCmbWinkler(-1), 0);
}

TEST_F(Liste, WinklerListAndCalculationCombination) {
    struct Caso {
        std::vector<Colonna> colonne;
        std::vector<Long> winkOK;
        // A position in the Winkler list, counted from 1, not a column number: that of the first
        // type 2 column, or 1 if there is none. In the last case the list is 2, 8, 9 and column 9
        // is the first of type 2, so the result is 3.
        Long calcolo;
    } casi[] = {
        {{{3, 0}, {2, 0}, {4, 0}, {2, 0}}, {1, 2, 3, 4}, 2},
        {{{2, 0}, {3, 0}, {2, 0}}, {1, 2, 3}, 1},
        {{{3, 0}, {4, 0}}, {1, 2}, 1},
        // Types 1 and 5 to 10 are dropped; type 0 is kept, seismic or not.
        {{{1, 0}, {0, 4}, {5, 0}, {6, 4}, {7, 0}, {9, 0}, {10, 0}, {0, 0}, {2, 0}}, {2, 8, 9}, 3},
    };
    for (const auto& c : casi) {
        Costruisci({"TRV"}, c.colonne);
        // All settlement slots are open, so the Winkler filter alone decides what is dropped.
        Mod.FlagCombCedimenti.fill(1);
        ElencaCombinazioni();
        CmbValideWinkler();
        EXPECT_EQ(Usate(Mod.CmbWinkOK, Mod.NumCmbWinkOK), c.winkOK);
        EXPECT_EQ(Mod.CmbWinkOK.size(), c.winkOK.size() + 1);
        EXPECT_EQ(Mod.CmbWinkOK.back(), 0);
        EXPECT_EQ(Mod.CmbCalcoloWinkler, c.calcolo);
    }
}

TEST_F(Liste, WinklerListFollowsTheSettlementList) {
    Costruisci({"TRV"}, {{2, 0}, {3, 0}, {2, 0}, {4, 0}});
    // Columns 1 and 3, of type 2, stay out of the settlement list and so out of the Winkler list;
    // with no type 2 left, the calculation combination is 1.
    Mod.FlagCombCedimenti[11] = 1;  // frequent only
    Mod.FlagCombCedimenti[12] = 1;  // quasi-permanent
    ElencaCombinazioni();
    CmbValideWinkler();
    EXPECT_EQ(Usate(Mod.CmbWinkOK, Mod.NumCmbWinkOK), (std::vector<Long>{2, 4}));
    EXPECT_EQ(Mod.CmbCalcoloWinkler, 1);
}

TEST_F(Liste, ElementLists) {
    // Types match by their beginning and by case: "TRVX" and "PLP 10" are listed, "trv" and the
    // empty type are not. Elements 5, 6 and 9 form one mat, so the macro list names only 5, while
    // the surface list names all three.
    Costruisci({"TRV", "PLN", "PAL", "trv", "PLT", "PLT", "", "PLN", "PLT", "PLP 10", "PLP 4", "PLT", "TRVX"});
    Mod.Elementi[5].NumMacroPlatea = 1;
    Mod.Elementi[6].NumMacroPlatea = 1;
    Mod.Elementi[9].NumMacroPlatea = 1;
    Mod.Elementi[12].NumMacroPlatea = 2;

    std::vector<Long> macroVisti, supVisti;
    int chiamate = 0;
    Serv().ElencaMacroPlatee = [&] {
        ++chiamate;
        macroVisti.assign(Mod.ElencoMacroElementi.begin(), Mod.ElencoMacroElementi.end());
        supVisti.assign(Mod.ElencoElementiSup.begin(), Mod.ElencoElementiSup.end());
    };
    // Leftovers that must be gone by the time the service runs; it sees the surface list already
    // cut back to its 0 entry.
    Mod.ElencoElementiSup = {0, 99, 98};  // an earlier list
    Mod.NumeroElementiSup = 2;

    ElencaElementi();

    EXPECT_EQ(Mod.ElencoMacroElementi, (std::vector<Long>{0, 1, 2, 5, 8, 12, 13}));
    EXPECT_EQ(Mod.NumeroMacroElementi, 6);
    EXPECT_EQ(Mod.ElencoElementiSup, (std::vector<Long>{0, 1, 2, 5, 6, 8, 9, 12, 13}));
    EXPECT_EQ(Mod.NumeroElementiSup, 8);
    EXPECT_EQ(Mod.ElencoElementiPali, (std::vector<Long>{0, 3, 10, 11}));
    EXPECT_EQ(Mod.NumeroElementiPali, 3);

    // The macro-mats are built between the first list and the second.
    EXPECT_EQ(chiamate, 1);
    EXPECT_EQ(macroVisti, Mod.ElencoMacroElementi);
    EXPECT_EQ(supVisti, std::vector<Long>{0});
}

TEST_F(Liste, MatsAreListedByTheirFirstElement) {
    Costruisci({"TRV", "PLT", "PLT", "PLT", "PLT", "PLT", "PLT", "PLT", "PLT"});
    // All eight carry mat number 7, but the number counts only for type PLT. Element 2, a plinth,
    // is listed on its own, and the piles at 3, 4, 7 and 8 do not become the mat's first element.
    for (Long i = 2; i <= 9; ++i) Mod.Elementi[i].NumMacroPlatea = 7;
    Mod.Elementi[2].Tipo = "PLN";
    Mod.Elementi[3].Tipo = "PAL";
    Mod.Elementi[4].Tipo = "PAL";
    Mod.Elementi[7].Tipo = "PAL";
    Mod.Elementi[8].Tipo = "PAL";
    // The mat's elements sit at 5, 6 and 9.
    ElencaElementi();
    EXPECT_EQ(Mod.ElencoMacroElementi, (std::vector<Long>{0, 1, 2, 5}));
    EXPECT_EQ(Mod.ElencoElementiSup, (std::vector<Long>{0, 1, 2, 5, 6, 9}));
    EXPECT_EQ(Mod.NumeroElementiSup, 5);

    // Without the macro-mat service the lists are still built.
    EXPECT_FALSE(Serv().ElencaMacroPlatee);
    EXPECT_EQ(Mod.NumeroElementiPali, 4);
}
