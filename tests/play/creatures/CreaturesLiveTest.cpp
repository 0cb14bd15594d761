// The island's creatures by real play: once the host's navigation area is laid round the player,
// creatures of the biomes there come to life, stand on the mesh and wander; walking far away puts
// them back into their chunks, and coming back finds them where they were left.
#include "CreatureStage.h"

#include "animals/AnimalManager.h"
#include "animals/AnimateAnimalAI.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavAgent.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>

namespace fm::test {
namespace {

TEST(CreaturesLive, TheyComeToLifeRoundThePlayerAndWander) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    shareAlone(stage);
    runNavigationArea();
    Game& game = stage.game();
    ASSERT_TRUE(game.waitForUnseen([] { return liveCreatures().size() >= 10; }, 1800))
        << "alive: " << liveCreatures().size();
    // Each stands on the mesh with its agent running, a few seconds after it came to life.
    ASSERT_TRUE(game.waitForUnseen(
        [] {
            int placed = 0;
            for (AnimalAI* a : liveCreatures()) placed += a->agentRunning() && a->myAgent->onMesh();
            return placed >= 10;
        },
        600));
    std::map<AnimalAI*, vec3> before;
    for (AnimalAI* a : liveCreatures()) before[a] = a->object().position();
    game.stepUnseen(900);
    int moved = 0, stayed = 0;
    for (auto& [a, at] : before) {
        if (!a->isSpawned()) continue;
        const vec3 d = a->object().position() - at;
        (d.x * d.x + d.z * d.z > 1 ? moved : stayed)++;
    }
    EXPECT_GT(moved, stayed) << "moved " << moved << " stayed " << stayed;
    EXPECT_TRUE(game.screenshot("creatures_round_the_dock")) << kindsText(liveCreatures());

    // A close look at one of them, with the player a few steps off.
    AnimalAI* nearest = nullptr;
    float best = 1e9f;
    for (AnimalAI* a : liveCreatures()) {
        if (a->waterOnly) continue;
        const float d = glm::distance(a->object().position(), stage.player().object().position());
        if (d < best) best = d, nearest = a;
    }
    ASSERT_TRUE(nearest);
    const ivec2 tile = WorldManager::tileOf(nearest->object().position() + vec3(-5, 0, -5));
    ASSERT_TRUE(stage.placeOnTile(PlayerStage::landNear(tile)));
    game.step(30);
    EXPECT_TRUE(game.screenshot(fmt::format("creature_close_{}", nearest->animalName)));
}

} // namespace
} // namespace fm::test
