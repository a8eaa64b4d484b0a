// Element outlines and plan sizes: the beam rectangle and its angle, the
// pile-cap outlines of every layout, the single-pile square, the kinds left
// alone, a beam with coincident ends and a model beyond 32,767 elements.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/outlines.h"
#include "core/platform/messages.h"

using namespace vantora;

namespace {

using Angoli = std::array<std::array<double, 2>, 4>;

// The ends go into Ingombro only and the nodes keep their defaults, so tests built on this helper
// show that the outline follows the extent, not the nodes.
Elemento Trave(Single x1, Single y1, Single x2, Single y2, Single b) {
    Elemento e;
    e.Tipo = "TRV";
    e.Ingombro = {x1, y1, x2, y2};
    e.B = b;
    return e;
}

Elemento Plinto(const std::string& codice, Single sx, Single sy, Single bordo, Single angolo) {
    Elemento e;
    e.Tipo = codice;
    e.InterasseX = sx;
    e.InterasseY = sy;
    e.DistanzaBordo = bordo;
    e.Angolo = angolo;
    return e;
}

// Corners are compared index by index, so the expected tables fix the order of Vertici as well as
// the positions.
void AttesiAngoli(const Elemento& e, const Angoli& attesi, double tol, const std::string& caso) {
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(e.Vertici[i].x, attesi[i][0], tol) << caso << " corner " << i + 1;
        EXPECT_NEAR(e.Vertici[i].y, attesi[i][1], tol) << caso << " corner " << i + 1;
    }
}

struct CasoTrave {
    const char* nome;
    Single x1, y1, x2, y2;
    double angolo;
    Angoli angoli;
};

}  // namespace

// Each corner is an axis end moved by half of B, here 15, across the beam. The angle is reduced to
// -90..90: the axis from (100, 0) to (0, 100) points at 135 degrees and gives -45. With 3.49 cm
// across over 100, about 88 degrees, the angle snaps to 90 and the offset is purely horizontal, so
// the end at x = 3.49 gives corners at -11.51 and 18.49.
TEST(Bordi, BeamsTakeTheirAngleAndARectangleOfWidthB) {
    const std::vector<CasoTrave> casi = {
        {"0 degrees", 0, 0, 100, 0, 0, {{{0, 15}, {100, 15}, {100, -15}, {0, -15}}}},
        {"reversed", 100, 0, 0, 0, 0, {{{100, 15}, {0, 15}, {0, -15}, {100, -15}}}},
        {"-45 degrees", 100, 0, 0, 100, -45, {{{110.61, 10.61}, {10.61, 110.61}, {-10.61, 89.39}, {89.39, -10.61}}}},
        {"90 degrees", 0, 0, 0, 100, 90, {{{-15, 0}, {-15, 100}, {15, 100}, {15, 0}}}},
        {"-90 degrees", 0, 100, 0, 0, -90, {{{15, 100}, {15, 0}, {-15, 0}, {-15, 100}}}},
        {"3.49 cm across", 0, 0, 3.49f, 100, 90, {{{-15, 0}, {-11.51, 100}, {18.49, 100}, {15, 0}}}},
    };
    for (const CasoTrave& c : casi) {
        Elemento e = Trave(c.x1, c.y1, c.x2, c.y2, 30);
        ASSERT_TRUE(BordoElemento(e)) << c.nome;
        EXPECT_FLOAT_EQ(e.Angolo, static_cast<float>(c.angolo)) << c.nome;
        AttesiAngoli(e, c.angoli, 0.005, c.nome);
    }
}

// Half sides come from spacing and edge distance: PLP 8 with 100, 60 and 20 gives 100 + 20 = 120
// by 30 + 20 = 50. PLP 5 turns its corners with the angle, so (-80, 30) becomes (-30, -80) at 90
// degrees, whereas PLP 6 turns the shape first and then takes its upright bounding box, starting
// again at the top left.
TEST(Bordi, PileCapsAndSinglePiles) {
    struct Caso {
        const char* nome;
        Elemento el;
        Angoli angoli;
        double tol;
    };
    // The angle of 37 must have no effect: the square has side DiametroPalo and stays upright, so
    // x runs from 10 - 30 = -20 to 10 + 30 = 40.
    Elemento pal;
    pal.Tipo = "PAL";
    pal.X1 = 10;
    pal.Y1 = 20;
    pal.DiametroPalo = 60;
    pal.Angolo = 37;
    // The PLP 9 box encloses a regular pentagon of side 100 whose apothem, 68.82, grows by the
    // edge 30 to 98.82; its top is then at 98.82 / cos 36 = 122.15 and its half width is 122.15 x
    // sin 72 = 116.17.
    const std::vector<Caso> casi = {
        {"PLP 4 keeps the axes", Plinto("PLP 4", 0, 0, 40, 30), {{{-40, 40}, {40, 40}, {40, -40}, {-40, -40}}}, 1e-4},
        {"PLP 5 at 90", Plinto("PLP 5", 100, 0, 30, 90), {{{-30, -80}, {-30, 80}, {30, 80}, {30, -80}}}, 1e-3},
        {"PLP 7 ignores sy", Plinto("PLP 7", 100, 60, 20, 0), {{{-70, 70}, {70, 70}, {70, -70}, {-70, -70}}}, 1e-4},
        {"PLP 8", Plinto("PLP 8", 100, 60, 20, 0), {{{-120, 50}, {120, 50}, {120, -50}, {-120, -50}}}, 1e-4},
        {"PLP 10", Plinto("PLP 10  ", 100, 60, 20, 0), {{{-120, 50}, {120, 50}, {120, -50}, {-120, -50}}}, 1e-4},
        {"PLP 6", Plinto("PLP 6", 100, 0, 30, 0), {{{-90.98, 87.74}, {90.98, 87.74}, {90.98, -69.85}, {-90.98, -69.85}}},
         0.005},
        {"PLP 6 at 90", Plinto("PLP 6", 100, 0, 30, 90),
         {{{-87.74, 90.98}, {69.85, 90.98}, {69.85, -90.98}, {-87.74, -90.98}}}, 0.005},
        {"PLP 9", Plinto("PLP 9", 100, 0, 30, 0),
         {{{-116.17, 122.15}, {116.17, 122.15}, {116.17, -98.82}, {-116.17, -98.82}}}, 0.005},
        {"PLP 4 with e = 1 keeps its square", Plinto("PLP 4", 0, 0, 1, 0), {{{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}},
         1e-4},
        {"PLP 5 with e = 0.5 at 30", Plinto("PLP 5", 0, 0, 0.5f, 30),
         {{{-0.683, 0.183}, {0.183, 0.683}, {0.683, -0.183}, {-0.183, -0.683}}}, 0.001},
        {"PAL", pal, {{{-20, 50}, {40, 50}, {40, -10}, {-20, -10}}}, 1e-4},
    };
    for (Caso c : casi) {
        ASSERT_TRUE(BordoElemento(c.el)) << c.nome;
        AttesiAngoli(c.el, c.angoli, c.tol, c.nome);
    }
}

// The piles form an equilateral triangle about its centroid. The top one is at (0, 57.735), so its
// edge corners lie at y = 57.735 + 20 = 77.735. The lower left one is at (-50, -28.868), and its
// slanted edge puts a corner 7.32 further left and 27.32 further down.
TEST(Bordi, HexagonOfPlp6WithSpacing100AndEdge20) {
    const auto h = EsagonoPlp6(100, 20);
    EXPECT_NEAR(h[2].dx, -20, 1e-4);
    EXPECT_NEAR(h[2].dy, 77.735, 1e-3);
    EXPECT_NEAR(h[3].dx, 20, 1e-4);
    EXPECT_NEAR(h[3].dy, 77.735, 1e-3);
    EXPECT_NEAR(h[0].dx, -57.3205, 1e-3);
    EXPECT_NEAR(h[0].dy, -56.188, 1e-3);
}

// Kinds without an outline count as success, and the whole element must compare equal afterwards,
// not just its corners. The lower-case "plp 4" shows that codes are case-sensitive.
TEST(Bordi, OtherKindsAndCodesKeepCornersAndAngle) {
    for (const char* codice : {"PLN", "PLT", "PLP 11", "PLP 3", "XYZ", "plp 4"}) {
        Elemento e = Plinto(codice, 100, 60, 20, 33);
        e.Vertici = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}};
        const Elemento prima = e;
        ASSERT_TRUE(BordoElemento(e));
        EXPECT_EQ(e, prima) << codice;
    }
}

TEST(Bordi, CoincidentEndsAreReportedOnceAndTheRestIsComputed) {
    Mod = Modello{};
    Mod.NumElementi = 4;
    Mod.Elementi.ridimensiona(4);
    Mod.Elementi[1] = Trave(0, 0, 100, 0, 30);
    Mod.Elementi[2] = Trave(50, 50, 50, 50, 30);
    // Numero differs from the index, so finding 12 and 14 in the result proves that Bordi reports
    // element numbers, not positions.
    Mod.Elementi[2].Numero = 12;
    Mod.Elementi[2].Angolo = 17;
    Mod.Elementi[2].Vertici = {{{1, 1}, {2, 2}, {3, 3}, {4, 4}}};
    Mod.Elementi[3] = Trave(0, 0, 0, 100, 30);
    Mod.Elementi[4] = Trave(7, 7, 7, 7, 30);
    Mod.Elementi[4].Numero = 14;
    const Elemento fallita = Mod.Elementi[2];

    RegistroMessaggi registro;
    // registro is a local object, so the message sink must be set back to null before it goes out
    // of scope. Both failures must arrive here as a single message.
    ImpostaMessaggi(&registro);
    const std::vector<Long> falliti = Bordi();
    ImpostaMessaggi(nullptr);

    EXPECT_EQ(falliti, (std::vector<Long>{12, 14}));
    ASSERT_EQ(registro.messaggi.size(), 1u);
    const Messaggio& m = registro.messaggi[0];
    EXPECT_EQ(m.testo.rfind("Errori Metodo Bordi", 0), 0u) << m.testo;
    EXPECT_NE(m.testo.find("12, 14"), std::string::npos) << m.testo;
    EXPECT_EQ(m.titolo, "Vantora");
    EXPECT_EQ(m.icona, Icona::Nessuna);
    EXPECT_EQ(m.pulsanti, Pulsanti::Ok);
    EXPECT_EQ(Mod.Elementi[2], fallita);
    EXPECT_FLOAT_EQ(Mod.Elementi[1].Vertici[0].y, 15);
    EXPECT_FLOAT_EQ(Mod.Elementi[3].Angolo, 90);
    EXPECT_NEAR(Mod.Elementi[3].Vertici[0].x, -15, 1e-5);
    Mod = Modello{};
}

TEST(Bordi, ModelOfFortyThousandElementsIsOutlinedWhole) {
    Mod = Modello{};
    const Long n = 40000;
    Mod.NumElementi = n;
    Mod.Elementi.ridimensiona(n);
    for (Long i = 1; i <= n; ++i) {
        Mod.Elementi[i] = i % 2 ? Trave(0, static_cast<Single>(i), 100, static_cast<Single>(i), 10) : Elemento{};
        if (i % 2 == 0) {
            Mod.Elementi[i].Tipo = "PAL";
            Mod.Elementi[i].DiametroPalo = 20;
        }
    }
    RegistroMessaggi registro;
    ImpostaMessaggi(&registro);
    EXPECT_TRUE(Bordi().empty());
    ImpostaMessaggi(nullptr);
    EXPECT_TRUE(registro.messaggi.empty());
    // The last two elements are checked because an index held in 16 bits would not reach them.
    // Element 39999 is a beam at y = 39999 with half width 5, so its first corner is at 40004;
    // element 40000 is a pile of diameter 20 about x = 0.
    EXPECT_FLOAT_EQ(Mod.Elementi[n - 1].Vertici[0].y, static_cast<Single>(n - 1) + 5);
    EXPECT_FLOAT_EQ(Mod.Elementi[n].Vertici[1].x, 10);
    Mod = Modello{};
}

// Plan sizes are full lengths, not half sides: PLP 5 is 100 + 2 x 20 = 140 by 40, and PLP 8 is 2 x
// 100 + 40 = 240 by 60 + 40 = 100. A code without a plan size leaves both arguments alone, which
// the -1 set before the call reveals.
TEST(DimensioniPianta, ByType) {
    struct Caso {
        const char* codice;
        Single atteseL, atteseB;
    };
    const std::vector<Caso> casi = {
        {"TRV", 500, 40},       {"PLN", 500, 40},       {"PLP 4", 40, 40},      {"PLP 5", 140, 40},
        {"PLP 6", 140, 100},    {"PLP 7", 140, 100},    {"PLP 9", 140, 100},    {"PLP 8", 240, 100},
        {"PLP 10", 240, 100},   {"PAL", 0, 0},          {"PLT", -1, -1},        {"PLP 11", -1, -1},
        {"ABC", -1, -1},
    };
    for (const Caso& c : casi) {
        Elemento e = Plinto(c.codice, 100, 60, 20, 0);
        e.L = 500;
        e.B = 40;
        Single L = -1, B = -1;
        DimensioniPianta(e, L, B);
        EXPECT_FLOAT_EQ(L, c.atteseL) << c.codice;
        EXPECT_FLOAT_EQ(B, c.atteseB) << c.codice;
    }
    Mod = Modello{};
    Single L = -1, B = -1;
    // The model was just emptied, so index 3 lies outside it and L stays at -1.
    DimensioniPianta(3, L, B);
    EXPECT_FLOAT_EQ(L, -1);
}

// --- The axis of a beam from the two points of its extent --------------------

namespace {

struct Punto2 {
    double x, y;
};

// A beam of width 100 from node 1 at (200, 100), 600 long at `gradi`, whose
// extent holds the two given points.
Elemento TraveSuNodi(double gradi, Punto2 p1, Punto2 p2, Single b = 100) {
    const double u = gradi * 3.14159265358979 / 180;
    Elemento e;
    e.Tipo = "TRV";
    e.X1 = 200;
    e.Y1 = 100;
    e.X2 = static_cast<Single>(200 + 600 * std::cos(u));
    e.Y2 = static_cast<Single>(100 + 600 * std::sin(u));
    e.B = b;
    e.Ingombro = {static_cast<Single>(p1.x), static_cast<Single>(p1.y), static_cast<Single>(p2.x),
                  static_cast<Single>(p2.y)};
    return e;
}

// The point at `lungo` along the beam from node 1 and `trasverso` to its
// left.
Punto2 SuTrave(double gradi, double lungo, double trasverso) {
    // The beam's frame is turned by gradi and moved to node 1: 15 along and 20 to the left is
    // (215, 120) at 0 degrees and (180, 115) at 90.
    const double u = gradi * 3.14159265358979 / 180;
    return {200 + lungo * std::cos(u) - trasverso * std::sin(u), 100 + lungo * std::sin(u) + trasverso * std::cos(u)};
}

}  // namespace

// Whatever the extent holds (the axis ends, or opposite corners of the
// rectangle on either diagonal and in either order), the beam lies along its
// nodes: its axis runs from node 1's end to node 2's, its angle is the
// node direction (reduced to -90..90 as the outline gives it) and its
// outline is the rectangle of width B about that axis. An axis set off from
// the nodes by rigid links (15 cm in from node 1, 25 cm in from node 2,
// 20 cm to the left) keeps its offset in both forms.
TEST(AsseTrave, BothFormsOfTheExtentGiveTheBeamAlongItsNodes) {
    struct Forma {
        const char* nome;
        double lungo1, trasv1, lungo2, trasv2;  // the two points, in the beam's frame
        double asse1, asse2, scostamento;      // the axis expected: ends along, offset across
        FormaIngombro forma;
    };
    // In the corner rows the two offsets differ by B = 100 and the axis lies halfway: -30 and 70
    // give 20, the offset of the row with axis ends. Rows that start at node 2's end expect the
    // ends swapped.
    const std::vector<Forma> forme = {
        {"axis ends", 0, 0, 600, 0, 0, 600, 0, FormaIngombro::Asse},
        {"corners, left to right", 0, 50, 600, -50, 0, 600, 0, FormaIngombro::Angoli},
        {"corners, right to left", 0, -50, 600, 50, 0, 600, 0, FormaIngombro::Angoli},
        {"corners from node 2's end", 600, 50, 0, -50, 0, 600, 0, FormaIngombro::Angoli},
        {"axis ends from node 2's end", 600, 0, 0, 0, 0, 600, 0, FormaIngombro::Asse},
        {"rigid links, axis ends", 15, 20, 575, 20, 15, 575, 20, FormaIngombro::Asse},
        {"rigid links, corners", 15, -30, 575, 70, 15, 575, 20, FormaIngombro::Angoli},
    };
    // 210 degrees separates the two results: the axis still runs from node 1 to node 2, while the
    // outline's angle is reduced by 180 to 30.
    const struct {
        double gradi, angolo;
    } direzioni[] = {{0, 0}, {90, 90}, {30, 30}, {210, 30}};
    for (const auto& dir : direzioni)
        for (const Forma& f : forme) {
            const std::string caso = std::to_string(static_cast<int>(dir.gradi)) + " degrees, " + f.nome;
            Elemento e = TraveSuNodi(dir.gradi, SuTrave(dir.gradi, f.lungo1, f.trasv1),
                                     SuTrave(dir.gradi, f.lungo2, f.trasv2));
            // AsseTrave replaces the extent with the axis in place, and BordoElemento below reads
            // the extent as an axis, so the order matters: on raw corners the outline would follow
            // the diagonal.
            EXPECT_EQ(AsseTrave(e).forma, f.forma) << caso;
            const Punto2 a = SuTrave(dir.gradi, f.asse1, f.scostamento), b = SuTrave(dir.gradi, f.asse2, f.scostamento);
            EXPECT_NEAR(e.Ingombro[0], a.x, 2e-3) << caso;
            EXPECT_NEAR(e.Ingombro[1], a.y, 2e-3) << caso;
            EXPECT_NEAR(e.Ingombro[2], b.x, 2e-3) << caso;
            EXPECT_NEAR(e.Ingombro[3], b.y, 2e-3) << caso;

            ASSERT_TRUE(BordoElemento(e)) << caso;
            EXPECT_NEAR(e.Angolo, dir.angolo, 1e-4) << caso;
            // The outline: the four corners of the rectangle 100 wide about
            // the axis, each once.
            const Punto2 attesi[4] = {SuTrave(dir.gradi, f.asse1, f.scostamento + 50),
                                      SuTrave(dir.gradi, f.asse2, f.scostamento + 50),
                                      SuTrave(dir.gradi, f.asse2, f.scostamento - 50),
                                      SuTrave(dir.gradi, f.asse1, f.scostamento - 50)};
            for (const Punto2& p : attesi) {
                // Corners are searched for instead of compared by index, since their order is not
                // under test here; requiring exactly one match rejects an outline that repeats a
                // corner.
                int trovati = 0;
                for (const PuntoPiano& v : e.Vertici)
                    if (std::fabs(v.x - p.x) < 3e-3 && std::fabs(v.y - p.y) < 3e-3) ++trovati;
                EXPECT_EQ(trovati, 1) << caso << ": corner (" << p.x << ", " << p.y << ")";
            }
        }
}

// The example's first beam: nodes (0, 0) and (600, 0), extent "0,-50,600,50",
// B 100: the axis (0, 0)-(600, 0) at 0 degrees, not (0, -50)-(600, 50) at
// 9.46 degrees.
TEST(AsseTrave, CornersOfTheExampleBeamGiveItsAxisAtZeroDegrees) {
    Elemento e;
    e.Tipo = "TRV";
    e.X2 = 600;
    e.B = 100;
    e.Ingombro = {0, -50, 600, 50};
    EXPECT_EQ(AsseTrave(e).forma, FormaIngombro::Angoli);
    EXPECT_EQ(e.Ingombro, (std::array<double, 4>{0, 0, 600, 0}));
    ASSERT_TRUE(BordoElemento(e));
    EXPECT_FLOAT_EQ(e.Angolo, 0);
    AttesiAngoli(e, {{{0, 50}, {600, 50}, {600, -50}, {0, -50}}}, 1e-4, "example beam 1");
}

// The tolerance is 2% of B and at least 1 cm. A distance across the beam
// neither near 0 nor near B keeps the points as they are (the reader warns);
// so do two points that lie across the beam only, and a beam whose nodes
// coincide.
TEST(AsseTrave, PointsNeitherAxisNorCornersAreKept) {
    EXPECT_DOUBLE_EQ(TolleranzaIngombro(100), 2);
    EXPECT_DOUBLE_EQ(TolleranzaIngombro(30), 1);
    struct Caso {
        const char* nome;
        Single b, y1, y2, x2;
        FormaIngombro forma;
        std::array<double, 4> asse;
    };
    // With B 100, 1.9 is within 2 of zero and counts as an axis, whose slight slope is kept; 98.5
    // is within 2 of B and counts as corners, so both ends move to (-50 + 48.5) / 2 = -0.75. 97.5
    // misses B by 2.5, and 31.2 misses B 30 by 1.2 with a tolerance of 1, so both stay uncertain.
    const std::vector<Caso> casi = {
        {"1.9 across, B 100", 100, 0, 1.9f, 600, FormaIngombro::Asse, {0, 0, 600, 1.9f}},
        {"2.5 across, B 100", 100, 0, 2.5f, 600, FormaIngombro::Incerta, {0, 0, 600, 2.5f}},
        {"37.5 across, B 100", 100, -20, 17.5f, 600, FormaIngombro::Incerta, {0, -20, 600, 17.5f}},
        {"98.5 across, B 100", 100, -50, 48.5f, 600, FormaIngombro::Angoli, {0, -0.75f, 600, -0.75f}},
        {"97.5 across, B 100", 100, -50, 47.5f, 600, FormaIngombro::Incerta, {0, -50, 600, 47.5f}},
        {"31.2 across, B 30", 30, -15, 16.2f, 600, FormaIngombro::Incerta, {0, -15, 600, 16.2f}},
        {"100 across and nothing along", 100, -50, 50, 0, FormaIngombro::Incerta, {0, -50, 0, 50}},
    };
    for (const Caso& c : casi) {
        Elemento e;
        e.Tipo = "TRV";
        e.X2 = 600;
        e.B = c.b;
        e.Ingombro = {0, c.y1, c.x2, c.y2};
        const AsseLetto letto = AsseTrave(e);
        EXPECT_EQ(letto.forma, c.forma) << c.nome;
        // scarto holds the distance measured across the beam, such as 98.5, not its difference
        // from B.
        EXPECT_NEAR(letto.scarto, static_cast<double>(c.y2) - c.y1, 1e-5) << c.nome;
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(e.Ingombro[k], c.asse[k], 1e-4) << c.nome << " " << k;
    }
    Elemento e;
    e.Tipo = "TRV";
    // Both nodes fall on one point and give no direction to measure along or across, so even
    // points that would fit B 100 as corners are left as they were.
    e.X1 = e.X2 = 10;
    e.B = 100;
    e.Ingombro = {0, -50, 600, 50};
    EXPECT_EQ(AsseTrave(e).forma, FormaIngombro::SenzaVerso);
    EXPECT_EQ(e.Ingombro, (std::array<double, 4>{0, -50, 600, 50}));
}
