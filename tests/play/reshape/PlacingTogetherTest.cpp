// A guest lays things out on the host's island by real input: a plank walk beside the host's, which
// then joins it on both peers; a driftwood gate turned a quarter before it goes down; and a plank
// bridge across a stream, put down in placing mode. Before that it sends bridge requests with tiles off
// the map, objects of the wrong kind, bad rotations and lengths the host does not measure: none changes
// anything anywhere.
#include "ReshapeStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectConnect.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace fm::test {
namespace {

std::string tileText(ivec2 t) {
    const auto& w = *WorldManager::instance();
    return fmt::format("{} {} {} {}", w.onTileMap(t.x, t.y), w.onTileStatusMap(t.x, t.y), w.rotationMap(t.x, t.y),
                       w.fencedOffMap(t.x, t.y));
}

/// The view on a tile joins its neighbour toward +x and no other. The chunk views are brought round
/// the tile first: a peer without a window has no camera for them to follow.
std::string joinsRight(const Frame& frame, ivec2 t) {
    const auto& w = *WorldManager::instance();
    if (ChunkLoader* loader = ChunkLoader::instance()) {
        loader->object().setPosition(vec3(2.0f * t.x, static_cast<float>(w.heightMap(t.x, t.y)), 2.0f * t.y));
        loader->forceInstantUpdateAtPos();
    }
    for (int i = 0; i < 3; ++i) frame();
    TileObjectView* view = w.findTileObjectInUse(t.x, t.y);
    auto* connect = view ? view->object().get<TileObjectConnect>() : nullptr;
    if (!connect) return "no view";
    return connect->rightConnect->activeSelf() && !connect->leftConnect->activeSelf() ? "right" : "other";
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 walk = settingTile("WALK");
    const ivec2 bank = settingTile("BANK");
    const ivec2 gate = walk + ivec2(0, 2);
    const int bridge = ObjectTables::objectId("plankBridge");

    ASSERT_TRUE(standWestOf(frame, player, walk + ivec2(1, 0)));
    ASSERT_TRUE(
        me.stepUntil([&] { return w.onTileMap(walk.x, walk.y) >= 0 && w.heightMap(bank.x + 2, bank.y) < 0; }, 1200));
    holdItem("plankBridgeKit", 1);
    interact.CmdPlaceBridgeTileObject(bridge, -1, 5, 4, 5);
    interact.CmdPlaceBridgeTileObject(ObjectTables::objectId("boardWalk"), bank.x, bank.y, 4, 5);
    interact.CmdPlaceBridgeTileObject(bridge, bank.x, bank.y, 9, 5);
    interact.CmdPlaceBridgeTileObject(bridge, bank.x, bank.y, 4, 99);
    interact.CmdPlaceBridgeTileObject(bridge, bank.x, bank.y, 4, 3);
    interact.CmdPlaceBridgeTileObject(99999, bank.x, bank.y, 4, 5);

    holdItem("plankWalkPiece", 5);
    pressUse(frame);
    me.report("walkPlaced", yes(me.stepUntil([&] { return w.onTileMap(walk.x + 1, walk.y) >= 0; }, 300)));
    me.report("badBridgeLeftAlone", yes(w.onTileMap(bank.x, bank.y) == -1));
    for (int i = 0; i < 10; ++i) me.step();
    me.report("joinedOnGuest", joinsRight(frame, walk));

    ASSERT_TRUE(standWestOf(frame, player, gate));
    holdItem("driftwoodGate", 2);
    for (int i = 0; i < 5; ++i) me.step();
    const int facing = interact.placingObjectRotation;
    Input::simulate("<Keyboard>/e", 1);
    me.step();
    Input::simulate("<Keyboard>/e", 0);
    me.step();
    me.report("turned", yes(interact.placingObjectRotation == facing % 4 + 1));
    pressUse(frame);
    me.report("gatePlaced", yes(me.stepUntil([&] { return w.onTileMap(gate.x, gate.y) >= 0; }, 300)));

    ASSERT_TRUE(standWestOf(frame, player, bank - ivec2(1, 0)));
    holdItem("plankBridgeKit", 1);
    pressUse(frame);
    for (int i = 0; i < 5; ++i) me.step();
    me.report("placingMode", yes(interact.IsPlacingDeed && interact.previewCanPlace));
    pressUse(frame);
    me.report("bridgePlaced", yes(me.stepUntil([&] { return w.onTileMap(bank.x, bank.y) == bridge; }, 300)));

    guest.reportLocks();
    for (const auto& [name, t] : {std::pair{"walk", walk},
                                  {"walk2", walk + ivec2(1, 0)},
                                  {"gate", gate},
                                  {"bank", bank},
                                  {"span", bank + ivec2(2, 0)}})
        me.report(name, tileText(t));
}

TEST(PlacingTogether, AGuestLaysAWalkAGateAndABridgeThatEveryPeerShowsAlike) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    auto& w = *WorldManager::instance();
    auto& sharer = *NetworkMapSharer::Instance;
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 site = openYard(dock + ivec2(-6, 6), ivec2(-3, -1), 10, 9);
    ASSERT_NE(site, ivec2(-1));
    // The stage: the host's own plank walk, and a stream three tiles wide.
    const ivec2 walk = site, bank = site + ivec2(-1, 5);
    sharer.RpcSetRotation(walk.x, walk.y, 1);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("boardWalk"), walk.x, walk.y);
    for (int i = 1; i <= 3; ++i) {
        w.heightChunkHasChanged(bank.x + i, bank.y);
        sharer.RpcUpdateTileHeight(-w.heightMap(bank.x + i, bank.y) - 1, bank.x + i, bank.y);
        sharer.RpcFillWithWater(bank.x + i, bank.y);
    }

    PeerGroup group(frame);
    startGuest(group, {{"WALK", walk}, {"BANK", bank}});
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 14000));
    for (const char* answer :
         {"walkPlaced", "badBridgeLeftAlone", "turned", "gatePlaced", "placingMode", "bridgePlaced"})
        EXPECT_EQ(group.value("guest", answer), "yes") << answer;
    EXPECT_EQ(group.value("guest", "joinedOnGuest"), "right");
    EXPECT_EQ(w.onTileMap(walk.x + 1, walk.y), ObjectTables::objectId("boardWalk"));
    EXPECT_EQ(w.onTileMap(walk.x, walk.y + 2), ObjectTables::objectId("driftwoodGatePlaced"));
    EXPECT_EQ(w.onTileMap(bank.x, bank.y), ObjectTables::objectId("plankBridge"));
    EXPECT_EQ(w.onTileStatusMap(bank.x, bank.y), 5);
    EXPECT_EQ(w.fencedOffMap(walk.x, walk.y + 2), 1) << "a gate blocks like a fence";
    for (const auto& [name, t] : {std::pair{"walk", walk},
                                  {"walk2", walk + ivec2(1, 0)},
                                  {"gate", walk + ivec2(0, 2)},
                                  {"bank", bank},
                                  {"span", bank + ivec2(2, 0)}})
        EXPECT_EQ(group.value("guest", name), tileText(t)) << name;
    EXPECT_EQ(group.value("guest", "locks"), "0");
    EXPECT_EQ(group.wait("guest"), 0);

    // The host's own view of its walk joins the guest's piece too.
    EXPECT_EQ(joinsRight([] { frame(); }, walk), "right");
    endSharedIsland();
}

} // namespace
} // namespace fm::test
