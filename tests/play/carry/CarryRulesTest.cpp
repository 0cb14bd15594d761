// The arithmetic of carrying that needs no island: how hard a carried object is tossed when let go,
// how the hands' movement becomes the throw strength, where it sits over the hands, and which level
// an object belongs to.
#include "engine/core/Time.h"
#include "interaction/carry/HoldPos.h"
#include "interaction/carry/PickUpAndCarry.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(CarryRules, TheTossOnLettingGoFollowsStrengthAndJump) {
    const vec3 forward(0, 0, 1), up(0, 1, 0);
    struct Case {
        float strength;
        bool jump;
        vec3 expected;
    };
    const Case cases[] = {
        {0, false, {0, 3.5f, 5}},   // standing still
        {1, true, {0, 6.5f, 15}},   // in a jump, whatever the speed
        {1, false, {0, 10.5f, 15}}, // after a straight run at full pace
        {0.5f, false, {0, 7, 10}},  // half strength
    };
    for (const Case& c : cases) {
        const vec3 got = PickUpAndCarry::throwImpulse(forward, up, c.strength, c.jump);
        EXPECT_NEAR(got.z, c.expected.z, 1e-4f) << c.strength << " " << c.jump;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.strength << " " << c.jump;
    }
}

TEST(CarryRules, TheHandsGiveAFullThrowOnlyAfterAStraightRunOfFourTenths) {
    const float step = Time::fixedDelta();
    const float fullPace = 9 * step;
    {
        HoldPos hands;
        for (int i = 0; i < 19; ++i) hands.measure(fullPace, 0, step);
        // 0.38 s, not yet 0.4 s: a quarter of the measured strength.
        EXPECT_NEAR(hands.GetMagitudeForCharacterMovement(), 0.25f, 1e-4f);
        for (int i = 0; i < 2; ++i) hands.measure(fullPace, 0, step);
        EXPECT_NEAR(hands.GetMagitudeForCharacterMovement(), 1, 1e-4f);
        // Faster than full pace is still full strength.
        hands.measure(2 * fullPace, 0, step);
        EXPECT_NEAR(hands.GetMagitudeForCharacterMovement(), 1, 1e-4f);
        // A turn of more than 7 degrees in one step gives nothing, and starts the run over.
        hands.measure(fullPace, 7.5f, step);
        EXPECT_EQ(hands.GetMagitudeForCharacterMovement(), 0);
        hands.measure(fullPace, 0, step);
        EXPECT_NEAR(hands.GetMagitudeForCharacterMovement(), 0.25f, 1e-4f);
    }
    {
        HoldPos hands;
        // Slower than nearly full pace never fills the timer.
        for (int i = 0; i < 100; ++i) hands.measure(0.8f * fullPace, 0, step);
        EXPECT_NEAR(hands.GetMagitudeForCharacterMovement(), 0.8f * 0.25f, 1e-4f);
        hands.measure(0, 0, step);
        EXPECT_EQ(hands.GetMagitudeForCharacterMovement(), 0);
    }
}

TEST(CarryRules, ACarriedObjectSitsOverTheHandsAndBuildingsBelongToEveryLevel) {
    const vec3 at = PickUpAndCarry::followPoint(vec3(10, 1, 4), vec3(1, 0, 0));
    EXPECT_EQ(at, vec3(9.5f, 2, 4));
    using Level = PickUpAndCarry::DroppedLocation;
    EXPECT_EQ(PickUpAndCarry::levelFor(3, Level::Underworld), Level::Underworld);
    EXPECT_EQ(PickUpAndCarry::levelFor(3, Level::OffIsland), Level::OffIsland);
    EXPECT_EQ(PickUpAndCarry::levelFor(-12, Level::Underworld), Level::Overworld);
    EXPECT_EQ(PickUpAndCarry::levelFor(-11.9f, Level::Underworld), Level::Underworld);
}

} // namespace
} // namespace fm::test
