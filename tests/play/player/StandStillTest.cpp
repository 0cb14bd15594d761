// Host and guest stand still on open land while the host raises a building beside them: neither body
// moves for the next seven hundred frames, on its own peer, whatever the new walls and door round them.
#include "PlayerStage.h"

#include "../together/SharedIsland.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace fm::test {
namespace {

constexpr int kStillFrames = 700;
constexpr float kMostDrift = 0.2f;

ivec2 tileSetting(const std::string& name) {
    ivec2 t{-1};
    std::sscanf(peerSetting(name).c_str(), "%d %d", &t.x, &t.y);
    return t;
}

/// Sets the player down on a tile facing north, the camera behind it, with no key held.
void standOn(CharMovement& player, ivec2 tile) {
    const WorldManager& w = *WorldManager::instance();
    const vec3 at{2.0f * tile.x, static_cast<float>(w.heightMap(tile.x, tile.y)) + 0.2f, 2.0f * tile.y};
    player.object().setPosition(at);
    if (auto* body = player.MyRigidBody.get()) body->teleport(at);
    player.object().setEulerAngles({0, 0, 0});
    if (CameraController* camera = CameraController::control) {
        camera->object().setRotation(quat(1, 0, 0, 0));
        camera->moveToFollowing(false);
    }
}

float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

/// The guest stands on its tile until the host says the building is up, then stays still.
void runGuest(PeerChild& me) {
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    const ivec2 spot = tileSetting("GUEST");
    const WorldManager& w = *WorldManager::instance();
    standOn(player, spot);
    const vec3 probe{2.0f * spot.x, static_cast<float>(w.heightMap(spot.x, spot.y)) + 1, 2.0f * spot.y};
    const bool grounded = me.stepUntil(
        [&] {
            showChunksAt(probe);
            return Physics::raycast(probe, vec3(0, -1, 0), 10, player.jumpLayers);
        },
        900);
    standOn(player, spot);
    for (int i = 0; i < 60; ++i) me.step();
    const vec3 settled = player.object().position();
    me.report("standing", grounded ? "1" : "0");
    const ivec2 site = tileSetting("SITE");
    const int museum = ObjectTables::objectId("museum");
    const bool raised = me.stepUntil([&] { return w.onTileMap(site.x, site.y) == museum; }, 900);
    float most = 0;
    for (int i = 0; i < kStillFrames; ++i) {
        me.step();
        most = std::max(most, flatDistance(player.object().position(), settled));
    }
    me.report("drift", fmt::format("{} {}", raised ? 1 : 0, most));
    me.report("done");
}

TEST(StandStill, HostAndGuestBesideABuildingRaisedNextToThemStayPut) {
    FaultWatch faults;
    if (!peerRole().empty()) return playAsGuest(30, runGuest);
    ASSERT_TRUE(hostMainScene());
    // Level land with room for a building of three tiles and both players south of it.
    const ivec2 open = PlayerStage::landNear(GenerateMap::instance()->landmarks.startingDockPosition + ivec2(-8, 0), 6);
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    CharMovement& player = *sharer.localChar;
    const WorldManager& w = *WorldManager::instance();
    const ivec2 site = open + ivec2(-1, 2);
    const ivec2 hostSpot = open + ivec2(0, -3), guestSpot = open + ivec2(3, -3);
    PeerGroup group(frame);
    startGuest(group, {{"GUEST", guestSpot}, {"SITE", site}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "standing"); }, 6000));
    EXPECT_EQ(group.value("guest", "standing"), "1") << "the guest stood on shown ground";
    standOn(player, hostSpot);
    for (int i = 0; i < 60; ++i) group.round();
    const vec3 settled = player.object().position();

    const int museum = ObjectTables::objectId("museum");
    sharer.RpcPlaceMultiTiledObject(museum, site.x, site.y, 1);
    float most = 0;
    for (int i = 0; i < kStillFrames; ++i) {
        group.round();
        most = std::max(most, flatDistance(player.object().position(), settled));
    }
    EXPECT_EQ(w.onTileMap(site.x, site.y), museum);
    EXPECT_LT(most, kMostDrift) << "the host stays where it stood";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "done"); }, 3000));
    int raised = 0;
    float guestMost = 1e9f;
    std::sscanf(group.value("guest", "drift").c_str(), "%d %f", &raised, &guestMost);
    EXPECT_EQ(raised, 1) << "the building rose on the guest's island";
    EXPECT_LT(guestMost, kMostDrift) << "the guest stays where it stood";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
