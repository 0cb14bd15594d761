/*
 * Builds small navigation meshes from floors and blocks and checks point queries, paths,
 * background builds and area costs. A source added or removed shows in queries once a build has
 * run: buildNow() does it on the spot, while requestBuild() needs a step() to start it and
 * settle() to see it through. The navigation mesh, its sources and the area table are shared by
 * the whole process, so the fixture empties or resets them around each test. Tile and build
 * counters show how much work a change caused, not just its result.
 */
#include "NavFixture.h"

#include "engine/navigation/NavSourceList.h"
#include "engine/render/Mesh.h"

namespace fm::test {
namespace {

class NavigationTest : public NavFixture {};

TEST_F(NavigationTest, NearestPointHonoursRadiusAndAreaMask) {
    floor({20, 0, 20}, {20, 20});
    floor({50, 0, 20}, {10, 10}, NavAreas::byName("Water"));
    Navigation::buildNow();
    glm::vec3 found;
    ASSERT_TRUE(Navigation::nearestPoint({20, 1, 20}, 2, found));
    EXPECT_NEAR(found.y, 0, 0.3f);
    // The floor is 5 below the point, outside the radius of 2; the query before it was 1 above and
    // found it.
    EXPECT_FALSE(Navigation::nearestPoint({20, 5, 20}, 2, found)) << "nothing within the radius";
    EXPECT_FALSE(Navigation::nearestPoint({100, 0, 100}, 4, found));
    glm::vec3 water(50, 0, 20);
    EXPECT_TRUE(Navigation::nearestPoint(water, 1, found, NavAreas::mask({"Water"})));
    EXPECT_FALSE(Navigation::nearestPoint(water, 1, found, NavAreas::mask({"Walkable"})));
    EXPECT_EQ(Navigation::areaAt(water), NavAreas::byName("Water"));
    EXPECT_EQ(NavAreas::byName("Walkable"), 0);
    EXPECT_EQ(NavAreas::byName("Not Walkable"), 1);
    EXPECT_EQ(NavAreas::byName("Jump"), 2);
    // A floor of this area leaves a hole rather than a mesh that queries must filter out, hence
    // hasMesh is false there too.
    floor({80, 0, 20}, {10, 10}, NavAreas::notWalkable);
    Navigation::buildNow();
    EXPECT_FALSE(Navigation::nearestPoint({80, 0, 20}, 1, found));
    EXPECT_TRUE(Navigation::hasMesh({15, 15}, {16, 16}));
    EXPECT_FALSE(Navigation::hasMesh({78, 18}, {82, 22}));
}

TEST_F(NavigationTest, PathsGoRoundWallsAndEndPartialWhenCutOff) {
    floor({20, 0, 20}, {30, 30});
    // The wall stands from y = 0 to 2 across x = 10 to 30, while the yard runs from x = 5 to 35,
    // so a gap of 5 stays open at either end.
    block({20, 1, 20}, {20, 2, 1});
    floor({70, 0, 20}, {10, 10});
    Navigation::buildNow();
    NavPath p = Navigation::path({20, 0, 14}, {20, 0, 26});
    EXPECT_EQ(p.status, NavPathStatus::Complete);
    ASSERT_GE(p.corners.size(), 3u) << "turns round the wall";
    EXPECT_NEAR(p.corners.front().z, 14, 0.5f);
    EXPECT_NEAR(p.corners.back().z, 26, 0.5f);
    // Straight through would be 12. Round one end is about 11.4 + 1 + 11.4 = 23.8, just over the
    // bound of 22.
    EXPECT_GT(p.length(), 12 + 10);
    NavPath straight = Navigation::path({10, 0, 10}, {12, 0, 12});
    EXPECT_EQ(straight.corners.size(), 2u);
    NavPath cut = Navigation::path({20, 0, 14}, {70, 0, 20});
    EXPECT_EQ(cut.status, NavPathStatus::Partial);
    ASSERT_FALSE(cut.corners.empty());
    // The yard ends at x = 35 and the other floor starts at 65, so a partial path stops at the
    // near edge.
    EXPECT_LT(cut.corners.back().x, 36);
    // A start away from any mesh gives no path at all, unlike a goal out of reach, which still
    // gives a partial one.
    NavPath none = Navigation::path({500, 0, 500}, {20, 0, 20});
    EXPECT_EQ(none.status, NavPathStatus::Invalid);
    EXPECT_TRUE(none.corners.empty());
}

TEST_F(NavigationTest, BuildsRunAsideCoalesceAndRebuildOnlyChangedTiles) {
    floor({20, 0, 20}, {10, 10});
    Navigation::requestBuild();
    Navigation::requestBuild();
    step();
    // Read while the build is still under way, as the base for counting the tiles it finishes.
    auto built = Navigation::tilesBuilt();
    EXPECT_TRUE(Navigation::building()) << "the build runs aside";
    settle();
    EXPECT_FALSE(Navigation::building());
    glm::vec3 found;
    EXPECT_TRUE(Navigation::nearestPoint({20, 0, 20}, 1, found));
    auto afterFirst = Navigation::tilesBuilt();
    EXPECT_GT(afterFirst, built);
    EXPECT_LE(afterFirst - built, 9u) << "only the tiles under the floor";
    // A far source rebuilds its own tiles, not the first ones.
    NavSourceId far = floor({800, 0, 800}, {4, 4});
    Navigation::buildNow();
    EXPECT_LE(Navigation::tilesBuilt() - afterFirst, 4u);
    EXPECT_TRUE(Navigation::nearestPoint({800, 0, 800}, 1, found)) << "the fixed bounds reach far";
    // Taking every source out and putting the same back rebuilds nothing.
    auto before = Navigation::tilesBuilt();
    Navigation::clearSources();
    floor({20, 0, 20}, {10, 10});
    // The id is taken again because clearSources() removed the source the old one named, and
    // removeSource() below needs the live one.
    far = floor({800, 0, 800}, {4, 4});
    Navigation::buildNow();
    EXPECT_EQ(Navigation::tilesBuilt(), before);
    Navigation::removeSource(far);
    Navigation::buildNow();
    EXPECT_FALSE(Navigation::hasMesh({799, 799}, {801, 801}));
    // Destroying a source's mesh takes it out.
    auto mesh = TriangleMesh::quad({0, 0, 0}, {6, 6});
    // A second quad of the same shape, because the first is destroyed below and its triangles are
    // needed once more for the drawn mesh.
    const auto quad = TriangleMesh::quad({0, 0, 0}, {6, 6});
    Navigation::addSource(mesh, glm::translate(glm::mat4(1), glm::vec3(300, 0, 300)), 0);
    Navigation::buildNow();
    EXPECT_TRUE(Navigation::hasMesh({299, 299}, {301, 301}));
    mesh->destroy();
    Navigation::buildNow();
    EXPECT_FALSE(Navigation::hasMesh({299, 299}, {301, 301}));
    // So does the drawn mesh its triangles were taken from going, whenever it goes.
    auto drawn = std::make_shared<Mesh>();
    drawn->positions = quad->positions;
    drawn->subMeshes = {quad->indices};
    Navigation::addSource(TriangleMesh::of(*drawn), glm::translate(glm::mat4(1), glm::vec3(500, 0, 500)), 0);
    Navigation::buildNow();
    EXPECT_TRUE(Navigation::hasMesh({499, 499}, {501, 501}));
    // A build with nothing changed comes between, so the mesh goes away after its source has long
    // been built in, and the next build still has to notice.
    Navigation::buildNow();
    drawn.reset();
    Navigation::buildNow();
    EXPECT_FALSE(Navigation::hasMesh({499, 499}, {501, 501}));
}

TEST_F(NavigationTest, ARequestDuringABuildQueuesForTheNext) {
    floor({20, 0, 20}, {10, 10});
    Navigation::requestBuild();
    step();
    ASSERT_TRUE(Navigation::building());
    // Added once the first build has begun, so that build does not have to include it; the second
    // request must not be lost or folded into the running one.
    floor({200, 0, 200}, {10, 10});
    Navigation::requestBuild();
    settle();
    glm::vec3 found;
    EXPECT_TRUE(Navigation::nearestPoint({20, 0, 20}, 1, found));
    // Gives the queued request a frame to start in; settle() alone returns at once when nothing is
    // building.
    step();
    settle();
    EXPECT_TRUE(Navigation::nearestPoint({200, 0, 200}, 1, found)) << "built by the queued request";
    EXPECT_FALSE(Navigation::building());
}

// The list is filled afresh before each requestBuild() and compared with what was handed over last
// time. builds() rises only when the two differ.
TEST_F(NavigationTest, TheSourceListHandsOverOnlyChangedSurfaces) {
    NavSourceList list;
    const std::uint64_t key = NavSourceList::newKey();
    const auto quad = TriangleMesh::quad({0, 0, 0}, {6, 6});
    const auto at = [](float x) { return glm::translate(glm::mat4(1), glm::vec3(x, 0, 40)); };
    glm::vec3 found;
    list.append(key, quad, at(40), 0);
    list.requestBuild();
    step();
    settle();
    EXPECT_EQ(list.builds(), 1u);
    EXPECT_TRUE(Navigation::nearestPoint({40, 0, 40}, 1, found));
    // The same surface again, as a tile re-read after an edit that leaves it walked the same.
    list.append(key, quad, at(40), 0);
    list.requestBuild();
    EXPECT_EQ(list.builds(), 1u) << "nothing changed, nothing handed over";
    EXPECT_FALSE(Navigation::building());
    // Only the surface at 70 is appended this time, so the one at 40 counts as gone and leaves the
    // mesh.
    list.append(key, quad, at(70), 0);
    list.requestBuild();
    step();
    settle();
    EXPECT_EQ(list.builds(), 2u);
    EXPECT_TRUE(Navigation::nearestPoint({70, 0, 40}, 1, found));
    EXPECT_FALSE(Navigation::nearestPoint({40, 0, 40}, 1, found));
    // A list emptied and handed over empty still takes its surfaces out of the mesh.
    list.clear();
    list.requestBuild();
    step();
    settle();
    EXPECT_EQ(list.builds(), 3u);
    EXPECT_FALSE(Navigation::nearestPoint({70, 0, 40}, 1, found));
}

TEST_F(NavigationTest, AreaCostsSteerPaths) {
    floor({20, 0, 20}, {30, 30});
    // A band of water across the direct line; costly water sends the path round it.
    floor({20, 0.01f, 20}, {20, 4}, NavAreas::byName("Water"));
    Navigation::buildNow();
    NavAreas::setCost(NavAreas::byName("Water"), 1);
    float cheap = Navigation::path({20, 0, 14}, {20, 0, 26}).length();
    // Costs apply when a path is sought, so no rebuild is needed. At 20 the direct way costs about
    // 8 + 4 x 20 = 88, against roughly 25.5 for the dry way round.
    NavAreas::setCost(NavAreas::byName("Water"), 20);
    float dear = Navigation::path({20, 0, 14}, {20, 0, 26}).length();
    EXPECT_GT(dear, cheap + 4);
    // Masking water out forbids it instead of making it dear; a complete path shows that a dry way
    // exists.
    NavPath dry = Navigation::path({20, 0, 14}, {20, 0, 26}, ~NavAreas::mask({"Water"}));
    EXPECT_EQ(dry.status, NavPathStatus::Complete);
}

} // namespace
} // namespace fm::test
