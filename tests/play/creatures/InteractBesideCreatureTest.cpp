// Pressing Interact with a wild creature standing between the player and a resident: the press
// reaches the resident behind it. A wild creature has nothing to do with the button, so it neither
// takes the press nor blocks the look ahead.
#include "../residents/ResidentStage.h"
#include "CreatureStage.h"
#include "animals/AnimalAI.h"
#include "engine/navigation/NavAgent.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kGuide = 6;
/// The bushland herd: a plain grazer with no interaction of its own.
constexpr int kHerd = 4;

TEST(InteractBesideCreature, AResidentBehindAWildCreatureIsTalkedTo) {
    FaultWatch faults;
    const auto [host, live] = residentByTheDock(kGuide);
    ASSERT_TRUE(host && live);
    CharMovement& player = *host;
    NPCAI& guide = *live;
    setIdleTasksAside(guide);
    guide.myAgent->isStopped = true;
    standFacing(player, guide, 2.6f);
    wait(5);

    // The creature stands right in the line from the player to the resident, calm and still.
    vec3 between = (player.object().position() + guide.object().position()) * 0.5f;
    between.y = guide.object().position().y;
    AnimalAI* creature = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kHerd, static_cast<int>(std::lround(between.x / 2)),
                                                                  static_cast<int>(std::lround(between.z / 2)));
    ASSERT_TRUE(creature);
    creature->myEnemies = 0;
    creature->holdStill(true);
    ASSERT_TRUE(creature->myAgent->warp(between));
    creature->object().setPosition(between);
    wait(5);
    vec3 toCreature = creature->object().position() - player.object().position();
    toCreature.y = 0;
    ASSERT_LT(glm::length(toCreature), 2.f) << "the creature stands in front of the player";

    pressInteract([] { frame(); });
    ASSERT_TRUE(ConversationManager::IsConversationActive()) << "the press reached past the creature";
    EXPECT_EQ(ConversationManager::manage->lastConversationTarget.get(), &guide);
    EXPECT_TRUE(creature->isSpawned() && !creature->isDead()) << "the creature was not struck or taken";
    readThrough([] { frame(); });
}

} // namespace
} // namespace fm::test
