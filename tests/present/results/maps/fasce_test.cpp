#include "present/results/maps/fasce.h"

#include <gtest/gtest.h>

#include <limits>

#include "report/results_text/scala_colori.h"

using namespace vantora;

namespace {
constexpr Long Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
}  // namespace

TEST(ColoreFascia, BandTableWithRepeatedEndsAndBlackOutside) {
    const struct {
        Integer fascia;
        Long atteso;
    } casi[] = {
        {-2, 0},
        {-1, Rgb(0, 0, 200)},
        {0, Rgb(0, 0, 200)},
        {1, Rgb(0, 40, 255)},
        {2, Rgb(0, 160, 255)},
        {3, Rgb(0, 255, 170)},
        {4, Rgb(0, 255, 0)},
        {5, Rgb(255, 255, 0)},
        {6, Rgb(255, 210, 0)},
        {7, Rgb(255, 120, 0)},
        {8, Rgb(255, 0, 0)},
        {9, Rgb(200, 0, 0)},
        {10, Rgb(200, 0, 0)},
        {11, 0},
        {32767, 0},
        {-32768, 0},
    };
    for (const auto& c : casi) EXPECT_EQ(ColoreFascia(c.fascia), c.atteso) << c.fascia;
}

TEST(ColoreDaValore, ValueToBandOnTheLegendRange) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        Single v, minimo, massimo;
        Long atteso;
    } casi[] = {
        {0.0f, 0.0f, 1.0f, Rgb(0, 0, 200)},
        {0.05f, 0.0f, 1.0f, Rgb(0, 0, 200)},    // 0.5 rounds to 0: band -1
        {0.15f, 0.0f, 1.0f, Rgb(0, 40, 255)},   // 1.5 rounds to 2: band 1
        {0.25f, 0.0f, 1.0f, Rgb(0, 40, 255)},   // 2.5 rounds to 2: band 1
        {0.35f, 0.0f, 1.0f, Rgb(0, 255, 170)},  // 3.5 in single precision rounds to 4: band 3 (double: band 2)
        {0.5f, 0.0f, 1.0f, Rgb(0, 255, 0)},
        {1.0f, 0.0f, 1.0f, Rgb(200, 0, 0)},
        {1.1f, 0.0f, 1.0f, Rgb(200, 0, 0)},     // band 10
        {1.2f, 0.0f, 1.0f, 0},                  // band 11: black
        {-0.2f, 0.0f, 1.0f, 0},                 // band -3: black
        {0.7f, 0.5f, 0.5f, Rgb(0, 255, 0)},     // equal ends: band 4
        {0.7f, 0.5f, 0.50005f, Rgb(0, 255, 0)}, // range not above 0.0001
        {0.7f, 9999.0f, 0.0f, Rgb(0, 255, 0)},  // inverted (nothing shown)
        {1e30f, 0.0f, 1.0f, 0},                 // far beyond the 16-bit range
        {-1e30f, 0.0f, 1.0f, 0},
        {inf, 0.0f, 1.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f, Rgb(0, 255, 0)},  // no range: band 4 whatever v
    };
    for (const auto& c : casi) EXPECT_EQ(ColoreDaValore(c.v, c.minimo, c.massimo), c.atteso) << c.v;

    // The one-argument form reads the legend range.
    MinScalaColori = 0.0f;
    MaxScalaColori = 1.0f;
    EXPECT_EQ(ColoreDaValore(0.35f), Rgb(0, 255, 170));
    AzzeraScalaColori();
    EXPECT_EQ(ColoreDaValore(0.35f), Rgb(0, 255, 0));
}
