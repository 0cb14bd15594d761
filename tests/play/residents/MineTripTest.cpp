// A trip down the mine hands the residents about the player back to their off-scene selves where they
// stood; none comes to life below ground, however near its off-scene self is; on the way back up the
// resident comes to life again where it was.
#include "ResidentStage.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"

#include <gtest/gtest.h>

#include <optional>

namespace fm::test {
namespace {

constexpr int kGuide = 6;

float flat(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

bool underGround() { return RealWorldTimeLight::time->underGround.get(); }

TEST(MineTrip, HandsTheResidentsBackGoingDownAndBringsThemAgainComingUp) {
    FaultWatch faults;
    ASSERT_TRUE(hostByTheDock());
    NPCAI* live = bringToLife(kGuide, dock());
    ASSERT_TRUE(live);
    NPCMapAgent& agent = *NPCManager::manage->getMapAgentForNPC(kGuide);
    const std::uint32_t before = live->netId();

    // Down, as the lift sends it: the body is followed until it goes, and its off-scene self is read
    // the moment it takes over (from then on it walks on to its day's places, as it would unseen).
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    sharer.RpcMoveUnderGround();
    vec3 lastSeen = live->object().position();
    std::optional<vec3> handedBackAt;
    ASSERT_TRUE(runFor(3600, [&] {
        if (NPCAI* body = liveResident(kGuide))
            lastSeen = body->object().position();
        else if (!handedBackAt)
            handedBackAt = agent.currentPosition;
        return underGround();
    })) << "the mine comes";
    wait(30);
    EXPECT_EQ(liveResident(kGuide), nullptr) << "handed back as the mine came";
    ASSERT_TRUE(handedBackAt) << "handed back";
    EXPECT_LT(flat(*handedBackAt, lastSeen), 1.5f) << "its off-scene self starts where it stood";

    // Below, its off-scene self stands by the dock all the while, and still nobody comes to life.
    agent.currentPosition = dock();
    bool cameAlive = false;
    runFor(600, [&] {
        cameAlive = cameAlive || liveResident(kGuide) != nullptr;
        return false;
    });
    EXPECT_FALSE(cameAlive) << "no resident lives below ground";

    // Up again: it comes to life where its off-scene self is, as a new body.
    const vec3 waiting = agent.currentPosition;
    // (The way up a fainted player takes, which needs no lift standing on the island.)
    sharer.stopRoutines("moveDownMines");
    sharer.startRoutine(sharer.moveAboveGroundOnSinglePlayerDeath(), "upAgain");
    ASSERT_TRUE(runFor(3600, [&] { return !underGround() && !sharer.tripUnderWay; })) << "the island comes back";
    ASSERT_TRUE(runFor(900, [] { return liveResident(kGuide) && liveResident(kGuide)->agentReady(); }))
        << "the guide comes to life again";
    NPCAI& again = *liveResident(kGuide);
    EXPECT_NE(again.netId(), before);
    EXPECT_LT(flat(again.object().position(), waiting), 6.f) << "where it was";
}

} // namespace
} // namespace fm::test
