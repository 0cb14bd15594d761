// The host's player lays things out by real input: a ghost of the held piece shows green on open
// ground and red where it cannot go; the pick-up key turns a gate's ghost; two walk pieces laid side by
// side join; a bridge held at a stream's bank enters placing mode, shows its span and is put across;
// and a ring of fence shuts in a pen that the host's check labels apart from a second pen.
#include "WorkStage.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectConnect.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

void pressKey(const Frame& frame, const char* path) {
    Input::simulate(path, 1);
    frame();
    Input::simulate(path, 0);
    frame();
}

/// Writes an object on a tile, unturned, the way the host's answers do on every peer.
void putObject(const std::string& key, ivec2 t) {
    NetworkMapSharer::Instance->RpcSetRotation(t.x, t.y, 1);
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(ObjectTables::objectId(key), t.x, t.y);
}

TEST(Placing, GhostTurnsJoinsBridgesAndPensByRealInput) {
    FaultWatch faults;
    WorkStage stage(true);
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    const Frame frame = [&] {
        stage.game().step();
        w.refreshChunksInChunksToRefreshList();
    };
    CharInteract& me = *CharInteract::local();
    const ivec2 site = findTile(stage.dock() + ivec2(8, 8), [](ivec2 t) { return openBox(t - ivec2(3, 3), 14, 12); });
    ASSERT_NE(site, ivec2(-1));

    // A gate's ghost stands on the aimed tile, green, and the pick-up key turns it a quarter.
    ASSERT_TRUE(standWestOf(frame, stage.player(), site));
    holdItem("bambooGate", 3);
    stepUntil(
        frame, [&] { return me.previewObject.get() != nullptr; }, 60);
    ASSERT_NE(me.previewObject.get(), nullptr);
    EXPECT_TRUE(me.previewCanPlace);
    const int before = me.placingObjectRotation;
    pressKey(frame, "<Keyboard>/e");
    EXPECT_EQ(me.placingObjectRotation, before % 4 + 1);
    EXPECT_EQ(w.onTileMap(site.x, site.y), -1) << "turning picks nothing up and places nothing";
    stage.game().step(20);
    EXPECT_TRUE(stage.game().screenshot("placing_ghost_green"));

    // Two walk pieces laid one after the other join toward each other.
    const ivec2 walk = site + ivec2(0, 3);
    ASSERT_TRUE(standWestOf(frame, stage.player(), walk));
    holdItem("plankWalkPiece", 10);
    pressUse(frame);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return w.onTileMap(walk.x, walk.y) == ObjectTables::objectId("boardWalk"); }, 120));
    ASSERT_TRUE(standWestOf(frame, stage.player(), walk + ivec2(1, 0)));
    pressUse(frame);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return w.onTileMap(walk.x + 1, walk.y) >= 0; }, 120));
    stage.game().step(10);
    TileObjectView* first = w.findTileObjectInUse(walk.x, walk.y);
    ASSERT_NE(first, nullptr);
    auto* joins = first->object().get<TileObjectConnect>();
    ASSERT_NE(joins, nullptr);
    EXPECT_TRUE(joins->rightConnect->activeSelf());
    EXPECT_FALSE(joins->leftConnect->activeSelf());
    EXPECT_FALSE(joins->upConnect->activeSelf());

    // The ghost is red where something already stands.
    ASSERT_TRUE(standWestOf(frame, stage.player(), walk + ivec2(1, 0)));
    holdItem("bambooGate", 3);
    stage.game().step(5);
    ASSERT_NE(me.previewObject.get(), nullptr);
    EXPECT_FALSE(me.previewCanPlace);
    EXPECT_TRUE(stage.game().screenshot("placing_ghost_red"));

    // A stream three tiles wide: the bridge's first use only enters placing mode, the second lays it
    // from the near bank to the far one.
    const ivec2 bank = site + ivec2(-1, -2);
    for (int i = 1; i <= 3; ++i) {
        NetworkMapSharer::Instance->RpcUpdateTileHeight(-w.heightMap(bank.x + i, bank.y) - 1, bank.x + i, bank.y);
        NetworkMapSharer::Instance->RpcFillWithWater(bank.x + i, bank.y);
    }
    stage.game().step(3);
    for (int i = 1; i <= 3; ++i) w.refreshAllChunksInUse(bank.x + i, bank.y);
    ASSERT_TRUE(standWestOf(frame, stage.player(), bank - ivec2(1, 0)));
    holdItem("plankBridgeKit", 1);
    pressUse(frame);
    EXPECT_TRUE(me.IsPlacingDeed);
    stage.game().step(5);
    EXPECT_EQ(me.selectedTile, bank);
    EXPECT_EQ(me.placingObjectRotation, 4);
    ASSERT_NE(me.previewObject.get(), nullptr);
    EXPECT_TRUE(me.previewCanPlace);
    stage.game().step(20);
    EXPECT_TRUE(stage.game().screenshot("placing_bridge_ghost"));
    pressUse(frame);
    const int bridge = ObjectTables::objectId("plankBridge");
    ASSERT_TRUE(stepUntil(
        frame, [&] { return w.onTileMap(bank.x, bank.y) == bridge; }, 120));
    EXPECT_EQ(w.onTileStatusMap(bank.x, bank.y), 5);
    EXPECT_EQ(w.rotationMap(bank.x, bank.y), 4);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(w.onTileMap(bank.x + i, bank.y), -4) << i;
    stepUntil(
        frame, [&] { return !me.IsPlacingDeed; }, 30);
    EXPECT_FALSE(me.IsPlacingDeed) << "the kit is used up";
    EXPECT_TRUE(w.clientLock.empty());
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("placing_bridge"));
    // The deck holds a player up over the water.
    const float deck = static_cast<float>(w.heightMap(bank.x, bank.y));
    const vec3 mid(2.0f * (bank.x + 2), deck + 1, 2.0f * bank.y);
    stage.player().object().setPosition(mid);
    if (auto* body = stage.player().MyRigidBody.get()) body->teleport(mid);
    stage.game().step(90);
    EXPECT_GT(stage.player().object().position().y, deck - 0.3f);
    EXPECT_FALSE(stage.player().swimming);

    // A ring of fence around a 2 x 2 yard, its last piece by input, and a second, separate ring.
    const ivec2 pen = site + ivec2(6, 0);
    const auto ring = [&](ivec2 corner, bool leaveLast) {
        for (int dx = 0; dx < 4; ++dx)
            for (int dy = 0; dy < 4; ++dy)
                if ((dx == 0 || dx == 3 || dy == 0 || dy == 3) && !(leaveLast && dx == 0 && dy == 1))
                    putObject("bambooFence", corner + ivec2(dx, dy));
    };
    ring(pen, true);
    ring(pen + ivec2(0, 5), false);
    stage.game().step(3);
    ASSERT_TRUE(standWestOf(frame, stage.player(), pen + ivec2(0, 1)));
    holdItem("bambooFencePanel", 4);
    pressUse(frame);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return w.onTileMap(pen.x, pen.y + 1) >= 0; }, 120));
    EXPECT_TRUE(w.isAFence(pen.x, pen.y + 1));
    bool checked = false;
    w.startRoutine([](WorldManager& world, bool& done) -> Routine {
        co_await world.fenceCheck();
        done = true;
    }(w, checked));
    ASSERT_TRUE(stepUntil(
        frame, [&] { return checked; }, 600));
    const int inside = w.fencedOffMap(pen.x + 1, pen.y + 1);
    const int other = w.fencedOffMap(pen.x + 1, pen.y + 6);
    EXPECT_GE(inside, 4);
    EXPECT_GE(other, 4);
    EXPECT_NE(inside, other) << "two pens never share a label";
    EXPECT_EQ(w.fencedOffMap(pen.x + 2, pen.y + 2), inside);
    EXPECT_EQ(w.fencedOffMap(pen.x - 1, pen.y + 1), 0);
    EXPECT_TRUE(w.isPositionInSameFencedArea(vec3(2 * (pen.x + 1), 0, 2 * (pen.y + 1)),
                                             vec3(2 * (pen.x + 2), 0, 2 * (pen.y + 2))));
    EXPECT_FALSE(
        w.isPositionInSameFencedArea(vec3(2 * (pen.x + 1), 0, 2 * (pen.y + 1)), vec3(2 * (pen.x - 1), 0, 2 * pen.y)));
    EXPECT_FALSE(w.isPositionInSameFencedArea(vec3(2 * (pen.x + 1), 0, 2 * (pen.y + 1)), vec3(1999.6f, 0, 10)));
    TileObjectView* corner = w.findTileObjectInUse(pen.x, pen.y + 1);
    ASSERT_NE(corner, nullptr);
    auto* fence = corner->object().get<TileObjectConnect>();
    EXPECT_TRUE(fence->upConnect->activeSelf() && fence->downConnect->activeSelf());
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("placing_pens"));

    // Taking a fence piece away opens its tile at once; the pen keeps its label until the next check.
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(-1, pen.x + 3, pen.y + 1);
    stage.game().step(2);
    EXPECT_EQ(w.fencedOffMap(pen.x + 3, pen.y + 1), 0);
    EXPECT_EQ(w.fencedOffMap(pen.x + 1, pen.y + 1), inside);
}

} // namespace
} // namespace fm::test
