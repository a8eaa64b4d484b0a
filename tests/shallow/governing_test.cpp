// Governing combination of the bearing checks: the largest ratio, a
// not-calculable combination at once, the slot filter, the small-axial-load
// skip a caller asks for, mats, and the per-element summary.
#include <gtest/gtest.h>

#include <vector>

#include "core/combinations.h"
#include "core/model.h"
#include "core/results.h"
#include "shallow/bearing/governing.h"
#include "tests/shallow/bearing_test_support.h"

namespace {

using namespace vantora;
using vantora::test::ModelloPortanza;

constexpr FiltroN kSoglia500{true, 500};

TEST(CmbPeggiore, SceltaPerRapporto) {
    struct Caso {
        const char* nome;
        std::vector<Single> rapporti;  // columns 1..n in list order
        Integer atteso;
    };
    const Caso casi[] = {
        {"not calculable wins over a larger later ratio", {0.5f, 2.0f, -1.0f, 3.0f}, 3},
        {"first of equal largest", {0.8f, 1.2f, 1.2f}, 2},
        {"all zero: first column", {0, 0, 0}, 1},
        {"negative (not -1) never beats 0", {-0.5f, 0, -2.0f}, 1},
        {"first not calculable wins", {-1.0f, 5.0f, -1.0f}, 1},
    };
    for (const Caso& c : casi) {
        ModelloPortanza m;
        const Long n = static_cast<Long>(c.rapporti.size());
        m.Elementi(2, n);
        std::vector<Long> colonne;
        for (Long j = 1; j <= n; ++j) colonne.push_back(j);
        m.Valide(colonne);
        m.Tabella();
        for (Long j = 1; j <= n; ++j) {
            const Single r = c.rapporti[static_cast<std::size_t>(j - 1)];
            ModelloPortanza::Rapporti(2, j, r, r, r);
        }
        EXPECT_EQ(CmbPeggioreScorrimentoTras(2, -1, kSenzaFiltroN), c.atteso) << c.nome;
        EXPECT_EQ(CmbPeggioreScorrimentoLong(2, -1, kSenzaFiltroN), c.atteso) << c.nome;
        EXPECT_EQ(CmbPeggiorePortanza(2, -1, kSenzaFiltroN), c.atteso) << c.nome;
    }
}

TEST(CmbPeggiore, OrdineDellaListaEVerificheSeparate) {
    ModelloPortanza m;
    m.Elementi(1, 4);
    m.Valide({4, 2, 3});  // column 1 not enabled
    m.Tabella();
    ModelloPortanza::Rapporti(1, 1, 9, 9, 9);
    ModelloPortanza::Rapporti(1, 4, 0.7f, 0.2f, 1.5f);
    ModelloPortanza::Rapporti(1, 2, 0.7f, 0.9f, 0.1f);
    ModelloPortanza::Rapporti(1, 3, 0.3f, 0.9f, -1.0f);
    EXPECT_EQ(CmbPeggioreScorrimentoTras(1, -1, kSenzaFiltroN), 4) << "equal ratios: first in list order";
    EXPECT_EQ(CmbPeggioreScorrimentoLong(1, -1, kSenzaFiltroN), 2);
    EXPECT_EQ(CmbPeggiorePortanza(1, -1, kSenzaFiltroN), 3);
}

TEST(CmbPeggiore, FiltroSlotEFiltroN) {
    ModelloPortanza m;
    m.Elementi(2, 4);
    // Element 1 classifies the columns: 1 and 2 SLU (slot of type 1), 3 and
    // 4 SLE rare (type 2); element 2's own types play no part.
    Mod.CombElementi(1, 3).Tipo = 2;
    Mod.CombElementi(1, 4).Tipo = 2;
    Mod.FlagCombPortanza[2] = 1;   // SLU STR
    Mod.FlagCombPortanza[10] = 1;  // SLE rare
    const Integer sloSlu = SlotCombPortanza(1, 0);
    const Integer sloRara = SlotCombPortanza(2, 0);
    ASSERT_EQ(sloSlu, 2);
    ASSERT_EQ(sloRara, 10);
    m.Valide({1, 2, 3, 4});
    m.Tabella();
    const Single rapporti[] = {0.5f, 0.6f, 0.9f, 0.8f};
    for (Long j = 1; j <= 4; ++j) ModelloPortanza::Rapporti(2, j, 0, 0, rapporti[j - 1]);

    EXPECT_EQ(CmbPeggiorePortanza(2, -1, kSenzaFiltroN), 3);
    EXPECT_EQ(CmbPeggiorePortanza(2, sloSlu, kSenzaFiltroN), 2);
    EXPECT_EQ(CmbPeggiorePortanza(2, sloRara, kSenzaFiltroN), 3);
    EXPECT_EQ(CmbPeggiorePortanza(2, 11, kSenzaFiltroN), -1) << "no column of that slot";

    // Small tensile forces are skipped only with the option on: N = 200 is,
    // N = 500 (the threshold) and compressions are not.
    Mod.CombElementi(2, 3).N = 200;
    Mod.CombElementi(2, 4).N = 500;
    Mod.CombElementi(2, 2).N = -200;
    EXPECT_EQ(CmbPeggiorePortanza(2, -1, kSenzaFiltroN), 3);
    EXPECT_EQ(CmbPeggiorePortanza(2, -1, kSoglia500), 4);
    EXPECT_EQ(CmbPeggiorePortanza(2, sloRara, kSoglia500), 4);
    EXPECT_EQ(CmbPeggiorePortanza(2, -1, FiltroN{false, 500}), 3) << "a threshold with the skip off";
    Mod.CombElementi(2, 4).N = 499.9f;
    EXPECT_EQ(CmbPeggiorePortanza(2, sloRara, kSoglia500), -1) << "every column of the slot skipped";
    EXPECT_EQ(CmbPeggiorePortanza(2, -1, kSoglia500), 2);
    EXPECT_EQ(CmbPeggiorePortanza(2, sloRara, kSenzaFiltroN), 3);
}

TEST(CmbPeggiore, ColonneMancanti) {
    ModelloPortanza m;
    m.Elementi(3, 4);
    m.Valide({1, 2, 3, 4});
    Mod.Elementi[1].NumComb = 2;  // the first element has fewer columns
    Mod.Elementi[3].NumComb = 3;  // so has element 3
    Mod.FlagCombPortanza[2] = 1;
    m.Tabella();
    ModelloPortanza::Rapporti(3, 1, 0, 0, 0.2f);
    ModelloPortanza::Rapporti(3, 2, 0, 0, 0.3f);
    ModelloPortanza::Rapporti(3, 3, 0, 0, 0.4f);
    ModelloPortanza::Rapporti(3, 4, 0, 0, -1.0f);  // beyond element 3's columns: not its combination
    EXPECT_EQ(CmbPeggiorePortanza(3, -1, kSenzaFiltroN), 3);
    // With the slot filter, columns 3 and 4 have no slot (element 1 lacks them).
    EXPECT_EQ(CmbPeggiorePortanza(3, 2, kSenzaFiltroN), 2);

    // A table narrower than the list is no fault either.
    Mod.CombElementi.ridimensionaConservando(3, 2);
    EXPECT_EQ(CmbPeggiorePortanza(3, 2, kSenzaFiltroN), 2);
    EXPECT_EQ(CmbPeggiorePortanza(0, -1, kSenzaFiltroN), -1);
    EXPECT_EQ(CmbPeggiorePortanza(9, -1, kSenzaFiltroN), -1);
}

// Two mats; the second's first element is element 3; its N comes from the
// mat's resultant actions and its slot from the first mat's.
TEST(CmbPeggiore, Platee) {
    ModelloPortanza m;
    m.Elementi(4, 3);
    for (Long i = 1; i <= 4; ++i) {
        Mod.Elementi[i].Tipo = "PLT";
        Mod.Elementi[i].NumMacroPlatea = i <= 2 ? 1 : 2;
    }
    Mod.MacroPlatee.ridimensiona(2);
    Mod.MacroPlatee[1] = {1, 1};
    Mod.MacroPlatee[2] = {2, 3};
    Mod.CombMacroPlatee.ridimensiona(2, 3);
    for (Long p = 1; p <= 2; ++p)
        for (Long c = 1; c <= 3; ++c) {
            Mod.CombMacroPlatee(p, c).Numero = c;
            Mod.CombMacroPlatee(p, c).Tipo = 1;
            Mod.CombMacroPlatee(p, c).N = -1000;
        }
    Mod.CombMacroPlatee(2, 3).N = 100;
    Mod.CombMacroPlatee(2, 3).TTmax = -2.5f;
    Mod.CombMacroPlatee(2, 1).TB = -700;
    Mod.CombMacroPlatee(2, 2).TL = 300;
    m.Valide({1, 2, 3});
    m.Tabella();
    ModelloPortanza::Rapporti(3, 1, 0.9f, 0.1f, 0.2f);
    ModelloPortanza::Rapporti(3, 2, 0.1f, 0.8f, 0.3f);
    ModelloPortanza::Rapporti(3, 3, 0.1f, 0.1f, 0.7f);
    ModelloPortanza::Rapporti(4, 3, 5, 5, 5);  // never read: not the mat's row

    EXPECT_EQ(CmbPeggioreScorrimentoTrasMacro(2, -1, kSenzaFiltroN), 1);
    EXPECT_EQ(CmbPeggioreScorrimentoLongMacro(2, -1, kSenzaFiltroN), 2);
    EXPECT_EQ(CmbPeggiorePortanzaMacro(2, -1, kSenzaFiltroN), 3);
    EXPECT_EQ(CmbPeggiorePortanzaMacro(2, -1, kSoglia500), 2) << "the mat's own N = 100 is skipped";
    EXPECT_EQ(CmbPeggiorePortanzaMacro(3, -1, kSenzaFiltroN), -1);

    Integer cT = 0, cL = 0, cP = 0;
    Single tb = 0, tl = 0, q = 0;
    CmbPiuGravose(4, 2, -1, kSenzaFiltroN, cT, cL, cP, tb, tl, q);
    EXPECT_EQ(cT, 1);
    EXPECT_EQ(cL, 2);
    EXPECT_EQ(cP, 3);
    EXPECT_EQ(tb, 700.0f);
    EXPECT_EQ(tl, 300.0f);
    EXPECT_EQ(q, 2.5f);
}

TEST(RiepilogoCmbPeggiore, ScriveGliElementi) {
    ModelloPortanza m;
    m.Elementi(4, 3);
    Mod.Elementi[3].Tipo = "PLT";
    Mod.Elementi[4].Tipo = "PLT";
    Mod.Elementi[3].NumMacroPlatea = 5;
    Mod.Elementi[4].NumMacroPlatea = 5;
    Mod.Elementi[2].Tipo = "PAL";
    Mod.MacroPlatee.ridimensiona(1);
    Mod.MacroPlatee[1] = {5, 3};
    Mod.CombMacroPlatee.ridimensiona(1, 3);
    for (Long c = 1; c <= 3; ++c) {
        Mod.CombMacroPlatee(1, c).Tipo = 1;
        Mod.CombMacroPlatee(1, c).TTmax = -1.5f * static_cast<Single>(c);
        Mod.CombElementi(1, c).TB = -100.0f * static_cast<Single>(c);
        Mod.CombElementi(1, c).TL = 10.0f * static_cast<Single>(c);
        Mod.CombElementi(1, c).TTmax = -1.0f * static_cast<Single>(c);
        Mod.CombElementi(1, c).N = -1000;
    }
    m.Valide({1, 2, 3});
    m.Tabella();
    ModelloPortanza::Rapporti(1, 1, 0.3f, 1.2f, 0.5f);
    ModelloPortanza::Rapporti(1, 2, 0.6f, 0.2f, 0.5f);
    ModelloPortanza::Rapporti(1, 3, 0.1f, 0.2f, 0.9f);
    ModelloPortanza::Rapporti(3, 2, 0.1f, 0.1f, 0.8f);
    RiepilogoCmbPeggiore();

    const Elemento& e1 = Mod.Elementi[1];
    EXPECT_EQ(e1.CmbPortanza, 3);
    EXPECT_EQ(e1.RapportoPortanza, 0.9f);
    EXPECT_EQ(e1.SigmaMaxPortanza, 3.0f);
    EXPECT_EQ(e1.CmbScorrL, 1);
    EXPECT_EQ(e1.RapportoScorrL, 1.2f);
    EXPECT_EQ(e1.TLGovernante, 10.0f);
    EXPECT_EQ(e1.CmbScorrT, 2);
    EXPECT_EQ(e1.RapportoScorrT, 0.6f);
    EXPECT_EQ(e1.TBGovernante, 200.0f);

    // A pile: the first column and the zero ratios of its row.
    EXPECT_EQ(Mod.Elementi[2].CmbPortanza, 1);
    EXPECT_EQ(Mod.Elementi[2].RapportoPortanza, 0.0f);

    // The mat's first element carries the mat's ratio; the other mat
    // element the mat's combination with its own (zero) row.
    EXPECT_EQ(Mod.Elementi[3].CmbPortanza, 2);
    EXPECT_EQ(Mod.Elementi[3].RapportoPortanza, 0.8f);
    EXPECT_EQ(Mod.Elementi[3].SigmaMaxPortanza, 3.0f);
    EXPECT_EQ(Mod.Elementi[4].CmbPortanza, 2);
    EXPECT_EQ(Mod.Elementi[4].RapportoPortanza, 0.0f);

    // No enabled combination: nothing is written.
    Mod.Elementi[1].CmbPortanza = 77;
    m.Valide({});
    RiepilogoCmbPeggiore();
    EXPECT_EQ(Mod.Elementi[1].CmbPortanza, 77);
}

// The summary's Qmax is the soil pressure its governing check took: the
// larger compression of the two pressures, in whichever order they are
// listed. A pile's sixth value (Mz) is no pressure: its Qmax stays 0.
TEST(RiepilogoCmbPeggiore, QmaxLaCompressioneMaggiore) {
    ModelloPortanza m;
    m.Elementi(3, 2);
    Mod.Elementi[1].Tipo = "TRV";
    Mod.Elementi[3].Tipo = "PAL";
    const Single pressioni[3][2] = {{-1.426f, -0.81f}, {-0.6f, -1.7f}, {-5000.0f, 0.0f}};
    for (Long i = 1; i <= 3; ++i)
        for (Long c = 1; c <= 2; ++c) {
            Mod.CombElementi(i, c).N = -1000;
            Mod.CombElementi(i, c).TTmin = pressioni[i - 1][0] * static_cast<Single>(c);
            Mod.CombElementi(i, c).TTmax = pressioni[i - 1][1] * static_cast<Single>(c);
        }
    m.Valide({1, 2});
    m.Tabella();
    for (Long i = 1; i <= 2; ++i) {
        ModelloPortanza::Rapporti(i, 1, 0.1f, 0.1f, 0.9f);
        ModelloPortanza::Rapporti(i, 2, 0.1f, 0.1f, 0.3f);
    }
    RiepilogoCmbPeggiore();
    EXPECT_EQ(Mod.Elementi[1].CmbPortanza, 1);
    EXPECT_EQ(Mod.Elementi[1].SigmaMaxPortanza, 1.426f);
    EXPECT_EQ(Mod.Elementi[2].CmbPortanza, 1);
    EXPECT_EQ(Mod.Elementi[2].SigmaMaxPortanza, 1.7f);
    EXPECT_EQ(Mod.Elementi[3].SigmaMaxPortanza, 0.0f);
}

}  // namespace
