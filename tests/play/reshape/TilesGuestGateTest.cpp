// A guest opens the host's gate by real input: its own view swings the leaf open once the host has
// answered, and the host's view of the same gate stands open too.
#include "ReshapeStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/OnOffTile.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/ChunkLoader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {
namespace {

// Null while the tile has no view in use, or when the object there has no OnOffTile, so callers
// can poll it until the gate appears.
OnOffTile* gateView(ivec2 t) {
    TileObjectView* view = WorldManager::instance()->findTileObjectInUse(t.x, t.y);
    return view ? view->object().get<OnOffTile>() : nullptr;
}

// A leaf still swinging, or a gate with no view yet, counts as not open; false alone therefore
// does not prove the gate is shut.
bool standsOpen(ivec2 t) {
    OnOffTile* onOff = gateView(t);
    return onOff && std::abs(onOff->leafYaw() - OnOffTile::kOpenYaw) < 0.01f;
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 gate = settingTile("GATE");

    ASSERT_TRUE(standWestOf(frame, player, gate));
    chunkHere(me, gate);
    // The view is waited for first, because standsOpen is also false for a missing view and would
    // pass as shut.
    me.report("shownShut", yes(me.stepUntil([&] { return gateView(gate) != nullptr; }, 600) && !standsOpen(gate)));
    Input::simulate("<Keyboard>/f", 1);
    // The key stays down until this peer's status map reads 1 or 300 steps pass, and is let go
    // either way.
    const bool opened = me.stepUntil([&] { return w.onTileStatusMap(gate.x, gate.y) == 1; }, 300);
    Input::simulate("<Keyboard>/f", 0);
    me.report("opened", yes(opened));
    // The status changes before the leaf finishes its swing, so the pose gets its own wait.
    me.report("swungOpen", yes(me.stepUntil([&] { return standsOpen(gate); }, 120)));
}

TEST(TilesGuestGate, AGuestOpensTheHostsGateAndBothPeersShowItOpen) {
    FaultWatch faults;
    // Both peers enter this test; the guest plays runGuest here and returns, leaving the rest to
    // the host.
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    auto& w = *WorldManager::instance();
    auto& sharer = *NetworkMapSharer::Instance;
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    // The box reaches two tiles west and east of the gate and one north and south, which leaves
    // the guest room to stand on its west side.
    const ivec2 gate = findTile(dock + ivec2(6, 6), [](ivec2 t) { return openBox(t - ivec2(2, 1), 5, 3); });
    ASSERT_NE(gate, ivec2(-1));
    w.rotationMap(gate.x, gate.y) = 2;
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("bambooGatePlaced"), gate.x, gate.y);
    for (int i = 0; i < 3; ++i) frame();

    PeerGroup group(frame);
    startGuest(group, {{"GATE", gate}});
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 9000));
    for (const char* answer : {"shownShut", "opened", "swungOpen"})
        EXPECT_EQ(group.value("guest", answer), "yes") << answer;
    EXPECT_EQ(group.wait("guest"), 0);
    EXPECT_EQ(w.onTileStatusMap(gate.x, gate.y), 1);

    // The host shows the gate open too (its chunk views are brought round the gate: it has no camera).
    if (ChunkLoader* loader = ChunkLoader::instance()) {
        // A tile is two world units wide and height is not scaled: tile (10, 7) at height 1 gives
        // (20, 1, 14).
        loader->object().setPosition(
            vec3(2.0f * gate.x, static_cast<float>(w.heightMap(gate.x, gate.y)), 2.0f * gate.y));
        loader->forceInstantUpdateAtPos();
    }
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(standsOpen(gate));
    endSharedIsland();
}

} // namespace
} // namespace fm::test
