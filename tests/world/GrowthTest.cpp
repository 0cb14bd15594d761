// Growth over nights: crops by their ground, water plants by their depth, stage limits, seasons,
// spreading, growing into a grown form, and the night's pass over changed chunks.
#include "WorldFixture.h"
#include "engine/math/Random.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/records/WeatherData.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/edits/TileEdits.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectGrowthStages.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <vector>

namespace fm::test {
namespace {

class GrowthTest : public WorldTest {
protected:
    /// An unused row turned into a growing thing of `stages` stages, for the rules under test.
    TileObjectSettings& makeGrower(int stages, GrowthRules growth) {
        TileObjectSettings* spare = nullptr;
        for (auto& row : world->allObjectSettings)
            if (row.inert && !spare) spare = &row;
        TileObjectSettings& rules = *spare;
        rules.inert = false;
        rules.growthStages = stages;
        rules.growth = growth;
        return rules;
    }
    /// The stages a tile passes through over `nights` nights of the grower's own rules.
    std::vector<int> stagesOver(const TileObjectSettings& rules, int x, int y, int nights) {
        world->onTileMap(x, y) = rules.tileObjectId;
        world->onTileStatusMap(x, y) = 0;
        std::vector<int> seen;
        for (int n = 0; n < nights; ++n) {
            TileObjectGrowthStages(rules).checkIfShouldGrow(x, y);
            seen.push_back(world->onTileStatusMap(x, y));
        }
        return seen;
    }
};

TEST_F(GrowthTest, CropsGrowByTheirGroundAndWaterPlantsByTheirDepth) {
    GrowthRules crop;
    crop.needsTilledSoil = true;
    const TileObjectSettings& cropRules = makeGrower(5, crop);
    struct Case {
        int ground, height;
        bool water;
        std::vector<int> stages;
    };
    const Case cases[] = {
        {13, 1, false, {2, 3, 4, 4}}, // wet fertilised: two on stages 0, 3, 6 .., else one; held at the last
        {8, 1, false, {1, 2, 3, 4}},  // wet tilled: four nights to the last stage
        {7, 1, false, {0, 0, 0, 0}},  // dry tilled: nothing
        {44, 1, false, {1, 2, 3, 4}}, // the further wet tilled ground
        {1, 1, false, {0, 0, 0, 0}},  // untilled
    };
    for (const Case& c : cases) {
        world->tileTypeMap(50, 50) = c.ground;
        world->heightMap(50, 50) = c.height;
        world->waterMap(50, 50) = c.water;
        EXPECT_EQ(stagesOver(cropRules, 50, 50, 4), c.stages) << "ground " << c.ground;
    }
    GrowthRules waterPlant;
    waterPlant.mustBeInWater = true;
    const TileObjectSettings& reed = makeGrower(3, waterPlant);
    world->waterMap(60, 60) = true;
    world->heightMap(60, 60) = 0;
    EXPECT_EQ(stagesOver(reed, 60, 60, 2), (std::vector<int>{0, 0})) << "water at height 0 is too shallow";
    world->heightMap(60, 60) = -1;
    EXPECT_EQ(stagesOver(reed, 60, 60, 2), (std::vector<int>{1, 2}));
}

TEST_F(GrowthTest, StageLimitsSeasonsAndTheShownStage) {
    GrowthRules late;
    late.onlyGrowIfAboveStage = 2;
    const TileObjectSettings& rules = makeGrower(5, late);
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 3}, {-1, 0}}) {
        world->onTileMap(5, 5) = rules.tileObjectId;
        world->onTileStatusMap(5, 5) = from;
        TileObjectGrowthStages(rules).checkIfShouldGrow(5, 5);
        EXPECT_EQ(world->onTileStatusMap(5, 5), to) << "from stage " << from;
    }
    GrowthRules summerCrop;
    summerCrop.needsTilledSoil = true;
    summerCrop.growsInAutum = summerCrop.growsInWinter = summerCrop.growsInSpring = false;
    const TileObjectGrowthStages summer(makeGrower(4, summerCrop));
    world->tileTypeMap(5, 5) = 8;
    world->month = 1;
    EXPECT_FALSE(summer.checkIfShouldDie(5, 5));
    world->month = 2;
    EXPECT_TRUE(summer.checkIfShouldDie(5, 5));
    world->tileTypeMap(5, 5) = 44;
    EXPECT_FALSE(summer.checkIfShouldDie(5, 5)) << "the further tilled ground keeps crops in any season";
    EXPECT_EQ(TileObjectGrowthStages::stageShown(4, 4), 3) << "a status at the count shows the last model";
    EXPECT_EQ(TileObjectGrowthStages::stageShown(9, 4), 3);
    EXPECT_EQ(TileObjectGrowthStages::stageShown(-1, 4), -1);
    EXPECT_EQ(TileObjectGrowthStages::stageShown(1, 4), 1);
}

TEST_F(GrowthTest, SpreadingNeedsRoomAndFollowsTheNeighbourCount) {
    GrowthRules runner;
    runner.steamsOutInto = "meadowSeedling";
    const TileObjectGrowthStages spreader(makeGrower(3, runner));
    const int seedling = ObjectTables::objectId("meadowSeedling");
    const auto clearAround = [&] {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) world->onTileMap(100 + dx, 100 + dy) = -1;
    };
    // No neighbour of its kind: it always spreads into one of the four. Only the host decides a sprout,
    // and it draws for it from a sequence of its own: the shared one, which every peer's night must use
    // up alike, goes on as if nothing had sprouted.
    clearAround();
    Random::seed(4242);
    const int sharedNext = Random::range(0, 1 << 30);
    Random::seed(4242);
    spreader.tryAndSpoutOut(100, 100);
    EXPECT_EQ(spreader.countSprouts(100, 100), 1);
    EXPECT_EQ(Random::range(0, 1 << 30), sharedNext) << "a sprout takes nothing of the shared draws";
    // All four taken: never.
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        world->onTileMap(100 + dx, 100 + dy) = seedling;
    for (int night = 0; night < 50; ++night) spreader.tryAndSpoutOut(100, 100);
    EXPECT_EQ(spreader.countSprouts(100, 100), 4);
    // A neighbour at another height can take no sprout.
    clearAround();
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        world->heightMap(100 + dx, 100 + dy) = 3;
    spreader.tryAndSpoutOut(100, 100);
    EXPECT_EQ(spreader.countSprouts(100, 100), 0);
    // Near the map's edge nothing spreads.
    spreader.tryAndSpoutOut(1, 500);
    EXPECT_EQ(spreader.countSprouts(1, 500), 0);
}

TEST_F(GrowthTest, TheNightsPassGrowsOnlyChangedChunksAndTheGrownFormDoesNotDieAsTheSeedling) {
    const int seedling = ObjectTables::objectId("pineSeedling");
    const int pine = ObjectTables::objectId("cinderPine");
    TileObjectSettings& rules = world->allObjectSettings[seedling];
    // A seedling that would die of the season: once grown, the pine is not the seedling and stands.
    rules.growth.diesOutOfSeason = true;
    rules.growth.growsInSummer = false;
    world->month = 1;
    world->tileTypeMap.fill(2);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{15, 15}, {45, 45}}) {
        world->onTileMap(x, y) = seedling;
        world->onTileStatusMap(x, y) = rules.growthStages - 2;
    }
    world->onTileChunkHasChanged(15, 15);
    world->startRoutine(world->nextDayChanges(false, 77));
    for (int i = 0; i < 3; ++i) Engine::frame(1.0f / 60);
    EXPECT_EQ(world->onTileMap(15, 15), pine) << "the seedling of a changed chunk grew into its tree";
    EXPECT_TRUE(world->chunkHasChangedToday(1, 1));
    EXPECT_EQ(world->onTileMap(45, 45), seedling) << "unchanged chunks are never visited";
    EXPECT_FALSE(world->chunkHasChangedToday(4, 4));
}

// Rain at any hour of the day soaks the changed chunks' soil before the night's walk, so a crop on
// ground tilled after the rain still grows; the dry night then dries it. A dry day leaves it to wait.
TEST_F(GrowthTest, ADayWithRainWetsTheSoilBeforeTheNightsGrowth) {
    auto* sharer = Scene::current().create("Sharer")->add<NetworkMapSharer>();
    Engine::frame(1.0f / 60);
    GrowthRules crop;
    crop.needsTilledSoil = true;
    crop.growsInSummer = crop.growsInAutum = crop.growsInWinter = crop.growsInSpring = true;
    const TileObjectSettings& rules = makeGrower(4, crop);
    world->month = 1;
    for (const bool rainedToday : {true, false}) {
        SCOPED_TRACE(rainedToday ? "rain in the afternoon" : "a dry day");
        sharer->todaysWeather.clear();
        for (int slot = 0; slot < 3; ++slot) {
            WeatherData pattern;
            pattern.isRainy = rainedToday && slot == 1;
            sharer->todaysWeather.add(pattern);
        }
        world->onTileMap(25, 25) = rules.tileObjectId;
        world->onTileStatusMap(25, 25) = 0;
        world->tileTypeMap(25, 25) = 7;
        world->tileTypeStatusMap(25, 25) = 1;
        world->onTileChunkHasChanged(25, 25);
        world->startRoutine(world->nextDayChanges(false, 5));
        for (int i = 0; i < 3; ++i) Engine::frame(1.0f / 60);
        EXPECT_EQ(world->onTileStatusMap(25, 25), rainedToday ? 1 : 0);
        EXPECT_EQ(world->tileTypeMap(25, 25), 7) << "the night dries the soil again";
    }
}

// A thing that died into another keeps a status up to that one's stage count, one past its last stage:
// felling it there, or with any larger status, drops as its last stage and reads nothing past the table.
TEST_F(GrowthTest, AStatusPastTheLastStageDropsAsTheLastStage) {
    Object* root = Scene::current().create("Host");
    root->add<Inventory>();
    root->add<NetworkMapSharer>();
    Engine::frame(1.0f / 60);
    const int oak = ObjectTables::objectId("fenOak");
    const TileObjectSettings& rules = world->allObjectSettings[static_cast<std::size_t>(oak)];
    ASSERT_EQ(rules.death.dropsForStages.size(), static_cast<std::size_t>(rules.growthStages));
    for (const int status : {rules.growthStages, rules.growthStages + 7}) {
        SCOPED_TRACE(status);
        edits::onDeathServer(oak, 40, 40, status);
        Engine::frame(1.0f / 60);
    }
}

TEST_F(GrowthTest, TheMorningRefreshSkipsOpenSeaViews) {
    // A viewer at the map's corner is surrounded by chunk views off the map, which have no flags.
    Object* viewer = Scene::current().create("Viewer");
    viewer->setPosition({4, 10, 4});
    auto* loader = viewer->add<ChunkLoader>();
    Engine::frame(1.0f / 60);
    loader->forceInstantUpdateAtPos();
    int sea = 0;
    for (Chunk* chunk : loader->chunksInUse()) sea += chunk->showsOpenSea();
    ASSERT_GT(sea, 0);
    world->chunkChangedMap.fill(true);
    world->chunkHasChangedToday.fill(true);
    world->startRoutine(world->refreshAllChunksNewDay());
    for (int i = 0; i < 70; ++i) Engine::frame(1.0f / 60);
}

} // namespace
} // namespace fm::test

namespace fm::test {
namespace {

// Mushrooms come up overnight when tomorrow is in autumn, beside trees, by the ground's own kind, and
// never on sand or paths. The grove's chunk is the only changed one.
TEST_F(GrowthTest, AutumnNightsBringMushroomsBesideTrees) {
    const int oak = ObjectTables::objectId("fenOak");
    const int cap = ObjectTables::objectId("capMushroom");
    ASSERT_FALSE(world->allObjectSettings[oak].dropsObjectOnDeath.empty());
    const auto grow = [&](int month, int week, int day, int nights) {
        world->month = month;
        world->week = week;
        world->day = day;
        for (int y = 20; y < 30; ++y)
            for (int x = 20; x < 30; ++x) {
                world->onTileMap(x, y) = -1;
                world->tileTypeMap(x, y) = y == 29 ? 6 : x < 25 ? 1 : 3; // a path row, grass, then sand
            }
        for (const ivec2 t : {ivec2(22, 22), ivec2(27, 26), ivec2(24, 28)}) world->onTileMap(t.x, t.y) = oak;
        world->onTileChunkHasChanged(20, 20);
        int found = 0;
        for (int n = 0; n < nights; ++n) {
            world->startRoutine(world->nextDayChanges(false, 1000 + n));
            Engine::frame(1.0f / 60);
            for (int y = 20; y < 30; ++y)
                for (int x = 20; x < 30; ++x) {
                    const int id = world->onTileMap(x, y);
                    if (id < 0 || id == oak) continue;
                    ++found;
                    SCOPED_TRACE(testing::Message() << "mushroom at " << x << ", " << y);
                    EXPECT_EQ(id, cap) << "bush-land grass grows the meadow cap";
                    EXPECT_EQ(world->tileTypeMap(x, y), 1) << "nothing comes up on sand or paths";
                    bool besideTree = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) besideTree |= world->onTileMap(x + dx, y + dy) == oak;
                    EXPECT_TRUE(besideTree);
                }
        }
        return found;
    };
    EXPECT_GT(grow(2, 2, 3, 12), 0) << "an autumn night";
    EXPECT_EQ(grow(1, 2, 3, 12), 0) << "a summer night";
    EXPECT_GT(grow(1, 4, 7, 12), 0) << "the last night of summer already wakes the autumn caps";
}

} // namespace
} // namespace fm::test
