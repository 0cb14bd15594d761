/*
 * Runs the mine generator whole, through generateNow, and step by step on a flat level laid out by
 * clearMine; either way the result is read from the storer's underWorld level. A whole run depends
 * on the seed, the level number (0 for the normal mine, 1 for the forest) and the entrance mark on
 * the world's island grid, so a test that cares about the lift sets the mark first. The dungeon
 * steps are called without generateNow and are therefore handed a mapRand by the test.
 * Repeatability is judged by the fixture's checksum, with or without the rotation layer.
 */
#include "LevelFixture.h"

#include "engine/math/Random.h"
#include "world/objects/ObjectTables.h"

namespace fm::test {
namespace {

using Mine = GenerateUndergroundMap;

class MineTest : public LevelTest {
protected:
    // A reference to the storer's own level, so edits made through it are what the next generator
    // step works on, and a new run overwrites what it shows.
    StoredLevel& level() { return storer->underWorld; }
    /// A stretch of open mine floor with no objects and no marks, for the single steps.
    void clearMine() {
        StoredLevel& m = level();
        m.onTile.fill(-1);
        m.onTileStatus.fill(-1);
        m.tileType.fill(Mine::kMineDirt);
        m.height.fill(1);
        m.water.fill(false);
        m.rotation.fill(0);
        // With the marks cleared, a chunk found marked afterwards was marked by the step under
        // test.
        for (auto* flags : {&m.changed, &m.heightChanged, &m.waterChanged, &m.onTileChanged, &m.tileTypeChanged})
            flags->fill(false);
    }
};

TEST_F(MineTest, PinnedSeedsNeverChange) {
    // The mine is never saved: a seed must rebuild the same level in every version of the game.
    struct Case {
        std::int32_t seed;
        int mineLevel;
        std::uint64_t checksum;
    };
    const Case cases[] = {
        {0, 0, 17988978247584810107ull}, {-31234, 0, 13471329921134586972ull}, {20517, 1, 8661604791129141582ull}};
    for (const auto& c : cases) {
        // This checksum includes the rotation layer, and some dungeon objects are turned by the
        // global source. Seeding it before each case keeps a result from depending on the cases
        // that ran earlier.
        Random::seed(7);
        mine->generateNow(c.seed, c.mineLevel);
        EXPECT_EQ(checksum(level()), c.checksum) << "seed " << c.seed << " level " << c.mineLevel;
    }
}

TEST_F(MineTest, OneSeedGivesOneMineWhateverTheGlobalSourceAndTheNextDayDiffers) {
    // Peers share only the seed; the global source differs between them and must not shape the mine.
    for (const int mineLevel : {0, 1}) {
        SCOPED_TRACE(mineLevel);
        Random::seed(1);
        mine->generateNow(4242, mineLevel);
        // Rotation is left out because the global source is seeded with 1 for this run and 99 for
        // the next, which may turn some dungeon objects differently.
        const std::uint64_t first = checksum(level(), false);
        // Counted now, since the next run overwrites the same stored level.
        const int forestLitter = count(level().onTile, Mine::kLitter);
        Random::seed(99);
        mine->generateNow(4242, mineLevel);
        EXPECT_EQ(checksum(level(), false), first);
        if (mineLevel == 1) {
            EXPECT_GT(forestLitter, 0) << "the forest dungeons litter their floors";
        }
        mine->generateNow(4243, mineLevel);
        EXPECT_NE(checksum(level(), false), first) << "tomorrow's seed makes another mine";
    }
}

TEST_F(MineTest, LevelHasItsEdgeWallFloorsAndDungeons) {
    mine->generateNow(555, 0);
    const StoredLevel& m = level();
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 500}, {500, 5}, {995, 300}, {300, 999}})
        EXPECT_EQ(m.onTile(x, y), Mine::kEdgeWall) << x << "," << y;
    // Tile 5 of this row is wall and tile 6 is not, which pins where the border ends on this side.
    EXPECT_NE(m.onTile(6, 500), Mine::kEdgeWall);
    EXPECT_GT(count(m.onTile, Mine::kRockWall), 100000) << "rock walls shape the caves";
    EXPECT_GT(count(m.tileType, Mine::kStoneFloor) + count(m.tileType, Mine::kWoodFloor), 0)
        << "some authored dungeon was stamped";
    EXPECT_GT(count(m.onTile, Mine::kCrate), 0);
    EXPECT_EQ(mine->mineRoofLook, mine->mineRoofDefault);
    mine->generateNow(555, 1);
    EXPECT_GT(count(level().onTile, Mine::kRootWall), 100000);
    EXPECT_GT(count(level().tileType, Mine::kRootFloor), 0);
    EXPECT_GT(count(level().onTile, Mine::kForestChest), 0);
    EXPECT_EQ(mine->mineRoofLook, mine->mineRoofVines);
    mine->generateNow(556, 0);
    EXPECT_EQ(mine->mineRoofLook, mine->mineRoofDefault) << "a normal day after a forest day has the plain roof";
}

TEST_F(MineTest, EntranceClearsTheLiftAreaAndPlacesTheLift) {
    // The generator finds the entrance by this mark and gives the lift the rotation stored at the
    // same tile. The value 2 differs from the 1 the fixture fills in, so a rotation that was not
    // carried over would show.
    world->onTileMap(500, 400) = Mine::kIslandEntrance;
    world->rotationMap(500, 400) = 2;
    mine->generateNow(77, 0);
    const StoredLevel& m = level();
    EXPECT_EQ(mine->entrancePosition, vec2(500, 400));
    EXPECT_EQ(m.onTile(500, 400), Mine::kLift);
    EXPECT_EQ(m.rotation(500, 400), 2);
    for (int d = 0; d <= 3; ++d) {
        // The cross through the entrance stays free beyond the lift's own tiles.
        EXPECT_EQ(m.onTile(500 - 7, 400 + d), -1);
        EXPECT_EQ(m.onTile(500 + d, 400 - 7), -1);
    }
    EXPECT_EQ(m.height(500 - 7, 400 - 1), 1);
    // Marks are kept per chunk of ten by ten tiles: the entrance at (500, 400) falls in chunk (50,
    // 40).
    EXPECT_TRUE(m.onTileChanged(50, 40)) << "the host marks the lift area for clients";
}

TEST_F(MineTest, TheLiftsClearingOverAPondIsDryFloor) {
    // A pond under the lift is raised to floor height; its water must go with it, or the floor round
    // the lift shows as a sheet of water lying in the ground.
    clearMine();
    StoredLevel& m = level();
    // The pond reaches 20 tiles from the entrance on each side, further than the clearing, so that
    // some of it is left to check at (510, 410).
    for (int x = 480; x <= 520; ++x)
        for (int y = 380; y <= 420; ++y) m.water(x, y) = true, m.height(x, y) = -1;
    mine->generateMineEntrance(500, 400);
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-7, 0}, {0, 7}, {5, -5}, {-4, 6}}) {
        SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
        EXPECT_EQ(m.height(500 + dx, 400 + dy), 1);
        EXPECT_FALSE(m.water(500 + dx, 400 + dy));
    }
    EXPECT_TRUE(m.water(500 + 10, 400 + 10)) << "the pond beyond the clearing stays";
    EXPECT_EQ(m.height(500 + 10, 400 + 10), -1);
}

TEST_F(MineTest, NoWaterLiesAtFloorHeightWhereverTheLiftLands) {
    // Water stands only in hollows below the floor, in either kind of mine and wherever the lift arrives.
    for (const int mineLevel : {0, 1})
        for (const auto& [x, y] : {std::pair{500, 400}, {120, 830}, {760, 210}}) {
            SCOPED_TRACE(std::to_string(mineLevel) + " at " + std::to_string(x) + "," + std::to_string(y));
            // The mark of the previous round has to go, or the grid would hold two entrances.
            world->onTileMap.fill(-1);
            world->onTileMap(x, y) = Mine::kIslandEntrance;
            // The seed moves with x, so the three places use 32176, 31796 and 32436, each for both
            // kinds of mine.
            mine->generateNow(31676 + x, mineLevel);
            const StoredLevel& m = level();
            int lying = 0;
            // Each comparison adds 0 or 1, so `lying` ends as the number of water tiles at height
            // 1, the floor, or above.
            for (int ty = 0; ty < WorldManager::mapSize; ++ty)
                for (int tx = 0; tx < WorldManager::mapSize; ++tx) lying += m.water(tx, ty) && m.height(tx, ty) >= 1;
            EXPECT_EQ(lying, 0);
        }
}

TEST_F(MineTest, EntranceNearTheEdgeSkipsTilesOffTheMap) {
    clearMine();
    // The clearing reaches seven tiles from the entrance, so one at x = 3 extends to x = -4; the
    // corner (0, 0) overruns two sides at once.
    for (const auto& [x, y] : {std::pair{3, 500}, {500, 996}, {0, 0}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        mine->generateMineEntrance(x, y);
        EXPECT_EQ(faults.seen(), 0u);
        EXPECT_EQ(level().height(x, y), 1);
    }
}

TEST_F(MineTest, MultiTileObjectsQueueInsideTheLevelAndVanishNearItsEdge) {
    clearMine();
    // With a single object in the table, whatever is drawn is the fallen trunk, which covers
    // several tiles.
    BiomSpawnTable trunksOnly{"trunks", {ObjectTables::objectId("fallenTrunk")}, {1}};
    ASSERT_GE(trunksOnly.objectsInBiom[0], 0);
    // Emptied so that the sizes checked below count only what this test places.
    mine->multiTiledObjectsPlaceAfterMap.clear();
    mine->placeUnderWorldObject(8, 500, trunksOnly);
    EXPECT_EQ(level().onTile(8, 500), -1);
    EXPECT_TRUE(mine->multiTiledObjectsPlaceAfterMap.empty());
    mine->placeUnderWorldObject(400, 400, trunksOnly);
    // The test must stop here if the queue is empty, because the next line reads its first entry.
    ASSERT_EQ(mine->multiTiledObjectsPlaceAfterMap.size(), 1u);
    const auto& queued = mine->multiTiledObjectsPlaceAfterMap[0];
    EXPECT_EQ(queued[0], 400);
    EXPECT_GE(queued[3], 1);
    EXPECT_LE(queued[3], 4);
    EXPECT_EQ(level().onTile(400, 400), -1) << "the object is placed after the terrain";
}

TEST_F(MineTest, DungeonsMarkTheObjectLayerAndSkipEarlierFloors) {
    // Chests, random turns and litter differ from what a client makes itself, so the object layer of
    // every dungeon chunk must travel with the rest.
    struct Case {
        bool forest;
        int groundAtOrigin;
        bool stamped;
    };
    // Within each kind only the ground at the origin differs. A floor that a dungeon of the same
    // kind lays there makes the generator skip the spot; plain mine or forest ground lets it
    // stamp.
    const Case cases[] = {{false, Mine::kStoneFloor, false}, {false, Mine::kWoodFloor, false},
                          {false, Mine::kMineDirt, true},    {true, Mine::kRootFloor, false},
                          {true, Mine::kLowForest, true},    {true, Mine::kMineDirt, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.forest) + " over " + std::to_string(c.groundAtOrigin));
        clearMine();
        level().tileType(300, 300) = c.groundAtOrigin;
        // A marker that a skipped dungeon has to leave in place.
        level().onTile(300, 300) = 999;
        level().water.fill(true);
        mine->mapRand = std::make_shared<MapRand>(3);
        if (c.forest)
            mine->generateForestDungeon(300, 300);
        else
            mine->generateRoundDungeon(300, 300);
        if (!c.stamped) {
            EXPECT_EQ(level().onTile(300, 300), 999);
        }
        // Tile (300, 300) opens chunk (30, 30). A room of 16 tiles runs on into chunk 31, but only
        // the first chunk is checked.
        EXPECT_EQ(level().onTileChanged(30, 30), c.stamped);
        EXPECT_EQ(level().changed(30, 30), c.stamped);
        int dry = 0;
        for (int dx = 0; dx < 16; ++dx)
            for (int dy = 0; dy < 16; ++dy) dry += !level().water(300 + dx, 300 + dy);
        // One dry tile is enough for a stamped room, while a skipped one must leave all 256 tiles
        // wet.
        EXPECT_EQ(dry > 0, c.stamped) << "a room laid over a pond is dry floor";
    }
}

/// A generator of `seed` whose next draw is a sample that rounds up to exactly 1, so that an integer
/// range returns its upper bound.
std::shared_ptr<MapRand> generatorAboutToDrawOne(std::int32_t seed) {
    // Counts the draws that come before the first 1: for samples 0.3, 0.9, 1 the count is 2. The
    // loop has no limit, so the seed must be one whose sequence reaches such a sample.
    MapRand scan(seed);
    long long before = 0;
    while (scan.sample01() < 1.0f) ++before;
    // A second generator is needed because `scan` has already used up the wanted draw. It must be
    // advanced with the same sample01 calls to arrive at the same state.
    auto rand = std::make_shared<MapRand>(seed);
    for (long long i = 0; i < before; ++i) rand->sample01();
    return rand;
}

TEST_F(MineTest, ADrawOnTheUpperBoundTakesTheLastRowOfEitherDungeonTable) {
    // No table has a row for 23 (normal mines) or 17 (forest); such a draw counts as the last row.
    clearMine();
    // clearMine lays dirt, which is also what the clearing lays, so the ground is changed to stone
    // to make the two cells stand out.
    level().tileType.fill(Mine::kMineStone);
    mine->mapRand = generatorAboutToDrawOne(34);
    mine->generateRoundDungeon(400, 400);
    EXPECT_EQ(level().tileType(400, 400), Mine::kMineDirt) << "the two-cell clearing of the last row";
    EXPECT_EQ(level().tileType(401, 400), Mine::kMineDirt);
    EXPECT_EQ(level().tileType(402, 400), Mine::kMineStone);
    EXPECT_EQ(level().tileType(400, 401), Mine::kMineStone);
    EXPECT_EQ(faults.seen(), 0u);
    clearMine();
    // The first dungeon has used up the prepared draw, so the forest needs a generator wound
    // forward anew.
    mine->mapRand = generatorAboutToDrawOne(34);
    mine->generateForestDungeon(400, 400);
    const Grid<std::int32_t> strange = mine->strangeForestDungeon.convertTo2dArray();
    for (int dx = 0; dx < 16; ++dx)
        for (int dy = 0; dy < 16; ++dy)
            if (strange(dx, dy) >= 0) {
                EXPECT_EQ(level().onTile(400 + dx, 400 + dy), strange(dx, dy));
            }
}

TEST_F(MineTest, TransposedDungeonSwapsRowsAndColumns) {
    // Unequal sides let the width alone tell whether the grid was turned, and the single marked
    // cell shows that (2, 1) moves to (1, 2).
    Grid<std::int32_t> wide(3, 2, 0);
    wide(2, 1) = 57;
    bool turned = false, kept = false;
    // The loop stops as soon as both outcomes have been seen, so forty seeds are an upper limit.
    for (std::int32_t seed = 0; seed < 40 && !(turned && kept); ++seed) {
        mine->mapRand = std::make_shared<MapRand>(seed);
        const Grid<std::int32_t> out = mine->getRandomDungeonRot(wide);
        if (out.width() == 2) {
            turned = true;
            EXPECT_EQ(out.height(), 3);
            EXPECT_EQ(out(1, 2), 57);
        } else {
            kept = true;
            EXPECT_EQ(out(2, 1), 57);
        }
    }
    EXPECT_TRUE(turned && kept) << "both outcomes come up among forty seeds";
}

TEST_F(MineTest, AuthoredDungeonsAreSixteenSquareWithTheirFeatures) {
    const DungeonScript* all[] = {
        &mine->basicDungeon,        &mine->basicDungeon2DoorUp, &mine->batDungeon,   &mine->rubyDungeon,
        &mine->forestDungeon,       &mine->emeralForestDungeon, &mine->torchDungeon, &mine->ruins2,
        &mine->strangeForestDungeon};
    for (const DungeonScript* d : all) {
        SCOPED_TRACE(d->key);
        const Grid<std::int32_t> grid = d->convertTo2dArray();
        // A wrong size ends the test, since the cells read below are only meaningful in a grid of
        // the full size.
        ASSERT_EQ(grid.width(), 16);
        ASSERT_EQ(grid.height(), 16);
        EXPECT_EQ(grid(0, 3), d->thisMap.rows2[0].row[3]) << "row r lies at x offset r";
        EXPECT_GT(count(grid, Mine::kCrate) + count(grid, Mine::kForestChest), 0) << "every room has loot";
    }
    EXPECT_GT(count(mine->basicDungeon.convertTo2dArray(), Mine::kMineGate), 0);
    EXPECT_GT(count(mine->forestDungeon.convertTo2dArray(), Mine::kForestGate), 0);
}

TEST_F(MineTest, StoredPlacementTestsFootprintHeightAndWhatStandsThere) {
    clearMine();
    const auto* trunk = world->settingsOf(ObjectTables::objectId("fallenTrunk"));
    ASSERT_TRUE(trunk && trunk->isMultiTileObject);
    StoredLevel& m = level();
    // The lambda holds the level by reference, so each call tests the same spot against the layers
    // as edited just before it.
    const auto fits = [&](bool overSingle, bool ignoreHeight) {
        return trunk->checkIfMultiTileObjectCanBePlacedOnStoredMap(200, 200, m.onTile, m.height, 1, overSingle,
                                                                   ignoreHeight);
    };
    EXPECT_TRUE(fits(false, false));
    m.onTile(201, 200) = Mine::kPebbles;
    EXPECT_FALSE(fits(false, false));
    EXPECT_TRUE(fits(true, false)) << "a single-tile object may be covered when allowed";
    m.onTile(201, 200) = -2;
    EXPECT_FALSE(fits(true, false)) << "another object's cover never";
    // The tile is emptied again so that the raised ground on the next line is the only obstacle
    // left.
    m.onTile(201, 200) = -1;
    m.height(202, 200) = 2;
    EXPECT_FALSE(fits(false, false));
    EXPECT_TRUE(fits(false, true));
    // Both allowances are switched on, so only the position at x = 2 can cause the refusal.
    EXPECT_FALSE(trunk->checkIfMultiTileObjectCanBePlacedOnStoredMap(2, 200, m.onTile, m.height, 1, true, true))
        << "outside the margin";
    trunk->placeMultiTiledObjectOnStoredMap(200, 300, static_cast<int>(MapStorer::LoadMapType::Underworld), 1);
    EXPECT_EQ(m.onTile(200, 300), trunk->tileObjectId);
    // Tiles covered by the object hold values below -1, which keeps them apart from empty ones at
    // -1.
    EXPECT_LT(m.onTile(202, 300), -1);
    EXPECT_FALSE(m.onTileChanged(20, 30)) << "the mine's own lift and trunks are made alike on every peer";
}

} // namespace
} // namespace fm::test
