// Pictures of a dungeon room in the day's mine: its gate shut with the padlock on, then opened by the
// host's own key. Written under build/shots/ for a person to look at.
#include "../player/PlayerStage.h"
#include "LevelStage.h"

#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "presentation/camera/CameraController.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/OnOffTile.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(DungeonShots, ALockedRoomGateAndTheSameGateOpenedByTheHostsKey) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    shareAlone(stage);
    const Frame frame = [&] { stage.game().stepUnseen(); };
    CharMovement& player = stage.player();
    ASSERT_TRUE(travelFrom(frame, player, "mineEntrance", 1));

    const WorldManager& w = *WorldManager::instance();
    const int gateId = ObjectTables::objectId("dungeonGate");
    // A gate with open ground before it, so the player and the camera stand inside the room.
    const ivec2 gate = objectWithRoomWest(findObject("mineLift"), [&](int id) { return id == gateId; });
    ASSERT_NE(gate, ivec2(-1));
    // The camera turned to look the way the player faces and a little closer than in play, so the gate
    // in its wall fills more of the picture.
    const auto lookAtGate = [&] {
        keepViewOnPlayer(frame);
        CameraController::control->object().setRotation(math::euler({0, 90, 0}));
        CameraController::control->camDistance = 9;
        stage.game().step(30);
    };
    const auto view = [&]() -> OnOffTile* {
        TileObjectView* shown = w.findTileObjectInUse(gate.x, gate.y);
        return shown ? shown->object().get<OnOffTile>() : nullptr;
    };
    ASSERT_TRUE(standWestOf(frame, player, gate - ivec2(1, 0)));
    lookAtGate();
    ASSERT_TRUE(stepUntil(
        frame, [&] { return view() != nullptr; }, 300));
    EXPECT_TRUE(view()->padlockShown());
    EXPECT_TRUE(stage.game().screenshot("level_dungeon_gate_locked"));

    ASSERT_TRUE(standWestOf(frame, player, gate));
    holdItem("gateKey", 1);
    EXPECT_TRUE(stepUntil(
        frame,
        [&] {
            if (inPockets("gateKey") > 0) pressUse(frame);
            return w.onTileStatusMap(gate.x, gate.y) == 1;
        },
        600))
        << "the host's own key opens it";
    EXPECT_EQ(inPockets("gateKey"), 0);
    ASSERT_TRUE(standWestOf(frame, player, gate - ivec2(1, 0)));
    lookAtGate();
    ASSERT_TRUE(stepUntil(
        frame, [&] { return view() && view()->leafYaw() == OnOffTile::kOpenYaw; }, 300));
    EXPECT_FALSE(view()->padlockShown());
    EXPECT_TRUE(stage.game().screenshot("level_dungeon_gate_open"));
}

} // namespace
} // namespace fm::test
