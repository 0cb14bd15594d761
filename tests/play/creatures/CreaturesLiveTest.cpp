// The island's creatures by real play: once the host's navigation area is laid round the player,
// creatures of the biomes there come to life, 40 to 80 of them, stand on the mesh and wander; walking far away puts
// them back into their chunks, and coming back finds them where they were left.
#include "CreatureStage.h"

#include "animals/AnimalManager.h"
#include "animals/AnimateAnimalAI.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavAgent.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/IslandSpots.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>

namespace fm::test {
namespace {

TEST(CreaturesLive, TheyComeToLifeRoundThePlayerAndWander) {
    FaultWatch faults;
    CreatureIsland island(true);
    ASSERT_TRUE(island.ready());
    PlayerStage& stage = island.stage;
    Game& game = island.game();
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
    // A player's area is lively without being crowded: 40 to 80 creatures round one player.
    EXPECT_GE(liveCreatures().size(), 40u);
    EXPECT_LE(liveCreatures().size(), 80u);
    int moved = 0, stayed = 0;
    for (auto& [a, at] : before) {
        if (!a->isSpawned()) continue;
        const vec3 d = a->object().position() - at;
        (d.x * d.x + d.z * d.z > 1 ? moved : stayed)++;
    }
    EXPECT_GT(moved, stayed) << "moved " << moved << " stayed " << stayed;

    // A close look at one of them on the ground, held where it stands, with the player a few steps south.
    AnimalAI* nearest = nullptr;
    float best = 1e9f;
    for (AnimalAI* a : liveCreatures()) {
        if (a->waterOnly || a->flyingAnimal || a->isDead() || !a->agentRunning()) continue;
        const float d = glm::distance(a->object().position(), stage.player().object().position());
        if (d < best) best = d, nearest = a;
    }
    ASSERT_TRUE(nearest);
    nearest->isSkiddish = false;
    nearest->holdStill(true);
    const ivec2 tile = WorldManager::tileOf(nearest->object().position()) + ivec2(0, -3);
    ASSERT_TRUE(stage.placeOnTile(PlayerStage::landNear(tile)));
    game.step(30);
    EXPECT_TRUE(game.screenshot(fmt::format("creature_close_{}", nearest->animalName)));
    nearest->holdStill(false);

    // Into other biomes: each has creatures of its own, looked at in a picture.
    const GenerateMap& map = *GenerateMap::instance();
    const WorldManager& world = *WorldManager::instance();
    // The player stands where nothing rises between it and the camera behind, so no tree hides it.
    const auto clearView = [&](ivec2 t) {
        for (int dy = 0; dy <= 5; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const ivec2 n = t + ivec2(dx, -dy);
                if (!WorldManager::isPositionOnMap(n.x, n.y) || world.onTileMap(n.x, n.y) != -1 ||
                    world.waterMap(n.x, n.y))
                    return false;
            }
        return true;
    };
    for (auto [biome, name] : {std::pair{int(GenerateMap::Bushland), "bushland"},
                               {int(GenerateMap::Tropical), "tropical"},
                               {int(GenerateMap::PineForest), "pine_forest"},
                               {int(GenerateMap::Plains), "plains"},
                               {int(GenerateMap::Desert), "desert"},
                               {int(GenerateMap::BillabongBank), "billabong"}}) {
        const auto spot = nearestWhere(WorldManager::tileOf(stage.player().object().position()), 400, [&](ivec2 t) {
            return WorldManager::isPositionOnMap(t.x, t.y) && world.heightMap(t.x, t.y) >= 1 &&
                   !world.waterMap(t.x, t.y) && map.checkBiomType(t.x, t.y) == biome && clearView(t);
        });
        if (!spot) continue;
        ASSERT_TRUE(stage.placeOnTile(*spot));
        const vec3 at = stage.player().object().position();
        EXPECT_TRUE(game.waitForUnseen([&] { return creaturesNear(at, 30).size() >= 2; }, 1200)) << name;
        // The picture is taken a few steps from the nearest creature on land, so that it shows in the frame.
        AnimalAI* subject = nullptr;
        float nearestLand = 1e9f;
        for (AnimalAI* a : creaturesNear(at, 30)) {
            const float d = glm::distance(a->object().position(), at);
            if (!a->waterOnly && !a->flyingAnimal && a->animalId != 2 && d < nearestLand) nearestLand = d, subject = a;
        }
        if (subject) {
            subject->isSkiddish = false;
            // A few steps south of it, with nothing standing between the player and the creature either.
            const ivec2 creature = WorldManager::tileOf(subject->object().position());
            const auto clearTo = [&](ivec2 t) {
                for (int y = t.y + 1; y < creature.y; ++y)
                    if (world.onTileMap(t.x, y) != -1) return false;
                return clearView(t);
            };
            const auto by = nearestWhere(creature + ivec2(0, -3), 4, clearTo);
            ASSERT_TRUE(stage.placeOnTile(by ? *by : PlayerStage::landNear(creature + ivec2(0, -3))));
        }
        game.step(60);
        EXPECT_TRUE(game.screenshot(fmt::format("creatures_in_{}", name))) << kindsText(creaturesNear(at, 30));
    }
}

} // namespace
} // namespace fm::test

namespace fm::test {
namespace {

struct Left {
    int code;
    vec3 at;
};

TEST(CreaturesLive, WalkingAwayPutsThemInTheirChunksAndComingBackFindsThemThere) {
    FaultWatch faults;
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    PlayerStage& stage = island.stage;
    Game& game = island.game();
    const vec3 home = stage.player().object().position();
    ASSERT_TRUE(game.waitFor([&] { return creaturesNear(home, 50).size() >= 8; }, 1800));
    game.step(120);

    // Far away across the island: the area round the dock is let go and its creatures wait in their chunks.
    const ivec2 dock = WorldManager::tileOf(home);
    const ivec2 far = PlayerStage::landNear(ivec2(dock.x < 500 ? dock.x + 250 : dock.x - 250, dock.y));
    ASSERT_TRUE(stage.placeOnTile(far));
    ASSERT_TRUE(game.waitFor([&] { return creaturesNear(home, 50).empty(); }, 1800))
        << creaturesNear(home, 50).size() << " still live by the dock";
    std::vector<Left> left;
    const int size = WorldManager::chunkSize;
    for (const AnimalChunk& chunk : AnimalManager::manage->loadedChunks)
        for (const AnimalsSaved& a : chunk.thisChunk) {
            const vec3 at(a.xPos * 2.0f, 0, a.yPos * 2.0f);
            if (glm::distance(vec2(at.x, at.z), vec2(home.x, home.z)) < 40) left.push_back({a.animalId, at});
        }
    (void)size;
    ASSERT_GE(left.size(), 4u);

    // Back again: each comes back to life where it was left.
    ASSERT_TRUE(stage.placeOnTile(dock));
    ASSERT_TRUE(game.waitFor([&] { return creaturesNear(home, 40).size() >= left.size(); }, 1800));
    int found = 0;
    for (const Left& l : left)
        for (AnimalAI* a : creaturesNear(l.at, 6))
            if (a->creatureCode() == l.code) {
                ++found;
                break;
            }
    EXPECT_GE(found, static_cast<int>(left.size()) * 9 / 10) << found << " of " << left.size();
}

} // namespace
} // namespace fm::test
