// Pictures of gates in a fence run: the host's player opens one with the interact button, a second
// stands open, two stay shut; beside them an open chest, a shut one and a bed with its cover up; then the tile overlay.
// Written under build/shots/ for a person to look at.
#include "WorkStage.h"

#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "ui/devmenu/CheatScript.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/terrain/TileDebug.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(TilesGateShots, AFenceRunWithGatesOpenedByHandAndShut) {
    FaultWatch faults;
    WorkStage stage(true);
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    auto& sharer = *NetworkMapSharer::Instance;
    const ivec2 yard = findTile(stage.dock() + ivec2(6, 6), [](ivec2 t) { return openBox(t, 12, 6); });
    ASSERT_NE(yard, ivec2(-1));

    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), ivec2(yard.x + 6, yard.y + 1)));
    // The chunks round the yard are shown before anything is set down there.
    stage.game().step(60);
    // A north-south run of fence with a gate of each kind, turned to close the run.
    const char* gates[] = {"driftwoodGatePlaced", "bambooGatePlaced", "gardenGatePlaced", "picketGatePlaced"};
    const int x = yard.x + 6;
    for (int dy = 0; dy < 6; ++dy) {
        const int y = yard.y + dy;
        const bool gateHere = dy >= 1 && dy <= 4;
        w.rotationMap(x, y) = 2;
        sharer.RpcUpdateOnTileObject(ObjectTables::objectId(gateHere ? gates[dy - 1] : "driftwoodFence"), x, y);
    }
    // Beside the run, a chest stands open and another shut.
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("woodenChestPlaced"), x - 1, yard.y + 4);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("pineChest"), x - 1, yard.y + 2);
    // And a bed with its cover drawn up, as when someone sleeps there.
    w.rotationMap(x - 3, yard.y + 1) = 1;
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("quiltBedPlaced"), x - 3, yard.y + 1);
    stage.game().step(5);
    sharer.RpcOpenCloseTile(x, yard.y + 3, 1);
    sharer.RpcGiveOnTileStatus(1, x - 1, yard.y + 4);
    sharer.RpcSitDown(1, x - 3, yard.y + 1, -1, -1);

    // The player stands west of the first gate, faces it and presses the interact button.
    const ivec2 first(x, yard.y + 1);
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), first));
    stage.game().step(20);
    Input::simulate("<Keyboard>/f", 1);
    const bool opened = stepUntil(
        stage.frame, [&] { return w.onTileStatusMap(first.x, first.y) == 1; }, 300);
    Input::simulate("<Keyboard>/f", 0);
    EXPECT_TRUE(opened);
    stage.game().step(40);
    EXPECT_TRUE(stage.game().screenshot("tiles_gate_opened"));
    // Step back so the whole run is in view.
    ASSERT_TRUE(stage.placeOnTile(ivec2(x - 3, yard.y + 3)));
    stage.game().step(60);
    EXPECT_TRUE(stage.game().screenshot("tiles_gates"));

    // With the developer switch on, F10 shows the overlay of the selected tile.
    Preferences::setInt(CheatScript::cheatsPreference, 1);
    Input::simulate("<Keyboard>/f10", 1);
    stage.game().step(2);
    Input::simulate("<Keyboard>/f10", 0);
    stage.game().step(10);
    ASSERT_NE(TileDebug::debug, nullptr);
    EXPECT_TRUE(TileDebug::debug->object().activeInHierarchy());
    EXPECT_TRUE(stage.game().screenshot("tiles_debug_overlay"));
    Preferences::remove(CheatScript::cheatsPreference);
}

} // namespace
} // namespace fm::test
