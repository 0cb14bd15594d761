/*
 * Pins down the random generator and the Perlin noise, whose exact output saved worlds rely on.
 * Some tests compare against frozen values, which fail on any change to the algorithm; the others
 * check ranges, edge cases and spread over many draws. The seeds and sample points are fixed, so a
 * statistical bound gives the same verdict on every run.
 */
#include "engine/math/Random.h"
#include "engine/math/Noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace fm {
namespace {

// Builds a new source on each call, so two calls with one seed compare whole sequences from their
// start.
std::vector<std::uint32_t> firstBits(std::int32_t seed, int n) {
    RandomSource source(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(source.nextBits());
    return out;
}

TEST(Random, SameSeedSameSequenceAndGlobalMatchesSource) {
    for (std::int32_t seed : {0, 1, -1, 123456, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(firstBits(seed, 8), firstBits(seed, 8));
        // The shared generator and a source of one's own must draw in step from the same seed; the
        // seeds include both ends of the 32-bit range, where negating or taking the absolute value
        // would overflow.
        Random::seed(seed);
        RandomSource own(seed);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::range(0, 1000), own.range(0, 1000));
    }
}

TEST(Random, SequenceIsFrozen) {
    // Looks and overnight changes of saved worlds depend on these exact bits.
    EXPECT_EQ(firstBits(42, 3), (std::vector<std::uint32_t>{2837322924u, 544945897u, 479756282u}));
}

TEST(Random, NeighbouringSeedsGiveUnrelatedFirstDraws) {
    // Colour variants reseed with consecutive tile numbers: their first draws must not march in step.
    int rises = 0, sameBucket = 0;
    std::set<int> seen;
    int previous = 0;
    for (std::int32_t seed = 1000; seed < 1400; ++seed) {
        Random::seed(seed);
        const int draw = Random::range(0, 100);
        seen.insert(draw);
        if (seed > 1000 && draw > previous) ++rises;
        // Buckets are tens: 32 and 37 share bucket 3. Unrelated draws share one about 40 times in
        // 399 pairs and rise about 200 times, so the bounds leave room for chance but not for a
        // pattern.
        if (seed > 1000 && draw / 10 == previous / 10) ++sameBucket;
        previous = draw;
    }
    EXPECT_GT(seen.size(), 90u);
    EXPECT_NEAR(rises, 200, 40);
    EXPECT_LT(sameBucket, 70);
}

TEST(Random, IntegerRangesExcludeTopAndTolerateEmptyAndReversedBounds) {
    RandomSource source(7);
    std::set<int> values;
    for (int i = 0; i < 2000; ++i) {
        const int v = source.range(0, 3);
        ASSERT_TRUE(v >= 0 && v < 3);
        values.insert(v);
    }
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(source.range(5, 5), 5);
    EXPECT_EQ(source.range(0, 0), 0);
    for (int i = 0; i < 1000; ++i) {
        // With the bounds reversed the first is still included and the second still left out:
        // 205050 may come up, -209848 may not.
        const int v = source.range(205050, -209848);
        ASSERT_TRUE(v > -209848 && v <= 205050) << v;
        // This span is wider than a signed 32-bit integer can hold, so a plain int subtraction of
        // the bounds would overflow.
        const int w = source.range(INT32_MIN, INT32_MAX);
        ASSERT_LT(w, INT32_MAX);
    }
}

TEST(Random, RealRangesIncludeBothEnds) {
    RandomSource source(3);
    // Each starts at the opposite end, so the first draw replaces both. Of 200000 even draws about
    // 20 fall within 1e-4 of either end.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = source.range(0.0f, 1.0f);
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    EXPECT_EQ(source.range(2.5f, 2.5f), 2.5f);
    const float r = source.range(4.0f, -4.0f);
    EXPECT_TRUE(r >= -4.0f && r <= 4.0f);
}

TEST(Noise, SpreadsAboutHalfAndReachesBothTails) {
    double sum = 0;
    int below = 0, above = 0, n = 0;
    for (int y = -600; y < 600; ++y)
        for (int x = -600; x < 600; ++x) {
            // The strides are fractions so that samples fall between whole coordinates, where the
            // noise is 0.5, as the first two frozen cases below show.
            const float v = Noise::perlin(x * 0.097f - 11000.0f, y * 0.083f + 12500.0f);
            ASSERT_TRUE(std::isfinite(v));
            sum += v;
            below += v < 0.1f;
            above += v > 0.9f;
            ++n;
        }
    EXPECT_NEAR(sum / n, 0.5, 0.02);
    // The grid has 1200 x 1200 = 1440000 samples, so each tail needs more than 720 of them.
    EXPECT_GT(below, n / 2000);
    EXPECT_GT(above, n / 2000);
}

TEST(Noise, IsFrozenContinuousAndWorksForNegativeCoordinates) {
    // Saved worlds keep only seeds: these values must never move.
    struct Case {
        float x, y, expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.5f},
        {3.0f, -7.0f, 0.5f},
        {0.25f, 0.75f, 0.546582043f},
        {-1234.56006f, 789.01001f, 0.471447736f},
        {12345.5996f, -9876.5f, 0.891412258f},
        {3.70000005f, 8.19999981f, 0.824552059f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Noise::perlin(c.x, c.y), c.expected);
    for (float base : {-12999.3f, -0.4f, 0.6f, 12998.1f}) {
        const float a = Noise::perlin(base, base * 0.5f);
        // Near 13000 neighbouring floats lie about 0.001 apart, so there this moves x by a single
        // float.
        const float b = Noise::perlin(base + 0.001f, base * 0.5f);
        EXPECT_NEAR(a, b, 0.01f) << base;
    }
    // Noise that dropped the sign of its coordinates would mirror the world about the origin.
    EXPECT_NE(Noise::perlin(-3.3f, -2.2f), Noise::perlin(3.3f, 2.2f));
}

} // namespace
} // namespace fm
