/*
 * Checks which of a connecting part's four side pieces are switched on for the tiles around it.
 * Most tests write ids and heights straight into the map layers, connect a bare part made of empty
 * scene objects, and read the pieces' active flags back as a short string. Others hang a view on
 * the part for rotation and shared height, or take whole views from the pool. The layers and the
 * part's settings have to be in place before the connect call, and the tests call it again after a
 * change to see the new answer.
 */
#include "world/objects/TileObjectConnect.h"
#include "WorldFixture.h"
#include "engine/core/Grid.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"

#include <string>

namespace fm::test {
namespace {

constexpr int kWall = 74; // the garden fence row; any id serves the bare part

// A bare connecting part with four empty pieces, so tests read exactly which sides it chose.
struct Part {
    Object* root = nullptr;
    TileObjectConnect* connect = nullptr;
    explicit Part(const char* name = "part") {
        root = Scene::current().create(name);
        connect = root->add<TileObjectConnect>();
        // Pointers to the four fields let one loop fill them, and the same pieces go into
        // connections in the order up, left, right, down. Part holds plain pointers and destroys
        // nothing itself.
        Object** slots[4] = {&connect->upConnect, &connect->leftConnect, &connect->rightConnect, &connect->downConnect};
        const char* names[4] = {"up", "left", "right", "down"};
        for (int i = 0; i < 4; ++i) {
            *slots[i] = Scene::current().create(names[i]);
            (*slots[i])->setParent(root);
            connect->connections[static_cast<std::size_t>(i)] = *slots[i];
        }
    }
    /// The sides shown, as "LRUD" letters in that order ("-" for hidden).
    std::string shown() const {
        // This order follows the letters, not the constructor's up, left, right, down; the index
        // into "LRUD" relies on it.
        const Object* pieces[4] = {connect->leftConnect, connect->rightConnect, connect->upConnect,
                                   connect->downConnect};
        std::string out;
        // Reads the piece's own flag, so a hidden parent would not turn a letter into a dash. With
        // left and right on, the result is "LR--".
        for (int i = 0; i < 4; ++i) out += pieces[i]->activeSelf() ? "LRUD"[i] : '-';
        return out;
    }
};

class ConnectTest : public WorldTest {
protected:
    // Writes both layers that joining looks at, and leaves rotation and status alone for the tests
    // that need them to set.
    void put(int x, int y, int id = kWall, int height = 1) {
        world->onTileMap(x, y) = id;
        world->heightMap(x, y) = height;
    }
};

TEST_F(ConnectTest, NeighboursPickTheirPieces) {
    struct Case {
        const char* what;
        std::vector<ivec2> neighbours;
        bool inverted, special;
        int rotation;
        const char* expected;
    };
    // Up means y + 1, as the corner shows: neighbours at x + 1 and y + 1 light R and U. The last
    // row has a neighbour on the left alone, yet the special flag lights the right piece too, so
    // the fence runs straight across the tile.
    const Case cases[] = {
        {"a run along x", {{-1, 0}, {1, 0}}, false, false, 1, "LR--"},
        {"the same run inverted", {{-1, 0}, {1, 0}}, true, false, 1, "--UD"},
        {"a corner", {{1, 0}, {0, 1}}, false, false, 1, "-RU-"},
        {"lone, lying along x", {}, false, true, 3, "LR--"},
        {"lone, lying along y", {}, false, true, 2, "--UD"},
        {"one neighbour drawn straight through", {{-1, 0}}, false, true, 1, "LR--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The world lives through the whole loop, so neighbours put down for one case would
        // otherwise still join in the next; the lone cases depend on this wipe.
        world->onTileMap.fill(-1);
        world->heightMap.fill(1);
        put(50, 50);
        world->rotationMap(50, 50) = c.rotation;
        for (const ivec2 n : c.neighbours) put(50 + n.x, 50 + n.y);
        Part part;
        part.connect->inverted = c.inverted;
        part.connect->specialWhenNoNeighbour = c.special;
        part.connect->connectToTiles(50, 50);
        EXPECT_EQ(part.shown(), c.expected);
    }
}

TEST_F(ConnectTest, HeightsAndCoveredTilesDecideWhatJoins) {
    world->heightMap.fill(1);
    put(50, 50);
    put(49, 50, kWall, 2); // one step higher: not joined without height matching
    // A 2 x 2 object whose origin (51, 49) is a fence; its cover (51, 50) joins by the origin's height.
    put(51, 49, kWall, 1);
    // The marks tell where a covered tile lies from its origin: -4 is further along x, -3 further
    // along y and -2 both. From (51, 50), the -3 leads back one tile in y to the fence at (51,
    // 49).
    world->onTileMap(52, 49) = -4;
    world->onTileMap(51, 50) = -3;
    world->onTileMap(52, 50) = -2;
    // The cover's own height is made to disagree: 7 against the part's 1 would refuse the join, so
    // a lit right piece shows that the origin's height of 1 was compared.
    world->heightMap(51, 50) = 7;
    Part part;
    part.connect->connectToTiles(50, 50);
    EXPECT_EQ(part.shown(), "-R--");
    part.connect->matchHeight = true;
    part.connect->connectToTiles(50, 50);
    EXPECT_EQ(part.shown(), "LR--") << "a height-matching part joins at any height";
}

TEST_F(ConnectTest, SurroundedPartShowsItsWholePieceOnly) {
    world->heightMap.fill(1);
    for (const ivec2 t : {ivec2(50, 50), ivec2(49, 50), ivec2(51, 50), ivec2(50, 51), ivec2(50, 49)}) put(t.x, t.y);
    Part part, second("second");
    Object* whole = Scene::current().create("whole");
    Object* collider = Scene::current().create("collider");
    part.connect->showInsteadOfAllConnect = whole;
    part.connect->colliderWhenNotAllOn = collider;
    part.connect->secondConnect = second.connect;
    // The second part's pieces are switched on first so that reading "----" later proves they were
    // hidden by the call.
    for (Object* piece : second.connect->connections) piece->setActive(true);
    part.connect->connectToTiles(50, 50);
    EXPECT_TRUE(whole->activeSelf());
    EXPECT_FALSE(collider->activeSelf());
    EXPECT_EQ(part.shown(), "----");
    EXPECT_EQ(second.shown(), "----") << "the second part's pieces hide too";
    // Opening one side, at y - 1, is enough to leave the surrounded state: the whole piece goes,
    // the collider returns and the other three sides light up.
    world->onTileMap(50, 49) = -1;
    part.connect->connectToTiles(50, 50);
    EXPECT_FALSE(whole->activeSelf());
    EXPECT_TRUE(collider->activeSelf());
    EXPECT_EQ(part.shown(), "LRU-");
}

TEST_F(ConnectTest, RotationReDealsTheAuthoredPieces) {
    // A row that keeps its rotation in the map: at rotation 2 the authored down piece faces x - 1.
    const int rotating = findObject(false, false, true);
    ASSERT_GE(rotating, 0);
    world->heightMap.fill(1);
    put(50, 50, rotating);
    put(49, 50, rotating);
    world->rotationMap(50, 50) = 2;
    Part part;
    // Kept before connecting, because the call reassigns the side fields; afterwards downConnect
    // may name another piece.
    Object* authoredDown = part.connect->downConnect;
    TileObjectView* view = part.root->add<TileObjectView>();
    view->tileObjectId = rotating;
    part.connect->myTileObject = view;
    part.connect->connectToTiles(50, 50);
    EXPECT_EQ(part.connect->leftConnect, authoredDown);
    EXPECT_TRUE(authoredDown->activeSelf());
}

TEST_F(ConnectTest, HeightMatchingLineTakesItsHighestHeight) {
    Part parts[3];
    TileObjectView* views[3];
    const int heights[3] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        put(60 + i, 60, kWall, heights[i]);
        world->onTileStatusMap(60 + i, 60) = 0;
        views[i] = parts[i].root->add<TileObjectView>();
        views[i]->tileObjectId = kWall;
        parts[i].connect->myTileObject = views[i];
        parts[i].connect->matchHeight = true;
        parts[i].connect->heighTrans = parts[i].root;
    }
    // A loop of its own, after the setup, so that the first part to connect already finds the
    // whole line in the map. Heights 1, 2, 1 must end as 2 in all three status cells and as y = 2
    // on each root.
    for (int i = 0; i < 3; ++i) parts[i].connect->connectToTiles(60 + i, 60);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(world->onTileStatusMap(60 + i, 60), 2) << "tile " << i;
        EXPECT_FLOAT_EQ(parts[i].root->position().y, 2);
    }
    parts[0].connect->myTileX = 0; // never placed: nothing happens
    // The status still holds 2 from the line above, which a repeated write would leave unchanged;
    // from 0 such a write would show.
    world->onTileStatusMap(60, 60) = 0;
    parts[0].connect->getHighestNeighbour();
    EXPECT_EQ(world->onTileStatusMap(60, 60), 0);
}

TEST_F(ConnectTest, InsideAHouseTheOutsideJoins) {
    Grid<std::int32_t> house(6, 4, -1);
    house(0, 2) = kWall;
    house(1, 2) = -1;
    house(0, 3) = kWall;
    Part part;
    // The part has no view here and the room's grid is separate from the world map, so its own id
    // is given by hand.
    part.connect->myTileType = kWall;
    part.connect->connectToTilesInside(0, 2, house, 6, 4);
    EXPECT_EQ(part.shown(), "L-U-") << "left is outside the room, up is the same wall";
}

TEST_F(ConnectTest, ShownFencesJoinThroughTheirViews) {
    const int fence = ObjectTables::objectId("gardenFence");
    const int hedge = ObjectTables::objectId("clippedHedge");
    ASSERT_GE(fence, 0);
    ASSERT_GE(hedge, 0);
    world->heightMap.fill(1);
    put(70, 70, fence);
    put(71, 70, fence);
    put(72, 70, hedge);
    TileObjectView* middle = TileObjectView::take(fence);
    TileObjectView* end = TileObjectView::take(hedge);
    ASSERT_TRUE(middle && end);
    // No explicit connect call follows: placing the view chooses the pieces. All three ids are
    // already in the map, and tile (70, 70) joins without having a view.
    middle->setXAndY(71, 70);
    end->setXAndY(72, 70);
    auto* a = middle->object().get<TileObjectConnect>();
    auto* b = end->object().get<TileObjectConnect>();
    ASSERT_TRUE(a && b) << "joining rows get their connecting part with the view";
    EXPECT_TRUE(a->leftConnect->activeSelf() && a->rightConnect->activeSelf());
    EXPECT_FALSE(a->upConnect->activeSelf() || a->downConnect->activeSelf());
    EXPECT_TRUE(b->leftConnect->activeSelf()) << "the hedge joins the fence it ends";
    EXPECT_FALSE(b->rightConnect->activeSelf());
}

} // namespace
} // namespace fm::test
