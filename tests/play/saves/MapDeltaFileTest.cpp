// The map file's layout is kept from one version of the game to the next, so its bytes are checked
// here exactly: its length for each kind of change, the furniture status the writer leaves out, what
// the reader puts right (multi-tile rotations, water on raised ground), and the files it refuses.
#include "save/MapDeltaFile.h"

#include "engine/assets/Json.h"
#include "world/WorldFixture.h"

namespace fm::test {
namespace {

// Each test edits the fixture's world, marks the touched chunks as changed and turns the world
// into bytes with write. It then checks those bytes by offset or passes them, sometimes altered,
// to read, which parses them against the same world's tables. Marking matters: a chunk without its
// flag is stored as a single zero byte and its tiles are left out. Parsing gives a MapDelta and
// leaves the world to a separate apply step.
class MapDeltaFileTest : public WorldTest {
protected:
    std::vector<std::uint8_t> write(std::int32_t seed = 0x01020304) {
        MapDeltaWriter writer(*world, seed);
        writer.finish();
        return writer.take();
    }
    MapDelta read(const std::vector<std::uint8_t>& bytes) { return MapDelta::parse(bytes, *world, "MapSave.dat"); }
    /// Offset of the first tile record of the only changed chunk, which is chunk (cx, cy).
    static std::size_t firstTile(int cx, int cy) { return 4 + static_cast<std::size_t>(cy * 100 + cx) + 5; }

    // Looks for single-tile furniture with an id above 1, since id 1 serves as the ordinary object
    // in the furniture test. Gives -1 when the tables have none, which the caller asserts against.
    int furniture() const {
        for (const auto& rules : world->allObjectSettings)
            if (rules.hasFurniture && rules.tileObjectId > 1 && !rules.isMultiTileObject) return rules.tileObjectId;
        return -1;
    }
};

TEST_F(MapDeltaFileTest, EachKindOfChangeTakesItsOwnBytes) {
    const auto empty = write();
    // 4 bytes of seed and 100 x 100 chunks at one byte each make 10004.
    ASSERT_EQ(empty.size(), 10004u) << "the seed and one byte a chunk";
    // The seed 0x01020304 is stored low byte first.
    EXPECT_EQ((std::vector<std::uint8_t>(empty.begin(), empty.begin() + 4)), (std::vector<std::uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(std::count(empty.begin() + 4, empty.end(), 0), 10000);

    // One chunk per kind of change, each in a fresh world: the file grows by its flags and its tiles.
    const struct {
        const char* kind;
        void (WorldManager::*mark)(int, int);
        std::size_t perTile;
    } kinds[] = {{"water", &WorldManager::waterChunkHasChanged, 1},
                 {"height", &WorldManager::heightChunkHasChanged, 2},
                 {"ground", &WorldManager::tileTypeChunkHasChanged, 4},
                 {"object", &WorldManager::onTileChunkHasChanged, 6}};
    for (const auto& k : kinds) {
        // The world is shared by all rounds of the loop, so the chunk flags and the four per-kind
        // flags are cleared; otherwise each round would also write the kinds marked before it.
        world->chunkChangedMap.fill(false);
        for (auto* flags :
             {&world->changedMapHeight, &world->changedMapWater, &world->changedMapOnTile, &world->changedMapTileType})
            flags->fill(false);
        (world->*k.mark)(123, 456);
        // A changed chunk adds 4 flag bytes and its 100 tiles. For height that is 10004 + 4 + 100
        // * 2 = 10208.
        EXPECT_EQ(write().size(), 10004u + 4 + 100 * k.perTile) << k.kind;
    }
}

TEST_F(MapDeltaFileTest, FurnitureIsWrittenEmptyAndTheLiveStatusIsLeftAlone) {
    const int seat = furniture();
    ASSERT_GT(seat, 1);
    const int x = 200, y = 300;
    world->onTileMap(x, y) = seat;
    world->onTileStatusMap(x, y) = 3; // someone sits here
    world->onTileMap(x + 1, y) = 1;
    world->onTileStatusMap(x + 1, y) = 5;
    world->onTileChunkHasChanged(x, y);
    const auto bytes = write();
    // Tile (200, 300) lies in chunk (20, 30), so its record starts at 4 + 3020 + 5 = 3029: the
    // seed, one byte for each unchanged chunk before it, then the chunk's own byte and 4 flags.
    const std::size_t at = firstTile(x / 10, y / 10);
    EXPECT_EQ(bytes[at + 2] | (bytes[at + 3] << 8), 0) << "the seat is stored empty";
    // An object record takes 6 bytes with the status in its second pair, and the next tile along x
    // follows directly.
    EXPECT_EQ(bytes[at + 6 + 2] | (bytes[at + 6 + 3] << 8), 5) << "an object id of 1 keeps its status";
    EXPECT_EQ(world->onTileStatusMap(x, y), 3) << "the sitter stays seated";
}

TEST_F(MapDeltaFileTest, ReadingPutsRotationsAndWaterRight) {
    const int multi = findObject(true, false, true), single = findObject(false, false, false);
    ASSERT_GE(multi, 0);
    ASSERT_GE(single, 0);
    const int x = 500, y = 500;
    world->onTileMap(x, y) = multi;
    world->rotationMap(x, y) = 0;
    world->onTileMap(x + 1, y) = single;
    world->rotationMap(x + 1, y) = 0;
    world->onTileChunkHasChanged(x, y);
    world->heightMap(x + 2, y) = 1;
    world->waterMap(x + 2, y) = true;
    // This tile differs from the one before it only in its height of -1, so the pair shows that
    // height decides whether water is kept.
    world->heightMap(x + 3, y) = -1;
    world->waterMap(x + 3, y) = true;
    world->heightChunkHasChanged(x, y);
    world->waterChunkHasChanged(x, y);
    auto bytes = write();
    bytes.insert(bytes.end(), {9, 9, 9}); // an older, longer file's tail
    const MapDelta delta = read(bytes);
    EXPECT_EQ(delta.seed, 0x01020304);
    ASSERT_EQ(delta.chunks.size(), 1u);

    // Both maps are wiped so that the rotation of 1 and the water at x + 3 can only come from
    // apply, not from what was set up above.
    world->rotationMap.fill(0);
    world->waterMap.fill(false);
    MapDelta::apply(delta.chunks[0], *world);
    EXPECT_EQ(world->rotationMap(x, y), 1) << "a multi-tile object always faces a way";
    EXPECT_EQ(world->rotationMap(x + 1, y), 0);
    EXPECT_FALSE(world->waterMap(x + 2, y)) << "raised ground holds no water";
    EXPECT_TRUE(world->waterMap(x + 3, y));
    EXPECT_TRUE(world->chunkChangedMap(x / 10, y / 10)) << "a stored chunk stays changed";
}

TEST_F(MapDeltaFileTest, AFileThatDoesNotFitTheTablesIsRefusedWhole) {
    const int x = 40, y = 60;
    world->onTileChunkHasChanged(x, y);
    // With object and ground both marked, a tile record is 10 bytes: 6 for the object, then 4 for
    // the ground. That is why the ground cases below write at offset 6.
    world->tileTypeChunkHasChanged(x, y);
    const auto good = write();
    ASSERT_NO_THROW(read(good));
    const std::size_t at = firstTile(x / 10, y / 10);
    // Writes the low 16 bits, low byte first, so negatives go in as two's complement: -2 becomes
    // FE FF.
    const auto put16 = [](std::vector<std::uint8_t>& b, std::size_t i, int v) {
        b[i] = static_cast<std::uint8_t>(v & 0xFF);
        b[i + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    };
    // Ids count from 0, so the table's size is itself the smallest id past its end.
    const int objects = static_cast<int>(world->allObjectSettings.size());
    const int grounds = static_cast<int>(world->tileTypes.size());
    const struct {
        const char* what;
        std::size_t offset;
        int value;
    } cases[] = {{"an object past the table", at, objects},
                 {"an object code below the cover codes", at, -30},
                 {"a ground past the table", at + 6, grounds},
                 {"a negative ground", at + 6, -2}};
    for (const auto& c : cases) {
        auto bad = good;
        put16(bad, c.offset, c.value);
        EXPECT_THROW(read(bad), DataError) << c.what;
    }
    // The cuts fall before the seed, inside it, after one whole tile record, and one byte short of
    // the end, where only the last chunk's flag is lost.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, at + 10, good.size() - 1}) {
        auto shorter = good;
        shorter.resize(cut);
        EXPECT_THROW(read(shorter), DataError) << "cut at " << cut;
    }
}

} // namespace
} // namespace fm::test
