// House interiors as data: the floor a house offers by its turn, what an upgrade opens and keeps, a
// move to a turned site carrying the furniture round with it, what may be put where, and the save
// record refusing damaged interiors.
#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "support/FaultWatch.h"
#include "support/ManagersScene.h"
#include "town/houses/HouseManager.h"
#include "town/houses/HouseSave.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Checks the grid inside a house: how the floor is laid out, upgraded, turned, edited, saved and
// loaded. The fixture stands one cottage at this tile, and the house manager makes its interior on
// the first getHouseInfo; later calls find that record by the tile's position. The floor's size
// comes from the settings of the object on the tile and its turn from the rotation map, so tests
// change those first and then call the manager. A piece longer than one cell keeps its id in its
// origin cell and a cover code below -1 in the others.
constexpr int kHouseX = 100, kHouseY = 200;

// Holds the managers and the three object ids the tests share. A cottage in turn 1 has a floor 7
// cells along x and 5 along y, which the coordinates in the tests rely on.
class HouseTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        root->add<MapStorer>();
        root->add<Inventory>();
        onTop = root->add<ItemOnTopManager>();
        houses = root->add<HouseManager>();
        Engine::frame(1.0f / 60);
        world->onTileMap.fill(-1);
        cottage = ObjectTables::objectId("guestCottage");
        locker = ObjectTables::objectId("longLocker");
        chair = ObjectTables::objectId("pineChairPlaced");
        // A fatal failure in SetUp keeps the test body from running, so an id of -1 for a missing
        // key never gets as far as indexing the settings table in setSize.
        ASSERT_GE(cottage, 0);
        ASSERT_GE(locker, 0);
        ASSERT_GE(chair, 0);
        stand(kHouseX, kHouseY, 1);
    }

    void stand(int x, int y, int rotation) {
        world->onTileMap(x, y) = cottage;
        world->rotationMap(x, y) = rotation;
    }
    // Changes the settings row that all cottages share, not one house. An interior already made
    // keeps its old grid until upgradeHouseSize is called.
    void setSize(int xSize, int ySize) {
        world->allObjectSettings[static_cast<std::size_t>(cottage)].houseDisplay.xSize = xSize;
        world->allObjectSettings[static_cast<std::size_t>(cottage)].houseDisplay.ySize = ySize;
    }
    /// The floor's outline read back from the grid: the cells that are not beyond the floor.
    static ivec2 outline(const HouseDetails& house) {
        // Keeps the largest x + 1 and y + 1 of the floor cells, so a far corner at (6, 4) gives
        // (7, 5), and a grid with no floor gives (0, 0).
        ivec2 most(0);
        for (int y = 0; y < HouseDetails::size; ++y)
            for (int x = 0; x < HouseDetails::size; ++x)
                if (house.houseMapOnTile(x, y) != HouseDetails::beyondFloor) most = glm::max(most, ivec2(x + 1, y + 1));
        return most;
    }

    ItemOnTopManager* onTop = nullptr;
    HouseManager* houses = nullptr;
    int cottage = -1, locker = -1, chair = -1;
};

TEST_F(HouseTest, ANewHouseLaysItsFloorOutByItsTurn) {
    struct Case {
        int rotation;
        ivec2 floor;
    };
    // Turns 1 and 3 keep the cottage's 7 by 5, turns 2 and 4 swap it to 5 by 7, and a turn of 0 is
    // laid out like 1.
    for (const Case c : {Case{1, {7, 5}}, Case{2, {5, 7}}, Case{3, {7, 5}}, Case{4, {5, 7}}, Case{0, {7, 5}}}) {
        // Without this the lookup would return the record laid out for the previous turn.
        houses->allHouses.clear();
        stand(kHouseX, kHouseY, c.rotation);
        const HouseDetails& house = houses->getHouseInfo(kHouseX, kHouseY);
        EXPECT_EQ(outline(house), c.floor) << "rotation " << c.rotation;
        EXPECT_EQ(house.houseMapOnTile(0, 0), HouseDetails::empty);
        EXPECT_EQ(house.houseMapOnTileStatus(0, 0), -1);
        EXPECT_EQ(house.wall, HouseDetails::defaultWall);
        EXPECT_EQ(house.floor, HouseDetails::defaultFloor);
        // The lookup finds the one record again rather than making another.
        EXPECT_EQ(&houses->getHouseInfo(kHouseX, kHouseY), &house);
    }
    EXPECT_EQ(houses->getHouseInfoIfExists(kHouseX + 1, kHouseY), nullptr);
}

TEST_F(HouseTest, AnUpgradeOpensTheNewFloorAndKeepsEveryPieceWhole) {
    HouseDetails& house = houses->getHouseInfo(kHouseX, kHouseY);
    // A long locker along the back wall: its second cell carries a cover code inside the old floor.
    HouseManager::changeHouseOnTile(locker, 5, 4, 1, kHouseX, kHouseY);
    HouseManager::changeHouseOnTile(chair, 1, 1, 3, kHouseX, kHouseY);
    ASSERT_EQ(house.houseMapOnTile(5, 4), locker);
    const int cover = house.houseMapOnTile(6, 4);
    // The cover code is negative, as an empty cell is, so an upgrade that opened every negative
    // cell would cut the locker in half.
    ASSERT_LT(cover, -1);
    // Has to be read before setSize, while it is still 7 by 5: the upgrade needs to know which
    // floor it grows from.
    const ivec2 oldFloor = house.currentFloor();
    setSize(9, 7);
    house.upgradeHouseSize(oldFloor);
    EXPECT_EQ(outline(house), ivec2(9, 7));
    EXPECT_EQ(house.houseMapOnTile(5, 4), locker);
    EXPECT_EQ(house.houseMapOnTile(6, 4), cover) << "the locker's own cell must stay covered";
    EXPECT_EQ(house.houseMapOnTile(1, 1), chair);
    EXPECT_EQ(house.houseMapRotation(1, 1), 3);
    EXPECT_EQ(house.houseMapOnTile(8, 6), HouseDetails::empty);
    EXPECT_EQ(house.houseMapOnTile(9, 0), HouseDetails::beyondFloor);
}

TEST_F(HouseTest, TheNightsUpgradeStandsTheNextStageAndGrowsTheFloorUnderTheFurniture) {
    HouseDetails& house = houses->getHouseInfo(kHouseX, kHouseY);
    HouseManager::changeHouseOnTile(locker, 5, 4, 1, kHouseX, kHouseY);
    world->onTileStatusMap(kHouseX, kHouseY) = 1; // the upgrade was paid for
    // The next stage is a bigger cottage; an object that is no house is refused.
    HouseManager::upgradeHouse(chair, kHouseX, kHouseY);
    EXPECT_EQ(world->onTileMap(kHouseX, kHouseY), cottage);
    // The stage after the cottage: a bigger house (any row will do for its grid).
    const int bigger = ObjectTables::objectId("landedAirship");
    ASSERT_GE(bigger, 0);
    // A reference into the world's own table, so upgradeHouse sees this row as a house of 9 by 7
    // from here on.
    TileObjectSettings& next = world->allObjectSettings[static_cast<std::size_t>(bigger)];
    next.hasHouseDisplay = true;
    next.houseDisplay.xSize = 9;
    next.houseDisplay.ySize = 7;
    HouseManager::upgradeHouse(bigger, kHouseX, kHouseY);
    EXPECT_EQ(world->onTileMap(kHouseX, kHouseY), bigger);
    EXPECT_EQ(world->onTileStatusMap(kHouseX, kHouseY), 0) << "the order is done";
    EXPECT_EQ(house.houseMapOnTile(5, 4), locker);
    EXPECT_LT(house.houseMapOnTile(6, 4), -1);
    EXPECT_EQ(outline(house), ivec2(9, 7));
}

TEST_F(HouseTest, AHouseMovedToAQuarterTurnedSiteTurnsItsFurnitureWithIt) {
    HouseDetails& house = houses->getHouseInfo(kHouseX, kHouseY);
    HouseManager::changeHouseOnTile(locker, 0, 0, 1, kHouseX, kHouseY); // covers (0,0) and (1,0)
    HouseManager::changeHouseOnTile(chair, 6, 4, 1, kHouseX, kHouseY);  // the far corner
    onTop->placeItemOnTop(chair, 0, 0, 1, 6, 4, kHouseX, kHouseY);
    // The new site must already stand, with its turn, before the move; the last two arguments of
    // moveHousePos are the old turn and the new one.
    stand(300, 400, 2);
    houses->moveHousePos(kHouseX, kHouseY, 300, 400, 1, 2);
    EXPECT_EQ(houses->getHouseInfoIfExists(kHouseX, kHouseY), nullptr);
    // The same address shows that the record itself moved and was not copied, so the reference
    // taken above stays good.
    ASSERT_EQ(&houses->getHouseInfo(300, 400), &house);
    EXPECT_EQ(outline(house), ivec2(5, 7));
    // A quarter turn takes cell (x, y) of a 7-wide floor to (y, 6 - x).
    EXPECT_EQ(house.houseMapOnTile(4, 0), chair);
    EXPECT_EQ(house.houseMapRotation(4, 0), 2);
    // The locker lay along x over (0,0)-(1,0); turned, it runs along y over (0,5)-(0,6) from its new origin.
    EXPECT_EQ(house.houseMapOnTile(0, 5), locker);
    // The old origin (0, 0) goes to (0, 6) and the second cell (1, 0) to (0, 5). A piece's origin
    // is its lowest cell, so the id now belongs at (0, 5) and the cover code at (0, 6).
    EXPECT_EQ(house.houseMapRotation(0, 5), 2);
    EXPECT_LT(house.houseMapOnTile(0, 6), -1);
    EXPECT_EQ(house.houseMapOnTile(0, 0), HouseDetails::empty);
    ASSERT_EQ(onTop->onTopItems.size(), 1u);
    EXPECT_TRUE(onTop->onTopItems[0].isSittingOnObject(4, 0, 300, 400));
}

TEST_F(HouseTest, OnlyWhatFitsOnTheFloorMayBePutDown) {
    HouseDetails& house = houses->getHouseInfo(kHouseX, kHouseY);
    HouseManager::changeHouseOnTile(chair, 2, 2, 1, kHouseX, kHouseY);
    struct Case {
        const char* what;
        int id, x, y, rotation;
        bool fits;
    };
    // The chair at (2, 2) and the 7 by 5 floor decide these. A locker in turn 1 also needs the
    // cell at x + 1: from (6, 0) that is (7, 0), off the floor, and from (1, 2) it is the chair's
    // cell. The check changes nothing, so the chair is still there after the row that clears it.
    const Case cases[] = {
        {"a chair on empty floor", chair, 3, 3, 1, true},
        {"clearing a cell", -1, 2, 2, 0, true},
        {"onto the chair already there", locker, 2, 2, 1, false},
        {"beyond the floor", chair, 7, 0, 1, false},
        {"a locker running off the floor", locker, 6, 0, 1, false},
        {"a locker over the chair", locker, 1, 2, 1, false},
        {"past the grid", chair, 25, 0, 1, false},
        {"before the grid", chair, -1, 0, 1, false},
        {"an unknown object", 99999, 3, 3, 1, false},
        {"a cover code", -3, 3, 3, 1, false},
        {"a turn past four", chair, 3, 3, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HouseManager::canChangeInside(house, c.id, c.x, c.y, c.rotation), c.fits) << c.what;
    // No house on the tile any more: nothing fits.
    world->onTileMap(kHouseX, kHouseY) = -1;
    // The record still exists, but without a house on its tile there is no floor size to check
    // against.
    EXPECT_FALSE(HouseManager::canChangeInside(house, chair, 3, 3, 1));
}

TEST_F(HouseTest, PutDownAndTakenOutCellsKeepTheirStatusRules) {
    HouseDetails& house = houses->getHouseInfo(kHouseX, kHouseY);
    HouseManager::changeHouseOnTile(chair, 1, 1, 2, kHouseX, kHouseY);
    EXPECT_EQ(house.houseMapOnTileStatus(1, 1), 0) << "a seat starts free";
    HouseManager::changeHouseOnTile(locker, 3, 3, 1, kHouseX, kHouseY);
    EXPECT_EQ(house.houseMapOnTileStatus(3, 3), 0) << "a chest starts at 0";
    // Naming the origin cell is enough: the locker's second cell, (4, 3), is emptied along with
    // it.
    HouseManager::changeHouseOnTile(-1, 3, 3, 0, kHouseX, kHouseY);
    EXPECT_EQ(house.houseMapOnTile(3, 3), HouseDetails::empty);
    EXPECT_EQ(house.houseMapOnTile(4, 3), HouseDetails::empty) << "the locker's whole footprint is cleared";
    EXPECT_EQ(house.houseMapOnTileStatus(3, 3), -1);
    // A write the house cannot take leaves it as it was.
    HouseManager::changeHouseOnTile(locker, 6, 4, 1, kHouseX, kHouseY);
    EXPECT_EQ(house.houseMapOnTile(6, 4), HouseDetails::empty);
}

TEST_F(HouseTest, SavedInteriorsComeBackAndDamagedOnesAreLeftOut) {
    HouseDetails& house = houses->getHouseInfo(kHouseX, kHouseY);
    HouseManager::changeHouseOnTile(chair, 1, 1, 2, kHouseX, kHouseY);
    house.houseMapOnTileStatus(1, 1) = 1; // someone sits: not kept
    house.wall = Inventory::instance()->idOfKey("roseWallpaper");
    houses->getHouseInfoForClientExterior(kHouseX, kHouseY).houseName = "";
    HouseListSave saved;
    saved.save();
    ASSERT_EQ(saved.houseList.size(), 1u);
    // The blank name set above is written to the save as this default, yet comes back blank after
    // the load below.
    EXPECT_EQ(saved.houseList[0].houseName, "Guest House");
    EXPECT_EQ(saved.houseList[0].houseMapOnTop, std::vector<std::int32_t>(625, 0));

    HouseListSave damaged = saved;
    // Adds a copy of the good house with one thing wrong to the end of the list, so the good one
    // is loaded first.
    const auto spoil = [&](auto&& how) {
        HouseSave copy = saved.houseList[0];
        how(copy);
        damaged.houseList.push_back(copy);
    };
    spoil([](HouseSave& s) { s.xPos = 5000; });
    // This copy and the next two get positions of their own, so that they can't be dropped merely
    // as repeats of the first house. Their faults are 600 cells in place of 625, an unknown object
    // id and a turn past 4.
    spoil([](HouseSave& s) {
        s.xPos = 10;
        s.houseMapOnTile.resize(600);
    });
    spoil([](HouseSave& s) {
        s.xPos = 11;
        s.houseMapOnTile[3] = 99999;
    });
    spoil([](HouseSave& s) {
        s.xPos = 12;
        s.houseMapRotation[3] = 7;
    });
    // Same position as the first entry, with another wall: the first must win, which the wallpaper
    // check below shows.
    spoil([](HouseSave& s) { s.wall = 2; }); // the same house again
    // Both lists are emptied so that whatever is found afterwards came from the load.
    houses->allHouses.clear();
    houses->allExteriors.clear();
    damaged.load();
    ASSERT_EQ(houses->allHouses.size(), 1u);
    const HouseDetails& back = *houses->allHouses[0];
    EXPECT_EQ(back.houseMapOnTile(1, 1), chair);
    EXPECT_EQ(back.houseMapRotation(1, 1), 2);
    EXPECT_EQ(back.houseMapOnTileStatus(1, 1), 0);
    EXPECT_EQ(back.wall, Inventory::instance()->idOfKey("roseWallpaper"));
    ASSERT_EQ(houses->allExteriors.size(), 1u);
    EXPECT_EQ(houses->allExteriors[0].houseName, "") << "only the player's house is named House";
}

TEST_F(HouseTest, CoveringsAreOnlyWallpaperAndFlooring) {
    const Inventory& items = *Inventory::instance();
    // The second argument picks the kind, true for walls and false for floors, so wallpaper is
    // refused as flooring.
    EXPECT_TRUE(HouseManager::isCovering(items.idOfKey("roseWallpaper"), true));
    EXPECT_FALSE(HouseManager::isCovering(items.idOfKey("roseWallpaper"), false));
    EXPECT_TRUE(HouseManager::isCovering(items.idOfKey("pebbleFlooring"), false));
    EXPECT_TRUE(HouseManager::isCovering(HouseDetails::defaultWall, true));
    EXPECT_TRUE(HouseManager::isCovering(HouseDetails::defaultFloor, false));
    EXPECT_FALSE(HouseManager::isCovering(items.idOfKey("woodPlank"), true));
    EXPECT_FALSE(HouseManager::isCovering(-1, true));
    EXPECT_FALSE(HouseManager::isCovering(99999, false));
    HouseDetails& house = houses->getHouseInfo(kHouseX, kHouseY);
    HouseManager::updateHouseWall(items.idOfKey("woodPlank"), kHouseX, kHouseY);
    EXPECT_EQ(house.wall, HouseDetails::defaultWall);
    HouseManager::updateHouseFloor(items.idOfKey("slateFlooring"), kHouseX, kHouseY);
    EXPECT_EQ(house.floor, items.idOfKey("slateFlooring"));
    // No covering goes into a tile without a house, and no record is made for it.
    HouseManager::updateHouseFloor(items.idOfKey("slateFlooring"), kHouseX + 3, kHouseY);
    EXPECT_EQ(houses->getHouseInfoIfExists(kHouseX + 3, kHouseY), nullptr);
}

} // namespace
} // namespace fm::test
