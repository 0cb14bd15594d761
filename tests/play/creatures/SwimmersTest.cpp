// The creatures that walk on land and swim in deep water: out in the sea by the dock a toad swims,
// and set down on the grass again it walks.
#include "CreatureStage.h"

#include "animals/AnimateAnimalAI.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "support/FaultWatch.h"
#include "support/IslandSpots.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// The rain walker, a toad at home on land and in water.
constexpr int kToad = 150;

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

} // namespace
} // namespace fm::test
