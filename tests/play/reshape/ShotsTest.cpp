// Pictures of tool work in play: the aimed-tile marker on the grass ahead, a tilled row, and the
// stump-free ground where a tree stood. Written under build/shots/ for a person to look at.
#include "../player/PlayerStage.h"
#include "ReshapeStage.h"

#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(ReshapeShots, TheMarkerATilledRowAndAFelledTree) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    NetworkMapSharer::startOnHost();
    // The stage hosts straight from the title; its menu is put away as a new game would.
    if (Object* menu = stage.game().find("TitleMenu")) menu->setActive(false);
    auto& w = *WorldManager::instance();
    const Frame frame = [&] { stage.game().step(); };
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;

    const ivec2 grass = grassWithRoomWest(dock);
    ASSERT_TRUE(standWestOf(frame, stage.player(), grass));
    holdItem("roughHoe");
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("reshape_marker"));
    EXPECT_TRUE(swingUntil(frame, [&] { return w.tileTypeMap(grass.x, grass.y) == 7; }));
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("reshape_tilled"));

    const ivec2 tree = objectWithRoomWest(
        dock, [&](int id) { return w.allObjectSettings[id].isWood && w.allObjectSettings[id].growthStages > 0; });
    ASSERT_TRUE(standWestOf(frame, stage.player(), tree));
    holdItem("roughAxe");
    stage.game().step(20);
    EXPECT_TRUE(stage.game().screenshot("reshape_tree"));
    EXPECT_TRUE(swingUntil(
        frame, [&] { return w.onTileMap(tree.x, tree.y) < 0; }, 3000));
    stage.game().step(40);
    EXPECT_TRUE(stage.game().screenshot("reshape_felled"));
}

} // namespace
} // namespace fm::test
