// Pictures of tool work in play: the aimed-tile marker on the grass ahead, a tilled row, and the
// stump-free ground where a tree stood. Written under build/shots/ for a person to look at.
#include "WorkStage.h"

#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(ReshapeShots, TheMarkerATilledRowAndAFelledTree) {
    FaultWatch faults;
    WorkStage stage(true);
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();

    const ivec2 grass = grassWithRoomWest(stage.dock());
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), grass));
    holdItem("roughHoe");
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("reshape_marker"));
    EXPECT_TRUE(swingUntil(stage.frame, [&] { return w.tileTypeMap(grass.x, grass.y) == 7; }));
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("reshape_tilled"));

    const ivec2 tree = stage.toTreeWithAxe();
    ASSERT_NE(tree, ivec2(-1));
    stage.game().step(20);
    EXPECT_TRUE(stage.game().screenshot("reshape_tree"));
    EXPECT_TRUE(swingUntil(
        stage.frame, [&] { return w.onTileMap(tree.x, tree.y) < 0; }, 3000));
    stage.game().step(40);
    EXPECT_TRUE(stage.game().screenshot("reshape_felled"));
}

} // namespace
} // namespace fm::test
