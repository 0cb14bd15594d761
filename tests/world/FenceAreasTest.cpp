// Pens on fresh grids: blocking codes as objects come and go, the labels of shut-in areas after the
// host's check, and the position queries at the island's edge.
#include "WorldFixture.h"

#include "engine/core/Engine.h"
#include "world/objects/ObjectTables.h"

namespace fm::test {
namespace {

struct FenceTest : WorldTest {
    /// The lower corner of a chunk near the far corner, so the check spreads over few chunks.
    const ivec2 chunk{970, 970};

    void put(int id, int x, int y) {
        world->onTileMap(x, y) = id;
        world->onTileChunkHasChanged(x, y);
        world->placeFenceInChunk(x, y);
    }
    /// A ring of fence over [x0, x1] × [y0, y1], chunk-local.
    void ring(int x0, int y0, int x1, int y1) {
        const int fence = ObjectTables::objectId("driftwoodFence");
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                if (x == x0 || x == x1 || y == y0 || y == y1) put(fence, chunk.x + x, chunk.y + y);
    }
    int code(int x, int y) const { return world->fencedOffMap(chunk.x + x, chunk.y + y); }
    void runCheck() {
        bool done = false;
        world->startRoutine([](WorldManager& w, bool& flag) -> Routine {
            co_await w.fenceCheck();
            flag = true;
        }(*world, done));
        for (int i = 0; i < 200 && !done; ++i) Engine::frame(1.0f / 60);
        ASSERT_TRUE(done);
    }
};

TEST_F(FenceTest, SeparatePensKeepLabelsOfTheirOwnEvenWhenATallPenIsLabelledBetweenThem) {
    // A tall pen on the left; on its right a low pen and, above that, another. Row by row the tall
    // pen's label comes between the two right-hand pens' first tiles.
    ring(1, 1, 4, 8);
    ring(5, 1, 8, 4);
    ring(5, 5, 8, 8);
    runCheck();
    const int tall = code(2, 2), low = code(6, 2), high = code(6, 6);
    EXPECT_GE(tall, 4);
    EXPECT_GE(low, 4);
    EXPECT_GE(high, 4);
    EXPECT_NE(tall, low);
    EXPECT_NE(low, high);
    EXPECT_NE(tall, high);
    // Each pen's inside is one area, its fence blocks, the ground outside is open.
    EXPECT_EQ(code(3, 7), tall);
    EXPECT_EQ(code(7, 3), low);
    EXPECT_EQ(code(7, 7), high);
    EXPECT_EQ(code(1, 1), 1);
    EXPECT_EQ(code(9, 9), 0);
    EXPECT_TRUE(world->isPositionInSameFencedArea(vec3(2.0f * (chunk.x + 2), 0, 2.0f * (chunk.y + 2)),
                                                  vec3(2.0f * (chunk.x + 3), 0, 2.0f * (chunk.y + 7))));
    EXPECT_FALSE(world->isPositionInSameFencedArea(vec3(2.0f * (chunk.x + 6), 0, 2.0f * (chunk.y + 2)),
                                                   vec3(2.0f * (chunk.x + 6), 0, 2.0f * (chunk.y + 6))));
}

TEST_F(FenceTest, AnEmptiedTileStopsBlockingAtOnceButAPensLabelWaitsForTheCheck) {
    const int rock = ObjectTables::objectId("greyBoulder");
    const int rug = ObjectTables::objectId("braidRugPlaced");
    ASSERT_GE(rock, 0);
    ASSERT_GE(rug, 0);
    ASSERT_TRUE(world->allObjectSettings[static_cast<std::size_t>(rug)].walkable);
    struct Step {
        int id, code;
    };
    // A boulder blocks; taken away, its tile is open again; a rug is walked over; a boulder again.
    const Step steps[] = {{rock, 1}, {-1, 0}, {rock, 1}, {rug, 0}, {-1, 0}};
    for (const Step& s : steps) {
        put(s.id, chunk.x + 2, chunk.y + 2);
        EXPECT_EQ(code(2, 2), s.code) << "object " << s.id;
    }
    // Inside a labelled pen, a tile emptied keeps its label.
    ring(4, 4, 7, 7);
    runCheck();
    const int label = code(5, 5);
    ASSERT_GE(label, 4);
    put(rock, chunk.x + 5, chunk.y + 5);
    put(-1, chunk.x + 5, chunk.y + 5);
    EXPECT_EQ(code(5, 5), 0) << "a removed blocker leaves open ground until the next check";
    runCheck();
    EXPECT_GE(code(5, 5), 4);
}

TEST_F(WorldTest, PositionQueriesTestTheTileTheyReadAtTheIslandsEdge) {
    // Every one of these rounds to a tile off the map although truncation keeps it on.
    const vec3 edges[] = {{1999.6f, -3, 500}, {500, -3, 1999.2f}, {-1.2f, -3, 500}, {500, -3, -1.1f}};
    world->waterMap.fill(true);
    world->heightMap.fill(-2);
    for (const vec3 p : edges) {
        EXPECT_FALSE(world->checkIfUnderWater(p)) << p.x << "," << p.z;
        EXPECT_FALSE(world->isPositionInSameFencedArea(p, vec3(1000, 0, 1000))) << p.x << "," << p.z;
        EXPECT_FALSE(world->isPositionInSameFencedArea(vec3(1000, 0, 1000), p)) << p.x << "," << p.z;
        world->checkIfFishCanBeDropped(p);
        world->moveDropPosToSafeOutside(p, false);
    }
    EXPECT_TRUE(world->checkIfUnderWater(vec3(1000, -2.5f, 1000)));
}

} // namespace
} // namespace fm::test
