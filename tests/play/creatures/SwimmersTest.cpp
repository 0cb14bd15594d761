// How creatures carry themselves over water and through the air. The creatures that walk on land and
// swim in deep water: out in the sea by the dock a toad swims, and set down on the grass again it
// walks. A flier takes to the air to travel and lands to dawdle.
#include "CreatureStage.h"

#include "animals/AnimateAnimalAI.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "support/FaultWatch.h"
#include "support/IslandSpots.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

namespace fm::test {
namespace {

/// The rain walker, a toad at home on land and in water; and the island's common flier.
constexpr int kToad = 150, kFlier = 80;

TEST(Swimmers, AToadSwimsInDeepWaterAndWalksOnLand) {
    FaultWatch faults;
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    Game& game = island.game();
    const WorldManager& world = *WorldManager::instance();
    const ivec2 dock = CreatureIsland::dockGrass();
    ASSERT_NE(dock, ivec2(-1));
    const auto sea = nearestWhere(dock, 30, [&](ivec2 t) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!WorldManager::isPositionOnMap(t.x + dx, t.y + dy) || !world.waterMap(t.x + dx, t.y + dy) ||
                    world.heightMap(t.x + dx, t.y + dy) >= 0)
                    return false;
        return true;
    });
    ASSERT_TRUE(sea) << "no deep water by the dock";
    AnimalAI* made = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kToad, sea->x, sea->y);
    ASSERT_TRUE(made && made->myAnimation && made->myAnimation->myAnim);
    AnimalAI& toad = *made;
    AnimateAnimalAI& looks = *toad.myAnimation;
    ASSERT_TRUE(looks.canSwimAndWalk);
    // It keeps still where it is put: no wandering off to the shore.
    toad.minWaitTime = toad.maxWaitTime = 1e6f;
    toad.isSkiddish = false;
    ASSERT_TRUE(game.waitForUnseen([&] { return toad.agentRunning(); }, 600));
    toad.myAgent->resetPath();
    EXPECT_TRUE(game.waitForUnseen([&] { return looks.myAnim->currentState(0) == "Swim"; }, 300))
        << "in the sea it " << looks.myAnim->currentState(0);
    EXPECT_TRUE(looks.swimming());

    const vec3 grass(2.0f * dock.x, static_cast<float>(world.heightMap(dock.x, dock.y)), 2.0f * dock.y);
    toad.myAgent->warp(grass);
    toad.object().setPosition(grass);
    EXPECT_TRUE(game.waitForUnseen([&] { return looks.myAnim->currentState(0) == "Move"; }, 300))
        << "on the grass it " << looks.myAnim->currentState(0);
    EXPECT_FALSE(looks.swimming());
}

TEST(Swimmers, AFlierTakesToTheAirToTravelAndLandsToDawdle) {
    FaultWatch faults;
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    Game& game = island.game();
    AnimalAI* made = island.spawnByTheDock(kFlier);
    ASSERT_TRUE(made && made->flyingAnimal && made->myAnimation);
    AnimalAI& bird = *made;
    const AnimateAnimalAI& looks = *bird.myAnimation;
    ASSERT_GT(looks.cruisingHeight, 1.0f);
    bird.isSkiddish = false;
    bird.minWaitTime = bird.maxWaitTime = 1e6f;
    ASSERT_TRUE(game.waitForUnseen([&] { return bird.agentRunning(); }, 600));
    game.stepUnseen(30);
    // A long way off: it travels there on the wing.
    vec3 far;
    const vec3 from = bird.object().position();
    bool found = false;
    for (int turn = 0; turn < 8 && !found; ++turn) {
        const float a = glm::radians(45.0f * turn);
        found = Navigation::nearestPoint(from + 40.0f * vec3(std::cos(a), 0, std::sin(a)), 3, far,
                                         bird.myAgent->areaMask) &&
                glm::distance(far, from) > 30;
    }
    ASSERT_TRUE(found) << "no mesh far from the flier";
    ASSERT_TRUE(bird.myAgent->setDestination(far));
    EXPECT_TRUE(game.waitForUnseen([&] { return looks.flyingHeight() > looks.cruisingHeight * 0.7f; }, 300))
        << "it travels at " << looks.flyingHeight();
    // There, it settles and lands.
    EXPECT_TRUE(game.waitForUnseen([&] { return bird.checkIfHasArrivedAtDestination(); }, 1200));
    EXPECT_TRUE(game.waitForUnseen([&] { return looks.flyingHeight() < 0.2f; }, 300))
        << "it hovers at " << looks.flyingHeight();
}

} // namespace
} // namespace fm::test
