/*
 * Checks the world manager's grids from small hand-made states: a test writes tiles, locks or
 * flags, then asks the query methods about them. Three scales meet here: world units, tiles of two
 * units, and chunks of ten tiles, on a map of 1000 by 1000 tiles. The fixture fills the object map
 * with -1 before each test, so a tile the test has not written reads as empty. Footprints are
 * written through TileObjectSettings and read back from the world's own map.
 */
#include "WorldFixture.h"
#include "multiplayer/session/NetworkNavMesh.h"

namespace fm::test {
namespace {

// A coordinate is halved and cut toward zero, so -1.9 becomes -0.95 and lands on tile 0, while -2
// becomes tile -1, off the map. At the far end 1999.9 gives 999, the last tile, and 2000 gives
// 1000. Rounding down instead would push -1.9 off the map.
TEST_F(WorldTest, WorldPositionsMapToTilesByTruncation) {
    struct Case {
        vec3 position;
        bool onMap;
    };
    const Case cases[] = {{{-1.9f, 0, -1.9f}, true}, {{-2, 0, 0}, false},   {{1999.9f, 0, 0}, true},
                          {{2000, 0, 0}, false},     {{0, 0, 2000}, false}, {{3.9f, 5, 1999}, true}};
    for (const auto& c : cases) EXPECT_EQ(WorldManager::isPositionOnMap(c.position), c.onMap) << c.position.x;
    EXPECT_EQ(WorldManager::tileOf({3.9f, 0, -1.5f}), ivec2(1, 0));
    EXPECT_TRUE(world->isPositionInWater({-50, 0, 10})) << "off the map counts as water";
    // Position (6.5, 8.2) halves to (3.25, 4.1), which is tile (3, 4); with x at 8.5 the tile is
    // (4, 4), still dry.
    world->waterMap(3, 4) = true;
    EXPECT_TRUE(world->isPositionInWater({6.5f, 0, 8.2f}));
    EXPECT_FALSE(world->isPositionInWater({8.5f, 0, 8.2f}));
}

TEST_F(WorldTest, ChestTestNeverCountsIdZeroOrOffMapTiles) {
    const int chest = 200;
    ASSERT_TRUE(world->allObjectSettings[chest].hasChest);
    world->onTileMap(5, 5) = chest;
    world->onTileMap(6, 5) = 0;
    EXPECT_TRUE(world->isPositionChest(5, 5));
    EXPECT_FALSE(world->isPositionChest(6, 5));
    EXPECT_FALSE(world->isPositionChest(-1, 5));
    EXPECT_FALSE(world->isPositionChest(5, 1000));
}

TEST_F(WorldTest, FlagSettersMarkTheirChunkAndResetKeepsDailyAndFenceFlags) {
    // The setters take tiles but the flags are kept by chunk: (15, 27) divided by ten is chunk (1,
    // 2).
    world->heightChunkHasChanged(15, 27);
    world->setChunkHasChangedToday(15, 27);
    world->chunkWithFenceInIt(3, 3) = true;
    EXPECT_TRUE(world->changedMapHeight(1, 2));
    EXPECT_TRUE(world->chunkChangedMap(1, 2));
    EXPECT_FALSE(world->changedMapWater(1, 2));
    world->resetAllChunkChangedMaps();
    EXPECT_FALSE(world->chunkChangedMap(1, 2));
    EXPECT_FALSE(world->changedMapHeight(1, 2));
    EXPECT_TRUE(world->chunkHasChangedToday(1, 2));
    EXPECT_TRUE(world->chunkWithFenceInIt(3, 3));
    Grid<bool> checked(100, 100, false);
    // Chunks (5, 6) and (4, 7) need a check because their neighbour (4, 6) is marked. Chunk (0, 6)
    // has no neighbour at x - 1, so the lookup must cope with the grid's edge.
    checked(4, 6) = true;
    EXPECT_TRUE(WorldManager::chunkNeedsFenceCheck(checked, 5, 6));
    EXPECT_TRUE(WorldManager::chunkNeedsFenceCheck(checked, 4, 7));
    EXPECT_FALSE(WorldManager::chunkNeedsFenceCheck(checked, 0, 6));
}

TEST_F(WorldTest, LocksHoldEachTileOnceAndHouseLocksMatchAllFourValues) {
    world->lockTileClient(4, 9);
    // A repeated lock must add no second entry, or the single unlock below could leave the tile
    // locked.
    world->lockTileClient(4, 9);
    EXPECT_EQ(world->clientLock.size(), 1u);
    world->unlockClientTile(4, 9);
    EXPECT_FALSE(world->checkTileClientLock(4, 9));
    world->lockTileHouseClient(1, 2, 300, 400);
    EXPECT_TRUE(world->checkTileClientLockHouse(1, 2, 300, 400));
    EXPECT_FALSE(world->checkTileClientLockHouse(1, 2, 300, 401));
    world->addToChunksToRefreshList(3, 3);
    world->addToChunksToRefreshList(3, 3);
    EXPECT_EQ(world->chunksToRefresh.size(), 1u);
}

TEST_F(WorldTest, MultiTileCoversPointBackToTheirOrigin) {
    // A 3 x 2 footprint from (10, 20): the origin's row holds -4, its column -3, the rest -2.
    TileObjectSettings box;
    box.tileObjectId = 302;
    box.isMultiTileObject = true;
    box.xSize = 3;
    box.ySize = 2;
    box.placeMultiTiledObject(10, 20, 1);
    EXPECT_EQ(world->onTileMap(10, 20), 302);
    EXPECT_EQ(world->onTileMap(11, 20), -4);
    EXPECT_EQ(world->onTileMap(12, 20), -4);
    EXPECT_EQ(world->onTileMap(10, 21), -3);
    EXPECT_EQ(world->onTileMap(12, 21), -2);
    for (int x = 10; x <= 12; ++x)
        for (int y = 20; y <= 21; ++y) EXPECT_EQ(world->findMultiTileObjectPos(x, y), vec2(10, 20));
    EXPECT_EQ(world->findMultiTileObjectPos(40, 40), vec2(40, 40));
    // Rotated a quarter turn the extents swap.
    EXPECT_EQ(box.footprint(2).xExtent, 2);
    EXPECT_EQ(box.footprint(2).yExtent, 3);
    // A malformed cover with no origin in reach yields the tile itself.
    world->onTileMap(500, 500) = -2;
    world->onTileMap(499, 500) = -2;
    EXPECT_EQ(world->findMultiTileObjectPos(500, 500).y, 500.0f);
}

TEST_F(WorldTest, PlacementRefusesMarginsHeightsAndFootprintsLeavingTheGrid) {
    TileObjectSettings box;
    box.tileObjectId = 302;
    box.isMultiTileObject = true;
    box.xSize = 2;
    box.ySize = 3;
    EXPECT_FALSE(box.checkIfMultiTileObjectCanBePlacedMapGenerationOnly(4, 50, 1));
    EXPECT_TRUE(box.checkIfMultiTileObjectCanBePlacedMapGenerationOnly(5, 50, 1));
    EXPECT_FALSE(box.checkIfMultiTileObjectCanBePlacedMapGenerationOnly(996, 50, 1));
    // The footprint from (5, 50) covers x 5..6 and y 50..52, so one tile of another height inside
    // it refuses a place accepted just before.
    world->heightMap(6, 51) = 2;
    EXPECT_FALSE(box.checkIfMultiTileObjectCanBePlacedMapGenerationOnly(5, 50, 1));
    world->onTileMap(30, 30) = 30;
    EXPECT_TRUE(box.checkIfMultiTileObjectCanBePlacedMapGenerationOnly(30, 30, 1)) << "a mound counts as empty";
    world->onTileMap(31, 31) = 0;
    EXPECT_FALSE(box.checkIfMultiTileObjectCanBePlacedMapGenerationOnly(30, 30, 1)) << "generation refuses grass";
    EXPECT_TRUE(box.checkIfMultiTileObjectCanBePlaced(30, 30, 1)) << "a player may build over grass";
    // Nobody may stand strictly inside the footprint (x 60..64, z 60..66 in world units).
    auto* players = Scene::current().create("Players")->add<NetworkNavMesh>();
    Object* someone = Scene::current().create("Someone");
    players->addAPlayer(*someone);
    // The second case stands at height 9 and still blocks, so height does not matter. The last two
    // stand exactly on an edge, x 60 and z 66, and do not block.
    for (const auto& [at, blocks] : std::vector<std::pair<vec3, bool>>{
             {{61, 0, 61}, true}, {{63.9f, 9, 65.9f}, true}, {{60, 0, 61}, false}, {{61, 0, 66}, false}}) {
        someone->setPosition(at);
        EXPECT_EQ(box.checkIfMultiTileObjectCanBePlaced(30, 30, 1), !blocks) << at.x << "," << at.z;
    }
    players->removeAPlayer(*someone);
    // A big footprint at the last margin tile would leave the grid: refused, and the writer does nothing.
    TileObjectSettings wide = box;
    // From 995 a width of 8 reaches x 1002, past the last tile 999.
    wide.xSize = 8;
    EXPECT_FALSE(wide.checkIfMultiTileObjectCanBePlaced(995, 100, 1));
    wide.placeMultiTiledObject(995, 100, 1);
    EXPECT_EQ(world->onTileMap(995, 100), -1);
}

} // namespace
} // namespace fm::test
