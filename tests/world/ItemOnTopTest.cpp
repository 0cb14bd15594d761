// Things set on top of furniture: which records may stand, one thing a place, the place picked by the
// aim, and the furniture's view showing what stands on it.
#include "WorldFixture.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/ShowObjectOnTop.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <fmt/format.h>

namespace fm::test {
namespace {

// Strictly closer than a thousandth of a unit, which absorbs float rounding when the same point is
// computed in two ways.
bool near(vec3 a, vec3 b) { return glm::length(a - b) < 1e-3f; }

// Each test starts with an empty manager and a table of two places on tile (40, 40), turned 1.
class OnTopTest : public WorldTest {
protected:
    // The base set-up must run first, because the lines below read and write world. A failed
    // ASSERT here keeps the test body from running, so the tests can index settings by table and
    // vase unchecked.
    void SetUp() override {
        WorldTest::SetUp();
        manager = Scene::current().create("OnTop")->add<ItemOnTopManager>();
        table = ObjectTables::objectId("pineTablePlaced");
        vase = ObjectTables::objectId("flowerVasePlaced");
        ASSERT_GE(table, 0);
        ASSERT_GE(vase, 0);
        // The tests count on exactly two places: 0 and 1 exist, and 2 is the first the table
        // lacks.
        ASSERT_EQ(world->allObjectSettings[table].placedPositionCount(), 2);
        world->onTileMap(40, 40) = table;
        world->rotationMap(40, 40) = 1;
    }
    ItemOnTopManager* manager = nullptr;
    int table = -1, vase = -1;
};

// The records are only judged, not added to the manager, so no case can take a place from another.
TEST_F(OnTopTest, OnlyThingsMeantForFurnitureStandAndOnlyOnPlacesItHas) {
    const int chair = ObjectTables::objectId("pineChairPlaced");
    struct Case {
        const char* what;
        ItemOnTop record;
        // Whether the check may hold the record against the furniture on its tile; false is the
        // position of a guest that has not received the chunk.
        bool furnitureKnown;
        bool stands;
    };
    // After the object come the place, a value left at 0, the turn and the tile; two further
    // numbers name a house. With the furniture known, place 2 fails on a table of two. Unknown,
    // place 5 passes and only the general limit refuses 16. In a house, place 3 passes though no
    // furniture was put there, and tile 24 is the last the grid allows.
    const Case cases[] = {
        {"a vase on the table's second place", ItemOnTop::make(vase, 1, 0, 2, 40, 40), true, true},
        {"a place the table lacks", ItemOnTop::make(vase, 2, 0, 1, 40, 40), true, false},
        {"a place before the first", ItemOnTop::make(vase, -1, 0, 1, 40, 40), true, false},
        {"a chair is not set on tables", ItemOnTop::make(chair, 0, 0, 1, 40, 40), true, false},
        {"an unknown object", ItemOnTop::make(99999, 0, 0, 1, 40, 40), true, false},
        {"an empty object", ItemOnTop::make(-1, 0, 0, 1, 40, 40), true, false},
        {"a turn past four", ItemOnTop::make(vase, 0, 0, 5, 40, 40), true, false},
        {"off the map", ItemOnTop::make(vase, 0, 0, 1, -3, 40), true, false},
        {"bare ground holds nothing", ItemOnTop::make(vase, 0, 0, 1, 41, 40), true, false},
        {"a guest without the chunk keeps it", ItemOnTop::make(vase, 5, 0, 1, 41, 40), false, true},
        {"but never past the most places", ItemOnTop::make(vase, 16, 0, 1, 41, 40), false, false},
        {"inside a house", ItemOnTop::make(vase, 3, 0, 1, 24, 0, 40, 40), true, true},
        {"past the house's grid", ItemOnTop::make(vase, 0, 0, 1, 25, 0, 40, 40), true, false},
        {"a house off the map", ItemOnTop::make(vase, 0, 0, 1, 2, 2, 1000, 40), true, false},
    };
    // The answer is a reason in words, so an empty one means the record may stand.
    for (const Case& c : cases)
        EXPECT_EQ(ItemOnTopManager::whyCannotStand(c.record, c.furnitureKnown).empty(), c.stands) << c.what;
}

TEST_F(OnTopTest, APlaceHoldsOneThingAndHouseRecordsFollowTheirHouse) {
    ASSERT_EQ(ItemOnTopManager::manage, manager);
    manager->placeItemOnTop(vase, 0, 0, 1, 40, 40);
    // Both the object and the turn differ from the first record, so an overwrite would show in the
    // turn read back below.
    EXPECT_FALSE(manager->addOnTopObject(ItemOnTop::make(vase + 1, 0, 0, 3, 40, 40))) << "the place is taken";
    ASSERT_TRUE(manager->getItemOnTopInPosition(0, 40, 40));
    EXPECT_EQ(manager->getItemOnTopInPosition(0, 40, 40)->itemRotation, 1) << "the first stays as it was";
    EXPECT_FALSE(manager->getItemOnTopInPosition(0, 40, 40, 3, 3)) << "a house's table is another table";
    // Same tile and same place as the first vase; only the house differs, and that alone makes it
    // a separate place.
    EXPECT_TRUE(manager->addOnTopObject(ItemOnTop::make(vase, 0, 0, 1, 40, 40, 3, 3)));
    EXPECT_TRUE(manager->addOnTopObject(ItemOnTop::make(vase, 1, 0, 1, 40, 40)));
    // Three records share tile (40, 40) by now, but the one in house (3, 3) is not counted.
    EXPECT_EQ(manager->getAllItemsOnTop(40, 40).size(), 2u);
    EXPECT_EQ(manager->getAllItemsOnTopInHouse(-1, -1).size(), 0u) << "the island is no house";

    // Only the house part of a record changes: the table is still found at (40, 40) inside house
    // (8, 9).
    manager->moveItemsOnTopHouse(3, 3, 8, 9);
    EXPECT_TRUE(manager->getAllItemsOnTopInHouse(3, 3).empty());
    ASSERT_EQ(manager->getAllItemsOnTopInHouse(8, 9).size(), 1u);
    EXPECT_TRUE(manager->hasItemsOnTop(40, 40, 8, 9));

    manager->removeItemOnTop(manager->getItemOnTopInPosition(0, 40, 40));
    // Removing null is accepted and changes nothing, so the result of a failed lookup can be
    // passed straight in.
    manager->removeItemOnTop(nullptr);
    EXPECT_FALSE(manager->getItemOnTopInPosition(0, 40, 40));
    EXPECT_TRUE(manager->getItemOnTopInPosition(1, 40, 40)) << "only the named record goes";
    // Left are the vase on place 1 outdoors and the one in the moved house.
    EXPECT_EQ(manager->onTopItems.size(), 2u);
}

TEST_F(OnTopTest, PlacesStandWhereTheShownFurnitureHasThemInEveryTurn) {
    // A multi-tile object moves its view to its turned corner: its places must follow it there too.
    const int dock = 215;
    // The two places differ in both x and z, so a wrong turn or corner would shift them visibly.
    world->allObjectSettings[dock].placedPositions = {vec3(0.5f, 1, -0.3f), vec3(1.5f, 1, 0.7f)};
    world->allObjectSettings[dock].placeMultiTiledObject(100, 200, 1);
    for (const int id : {table, dock}) {
        const auto& rules = world->allObjectSettings[id];
        const ivec2 at = id == table ? ivec2(40, 40) : ivec2(100, 200);
        for (int turn = 1; turn <= 4; ++turn) {
            // The turn is written before the view is set on the tile, so the view and the
            // calculation without one work from the same value.
            world->rotationMap(at.x, at.y) = turn;
            TileObjectView* view = TileObjectView::take(id);
            ASSERT_TRUE(view);
            view->setXAndY(at.x, at.y);
            // Without a view the place is worked out from the map; with one, from the shown
            // object. Both must give the same point.
            for (int place = 0; place < rules.placedPositionCount(); ++place)
                EXPECT_TRUE(near(ItemOnTopManager::placePosition(rules, nullptr, at.x, at.y, place),
                                 ItemOnTopManager::placePosition(rules, &view->object(), at.x, at.y, place)))
                    << fmt::format("{} turn {} place {}", rules.key, turn, place);
            TileObjectView::giveBack(view);
        }
    }
}

TEST_F(OnTopTest, TheAimPicksTheNearestPlaceWithinReach) {
    const auto& rules = world->allObjectSettings[table];
    const vec3 left = ItemOnTopManager::placePosition(rules, nullptr, 40, 40, 0);
    const vec3 right = ItemOnTopManager::placePosition(rules, nullptr, 40, 40, 1);
    // The gap keeps the first aim below clear: 0.2 from place 1 leaves it more than 0.3 from place
    // 0.
    ASSERT_GT(glm::length(right - left), 0.5f);
    const auto any = [](int) { return true; };
    EXPECT_EQ(ItemOnTopManager::closestPlace(rules, nullptr, 40, 40, right + vec3(0, 5, 0.2f), any), 1)
        << "height does not count";
    EXPECT_EQ(ItemOnTopManager::closestPlace(rules, nullptr, 40, 40, left, any), 0);
    EXPECT_EQ(ItemOnTopManager::closestPlace(rules, nullptr, 40, 40, right + vec3(30, 0, 0), any), 0)
        << "nothing within ten units: the first";
    EXPECT_EQ(ItemOnTopManager::closestPlace(rules, nullptr, 40, 40, (left + right) * 0.5f, any), 0)
        << "a tie goes to the earlier";
    // The aim is exactly on place 0, but the filter refuses it, so the answer is 1: the filter
    // outranks distance.
    EXPECT_EQ(ItemOnTopManager::closestPlace(rules, nullptr, 40, 40, left, [](int p) { return p == 1; }), 1)
        << "taking off counts only places that hold something";
}

TEST_F(OnTopTest, TheTableShowsItsThingsMovesThemWhenShownAgainAndDropsTakenOnes) {
    // Recorded before the view is set on its tile, since that is when the table looks up what
    // stands on it.
    manager->placeItemOnTop(vase, 1, 0, 2, 40, 40);
    manager->placeItemOnTop(vase, 0, 0, 3, 40, 40, 5, 5); // on a table of a house: not this one
    TileObjectView* view = TileObjectView::take(table);
    ASSERT_TRUE(view);
    view->setXAndY(40, 40);
    auto* shows = view->object().get<ShowObjectOnTop>();
    ASSERT_TRUE(shows);
    EXPECT_FALSE(shows->shownOn(0));
    TileObjectView* shown = shows->shownOn(1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->tileObjectId, vase);
    const auto& rules = world->allObjectSettings[table];
    EXPECT_TRUE(near(shown->object().position(), ItemOnTopManager::placePosition(rules, &view->object(), 40, 40, 1)));
    EXPECT_NEAR(math::eulerAngles(shown->object().rotation()).y, 90.0f, 1e-3f) << "turned as it was placed";

    // Hidden with its table, then the table shown on another tile: the same vase, moved along.
    TileObjectView::giveBack(view);
    EXPECT_FALSE(shown->object().activeInHierarchy());
    world->onTileMap(60, 40) = table;
    // The front record is the vase on place 1, placed first; changing its tile by hand makes it
    // follow the table to (60, 40).
    manager->onTopItems.front().sittingOnX = 60;
    ASSERT_EQ(TileObjectView::take(table), view);
    view->setXAndY(60, 40);
    // The object and place are unchanged, so the view already made is used again.
    EXPECT_EQ(shows->shownOn(1), shown);
    EXPECT_TRUE(shown->object().activeInHierarchy());
    EXPECT_NEAR(shown->object().position().x, ItemOnTopManager::placePosition(rules, nullptr, 60, 40, 1).x, 1e-3f);

    // Emptying the list does not reach the view by itself; setting it on the same tile again makes
    // it drop the vase.
    manager->onTopItems.clear();
    view->setXAndY(60, 40);
    EXPECT_FALSE(shows->shownOn(1)) << "taken off, it is no longer shown";
    Engine::frame(1.0f / 60);
}

} // namespace
} // namespace fm::test
