// A resident standing still watches a player who passes in front of it: its head turns to the player
// and its eyes follow, and once the player has gone behind it the head lets go again. Far from the
// camera nothing is aimed at all.
#include "../together/SharedIsland.h"
#include "ResidentStage.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "residents/NPCManager.h"
#include "residents/live/stopNPCsPushing.h"
#include "residents/looks/NPCIk.h"
#include "residents/map/NPCMapAgent.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kGardener = 0;

bool watches(const NPCIk& ik, const CharMovement& player) {
    for (const Object* at = ik.wantToLookAt.get(); at; at = at->parent())
        if (at == &player.object()) return true;
    return false;
}

TEST(Watching, AResidentsHeadFollowsAPassingPlayerAndLetsGoBehindIt) {
    FaultWatch faults;
    const auto [host, live] = residentByTheDock(kGardener);
    ASSERT_TRUE(host && live);
    CharMovement& player = *host;
    NPCAI& gardener = *live;
    // It stands still, as a seated resident does, so that only the player moves: no wander, and no
    // turning round to wave at the player passing in front.
    setIdleTasksAside(gardener);
    gardener.get<stopNPCsPushing>()->stopSelf();
    wait(60);
    const NPCIk& ik = *gardener.get<NPCIk>();
    const vec3 at = gardener.object().position();
    vec3 ahead = gardener.object().forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    const vec3 side = glm::cross(ahead, vec3(0, 1, 0));

    // The player passes a few steps in front, from one side to the other.
    float strongest = 0;
    bool watched = false;
    for (float across = -3.f; across <= 3.f; across += 0.05f) {
        putPlayer(player, at + ahead * 3.f + side * across + vec3(0, 0.2f, 0));
        frame();
        watched = watched || watches(ik, player);
        strongest = std::max(strongest, ik.lookingAtWeight);
    }
    EXPECT_TRUE(watched) << "it notices the player";
    EXPECT_TRUE(runFor(240, [&] { return watches(ik, player) && ik.lookingAtWeight > 0.5f; }))
        << "its head turns to the player, weight " << ik.lookingAtWeight;
    EXPECT_LE(ik.lookingAtWeight, 1.f);

    // Behind it, the player is let go and the head comes back.
    putPlayer(player, at - ahead * 3.f + vec3(0, 0.2f, 0));
    EXPECT_TRUE(runFor(300, [&] { return !watches(ik, player) && ik.lookingAtWeight < 0.05f; }))
        << "it lets go, weight " << ik.lookingAtWeight;
    gardener.get<stopNPCsPushing>()->startSelf();
}

} // namespace
} // namespace fm::test
