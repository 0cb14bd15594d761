// Creatures that keep to their places and stay through nights and saves. A den dweller that strays
// is called back to where its life began, and one taken again from the pool keeps to its new start.
// A penned grazer and an alpha live through a save, quit and load; far away, a night keeps only the
// penned and the alpha records of a chunk, and counts the alpha's days down in the list the end-of-day
// save keeps.
#include "../saves/SaveStage.cpp"
#include "CreatureStage.h"

#include "animals/AnimalAILookForFood.h"
#include "animals/AnimalManager.h"
#include "animals/AnimalPrefersArea.h"
#include "animals/SaveAlphaAnimal.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/platform/Platform.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

namespace fm::test {
namespace {

constexpr int kGrazer = 40, kDenDweller = 60, kAlpha = 240;

float flat(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

/// A walkable land tile near `from` whose chunk players are near.
ivec2 landNear(ivec2 from) {
    const WorldManager& world = *WorldManager::instance();
    for (int r = 2; r < 30; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const ivec2 t = from + ivec2(dx, dy);
                if (!WorldManager::isPositionOnMap(t.x, t.y) || world.waterMap(t.x, t.y)) continue;
                if (world.heightMap(t.x, t.y) > 0 && AnimalManager::checkIfTileIsWalkable(t.x, t.y)) return t;
            }
    return ivec2(-1);
}

/// A land tile of a chunk no player is near.
ivec2 farLand(ivec2 from) {
    const WorldManager& world = *WorldManager::instance();
    NetworkNavMesh& nav = *NetworkNavMesh::nav;
    for (int y = 5; y < WorldManager::mapSize - 5; y += 7)
        for (int x = 5; x < WorldManager::mapSize - 5; x += 7) {
            if (std::abs(x - from.x) + std::abs(y - from.y) < 150) continue;
            if (world.heightMap(x, y) > 0 && !world.waterMap(x, y) && nav.doesPositionNeedNavChunk(x, y) &&
                nav.doesPositionNeedNavChunk(x + 1, y))
                return {x, y};
        }
    return ivec2(-1);
}

void fenceOff(ivec2 centre, int reach) {
    WorldManager& world = *WorldManager::instance();
    for (int y = centre.y - reach; y <= centre.y + reach; ++y)
        for (int x = centre.x - reach; x <= centre.x + reach; ++x)
            if (WorldManager::isPositionOnMap(x, y)) world.fencedOffMap(x, y) = 7;
}

const AnimalChunk* chunkOf(ivec2 tile) {
    const int size = WorldManager::chunkSize;
    for (const AnimalChunk& c : AnimalManager::manage->loadedChunks)
        if (c.chunkX == tile.x / size * size && c.chunkY == tile.y / size * size) return &c;
    return nullptr;
}

int recordsAt(const AnimalChunk& chunk, int code, ivec2 tile, int days = -1) {
    int n = 0;
    for (const AnimalsSaved& a : chunk.thisChunk)
        if (a.animalId / 10 == code / 10 && a.xPos == tile.x && a.yPos == tile.y &&
            (days < 0 || a.daysRemaining == days))
            ++n;
    return n;
}

int livingOfKindNear(int code, vec3 at, float reach) {
    int n = 0;
    for (AnimalAI* a : creaturesNear(at, reach))
        if (a->animalId == code / 10 && !a->isDead()) ++n;
    return n;
}

ivec2 playerTile() { return WorldManager::tileOf(NetworkMapSharer::Instance->localChar->object().position()); }

TEST(KeptCreatures, AStrayingDenDwellerIsCalledBackToWhereThisLifeBegan) {
    FaultWatch faults;
    TempFolder home;
    Game game({.home = home.path()});
    ASSERT_TRUE(startNewIsland(game, "Moss"));
    runNavigationArea();
    const ivec2 first = landNear(playerTile() + ivec2(6, 0));
    ASSERT_NE(first, ivec2(-1));
    AnimalAI* made = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kDenDweller, first.x, first.y);
    ASSERT_TRUE(made && made->prefersArea);
    AnimalAI& hound = *made;
    AnimalPrefersArea& keep = *hound.prefersArea;
    ASSERT_TRUE(keep.prefersSpawnPoint);
    hound.isSkiddish = false;
    ASSERT_TRUE(game.waitForUnseen([&] { return hound.agentRunning(); }, 600));
    const vec3 start = keep.spawnedAtPos;
    EXPECT_LT(flat(start, vec3(2.0f * first.x, 0, 2.0f * first.y)), 3.0f);

    // Led well past its distance, it turns for home of its own accord.
    vec3 away = start;
    for (int turn = 0; turn < 8 && flat(away, start) <= keep.strayDistance + 4; ++turn) {
        const float a = glm::radians(45.0f * turn);
        const vec3 wanted = start + (keep.strayDistance + 10) * vec3(std::cos(a), 0, std::sin(a));
        vec3 found;
        if (Navigation::nearestPoint(wanted, 4, found, hound.myAgent->areaMask)) away = found;
    }
    ASSERT_GT(flat(away, start), keep.strayDistance + 4) << "no mesh that far from its start";
    hound.myAgent->warp(away);
    hound.object().setPosition(away);
    if (hound.looksForFood) hound.looksForFood->isHungry = false;
    bool headedHome = false;
    EXPECT_TRUE(game.waitForUnseen(
        [&] {
            headedHome |= flat(hound.myAgent->destination(), start) < 1;
            return flat(hound.object().position(), start) <= keep.strayDistance;
        },
        900))
        << "still " << flat(hound.object().position(), start) << " from where it began";
    EXPECT_TRUE(headedHome) << "it walked back to the spot itself, not by a wander";

    // Pooled and brought to life elsewhere, it keeps to its new start, not its first.
    NetworkNavMesh::nav->UnSpawnAnAnimal(hound, false);
    game.step(2);
    const ivec2 second = landNear(playerTile() + ivec2(-8, 3));
    ASSERT_NE(second, ivec2(-1));
    AnimalAI* again = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kDenDweller, second.x, second.y);
    ASSERT_EQ(again, &hound) << "the pooled one is reused";
    EXPECT_LT(flat(keep.spawnedAtPos, vec3(2.0f * second.x, 0, 2.0f * second.y)), 3.0f);
    EXPECT_FALSE(hound.isInKnockBack());
}

TEST(KeptCreatures, APennedGrazerAndAnAlphaLiveThroughANightAndASaveQuitAndLoad) {
    FaultWatch faults;
    TempFolder home;
    ivec2 pen{-1}, alphaTile{-1}, farPen{-1};
    {
        Game game({.home = home.path()});
        ASSERT_TRUE(startNewIsland(game, "Fern"));
        runNavigationArea();
        pen = landNear(playerTile() + ivec2(7, 0));
        alphaTile = landNear(playerTile() + ivec2(-7, 2));
        ASSERT_NE(pen, ivec2(-1));
        ASSERT_NE(alphaTile, ivec2(-1));
        // The pen is this scenario's own: a wild grazer already about there would be penned too.
        for (AnimalAI* wild : creaturesNear(vec3(2.0f * pen.x, 0, 2.0f * pen.y), 2.0f * 14 * 1.5f))
            if (wild->animalId == kGrazer / 10) NetworkNavMesh::nav->UnSpawnAnAnimal(*wild, false);
        fenceOff(pen, 14);
        AnimalAI* grazer = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kGrazer, pen.x, pen.y);
        ASSERT_TRUE(grazer);
        // It stays in the pen: one short walk, then it stands about.
        grazer->minWaitTime = grazer->maxWaitTime = 1e6f;
        AnimalManager& animals = *AnimalManager::manage;
        animals.placeHuntingTargetOnMap(kAlpha, alphaTile.x, alphaTile.y, 3);
        ASSERT_TRUE(game.waitForUnseen(
            [&] { return livingOfKindNear(kAlpha, vec3(2.0f * alphaTile.x, 0, 2.0f * alphaTile.y), 4) == 1; }, 300))
            << "an alpha placed where the players are comes to life at once";

        // Far away, a chunk holds a penned grazer, one just outside its fence and an alpha.
        farPen = farLand(pen);
        ASSERT_NE(farPen, ivec2(-1));
        fenceOff(farPen, 0);
        animals.saveAnimalToChunk(kGrazer, farPen.x, farPen.y, vec3(0), 1);
        animals.saveAnimalToChunk(kGrazer, farPen.x + 1, farPen.y, vec3(0), 1);
        animals.saveAnimalToChunk(kAlpha + 1, farPen.x, farPen.y, vec3(0), 2);
        animals.nextDayAnimalChunks();
        const AnimalChunk* far = chunkOf(farPen);
        ASSERT_TRUE(far);
        EXPECT_TRUE(far->needsNewDayRefresh);
        EXPECT_EQ(recordsAt(*far, kGrazer, farPen), 1) << "the penned one stays";
        EXPECT_EQ(recordsAt(*far, kGrazer, farPen + ivec2(1, 0)), 0) << "the one outside the fence is forgotten";
        EXPECT_EQ(recordsAt(*far, kAlpha, farPen, 2), 1) << "a waiting alpha keeps its days in its chunk";
        int penned = 0;
        for (const FencedOffAnimal& a : animals.fencedOffAnimals) penned += a.animalId / 10 == kGrazer / 10;
        EXPECT_EQ(penned, 2) << "the live one and the far one";
        ASSERT_EQ(animals.alphaAnimals.size(), 2u) << "each alpha listed once, as an alpha";
        for (const FencedOffAnimal& a : animals.alphaAnimals)
            EXPECT_EQ(a.daysRemaining, a.xPos == farPen.x ? 1 : 2) << "the night counts the list down";

        Platform::deliverAppPause(true);
        ASSERT_EQ(SaveLoad::saveOrLoad->newFileSaver->lastResult, SaveAndLoad::Result::Written);
    }
    Game game({.home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    runNavigationArea();
    const vec3 penAt(2.0f * pen.x, 0, 2.0f * pen.y), alphaAt(2.0f * alphaTile.x, 0, 2.0f * alphaTile.y);
    EXPECT_TRUE(game.waitForUnseen([&] { return livingOfKindNear(kGrazer, penAt, 30) >= 1; }, 900))
        << "the penned grazer is back in its pen";
    ASSERT_TRUE(game.waitForUnseen([&] { return livingOfKindNear(kAlpha, alphaAt, 30) == 1; }, 900))
        << "one alpha, not two";
    for (AnimalAI* a : creaturesNear(alphaAt, 30))
        if (a->animalId == kAlpha / 10 && a->saveAsAlpha) {
            EXPECT_EQ(a->saveAsAlpha->daysRemaining, 2);
        }
    const AnimalChunk* far = chunkOf(farPen);
    ASSERT_TRUE(far) << "the far alpha waits in its chunk again";
    EXPECT_EQ(recordsAt(*far, kAlpha, farPen, 1), 1);
    EXPECT_EQ(recordsAt(*far, kGrazer, farPen), 1);
}

TEST(KeptCreatures, AnAlphaIsTougherWithMorePlayersAndLeavesWhenItsDaysRunOut) {
    FaultWatch faults;
    TempFolder home;
    Game game({.home = home.path()});
    ASSERT_TRUE(startNewIsland(game, "Sedge"));
    runNavigationArea();
    const ivec2 tile = landNear(playerTile() + ivec2(6, 4));
    ASSERT_NE(tile, ivec2(-1));
    AnimalAI* made = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kAlpha, tile.x, tile.y);
    ASSERT_TRUE(made && made->saveAsAlpha && made->myDamageable);
    SaveAlphaAnimal& alpha = *made->saveAsAlpha;
    EXPECT_EQ(made->getMaxHealth(), alpha.baseMaxHealth) << "alone, the template's health";
    const int base = alpha.baseMaxHealth;
    alpha.baseMaxHealth = 300;
    // Three players: 300 + 600 / 1.5.
    NetworkNavMesh& nav = *NetworkNavMesh::nav;
    const std::vector<Ref<Object>> alone = nav.charsConnected;
    ASSERT_EQ(nav.getPlayerCount(), 1);
    nav.charsConnected.emplace_back(&made->object());
    nav.charsConnected.emplace_back();
    nav.charsConnected.emplace_back(&made->object());
    alpha.AdjustMaxHealthForMultiplayer();
    EXPECT_EQ(made->getMaxHealth(), 700);
    nav.charsConnected = alone;
    alpha.baseMaxHealth = base;

    // Out of days, the gathering sends it off unrecorded.
    alpha.daysRemaining = 0;
    AnimalManager::manage->getAllFencedOffAnimals();
    EXPECT_TRUE(AnimalManager::manage->alphaAnimals.empty());
    EXPECT_FALSE(made->isSpawned());
    EXPECT_FALSE(made->object().activeSelf());
}

} // namespace
} // namespace fm::test
