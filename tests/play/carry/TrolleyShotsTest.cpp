// Pictures of the chest trolley in play: the empty trolley before a chest, the chest riding on it,
// the walk with it, and the chest set down on new grass. Written under build/shots/ for a person to
// look at.
#include "../reshape/WorkStage.h"
#include "TrolleyStage.h"

#include "engine/input/Input.h"
#include "generation/island/GenerateMap.h"
#include "interaction/carry/CharChestCarrier.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(TrolleyShots, AChestOnTheTrolleyAndSetDownAgain) {
    FaultWatch faults;
    WorkStage stage(true);
    ASSERT_TRUE(stage.ready());
    const ivec2 from = grassWithRoomWest(stage.dock());
    const ivec2 to = grassWithRoomWest(stage.dock() + ivec2(4, 4), {from, from - ivec2(1, 0)});
    ASSERT_NE(from, ivec2(-1));
    standFullChest(from);
    holdItem("chestTrolley", 1);
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), from));
    stage.game().step(20);
    EXPECT_TRUE(stage.game().screenshot("trolley_before_chest"));
    pressUse(stage.frame);
    ASSERT_TRUE(stage.game().waitFor([&] { return localCarrier().IsHoldingChest(); }, 120));
    stage.game().step(20);
    EXPECT_TRUE(stage.game().screenshot("trolley_with_chest"));
    Input::simulate("<Keyboard>/s", 1);
    stage.game().step(25);
    EXPECT_TRUE(stage.game().screenshot("trolley_walking"));
    Input::simulate("<Keyboard>/s", 0);
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), to));
    pressUse(stage.frame);
    ASSERT_TRUE(stage.game().waitFor([&] { return !localCarrier().IsHoldingChest(); }, 120));
    stage.game().step(20);
    EXPECT_TRUE(stage.game().screenshot("trolley_set_down"));
    EXPECT_EQ(WorldManager::instance()->onTileMap(to.x, to.y), pineChestId());
}

} // namespace
} // namespace fm::test
