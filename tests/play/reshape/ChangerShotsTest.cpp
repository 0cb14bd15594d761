// Pictures of machines and sprinklers in play: the prompt of a furnace that wants more ore, the
// furnace smelting and then with its bar lying beside it, and a sprinkler's square before and on the
// morning after a night, its tank beside it. Written under build/shots/ for a person to look at.
#include "WorkStage.h"

#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(ChangerShots, ABusyAndAFinishedFurnaceAndAWateredSquare) {
    FaultWatch faults;
    WorkStage stage(true);
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();

    // The furnace, put down by hand, then fed two ores.
    const ivec2 spot = grassWithRoomWest(stage.dock() + ivec2(3, 0));
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), spot));
    holdItem("stoneFurnace", 1);
    pressUse(stage.frame);
    ASSERT_TRUE(stepUntil(
        stage.frame, [&] { return w.onTileStatusMap(spot.x, spot.y) == -2; }, 120));
    holdItem("copperOre", 1);
    stage.game().step(40);
    EXPECT_TRUE(stage.game().screenshot("changer_prompt_requires"));
    holdItem("copperOre", 2);
    pressUse(stage.frame);
    ASSERT_TRUE(stepUntil(
        stage.frame, [&] { return !w.allChangers.empty(); }, 60));
    stage.game().step(90);
    EXPECT_TRUE(stage.game().screenshot("changer_furnace_busy"));
    ASSERT_TRUE(stage.game().waitForUnseen([&] { return w.onTileStatusMap(spot.x, spot.y) == -2; }, 60 * 30));
    stage.game().step(60);
    EXPECT_TRUE(stage.game().screenshot("changer_furnace_done"));

    // A square of dry tilled ground round a brass sprinkler, its tank three tiles west; a night passes.
    const ivec2 centre = grassWithRoomWest(spot + ivec2(0, 8), {spot});
    const auto put = [&](ivec2 t, int id) {
        w.onTileMap(t.x, t.y) = id;
        w.onTileStatusMap(t.x, t.y) = id < 0 ? -1 : 0;
        w.onTileChunkHasChanged(t.x, t.y);
        w.addToChunksToRefreshList(t.x, t.y);
    };
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j) {
            const ivec2 t = centre + ivec2(i, j);
            put(t, -1);
            w.tileTypeMap(t.x, t.y) = 7;
            w.tileTypeStatusMap(t.x, t.y) = 7;
            w.tileTypeChunkHasChanged(t.x, t.y);
        }
    put(centre, ObjectTables::objectId("brassSprinkler"));
    put(centre + ivec2(-3, 1), ObjectTables::objectId("waterTankPlaced"));
    w.refreshAllChunksInUse(centre.x, centre.y);
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), centre + ivec2(-2, -3)));
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("sprinkler_dry"));
    w.nextDay();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    confirmTheNightUntil([&] { stage.game().stepUnseen(); }, [&] { return sharer.daysChanged != 0; }, 9000);
    ASSERT_EQ(sharer.daysChanged, 1);
    EXPECT_EQ(w.onTileStatusMap(centre.x, centre.y), 1);
    // The saving notices fade first.
    stage.game().stepUnseen(400);
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("sprinkler_watered"));
}

} // namespace
} // namespace fm::test
