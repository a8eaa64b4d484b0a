// Storage of a plinth's net pressures at its nine points and placing of the
// side points on the zero-pressure line.
#include <gtest/gtest.h>

#include <cmath>

#include "core/results.h"
#include "shallow/settlement/point_pressures.h"
#include "shallow/settlement/settlement_points.h"

namespace {

using namespace vantora;

// A plinth 200 (x) by 100 (y) centred at the origin, one combination.
Vettore<PuntoCedimento> Plinto() {
    Vettore<PuntoCedimento> p(9);
    for (Long k = 1; k <= 9; ++k) p[k] = NuovoPuntoCedimento(1, "PLN 1", true, 1);
    const Single x[5] = {0, 100, 100, -100, -100}, y[5] = {0, -50, 50, 50, -50};
    for (Long k = 1; k <= 5; ++k) {
        p[k].X[1] = x[k - 1];
        p[k].Y[1] = y[k - 1];
    }
    return p;
}

struct Atteso {
    Single x, y, p;
};

TEST(PressioniPunti, CasiDellaLineaDiPressioneNulla) {
    struct Caso {
        const char* nome;
        double pc, pse, pne, pno, pso;
        Atteso centro, se;
        Atteso s, e, n, o;
    };
    const double t = 2e-4;
    const Caso casi[] = {
        {"compressione piena: lati a meta con la media degli angoli", -1.5, -1, -2, -2, -1,
         {0, 0, -1.5f}, {100, -50, -1}, {0, -50, -1}, {100, 0, -1.5f}, {0, 50, -2}, {-100, 0, -1.5f}},
        {"nulla di compresso: tutto 0, lati a meta", 0.5, 1, 0.1, 0.2, 0.3,
         {0, 0, 0}, {100, -50, 0}, {0, -50, 0}, {100, 0, 0}, {0, 50, 0}, {-100, 0, 0}},
        {"valore piccolo: memorizzato 0 e 0 nel piano", -0.5005, -0.0005, -1, -1, -0.0005,
         {0, 0, -0.5005f}, {100, -50, 0}, {0, -50, 0}, {100, 0, -0.5f}, {0, 50, -1}, {-100, 0, -0.5f}},
        {"solo lungo y: E e O sulla linea a eta0", -0.5, 1, -2, -2, 1,
         {0, 0, -0.5f}, {100, -50, 0}, {0, -50, 0}, {100, -16.66667f, 0}, {0, 50, -2}, {-100, -16.66667f, 0}},
        {"solo lungo x: S e N sulla linea a xi0", -0.5, -2, -2, 1, 1,
         {0, 0, -0.5f}, {100, -50, -2}, {-33.33333f, -50, 0}, {100, 0, -2}, {-33.33333f, 50, 0}, {-100, 0, 0}},
        // Plane p = -1 - 1 xi - 1 eta (corner S-O +1): zero line xi + eta = -1.
        {"linea obliqua", -1, -1, -3, -1, 1,
         {0, 0, -1}, {100, -50, -1}, {0, -50, 0}, {100, 0, -2}, {0, 50, -2}, {-100, 0, 0}},
    };
    for (const auto& k : casi) {
        Vettore<PuntoCedimento> p = Plinto();
        MemorizzaPressioniPunti(p, 1, 0, 5.0f * 100, k.pc, k.pse, k.pne, k.pno, k.pso);
        const Atteso attesi[6] = {k.centro, k.se, k.s, k.e, k.n, k.o};
        const Long indici[6] = {1, 2, 6, 7, 8, 9};
        for (int i = 0; i < 6; ++i) {
            const PuntoCedimento& q = p[indici[i]];
            EXPECT_NEAR(q.X[1], attesi[i].x, t) << k.nome << " punto " << indici[i];
            EXPECT_NEAR(q.Y[1], attesi[i].y, t) << k.nome << " punto " << indici[i];
            EXPECT_NEAR(q.CaricoNetto(1, 1), attesi[i].p, t) << k.nome << " punto " << indici[i];
        }
    }
}

TEST(PressioniPunti, LineaAccantoAUnAngoloELatiSpostati) {
    // y-only variation with the zero line at eta0 = 0.5: E and O move to a
    // quarter of the side from the north (y = 25).
    {
        Vettore<PuntoCedimento> p = Plinto();
        // m + ky eta0 = 0 with m = -1, ky = 2: corners S -3, N 1.
        MemorizzaPressioniPunti(p, 1, 0, 500, -1, -3, 1, 1, -3);
        EXPECT_NEAR(p[7].Y[1], 25, 1e-4);
        EXPECT_NEAR(p[9].Y[1], 25, 1e-4);
        EXPECT_NEAR(p[7].X[1], 100, 1e-4);
        EXPECT_NEAR(p[9].X[1], -100, 1e-4);
    }
    // Oblique zero line passing within 1/q of corner N-E: the two sides that
    // meet there keep their points at the middle.
    {
        Vettore<PuntoCedimento> p = Plinto();
        // Plane m + kx xi + ky eta with kx = ky = -1 and m = 1.999: through
        // (1, 0.999) on E and (0.999, 1) on N.
        const double m = 1.999, kx = -1, ky = -1;
        auto v = [&](double xi, double eta) { return m + kx * xi + ky * eta; };
        MemorizzaPressioniPunti(p, 1, 0, 500, m, v(1, -1), v(1, 1), v(-1, 1), v(-1, -1));
        EXPECT_NEAR(p[7].Y[1], 0, 1e-4);  // E at the middle
        EXPECT_NEAR(p[8].X[1], 0, 1e-4);  // N at the middle
    }
}

TEST(PressioniPunti, PianoSenzaPendenzaConUnAngoloNonCompresso) {
    // Equal corners with a positive value and a compressive centre: no
    // gradient to place a zero line: side points at the middles, no
    // division by zero.
    Vettore<PuntoCedimento> p = Plinto();
    MemorizzaPressioniPunti(p, 1, 0, 500, -1, 0.5, 0.5, 0.5, 0.5);
    for (Long k = 6; k <= 9; ++k) {
        EXPECT_TRUE(std::isfinite(p[k].X[1]) && std::isfinite(p[k].Y[1]));
        EXPECT_EQ(p[k].CaricoNetto(1, 1), 0.5f);
    }
    EXPECT_EQ(p[6].X[1], 0.0f);
    EXPECT_EQ(p[6].Y[1], -50.0f);
    // The side points of a failed combination go to the middles.
    Vettore<PuntoCedimento> q = Plinto();
    LatiPlintoAlCentro(q, 1, 0);
    EXPECT_EQ(q[6].Y[1], -50.0f);
    EXPECT_EQ(q[7].X[1], 100.0f);
    EXPECT_EQ(q[8].Y[1], 50.0f);
    EXPECT_EQ(q[9].X[1], -100.0f);
}

}  // namespace
