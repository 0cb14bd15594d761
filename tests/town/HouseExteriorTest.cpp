// A house's outside as data: the tints a record may carry, a record from a peer or an old save with
// choices past the tables drawing within them, the names new records get, and which houses a kit
// may pay up to a larger form.
#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "support/FaultWatch.h"
#include "support/ManagersScene.h"
#include "town/exterior/HouseEditor.h"
#include "town/exterior/PlayerHouseExterior.h"
#include "town/houses/HouseManager.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Checks how a house's stored outside is read, drawn, named and paid up. The fixture adds a map
// store, an inventory and a house manager to the scene that ManagersTest sets up, runs one frame
// and empties the tile map. Tests that need a house then write its id and status straight into the
// world's maps through stand. The tint and drawing tests use no tile: they hand text or a record
// to PlayerHouseExterior and compare what it shows.
class HouseExteriorTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        root->add<MapStorer>();
        pockets = root->add<Inventory>();
        houses = root->add<HouseManager>();
        // The frame runs before the fill, so anything it puts on the tile map is wiped and a tile
        // no test has written reads -1.
        Engine::frame(1.0f / 60);
        world->onTileMap.fill(-1);
    }
    // Writes a single tile, with no footprint round it. A status of 1 stands for an upgrade
    // already paid, the default 0 for none.
    void stand(const char* key, int x, int y, int status = 0) {
        world->onTileMap(x, y) = ObjectTables::objectId(key);
        world->onTileStatusMap(x, y) = status;
    }

    Inventory* pockets = nullptr;
    HouseManager* houses = nullptr;
};

TEST_F(HouseExteriorTest, TintsReadAsHexColoursAndAnythingElseIsWhite) {
    struct Case {
        const char* text;
        glm::vec3 colour;
    };
    // Only a hash and exactly six hex digits count, in either case: 557D57 splits into 55, 7D and
    // 57, which are 85, 125 and 87 out of 255. A missing hash, four or eight digits, or a letter
    // past F gives white.
    const Case cases[] = {
        {"#FF0000", {1, 0, 0}}, {"#ff0000", {1, 0, 0}},  {"#557D57", {85 / 255.f, 125 / 255.f, 87 / 255.f}},
        {"FF0000", {1, 1, 1}},  {"#FF00", {1, 1, 1}},    {"#GG0000", {1, 1, 1}},
        {"", {1, 1, 1}},        {"#FF0000FF", {1, 1, 1}}};
    for (const Case& c : cases) {
        const glm::vec3 got = PlayerHouseExterior::tintOf(c.text);
        EXPECT_NEAR(got.x, c.colour.x, 1e-4f) << c.text;
        EXPECT_NEAR(got.y, c.colour.y, 1e-4f) << c.text;
        EXPECT_NEAR(got.z, c.colour.z, 1e-4f) << c.text;
    }
    // A pure red paint is stored as FF0000; every paint of the editor reads back as itself.
    EXPECT_EQ(PlayerHouseExterior::tintText({1, 0, 0}), "#FF0000");
    for (std::string_view paint : PlayerHouseExterior::kPaints)
        EXPECT_EQ(PlayerHouseExterior::tintText(PlayerHouseExterior::tintOf(paint)), paint);
}

TEST_F(HouseExteriorTest, ARecordPastTheTablesDrawsWithinThem) {
    HouseExterior record;
    record.roof = 99;
    record.houseBase = -3;
    record.windows = PlayerHouseExterior::kWindows;
    record.door = 1 << 30;
    record.fence = -1;
    record.wallMat = 6;
    record.houseMat = -8;
    record.roofMat = 1000;
    record.wallColor = "not a colour";
    Object* house = Scene::current().create("house");
    PlayerHouseExterior* drawn = PlayerHouseExterior::fitTo(*house);
    drawn->setExterior(record, 12);
    EXPECT_EQ(drawn->shownLevel(), PlayerHouseExterior::kLevels - 1);
    // The choices come in the order roof, base, windows, door, fence, then wall, house and roof
    // material. Too high a value falls to the last entry of its table and a negative one rises to
    // 0.
    const auto& c = drawn->shownChoices();
    EXPECT_EQ(c[0], PlayerHouseExterior::kRoofs - 1);
    EXPECT_EQ(c[1], 0);
    EXPECT_EQ(c[2], PlayerHouseExterior::kWindows - 1);
    EXPECT_EQ(c[3], PlayerHouseExterior::kDoors - 1);
    EXPECT_EQ(c[4], 0);
    EXPECT_EQ(c[5], PlayerHouseExterior::kWallMats - 1);
    EXPECT_EQ(c[6], 0);
    EXPECT_EQ(c[7], PlayerHouseExterior::kRoofMats - 1);
    EXPECT_EQ(drawn->shownTint(0), glm::vec3(1)) << "a bad tint draws white";
    // Every level draws every option: each combination gives walls or canvas to see.
    for (int level = 0; level < PlayerHouseExterior::kLevels; ++level)
        for (int option = 0; option < PlayerHouseExterior::kFences; ++option) {
            HouseExterior each;
            // The remainder keeps these four choices at 0 to 3 while the fence runs through its
            // whole table; an option of 5 would ask for shape 1 with fence 5.
            each.roof = each.houseBase = each.windows = each.door = option % 4;
            each.fence = option;
            each.wallMat = each.houseMat = each.roofMat = option + 1;
            drawn->setExterior(each, level);
            EXPECT_EQ(drawn->shownLevel(), level);
        }
    // The host refuses such a record before it reaches anyone.
    EXPECT_FALSE(HouseManager::exteriorInRange(record));
}

TEST_F(HouseExteriorTest, NewRecordsAreNamedForTheOwnerOrAsAGuestHouse) {
    stand("guestHouse", 100, 100);
    stand("homeCabin", 200, 200);
    // The name has to be set before the cabin's record is asked for, since the expected house name
    // is built from it.
    pockets->playerName = "Ada";
    EXPECT_EQ(houses->getHouseInfoForClientExterior(100, 100).houseName, "Guest House");
    EXPECT_EQ(houses->getHouseInfoForClientExterior(200, 200).houseName, "Ada's House");
    const HouseExterior& fresh = houses->getHouseInfoForClientExterior(100, 100);
    EXPECT_EQ(fresh.wallColor, "#FFFFFF");
    EXPECT_EQ(fresh.roofColor, "#FFFFFF");
    EXPECT_EQ(fresh.houseColor, "#557D57");
}

TEST_F(HouseExteriorTest, OnlyAGuestHouseWithALargerFormAndNoOrderYetCanBePaidUp) {
    stand("guestHouse", 100, 100);
    stand("guestHouse", 110, 100, 1);
    stand("guestHouseLarge", 120, 100);
    stand("guestCottage", 130, 100);
    stand("homeCabin", 140, 100);
    const int large = ObjectTables::objectId("guestHouseLarge");
    struct Case {
        int x, y, next;
        const char* what;
    };
    // A next form of -1 means there is nothing to pay for. Tile (150, 100) still holds the -1 from
    // SetUp, and x = -1 has to be turned down without reading the map there.
    const Case cases[] = {{100, 100, large, "a guest house"},
                          {110, 100, -1, "one whose upgrade is already paid"},
                          {120, 100, -1, "the large guest house, the last form"},
                          {130, 100, large, "the cottage"},
                          {140, 100, -1, "the player's own house, upgraded through the guide"},
                          {150, 100, -1, "an empty tile"},
                          {-1, 5, -1, "a tile off the map"}};
    for (const Case& c : cases) EXPECT_EQ(HouseEditor::guestHouseNextStage(c.x, c.y), c.next) << c.what;
}

} // namespace
} // namespace fm::test
