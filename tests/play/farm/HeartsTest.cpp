// The night's hearts: the change of the day, held at the day's cap where it would cross it, and kept
// inside 0..100; and the hand-taken product the nights leave ready.
#include "animals/farm/FarmAnimalDetails.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

struct Night {
    int before;
    bool ate, patted, housed, raining;
    int after;
    const char* why;
};

TEST(FarmHearts, ANightsChangeFollowsTheDaysCap) {
    const Night nights[] = {
        {98, true, true, true, false, 100, "housed, fed and patted reaches the top"},
        {73, true, true, false, false, 75, "unhoused, held at its cap of 75"},
        {75, true, true, false, false, 80, "already at the cap, the full change"},
        {1, false, false, false, false, 0, "never below nothing"},
        {40, true, true, false, true, 40, "rain on an unhoused animal eats its gain"},
        {40, true, true, true, true, 45, "a house keeps the rain off"},
        {40, false, false, false, true, 33, "unfed, unpatted, wet"},
        {49, true, false, false, false, 50, "unpatted, the cap is 50"},
        {60, false, true, true, false, 60, "patted but unfed"},
    };
    for (const Night& n : nights)
        EXPECT_EQ(FarmAnimalDetails::nextRelationship(n.before, n.ate, n.patted, n.housed, n.raining), n.after)
            << n.why;
}

// Milk made after a fed day waits, through days the cow goes unfed, until a player takes it; once taken
// none comes until she has eaten again.
TEST(FarmProducts, AnUntakenProductWaitsThroughUnfedDaysUntilTaken) {
    FarmAnimalDetails cow(12, -1, "Bluebell");
    EXPECT_FALSE(cow.productReady()) << "nothing before a meal";
    cow.hasEaten = true;
    cow.endOfDayCheck();
    EXPECT_TRUE(cow.productReady()) << "the morning after a meal";
    cow.endOfDayCheck();
    cow.endOfDayCheck();
    EXPECT_TRUE(cow.productReady()) << "two unfed days leave the milk untaken";
    cow.takeProduct();
    EXPECT_FALSE(cow.productReady()) << "taken";
    cow.endOfDayCheck();
    EXPECT_FALSE(cow.productReady()) << "taken, and unfed since";
    cow.hasEaten = true;
    cow.endOfDayCheck();
    cow.takeProduct();
    cow.hasEaten = true;
    cow.endOfDayCheck();
    EXPECT_TRUE(cow.productReady()) << "taken on a fed day, a new one the next morning";
}

} // namespace
} // namespace fm::test
