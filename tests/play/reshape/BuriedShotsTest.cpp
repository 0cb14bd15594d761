// Pictures of treasure hunting in play: the detector sparkling over a mound, the find dug up, a lost
// bin and a giant melon, a tape-measured rectangle with its size, and a channel the sea has filled.
// Written under build/shots/ for a person to look at.
#include "WorkStage.h"

#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "tools/TapeMeasure.h"
#include "world/edits/TileEdits.h"
#include "world/grid/BuriedManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(BuriedShots, DetectorFindBinMelonTapeAndFloodedChannel) {
    FaultWatch faults;
    WorkStage stage(true);
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    auto& sharer = *NetworkMapSharer::Instance;

    const ivec2 spot = grassWithRoomWest(stage.dock() + ivec2(0, 3));
    ASSERT_NE(spot, ivec2(-1));
    BuriedManager::manage->buryNewItem(Inventory::instance()->idOfKey("crackedTeacup"), 1, spot.x, spot.y);
    sharer.RpcUpdateOnTileObject(edits::kBuriedMound, spot.x, spot.y);
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), spot));
    holdItem("metalDetector", 150);
    Input::simulate("<Mouse>/leftButton", 1);
    stage.game().step(50);
    EXPECT_TRUE(stage.game().screenshot("buried_detector"));
    Input::simulate("<Mouse>/leftButton", 0);
    stage.game().step(2);
    holdItem("emptyShovel");
    EXPECT_TRUE(swingUntil(stage.frame, [&] { return w.onTileMap(spot.x, spot.y) != edits::kBuriedMound; }));
    stage.game().step(40);
    EXPECT_TRUE(stage.game().screenshot("buried_dug"));

    // A lost bin and a giant melon side by side, ahead of the player.
    const ivec2 show = grassWithRoomWest(stage.dock() + ivec2(0, -6), {spot});
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), show));
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("lostWheelieBin"), show.x + 1, show.y - 1);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("giantBrinemelon"), show.x + 2, show.y - 2);
    stage.game().step(40);
    EXPECT_EQ(w.onTileMap(show.x + 2, show.y - 2), ObjectTables::objectId("giantBrinemelon"));
    EXPECT_TRUE(stage.game().screenshot("buried_bin_and_melon"));

    // A tape measure drawn four tiles across and three deep.
    const ivec2 field = grassWithRoomWest(stage.dock() + ivec2(6, 8), {spot, show});
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), field));
    holdItem("tapeMeasure", 1);
    stage.game().step(5);
    TapeMeasureManager& tape = *TapeMeasureManager::manage;
    tape.startPos = vec3(2.0f * field.x, 0, 2.0f * field.y);
    tape.measurementSaved = true;
    tape.drawMessureSquares(tape.startPos, tape.startPos + vec3(6, 0, 4));
    stage.game().step(20);
    EXPECT_TRUE(stage.game().screenshot("buried_tape"));
    tape.clearTapeMeasure();

    // A channel dug from the shore, filled by the sea.
    const ivec2 shore = findTile(stage.dock() + ivec2(-6, 8), [&](ivec2 p) {
        for (int i = 0; i <= 4; ++i)
            if (w.waterMap(p.x - i, p.y) || w.heightMap(p.x - i, p.y) != 1 || w.onTileMap(p.x - i, p.y) != -1)
                return false;
        return w.waterMap(p.x + 1, p.y);
    });
    ASSERT_NE(shore, ivec2(-1));
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), shore - ivec2(3, 0)));
    for (int i = 2; i >= 0; --i) sharer.changeTileHeight(-1, shore.x - i, shore.y, kNoConnection);
    EXPECT_TRUE(stepUntil(
        stage.frame, [&] { return w.waterMap(shore.x - 2, shore.y); }, 120));
    stage.game().step(40);
    EXPECT_TRUE(stage.game().screenshot("buried_flooded"));
}

} // namespace
} // namespace fm::test
