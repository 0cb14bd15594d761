// The rules that fill a chunk with creatures, as a table of stages on the shipped island: each stage
// reshapes one far chunk, fills it many times over and counts what came. Deep water over the sea bed
// holds more fish in rain; month 4 brings more bugs; rain brings out the rain walker; a fence keeps
// every newcomer out; a bait box draws its hunter and is eaten; the mine stays quiet near its entrance;
// the holiday creature shows only in the festive season; a nest lays in month 4.
#include "CreatureStage.h"

#include "../reshape/ReshapeStage.h"
#include "animals/AnimalManager.h"
#include "engine/math/Random.h"
#include "generation/island/GenerateMap.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace fm::test {
namespace {

constexpr int kFills = 300;

/// Reshapes every tile of the chunk at `origin`.
void shapeChunk(ivec2 origin, const std::function<void(WorldManager&, int, int)>& shape) {
    WorldManager& world = *WorldManager::instance();
    for (int y = origin.y; y < origin.y + WorldManager::chunkSize; ++y)
        for (int x = origin.x; x < origin.x + WorldManager::chunkSize; ++x) shape(world, x, y);
}

void deepBed(WorldManager& w, int x, int y) {
    w.heightMap(x, y) = -3;
    w.waterMap(x, y) = true;
    w.tileTypeMap(x, y) = 2;
    w.onTileMap(x, y) = -1;
    w.fencedOffMap(x, y) = 0;
}

void bareLand(WorldManager& w, int x, int y) {
    w.heightMap(x, y) = 2;
    w.waterMap(x, y) = false;
    w.onTileMap(x, y) = -1;
    w.fencedOffMap(x, y) = 0;
}

/// Creature codes by species over `fills` fills of the chunk, filled as a first visit fills it.
std::map<int, int> fillMany(ivec2 origin, int fills, bool mine = false) {
    AnimalManager& animals = *AnimalManager::manage;
    std::map<int, int> count;
    for (int i = 0; i < fills; ++i) {
        AnimalChunk chunk{origin.x, origin.y, {}, false};
        if (mine)
            animals.populateMineChunk(chunk, origin.x, origin.y);
        else
            animals.populateChunk(chunk, origin.x, origin.y);
        for (const AnimalsSaved& a : chunk.thisChunk) ++count[a.animalId / 10];
    }
    return count;
}

struct Weather {
    bool rain = false;
    int month = 1;
};

void setWeather(Weather w) {
    WeatherManager::Instance->rainMgr.SetActive(w.rain);
    WorldManager::instance()->month = w.month;
}

class ChunkFill : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.ready());
        shareAlone(stage);
        runNavigationArea();
        stage.game().step(10);
        // A chunk far from the player, so none of it is alive while it is filled.
        const ivec2 player = WorldManager::tileOf(stage.player().object().position());
        const int size = WorldManager::chunkSize;
        for (int y = size; y < WorldManager::mapSize - 2 * size && far == ivec2(-1); y += size)
            for (int x = size; x < WorldManager::mapSize - 2 * size; x += size)
                if (std::abs(x - player.x) + std::abs(y - player.y) > 200 &&
                    NetworkNavMesh::nav->doesPositionNeedNavChunk(x, y)) {
                    far = {x, y};
                    break;
                }
        ASSERT_NE(far, ivec2(-1));
        Random::seed(2027);
    }
    void TearDown() override { setWeather({}); }

    FaultWatch faults;
    PlayerStage stage{2026, false};
    ivec2 far{-1};
};

TEST_F(ChunkFill, WaterWeatherMonthAndFencesChangeWhatAChunkHolds) {
    struct Case {
        const char* name;
        void (*shape)(WorldManager&, int, int);
        Weather weather;
        int species;
        float least, most;
    };
    // Rates per tile and fill. Over the sea bed a fish comes at a draw of 0..1 of 100, 0..2 in rain;
    // a bug at 0 of 500, 0..1 in month 4; the rain walker only in rain, 1 in 1500.
    const Case cases[] = {
        {"fish over the sea bed", deepBed, {}, 1, 0.016f, 0.024f},
        {"fish over the sea bed in rain", deepBed, {.rain = true}, 1, 0.026f, 0.034f},
        {"bugs on land", bareLand, {}, 2, 0.0012f, 0.0029f},
        {"bugs on land in month 4", bareLand, {.month = 4}, 2, 0.0030f, 0.0051f},
        {"no rain walker in the dry", bareLand, {}, 15, 0, 0},
        {"the rain walker in rain", bareLand, {.rain = true}, 15, 0.0002f, 0.0012f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shapeChunk(far, c.shape);
        setWeather(c.weather);
        const int tiles = kFills * WorldManager::chunkSize * WorldManager::chunkSize;
        const float rate = static_cast<float>(fillMany(far, kFills)[c.species]) / static_cast<float>(tiles);
        EXPECT_GE(rate, c.least);
        EXPECT_LE(rate, c.most);
    }

    // Behind a fence nothing new comes, not even in rain in month 4.
    shapeChunk(far, [](WorldManager& w, int x, int y) {
        bareLand(w, x, y);
        w.fencedOffMap(x, y) = 3;
    });
    setWeather({.rain = true, .month = 4});
    EXPECT_TRUE(fillMany(far, kFills).empty());
}

TEST_F(ChunkFill, ABaitBoxDrawsTwoOrThreeOfItsHunterNearItAndIsEatenUp) {
    struct Box {
        const char* key;
        int species;
    };
    for (const Box box : {Box{"reedBaitBoxPlaced", 3}, Box{"grubBaitBoxPlaced", 14}, Box{"brineBaitBoxPlaced", 5}}) {
        SCOPED_TRACE(box.key);
        shapeChunk(far, bareLand);
        const ivec2 at = far + ivec2(2, 7);
        WorldManager& world = *WorldManager::instance();
        world.onTileMap(at.x, at.y) = ObjectTables::objectId(box.key);
        AnimalChunk chunk{far.x, far.y, {}, false};
        AnimalManager::manage->populateChunk(chunk, far.x, far.y);
        int drawn = 0;
        for (const AnimalsSaved& a : chunk.thisChunk) {
            if (a.animalId / 10 != box.species) continue;
            ++drawn;
            EXPECT_LE(std::abs(a.xPos - at.x), 5);
            EXPECT_LE(std::abs(a.yPos - at.y), 5);
        }
        EXPECT_GE(drawn, 2);
        EXPECT_LE(drawn, 3);
        stage.game().step(2);
        EXPECT_EQ(world.onTileMap(at.x, at.y), -1) << "the box is gone";
    }
}

TEST_F(ChunkFill, TheMineIsQuietByItsEntranceAndTheHolidayCreatureKeepsToItsSeason) {
    GenerateUndergroundMap* mine = GenerateUndergroundMap::generate;
    ASSERT_TRUE(mine);
    const vec2 entrance = mine->entrancePosition;
    shapeChunk(far, bareLand);
    mine->entrancePosition = vec2(far) + vec2(10, 10);
    EXPECT_TRUE(fillMany(far, kFills, true).empty()) << "a chunk by the entrance";
    mine->entrancePosition = vec2(far) + vec2(60, 0);
    EXPECT_FALSE(fillMany(far, kFills, true).empty()) << "a chunk further in";
    mine->entrancePosition = entrance;

    // The holiday creature, on plain land of the biomes that have it, only in the festive season.
    RealWorldEventChecker& events = *RealWorldEventChecker::check;
    const auto season = events.currentEvent;
    const GenerateMap& generator = *GenerateMap::instance();
    ivec2 plains{-1};
    const int size = WorldManager::chunkSize;
    for (int y = size; y < WorldManager::mapSize - 2 * size && plains == ivec2(-1); y += size)
        for (int x = size; x < WorldManager::mapSize - 2 * size; x += size)
            if (generator.checkBiomType(x + 5, y + 5) == GenerateMap::Bushland &&
                NetworkNavMesh::nav->doesPositionNeedNavChunk(x, y)) {
                plains = {x, y};
                break;
            }
    ASSERT_NE(plains, ivec2(-1));
    shapeChunk(plains, bareLand);
    events.currentEvent = RealWorldEventChecker::TimedEvent::None;
    EXPECT_EQ(fillMany(plains, 2000)[29], 0);
    events.currentEvent = RealWorldEventChecker::TimedEvent::Chrissy;
    EXPECT_GT(fillMany(plains, 2000)[29], 0);
    events.currentEvent = season;
}

TEST_F(ChunkFill, ANewNestLaysInMonthFourOnlyAndANestThatLaidWaits) {
    AnimalManager& animals = *AnimalManager::manage;
    WorldManager& world = *WorldManager::instance();
    const GenerateMap& generator = *GenerateMap::instance();
    ASSERT_FALSE(generator.cassowaryNestObjects.objectsInBiom.empty());
    const int nestObject = generator.cassowaryNestObjects.objectsInBiom.front();
    const auto eggs = [] {
        int n = 0;
        for (const Ref<PickUpAndCarry>& c : WorldManager::instance()->allCarriables) n += c && c->prefabId == 3;
        return n;
    };
    // Outside month 4 no nest lays, however many register. The nests stand apart, as an egg lying by
    // one keeps that nest from laying.
    world.month = 2;
    for (int i = 0; i < 20; ++i) {
        const ivec2 t = far + ivec2(4 * (i % 5), 4 * (i / 5));
        world.onTileMap(t.x, t.y) = nestObject;
        animals.addNestToList(t.x, t.y);
    }
    animals.addNestToList(far.x, far.y);
    EXPECT_EQ(animals.allNests.size(), 20u) << "a nest is listed once";
    animals.addEggsToNests();
    stage.game().step(2);
    EXPECT_EQ(eggs(), 0);
    for (const Nest& n : animals.allNests) EXPECT_EQ(n.daysSinceEgg, 5);

    // In month 4 each nest lays one day in five, and one that laid waits till its count passes 3.
    world.month = 4;
    for (int day = 0; day < 10; ++day) animals.addEggsToNests();
    stage.game().step(2);
    EXPECT_GT(eggs(), 5);
    for (const Nest& n : animals.allNests) {
        EXPECT_TRUE(n.isEggNearby() || n.daysSinceEgg > 0);
    }
    // A nest whose object is gone is forgotten in month 4.
    world.onTileMap(far.x, far.y) = -1;
    animals.addEggsToNests();
    EXPECT_EQ(animals.allNests.size(), 19u);
}

} // namespace
} // namespace fm::test
