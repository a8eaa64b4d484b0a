// The band cutter: coverage, band membership, convexity and the limits of
// the buffers over a table of triangles and random ones, then hand cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "present/results/contour/fasce.h"

namespace vantora::mappa {
namespace {

// One polygon from the cutter: its band, counted from 1, and its corners in order as parallel x
// and y lists. The first corner is not repeated at the end, so code that walks the edges wraps
// with a modulo.
struct Pezzo {
    Long fascia = 0;
    std::vector<double> x, y;
};

struct Esito {
    std::vector<Pezzo> pezzi;
};

// Levels given by hand, for uneven or coinciding ones. The list must fit in Livelli; entries after
// it stay zero.
Livelli LivelliDa(std::initializer_list<double> l) {
    Livelli v{};
    std::size_t i = 0;
    for (double x : l) v[i++] = x;
    return v;
}

// Eleven evenly spaced levels bounding ten bands: 0 and 100 give 0, 10, 20 and so on up to 100.
// The last level is assigned outright so that rounding cannot move it off the maximum.
Livelli LivelliLineari(double minimo, double massimo) {
    Livelli v{};
    for (int i = 0; i <= 10; ++i) v[i] = minimo + (massimo - minimo) * i / 10;
    v[10] = massimo;
    return v;
}

// Runs the cutter and unpacks its flat buffers into pieces, keeping their order. The default n of
// 11 matches the levels 0 to 10 that the helpers above fill.
Esito Taglia(const Livelli& l, TreValori x, TreValori y, TreValori val, Long n = 11) {
    // Starts at a value that is no valid count: if the cutter left it alone, the loop below would
    // not run and the result would be empty.
    Long numero = -1;
    InteriPezzi fascia{}, vertici{};
    CoordinatePezzi px{}, py{};
    TagliaTriangoloInFasce(l, n, x, y, val, numero, fascia, vertici, px, py);
    Esito e;
    for (Long k = 0; k < numero; ++k) {
        Pezzo p;
        p.fascia = fascia[k];
        for (Long j = 0; j < vertici[k]; ++j) {
            // The buffers are strided by piece: corner j of piece k sits at k + kMaxPezzi * j, so
            // the corners of one piece are kMaxPezzi entries apart.
            p.x.push_back(px[k + kMaxPezzi * j]);
            p.y.push_back(py[k + kMaxPezzi * j]);
        }
        e.pezzi.push_back(p);
    }
    return e;
}

// Signed area by the shoelace sum, positive for counter-clockwise corners. For (0,0), (100,0),
// (0,100) the terms are 0, 10000 and 0, which gives 5000.
double Area(const Pezzo& p) {
    double s = 0;
    const std::size_t n = p.x.size();
    for (std::size_t i = 0; i < n; ++i) s += p.x[i] * p.y[(i + 1) % n] - p.x[(i + 1) % n] * p.y[i];
    return s / 2;
}

// The linear field of the triangle at (px, py).
double Valore(TreValori x, TreValori y, TreValori v, double px, double py) {
    // Twice the signed area of the triangle, which must not be zero. The weights a and b are
    // divided by it, so the order of the corners, clockwise or not, cancels out.
    const double d = (y[1] - y[2]) * (x[0] - x[2]) + (x[2] - x[1]) * (y[0] - y[2]);
    const double a = ((y[1] - y[2]) * (px - x[2]) + (x[2] - x[1]) * (py - y[2])) / d;
    const double b = ((y[2] - y[0]) * (px - x[2]) + (x[0] - x[2]) * (py - y[2])) / d;
    return a * v[0] + b * v[1] + (1 - a - b) * v[2];
}

struct Caso {
    const char* nome;
    TreValori x, y, v;
    Livelli livelli;
};

// Checks one triangle that must yield pieces, so it needs a nonzero area, finite input and levels
// that never decrease. A failed ASSERT leaves only this function; the caller goes on with its next
// case.
void VerificaProprieta(const Caso& c) {
    SCOPED_TRACE(c.nome);
    const Esito e = Taglia(c.livelli, c.x, c.y, c.v);
    // Taken without sign because the input corners may run clockwise, while the pieces must come
    // out counter-clockwise.
    const double areaTriangolo =
        std::fabs(((c.x[1] - c.x[0]) * (c.y[2] - c.y[0]) - (c.x[2] - c.x[0]) * (c.y[1] - c.y[0])) / 2);
    ASSERT_FALSE(e.pezzi.empty());
    ASSERT_LE(e.pezzi.size(), 10u);
    double somma = 0;
    Long fasciaPrecedente = 0;
    for (const Pezzo& p : e.pezzi) {
        ASSERT_GE(p.x.size(), 3u);
        // A band is the strip between two parallel lines. Each line can add at most one corner to
        // the triangle, hence 3 + 2 = 5.
        ASSERT_LE(p.x.size(), 5u);
        // Strictly greater, from a start of 0: this also rules out band 0 and two pieces of the
        // same band.
        EXPECT_GT(p.fascia, fasciaPrecedente) << "pieces in ascending band order";
        fasciaPrecedente = p.fascia;
        const double a = Area(p);
        EXPECT_GT(a, 0) << "counter-clockwise";
        somma += a;
        // Convex: every turn to the left.
        const std::size_t n = p.x.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n, k = (i + 2) % n;
            const double giro = (p.x[j] - p.x[i]) * (p.y[k] - p.y[j]) - (p.y[j] - p.y[i]) * (p.x[k] - p.x[j]);
            // The turn is a cross product and so has the units of an area; the slack is scaled by
            // the triangle's area to work for large and small triangles alike.
            EXPECT_GE(giro, -1e-9 * areaTriangolo) << "piece of band " << p.fascia << " not convex";
        }
        // Its centroid's value lies in its band.
        double cx = 0, cy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = p.x[i] * p.y[(i + 1) % n] - p.x[(i + 1) % n] * p.y[i];
            cx += (p.x[i] + p.x[(i + 1) % n]) * t;
            cy += (p.y[i] + p.y[(i + 1) % n]) * t;
        }
        cx /= 6 * a;
        cy /= 6 * a;
        const double v = Valore(c.x, c.y, c.v, cx, cy);
        const double tol = 1e-9 * (std::fabs(c.livelli[10]) + std::fabs(c.livelli[0]) + 1);
        // Band b lies between levels b - 1 and b, but band 1 is open below and band 10 open above.
        // A corner value of -50 or 170 on levels 0 to 100 therefore still belongs to a band.
        if (p.fascia > 1) {
            EXPECT_GE(v, c.livelli[p.fascia - 1] - tol) << "band " << p.fascia;
        }
        if (p.fascia < 10) {
            EXPECT_LE(v, c.livelli[p.fascia] + tol) << "band " << p.fascia;
        }
    }
    // A gap between pieces would make the sum too small, an overlap too large.
    EXPECT_NEAR(somma, areaTriangolo, 1e-9 * areaTriangolo);
}

TEST(TagliaTriangoloInFasce, ProprietaSuUnaTabellaDiTriangoli) {
    const Caso casi[] = {
        {"one band", {0, 100, 0}, {0, 0, 100}, {12, 13, 14}, LivelliLineari(0, 100)},
        {"two level lines", {0, 100, 0}, {0, 0, 100}, {5, 15, 25}, LivelliLineari(0, 100)},
        {"every band", {0, 100, 50}, {0, 0, 80}, {0, 50, 100}, LivelliLineari(0, 100)},
        {"clockwise corners", {0, 0, 100}, {0, 100, 0}, {0, 100, 50}, LivelliLineari(0, 100)},
        {"below and above every level", {0, 10, 0}, {0, 0, 10}, {-50, 40, 170}, LivelliLineari(0, 100)},
        {"corner on a level", {0, 10, 5}, {0, 0, 10}, {20, 40, 30}, LivelliLineari(0, 100)},
        {"edge along a level", {0, 10, 5}, {0, 0, 10}, {30, 30, 75}, LivelliLineari(0, 100)},
        {"coinciding levels", {0, 10, 5}, {0, 0, 10}, {0, 100, 40},
         LivelliDa({0, 10, 10, 10, 50, 50, 60, 70, 80, 90, 100})},
        {"negative values", {-3e5, -2e5, -2.5e5}, {1e5, 1e5, 2e5}, {-12.5, -3, -7}, LivelliLineari(-12.5, -3)},
        {"thin sliver", {0, 1000, 0}, {0, 0.01, 0.02}, {0, 100, 50}, LivelliLineari(0, 100)},
    };
    for (const Caso& c : casi) VerificaProprieta(c);

    // The fixed seed repeats the same triangles from run to run. Values from -20 to 120 overshoot
    // the levels 0 to 100, so the open outer bands are exercised too.
    std::mt19937 generatore(20261212);
    std::uniform_real_distribution<double> coord(-500, 500), valore(-20, 120);
    for (int i = 0; i < 300; ++i) {
        Caso c{"random", {coord(generatore), coord(generatore), coord(generatore)},
               {coord(generatore), coord(generatore), coord(generatore)},
               {valore(generatore), valore(generatore), valore(generatore)},
               LivelliLineari(0, 100)};
        const double a = (c.x[1] - c.x[0]) * (c.y[2] - c.y[0]) - (c.x[2] - c.x[0]) * (c.y[1] - c.y[0]);
        // Here a is twice the area. Near-degenerate triangles are skipped, since tolerances
        // relative to their tiny area would drown in rounding.
        if (std::fabs(a) < 1) continue;
        VerificaProprieta(c);
    }
}

TEST(TagliaTriangoloInFasce, CasiAMano) {
    const Livelli l = LivelliLineari(0, 100);
    struct Atteso {
        const char* nome;
        TreValori v;
        std::vector<Long> fasce;
    };
    // The triangle stays the same and only its corner values change. With 5, 15, 25 the levels 10
    // and 20 are crossed, giving bands 1, 2 and 3. A value equal to a level goes to the band below
    // it, so 10 everywhere gives band 1.
    const Atteso casi[] = {
        {"all corners in band 2", {12, 13, 19}, {2}},
        {"two level lines crossed", {5, 15, 25}, {1, 2, 3}},
        {"0, 50, 100: every band", {0, 50, 100}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"all below the levels", {-5, -3, -1}, {1}},
        {"all above the levels", {150, 130, 101}, {10}},
        {"on the first level", {10, 10, 10}, {1}},
        {"just above the ninth level", {90.5, 91, 95}, {10}},
    };
    for (const Atteso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Esito e = Taglia(l, {0, 100, 0}, {0, 0, 100}, c.v);
        std::vector<Long> fasce;
        for (const Pezzo& p : e.pezzi) fasce.push_back(p.fascia);
        EXPECT_EQ(fasce, c.fasce);
    }
    // Every level equal, and a value equal to them: band 1.
    Livelli uguali{};
    for (int i = 0; i <= 10; ++i) uguali[i] = 700;
    const Esito e = Taglia(uguali, {0, 1, 0}, {0, 0, 1}, {700, 700, 700});
    ASSERT_EQ(e.pezzi.size(), 1u);
    EXPECT_EQ(e.pezzi[0].fascia, 1);
    EXPECT_EQ(e.pezzi[0].x.size(), 3u);
    // Above equal levels: the last band.
    EXPECT_EQ(Taglia(uguali, {0, 1, 0}, {0, 0, 1}, {701, 702, 703}).pezzi.at(0).fascia, 10);
}

TEST(TagliaTriangoloInFasce, IngressoDegenereNonDaPezzi) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Livelli l = LivelliLineari(0, 100);
    struct Caso {
        const char* nome;
        TreValori x, y, v;
        Livelli livelli;
        Long numero;
    };
    Livelli decrescenti = l;
    // Level 5 drops to 10 after level 4 at 40, which breaks the ascending order.
    decrescenti[5] = 10;
    Livelli conNan = l;
    conNan[3] = nan;
    const Caso casi[] = {
        {"zero area", {0, 50, 100}, {0, 50, 100}, {0, 50, 100}, l, 11},
        {"two equal corners", {0, 0, 10}, {0, 0, 5}, {0, 50, 100}, l, 11},
        {"NaN value", {0, 10, 0}, {0, 0, 10}, {0, nan, 100}, l, 11},
        {"infinite coordinate", {0, inf, 0}, {0, 0, 10}, {0, 50, 100}, l, 11},
        {"NaN level", {0, 10, 0}, {0, 0, 10}, {0, 50, 100}, conNan, 11},
        {"decreasing levels", {0, 10, 0}, {0, 0, 10}, {0, 50, 100}, decrescenti, 11},
        {"one level", {0, 10, 0}, {0, 0, 10}, {0, 50, 100}, l, 1},
        {"too many levels", {0, 10, 0}, {0, 0, 10}, {0, 50, 100}, l, 22},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(Taglia(c.livelli, c.x, c.y, c.v, c.numero).pezzi.empty());
    }
}

TEST(TagliaTriangoloInFasce, DueTriangoliConUnLatoInComuneLoTaglianoNegliStessiPunti) {
    const Livelli l = LivelliLineari(0, 100);
    // Shared edge (0,0)-(100,30), values 3 and 97; the triangles list it in
    // opposite directions.
    const Esito a = Taglia(l, {0, 100, 20}, {0, 30, 90}, {3, 97, 40});
    // The third corner lies on the other side of the shared edge, as in two neighbouring cells of
    // a map.
    const Esito b = Taglia(l, {100, 0, 70}, {30, 0, -60}, {97, 3, 55});
    std::vector<std::pair<double, double>> pa, pb;
    // The edge is the line y = 0.3 x; the slack absorbs the rounding of interpolated points.
    const auto sulLato = [](double x, double y) { return std::fabs(y * 100 - x * 30) < 1e-9; };
    for (const Pezzo& p : a.pezzi)
        for (std::size_t i = 0; i < p.x.size(); ++i)
            if (sulLato(p.x[i], p.y[i])) pa.emplace_back(p.x[i], p.y[i]);
    for (const Pezzo& p : b.pezzi)
        for (std::size_t i = 0; i < p.x.size(); ++i)
            if (sulLato(p.x[i], p.y[i])) pb.emplace_back(p.x[i], p.y[i]);
    std::sort(pa.begin(), pa.end());
    std::sort(pb.begin(), pb.end());
    // A crossing belongs to the pieces on both sides of its level, so it is collected twice. Only
    // bit-identical copies merge here, after sorting has put them side by side; the count of 11
    // thus also shows that pieces within one triangle agree.
    pa.erase(std::unique(pa.begin(), pa.end()), pa.end());
    pb.erase(std::unique(pb.begin(), pb.end()), pb.end());
    EXPECT_EQ(pa, pb);  // bit for bit
    EXPECT_EQ(pa.size(), 11u);  // both ends and nine level crossings
}

TEST(FasciaDiValore, RegolaDelleFasce) {
    // Each band excludes its lower level and includes its upper one: 10 is in band 1, 10.0001 in
    // band 2. Values beyond the levels fall into band 1 or 10.
    const Livelli l = LivelliLineari(0, 100);
    const std::pair<double, Long> casi[] = {{-1e9, 1}, {0, 1}, {10, 1}, {10.0001, 2}, {50, 5},
                                            {90, 9},   {90.01, 10}, {100, 10}, {1e9, 10}};
    for (const auto& [v, b] : casi) EXPECT_EQ(FasciaDiValore(l, 11, v), b) << v;
}

}  // namespace
}  // namespace vantora::mappa
