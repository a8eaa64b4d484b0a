// The crossing of a soil column's ratio of increment to overburden with a
// percentage: at the fraction found, the increment and the overburden,
// each taken linear between the two levels, give the percentage itself;
// outside the bracket the fraction keeps to the level that holds.
#include "core/threshold_crossing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vantora;

TEST(FrazioneSoglia, IncrementAndOverburdenTakenAtTheFractionGiveThePercentage) {
    struct Caso {
        double a0, s0, a1, s1, perc;
    };
    // Compression positive and negative (a pile column, a shallow point),
    // an overburden growing fast or hardly, crossings near either level.
    const std::vector<Caso> casi = {
        {0.50, 1.20, 0.20, 1.30, 20},  {-0.50, 1.20, -0.20, 1.30, 20}, {0.241, 1.0, 0.199, 1.05, 20},
        {0.2401, 1.2, 0.10, 1.25, 20}, {3.0, 4.0, 0.01, 9.0, 5},       {0.8, 2.0, 0.79, 4.0, 20},
        {1e-3, 1e-3, 1e-6, 2e-3, 30},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.a0 << " " << c.s0 << " " << c.a1 << " " << c.s1 << " " << c.perc);
        ASSERT_GT(100 * std::fabs(c.a0), c.perc * c.s0);
        ASSERT_LE(100 * std::fabs(c.a1), c.perc * c.s1);
        const double t = FrazioneSoglia(c.a0, c.s0, c.a1, c.s1, c.perc);
        ASSERT_GE(t, 0.0);
        ASSERT_LE(t, 1.0);
        const double a = c.a0 + t * (c.a1 - c.a0), s = c.s0 + t * (c.s1 - c.s0);
        EXPECT_NEAR(100 * std::fabs(a) / s, c.perc, 1e-12 * c.perc);
    }
}

TEST(FrazioneSoglia, OutsideTheBracketTheLevelThatHoldsIsKept) {
    // The upper level already at or below the percentage: the crossing is there.
    EXPECT_EQ(FrazioneSoglia(0.20, 1.0, 0.10, 1.1, 20), 0.0);
    EXPECT_EQ(FrazioneSoglia(0.10, 1.0, 0.05, 1.1, 20), 0.0);
    // The lower level still above it: the whole slice.
    EXPECT_EQ(FrazioneSoglia(0.50, 1.0, 0.30, 1.1, 20), 1.0);
    // The lower level exactly at it: the crossing at the lower level.
    EXPECT_EQ(FrazioneSoglia(0.50, 1.0, 0.22, 1.1, 20), 1.0);
}
