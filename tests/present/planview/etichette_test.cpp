// Labels of the plan: the height limits and cap of both writers, the corner
// of a text across a point, the direction and side of a text along a
// segment, and the bounds of the text writer.
#include <cmath>

#include "tests/present/planview/fixture_pianta.h"
#include "present/planview/etichette.h"

namespace vantora::pianta::test {
namespace {

using Etichette = FixturePianta;

// Each height goes through both writers, one text across a point and one along a segment. In the
// table 5, 1000, -3 and NaN write nothing, and heights above 20 are capped at 19, so 20 stays 20
// while 20.5 becomes 19.
TEST_F(Etichette, HeightLimitsAndCap) {
    struct Caso {
        double altezza;
        bool scritto;
        // The expected widths fit 0.4 of the height across a point and 0.3 along a segment,
        // rounded: a height of 16 gives 6.4, so 6, and 4.8, so 5.
        int h, wPunto, wSegmento;
    } casi[] = {
        {5, false, 0, 0, 0},   {5.5, true, 6, 2, 2},    {14, true, 14, 6, 4},  {16, true, 16, 6, 5},
        {20, true, 20, 8, 6},  {20.5, true, 19, 8, 6},  {25, true, 19, 8, 6},  {999, true, 19, 8, 6},
        {1000, false, 0, 0, 0}, {-3, false, 0, 0, 0},   {NAN, false, 0, 0, 0},
    };
    VistaUnitaria();
    for (const Caso& c : casi) {
        pic.Svuota();
        // Point first, segment second: the checks below tell the two records apart by this order
        // alone.
        TestoInPunto(100, 50, c.altezza, 0, "7", kTesti);
        TestoSuSegmento("7", 10, 10, 200, 10, static_cast<Single>(c.altezza));
        const auto testi = pic.Di(Primitiva::Tipo::Testo);
        ASSERT_EQ(testi.size(), c.scritto ? 2u : 0u) << c.altezza;
        if (!c.scritto) continue;
        EXPECT_EQ(testi[0].altezza, c.h) << c.altezza;
        EXPECT_EQ(testi[0].larghezza, c.wPunto) << c.altezza;
        EXPECT_EQ(testi[1].altezza, c.h) << c.altezza;
        EXPECT_EQ(testi[1].larghezza, c.wSegmento) << c.altezza;
    }
}

TEST_F(Etichette, OneCharacterAcrossAPoint) {
    VistaUnitaria();
    TestoInPunto(100, 50, 14, 0, "5", kNodi);
    TestoInPunto(100, 50, 14, 0, "", kNodi);
    TestoInPunto(100, 50, 16, 0, "123", kTesti);
    const auto t = pic.Di(Primitiva::Tipo::Testo);
    // Three calls leave two records, because the empty text writes nothing.
    ASSERT_EQ(t.size(), 2u);
    // The text is centred on the point, which is given in pixels: one character 6 wide and 14 high
    // starts at 100 - 3 and 50 + 7. Three characters start at 100 - 9 and, 16 high, at 50 + 8.
    EXPECT_EQ(t[0].punti[0], (PuntoVideo{97, 57}));
    EXPECT_EQ(t[0].colore, kNodi);
    EXPECT_EQ(t[0].angolo, 0);
    EXPECT_EQ(t[1].punti[0], (PuntoVideo{91, 58}));
}

TEST_F(Etichette, AlongASegment) {
    VistaUnitaria();
    struct Caso {
        const char* nome;
        Single x1, y1, x2, y2;
        int angolo;
        // Expected corner in pixels. At 45 degrees the midpoint is pixel (150, 150); 5 back along
        // the text and 16 off the segment give about (135.15, 142.22), so (135, 142).
        double X, Y;
    } casi[] = {
        // Horizontal: above the segment, centred on its midpoint (L = 2 x 5).
        {"horizontal", 100, 100, 200, 100, 0, 145, 184},
        {"reversed", 200, 100, 100, 100, 0, 145, 184},
        // Vertical: escapement 90, on the left, reading upwards.
        {"vertical", 100, 100, 100, 200, 90, 84, 155},
        {"vertical reversed", 100, 200, 100, 100, 90, 84, 155},
        // Rising to the right at 45 degrees on the screen.
        {"45 degrees", 100, 100, 200, 200, 45, 150 - 5 * std::cos(-M_PI / 4) + 16 * std::sin(-M_PI / 4),
         150 - 5 * std::sin(-M_PI / 4) - 16 * std::cos(-M_PI / 4)},
    };
    for (const Caso& c : casi) {
        pic.Svuota();
        TestoSuSegmento("12", c.x1, c.y1, c.x2, c.y2, 16);
        const auto t = pic.Di(Primitiva::Tipo::Testo);
        ASSERT_EQ(t.size(), 1u) << c.nome;
        EXPECT_EQ(t[0].angolo, c.angolo) << c.nome;
        EXPECT_EQ(t[0].punti[0].x, std::nearbyint(c.X)) << c.nome;
        EXPECT_EQ(t[0].punti[0].y, std::nearbyint(c.Y)) << c.nome;
        EXPECT_EQ(t[0].colore, kTesti) << c.nome;
    }
}

TEST_F(Etichette, SegmentShorterThanOneHundredthOfAMillimetreHasNoLabel) {
    VistaUnitaria();
    TestoSuSegmento("1", 10, 10, 10, 10, 16);
    // A length of 0.0005 cm is 0.005 mm, below the limit; the 0.002 cm further down is 0.02 mm and
    // gets its label.
    TestoSuSegmento("1", 10, 10, 10.0005f, 10, 16);
    EXPECT_TRUE(pic.registro.empty());
    TestoSuSegmento("1", 10, 10, 10.002f, 10, 16);
    EXPECT_EQ(pic.registro.size(), 1u);
}

TEST_F(Etichette, TextWriterBounds) {
    struct Caso {
        Single x, y;
        // The limits lie 3000 pixels outside the 400 x 300 picture and are themselves excluded, so
        // x = 3400 and y = 3300 write nothing. NaN and 1e30 have no whole-pixel value and write
        // nothing either.
        bool scritto;
    } casi[] = {{-3000, 10, false}, {-2999.9f, 10, true}, {3399.9f, 10, true}, {3400, 10, false},
                {10, -3000, false}, {10, 3299, true},     {10, 3300, false},   {NAN, 10, false},
                {1e30f, 10, false}};
    for (const Caso& c : casi) {
        pic.Svuota();
        ScriviTestoVista(c.x, c.y, 14, 6, 0, "x", kTesti);
        EXPECT_EQ(pic.registro.size(), c.scritto ? 1u : 0u) << c.x << "," << c.y;
    }
    // Corners are whole pixels, halves to even.
    pic.Svuota();
    ScriviTestoVista(2.5f, 3.5f, 14, 6, 0, "x", kTesti);
    EXPECT_EQ(pic.registro.at(0).punti[0], (PuntoVideo{2, 4}));
}

}  // namespace
}  // namespace vantora::pianta::test
