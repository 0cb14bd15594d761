// A guest walks into what the host has put on the island, by the movement keys: a rock, a tree, a
// chest and a machine stop it as they stop the host's own player, and the host sees the guest's body
// stopped in the same place.
#include "PlayerStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/ChunkLoader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace fm::test {
namespace {

struct Kind {
    const char* key;
    float clearance; // the body's middle keeps at least this far from the thing's middle
};
// A full box is 1.7 units across, turned by the tile's yaw; a trunk 0.9.
constexpr Kind kKinds[] = {
    {"greyBoulder", 1.1f}, {"fenOak", 0.8f}, {"woodenChestPlaced", 1.1f}, {"sawTablePlaced", 1.1f}};

ivec2 tileSetting(const std::string& name) {
    ivec2 t{-1};
    std::sscanf(peerSetting(name).c_str(), "%d %d", &t.x, &t.y);
    return t;
}

/// The guest stands three tiles west of each thing and holds the key east, as a player walks up to it.
void runGuest(PeerChild& me) {
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    const WorldManager& w = *WorldManager::instance();
    for (const Kind& kind : kKinds) {
        const ivec2 tile = tileSetting(kind.key);
        const vec3 middle{2.0f * tile.x, 0, 2.0f * tile.y};
        const vec3 start{middle.x - 6, static_cast<float>(w.heightMap(tile.x - 3, tile.y)) + 1, middle.z};
        player.lockClientOnLoad();
        player.object().setPosition(start);
        if (auto* body = player.MyRigidBody.get()) body->teleport(start);
        // The ground and the thing are shown once the host's chunk has come and the views are round it.
        const bool shown = me.stepUntil(
            [&] {
                showChunksAt(start);
                return Physics::raycast(start + vec3(0, 1, 0), vec3(0, -1, 0), 10, player.jumpLayers) &&
                       w.findTileObjectInUse(tile.x, tile.y) != nullptr;
            },
            900);
        player.unlockClientOnLoad();
        // The chunk views ride on the camera rig: back on it, with the rig on the player, so that what
        // stands round the player stays shown while it walks.
        ChunkLoader* loader = ChunkLoader::instance();
        if (loader && loader->object().parent()) loader->object().setLocalPosition(vec3(0));
        if (CameraController* camera = CameraController::control) camera->moveToFollowing(false);
        if (loader) loader->forceInstantUpdateAtPos();
        const bool stays = me.stepUntil(
            [&] {
                return Physics::raycast(start + vec3(0, 1, 0), vec3(0, -1, 0), 10, player.jumpLayers) &&
                       w.findTileObjectInUse(tile.x, tile.y) != nullptr;
            },
            900);
        for (int i = 0; i < 30; ++i) me.step();
        float nearest = 100;
        Input::simulate("<Keyboard>/d", 1);
        for (int i = 0; i < 150; ++i) { // four tiles' walk at a stroll
            me.step();
            const vec3 p = player.object().position();
            nearest = std::min(nearest, glm::length(vec2(p.x - middle.x, p.z - middle.z)));
        }
        Input::simulate("<Keyboard>/d", 0);
        for (int i = 0; i < 20; ++i) me.step();
        const vec3 p = player.object().position();
        me.report(kind.key,
                  fmt::format("{} {} {} {}", shown && stays ? 1 : 0, nearest, p.x - middle.x, p.z - middle.z));
    }
    me.report("done");
}

TEST(GuestSolids, RocksTreesChestsAndMachinesStopAGuestAsTheyStopTheHost) {
    FaultWatch faults;
    if (!peerRole().empty()) return playAsGuest(120, runGuest);
    ASSERT_TRUE(hostMainScene());
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    WorldManager& w = *WorldManager::instance();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    // A row of open, level spots, one per kind, each with room to walk up to it from the west.
    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    ivec2 from = dock;
    std::vector<ivec2> tiles;
    for (const Kind& kind : kKinds) {
        const ivec2 tile = PlayerStage::nearestTile(from, 4, [&](ivec2 n, ivec2 centre) {
            const int h = w.heightMap(centre.x, centre.y);
            return h >= 1 && !w.waterMap(n.x, n.y) && w.heightMap(n.x, n.y) == h && w.onTileMap(n.x, n.y) == -1 &&
                   std::none_of(tiles.begin(), tiles.end(), [&](ivec2 t) {
                       return std::abs(t.x - centre.x) < 10 && std::abs(t.y - centre.y) < 10;
                   });
        });
        ASSERT_NE(tile, from) << kind.key;
        tiles.push_back(tile);
        sharer.RpcUpdateOnTileObject(ObjectTables::objectId(kind.key), tile.x, tile.y);
        if (const auto* rules = w.settingsOf(ObjectTables::objectId(kind.key)); rules && rules->growthStages > 1)
            sharer.RpcGiveOnTileStatus(rules->growthStages - 1, tile.x, tile.y);
        group.setSetting(kind.key, fmt::format("{} {}", tile.x, tile.y));
        from = tile;
    }
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "done"); }, 9000));
    const CharMovement* guestBody = nullptr;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.key);
        int shown = 0;
        float nearest = 0, x = 0, z = 0;
        std::sscanf(group.value("guest", kind.key).c_str(), "%d %f %f %f", &shown, &nearest, &x, &z);
        EXPECT_EQ(shown, 1) << "the guest was shown the thing";
        EXPECT_GT(nearest, kind.clearance) << "the guest kept out of it";
        if (std::string(kind.key) != "fenOak") {
            EXPECT_LT(x, 0.5f) << "and did not pass it";
        }
    }
    // The host's copy of the guest's body stands where the guest stopped by the last thing.
    for (const CharMovement* body : Scene::current().findObjectsOfType<CharMovement>())
        if (body != sharer.localChar) guestBody = body;
    ASSERT_NE(guestBody, nullptr);
    float shown = 0, nearest = 0, x = 0, z = 0;
    std::sscanf(group.value("guest", kKinds[3].key).c_str(), "%f %f %f %f", &shown, &nearest, &x, &z);
    const vec3 last{2.0f * tiles.back().x + x, 0, 2.0f * tiles.back().y + z};
    EXPECT_TRUE(group.runUntil(
        [&] {
            const vec3 p = guestBody->object().position();
            return glm::length(vec2(p.x - last.x, p.z - last.z)) < 0.5f;
        },
        120))
        << "the host shows the guest stopped there too";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
