// Creatures that keep to their places and stay through nights and saves. A den dweller that strays
// is called back to where its life began, and one taken again from the pool keeps to its new start.
// A penned grazer and an alpha live through a save, quit and load; far away, a night keeps only the
// penned and the alpha records of a chunk, and counts the alpha's days down in the list the end-of-day
// save keeps. A loaded list applies only entries this island can place, and a mount let go of by
// its rider hears the night, the gathering and the level change once each, as before the ride. Off the
// map nothing is read and nothing is placed, and a kind beyond the table earns no hunting experience.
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
#include "player/skills/CharLevelManager.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>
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

/// A new island hosted by a lone player with its navigation area running, as most cases here begin.
class NewIsland {
public:
    explicit NewIsland(const char* name) : game({.home = home_.path()}) {
        ready = startNewIsland(game, name);
        if (ready) runNavigationArea();
    }
    /// A creature of `code` made on land near `offset` tiles from the player; null when it cannot be.
    AnimalAI* spawnNear(int code, ivec2 offset) {
        tile = landNear(playerTile() + offset);
        return tile == ivec2(-1) ? nullptr : NetworkNavMesh::nav->SpawnAnAnimalOnTile(code, tile.x, tile.y);
    }
    /// The same, once it stands on the mesh with its agent running.
    AnimalAI* runningNear(int code, ivec2 offset) {
        AnimalAI* made = spawnNear(code, offset);
        return made && game.waitForUnseen([&] { return made->agentRunning(); }, 600) ? made : nullptr;
    }

private:
    TempFolder home_;

public:
    Game game;
    bool ready = false;
    /// Where `spawnNear` made its creature.
    ivec2 tile{-1};
};

TEST(KeptCreatures, AStrayingDenDwellerIsCalledBackToWhereThisLifeBegan) {
    FaultWatch faults;
    NewIsland island("Moss");
    ASSERT_TRUE(island.ready);
    Game& game = island.game;
    AnimalAI* made = island.spawnNear(kDenDweller, ivec2(6, 0));
    const ivec2 first = island.tile;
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

    // Pooled in the middle of a push and brought to life elsewhere, it keeps to its new start, not its
    // first, and is not still being pushed.
    hound.takeHitAndKnockBack(NetworkMapSharer::Instance->localChar->object(), 2);
    ASSERT_TRUE(hound.isInKnockBack());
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
    NewIsland island("Sedge");
    ASSERT_TRUE(island.ready);
    AnimalAI* made = island.spawnNear(kAlpha, ivec2(6, 4));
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

TEST(KeptCreatures, ALoadedListPlacesOnlyKnownKindsOnTheMapWithDaysLeft) {
    FaultWatch faults;
    NewIsland island("Rush");
    ASSERT_TRUE(island.ready);
    const ivec2 far = farLand(playerTile());
    ASSERT_NE(far, ivec2(-1));
    AnimalManager& animals = *AnimalManager::manage;
    // The far chunk is filled first, so that what loading adds is all that changes in it.
    animals.saveAnimalToChunk(kAlpha, far.x, far.y + 1, vec3(0), 5);
    const AnimalChunk* chunk = chunkOf(far);
    ASSERT_TRUE(chunk);
    const int grazersBefore = recordsAt(*chunk, kGrazer, far);
    const std::size_t chunksBefore = animals.loadedChunks.size();

    FencedOffAnimalSave record;
    record.fencedOffAnimals = {{kGrazer, far.x, far.y, 0},
                               {9990, far.x, far.y, 0},
                               {-7, far.x, far.y, 0},
                               {kGrazer, -3, far.y, 0},
                               {kGrazer, far.x, WorldManager::mapSize, 0}};
    record.alphas = {{kAlpha, far.x + 1, far.y, 2},
                     {kAlpha, far.x + 1, far.y, -1},
                     {kAlpha, WorldManager::mapSize + 4, far.y, 2},
                     {9990, far.x + 1, far.y, 2}};
    record.loadAnimals();
    chunk = chunkOf(far);
    ASSERT_TRUE(chunk);
    EXPECT_EQ(recordsAt(*chunk, kGrazer, far), grazersBefore + 1) << "the sound penned grazer is placed";
    EXPECT_EQ(recordsAt(*chunk, kAlpha, far + ivec2(1, 0)), 1) << "only the alpha with days left";
    EXPECT_EQ(recordsAt(*chunk, kAlpha, far + ivec2(1, 0), 2), 1);
    for (const AnimalChunk& c : animals.loadedChunks)
        for (const AnimalsSaved& a : c.thisChunk) {
            EXPECT_LT(a.animalId, 9990) << "an unknown kind was placed";
            EXPECT_GE(a.animalId, 0);
        }
    EXPECT_EQ(animals.loadedChunks.size(), chunksBefore) << "an entry off the map made a chunk of its own";
}

TEST(KeptCreatures, AMountLetGoOfByItsRiderHearsTheNightTheGatheringAndTheLevelChangeOnceEach) {
    FaultWatch faults;
    NewIsland island("Reed");
    ASSERT_TRUE(island.ready);
    Game& game = island.game;
    AnimalAI* made = island.runningNear(kGrazer, ivec2(6, -3));
    ASSERT_TRUE(made && made->looksForFood);
    AnimalAI& grazer = *made;
    // Ridden and let go of twice, as a mount is: its mind rests under the rider and is set up again after.
    for (int ride = 0; ride < 2; ++ride) {
        grazer.setEnabled(false);
        game.step(2);
        grazer.setEnabled(true);
        grazer.forceSetUp();
        ASSERT_TRUE(game.waitForUnseen([&] { return grazer.agentRunning(); }, 600));
    }
    grazer.looksForFood->isHungry = false;
    WorldManager::instance()->changeDayEvent.raise();
    EXPECT_TRUE(grazer.looksForFood->isHungry) << "the night went unheard";

    const ivec2 at = WorldManager::tileOf(grazer.object().position());
    fenceOff(at, 3);
    AnimalManager& animals = *AnimalManager::manage;
    animals.getAllFencedOffAnimals();
    int listed = 0;
    for (const FencedOffAnimal& a : animals.fencedOffAnimals) listed += a.xPos == at.x && a.yPos == at.y;
    EXPECT_EQ(listed, 1) << "gathered once, penned";

    NetworkMapSharer::Instance->returnAgents.raise();
    EXPECT_FALSE(grazer.isSpawned()) << "it stayed behind at the level change";
    const AnimalChunk* chunk = chunkOf(at);
    ASSERT_TRUE(chunk);
    EXPECT_EQ(recordsAt(*chunk, kGrazer, at), 1) << "remembered in its chunk once";
}

TEST(KeptCreatures, OffTheMapNothingIsReadOrPlacedAndAnUnknownKindEarnsNothing) {
    FaultWatch faults;
    NewIsland island("Marsh");
    ASSERT_TRUE(island.ready);
    AnimalAI* made = island.runningNear(kGrazer, ivec2(5, 2));
    ASSERT_TRUE(made);
    AnimalAI& grazer = *made;
    const int edge = WorldManager::mapSize;
    const std::size_t chunksBefore = AnimalManager::manage->loadedChunks.size();
    for (const ivec2 off : {ivec2(-1, 40), ivec2(40, -1), ivec2(edge, 40), ivec2(40, edge), ivec2(-900, edge + 900)}) {
        const vec3 point(2.0f * off.x, 0, 2.0f * off.y);
        for (const bool inWater : {false, true}) {
            grazer.waterOnly = inWater;
            const vec3 stays = grazer.myAgent->nextPosition();
            EXPECT_EQ(grazer.checkIfPointIsWalkable(point), stays) << off.x << "," << off.y << " water " << inWater;
        }
        grazer.waterOnly = false;
        EXPECT_EQ(grazer.getBaseSpeed(off.x, off.y), grazer.baseSpeed) << off.x << "," << off.y;
        EXPECT_EQ(NetworkNavMesh::nav->SpawnAnAnimalOnTile(kGrazer, off.x, off.y), nullptr) << off.x << "," << off.y;
        EXPECT_FALSE(AnimalManager::checkIfTileIsWalkable(off.x, off.y));
        EXPECT_FALSE(AnimalManager::manage->canSpawnOnTile(off.x, off.y));
    }
    EXPECT_EQ(AnimalManager::manage->loadedChunks.size(), chunksBefore);

    // A kill of a kind beyond the island's table, as a peer may be told of one, earns nothing; a known
    // kind earns its experience.
    const auto hunting = [] {
        return CharLevelManager::todaysXp[static_cast<int>(CharLevelManager::SkillTypes::Hunting)];
    };
    const int xp = hunting();
    for (const int unknown : {-1, static_cast<int>(AnimalManager::manage->allAnimals.size()), 999})
        AnimalManager::giveHuntingXp(unknown, 0);
    EXPECT_EQ(hunting(), xp) << "an unknown kind earned experience";
    AnimalManager::giveHuntingXp(kGrazer / 10, 0);
    EXPECT_GT(hunting(), xp);

    // Water it never found is no place to go: a water lover with none in reach keeps its own way,
    // never setting off for the map's corner.
    ASSERT_TRUE(grazer.prefersArea && grazer.looksForFood);
    AnimalPrefersArea& keep = *grazer.prefersArea;
    keep.prefersSpawnPoint = keep.prefersSleepPos = false;
    keep.prefersWater = true;
    keep.strayDistance = 4;
    keep.closestWater = vec3(0);
    grazer.looksForFood->isHungry = false;
    const WorldManager& world = *WorldManager::instance();
    const auto dry = [&](ivec2 t) {
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                if (!WorldManager::isPositionOnMap(t.x + dx, t.y + dy) || world.waterMap(t.x + dx, t.y + dy))
                    return false;
        return AnimalManager::checkIfTileIsWalkable(t.x, t.y);
    };
    ivec2 dryTile{-1};
    for (int r = 0; r < 30 && dryTile == ivec2(-1); ++r)
        for (int dy = -r; dy <= r && dryTile == ivec2(-1); ++dy)
            for (int dx = -r; dx <= r && dryTile == ivec2(-1); ++dx)
                if (dry(playerTile() + ivec2(dx, dy))) dryTile = playerTile() + ivec2(dx, dy);
    ASSERT_NE(dryTile, ivec2(-1)) << "no dry ground near the player";
    const vec3 dryAt(2.0f * dryTile.x, static_cast<float>(world.heightMap(dryTile.x, dryTile.y)), 2.0f * dryTile.y);
    grazer.myAgent->warp(dryAt);
    grazer.object().setPosition(dryAt);
    float furthest = 0;
    for (int i = 0; i < 600; ++i) {
        island.game.stepUnseen(1);
        if (grazer.agentRunning() && grazer.myAgent->hasPath())
            furthest = std::max(furthest, flat(grazer.myAgent->destination(), grazer.object().position()));
    }
    EXPECT_LT(furthest, 40.0f) << "it set off for somewhere far";
}

} // namespace
} // namespace fm::test
