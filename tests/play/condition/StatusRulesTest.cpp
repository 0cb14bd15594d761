// The condition rules that need no game: the short time text of buffs and food, what reviving costs,
// and how a buff stacks and ticks.
#include "player/status/Buff.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace fm::test {
namespace {

TEST(StatusRules, TimeTextRoundsMinutesHalfToEven) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0s"},  {1, "1s"},  {45, "45s"}, {59, "59s"}, {60, "1m"},
        {89, "1m"}, {90, "2m"}, {150, "2m"}, {210, "4m"}, {600, "10m"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(status::timeText(seconds), text) << seconds;
}

TEST(StatusRules, RevivalTakesTwentyOfEveryWholeHundred) {
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {99, 0}, {100, 20}, {1234, 240}, {1999, 380}};
    for (const auto& [wallet, cost] : cases) EXPECT_EQ(status::reviveCost(wallet), cost) << wallet;
}

TEST(StatusRules, BuffsStackToTheLongerTimeAndHigherLevelAndTickOnePastZero) {
    Buff held(20, 2);
    held.stackBuff(60, 1, false);
    EXPECT_EQ(held.getTimeRemaining(), 60);
    EXPECT_EQ(held.getLevel(), 2);
    // Fullness replaces its level whatever it was.
    Buff full(30, 3);
    full.stackBuff(10, 1, true);
    EXPECT_EQ(full.getLevel(), 1);
    EXPECT_EQ(full.getTimeRemaining(), 30);
    // A three-second buff reads 3, 2, 1 and 0 and ends on the fourth tick.
    Buff shortOne(3, 1);
    int ticks = 1;
    while (!shortOne.takeTick()) ++ticks;
    EXPECT_EQ(ticks, 4);
}

} // namespace
} // namespace fm::test
