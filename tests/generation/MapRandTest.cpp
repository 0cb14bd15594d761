#include "generation/island/MapRand.h"

#include <gtest/gtest.h>

#include <set>

namespace fm {
namespace {

TEST(MapRand, SameSeedSameSequenceForEveryOperation) {
    for (std::int32_t seed : {0, INT32_MIN, INT32_MAX, -5, 5, 31337}) {
        MapRand a(seed), b(seed);
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(a.range(-1000, 1000), b.range(-1000, 1000));
            ASSERT_EQ(a.range(0.0f, 100.0f), b.range(0.0f, 100.0f));
            ASSERT_EQ(a.sample(), b.sample());
        }
    }
}

TEST(MapRand, MatchesTheReferenceSequence) {
    // The first samples of this exact generator for seeds 0 and 1: islands of saved worlds depend on them.
    MapRand zero(0);
    EXPECT_NEAR(zero.sample(), 0.7262432699679598, 1e-15);
    EXPECT_NEAR(zero.sample(), 0.8173253595909687, 1e-15);
    MapRand one(1);
    EXPECT_NEAR(one.sample(), 0.24866858415709278, 1e-15);
    // Negative seeds use the magnitude; the smallest int32 counts as the largest.
    MapRand minus(-1);
    EXPECT_NEAR(minus.sample(), 0.24866858415709278, 1e-15);
    MapRand smallest(INT32_MIN), largest(INT32_MAX);
    EXPECT_EQ(smallest.sample(), largest.sample());
}

TEST(MapRand, IntegerRangeExcludesTopFloatRangeStaysInside) {
    MapRand rand(77);
    std::set<int> three, four;
    for (int i = 0; i < 3000; ++i) {
        three.insert(rand.range(0, 3));
        four.insert(rand.range(1, 4));
        const float f = rand.range(0.0f, 100.0f);
        ASSERT_TRUE(f >= 0.0f && f <= 100.0f);
    }
    EXPECT_EQ(three, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(four, (std::set<int>{1, 2, 3}));
    for (int i = 0; i < 100; ++i) {
        const vec2 c = rand.sampleUnitCircle();
        ASSERT_TRUE(c.x >= -1 && c.x <= 1 && c.y >= -1 && c.y <= 1);
    }
}

} // namespace
} // namespace fm
