// A guest showing a chest whose turn it does not know yet asks the host, and the chest turns the
// host's way once the answer is in; the host itself never asks.
#include "../together/SharedIsland.h"
#include "engine/math/Maths.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kChest = 680; // turns by the tile's rotation

/// A tile in the middle of the chunk the loader's viewer stands in: the guest shows it first.
ivec2 shownTile() {
    const ivec2 at = ChunkLoader::chunkOfPosition(ChunkLoader::instance()->object().position());
    return glm::clamp(at, ivec2(0), ivec2(WorldManager::mapSize - WorldManager::chunkSize)) + ivec2(5, 5);
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    startMainScene();
    ASSERT_TRUE(me.stepUntil(islandBuilt));
    Network::join("127.0.0.1", static_cast<std::uint16_t>(std::stoi(peerSetting("PORT"))));
    ASSERT_TRUE(me.stepUntil([] {
        auto* sharer = NetworkMapSharer::Instance;
        return sharer && sharer->isSpawned() && sharer->localChar;
    }));
    auto& world = *WorldManager::instance();
    const ivec2 t = shownTile();
    // The chunk has been asked for and answered, so nothing from the host overwrites the chest.
    ASSERT_TRUE(me.stepUntil([&] {
        return world.clientRequestedMap(t.x / 10, t.y / 10) && NetworkMapSharer::Instance->chunkRequested.empty();
    }));
    // The chest stands here on this peer, but its turn never reached it.
    world.onTileMap(t.x, t.y) = kChest;
    world.rotationMap(t.x, t.y) = 0;
    world.refreshTileObjectsOnChunksInUse(t.x, t.y);
    me.report("shown", world.findTileObjectInUse(t.x, t.y) ? "yes" : "no");
    ASSERT_TRUE(me.stepUntil([&] { return world.rotationMap(t.x, t.y) != 0; }));
    me.report("rotation", std::to_string(world.rotationMap(t.x, t.y)));
    TileObjectView* view = world.findTileObjectInUse(t.x, t.y);
    me.report("yaw", view ? std::to_string(static_cast<int>(std::lround(view->object().eulerAngles().y))) : "none");
    me.finish();
    endSharedIsland();
}

TEST(GuestRotation, AGuestAsksTheHostForATurnItDoesNotKnow) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostMainScene(600));
    auto& world = *WorldManager::instance();
    const ivec2 t = shownTile();
    world.onTileMap(t.x, t.y) = kChest;
    world.rotationMap(t.x, t.y) = 0;
    world.refreshTileObjectsOnChunksInUse(t.x, t.y);
    // The host's own grid is the truth: a zero there is not a question.
    frame();
    EXPECT_EQ(world.rotationMap(t.x, t.y), 0);
    world.rotationMap(t.x, t.y) = 3;

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 4000));
    EXPECT_EQ(group.value("guest", "shown"), "yes");
    EXPECT_EQ(group.value("guest", "rotation"), "3");
    EXPECT_EQ(group.value("guest", "yaw"), "180");
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
