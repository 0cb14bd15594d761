/*
 * Generates visiting islands and inspects the storer's offIsland level. Most tests first put a
 * departure mark on the world's island grid and then call generateNow, which makes the marked tile
 * the landing place and takes the airship's rotation from it. The idol search is also called
 * alone, on flat ground and with a mapRand supplied by the test. The last test runs both
 * generators, since each treats the world's chunk requests and change marks in the same way.
 */
#include "LevelFixture.h"

#include "engine/math/Random.h"
#include "generation/island/MapRand.h"

#include <cmath>

namespace fm::test {
namespace {

using Visit = GenerateVisitingIsland;

class VisitingIslandTest : public LevelTest {
protected:
    StoredLevel& level() { return storer->offIsland; }
};

TEST_F(VisitingIslandTest, PinnedSeedsNeverChange) {
    world->onTileMap(520, 480) = Visit::kDeparture;
    struct Case {
        std::int32_t seed;
        std::uint64_t checksum;
    };
    const Case cases[] = {
        {0, 14380488796463013084ull}, {-18000, 4741249325175901305ull}, {31999, 1669181956929654297ull}};
    for (const auto& c : cases) {
        // The global source is not seeded here although the checksum includes rotations, so the
        // pinned values also require that the island does not depend on it.
        visit->generateNow(c.seed);
        EXPECT_EQ(checksum(level()), c.checksum) << "seed " << c.seed;
    }
}

TEST_F(VisitingIslandTest, SameSeedSameIslandAndItsOwnDrawsBesideTheMine) {
    world->onTileMap(500, 500) = Visit::kDeparture;
    Random::seed(1);
    visit->generateNow(808);
    const std::uint64_t first = checksum(level());
    // The day's mine uses the same seed with a generator of its own; running it between must not matter.
    mine->generateNow(808, 0);
    // The global source is 1 for the first island and 2 for this one, and the full checksum,
    // rotations included, must still agree.
    Random::seed(2);
    visit->generateNow(808);
    EXPECT_EQ(checksum(level()), first);
    visit->generateNow(809);
    EXPECT_NE(checksum(level()), first);
}

TEST_F(VisitingIslandTest, LevelIsSeaRingedIslandsWithItsFinds) {
    world->onTileMap(500, 500) = Visit::kDeparture;
    visit->generateNow(1234);
    const StoredLevel& v = level();
    int land = 0, reef = 0;
    // Only every fourth tile on each axis is looked at, so one sample stands for 16 tiles: more
    // than 500 land samples mean roughly 8,000 tiles of land.
    for (int x = 0; x < WorldManager::mapSize; x += 4)
        for (int y = 0; y < WorldManager::mapSize; y += 4) {
            land += !v.water(x, y);
            reef += v.tileType(x, y) == Visit::kReefFloor;
        }
    EXPECT_GT(land, 500);
    EXPECT_GT(reef, 10000);
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 500}, {995, 995}}) {
        EXPECT_EQ(v.height(x, y), -2);
        EXPECT_EQ(v.tileType(x, y), Visit::kSand);
    }
    EXPECT_EQ(count(v.onTile, visit->coolerId()), 10) << "ten coolers on beach-high ground";
    EXPECT_GE(visit->sharkStatueLocations.size(), 2u);
    EXPECT_LE(visit->sharkStatueLocations.size(), 3u);
    for (const vec2 at : visit->sharkStatueLocations) {
        // The locations are stored as floats and need converting to tile indices before they can
        // address a grid.
        EXPECT_EQ(v.onTileStatus(static_cast<int>(at.x), static_cast<int>(at.y)), -2) << "an empty changer";
        EXPECT_GE(v.height(static_cast<int>(at.x), static_cast<int>(at.y)), 2);
    }
    EXPECT_GE(count(v.onTile, visit->shipWreckId()), 1);
}

TEST_F(VisitingIslandTest, LandingSquareRingsAndTheAirship) {
    world->onTileMap(500, 500) = Visit::kDeparture;
    world->rotationMap(500, 500) = 3;
    visit->generateNow(42);
    const StoredLevel& v = level();
    EXPECT_EQ(visit->entrancePosition, vec2(500, 500));
    EXPECT_EQ(v.onTile(500, 500), Visit::kLandedAirship);
    EXPECT_EQ(v.rotation(500, 500), 3);
    // The rings go by distance divided by 25: this tile is 5 away, r = 0.2, and lies on the inner
    // grass. The tiles below are 14 and 17 away, giving 0.56 and 0.68.
    EXPECT_EQ(v.height(500, 495), 2);
    EXPECT_EQ(v.tileType(500, 495), Visit::kTropicalGrass);
    EXPECT_FALSE(v.water(500, 495));
    EXPECT_EQ(v.height(500, 486), 1) << "r = 0.56: the beach ring";
    EXPECT_EQ(v.height(500, 483), 0) << "r = 0.68: the shallows";
    EXPECT_TRUE(v.water(500, 483));
    // Tile (500, 495) belongs to chunk (50, 49), so the marks must reach beyond the chunk that
    // holds the airship itself.
    EXPECT_TRUE(v.changed(50, 49)) << "the host marks the landing for clients";
    EXPECT_TRUE(v.onTileChanged(50, 49));
}

TEST_F(VisitingIslandTest, LandingNearTheEdgeSkipsTilesOffTheMap) {
    // The shallows lie as far as 17 tiles out, which from here would be x = -7 and y = 1007, past
    // the map on both axes.
    world->onTileMap(10, 990) = Visit::kDeparture;
    visit->generateNow(5);
    EXPECT_EQ(faults.seen(), 0u);
    EXPECT_EQ(visit->entrancePosition, vec2(10, 990));
}

TEST_F(VisitingIslandTest, IdolSearchTakesHighGroundOrGivesUp) {
    StoredLevel& v = level();
    v.onTile.fill(-1);
    v.onTileStatus.fill(-1);
    // Flat ground at height 2 settles both searches: a minimum of 3 fails on every one of the 200
    // tries, and a minimum of 2 succeeds wherever the first look falls.
    v.height.fill(2);
    visit->sharkStatueLocations.clear();
    visit->mapRand = std::make_shared<MapRand>(11);
    visit->PlaceSharkStatueRandomLand(3, 200);
    EXPECT_TRUE(visit->sharkStatueLocations.empty()) << "no ground high enough";
    visit->PlaceSharkStatueRandomLand(2, 0);
    // The size must be certain before the first location is read.
    ASSERT_EQ(visit->sharkStatueLocations.size(), 1u) << "even no tries means one look";
    const vec2 at = visit->sharkStatueLocations[0];
    EXPECT_EQ(v.onTile(static_cast<int>(at.x), static_cast<int>(at.y)), visit->sharkStatueId());
    EXPECT_GE(at.x, 100);
    EXPECT_LE(at.x, 900);
}

TEST_F(VisitingIslandTest, AJoiningClientsRunForgetsTheIslandsChunkRequestsAndTheHostsDoesNot) {
    // Requests and marks made on the island mean nothing on the new level: chunks at the same
    // coordinates (the landing first) must be asked for afresh.
    struct Case {
        bool mine, clientOnConnect;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.mine ? "mine" : "visiting island") + (c.clientOnConnect ? ", joining" : ""));
        // Set again in every round, because a joining run clears both marks and the next round
        // would otherwise start without them.
        world->clientRequestedMap(50, 50) = true;
        world->chunkChangedMap(50, 50) = true;
        if (c.mine)
            mine->generateNow(3, 0, c.clientOnConnect);
        else
            visit->generateNow(3, c.clientOnConnect);
        // The marks survive exactly when the run is not a joining one, so the expected value is
        // the flag negated.
        EXPECT_EQ(world->clientRequestedMap(50, 50), !c.clientOnConnect);
        EXPECT_EQ(world->chunkChangedMap(50, 50), !c.clientOnConnect);
    }
}

} // namespace
} // namespace fm::test
