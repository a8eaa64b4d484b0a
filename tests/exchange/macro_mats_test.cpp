#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/model.h"
#include "exchange/macro_mats.h"
#include "exchange/mats.h"

using namespace vantora;

namespace {

struct Punto {
    Single x, y;
};

struct ElementoProva {
    const char* tipo;
    Long platea;
    std::array<Long, 4> nodi;  // indices into NodiPlatee
    std::vector<CombElemento> colonne;
};

// A mat column: pressures at nodes 1..4 and the two shears.
CombElemento Colonna(Long numero, Integer tipo, Single p1, Single p2, Single p3, Single p4, Single tx = 0,
                     Single ty = 0, Integer sisma = 0) {
    return {numero, tipo, sisma, tx, p4, p3, p2, p1, ty, 0};
}

// Nodes numbered 1..n at the given points, and the elements in table order;
// each PLT element gets its area from its nodes.
void Costruisci(const std::vector<Punto>& nodi, const std::vector<ElementoProva>& elementi) {
    Mod = Modello{};
    const Long nn = static_cast<Long>(nodi.size());
    Mod.NodiPlatee.ridimensiona(nn);
    Mod.NumNodiPlatee = nn;
    for (Long i = 1; i <= nn; ++i) {
        Mod.NodiPlatee[i].Numero = 1000 + i;
        Mod.NodiPlatee[i].X = nodi[static_cast<std::size_t>(i - 1)].x;
        Mod.NodiPlatee[i].Y = nodi[static_cast<std::size_t>(i - 1)].y;
    }
    const Long ne = static_cast<Long>(elementi.size());
    std::size_t colonne = 0;
    for (const ElementoProva& e : elementi) colonne = std::max(colonne, e.colonne.size());
    Mod.NumElementi = ne;
    Mod.Elementi.ridimensiona(ne);
    Mod.CombElementi.ridimensiona(ne, static_cast<Long>(colonne));
    for (Long i = 1; i <= ne; ++i) {
        const ElementoProva& p = elementi[static_cast<std::size_t>(i - 1)];
        Elemento& e = Mod.Elementi[i];
        e.Tipo = p.tipo;
        e.NumMacroPlatea = std::string(p.tipo) == "PLT" ? p.platea : 0;
        e.Nodi = p.nodi;
        e.NumComb = static_cast<Long>(p.colonne.size());
        if (std::string(p.tipo) == "PLT") {
            double a = 0, xc = 0, yc = 0, ixx = 0, iyy = 0, ixy = 0;
            ProprietaPoligono(p.nodi[0], p.nodi[1], p.nodi[2], p.nodi[3], a, xc, yc, ixx, iyy, ixy);
            e.Area = static_cast<Single>(a);
        }
        for (Long j = 1; j <= e.NumComb; ++j) Mod.CombElementi(i, j) = p.colonne[static_cast<std::size_t>(j - 1)];
    }
}

const std::vector<Punto> kRettangolo{{0, 0}, {20, 0}, {20, 10}, {0, 10}};

}  // namespace

TEST(MacroPlatee, NoMatElementLeavesOnlyTheEmptyEntries) {
    Costruisci({}, {{"TRV", 0, {0, 0, 0, 0}, {Colonna(1, 1, 0, 0, 0, 0)}}});
    Mod.MacroPlatee.ridimensiona(3);
    Mod.CombMacroPlatee.ridimensiona(3, 3);
    ElencaMacroPlatee();
    EXPECT_EQ(Mod.MacroPlatee.limite(), 0);
    EXPECT_EQ(Mod.ElencoCmbPlatee.limite(), 0);
    EXPECT_EQ(Mod.CombMacroPlatee.righe(), 0);
    EXPECT_EQ(Mod.CombMacroPlatee.colonne(), 0);
}

TEST(MacroPlatee, InterleavedMatsInOrderOfTheirFirstElement) {
    Costruisci(kRettangolo, {{"TRV", 0, {0, 0, 0, 0}, {}},
                             {"PLT", 5, {1, 2, 3, 4}, {}},
                             {"PLT", 2, {1, 2, 3, 4}, {}},
                             {"PLT", 5, {1, 2, 3, 4}, {}},
                             {"PLN 1", 0, {0, 0, 0, 0}, {}},
                             {"PLT", 2, {1, 2, 3, 4}, {}}});
    ElencaMacroPlatee();
    ASSERT_EQ(Mod.MacroPlatee.limite(), 2);
    EXPECT_EQ(Mod.MacroPlatee[1], (MacroPlatea{5, 2}));
    EXPECT_EQ(Mod.MacroPlatee[2], (MacroPlatea{2, 3}));
}

TEST(MacroPlatee, DistinctCombinationsAreSortedByNumberAndType) {
    // Keys 0122, 0031 (seismic), 0034, 0031, 10001, 9991: equal keys keep
    // their order, and a number of four digits sorts by its text.
    const std::vector<CombElemento> colonne{Colonna(12, 2, 0, 0, 0, 0),   Colonna(3, 1, 0, 0, 0, 0, 0, 0, 105),
                                            Colonna(3, 4, 0, 0, 0, 0),    Colonna(3, 1, 0, 0, 0, 0),
                                            Colonna(1000, 1, 0, 0, 0, 0), Colonna(999, 1, 0, 0, 0, 0)};
    Costruisci(kRettangolo, {{"PLT", 1, {1, 2, 3, 4}, colonne}, {"PLT", 1, {1, 2, 3, 4}, colonne}});
    ElencaMacroPlatee();
    const std::vector<CmbPlatea> attese{{3, "1", "105"}, {3, "1", "0"},    {3, "4", "0"},
                                        {12, "2", "0"},   {1000, "1", "0"}, {999, "1", "0"}};
    ASSERT_EQ(Mod.ElencoCmbPlatee.limite(), 6) << "each combination once";
    EXPECT_EQ(Mod.ElencoCmbPlatee[0], CmbPlatea{});
    for (Long k = 1; k <= 6; ++k) EXPECT_EQ(Mod.ElencoCmbPlatee[k], attese[static_cast<std::size_t>(k - 1)]) << k;
}

TEST(MacroPlatee, ResultantsInPrincipalAxes) {
    constexpr Single kIllimitata = 3.4028230607370965E+38f;
    struct Caso {
        const char* nome;
        std::array<Long, 4> nodi;
        CombElemento colonna;
        Single n, eccB, eccL, tb, tl, ttMin, ttMax;
        double tol;
    };
    // One element 20 x 10 (A = 200, alpha = pi/2): nodes (0,0), (20,0), (20,10), (0,10).
    const Caso casi[] = {
        {"pressures -1, -1, -2, -2", {1, 2, 3, 4}, Colonna(1, 1, -1, -1, -2, -2), -300, 5.0f / 3, 0, 0, 0, -1, -2,
         1e-5},
        // The same loads on a clockwise numbering (1, 4, 3, 2): the same resultants.
        {"clockwise", {1, 4, 3, 2}, Colonna(1, 1, -1, -2, -2, -1), -300, 5.0f / 3, 0, 0, 0, -1, -2, 1e-5},
        // No pressure: no eccentricity, and the shears turned into the principal axes.
        {"shears only", {1, 2, 3, 4}, Colonna(1, 1, 0, 0, 0, 0, 3, 4), 0, 0, 0, 4, -3, 0, 0, 1e-5},
        // Forces that cancel with a moment left: an eccentricity without bound.
        {"cancelling forces", {1, 2, 3, 4}, Colonna(1, 1, 1, 1, -1, -1), 0, kIllimitata, 0, 0, 0, 1, -1, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Costruisci(kRettangolo, {{"PLT", 1, c.nodi, {c.colonna}}});
        ElencaMacroPlatee();
        ASSERT_EQ(Mod.CombMacroPlatee.righe(), 1);
        ASSERT_EQ(Mod.CombMacroPlatee.colonne(), 1);
        const CombElemento& r = Mod.CombMacroPlatee(1, 1);
        EXPECT_EQ(r.Numero, 1);
        EXPECT_EQ(r.Tipo, 1);
        EXPECT_NEAR(r.N, c.n, c.tol);
        if (c.eccB == kIllimitata) {
            EXPECT_EQ(r.EccB, kIllimitata);
        } else {
            EXPECT_NEAR(r.EccB, c.eccB, c.tol);
        }
        EXPECT_NEAR(r.EccL, c.eccL, 1e-5);
        EXPECT_NEAR(r.TB, c.tb, 1e-5);
        EXPECT_NEAR(r.TL, c.tl, 1e-5);
        EXPECT_FLOAT_EQ(r.TTmin, c.ttMin);
        EXPECT_FLOAT_EQ(r.TTmax, c.ttMax);
    }
}

TEST(MacroPlatee, SymmetricLShapedMatTurnsByAQuarterRightAngle) {
    // Three 10 x 10 squares in an L symmetric about y = x: Ixx = Iyy and
    // Ixy < 0, so alpha = +pi/4; a unit shear along x gives TB = cos, TL = -sin.
    const std::vector<Punto> nodi{{0, 0}, {10, 0}, {20, 0}, {0, 10}, {10, 10}, {20, 10}, {0, 20}, {10, 20}};
    Costruisci(nodi, {{"PLT", 1, {1, 2, 5, 4}, {Colonna(1, 1, 0, 0, 0, 0, 1, 0)}},
                      {"PLT", 1, {2, 3, 6, 5}, {Colonna(1, 1, 0, 0, 0, 0)}},
                      {"PLT", 1, {4, 5, 8, 7}, {Colonna(1, 1, 0, 0, 0, 0)}}});
    ElencaMacroPlatee();
    const CombElemento& r = Mod.CombMacroPlatee(1, 1);
    EXPECT_NEAR(r.TB, std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(r.TL, -std::sqrt(0.5), 1e-6);
}

// Column c of a macro-mat holds the combination of column c of its elements,
// whatever the sorted list says, so that the bearing check reads the right
// actions.
TEST(MacroPlatee, ColumnsFollowTheElementColumns) {
    const std::vector<Punto> nodi{{0, 0}, {20, 0}, {20, 10}, {0, 10}, {40, 0}, {40, 10}};
    // Element columns: 12 (type 2), 3 (type 1), 3 (type 4); element 2 lists them in another order.
    Costruisci(nodi, {{"PLT", 1, {1, 2, 3, 4}, {Colonna(12, 2, -1, -1, -1, -1), Colonna(3, 1, -2, -2, -2, -2),
                                                Colonna(3, 4, -3, -3, -3, -3)}},
                      {"PLT", 1, {2, 5, 6, 3}, {Colonna(3, 4, -3, -3, -3, -3), Colonna(12, 2, -1, -1, -1, -1),
                                                Colonna(3, 1, -2, -2, -2, -2)}}});
    ElencaMacroPlatee();
    ASSERT_EQ(Mod.CombMacroPlatee.colonne(), 3);
    struct Atteso {
        Long numero;
        Integer tipo;
        Single n;
    };
    const Atteso attesi[] = {{12, 2, -400}, {3, 1, -800}, {3, 4, -1200}};
    for (Long c = 1; c <= 3; ++c) {
        const CombElemento& r = Mod.CombMacroPlatee(1, c);
        EXPECT_EQ(r.Numero, attesi[c - 1].numero) << c;
        EXPECT_EQ(r.Tipo, attesi[c - 1].tipo) << c;
        EXPECT_NEAR(r.N, attesi[c - 1].n, 1e-3) << c;
        EXPECT_EQ(r.Numero, Mod.CombElementi(1, c).Numero);
    }
    // The sorted list is still there for whoever lists the combinations.
    EXPECT_EQ(Mod.ElencoCmbPlatee[1], (CmbPlatea{3, "1", "0"}));
}

TEST(MacroPlatee, TwoMatsAndMixedNumbering) {
    // Mat 1: two elements side by side, the second numbered clockwise; mat 2:
    // one element far away. The clockwise one must add, not subtract.
    const std::vector<Punto> nodi{{0, 0}, {20, 0}, {20, 10}, {0, 10}, {40, 0}, {40, 10},
                                  {100, 0}, {110, 0}, {110, 10}, {100, 10}};
    Costruisci(nodi, {{"PLT", 1, {1, 2, 3, 4}, {Colonna(1, 1, -1, -1, -1, -1)}},
                      {"PLT", 2, {7, 8, 9, 10}, {Colonna(1, 1, -2, -2, -2, -2), Colonna(2, 3, 0, 0, 0, 0)}},
                      {"PLT", 1, {2, 3, 6, 5}, {Colonna(1, 1, -1, -1, -1, -1)}}});
    ElencaMacroPlatee();
    ASSERT_EQ(Mod.MacroPlatee.limite(), 2);
    EXPECT_EQ(Mod.CombMacroPlatee.righe(), 2);
    EXPECT_EQ(Mod.CombMacroPlatee.colonne(), 2) << "the widest first element";
    const CombElemento& m1 = Mod.CombMacroPlatee(1, 1);
    EXPECT_NEAR(m1.N, -400, 1e-3);
    EXPECT_NEAR(m1.EccB, 0, 1e-4);
    EXPECT_NEAR(m1.EccL, 0, 1e-4);
    EXPECT_EQ(Mod.CombMacroPlatee(1, 2), CombElemento{}) << "mat 1 has one column";
    EXPECT_NEAR(Mod.CombMacroPlatee(2, 1).N, -200, 1e-3);
    EXPECT_EQ(Mod.CombMacroPlatee(2, 2).Numero, 2);
    EXPECT_EQ(Mod.CombMacroPlatee(2, 2).Tipo, 3);
}

TEST(MacroPlatee, ResultantDoesNotDependOnTheOrderOfTheElements) {
    // Three elements on one rectangle (A = 200): nodal forces of 4e7 and
    // -4e7 daN in all and 0.225 daN between them, shears of 3e6 and -3e6 daN
    // and 0.1 between them. Summed in single precision in listing order the
    // small ones were lost next to the large ones (N 0 or 0.225 as the
    // elements were listed); the resultant is 0.225 daN in every order, and
    // every value of the record the same bits.
    const std::vector<ElementoProva> elementi{
        {"PLT", 1, {1, 2, 3, 4}, {Colonna(1, 1, 2e5f, 2e5f, 2e5f, 2e5f, 3e6f, -5e6f)}},
        {"PLT", 1, {1, 2, 3, 4}, {Colonna(1, 1, 0.001f, 0.002f, 0.001f, 0.0005f, 0.1f, 0.3f)}},
        {"PLT", 1, {1, 2, 3, 4}, {Colonna(1, 1, -2e5f, -2e5f, -2e5f, -2e5f, -3e6f, 5e6f)}}};
    const std::vector<std::array<std::size_t, 3>> ordini{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    std::vector<CombElemento> risultanti;
    for (const auto& o : ordini) {
        Costruisci(kRettangolo, {elementi[o[0]], elementi[o[1]], elementi[o[2]]});
        ElencaMacroPlatee();
        ASSERT_EQ(Mod.MacroPlatee.limite(), 1);
        risultanti.push_back(Mod.CombMacroPlatee(1, 1));
    }
    EXPECT_NEAR(risultanti[0].N, 50 * 0.0045, 1e-6);
    EXPECT_NEAR(risultanti[0].TB, 0.3, 1e-6) << "the shear along y in the mat's axes";
    for (std::size_t k = 1; k < risultanti.size(); ++k) {
        const CombElemento& a = risultanti[0];
        const CombElemento& b = risultanti[k];
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0)
            << "order " << ordini[k][0] << ordini[k][1] << ordini[k][2] << ": N " << b.N << " for " << a.N << ", EccB "
            << b.EccB << " for " << a.EccB << ", EccL " << b.EccL << " for " << a.EccL << ", TB " << b.TB << " for "
            << a.TB << ", TL " << b.TL << " for " << a.TL;
    }
}
