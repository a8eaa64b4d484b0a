/*
 * Checks how a load combination's type and seismic code select one of 16 switches, and how
 * combinations and pile layouts are named. The switches sit in two tables of the global Mod, one
 * for bearing and one for settlements, and the functions under test read them there. Each test
 * therefore fills Mod first and calls afterwards. The pile tests go the same way through
 * Mod.Elementi, writing a type code into an element and asking for its name, description and pile
 * count by index.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

#include "core/combinations.h"
#include "core/model.h"

using namespace vantora;

namespace {

// Mod outlives each test, so it is rebuilt before every one; that is why the tests below can leave
// the language or the tables changed.
class Combinazioni : public ::testing::Test {
protected:
    void SetUp() override { Mod = Modello{}; }
};

// Clears the whole table before switching on the given slots, so a slot meant to hold another
// value must be written after this call. Slots must lie in 0 to 15, as the index is not checked.
void Accendi(std::array<Integer, 16>& t, std::initializer_list<int> slot) {
    t.fill(0);
    for (int s : slot) t[static_cast<std::size_t>(s)] = 1;
}

// Counts any nonzero value as on, which is looser than the functions under test: they accept only
// 1.
std::set<int> Accesi(const std::array<Integer, 16>& t) {
    std::set<int> s;
    for (int i = 0; i < 16; ++i)
        if (t[static_cast<std::size_t>(i)] != 0) s.insert(i);
    return s;
}

}  // namespace

TEST_F(Combinazioni, EnablingAndSlotsForBearing) {
    struct Caso {
        // An initializer_list only points at its values. Initialised in place, they live as long
        // as the array; a Caso returned from a function would be left pointing at dead ones.
        std::initializer_list<int> slotAccesi;
        Integer tipo, sisma;
        bool usata;
        // 0 is both a real slot and the answer when no switch applies, so it means something only
        // together with usata: type 0 without seismic code gives 0 with slot 0 on, and 0 again
        // with only slot 1 on.
        Integer slot;
    } casi[] = {
        // Allowable stresses, static and seismic.
        {{0}, 0, 0, true, 0},
        {{0}, 0, 5, false, 0},
        {{1}, 0, 5, true, 1},
        {{1}, 0, 0, false, 0},
        // Type 1: the two seismic alternatives, whatever the seismic code.
        {{2}, 1, 0, true, 2},
        {{6}, 1, 50, true, 6},
        {{3}, 1, 150, true, 3},
        {{3, 6}, 1, 50, true, 6},
        {{3, 6}, 1, 150, true, 6},
        {{3}, 1, -5, true, 3},  // a negative code is seismic
        {{2}, 1, 50, false, 0},
        // Serviceability and accidental: the same slot with or without seismic code.
        {{10}, 2, 0, true, 10},
        {{10}, 2, 7, true, 10},
        {{11}, 3, 0, true, 11},
        {{12}, 4, 101, true, 12},
        {{9}, 5, 0, true, 9},
        // Type 6 takes part only when seismic.
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 6, 0, false, 0},
        {{13}, 6, 20, true, 13},
        {{8}, 6, 120, true, 8},
        {{8, 13}, 6, 20, true, 8},
        {{14}, 7, 0, true, 14},
        // Type 8 never.
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 8, 0, false, 0},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 8, 3, false, 0},
        // Type 9 (A2).
        {{4}, 9, 0, true, 4},
        {{5}, 9, 50, true, 5},
        {{7}, 9, 50, true, 7},
        {{5, 7}, 9, 50, true, 7},
        {{4}, 9, 50, false, 0},
        {{15}, 10, 0, true, 15},
        {{15}, 10, 9, true, 15},
        // Unknown types.
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 11, 0, false, 0},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, -1, 0, false, 0},
    };
    int riga = 0;
    for (const auto& c : casi) {
        ++riga;
        // Only the bearing table is filled at first, so a settlement function reading the wrong
        // table would answer true and fail.
        Accendi(Mod.FlagCombPortanza, c.slotAccesi);
        Mod.FlagCombCedimenti.fill(0);
        EXPECT_EQ(CombUsataPortanza(c.tipo, c.sisma), c.usata) << "case " << riga;
        EXPECT_EQ(SlotCombPortanza(c.tipo, c.sisma), c.slot) << "case " << riga;
        // The settlement table is a separate set of switches.
        EXPECT_FALSE(CombUsataCedimenti(c.tipo, c.sisma)) << "case " << riga;
        // The copy has to come before the clearing. The same switches then sit in the settlement
        // table alone, and the row's expected answer must hold there too.
        Mod.FlagCombCedimenti = Mod.FlagCombPortanza;
        Mod.FlagCombPortanza.fill(0);
        EXPECT_EQ(CombUsataCedimenti(c.tipo, c.sisma), c.usata) << "case " << riga;
        EXPECT_FALSE(CombUsataPortanza(c.tipo, c.sisma)) << "case " << riga;
    }
}

TEST_F(Combinazioni, OnlyOneMeansOn) {
    for (Integer valore : {Integer{2}, Integer{-1}, Integer{0}}) {
        Mod.FlagCombPortanza.fill(valore);
        Mod.FlagCombCedimenti.fill(valore);
        EXPECT_FALSE(CombUsataPortanza(0, 0)) << valore;
        EXPECT_FALSE(CombUsataPortanza(1, 50)) << valore;
        EXPECT_FALSE(CombUsataCedimenti(2, 0)) << valore;
        // All slots hold the same value here. With 2 or -1 a plain nonzero test would pick slot 6
        // for type 1 and slot 8 for type 6; only a comparison with 1 falls through to 0.
        EXPECT_EQ(SlotCombPortanza(1, 50), 0) << valore;
        EXPECT_EQ(SlotCombPortanza(6, 50), 0) << valore;
    }
    // A greyed slot 6 (2) does not win over slot 3.
    Accendi(Mod.FlagCombPortanza, {3});
    Mod.FlagCombPortanza[6] = 2;
    EXPECT_EQ(SlotCombPortanza(1, 150), 3);
}

// Codes with empty sets matter as much as the others: choosing one must switch everything off, not
// leave the tables as they were.
TEST_F(Combinazioni, DefaultsPerCodeOfPractice) {
    struct Caso {
        Integer codice;
        std::set<int> portanza, cedimenti;
    } casi[] = {
        {0, {0, 1}, {0, 1}},
        {1, {}, {}},
        {2, {2, 3, 4, 5}, {10, 11, 12, 13}},
        {3, {}, {}},
        {4, {2, 3, 4, 5}, {10, 11, 12, 13}},
        {5, {2, 3, 6, 8, 13}, {10, 11, 12}},
        {6, {2, 3, 6, 8, 13}, {10, 11, 12}},
        {7, {}, {}},
        {-1, {}, {}},
    };
    for (const auto& c : casi) {
        Mod.FlagCombPortanza.fill(2);  // leftovers of an earlier choice
        Mod.FlagCombCedimenti.fill(1);
        CombinazioniDefault(c.codice);
        EXPECT_EQ(Accesi(Mod.FlagCombPortanza), c.portanza) << "code " << c.codice;
        EXPECT_EQ(Accesi(Mod.FlagCombCedimenti), c.cedimenti) << "code " << c.codice;
        // The set comparison would accept a leftover 2 in a slot that should be on, so the values
        // themselves are checked as well.
        for (Integer v : Mod.FlagCombPortanza) EXPECT_TRUE(v == 0 || v == 1);
        for (Integer v : Mod.FlagCombCedimenti) EXPECT_TRUE(v == 0 || v == 1);
    }
}

// The seismic code is compared with its sign: type 6 gives SLO at 120 but SLD at -120. For type 1,
// 100 is still SLV and 101 is SLC. The suffix depends only on the code being nonzero, so type 8,
// which has no name, still yields " sism.".
TEST_F(Combinazioni, Names) {
    struct Caso {
        Integer tipo, sisma;
        const char* nome;
        const char* nomeSism;
    } casi[] = {
        {0, 0, "T.AMM", "T.AMM"},
        {0, 3, "T.AMM", "T.AMM sism."},
        {1, 0, "SLU STR", "SLU STR"},
        {1, 50, "SLV A1", "SLV A1 sism."},
        {1, 100, "SLV A1", "SLV A1 sism."},
        {1, 101, "SLC A1", "SLC A1 sism."},
        {1, -5, "SLV A1", "SLV A1 sism."},
        {2, 7, "SLE rare", "SLE rare sism."},
        {3, 0, "SLE freq", "SLE freq"},
        {4, 200, "SLE q.p.", "SLE q.p. sism."},
        {5, 0, "SLU ACC", "SLU ACC"},
        {6, 0, "SLD", "SLD"},
        {6, 20, "SLD", "SLD sism."},
        {6, 120, "SLO", "SLO sism."},
        {6, -120, "SLD", "SLD sism."},
        {7, 0, "Pushover", "Pushover"},
        {8, 0, "", ""},
        {8, 4, "", " sism."},
        {9, 0, "SLU A2", "SLU A2"},
        {9, 60, "SLV A2", "SLV A2 sism."},
        {9, 160, "SLC A2", "SLC A2 sism."},
        {10, 0, "SLU ter. g", "SLU ter. g"},
        {11, 0, "", ""},
        {-1, 0, "", ""},
    };
    // The same expected names serve both passes, as the language must not alter them.
    for (int lingua : {0, 1}) {
        Mod.LinguaInglese = static_cast<Integer>(lingua);
        for (const auto& c : casi) {
            EXPECT_EQ(NomeCombinazione(c.tipo, c.sisma), c.nome) << c.tipo << "/" << c.sisma;
            EXPECT_EQ(NomeCombinazioneSism(c.tipo, c.sisma), c.nomeSism) << c.tipo << "/" << c.sisma;
        }
    }
}

// Here any nonzero value means yes, unlike the combination switches, and any nonzero language
// means English.
TEST_F(Combinazioni, SiNo) {
    EXPECT_EQ(SiNo(0), "No");
    EXPECT_EQ(SiNo(1), "Si");
    EXPECT_EQ(SiNo(-1), "Si");
    Mod.LinguaInglese = 1;
    EXPECT_EQ(SiNo(0), "No");
    EXPECT_EQ(SiNo(-1), "Yes");
    Mod.LinguaInglese = 2;
    EXPECT_EQ(SiNo(5), "Yes");
}

// Blanks around the stored code are ignored, but those inside it and the letter case count: " PAL"
// is a single pile, while "PLP  8" with two blanks is unknown and gives no name and 0 piles.
TEST_F(Combinazioni, PileLayouts) {
    struct Caso {
        const char* tipo;  // as stored in the 10-character type code
        const char* it;
        const char* en;
        Integer pali;
    } casi[] = {
        {"PAL", "Palo singolo", "Single pile", 1},
        {" PAL", "Palo singolo", "Single pile", 1},
        {"PLP 4", "Plinto su un palo", "Plinth on a single pile", 1},
        {"PLP 5", "Plinto su due pali", "Plinth on 2 piles", 2},
        {"PLP 6", "Plinto su tre pali", "Plinth on 3 piles", 3},
        {"PLP 7", "Plinto su quattro pali", "Plinth on 4 piles", 4},
        {"PLP 8", "Plinto su cinque pali", "Plinth on 5 piles", 5},
        {"PLP 9", "Plinto su cinque pali", "Plinth on 5 piles", 5},
        {"PLP 10", "Plinto su sei pali", "Plinth on 6 piles", 6},
        {"plp 8", "", "", 0},
        {"PLP  8", "", "", 0},
        {"PLP 11", "", "", 0},
        {"PLP", "", "", 0},
        {"TRV", "", "", 0},
        {"", "", "", 0},
    };
    // Elements are numbered from 1, so a table of size 1 is used through index 1.
    Mod.Elementi.ridimensiona(1);
    for (const auto& c : casi) {
        Mod.Elementi[1].Tipo = c.tipo;
        Mod.LinguaInglese = 0;
        EXPECT_EQ(NomeTipoPalo(1), c.it) << "'" << c.tipo << "'";
        EXPECT_EQ(NumeroPaliElemento(1), c.pali) << "'" << c.tipo << "'";
        Mod.LinguaInglese = 1;
        EXPECT_EQ(NomeTipoPalo(1), c.en) << "'" << c.tipo << "'";
        // Asked again in English, because the count must not depend on the language of the name.
        EXPECT_EQ(NumeroPaliElemento(1), c.pali) << "'" << c.tipo << "'";
    }
    // The type code is stored blank-padded to 10 characters.
    Mod.Elementi[1].Tipo = "PLP 8";
    EXPECT_EQ(Mod.Elementi[1].Tipo.str(), "PLP 8     ");
    EXPECT_EQ(NumeroPaliElemento(1), 5);
}

// NumeroPali takes the code as given, without trimming: "PLP 8 " gives 0 here, though an element
// storing the same code padded to 10 characters counts 5 piles. A caller holding a stored code
// must strip the blanks first.
TEST_F(Combinazioni, NumeroPaliComparesExactly) {
    struct Caso {
        const char* codice;
        Integer pali;
    } casi[] = {{"PAL", 1},    {"PLP 4", 1}, {"PLP 5", 2}, {"PLP 6", 3}, {"PLP 7", 4}, {"PLP 8", 5},
                {"PLP 9", 5},  {"PLP 10", 6}, {"PLP 8 ", 0}, {" PAL", 0}, {"pal", 0},  {"PLP 3", 0},
                {"", 0},       {"PLN", 0}};
    for (const auto& c : casi) EXPECT_EQ(NumeroPali(c.codice), c.pali) << "'" << c.codice << "'";
}

// The text is the layout name, a joining phrase and the pile kind, each found separately. TipoPalo
// 1 to 3 have a kind; 0 and 4 leave that part empty and keep the rest, so "PLP 5" with 4 ends
// right after the joining phrase.
TEST_F(Combinazioni, PileDescriptions) {
    struct Caso {
        const char* tipo;
        Long tipoPalo;
        const char* it;
        const char* en;
    } casi[] = {
        {"PAL", 1, "Palo singolo - Tipologia pali: infissi", "Single pile - Type of piles: driven"},
        {"PLP 7", 2, "Plinto su quattro pali - Tipologia pali: trivellati", "Plinth on 4 piles - Type of piles: bored"},
        {"PLP 10", 3, "Plinto su sei pali - Tipologia pali: micropali", "Plinth on 6 piles - Type of piles: micropiles"},
        {"PLP 5", 0, "Plinto su due pali - Tipologia pali: ", "Plinth on 2 piles - Type of piles: "},
        {"PLP 5", 4, "Plinto su due pali - Tipologia pali: ", "Plinth on 2 piles - Type of piles: "},
        // A beam: no layout name, the joining text and the kind text of its TipoPalo.
        {"TRV", 0, " - Tipologia pali: ", " - Type of piles: "},
        {"TRV", 2, " - Tipologia pali: trivellati", " - Type of piles: bored"},
    };
    Mod.Elementi.ridimensiona(1);
    for (const auto& c : casi) {
        Mod.Elementi[1].Tipo = c.tipo;
        Mod.Elementi[1].TipoPalo = c.tipoPalo;
        Mod.LinguaInglese = 0;
        EXPECT_EQ(DescrizioneTipoPalo(1), c.it);
        Mod.LinguaInglese = 1;
        EXPECT_EQ(DescrizioneTipoPalo(1), c.en);
    }
}

TEST_F(Combinazioni, PileServicesOutsideTheTable) {
    Mod.Elementi.ridimensiona(2);
    // With two elements, 3 is the first index past the end. The lookups must answer as for an
    // unknown type instead of reading outside the table, and the description keeps its joining
    // phrase, in Italian because the fixture has just reset the language.
    for (Long i : {-1, 3, 1000}) {
        EXPECT_EQ(NomeTipoPalo(i), "") << i;
        EXPECT_EQ(DescrizioneTipoPalo(i), " - Tipologia pali: ") << i;
        EXPECT_EQ(NumeroPaliElemento(i), 0) << i;
    }
}
