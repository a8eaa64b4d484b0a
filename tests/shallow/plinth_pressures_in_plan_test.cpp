// Plinths read from "geot.geo" and laid out for the settlement run: the
// contact pressures put the resultant where the load acts in plan, whichever
// side of the plinth is the shorter and however it is turned, with the
// magnitudes of a rigid rectangle on a soil that takes no tension; and a
// neighbour feels the plinth's pattern on the side where it really is.
//
// The structural model gives its actions at the node, at the top of the
// plinth, H above the base, as forces (Fx, Fy, N) and moments (Mx, My) along
// and about the plinth's own axes, right-hand rule with z up, N negative in
// compression. Their resultant crosses the plane of the base at
//   x = -(My + H Fx) / N,  y = (Mx - H Fy) / N
// from the node, in the plinth's axes. A plinth centre set off from its
// node carries no moment of its own: the load still acts at the node.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "exchange/geot.h"
#include "shallow/settlement/settlement_run.h"
#include "tests/exchange/geot_text.h"
#include "tests/shallow/settlement_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace vantora;
using namespace vantora::test;

constexpr double kGrado = 3.14159265358979323846 / 180.0;
constexpr double kH = 60;  // plinth height: h1 40 + h2 20

struct Piano {
    double x, y;
};

Piano Ruota(Piano p, double gradi) {
    const double c = std::cos(gradi * kGrado), s = std::sin(gradi * kGrado);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

std::string Num(double v) {
    std::ostringstream s;
    s.precision(10);
    s << v;
    return s.str();
}

// One plinth record of kind 1 with one combination of type 1.
struct PlintoGeot {
    double x, y;    // node
    double dx, dy;  // sizes along the plinth's x and y
    double ox, oy;  // centre from the node, plinth axes
    double alfa;
    double fx, fy, n, mx, my;

    Righe Record(int numero) const {
        return vantora::test::Plinto(std::to_string(numero) + ",1,0," + Num(x) + ",0," + Num(y) + ",0,0,0,1", 1,
                                     Num(dx), Num(dy), "40", "20", Num(ox) + "," + Num(oy), Num(alfa),
                                     {BloccoNodo(1, 1, Num(fx) + "," + Num(fy) + "," + Num(n), Num(mx) + "," + Num(my) + ",0")});
    }
    // Where the resultant crosses the base, in plan.
    Piano Carico() const {
        const Piano e = Ruota({-(my + kH * fx) / n, (mx - kH * fy) / n}, alfa);
        return {x + e.x, y + e.y};
    }
    Piano Centro() const {
        const Piano c = Ruota({ox, oy}, alfa);
        return {x + c.x, y + c.y};
    }
    // A plan point in the plinth's axes about its centre.
    Piano Locale(Piano p) const {
        const Piano c = Centro();
        return Ruota({p.x - c.x, p.y - c.y}, -alfa);
    }
};

// Reads the plinths as the structural model hands them over, on one soil
// layer of unit weight `gamma`, and lays out the settlement points and
// their net pressures of the one combination.
void LeggiEPosa(ModelloCedimenti& m, CartellaTemporanea& cartella, const std::vector<PlintoGeot>& plinti, Single gamma) {
    m.Stratigrafia(1, -1, {{3000, SuoloCedimenti(1, 2, 100, 120, 0.3f, gamma)}});
    TestoGeot t;
    for (std::size_t k = 0; k < plinti.size(); ++k) t.plinti.push_back(plinti[k].Record(static_cast<int>(k + 1)));
    ASSERT_TRUE(LeggiGeot(cartella.scrivi("geot.geo", t.Testo()).string()));
    ASSERT_EQ(Mod.NumElementi, static_cast<Long>(plinti.size()));
    Mod.CmbCedimenti = {1, 0};
    Mod.NumCmbCedimenti = 1;
    ModelloCedimenti::ElencoSup();
}

// Contact pressure of a rigid Dx x Dy rectangle under N at (ex, ey) from its
// centre, at (x, y): the linear law while the whole base is compressed, the
// triangle of the no-tension solution when the load lies beyond the kern
// along one axis (contact length 3 (D/2 - |e|), peak 2 N / (3 D' (D/2 -
// |e|))). Lifted parts carry nothing.
double PressioneRigida(double n, double dx, double dy, double ex, double ey, double x, double y) {
    if (6 * std::fabs(ex) / dx + 6 * std::fabs(ey) / dy <= 1.0)
        return n / (dx * dy) * (1 + 12 * ex * x / (dx * dx) + 12 * ey * y / (dy * dy));
    auto triangolo = [n](double d, double d2, double e, double u) {
        const double c = 3 * (d / 2 - std::fabs(e));
        const double bordo = e > 0 ? d / 2 : -d / 2;
        return 2 * n / (c * d2) * std::max(0.0, 1 - std::fabs(bordo - u) / c);
    };
    if (ey == 0) return triangolo(dx, dy, ex, x);
    if (ex == 0) return triangolo(dy, dx, ey, y);
    ADD_FAILURE() << "no closed form for a load beyond the kern along both axes";
    return 0;
}

// Points of plinth k (from 1): 1 CEN, 2..5 the corners, 6..9 the sides.
const PuntoCedimento& Punto(Long k, Long i) { return Ris.PuntiCedimento[(k - 1) * 9 + i]; }

struct Carico {
    const char* nome;
    double ox, oy, fx, fy, mx, my;
};

// 40000 daN on the plinth: the load 25 cm off the centre either way along
// either axis, 15 cm off by a moment of either sign or by a force at the top,
// off along both axes at once, and 50 cm off (beyond the kern) along x and
// along y.
const Carico kCarichi[] = {
    {"centre 25 cm +x of the node", 25, 0, 0, 0, 0, 0},
    {"centre 25 cm -x of the node", -25, 0, 0, 0, 0, 0},
    {"centre 25 cm +y of the node", 0, 25, 0, 0, 0, 0},
    {"centre 25 cm -y of the node", 0, -25, 0, 0, 0, 0},
    {"Mx +600000", 0, 0, 0, 0, 600000, 0},
    {"Mx -600000", 0, 0, 0, 0, -600000, 0},
    {"My +600000", 0, 0, 0, 0, 0, 600000},
    {"My -600000", 0, 0, 0, 0, 0, -600000},
    {"Fx +10000 at the top", 0, 0, 10000, 0, 0, 0},
    {"Fy -10000 at the top", 0, 0, 0, -10000, 0, 0},
    {"two-way: offset and both moments", 10, -8, 0, 0, -100000, 150000},
    {"centre 50 cm +x of the node", 50, 0, 0, 0, 0, 0},
    {"centre 50 cm -y of the node", 0, -50, 0, 0, 0, 0},
};

TEST(PlintoInPianta, CornerPressuresFollowTheLoadInPlan) {
    const struct {
        double dx, dy;
        Long bLungoX;
    } misure[] = {{220, 160, 0}, {160, 220, 1}, {200, 200, 0}};
    for (const auto& mis : misure)
        for (const double alfa : {0.0, 90.0, 30.0, -45.0}) {
            ModelloCedimenti m;
            CartellaTemporanea cartella;
            std::vector<PlintoGeot> plinti;
            for (const Carico& c : kCarichi) {
                const double k = static_cast<double>(plinti.size());
                plinti.push_back({1000 * k + 137, 50 * k - 250, mis.dx, mis.dy, c.ox, c.oy, alfa, c.fx, c.fy, -40000,
                                  c.mx, c.my});
            }
            // A weightless soil: the net pressure is the contact pressure.
            LeggiEPosa(m, cartella, plinti, 0);
            if (HasFatalFailure()) return;
            PosaPuntiCedimenti();
            ASSERT_EQ(Ris.PuntiCedimento.limite(), 9 * static_cast<Long>(plinti.size()));

            for (Long k = 1; k <= static_cast<Long>(plinti.size()); ++k) {
                const PlintoGeot& p = plinti[static_cast<std::size_t>(k - 1)];
                SCOPED_TRACE(testing::Message() << mis.dx << " x " << mis.dy << " at " << alfa << " deg, "
                                                << kCarichi[k - 1].nome);
                ASSERT_EQ(Mod.Elementi[k].BLungoX, mis.bLungoX);
                const Piano carico = p.Carico();
                Piano e = p.Locale(carico);
                for (double* v : {&e.x, &e.y})
                    if (std::fabs(*v) < 1e-6) *v = 0;  // the rounding of the turns
                const double picco = std::fabs(PressioneRigida(p.n, p.dx, p.dy, e.x, e.y,
                                                                e.x > 0 ? p.dx / 2 : -p.dx / 2,
                                                                e.y > 0 ? p.dy / 2 : -p.dy / 2));
                double piuVicino = 1e30, piuCompresso = 1e30;
                for (Long i = 2; i <= 5; ++i) {
                    const PuntoCedimento& a = Punto(k, i);
                    piuVicino = std::min(piuVicino, std::hypot(a.X[1] - carico.x, a.Y[1] - carico.y));
                    piuCompresso = std::min(piuCompresso, static_cast<double>(a.CaricoNetto(1, 1)));
                }
                for (Long i = 2; i <= 5; ++i) {
                    const PuntoCedimento& a = Punto(k, i);
                    // Each corner by where it lies, whatever its label.
                    const Piano l = p.Locale({a.X[1], a.Y[1]});
                    ASSERT_NEAR(std::fabs(l.x), p.dx / 2, 0.01) << a.Etichetta.rifilato();
                    ASSERT_NEAR(std::fabs(l.y), p.dy / 2, 0.01) << a.Etichetta.rifilato();
                    const double q = a.CaricoNetto(1, 1);
                    const double atteso = std::min(0.0, PressioneRigida(p.n, p.dx, p.dy, e.x, e.y, l.x, l.y));
                    EXPECT_NEAR(q, atteso, 2e-4 * picco) << a.Etichetta.rifilato();
                    // The most compressed corners are the ones nearest the load.
                    const bool vicino = std::hypot(a.X[1] - carico.x, a.Y[1] - carico.y) < piuVicino + 0.01;
                    const bool compresso = q < piuCompresso + 1e-4 * picco;
                    EXPECT_EQ(vicino, compresso) << a.Etichetta.rifilato();
                }
                // Beyond the kern the two side points along the load's axis
                // lie on the zero line, 3 (D/2 - |e|) from the compressed side.
                if (6 * std::fabs(e.x) / p.dx + 6 * std::fabs(e.y) / p.dy > 1.0) {
                    const bool lungoX = e.y == 0;
                    const double d = lungoX ? p.dx : p.dy, ecc = lungoX ? e.x : e.y;
                    const double zero = (ecc > 0 ? 1 : -1) * (d / 2 - 3 * (d / 2 - std::fabs(ecc)));
                    int sullaLinea = 0;
                    for (Long i = 6; i <= 9; ++i) {
                        const PuntoCedimento& s = Punto(k, i);
                        const Piano l = p.Locale({s.X[1], s.Y[1]});
                        if (std::fabs((lungoX ? l.y : l.x)) < (lungoX ? p.dy : p.dx) / 2 - 0.01) continue;
                        ++sullaLinea;
                        EXPECT_NEAR(lungoX ? l.x : l.y, zero, 0.05) << s.Etichetta.rifilato();
                        EXPECT_EQ(s.CaricoNetto(1, 1), 0.0f) << s.Etichetta.rifilato();
                    }
                    EXPECT_EQ(sullaLinea, 2);
                }
            }
        }
}

// Plinth A, 160 x 220, its centre 25 cm east of its node, and a 190 x 190
// plinth B 80 cm east of it. The same A is written twice: with its short
// side along its own x, and as a 220 x 160 plinth turned by 90 degrees (its
// x to the north, its offset then 25 cm along -y). Both are one plinth on
// one footprint under one load, so B settles alike; and B settles less than
// when A's load acts at its east side, nearer B (node 50 cm east, centre
// 25 cm west of it).
TEST(PlintoInPianta, NeighbourSettlesUnderThePlinthsLoadWhereItActs) {
    const PlintoGeot vicino{280, 0, 190, 190, 0, 0, 0, 0, 0, -40000, 0, 0};
    const struct {
        const char* nome;
        PlintoGeot a;
    } lavori[] = {
        {"short side along x", {0, 0, 160, 220, 25, 0, 0, 0, 0, -40000, 0, 0}},
        {"long side along x, turned 90 degrees", {0, 0, 220, 160, 0, -25, 90, 0, 0, -40000, 0, 0}},
        {"load at the east side", {50, 0, 160, 220, -25, 0, 0, 0, 0, -40000, 0, 0}},
    };
    double medie[3] = {};
    double ovest[3] = {}, est[3] = {};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(lavori[j].nome);
        ModelloCedimenti m;
        CartellaTemporanea cartella;
        LeggiEPosa(m, cartella, {lavori[j].a, vicino}, 0.0019f);
        if (HasFatalFailure()) return;
        Imp.MetodoTensioni = 1;
        Imp.PrecisioneIntegrazione = 3;
        Imp.CriterioSpessoreDeformabile = 1;
        Imp.SpessoreDeformabileImposto = 900;
        Imp.MetodoCedimenti = 1;
        CalcolaCedimentiSuperficiali({true, 1});
        ASSERT_EQ(Ris.PuntiCedimento.limite(), 18);
        for (Long i = 1; i <= 9; ++i) medie[j] += Punto(2, i).Cedimento[1] / 9.0;
        // A's settlement at its west and east corners.
        for (Long i = 2; i <= 5; ++i) {
            const PuntoCedimento& a = Punto(1, i);
            (a.X[1] < 25 ? ovest[j] : est[j]) += a.Cedimento[1] / 2.0;
        }
    }
    EXPECT_LT(medie[0], 0.0);
    EXPECT_NEAR(medie[0], medie[1], 1e-4 * std::fabs(medie[1]));
    EXPECT_GT(medie[0], medie[2]) << "the load nearer B settles B more";
    EXPECT_LT(ovest[0], est[0]) << "A settles most on the side of its load";
    EXPECT_NEAR(ovest[0], ovest[1], 1e-4 * std::fabs(ovest[1]));
    EXPECT_NEAR(est[0], est[1], 1e-4 * std::fabs(est[1]));
}

}  // namespace
