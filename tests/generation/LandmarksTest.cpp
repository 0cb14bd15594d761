#include "IslandGeneratorFixture.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "world/grid/WorldManager.h"
#include "world/levels/IslandTravelPoints.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace fm {
namespace {

class LandmarksTest : public test::IslandGeneratorTest {
protected:
    void SetUp() override {
        IslandGeneratorTest::SetUp();
        Engine::frame(1.0f / 60);
        world->onTileMap.fill(-1);
    }
};

TEST_F(LandmarksTest, DockStandsOnTheLastSandBeforeTheSeaEastOfTheCentre) {
    for (int x = 700; x <= 714; ++x) {
        world->tileTypeMap(x, 500) = 3;
        world->heightMap(x, 500) = 1;
    }
    world->heightMap(715, 500) = 0;
    generator->placeStartingDock();
    EXPECT_EQ(generator->landmarks.startingDockPosition, ivec2(714, 500));
    EXPECT_EQ(world->onTileMap(714, 500), 215);
    EXPECT_EQ(world->onTileStatusMap(714, 500), 0);
    EXPECT_EQ(generator->originalSpawnPoint, vec3(1428, 4, 1004));
}

TEST_F(LandmarksTest, LandingFencesFrameTheDockAndStopAtWater) {
    for (int x = 690; x <= 714; ++x)
        for (int y = 495; y <= 506; ++y) {
            world->tileTypeMap(x, y) = 3;
            world->heightMap(x, y) = 1;
        }
    world->heightMap(715, 500) = 0;
    world->waterMap(710, 504) = true; // a pool cuts the southern run short
    generator->placeStartingDock();
    generator->placeLandingFences();
    const int fence = world->onTileMap(713, 499), hedge = world->onTileMap(707, 499);
    EXPECT_EQ(world->allObjectSettings[fence].key, "gardenFence");
    EXPECT_EQ(world->allObjectSettings[hedge].key, "clippedHedge");
    for (int x = 708; x <= 713; ++x) EXPECT_EQ(world->onTileMap(x, 499), fence) << x;
    EXPECT_EQ(world->onTileMap(706, 499), -1) << "the run ends at its hedge";
    EXPECT_EQ(world->onTileMap(713, 504), fence);
    EXPECT_EQ(world->onTileMap(711, 504), hedge) << "a run cut short still ends in its hedge";
    EXPECT_EQ(world->onTileMap(710, 504), -1) << "no fence stands in water";
    EXPECT_EQ(world->onTileMap(709, 504), -1) << "a run stops at the first tile it cannot take";
    for (int y = 500; y <= 503; ++y) EXPECT_EQ(world->onTileMap(713, y), -1) << "the landing itself stays open";
}

TEST_F(LandmarksTest, EveryLandingHasItsSupplyCrate) {
    const int oak = ObjectTables::objectId("fenOak"), crate = ObjectTables::objectId("supplyCrate");
    struct Case {
        const char* ground;
        std::vector<ivec2> trees, pools;
        ivec2 crate;
        int risesWestOf = 0; // the ground steps up a level west of this column
    };
    // The dock lands at (714, 500); its landing runs over rows 500 to 503 between the fences.
    const Case cases[] = {
        {"open ground", {}, {}, {712, 500}},
        {"trees beside the first post", {{712, 500}, {711, 500}}, {}, {710, 500}},
        {"a pool along the near fence", {}, {{712, 500}, {711, 500}, {710, 500}}, {712, 503}},
        {"trees on every spot",
         {{712, 500}, {711, 500}, {710, 500}, {712, 503}, {711, 503}, {710, 503}},
         {},
         {712, 500}},
        {"a landing that slopes up from the dock", {}, {}, {712, 498}, 713},
    };
    for (const Case& c : cases) {
        world->onTileMap.fill(-1);
        world->waterMap.fill(false);
        for (int x = 690; x <= 714; ++x)
            for (int y = 495; y <= 506; ++y) {
                world->tileTypeMap(x, y) = 3;
                world->heightMap(x, y) = x < c.risesWestOf ? 2 : 1;
            }
        world->heightMap(715, 500) = 0;
        for (const ivec2 t : c.trees) world->onTileMap(t.x, t.y) = oak;
        for (const ivec2 t : c.pools) world->waterMap(t.x, t.y) = true;
        generator->placeStartingDock();
        generator->placeLandingFences();
        generator->placeLandingCrate();
        int crates = 0;
        for (int x = 690; x <= 714; ++x)
            for (int y = 495; y <= 506; ++y) crates += world->onTileMap(x, y) == crate;
        EXPECT_EQ(crates, 1) << c.ground;
        EXPECT_EQ(world->onTileMap(c.crate.x, c.crate.y), crate) << c.ground;
        EXPECT_EQ(world->onTileStatusMap(c.crate.x, c.crate.y), 0) << c.ground << ": a chest holds status 0";
    }
}

TEST_F(LandmarksTest, SearchesWithNoFittingTileEndAtAFixedFallback) {
    // No sand anywhere and no land above the sea: both searches used to run past the map or for ever.
    world->heightMap.fill(0);
    generator->placeStartingDock();
    const ivec2 dock = generator->landmarks.startingDockPosition;
    EXPECT_TRUE(WorldManager::isPositionOnMap(dock.x, dock.y));
    generator->placeTeleporter(288, 0, 1);
    const ivec2 north = generator->landmarks.northTowerPos;
    EXPECT_EQ(north, ivec2(500, 750));
    EXPECT_EQ(world->onTileMap(500, 750), 288);
    EXPECT_EQ(world->heightMap(501, 751), 1) << "the fallback beacon stands on flattened ground";
}

TEST_F(LandmarksTest, BeaconsSkipCoversAndTheDockButMayReplacePlants) {
    world->heightMap.fill(2);
    const int plant = 17; // a small plant: beacons may stand over it
    ASSERT_TRUE(world->allObjectSettings[plant].isSmallPlant);
    world->onTileMap(750, 500) = -4;
    world->onTileMap(751, 500) = 215;
    world->onTileMap(752, 500) = -1;
    world->onTileMap(753, 501) = plant;
    generator->placeTeleporter(289, 1, 0);
    EXPECT_EQ(generator->landmarks.eastTowerPos, ivec2(752, 500));
    EXPECT_EQ(world->onTileMap(752, 500), 289);
    EXPECT_EQ(world->onTileMap(753, 501), -2) << "the plant under the beacon gave way";
}

TEST_F(LandmarksTest, SpawnMarkerOfALoadedIslandPlacesTheSpawnBesideIt) {
    world->onTileMap(100, 200) = 44;
    world->rotationMap(100, 200) = 2;
    world->heightMap(100, 200) = 3;
    world->onTileChunkHasChanged(100, 200);
    generator->searchMapForSpawnPosAndPlace();
    EXPECT_EQ(world->spawnPos, vec3(198, 13, 400));
    EXPECT_EQ(generator->originalSpawnPoint, vec3(198, 13, 400));
}

TEST_F(LandmarksTest, ALoadedIslandSpawnsAtItsMarkerAndListsItsBuildingTiles) {
    world->onTileMap(100, 200) = 44;
    world->heightMap(100, 200) = 3;
    world->rotationMap(100, 200) = 2;
    world->onTileMap(300, 300) = 215;
    world->onTileMap(900, 900) = 215; // in a chunk the save did not restore
    world->chunkChangedMap(10, 20) = true;
    world->chunkChangedMap(30, 30) = true;
    generator->buildingsToSpawn = {215, 215};
    generator->onFileLoaded();
    EXPECT_EQ(world->spawnPos, vec3(198, 13, 400));
    EXPECT_EQ(generator->originalSpawnPoint, vec3(198, 13, 400));
    EXPECT_EQ(generator->tilesToSpawnBuildingsOn, (std::vector<ivec2>{{300, 300}, {300, 300}}))
        << "a building listed twice adds its tile twice; unchanged chunks are not searched";
}

// The island's lift down to the mine must always stand somewhere a player can walk to from the dock:
// a few islands in a hundred have no open, level square near their dock.
class TravelPointTest : public LandmarksTest {
protected:
    static constexpr ivec2 kDock{700, 500};
    /// Land of one height over a box, every tile under a tree.
    void wooded(ivec2 from, ivec2 to, int height) {
        const int oak = ObjectTables::objectId("fenOak");
        for (int x = from.x; x <= to.x; ++x)
            for (int y = from.y; y <= to.y; ++y) {
                world->heightMap(x, y) = height;
                world->onTileMap(x, y) = oak;
            }
    }
    /// The square the entrance and its apron take at `at`: cleared but for the entrance, and level.
    void expectClearedAndLevel(ivec2 at) {
        const int entrance = ObjectTables::objectId("mineEntrance");
        ASSERT_EQ(world->onTileMap(at.x, at.y), entrance);
        const int height = world->heightMap(at.x, at.y);
        for (int dy = -2; dy < 4; ++dy)
            for (int dx = -2; dx < 5; ++dx) {
                const int x = at.x + dx, y = at.y + dy;
                EXPECT_EQ(world->heightMap(x, y), height) << x << "," << y;
                const bool inside = dx >= 0 && dx < 3 && dy >= 0 && dy < 2;
                if (!inside) {
                    EXPECT_EQ(world->onTileMap(x, y), -1) << x << "," << y;
                }
            }
    }
};

TEST_F(TravelPointTest, AForestToTheShoreIsClearedAndLevelledForTheLift) {
    // Trees on every tile, and the land rising and falling a step every other column.
    wooded({560, 420}, {699, 580}, 1);
    for (int x = 560; x <= 699; x += 2)
        for (int y = 420; y <= 580; ++y) world->heightMap(x, y) = 2;
    const ivec2 at = placeTravelPoint(ObjectTables::objectId("mineEntrance"), kDock, 10);
    ASSERT_NE(at, ivec2(-1, -1));
    EXPECT_LE(std::max(std::abs(at.x - kDock.x), std::abs(at.y - kDock.y)), 120);
    expectClearedAndLevel(at);
}

TEST_F(TravelPointTest, ASquareOnlyReachedUpACliffIsPassedOver) {
    // A strip of low woods along the coast by the dock, a wooded plateau two steps above it, and low
    // woods that the strip leads to further north.
    wooded({695, 400}, {699, 600}, 1);
    wooded({600, 400}, {694, 600}, 3);
    wooded({640, 580}, {694, 600}, 1);
    const ivec2 at = placeTravelPoint(ObjectTables::objectId("mineEntrance"), kDock, 10);
    ASSERT_NE(at, ivec2(-1, -1));
    EXPECT_GE(at.y, 582) << "the nearer plateau is out of a walker's reach";
    EXPECT_EQ(world->heightMap(at.x, at.y), 1);
    expectClearedAndLevel(at);
}

TEST_F(TravelPointTest, AnIslandWithNoLandNearItsDockHasNoLift) {
    world->heightMap.fill(0);
    EXPECT_EQ(placeTravelPoint(ObjectTables::objectId("mineEntrance"), kDock, 10), ivec2(-1, -1));
    EXPECT_EQ(world->onTileMap(kDock.x - 9, kDock.y), -1);
}

TEST_F(TravelPointTest, IslandsWithNoOpenSquareByTheirDockStillGetBothWaysOff) {
    // Islands whose dock stands on a wooded islet or a forest to the shore, where neither square used
    // to be found.
    const int entrance = ObjectTables::objectId("mineEntrance"), mast = ObjectTables::objectId("airshipMast");
    for (const std::int32_t seed : {-33675, -2628, 38215}) {
        world->allocateLayers();
        generator->generateNow(seed);
        int entrances = 0, masts = 0;
        for (int x = 0; x < WorldManager::mapSize; ++x)
            for (int y = 0; y < WorldManager::mapSize; ++y) {
                entrances += world->onTileMap(x, y) == entrance;
                masts += world->onTileMap(x, y) == mast;
            }
        EXPECT_EQ(entrances, 1) << "seed " << seed;
        EXPECT_EQ(masts, 1) << "seed " << seed;
    }
}

} // namespace
} // namespace fm
