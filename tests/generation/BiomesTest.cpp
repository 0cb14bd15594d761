#include "IslandGeneratorFixture.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

class GenerationTest : public test::IslandGeneratorTest {
protected:
    void SetUp() override {
        IslandGeneratorTest::SetUp();
        world->allocateLayers();
    }
};

TEST_F(GenerationTest, TableDrawsFollowTheRunningWeights) {
    // A draw below the running sum picks that entry; exactly the total picks nothing.
    BiomSpawnTable table{"t", {10, 20, 30}, {1, 1, 2}};
    MapRand rand(11);
    for (int i = 0; i < 2000; ++i) {
        MapRand peek = rand;
        const float a = peek.range(0.0f, 4.0f);
        const int expected = a < 1.0f ? 10 : (a < 2.0f ? 20 : (a < 4.0f ? 30 : -1));
        ASSERT_EQ(table.getBiomObject(&rand), expected) << a;
    }
    BiomSpawnTable never{"n", {7, 8}, {0, 5}};
    for (int i = 0; i < 500; ++i) ASSERT_EQ(never.getBiomObject(&rand), 8);
    BiomSpawnTable empty{"e", {}, {}};
    MapRand a(9), b(9);
    EXPECT_EQ(empty.getBiomObject(&a), -1);
    b.sample();
    EXPECT_EQ(a.sample(), b.sample()) << "an empty table still spends its one draw";
}

TEST_F(GenerationTest, RegrowthPicksClearTilesAndStartGrowthAtStageZero) {
    BiomSpawnTable table{"t", {1}, {1}};
    ASSERT_GT(world->allObjectSettings[1].growthStages, 0);
    table.getRandomObjectAndPlaceWithGrowth(40, 40);
    EXPECT_EQ(world->onTileMap(40, 40), 1);
    EXPECT_EQ(world->onTileStatusMap(40, 40), 0);
    BiomSpawnTable bare{"b", {-1}, {1}};
    bare.getRandomObjectAndPlaceWithGrowth(40, 40);
    EXPECT_EQ(world->onTileMap(40, 40), -1);
}

TEST_F(GenerationTest, TemperatureTruncatesTowardZero) {
    struct Case {
        int x, y;
        float season;
        int expected;
    };
    const Case cases[] = {{500, 825, 20, 32}, {200, 200, 20, 7}, {200, 200, 5, -7}};
    for (const auto& c : cases) EXPECT_EQ(generator->getTileTemperature(c.x, c.y, c.season), c.expected);
    EXPECT_EQ(generator->getPlaceTemperature({-1.5f, 0, 400}, 20), generator->getTileTemperature(0, 200, 20));
}

TEST_F(GenerationTest, BiomeNamesAndLayerOffsets) {
    EXPECT_EQ(GenerateMap::getBiomeNameById(13), "cassowary nest");
    EXPECT_EQ(GenerateMap::getBiomeNameById(99), "99");
    EXPECT_EQ(GenerateMap::getBiomeNameForMap(8), "Pine Forest");
    EXPECT_EQ(GenerateMap::getBiomeNameForMap(40), "Unknown");
    EXPECT_EQ(GenerateMap::splitCamelCase("OceanShallows"), "Ocean Shallows");
    MapRand one(3), two(3);
    BiomMap a(&one), b(&two);
    a.randomisePosition();
    b.randomisePosition();
    EXPECT_EQ(a.varianceX, b.varianceX);
    EXPECT_NE(a.varianceX, 0.0f);
    EXPECT_NE(a.varianceY, 0.0f);
    EXPECT_EQ(a.getNoise(-13.0f, 900.0f), b.getNoise(-13.0f, 900.0f));
}

TEST_F(GenerationTest, AnIslandKeepsTheSeedItWasBuiltFrom) {
    // Saving writes this seed and hosting shares it: a stale one would rebuild another island.
    generator->seed = 5;
    generator->generateNow(777);
    EXPECT_EQ(generator->seed, 777);
}

TEST_F(GenerationTest, AFinishedIslandKeepsNoStatusAJoiningGuestCouldNotBeSent) {
    // A guest is sent statuses only for objects that keep one; everywhere else the host must hold what
    // the guest will write, or the two read the chunk differently once it has travelled.
    generator->generateNow(777);
    int stray = 0;
    for (int y = 0; y < WorldManager::mapSize; ++y)
        for (int x = 0; x < WorldManager::mapSize; ++x) {
            const int id = world->onTileMap(x, y);
            const auto* rules = world->settingsOf(id);
            if (!(rules && rules->hasExtensions()) && world->onTileStatusMap(x, y) != world->unsharedStatus(id))
                ++stray;
        }
    EXPECT_EQ(stray, 0);
}

TEST_F(GenerationTest, BillabongBiomeFollowsTheWaterLayer) {
    generator->generateNow(777);
    // Find a pond tile under water and fill it: its biome turns from water to bank.
    for (int x = 0; x < 1000; x += 2)
        for (int y = 0; y < 1000; y += 2)
            if (generator->checkBiomType(x, y) == GenerateMap::BillabongWater) {
                world->heightMap(x, y) = 1;
                world->waterMap(x, y) = false;
                EXPECT_EQ(generator->checkBiomType(x, y), GenerateMap::BillabongBank);
                return;
            }
    GTEST_SKIP() << "no pond on this island";
}

} // namespace
} // namespace fm
