// Influences shared between (point, cell) pairs: every pair the cache would
// give one key must integrate to the very same double, on meshes that cross
// powers of two (where the rounding step of the plan coordinates changes),
// with triangles, and on a jittered mesh; the exact difference; a thread's
// cache walking a mat along its rows finds almost every pair again, each
// with the value it would integrate to; and the settlement pass with sharing
// against the one without, value by value, on regular and irregular mats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/model.h"
#include "core/platform/memory.h"
#include "core/results.h"
#include "core/settings.h"
#include "shallow/settlement/influence_cache.h"
#include "shallow/settlement/settlement_points.h"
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
        if (k.esatta) {
            EXPECT_EQ(d, k.a - k.b);
        }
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

InfluenzaCella Integra(const ContestoTensioni& ctx, const FormaCella& f, Single X, Single Y, Single Z, Single nu) {
    return f.triangolo ? ctx.InfluenzaTriangolo(f.x[0], f.y[0], f.x[1], f.y[1], f.x[2], f.y[2], f.quota, nu, X, Y, Z)
                       : ctx.InfluenzaElemento(f.x[0], f.y[0], f.x[1], f.y[1], f.x[2], f.y[2], f.x[3], f.y[3], f.quota,
                                               nu, X, Y, Z);
}

struct CasoMaglia {
    const char* nome;
    int nx, ny;
    Single passo, x0, y0, scosta;
    bool triangoli;
    Long metodo, precisione;
    bool condivide;  // some key must be shared by several pairs
    Single nu = 0.3f;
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
                const InfluenzaCella v = Integra(ctx, f, X, Y, Z, k.nu);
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

TEST(InfluenzeCondivise, PercorrendoLeRigheRitrovaQuasiOgniCoppiaConLoStessoValore) {
    // A regular mesh from 1100 to 3500 in x and 3200 in y, crossing 2048
    // both ways: along a row a point finds in the one before the pairs of
    // every cell but those on or next to 2048 in x (3 columns of 16), and
    // the point below kept those. Past the first row (nothing lies below),
    // only the cells near 2048 both in x and in y, and those of the first
    // point of a row near 2048 in y, are integrated again (5 %; the point
    // before alone would leave 19 %).
    // Every value found is the one the pair integrates to.
    const ContestoTensioni ctx;
    const Maglia m = CreaMaglia(16, 14, 150, 1100, 1100, 0, false);
    const ClassiInfluenza classi = ClassificaCelle(ctx, m.celle);
    const std::vector<Single> z{0, 0, 500}, nu{0, 0, 0.3f};
    CacheInfluenze cache(3);
    const int profilo = cache.Profilo(z, nu, 2, 2);
    std::size_t coppie = 0, integrate = 0;
    const std::size_t perRiga = 17;
    for (std::size_t p = 0; p < m.nodi.size(); ++p) {
        const auto [X, Y] = m.nodi[p];
        const std::size_t n = m.celle.size() - 1;
        cache.NuovoPunto(n, X, Y);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = i + 1;
            ASSERT_TRUE(cache.Lega(i, profilo, classi.classe[j], classi.a0[j], classi.b0[j], X, Y));
            const InfluenzaCella v = Integra(ctx, m.celle[j], X, Y, 500, 0.3f);
            if (cache.Stato(i, 2) == CacheInfluenze::kCalcolata) {
                for (std::size_t a = 0; a < 4; ++a)
                    ASSERT_EQ(Bit(v.Coefficienti[a]), Bit(cache.Valore(i, 2).Coefficienti[a])) << "point " << p << " cell " << j;
            } else {
                cache.Valore(i, 2) = v;
                cache.Stato(i, 2) = CacheInfluenze::kCalcolata;
                if (p >= perRiga) ++integrate;
            }
            if (p >= perRiga) ++coppie;
        }
        cache.ChiudiPunto();
    }
    EXPECT_GT(cache.RitrovateSotto(), 0u);
    EXPECT_LT(static_cast<double>(integrate), 0.06 * static_cast<double>(coppie)) << integrate << " of " << coppie;
}

TEST(InfluenzeCondivise, LaMemoriaRestaEntroIlLimiteSuUnTerrenoProfondo) {
    // Many levels (a deep soil cut into many slices) and points whose pairs
    // repeat nothing: each point keeps all of them for the row above, up to
    // half the rows' bytes per row. In row r the point r keeps a large set
    // of pairs and the others one pair each. A kept point's blocks used to
    // stay with its slot after its row, so each slot came to hold the
    // largest set it ever held (rows times the large set); the cache now
    // holds at most its two points and the two rows it was given.
    const std::size_t livelli = 2000, grande = 60, righe = 24, perRiga = 26;
    const std::size_t byteRighe = 4 * grande * CacheInfluenze::BytePerCoppia(livelli);
    CacheInfluenze cache(livelli, byteRighe);
    const std::size_t limite = CacheInfluenze::BytePunti(grande, livelli) + byteRighe;
    double a0 = 1, a0Sotto = 0;
    std::size_t massimo = 0;
    for (std::size_t r = 0; r < righe; ++r)
        for (std::size_t c = 0; c < perRiga; ++c) {
            const std::size_t n = c == r ? grande : 1;
            const Single X = static_cast<Single>(c), Y = static_cast<Single>(r);
            cache.NuovoPunto(n, X, Y);
            if (c == 0) a0Sotto = a0;
            for (std::size_t i = 0; i < n; ++i) {
                // A key no other pair has: a0 - X grows along the row.
                ASSERT_TRUE(cache.Lega(i, 0, 0, a0, 0.5, X, Y));
                a0 += 3;
                cache.Stato(i, 5) = CacheInfluenze::kCalcolata;
            }
            cache.ChiudiPunto();
            massimo = std::max(massimo, cache.ByteTenuti());
        }
    EXPECT_LE(massimo, limite) << "at most " << limite << " bytes";
    // Still what it is for: the point above the last row's first finds the
    // pair that one kept (same offsets).
    EXPECT_EQ(cache.RitrovateSotto(), 0u);
    const Single sopra = static_cast<Single>(righe);
    cache.NuovoPunto(1, 0, sopra);
    ASSERT_TRUE(cache.Lega(0, 0, 0, a0Sotto, 1.5, 0, sopra));
    EXPECT_EQ(cache.RitrovateSotto(), 1u);
    EXPECT_EQ(cache.Stato(0, 5), CacheInfluenze::kCalcolata);
}

// Which runs get caches, for the memory the process counts on: a thread
// gets one when its two points fit half its share (as the settlement pass
// decides). The shapes are those of real jobs on 8 threads: mats of 100 x
// 100 and 150 x 150 shells on a soil cut into 40 levels (every point in
// pieces of hundreds), and a job of 91 scattered points on 57 cells over 40
// and 150 layers of 99,999 cm (20,071 and 75,181 levels, pieces of a few
// points). The 100 x 100 mat fits the fixed budget (from 2 GB on, where a
// quarter of the memory holds it), the 150 x 150 one takes the machine's
// share from 8 GB on; the deep soil never gets a cache, and the caches of a
// run of few points per piece stay within the fixed budget whatever the
// memory.
TEST(InfluenzeCondivise, LeCacheSeguonoLaMemoriaSoloDovePezziDiMoltiPuntiLeRipagano) {
    constexpr std::size_t G = std::size_t{1} << 30;
    struct Lavoro {
        const char* nome;
        std::size_t celle, livelli, punti, pezzi;
        std::size_t daMemoria;  // the least memory (in GB) that gives a cache; 0 never
        bool senzaMemoria;      // a cache when the memory is not known (the fixed budget)
    };
    const Lavoro lavori[] = {
        {"platea 100 x 100", 10001, 40, 10201, 24, 2, true},
        {"platea 150 x 150", 22501, 40, 22801, 24, 8, false},
        {"terreno profondo, 40 strati", 58, 20071, 91, 12, 0, false},
        {"terreno profondo, 150 strati", 58, 75181, 91, 12, 0, false},
    };
    const std::size_t memorie[] = {0, 1 * G, 2 * G, 4 * G, 7 * G, 8 * G, 24 * G, 1024 * G, 65536 * G};
    constexpr std::size_t kThread = 8;
    for (const Lavoro& l : lavori)
        for (const std::size_t m : memorie) {
            const std::size_t quota = CacheInfluenze::QuotaThread(m, kThread, l.punti, l.pezzi);
            const bool cache = CacheInfluenze::BytePunti(l.celle, l.livelli) <= quota / 2;
            const bool attesa = m == 0 ? l.senzaMemoria : l.daMemoria != 0 && m >= l.daMemoria * G;
            EXPECT_EQ(cache, attesa) << l.nome << ", " << m / G << " GB";
            if (l.punti / l.pezzi < CacheInfluenze::kPuntiRiuso)
                EXPECT_LE(quota * kThread, CacheInfluenze::kByteCache) << l.nome << ", " << m / G << " GB";
            // Never more than an eighth of the memory counted on, nor than
            // a quarter where the fixed budget would pass it.
            if (m != 0) EXPECT_LE(quota * kThread, std::max(m / 8, std::min(CacheInfluenze::kByteCache, m / 4)));
        }
    // The threshold: the pieces' mean at 47 and at 48 points.
    EXPECT_EQ(CacheInfluenze::QuotaThread(24 * G, 8, 47 * 24 + 23, 24), CacheInfluenze::kByteCache / 8);
    EXPECT_EQ(CacheInfluenze::QuotaThread(24 * G, 8, 48 * 24, 24), 3 * G / 8);
    // What the process counts on is known here, and no more than the machine has.
#if defined(__linux__)
    EXPECT_GT(MemoriaUtilizzabile(), std::size_t{0});
#endif
}

// The settlement pass with sharing against the one without on a mat of
// nx x ny shells from (x0, y0): `scosta` moves every inner node (an
// irregular mesh, nothing shared), `triangoli` turns some shells into
// triangles, a second mat on another stratigraphy and base depth (other
// level profiles), isolated bulbs or not.
struct CasoPassata {
    const char* nome;
    Long nx, ny;
    Single x0, y0, scosta;
    bool triangoli, secondaPlatea;
    Long bulbi, metodo;
    Single nu2 = 0.35f;  // second layer of the first stratigraphy
};

void PrintTo(const CasoPassata& k, std::ostream* os) { *os << k.nome; }

class PassataCondivisa : public ::testing::TestWithParam<CasoPassata> {};

TEST_P(PassataCondivisa, UgualeBitPerBitAQuellaSenzaCondivisione) {
    const CasoPassata& k = GetParam();
    ModelloCedimenti m;
    m.Stratigrafia(1, 350, {{250, SuoloCedimenti(1, 2, 120, 110, 0.3f)}, {300, SuoloCedimenti(2, 1, 160, 160, k.nu2)},
                            {400, SuoloCedimenti(3, 2, 200, 210, 0.25f)}});
    m.Stratigrafia(2, 300, {{500, SuoloCedimenti(4, 2, 300, 320, 0.3f)}, {500, SuoloCedimenti(5, 2, 400, 410, 0.3f)}});
    const Long elementi = k.nx * k.ny + (k.secondaPlatea ? 9 : 0);
    m.Prepara(elementi, 3, {1, 2, 3});
    const Long nodo = ModelloCedimenti::Nodi(k.nx, k.ny, 150, k.x0, k.y0, 1);
    ModelloCedimenti::Platea(1, k.nx, k.ny, nodo, 1, 150, 80, 1, -0.9f);
    if (k.scosta != 0)
        for (Long r = 1; r < k.ny; ++r)
            for (Long c = 1; c < k.nx; ++c) {
                NodoPlatea& n = Mod.NodiPlatee[nodo + r * (k.nx + 1) + c];
                n.X += k.scosta * static_cast<Single>(((c * 7 + r * 13) % 11) - 5) / 5;
                n.Y += k.scosta * static_cast<Single>(((c * 5 + r * 3) % 7) - 3) / 3;
            }
    if (k.triangoli)
        for (Long i = 1; i <= k.nx * k.ny; i += 7) Mod.Elementi[i].Nodi[3] = Mod.Elementi[i].Nodi[0];
    if (k.secondaPlatea) {
        const Long nodo2 = ModelloCedimenti::Nodi(3, 3, 150, k.x0, k.y0 + 150 * static_cast<Single>(k.ny) + 300,
                                                  1 + (k.nx + 1) * (k.ny + 1));
        ModelloCedimenti::Platea(k.nx * k.ny + 1, 3, 3, nodo2, 2, 150, 120, 2, -1.2f);
    }
    ModelloCedimenti::ElencoSup();
    Imp.MetodoTensioni = k.metodo;
    Imp.PrecisioneIntegrazione = 1;
    Imp.CriterioSpessoreDeformabile = 2;
    Imp.PercSpessoreDeformabile = 20;
    Imp.MetodoCedimenti = 2;
    Imp.SovrapposizioneBulbi = k.bulbi;
    ASSERT_GT(PosaPuntiCedimenti(), 0);
    const Vettore<PuntoCedimento> iniziali = Ris.PuntiCedimento;
    const ContestoTensioni tensioni;
    const ImpostazioniCedimenti imp = ImpostazioniCedimenti::Correnti();
    IncrementiTensioneTuttiPunti(tensioni, imp, TabelleCedimenti::Correnti(), 2, {}, false);
    const Vettore<PuntoCedimento> senza = Ris.PuntiCedimento;
    int calcolati = 0;
    for (Long p = 1; p <= senza.limite(); ++p)
        if (senza[p].Cedimento[1] < 0) ++calcolati;
    EXPECT_GT(calcolati, senza.limite() / 2) << k.nome;
    for (const int thread : {1, 3, 0}) {
        Ris.PuntiCedimento = iniziali;
        IncrementiTensioneTuttiPunti(tensioni, imp, TabelleCedimenti::Correnti(), thread, {}, true);
        ASSERT_EQ(Ris.PuntiCedimento.limite(), senza.limite());
        for (Long p = 1; p <= senza.limite(); ++p) {
            const PuntoCedimento &a = senza[p], &b = Ris.PuntiCedimento[p];
            ASSERT_EQ(a.CaricoNetto.colonne(), b.CaricoNetto.colonne()) << k.nome << " point " << p;
            for (Long c = 1; c <= a.CaricoNetto.righe(); ++c) {
                for (Long L = 1; L <= a.CaricoNetto.colonne(); ++L)
                    ASSERT_EQ(Bit(a.CaricoNetto(c, L)), Bit(b.CaricoNetto(c, L)))
                        << k.nome << ", " << thread << " threads, point " << p << " cmb " << c << " level " << L;
                ASSERT_EQ(Bit(a.Cedimento[c]), Bit(b.Cedimento[c])) << k.nome << " point " << p << " cmb " << c;
            }
            ASSERT_TRUE(a == b) << k.nome << ", " << thread << " threads, point " << p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Platee, PassataCondivisa,
    ::testing::Values(
        // x from 130 to 2380 and y from 70 to 1570 cross 256 .. 2048.
        CasoPassata{"regolare su potenze di due", 15, 10, 130, 70, 0, false, false, 1, 1},
        CasoPassata{"triangoli e seconda platea, bulbi isolati, Mindlin", 12, 8, 130, 70, 0, true, true, 2, 3},
        CasoPassata{"irregolare", 12, 9, 130, 70, 7.3f, false, true, 1, 1},
        CasoPassata{"irregolare con triangoli, Westergaard", 10, 7, -700, -333.25f, 11, true, false, 1, 2},
        CasoPassata{"regolare, Westergaard con nu 0.5", 15, 10, 130, 70, 0, false, true, 1, 2, 0.5f},
        CasoPassata{"triangoli, bulbi isolati, Westergaard con nu 0.4999", 12, 8, 130, 70, 0, true, true, 2, 2,
                    0.4999f}),
    [](const ::testing::TestParamInfo<CasoPassata>& i) { return std::to_string(i.index); });

INSTANTIATE_TEST_SUITE_P(
    Maglie, ChiaviDelleInfluenze,
    ::testing::Values(
        // x from 130 to 4630 and y from 70 to 1870 cross 256 .. 4096.
        CasoMaglia{"regolare su potenze di due", 30, 12, 150, 130, 70, 0, false, 1, 1, true},
        CasoMaglia{"regolare con triangoli, Mindlin precisione 3", 24, 8, 150, 1900, 900, 0, true, 3, 3, true},
        CasoMaglia{"negativa, Westergaard", 16, 6, 75.5f, -700, -333.25f, 0, false, 2, 2, true},
        // Near nu = 0.5 Westergaard's integration works on the corners as
        // well: still one value a key.
        CasoMaglia{"regolare con triangoli, Westergaard nu 0.4999", 30, 12, 150, 130, 70, 0, true, 2, 1, true, 0.4999f},
        CasoMaglia{"negativa, Westergaard nu 0.5", 16, 6, 75.5f, -700, -333.25f, 0, true, 2, 2, true, 0.5f},
        // Every cell has a moved node: no two cells are translates, nothing
        // is shared.
        CasoMaglia{"scostata", 12, 6, 150, 130, 70, 7.3f, false, 1, 1, false}),
    [](const ::testing::TestParamInfo<CasoMaglia>& i) { return std::to_string(i.index); });

}  // namespace
