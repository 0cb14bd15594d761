// A resident asked to follow keeps up with its player as the player walks off by real input, stops
// beside it, can be talked to by that player only, and goes back to its own day when told to stop.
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

namespace fm::test {
namespace {

constexpr int kGuide = 6;

bool runFor(int frames, const std::function<bool()>& done) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

TEST(Follower, KeepsUpWithItsPlayerStopsBesideItAndTalksOnlyToItsPlayer) {
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    Network::spawn(NetworkNavMesh::nav->object());
    ASSERT_TRUE(runFor(300, [] { return localPlayer() != nullptr; }));
    CharMovement& player = *localPlayer();
    const vec3 dock = WorldManager::instance()->spawnPos;
    player.object().setPosition(dock + vec3(0, 1, 0));
    player.MyRigidBody->teleport(dock + vec3(0, 1, 0));
    NPCManager& roster = *NPCManager::manage;
    roster.moveInNPC(kGuide);
    roster.getMapAgentForNPC(kGuide)->currentPosition = dock;
    ASSERT_TRUE(runFor(900, [] { return liveResident(kGuide) && liveResident(kGuide)->agentReady(); }));
    NPCAI& guide = *liveResident(kGuide);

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

} // namespace
} // namespace fm::test
