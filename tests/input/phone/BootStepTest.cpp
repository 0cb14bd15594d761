/*
 * Checks the loading percentage, five points a second: 2.5 s gives 12.5, which rounds to the even
 * 12, and 19 s reaches the cap of 95.
 */
#include "input/phone/LoadStartScene.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(BootStep, ProgressFigureRoundsHalfToEvenAndStopsAtNinetyFive) {
    struct Case {
        float seconds;
        int percent;
    } cases[] = {{0, 0},     {0.1f, 0},   {0.3f, 2}, {0.5f, 2}, {1, 5},
                 {2.5f, 12}, {18.9f, 94}, {19, 95},  {30, 95},  {500, 95}};
    for (auto& c : cases) EXPECT_EQ(LoadStartScene::progressPercent(c.seconds), c.percent) << c.seconds << " s";
}

} // namespace
} // namespace fm
