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

namespace {

// The example job's mat: 3 x 3 shells of 150 x 150 cm on a 4 x 4 grid of
// nodes from (1800, 0), moved by (dx, dy), with its second combination
// (SLV): nodal pressures 3 x ValoreZ and, on every shell, the shears 4 x
// 5625 x 0.02144 = 482.4 along x and 4 x 5625 x 0.01572 = 353.7 along y.
void PlateaEsempio(Single dx, Single dy) {
    constexpr double z[4][4] = {{-0.234, -0.261, -0.1566, -0.1404},
                                {-0.261, -0.288, -0.1728, -0.1566},
                                {-0.261, -0.288, -0.1728, -0.1566},
                                {-0.234, -0.261, -0.1566, -0.1404}};  // by row (y), then column (x)
    std::vector<Punto> nodi;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) nodi.push_back({dx + static_cast<Single>(1800 + 150 * i), dy + 150.0f * j});
    const auto indice = [](int i, int j) { return static_cast<Long>(j * 4 + i + 1); };
    const auto p = [&](int i, int j) { return static_cast<Single>(3 * z[j][i]); };
    std::vector<ElementoProva> elementi;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            elementi.push_back({"PLT",
                                1,
                                {indice(i, j), indice(i + 1, j), indice(i + 1, j + 1), indice(i, j + 1)},
                                {Colonna(2, 1, p(i, j), p(i + 1, j), p(i + 1, j + 1), p(i, j + 1), 482.4f, 353.7f, 1)}});
    Costruisci(nodi, elementi);
}

// A rectangle 480 x 240 turned by atan(3/4), its long side along e = (4,
// 3)/5, in 2 x 2 shells, moved by (dx, dy): node (i, j) = i (192, 144) + j
// (-72, 96). The pressure falls linearly along e, p = -2 - 0.002 u (u along
// e from the centre, cm), and a shear of 500 acts along e on the first shell.
void RettangoloGirato(Single dx, Single dy) {
    std::vector<Punto> nodi;
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 2; ++i)
            nodi.push_back({dx + static_cast<Single>(192 * i - 72 * j), dy + static_cast<Single>(144 * i + 96 * j)});
    const auto indice = [](int i, int j) { return static_cast<Long>(j * 3 + i + 1); };
    const auto p = [](int i) { return static_cast<Single>(-2 - 0.002 * 240 * (i - 1)); };
    std::vector<ElementoProva> elementi;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const bool primo = elementi.empty();
            elementi.push_back({"PLT",
                                1,
                                {indice(i, j), indice(i + 1, j), indice(i + 1, j + 1), indice(i, j + 1)},
                                {Colonna(1, 1, p(i), p(i + 1), p(i + 1), p(i), primo ? 400.0f : 0.0f,
                                         primo ? 300.0f : 0.0f)}});
        }
    Costruisci(nodi, elementi);
}

}  // namespace

// A mat takes its principal axes and its resultants from its own geometry,
// not from where the job lies: moved 1, 10, 100 and 1,000 km (by offsets the
// nodes hold exactly: beyond 2^24 cm single precision holds multiples of 8
// cm only, so the example's 150 cm grid goes as far as 102.4 km), a mat
// gives exactly the resultants it gives at the origin. The example's square mat has no product of area: its first axis
// is x, and the shears stay 4341.6 along B and 3183.3 along L. The turned
// rectangle's principal axes are its sides: the shear 500 along its long
// side falls whole on one axis, and the resultant of the lumped nodal
// forces (corner, edge and centre nodes carrying 1, 2 and 4 quarter shells)
// lies on the long axis at g h^2 / (2 p0) = 0.002 x 240^2 / 4 = 28.8 cm from
// the centre.
TEST(MacroPlatee, ResultantsWhereverTheMatLies) {
    const struct {
        const char* nome;
        void (*costruisci)(Single, Single);
        Single lontano;  // the farthest move that keeps its nodes whole in single precision
    } platee[] = {{"the example's mat", PlateaEsempio, 16777216}, {"the turned rectangle", RettangoloGirato, 134217728}};
    const struct {
        Single dx, dy;
    } spostamenti[] = {{100000, 100000},     {1000000, 0},          {0, -10000000},
                       {10240000, -5120000}, {100000000, 100000000}, {-100000000, 50000000}};
    for (const auto& m : platee) {
        SCOPED_TRACE(m.nome);
        m.costruisci(0, 0);
        ElencaMacroPlatee();
        ASSERT_EQ(Mod.CombMacroPlatee.righe(), 1);
        const CombElemento origine = Mod.CombMacroPlatee(1, 1);
        if (m.costruisci == PlateaEsempio) {
            EXPECT_NEAR(origine.TB, 4341.6, 1e-2);
            EXPECT_NEAR(origine.TL, 3183.3, 1e-2);
        } else {
            EXPECT_NEAR(std::hypot(origine.TB, origine.TL), 500, 1e-3);
            EXPECT_NEAR(std::min(std::fabs(origine.TB), std::fabs(origine.TL)), 0, 1e-3);
            EXPECT_NEAR(origine.N, -2 * 480 * 240, 1e-1);
            EXPECT_NEAR(std::max(std::fabs(origine.EccB), std::fabs(origine.EccL)), 28.8, 1e-3);
            EXPECT_NEAR(std::min(std::fabs(origine.EccB), std::fabs(origine.EccL)), 0, 1e-3);
            // The shear and the eccentricity both lie along the long side.
            EXPECT_EQ(std::fabs(origine.TB) > std::fabs(origine.TL),
                      std::fabs(origine.EccB) > std::fabs(origine.EccL));
        }
        for (const auto& s : spostamenti) {
            if (std::fabs(s.dx) >= m.lontano || std::fabs(s.dy) >= m.lontano) continue;  // a 150 cm grid beyond 2^24
            SCOPED_TRACE("moved by " + std::to_string(s.dx) + ", " + std::to_string(s.dy));
            m.costruisci(s.dx, s.dy);
            ElencaMacroPlatee();
            ASSERT_EQ(Mod.CombMacroPlatee.righe(), 1);
            const CombElemento& r = Mod.CombMacroPlatee(1, 1);
            EXPECT_EQ(r.TB, origine.TB);
            EXPECT_EQ(r.TL, origine.TL);
            EXPECT_EQ(r.EccB, origine.EccB);
            EXPECT_EQ(r.EccL, origine.EccL);
            EXPECT_EQ(r, origine);
        }
    }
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
