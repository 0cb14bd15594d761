// The item authoring tools on the shipped catalogue: craft prices share the making among what it gives,
// the price sheet has a line per row in id order, and the studio puts each kind of item in its place.
#include "ItemAuthoring.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fm {
namespace {

// Gives each test a fresh scene with a world and the item catalogue. The scene owns the catalogue,
// so the pointer is good only until TearDown clears it.
class ItemAuthoring : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Object* root = Scene::current().create("Managers");
        root->add<WorldManager>();
        catalogue = root->add<Inventory>();
        // Runs one frame so that the components just added have had a turn before the test body
        // uses them.
        Engine::frame(1.0f / 60);
    }
    void TearDown() override { Scene::current().clear(); }
    test::FaultWatch faults;
    Inventory* catalogue = nullptr;
};

TEST_F(ItemAuthoring, CraftPriceIsTheMakingSharedByWhatItGives) {
    InventoryItem made;
    made.value = 20;
    EXPECT_EQ(authoring::craftPrice(*catalogue, made), 0) << "no recipe";
    const InventoryItem& log = *catalogue->item(catalogue->idOfKey("softLog"));
    made.craftable = Recipe{};
    // Five logs and a value that bring the making to 100, shared by 3: 33.
    ASSERT_EQ((100 - 5 * log.value) % 2, 0);
    // The item's own value counts twice. With a log worth 10 it becomes (100 - 50) / 2 = 25, and 2
    // * 25 + 5 * 10 = 100; shared by 3 that is 33 with the remainder dropped. The assertion above
    // makes sure the halving loses nothing.
    made.value = (100 - 5 * log.value) / 2;
    made.craftable->itemsInRecipe = {{"softLog", 5}};
    made.craftable->recipeGiveThisAmount = 3;
    EXPECT_EQ(authoring::craftPrice(*catalogue, made), 33);
    // A yield of zero must give the price 0 and never reach the division.
    made.craftable->recipeGiveThisAmount = 0;
    EXPECT_EQ(authoring::craftPrice(*catalogue, made), 0) << "a recipe that gives nothing";
}

TEST_F(ItemAuthoring, PriceSheetHasAHeaderAndALinePerRow) {
    // Puts a comma into the name to pin down that the sheet writes names as they are, without
    // quotes.
    catalogue->allItems[0].itemName = "Rope, coiled";
    const std::string sheet = authoring::priceSheet(*catalogue);
    std::istringstream lines(sheet);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "ItemName,Sell Price,Buy Price,Price to Craft");
    std::getline(lines, line);
    const InventoryItem& first = catalogue->allItems[0];
    // The buying price is twice the selling price. The closing 0 relies on the first catalogue row
    // having no craft price.
    EXPECT_EQ(line, "Rope, coiled," + std::to_string(first.value) + "," + std::to_string(2 * first.value) + ",0")
        << "a comma in a name gives an extra column";
    // Starts at 1 because the first row has been read already; the header is not counted.
    int count = 1;
    while (std::getline(lines, line)) ++count;
    EXPECT_EQ(count, static_cast<int>(catalogue->allItems.size()));
}

TEST_F(ItemAuthoring, TheStudioPutsEachKindInItsPlace) {
    // Looks the item up in the shipped catalogue by key and returns only the name of its place.
    auto at = [&](const char* key) {
        return authoring::placementFor(*catalogue, *catalogue->item(catalogue->idOfKey(key))).anchor;
    };
    EXPECT_EQ(at("roughAxe"), "axesAndPickaxes");
    EXPECT_EQ(at("strawHat"), "headPos");
    EXPECT_EQ(at("stripedShirt"), "shirtPos");
    EXPECT_EQ(at("sunnyDress"), "dressPos");
    EXPECT_EQ(at("mudPerch"), "fishPos");
    EXPECT_EQ(at("stone"), "spawnPos");
    // Built by hand instead of taken from the catalogue, so that it is a dress with no model of
    // its own.
    InventoryItem dress;
    dress.equipable = Equipable{};
    dress.equipable->cloths = dress.equipable->dress = true;
    EXPECT_EQ(authoring::placementFor(*catalogue, dress).model, EquipWindow::equip().defaultShirtMesh)
        << "a dress without its own shirt model is shown on the default one";
}

} // namespace
} // namespace fm
