// Searches round a position on fresh grids: the square's extent, gates found only open, ties, water
// depth, seats and where a trap may be let go.
#include "WorldFixture.h"

#include "engine/math/Maths.h"
#include "world/objects/ObjectTables.h"

namespace fm::test {
namespace {

TEST_F(WorldTest, SearchesWalkTheirSquareAndTakeWhatTheyWant) {
    const int oak = ObjectTables::objectId("fenOak");
    const int gate = ObjectTables::objectId("driftwoodGatePlaced");
    // The start tile of (201, _, 201.9) is (100, 100); distance 2 reaches 98..101 each way.
    const vec3 from(201, 0, 201.9f);
    world->onTileMap(102, 100) = oak;
    EXPECT_EQ(world->findTileObjectAround(from, {oak}, 2, false), vec3(0)) << "offset +d lies outside";
    world->onTileMap(98, 98) = oak;
    EXPECT_EQ(world->findTileObjectAround(from, {oak}, 2, false), vec3(196, 0, 196));
    EXPECT_EQ(world->findTileObjectAround(from, {oak}, 0, false), vec3(0));

    // A gate is wanted only while it stands open.
    world->onTileMap(100, 99) = gate;
    EXPECT_EQ(world->findClosestTileObjectToPosition(from, {gate}, 3, false), vec3(0));
    world->onTileStatusMap(100, 99) = 1;
    EXPECT_EQ(world->findClosestTileObjectToPosition(from, {gate}, 3, false), vec3(200, 0, 198));

    // Two equally near: the later in walk order (x outer, y inner) wins.
    world->onTileMap(99, 101) = oak;
    world->onTileMap(101, 101) = oak;
    world->heightMap(98, 98) = 9;
    EXPECT_EQ(world->findClosestTileObjectToPosition(vec3(200, 0, 202), {oak}, 3, false), vec3(202, 0, 202));
    // With the pen test, only tiles in the start tile's pen count.
    world->fencedOffMap(101, 101) = 5;
    EXPECT_EQ(world->findClosestTileObjectToPosition(vec3(200, 0, 202), {oak}, 3, true), vec3(198, 0, 202));

    // The nearest water no higher than the depth asked.
    world->waterMap(103, 100) = true;
    world->heightMap(103, 100) = -1;
    world->waterMap(101, 100) = true;
    EXPECT_EQ(world->findClosestWaterTile(from, 4, false, -1), vec3(206, -1, 200));
    EXPECT_EQ(world->findClosestWaterTile(from, 4, false, 0), vec3(202, 0, 200));
}

TEST_F(WorldTest, SeatsAndTrapsReadTheirTile) {
    const int chair = ObjectTables::objectId("pineChairPlaced"), bench = ObjectTables::objectId("gardenBenchPlaced");
    world->onTileMap(50, 50) = chair;
    world->onTileMap(51, 50) = bench;
    const vec3 atChair(100.5f, 0, 100.5f), atBench(102.5f, 0, 100.5f);
    struct Case {
        vec3 at;
        int status, desired;
        bool taken;
    };
    const Case cases[] = {{atChair, 1, -1, true}, {atBench, 1, -1, false}, {atBench, 3, -1, true},
                          {atChair, 0, 2, true},  {atBench, 1, 2, false},  {atBench, 2, 2, true},
                          {atBench, 2, 1, false}, {atChair, 1, 1, true},   {atChair, 0, 7, false}};
    for (const Case& c : cases) {
        world->onTileStatusMap(math::truncate(c.at.x) / 2, 50) = c.status;
        EXPECT_EQ(world->isSeatTaken(c.at, c.desired), c.taken)
            << "x " << c.at.x << " status " << c.status << " seat " << c.desired;
    }
    EXPECT_TRUE(world->isSeatTaken(vec3(300, 0, 300), 1)) << "an empty tile has no free seat";

    world->heightMap(60, 60) = 2;
    EXPECT_TRUE(world->canReleaseTrapHere(60, 60, 3.5f));
    EXPECT_FALSE(world->canReleaseTrapHere(60, 60, 5.0f));
    EXPECT_FALSE(world->canReleaseTrapHere(60, 60, 1.5f));
    world->onTileMap(60, 60) = chair;
    EXPECT_FALSE(world->canReleaseTrapHere(60, 60, 2.0f));
    world->onTileMap(60, 60) = 30;
    EXPECT_TRUE(world->canReleaseTrapHere(60, 60, 2.0f));
    EXPECT_FALSE(world->canReleaseTrapHere(1000, 60, 2.0f));
}

} // namespace
} // namespace fm::test
