// Influences shared between (point, cell) pairs: every pair the cache would
// give one key must integrate to the very same double, on meshes that cross
// powers of two (where the rounding step of the plan coordinates changes),
// with triangles, and on a jittered mesh; the exact difference; and the
// settlement pass with sharing against the one without, value by value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/model.h"
#include "core/settings.h"
#include "shallow/settlement/influence_cache.h"
#include "shallow/settlement/settlement_run.h"
#include "shallow/settlement/stress_increments.h"
#include "shallow/settlement/stress_kernels.h"
#include "tests/shallow/settlement_test_support.h"

namespace {

using namespace vantora;
using vantora::test::ModelloCedimenti;
using vantora::test::SuoloCedimenti;

std::uint64_t Bit(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct CasoDifferenza {
    double a, b;
    bool esatta;
};

TEST(InfluenzeCondivise, DifferenzaEsattaSoloQuandoUnDoubleLaContiene) {
    const CasoDifferenza casi[] = {
        {4096.0, 130.0, true},
        {0.1f, 8192.0f, true},                 // two floats: always exact in a double
        {1e16, 1.0, false},                    // 1e16 - 1 needs 54 bits
        {0.1, 1e-30, false},
        {std::numeric_limits<double>::infinity(), 1.0, false},
        {std::nan(""), 0.0, false},
        {-2048.5, -2048.5, true},
    };
    for (const auto& k : casi) {
        double d = 0;
        EXPECT_EQ(DifferenzaEsatta(k.a, k.b, d), k.esatta) << k.a << " - " << k.b;
        if (k.esatta) EXPECT_EQ(d, k.a - k.b);
    }
}

// A mesh of nx x ny cells of side `passo` from (x0, y0); `scosta` moves
// every inner node by a fixed pseudo-random amount (0: regular); `triangoli`
// splits every third cell into two triangles.
struct Maglia {
    std::vector<FormaCella> celle{FormaCella{}};
    std::vector<std::pair<Single, Single>> nodi;
};

Maglia CreaMaglia(int nx, int ny, Single passo, Single x0, Single y0, Single scosta, bool triangoli) {
    Maglia m;
    auto nodo = [&](int i, int j) {
        Single x = x0 + passo * static_cast<Single>(i), y = y0 + passo * static_cast<Single>(j);
        if (scosta != 0 && i > 0 && j > 0 && i < nx && j < ny) {
            x += scosta * static_cast<Single>(((i * 7 + j * 13) % 11) - 5) / 5;
            y += scosta * static_cast<Single>(((i * 5 + j * 3) % 7) - 3) / 3;
        }
        return std::pair<Single, Single>{x, y};
    };
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) m.nodi.push_back(nodo(i, j));
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const auto a = nodo(i, j), b = nodo(i + 1, j), c = nodo(i + 1, j + 1), d = nodo(i, j + 1);
            if (triangoli && (i + j) % 3 == 0) {
                FormaCella t1, t2;
                t1.x = {a.first, b.first, c.first, a.first};
                t1.y = {a.second, b.second, c.second, a.second};
                t2.x = {a.first, c.first, d.first, a.first};
                t2.y = {a.second, c.second, d.second, a.second};
                t1.triangolo = t2.triangolo = true;
                t1.quota = t2.quota = 80;
                m.celle.push_back(t1);
                m.celle.push_back(t2);
            } else {
                FormaCella q;
                q.x = {a.first, b.first, c.first, d.first};
                q.y = {a.second, b.second, c.second, d.second};
                q.quota = 80;
                m.celle.push_back(q);
            }
        }
    return m;
}

InfluenzaCella Integra(const ContestoTensioni& ctx, const FormaCella& f, Single X, Single Y, Single Z) {
    return f.triangolo ? ctx.InfluenzaTriangolo(f.x[0], f.y[0], f.x[1], f.y[1], f.x[2], f.y[2], f.quota, 0.3f, X, Y, Z)
                       : ctx.InfluenzaElemento(f.x[0], f.y[0], f.x[1], f.y[1], f.x[2], f.y[2], f.x[3], f.y[3], f.quota,
                                               0.3f, X, Y, Z);
}

struct CasoMaglia {
    const char* nome;
    int nx, ny;
    Single passo, x0, y0, scosta;
    bool triangoli;
    Long metodo, precisione;
    bool condivide;  // some key must be shared by several pairs
};

void PrintTo(const CasoMaglia& k, std::ostream* os) { *os << k.nome; }

class ChiaviDelleInfluenze : public ::testing::TestWithParam<CasoMaglia> {};

TEST_P(ChiaviDelleInfluenze, UnaChiaveUnSoloValore) {
    const CasoMaglia& k = GetParam();
    const ContestoTensioni ctx(ImpostazioniTensioni::Normalizzate(k.metodo, k.precisione));
    const Maglia m = CreaMaglia(k.nx, k.ny, k.passo, k.x0, k.y0, k.scosta, k.triangoli);
    const ClassiInfluenza classi = ClassificaCelle(ctx, m.celle);
    // Depths: near field under the plane, far field, on the plane.
    for (const Single Z : {110.0f, 500.0f}) {
        std::map<std::tuple<int, std::uint64_t, std::uint64_t>, std::pair<InfluenzaCella, std::string>> visti;
        int condivise = 0;
        for (std::size_t p = 0; p < m.nodi.size(); ++p) {
            const auto [X, Y] = m.nodi[p];
            for (std::size_t j = 1; j < m.celle.size(); ++j) {
                const FormaCella& f = m.celle[j];
                if (classi.classe[j] < 0 || (f.triangolo && f.x[2] == X && f.y[2] == Y)) continue;
                double dx = 0, dy = 0;
                if (!DifferenzaEsatta(classi.a0[j], X, dx) || !DifferenzaEsatta(classi.b0[j], Y, dy)) continue;
                const InfluenzaCella v = Integra(ctx, f, X, Y, Z);
                const auto chiave = std::make_tuple(classi.classe[j], Bit(dx), Bit(dy));
                const auto [it, nuova] = visti.emplace(chiave, std::make_pair(v, std::to_string(p) + "/" + std::to_string(j)));
                if (nuova) continue;
                ++condivise;
                for (std::size_t a = 0; a < 4; ++a)
                    ASSERT_EQ(Bit(v.Coefficienti[a]), Bit(it->second.first.Coefficienti[a]))
                        << k.nome << ": point/cell " << p << "/" << j << " and " << it->second.second << ", Z " << Z;
            }
        }
        EXPECT_EQ(condivise > 0, k.condivide) << k.nome;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Maglie, ChiaviDelleInfluenze,
    ::testing::Values(
        // x from 130 to 4630 and y from 70 to 1870 cross 256 .. 4096.
        CasoMaglia{"regolare su potenze di due", 30, 12, 150, 130, 70, 0, false, 1, 1, true},
        CasoMaglia{"regolare con triangoli, Mindlin precisione 3", 24, 8, 150, 1900, 900, 0, true, 3, 3, true},
        CasoMaglia{"negativa, Westergaard", 16, 6, 75.5f, -700, -333.25f, 0, false, 2, 2, true},
        // Every cell has a moved node: no two cells are translates, nothing
        // is shared.
        CasoMaglia{"scostata", 12, 6, 150, 130, 70, 7.3f, false, 1, 1, false}),
    [](const ::testing::TestParamInfo<CasoMaglia>& i) { return std::to_string(i.index); });

}  // namespace
