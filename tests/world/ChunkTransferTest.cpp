/*
 * Reads chunks of ten by ten tiles out of the world's grids as flat arrays, writes them back at
 * the same or another origin, and compares the tiles. Objects and statuses travel as two lists
 * that belong together: the status list holds no positions, so the receiver walks the objects and
 * takes as many values as each one's rules call for. Writing is refused as a whole when origin,
 * length or contents do not fit. Most tests pick object ids by their rules through findObject,
 * where a negative id means that none was found. House grids follow the same pattern with 25 by 25
 * values.
 */
#include "WorldFixture.h"

namespace fm::test {
namespace {

// One value for each tile of a chunk, all the same.
std::vector<std::int32_t> filled(std::int32_t v) { return std::vector<std::int32_t>(100, v); }

TEST_F(WorldTest, LayerArraysRunRowByRowAndWriteBackExactly) {
    // Each height equals its expected index in the array, dy * 10 + dx, so index 1 must be one
    // step along x and index 10 one step along y.
    for (int dy = 0; dy < 10; ++dy)
        for (int dx = 0; dx < 10; ++dx) world->heightMap(20 + dx, 30 + dy) = dy * 10 + dx;
    const auto heights = world->getChunkDetails(20, 30, WorldManager::MapType::HeightMap);
    ASSERT_TRUE(heights);
    EXPECT_EQ((*heights)[1], 1);
    EXPECT_EQ((*heights)[10], 10);
    ASSERT_TRUE(world->fillHeightChunkDetails(50, 60, *heights));
    // Tile (53, 67) is offset (3, 7) from the new origin, so it holds 7 * 10 + 3 = 73.
    EXPECT_EQ(world->heightMap(53, 67), 73);
    EXPECT_FALSE(world->getChunkDetails(20, 30, static_cast<WorldManager::MapType>(3)));
}

TEST_F(WorldTest, StatusListCarriesRotationThenStatusAndRoundTrips) {
    const int both = findObject(false, true, true);
    const int statusOnly = findObject(false, true, false);
    const int plain = findObject(false, false, false);
    ASSERT_GE(both, 0);
    ASSERT_GE(statusOnly, 0);
    world->onTileMap(0, 0) = plain;
    world->onTileMap(3, 0) = both;
    world->rotationMap(3, 0) = 4;
    world->onTileStatusMap(3, 0) = 7;
    world->onTileMap(0, 1) = statusOnly;
    world->onTileStatusMap(0, 1) = 2;
    const auto objects = *world->getChunkDetails(0, 0, WorldManager::MapType::OnTileMap);
    const auto statuses = world->getChunkStatusDetails(0, 0);
    // Walking row by row, the plain object at (0, 0) adds nothing, the one at (3, 0) adds rotation
    // 4 and then status 7, and the one at (0, 1) adds its status 2.
    EXPECT_EQ(statuses, (std::vector<std::int32_t>{4, 7, 2}));
    ASSERT_TRUE(world->fillOnTileChunkDetails(10, 10, objects, statuses));
    EXPECT_EQ(world->onTileMap(13, 10), both);
    EXPECT_EQ(world->rotationMap(13, 10), 4);
    EXPECT_EQ(world->onTileStatusMap(13, 10), 7);
    EXPECT_EQ(world->onTileStatusMap(10, 11), 2);
    EXPECT_TRUE(world->getChunkStatusDetails(500, 500).empty());
}

TEST_F(WorldTest, AReceivedChunkLeavesNoStatusOfTheGuestsOwnIslandBehind) {
    // The guest's generated island had a plant at stage 0 where the host's tiles are now bare, or hold
    // a thing that keeps no status: the host holds -1 there, and so must the guest.
    const int statusOnly = findObject(false, true, false);
    const int plain = findObject(false, false, false);
    ASSERT_GE(statusOnly, 0);
    ASSERT_GE(plain, 0);
    for (int x : {30, 31, 32}) {
        world->onTileMap(x, 30) = statusOnly;
        world->onTileStatusMap(x, 30) = 0;
    }
    // Indexes 0, 1 and 2 are tiles 30, 31 and 32 of the first row. Only the last holds an object
    // that keeps a status, so the status list has a single value.
    std::vector<std::int32_t> objects = filled(-1);
    objects[1] = plain;
    objects[2] = statusOnly;
    ASSERT_TRUE(world->fillOnTileChunkDetails(30, 30, objects, {3}));
    EXPECT_EQ(world->onTileStatusMap(30, 30), -1) << "a bare tile";
    EXPECT_EQ(world->onTileStatusMap(31, 30), -1) << "an object that keeps no status";
    EXPECT_EQ(world->onTileStatusMap(32, 30), 3) << "an object that keeps its status";
}

TEST_F(WorldTest, EveryStatusOfASettledChunkReadsTheSameOnAGuestAfterItTravels) {
    // The island as generated leaves stages behind where an object went or never came; the host then
    // replaces a plant by a thing that keeps no status. A guest, whose own island holds other values,
    // must read every tile of the chunk as the host does once the chunk has travelled.
    const int statusOnly = findObject(false, true, false);
    const int plain = findObject(false, false, false);
    int chest = -1;
    // Takes the first object that has a chest and neither extensions, several tiles nor a rotation
    // of its own; the check on chest stops later rows from replacing it.
    for (const auto& rules : world->allObjectSettings)
        if (!rules.inert && rules.hasChest && !rules.hasExtensions() && !rules.isMultiTileObject &&
            !rules.getRotationFromMap && chest < 0)
            chest = rules.tileObjectId;
    ASSERT_GE(statusOnly, 0);
    ASSERT_GE(plain, 0);
    const struct {
        int id, status;
    } generated[] = {{-1, 3}, {30, 2}, {plain, 0}, {statusOnly, 2}, {chest, 5}, {statusOnly, 3}};
    for (int i = 0; i < static_cast<int>(std::size(generated)); ++i) {
        world->onTileMap(40 + i, 40) = generated[i].id;
        world->onTileStatusMap(40 + i, 40) = generated[i].status;
    }
    world->settleUnsharedStatuses();
    EXPECT_EQ(world->onTileStatusMap(43, 40), 2) << "a stage of a thing that keeps one stays";
    // Tile 45 held a plant at stage 3 and is changed after the settling, so the update itself has
    // to deal with the old stage.
    world->updateOnTileObject(plain, 45, 40);

    std::vector<std::int32_t> host;
    for (int x = 40; x < 50; ++x) host.push_back(world->onTileStatusMap(x, 40));
    const auto objects = world->getChunkDetails(40, 40, WorldManager::MapType::OnTileMap);
    const auto statuses = world->getChunkStatusDetails(40, 40);
    ASSERT_TRUE(objects);
    // One world plays both sides. The host's values are saved and its lists read before this line
    // overwrites the row, and 7 is none of the statuses set above, so a tile the transfer skips
    // stands out.
    for (int x = 40; x < 50; ++x) world->onTileStatusMap(x, 40) = 7;
    ASSERT_TRUE(world->fillOnTileChunkDetails(40, 40, *objects, statuses));
    for (int x = 40; x < 50; ++x) EXPECT_EQ(world->onTileStatusMap(x, 40), host[x - 40]) << "tile " << x;
}

TEST_F(WorldTest, ReceivedChunksAreCheckedBeforeAnythingIsWritten) {
    // A client never trusts the sender: every case below must leave the grids untouched.
    const int both = findObject(false, true, true);
    struct Case {
        const char* what;
        int chunkX, chunkY;
        std::vector<std::int32_t> objects, statuses;
    };
    // The single object takes two values, rotation and status, so the lists of one and of three
    // further down are both the wrong length.
    std::vector<std::int32_t> withObject = filled(-1);
    withObject[5] = both;
    std::vector<std::int32_t> badId = filled(-1);
    badId[7] = 100000;
    std::vector<std::int32_t> badCode = filled(-1);
    badCode[7] = -9;
    const Case cases[] = {
        {"origin not a multiple of ten", 15, 20, filled(-1), {}},
        {"origin off the map", 1000, 0, filled(-1), {}},
        {"negative origin", -10, 0, filled(-1), {}},
        {"short array", 20, 20, std::vector<std::int32_t>(99, -1), {}},
        {"long array", 20, 20, std::vector<std::int32_t>(101, -1), {}},
        {"unknown object id", 20, 20, badId, {}},
        {"unknown cover code", 20, 20, badCode, {}},
        {"status list too short", 20, 20, withObject, {1}},
        {"status list too long", 20, 20, withObject, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        // The marker sits on the chunk's first tile, where the arrays hold -1, while the bad
        // entries come at index 7. Checking and writing tile by tile would wipe the marker before
        // reaching the bad value.
        world->onTileMap(20, 20) = 77;
        EXPECT_FALSE(world->fillOnTileChunkDetails(c.chunkX, c.chunkY, c.objects, c.statuses)) << c.what;
        EXPECT_EQ(world->onTileMap(20, 20), 77) << c.what;
    }
    // 44 is the highest tile type accepted; the values just outside, 45 and -1, refuse the chunk.
    EXPECT_FALSE(world->fillTileTypeChunkDetails(20, 20, filled(45)));
    EXPECT_FALSE(world->fillTileTypeChunkDetails(20, 20, filled(-1)));
    EXPECT_TRUE(world->fillTileTypeChunkDetails(20, 20, filled(44)));
    // The values are fine, but 995 is not a multiple of ten.
    EXPECT_FALSE(world->fillHeightChunkDetails(990, 995, filled(1)));
    EXPECT_FALSE(world->fillWaterChunkDetails(0, 0, std::vector<bool>(50, true)));
}

TEST_F(WorldTest, HouseGridsTravelAs625ValuesAndOtherLengthsAreRefused) {
    Grid<std::int32_t> house(25, 25, -1);
    house(1, 0) = 11;
    house(0, 1) = 22;
    house(24, 24) = 33;
    const auto values = WorldManager::getHouseDetailsArray(house);
    ASSERT_EQ(values.size(), 625u);
    EXPECT_EQ(values[1], 11);
    // Rows are 25 long, so (0, 1) is at index 25 and (24, 24) at 24 * 25 + 24 = 624, the last one.
    EXPECT_EQ(values[25], 22);
    const auto back = WorldManager::fillHouseDetailsArray(values);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)(24, 24), 33);
    EXPECT_FALSE(WorldManager::fillHouseDetailsArray(std::vector<std::int32_t>(624, 0)));
    EXPECT_FALSE(WorldManager::fillHouseDetailsArray(std::vector<std::int32_t>(626, 0)));
}

} // namespace
} // namespace fm::test
