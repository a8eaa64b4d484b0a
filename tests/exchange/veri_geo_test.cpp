/*
 * Checks the text that ScriviVeriGeo writes from the global Mod and Ris: a version line, then
 * beam, plinth and mat sections between start and end markers. Each test fills the globals through
 * the fixture: Aggiungi adds an element with its combinations, Portanza or RisultatoPaliElemento
 * adds its ratios, and a flag in Mod turns on the shallow or the pile lines. Scrivi then writes
 * the file into a temporary folder and reads it back as lines, and Sezione cuts out the section to
 * compare. Elements must be added before their results, since pile records take their column count
 * from the element. Because the globals outlive a test, SetUp empties them first.
 */
#include "exchange/veri_geo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "tests/support/temp_dir.h"

using namespace vantora;

namespace {

// A result line: element number in column 1, combination number (blank
// before and after) at column 15, ratio at column 29.
std::string L(const std::string& elemento, const std::string& cmb, const std::string& rapporto) {
    // Padding to 14 and then to 28 characters puts the next field at columns 15 and 29. resize
    // would also cut a longer field, so the element number must stay within 14 characters.
    std::string riga = elemento;
    riga.resize(14, ' ');
    riga += cmb;
    riga.resize(28, ' ');
    return riga + rapporto;
}

// Splits on CR LF and drops the terminators, so "a\r\nb\r\n" gives two lines and an empty text
// gives none. A last line without its CR LF fails the test but is still returned, so that the
// comparison that follows shows it.
std::vector<std::string> Righe(const std::string& contenuto) {
    std::vector<std::string> righe;
    std::size_t inizio = 0;
    while (inizio < contenuto.size()) {
        const std::size_t fine = contenuto.find("\r\n", inizio);
        if (fine == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            righe.push_back(contenuto.substr(inizio));
            break;
        }
        righe.push_back(contenuto.substr(inizio, fine - inizio));
        inizio = fine + 2;
    }
    return righe;
}

// Ratios TB, TL, Q of one combination column.
struct Rapporti {
    // The zero defaults matter: a ratio of 0 leaves the largest ratio unchanged, while -1 marks a
    // column that could not be calculated.
    Single tb = 0, tl = 0, q = 0;
};

// Entry 0 of a vector is combination column 1. A vector may be shorter than the element's
// combination count; the columns it lacks keep what DimensionaRisultatoPali put there.
struct Palo {
    std::vector<Single> compressione, trazione, orizzontale;  // per column from 1
};

// The tables are indexed from 1 and the test vectors from 0, hence the c - 1 and m - 1 conversions
// in the helpers.
class VeriGeo : public ::testing::Test {
protected:
    // Table-driven tests also call this by hand before each case. It resets the globals only: a
    // veri.geo from the previous case stays in the folder until Scrivi writes it again.
    void SetUp() override {
        Mod = Modello{};
        Ris = Risultati{};
        Mod.Elementi.ridimensiona(0);
        Mod.CombElementi.ridimensiona(0, 0);
        Ris.RisultatiPortanza.ridimensiona(0, 0);
        Ris.RisultatiPali.ridimensiona(0);
    }

    // Appends an element with its combination numbers (columns 1..n).
    Long Aggiungi(const std::string& tipo, Long numero, const std::vector<Long>& numeri) {
        const Long e = ++Mod.NumElementi;
        const Long n = static_cast<Long>(numeri.size());
        Mod.Elementi.ridimensionaConservando(e);
        Mod.Elementi[e].Tipo = tipo;
        Mod.Elementi[e].Numero = numero;
        Mod.Elementi[e].NumComb = n;
        // All elements share one rectangular table, as wide as the element with the most
        // combinations. The max keeps a later element with fewer combinations from cutting off the
        // columns of earlier ones; NumComb tells how many columns of a row count.
        Mod.CombElementi.ridimensionaConservando(e, std::max(Mod.CombElementi.colonne(), n));
        for (Long c = 1; c <= n; ++c) {
            Mod.CombElementi(e, c).Numero = numeri[static_cast<std::size_t>(c - 1)];
            Mod.CombElementi(e, c).Tipo = 1;
        }
        return e;
    }

    // Stores the shallow ratios in the row with the element's index, growing the table in either
    // direction but not shrinking it. The number of columns comes from the argument and may differ
    // from the element's NumComb, which the mat test relies on.
    static void Portanza(Long riga, const std::vector<Rapporti>& colonne) {
        const Long n = static_cast<Long>(colonne.size());
        auto& t = Ris.RisultatiPortanza;
        t.ridimensionaConservando(std::max(t.righe(), riga), std::max(t.colonne(), n));
        for (Long c = 1; c <= n; ++c) {
            const Rapporti& r = colonne[static_cast<std::size_t>(c - 1)];
            t(riga, c).Elemento = riga;
            t(riga, c).RapportoTB = r.tb;
            t(riga, c).RapportoTL = r.tl;
            t(riga, c).RapportoQ = r.q;
        }
    }

    // Appends one pile record, so records are numbered in call order and not by element. The
    // element must already exist, because its NumComb sizes the arrays; an empty list gives a
    // record without piles.
    static void RisultatoPaliElemento(Long elemento, const std::vector<Palo>& pali) {
        const Long k = Ris.RisultatiPali.limite() + 1;
        Ris.RisultatiPali.ridimensionaConservando(k);
        RisultatoPali& rp = Ris.RisultatiPali[k];
        rp.Elemento = elemento;
        const Long numComb = Mod.Elementi[elemento].NumComb;
        DimensionaRisultatoPali(rp, numComb, static_cast<Long>(pali.size()));
        for (Long m = 1; m <= static_cast<Long>(pali.size()); ++m) {
            const Palo& p = pali[static_cast<std::size_t>(m - 1)];
            for (Long c = 1; c <= numComb; ++c) {
                const auto i = static_cast<std::size_t>(c - 1);
                if (i < p.compressione.size()) rp.Pali[m].RapportoCompressione[c] = p.compressione[i];
                if (i < p.trazione.size()) rp.Pali[m].RapportoTrazione[c] = p.trazione[i];
                if (i < p.orizzontale.size()) rp.Pali[m].RapportoOrizzontale[c] = p.orizzontale[i];
            }
        }
    }

    // A failed write is reported without stopping, so the lines read back are still compared.
    std::vector<std::string> Scrivi() {
        const std::string percorso = (cartella.percorso() / "veri.geo").string();
        const Esito esito = ScriviVeriGeo(percorso);
        EXPECT_TRUE(esito.ok) << esito.messaggio;
        return Righe(cartella.leggi("veri.geo"));
    }

    // The lines between two markers.
    static std::vector<std::string> Sezione(const std::vector<std::string>& righe, const std::string& inizio,
                                            const std::string& fine) {
        auto a = std::find(righe.begin(), righe.end(), inizio);
        auto b = std::find(righe.begin(), righe.end(), fine);
        // A missing or reversed marker has to fail here: the empty list returned would otherwise
        // pass in tests that expect an empty section.
        if (a == righe.end() || b == righe.end() || b < a) {
            ADD_FAILURE() << "markers " << inizio << " / " << fine << " not found";
            return {};
        }
        return std::vector<std::string>(a + 1, b);
    }

    test::CartellaTemporanea cartella;
};

// The whole file when no element gives a line, in the order the markers must appear.
const std::vector<std::string> kMarcatori = {"VERSIONE 1",  "TRAVI INIZIO",  "TRAVI FINE", "PLINTI INIZIO",
                                             "PLINTI FINE", "PLATEE INIZIO", "PLATEE FINE"};

}  // namespace

// Ratios are stored but neither flag is set, so stored results alone must not produce lines.
TEST_F(VeriGeo, NoBearingCalculationGivesTheSevenMarkers) {
    Portanza(Aggiungi("TRV", 1, {1, 2}), {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}});
    EXPECT_EQ(cartella.leggi("veri.geo"), "");
    EXPECT_EQ(Scrivi(), kMarcatori);
}

TEST_F(VeriGeo, ShallowLinesMergeColumnPairsAndMarkWhatCannotBeCalculated) {
    struct Caso {
        const char* nome;
        std::vector<Long> numeri;
        std::vector<Rapporti> rapporti;
        std::vector<std::string> attese;
    };
    // Neighbouring columns with the same number merge two at a time, and the line takes the
    // largest ratio of the pair. For 5, 5, 6 the first line is the largest of 0.1, 0.2, 0.3, 0.4,
    // 0.1 and 0.2, so 0.400. A -1 in either column of the pair wins even over 2.5, whereas -0.5
    // and -2 are no marks and the maximum stays at its floor of 0.
    const std::vector<Caso> casi = {
        {"single columns",
         {1, 2},
         {{0.2f, 0.3f, 0.837f}, {1.204f, 0.1f, 0.5f}},
         {L("10", " 1 ", "0.837"), L("10", " 2 ", "1.204")}},
        {"5, 5, 6: a merged pair then a single column",
         {5, 5, 6},
         {{0.1f, 0.2f, 0.3f}, {0.4f, 0.1f, 0.2f}, {0.9f, 0, 0}},
         {L("10", " 5 ", "0.400"), L("10", " 6 ", "0.900")}},
        {"7, 7, 7: a pair, then the third alone",
         {7, 7, 7},
         {{0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}},
         {L("10", " 7 ", "0.200"), L("10", " 7 ", "0.300")}},
        {"a sliding ratio of -1 in one column of a pair",
         {3, 3},
         {{-1, 0.2f, 0.3f}, {2.5f, 0.1f, 0.1f}},
         {L("10", " 3 ", "-1.000")}},
        {"not calculable single column", {4}, {{0.2f, 0.2f, -1}}, {L("10", " 4 ", "-1.000")}},
        {"negative combination number", {-2}, {{0.25f, 0, 0}}, {L("10", "-2 ", "0.250")}},
        {"ratios below 0 never lower R", {8}, {{-0.5f, -2, 0}}, {L("10", " 8 ", "0.000")}},
    };
    for (const Caso& caso : casi) {
        // The framework runs SetUp once per test, not per case. Without this call the elements of
        // earlier cases would add their lines to the section.
        SetUp();
        Mod.FlagPortanzaSup = 1;
        const Long e = Aggiungi("PLN 1", 10, caso.numeri);
        Portanza(e, caso.rapporti);
        EXPECT_EQ(Sezione(Scrivi(), "PLINTI INIZIO", "PLINTI FINE"), caso.attese) << caso.nome;
    }
}

// With no combinations both tables have no columns at all, yet one line with combination 0 and
// ratio 0 is expected.
TEST_F(VeriGeo, ElementWithoutCombinationsStillGetsOneLine) {
    Mod.FlagPortanzaSup = 1;
    Aggiungi("TRV", 4, {});
    EXPECT_EQ(Sezione(Scrivi(), "TRAVI INIZIO", "TRAVI FINE"), (std::vector<std::string>{L("4", " 0 ", "0.000")}));
}

TEST_F(VeriGeo, TheColumnAfterTheLastCountsAsEmptyAndTheTableIsLeftAlone) {
    Mod.FlagPortanzaSup = 1;
    // Three different numbers fill the table to its full width, so looking for a pair at column 3
    // means asking for a column 4 that does not exist.
    const Long e = Aggiungi("TRV", 1, {11, 12, 13});
    Portanza(e, {{0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}});
    Mod.CombElementi(e, 2).EccB = 7.5f;
    ASSERT_EQ(Mod.CombElementi.colonne(), 3);
    EXPECT_EQ(Sezione(Scrivi(), "TRAVI INIZIO", "TRAVI FINE"),
              (std::vector<std::string>{L("1", " 11 ", "0.100"), L("1", " 12 ", "0.200"), L("1", " 13 ", "0.300")}));
    // The column after the last counts as empty; the table is only read.
    EXPECT_EQ(Mod.CombElementi.colonne(), 3);
    EXPECT_EQ(Mod.CombElementi(e, 3).Numero, 13);
    EXPECT_EQ(Mod.CombElementi(e, 2).EccB, 7.5f);
}

TEST_F(VeriGeo, OnlyPileResultsGivePileLinesInThePlinthSection) {
    Mod.FlagPortanzaPali = 1;
    const Long trv = Aggiungi("TRV", 1, {1});
    Portanza(trv, {{5, 5, 5}});  // ignored: the shallow run was not done
    const Long pal = Aggiungi("PAL", 2, {1, 2});
    // Column 1 gives the largest of 0.5, 0 and 0.25, column 2 the largest of 0.1, 0 and 0.75.
    RisultatoPaliElemento(pal, {{{0.5f, 0.1f}, {0, 0}, {0.25f, 0.75f}}});
    const auto righe = Scrivi();
    EXPECT_EQ(Sezione(righe, "TRAVI INIZIO", "TRAVI FINE"), std::vector<std::string>{});
    EXPECT_EQ(Sezione(righe, "PLINTI INIZIO", "PLINTI FINE"),
              (std::vector<std::string>{L("2", " 1 ", "0.500"), L("2", " 2 ", "0.750")}));
    EXPECT_EQ(Sezione(righe, "PLATEE INIZIO", "PLATEE FINE"), std::vector<std::string>{});
}

TEST_F(VeriGeo, PileLinesTakeTheLargestRatioOverAllPilesAndMarkCombinationsNeverComputed) {
    struct Caso {
        const char* nome;
        std::vector<Long> numeri;
        std::vector<Palo> pali;
        std::vector<std::string> attese;
    };
    // Here -1 weighs differently than in the shallow lines: it is written only when every ratio of
    // the combination is -1, and otherwise the remaining ratios decide. All zeros count as a
    // computed result and give 0.000.
    const std::vector<Caso> casi = {
        {"cap on four piles: largest of compression, tension, horizontal",
         {1},
         {{{0.3f}, {0}, {0.2f}}, {{0.6f}, {0}, {0.1f}}, {{0}, {0.4f}, {0.9f}}, {{0.2f}, {0}, {0.3f}}},
         {L("7", " 1 ", "0.900")}},
        {"merged pair over both columns",
         {4, 4, 5},
         {{{0.1f, 0.8f, 0.2f}, {0, 0, 0}, {0.3f, 0.2f, 0.1f}}},
         {L("7", " 4 ", "0.800"), L("7", " 5 ", "0.200")}},
        {"every ratio -1: not computed, written -1",
         {1, 2},
         {{{-1, 0.4f}, {-1, 0}, {-1, 0}}},
         {L("7", " 1 ", "-1.000"), L("7", " 2 ", "0.400")}},
        {"some ratios -1: the others govern", {1}, {{{-1}, {0.35f}, {-1}}}, {L("7", " 1 ", "0.350")}},
        {"combination skipped by the checks (all 0): verified", {1}, {{{0}, {0}, {0}}}, {L("7", " 1 ", "0.000")}},
    };
    for (const Caso& caso : casi) {
        SetUp();
        Mod.FlagPortanzaPali = 1;
        const Long e = Aggiungi("PLP 7", 7, caso.numeri);
        RisultatoPaliElemento(e, caso.pali);
        EXPECT_EQ(Sezione(Scrivi(), "PLINTI INIZIO", "PLINTI FINE"), caso.attese) << caso.nome;
    }
}

TEST_F(VeriGeo, PileRecordWithoutPilesOrSlotsIsNotCalculated) {
    Mod.FlagPortanzaPali = 1;
    const Long senzaPali = Aggiungi("PAL", 1, {1});
    const Long corto = Aggiungi("PAL", 2, {1, 2});
    const Long senzaElemento = Aggiungi("PAL", 3, {1});
    RisultatoPaliElemento(senzaPali, {});
    RisultatoPaliElemento(corto, {{{0.5f}, {0}, {0}}});
    // The arrays of the second record stop at column 1.
    DimensionaRisultatoPalo(Ris.RisultatiPali[2].Pali[1], 1);
    // Set again after the resize, so the expected 0.500 does not depend on what resizing keeps.
    // Combination 2 now has no slot and must come out as -1.000.
    Ris.RisultatiPali[2].Pali[1].RapportoCompressione[1] = 0.5f;
    RisultatoPaliElemento(senzaElemento, {{{0.5f}, {0}, {0}}});
    Ris.RisultatiPali[3].Elemento = 0;  // a record never filled: no line
    EXPECT_EQ(Sezione(Scrivi(), "PLINTI INIZIO", "PLINTI FINE"),
              (std::vector<std::string>{L("1", " 1 ", "-1.000"), L("2", " 1 ", "0.500"), L("2", " 2 ", "-1.000")}));
}

TEST_F(VeriGeo, MatElementsCarryTheRatiosOfTheirMacroMatCombination) {
    Mod.FlagPortanzaSup = 1;
    // Two mat elements of mat 3 and one of mat 9 (not a macro-mat).
    const Long p1 = Aggiungi("PLT", 101, {21, 22});
    const Long p2 = Aggiungi("PLT", 102, {21, 22, 23});
    // Its mat number 9 matches no entry of MacroPlatee, so its line is expected as -1.000 and is
    // not left out.
    const Long p3 = Aggiungi("PLT", 103, {21});
    Mod.Elementi[p1].NumMacroPlatea = 3;
    Mod.Elementi[p2].NumMacroPlatea = 3;
    Mod.Elementi[p3].NumMacroPlatea = 9;
    Mod.CombElementi(p2, 2).Sisma = 1;  // column 2 of p2 is seismic
    Mod.MacroPlatee.ridimensiona(2);
    // An unrelated entry comes first, so the macro-mat must be found by its number 3 at position
    // 2, not by taking the first one.
    Mod.MacroPlatee[1] = {5, 0};
    Mod.MacroPlatee[2] = {3, p1};
    // Macro-mat 2's combinations in their own order: 22, 22 seismic, 21.
    Mod.CombMacroPlatee.ridimensiona(2, 3);
    Mod.CombMacroPlatee(2, 1) = CombElemento{22, 1, 0};
    Mod.CombMacroPlatee(2, 2) = CombElemento{22, 1, 1};
    Mod.CombMacroPlatee(2, 3) = CombElemento{21, 1, 0};
    // This row follows the macro-mat's three combinations, not p1's own two. Combination 21 is
    // p1's column 1 but the macro-mat's column 3, hence 0.700 and not 0.110.
    Portanza(p1, {{0.11f, 0, 0}, {0.22f, 0.3f, 0}, {0.5f, 0.6f, 0.7f}});
    // Combination 22 appears twice and only the seismic flag tells the two apart: p1 gets 0.110
    // from position 1, p2 the -1.000 set here.
    Ris.RisultatiPortanza(p1, 2).RapportoQ = -1;  // 22 seismic not calculable

    const auto righe = Scrivi();
    EXPECT_EQ(Sezione(righe, "PLATEE INIZIO", "PLATEE FINE"),
              (std::vector<std::string>{
                  L("101", " 21 ", "0.700"),                              // macro position 3
                  L("101", " 22 ", "0.110"),                              // position 1
                  L("102", " 21 ", "0.700"), L("102", " 22 ", "-1.000"),  // seismic: position 2
                  L("102", " 23 ", "-1.000"),                             // no counterpart
                  L("103", " 21 ", "-1.000"),                             // macro-mat not found
              }));
}

// With no macro-mats the section stays empty, unlike an element whose macro-mat is not found among
// existing ones, which gets a -1.000 line.
TEST_F(VeriGeo, MatLinesNeedAtLeastOneMacroMat) {
    Mod.FlagPortanzaSup = 1;
    Aggiungi("PLT", 1, {1});
    EXPECT_EQ(Sezione(Scrivi(), "PLATEE INIZIO", "PLATEE FINE"), std::vector<std::string>{});
}

TEST_F(VeriGeo, FailureToCreateTheFileIsReportedNamingIt) {
    // The folder "none" is not created, so the file cannot be opened. ScriviVeriGeo is called
    // directly because Scrivi expects success.
    const std::string percorso = (cartella.percorso() / "none" / "veri.geo").string();
    const Esito esito = ScriviVeriGeo(percorso);
    EXPECT_FALSE(esito.ok);
    EXPECT_NE(esito.messaggio.find(percorso), std::string::npos) << esito.messaggio;
}
