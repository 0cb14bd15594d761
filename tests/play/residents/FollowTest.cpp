// A resident asked to follow keeps up with its player as the player walks off by real input, stops
// beside it, can be talked to by that player only, and goes back to its own day when told to stop.
// It swims after its player at a swimmer's pace, and when the player goes far beyond the walkable area
// round it, it follows off scene and comes to life again still following once it catches up.
#include "../together/SharedIsland.h"
#include "ResidentStage.h"
#include "engine/navigation/Navigation.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "presentation/camera/CameraController.h"
#include "residents/NPCManager.h"
#include "residents/map/NPCMapAgent.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace fm::test {
namespace {

constexpr int kGuide = 6;

float flat(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

/// A beach and a point of the walkable sea a few tiles out from it, that a swimmer on the mesh can
/// reach from the beach, nearest `from`; or nothing.
std::optional<std::pair<vec3, vec3>> beachAndSea(vec3 from) {
    const WorldManager& world = *WorldManager::instance();
    const int water = NavAreas::byName("Water");
    const auto sea = [&](ivec2 t) {
        return WorldManager::isPositionOnMap(t.x, t.y) && world.waterMap(t.x, t.y) && world.heightMap(t.x, t.y) < 0;
    };
    const ivec2 centre(int(from.x / 2), int(from.z / 2));
    for (int r = 1; r < 60; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                const ivec2 t = centre + ivec2(dx, dy);
                if (!WorldManager::isPositionOnMap(t.x, t.y) || sea(t) || world.heightMap(t.x, t.y) != 0) continue;
                for (const ivec2 out : {ivec2(1, 0), ivec2(-1, 0), ivec2(0, 1), ivec2(0, -1)}) {
                    const ivec2 s = t + out * 4;
                    if (!sea(t + out) || !sea(s) || !sea(s + ivec2(out.y, out.x)) || !sea(s - ivec2(out.y, out.x)))
                        continue;
                    vec3 beach, swim;
                    if (!Navigation::nearestPoint(vec3(2.f * t.x, 0, 2.f * t.y), 1.f, beach) ||
                        !Navigation::nearestPoint(vec3(2.f * s.x, 0, 2.f * s.y), 1.f, swim) ||
                        Navigation::areaAt(swim) != water)
                        continue;
                    if (Navigation::path(beach, swim).status == NavPathStatus::Complete) return std::pair{beach, swim};
                }
            }
    return std::nullopt;
}

TEST(Follower, KeepsUpWithItsPlayerStopsBesideItAndTalksOnlyToItsPlayer) {
    FaultWatch faults;
    const auto [host, live] = residentByTheDock(kGuide);
    ASSERT_TRUE(host && live);
    CharMovement& player = *host;
    NPCAI& guide = *live;

    // The follow command, as the hang-out answer sends it; another player's id is refused.
    player.CmdNPCStartFollow(guide.netId(), player.netId() + 1000);
    EXPECT_EQ(guide.followingNetId.get(), 0u) << "a resident follows only the player who asks";
    player.CmdNPCStartFollow(guide.netId(), player.netId());
    ASSERT_EQ(guide.followingNetId.get(), player.netId());
    EXPECT_EQ(player.followedBy, kGuide);
    EXPECT_FLOAT_EQ(guide.myAgent->speed, guide.baseSpeed * 2.8f);
    EXPECT_FALSE(guide.IsValidConversationTargetForAnyPlayer()) << "no one else may talk to a follower";
    EXPECT_TRUE(guide.canBeTalkedToFollowing());

    // The player walks away on land; the follower keeps up and stops beside it.
    const vec3 start = player.object().position();
    vec3 walkTo = guide.getSureRandomPos();
    for (int tries = 0; tries < 10 && glm::distance(walkTo, start) < 8.f; ++tries) walkTo = guide.getSureRandomPos();
    // Forward is where the camera looks: it is turned toward that point, which the resident can reach,
    // and the player walks there and no further.
    const auto flat = [](vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); };
    Object& camera = CameraController::control->object();
    Input::simulate("<Keyboard>/w", 1);
    runFor(240, [&] {
        const vec3 at = player.object().position();
        camera.setRotation(math::lookRotation(glm::normalize(vec3(walkTo.x - at.x, 0, walkTo.z - at.z))));
        return flat(at, walkTo) < 1.5f;
    });
    Input::simulate("<Keyboard>/w", 0);
    const vec3 reached = player.object().position();
    EXPECT_GT(glm::distance(reached, start), 3.f) << "the player walked";
    EXPECT_TRUE(runFor(600, [&] {
        return glm::distance(guide.object().position(), player.object().position()) < 4.5f;
    })) << "the follower keeps up";

    player.CmdNPCStartFollow(guide.netId(), 0);
    EXPECT_EQ(guide.followingNetId.get(), 0u);
    EXPECT_EQ(player.followedBy, -1);
    EXPECT_FLOAT_EQ(guide.myAgent->speed, float(guide.baseSpeed));
    EXPECT_TRUE(guide.IsValidConversationTargetForAnyPlayer());
}

TEST(Follower, SwimsAfterItsPlayerAndFollowsOffSceneBeyondTheArea) {
    FaultWatch faults;
    const auto [host, live] = residentByTheDock(kGuide);
    ASSERT_TRUE(host && live);
    CharMovement& player = *host;
    player.CmdNPCStartFollow(live->netId(), player.netId());
    ASSERT_EQ(live->followingNetId.get(), player.netId());
    NPCAI& guide = *live;

    // Into the sea from a beach: it swims after the player, at a swimmer's pace.
    const auto shore = beachAndSea(dock());
    ASSERT_TRUE(shore) << "a beach and walkable sea near the dock";
    const auto [beach, sea] = *shore;
    putPlayer(player, beach + vec3(0, 1, 0));
    guide.myAgent->warp(beach);
    guide.object().setPosition(beach);
    wait(60);
    putPlayer(player, sea + vec3(0, 0.5f, 0));
    ASSERT_TRUE(runFor(900, [&] { return guide.inWater; })) << "it goes into the water after the player";
    EXPECT_FLOAT_EQ(guide.myAgent->speed, guide.baseSpeed / 1.5f);
    EXPECT_TRUE(runFor(900, [&] { return flat(guide.object().position(), player.object().position()) < 4.5f; }))
        << "it swims up to the player, " << flat(guide.object().position(), player.object().position()) << " off";

    // Far beyond the area: handed back, its off-scene self goes after the player, and once it is near
    // enough it is alive again, still following.
    const auto far = farLand(dock(), 130.f);
    ASSERT_TRUE(far) << "dry land far off";
    putPlayer(player, *far + vec3(0, 1, 0));
    ASSERT_TRUE(runFor(600, [] { return liveResident(kGuide) == nullptr; })) << "it is handed back";
    NPCMapAgent& agent = *NPCManager::manage->getMapAgentForNPC(kGuide);
    EXPECT_EQ(agent.getFollowingId(), player.netId()) << "it keeps following off scene";
    ASSERT_TRUE(runFor(6000, [] { return liveResident(kGuide) && liveResident(kGuide)->agentReady(); }))
        << "it catches up and comes to life, " << flat(agent.currentPosition, player.object().position()) << " off";
    NPCAI& again = *liveResident(kGuide);
    EXPECT_EQ(again.followingNetId.get(), player.netId()) << "still following";
    // It heads for the player again (the point just behind it), wherever the ground lets it come.
    EXPECT_TRUE(runFor(120, [&] { return flat(again.myAgent->destination(), player.object().position()) < 2.5f; }))
        << "and makes for the player";
    EXPECT_FALSE(again.IsValidConversationTargetForAnyPlayer()) << "others still cannot talk to it";
}

} // namespace
} // namespace fm::test
