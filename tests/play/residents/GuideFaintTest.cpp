// Fainting on the very first day: once the player is up again, the guide comes to its side and talks
// to it about looking after itself.
#include "../together/SharedIsland.h"
#include "ResidentStage.h"
#include "animals/combat/Damageable.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/status/StatusManager.h"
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

TEST(GuideFaint, OnTheFirstDayTheGuideComesToAFaintedPlayerAndTalksToIt) {
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    Network::spawn(NetworkNavMesh::nav->object());
    ASSERT_TRUE(runFor(300, [] { return localPlayer() != nullptr; }));
    const WorldManager& world = *WorldManager::instance();
    ASSERT_EQ(world.year * 1000 + world.month * 100 + world.week * 10 + world.day, 1111) << "the first day";
    CharMovement& player = *localPlayer();
    const vec3 dock = world.spawnPos;
    player.object().setPosition(dock + vec3(0, 1, 0));
    player.MyRigidBody->teleport(dock + vec3(0, 1, 0));
    NPCManager& roster = *NPCManager::manage;
    roster.moveInNPC(kGuide);
    roster.getMapAgentForNPC(kGuide)->currentPosition = dock + vec3(300, 0, 300);
    runFor(120, [] { return false; });

    StatusManager& status = *StatusManager::manage;
    status.connectedDamge->health = 0;
    ASSERT_TRUE(runFor(60, [&] { return status.dead; }));
    runFor(30, [] { return false; });
    EXPECT_FALSE(ConversationManager::IsConversationActive()) << "nobody comes while the player lies there";
    status.revive();
    ASSERT_TRUE(runFor(1200, [] { return ConversationManager::IsConversationActive(); })) << "the guide talks";
    const ConversationManager& runner = *ConversationManager::manage;
    // It waits a moment, as it comes up, before it speaks.
    ASSERT_TRUE(runFor(300, [&] { return runner.conversationToReadThrough != nullptr; }));
    EXPECT_EQ(runner.conversationToReadThrough->name, "GuideFirstDayFaint");
    NPCAI* guide = liveResident(kGuide);
    ASSERT_NE(guide, nullptr) << "it came in person";
    EXPECT_LT(glm::distance(guide->object().position(), player.object().position()), 5.f) << "at the player's side";
    EXPECT_TRUE(readThrough([] { frame(); }));
}

} // namespace
} // namespace fm::test
