// A picture of carrying in play: the player holding a crate over the head beside the dock, and the
// crate tossed onto the grass. Written under build/shots/ for a person to look at.
#include "../reshape/WorkStage.h"

#include "engine/input/Input.h"
#include "generation/island/GenerateMap.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(CarryShots, APlayerWithACrateOverTheHead) {
    FaultWatch faults;
    WorkStage stage(true);
    ASSERT_TRUE(stage.ready());
    const ivec2 grass = grassWithRoomWest(stage.dock());
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), grass));
    PickUpAndCarry* crate =
        NetworkMapSharer::Instance->spawnACarryable(0, vec3(2.0f * grass.x, 0, 2.0f * grass.y), true);
    ASSERT_TRUE(crate);
    stage.game().step(20);
    EXPECT_TRUE(stage.game().screenshot("carry_crate_ahead"));
    stage.game().hold("<Keyboard>/f", true);
    stage.game().step(30);
    stage.game().hold("<Keyboard>/f", false);
    ASSERT_TRUE(stage.game().waitFor([&] { return crate->pickUpAnimPlayed; }, 120));
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("carry_crate_held"));
    stage.game().hold("<Keyboard>/f", true);
    stage.game().step(30);
    stage.game().hold("<Keyboard>/f", false);
    EXPECT_TRUE(stage.game().waitFor([&] { return crate->beingCarriedBy.get() == 0 && !crate->hasBeenThrown; }, 600));
    stage.game().step(20);
    EXPECT_TRUE(stage.game().screenshot("carry_crate_tossed"));
}

} // namespace
} // namespace fm::test
