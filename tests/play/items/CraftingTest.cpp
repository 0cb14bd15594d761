// Crafting in the running game: a work table stands beside the player, the window opens for it, a
// recipe is chosen and made by clicks, and what the making takes and gives is checked in the pockets.
// With FENMOOR_SHOTS set, screenshots of the window go to build/shots/.
#include "../player/PlayerStage.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/Chest.h"
#include "items/containers/ContainerManager.h"
#include "items/window/InventoryItemDescription.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/skills/CharLevelManager.h"
#include "support/CatalogueStage.h"
#include "support/FaultWatch.h"
#include "trade/crafting/CraftingManager.h"
#include "trade/crafting/RecipesUnlockedSave.h"
#include "trade/crafting/WorkTable.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

struct CraftingStage {
    PlayerStage stage{2026, true};
    Inventory& pockets = *Inventory::instance();
    CraftingManager& crafting = *CraftingManager::manage;
    ivec2 table{};

    CraftingStage() {
        if (!stage.ready()) return;
        // The world is shared as in play (the containers sit on the sharing object), and the title,
        // which is for a player choosing a game, is gone.
        NetworkMapSharer::startOnHost();
        if (TitleMenu::menu) TitleMenu::menu->object().root()->setActive(false);
        stage.game().step(2);
    }

    /// Stands the table of tile object `key` on the tile beside the player and opens it as the interact
    /// button does.
    void openTable(const char* key) {
        WorldManager& world = *WorldManager::instance();
        const vec3 at = stage.player().object().position();
        table = WorldManager::tileOf(at) + ivec2(1, 0);
        world.onTileMap(table.x, table.y) = ObjectTables::objectId(key);
        const WorkTable* bench = WorkTable::at(table.x, table.y);
        ASSERT_NE(bench, nullptr);
        bench->use(table.x, table.y);
        stage.game().step(3);
    }
    int id(const char* key) const { return pockets.idOfKey(key); }
    int has(const char* key) const { return pockets.getAmountOfItemInAllSlots(id(key)); }
    void give(const char* key, int amount) { ASSERT_TRUE(pockets.addItemToInventory(id(key), amount, false)); }
};

TEST(Crafting, ClicksAtABenchMakeAPlankFromALogAfterTheTimer) {
    FaultWatch faults;
    CraftingStage s;
    ASSERT_TRUE(s.stage.ready());
    Game& game = s.stage.game();
    s.give("softLog", 3);
    s.openTable("craftingBenchPlaced");
    ASSERT_TRUE(s.crafting.craftMenuOpen);
    EXPECT_EQ(s.crafting.menuTypeOpen, CraftingMenuType::CraftingTable);
    game.screenshot("crafting-list");

    // Materials are under the last tab.
    ASSERT_TRUE(game.tap("Tab8"));
    game.step(2);
    EXPECT_EQ(s.crafting.sortingBy, Recipe::CraftingCatagory::Misc);
    ASSERT_TRUE(game.tap("Recipe:woodPlank"));
    game.step(2);
    EXPECT_EQ(s.crafting.craftableItemId, s.id("woodPlank"));
    EXPECT_TRUE(s.crafting.canBeCrafted(s.id("woodPlank")));
    game.screenshot("crafting-recipe");
    ASSERT_TRUE(game.tap("Craft"));
    game.step(2);
    EXPECT_TRUE(s.crafting.crafting);
    game.step(30);
    game.screenshot("crafting-making");
    EXPECT_EQ(s.has("woodPlank"), 0) << "nothing arrives before the timer ends";
    EXPECT_TRUE(game.waitFor([&] { return !s.crafting.crafting; }, 120));
    EXPECT_EQ(s.has("woodPlank"), 2);
    EXPECT_EQ(s.has("softLog"), 2);

    // Without the ingredients the press only says no.
    s.pockets.removeAmountOfItem(s.id("softLog"), 2);
    ASSERT_TRUE(game.tap("Craft"));
    game.step(2);
    EXPECT_FALSE(s.crafting.crafting);
    EXPECT_EQ(s.has("woodPlank"), 2);
    game.press("escape");
    game.step(3);
    EXPECT_FALSE(s.crafting.craftMenuOpen) << "escape presses the window's close button";
}

TEST(Crafting, AMakingKeepsItsRecipeAndVariationAndChecksAgainBeforeTaking) {
    FaultWatch faults;
    CraftingStage s;
    ASSERT_TRUE(s.stage.ready());
    Game& game = s.stage.game();
    // Driftwood makes one plank by the plank's second list; no logs, so the panel opens on it.
    s.give("driftwoodPiece", 2);
    s.give("plantFibre", 3);
    s.openTable("craftingBenchPlaced");
    ASSERT_TRUE(game.tap("Tab8"));
    game.step(2);
    ASSERT_TRUE(game.tap("Recipe:woodPlank"));
    game.step(2);
    EXPECT_EQ(s.crafting.currentVariation, 0);
    ASSERT_TRUE(game.tap("Craft"));
    game.step(2);
    ASSERT_TRUE(s.crafting.crafting);
    // Looking at another recipe meanwhile changes neither what is made nor how.
    s.crafting.showRecipeForItem(s.id("fibreRope"), -1, false);
    EXPECT_TRUE(game.waitFor([&] { return !s.crafting.crafting; }, 120));
    EXPECT_EQ(s.has("woodPlank"), 1) << "the driftwood list gives one plank";
    EXPECT_EQ(s.has("driftwoodPiece"), 0);
    EXPECT_EQ(s.has("plantFibre"), 3) << "the rope shown was not paid for";

    // Pockets emptied during the making: nothing is taken and nothing is made.
    s.give("softLog", 1);
    s.crafting.showRecipeForItem(s.id("woodPlank"), -1, true);
    ASSERT_TRUE(game.tap("Craft"));
    game.step(2);
    ASSERT_TRUE(s.crafting.crafting);
    s.pockets.removeAmountOfItem(s.id("softLog"), 1);
    EXPECT_TRUE(game.waitFor([&] { return !s.crafting.crafting; }, 120));
    EXPECT_EQ(s.has("woodPlank"), 1);
}

TEST(Crafting, EachPlaceListsItsOwnRecipesInCategoryOrder) {
    FaultWatch faults;
    CraftingStage s;
    ASSERT_TRUE(s.stage.ready());
    const auto listed = [&](CraftingMenuType place, const char* key) {
        for (int id : s.crafting.recipesListedFor(place))
            if (id == s.id(key)) return true;
        return false;
    };
    struct Case {
        CraftingMenuType place;
        const char* key;
        bool shown;
    };
    const Case cases[] = {
        {CraftingMenuType::CraftingTable, "woodPlank", true},
        {CraftingMenuType::CraftingTable, "mushroomSoup", false},
        {CraftingMenuType::CookingTable, "mushroomSoup", true},
        {CraftingMenuType::CookingTable, "woodPlank", false},
        {CraftingMenuType::None, "copperBar", true},
        {CraftingMenuType::CraftingTable, "copperBar", true},
        {CraftingMenuType::KiteTable, "woodPlank", false},
    };
    for (const Case& c : cases) EXPECT_EQ(listed(c.place, c.key), c.shown) << c.key << " at " << int(c.place);
    const std::vector<int> bench = s.crafting.recipesListedFor(CraftingMenuType::CraftingTable);
    for (std::size_t i = 1; i < bench.size(); ++i) {
        const Recipe& a = *CraftingManager::recipeOf(bench[i - 1]);
        const Recipe& b = *CraftingManager::recipeOf(bench[i]);
        EXPECT_LE(std::tuple(a.catagory, a.subCatagory, a.tierLevel, bench[i - 1]),
                  std::tuple(b.catagory, b.subCatagory, b.tierLevel, bench[i]));
    }
    s.crafting.sortingBy = Recipe::CraftingCatagory::Tools;
    EXPECT_FALSE(listed(CraftingMenuType::CraftingTable, "woodPlank"));
    EXPECT_TRUE(listed(CraftingMenuType::CraftingTable, "copperHammer"));
}

TEST(CraftingFromChests, TheSearchAreaFollowsTheTableAndStaysOnTheMap) {
    struct Case {
        int rotation, xTo, yTo;
    };
    for (const Case c : {Case{1, 56, 55}, Case{3, 56, 55}, Case{2, 55, 56}, Case{0, 55, 56}}) {
        const auto area = CraftingManager::chestSearchArea(50, 50, c.rotation);
        ASSERT_FALSE(area.empty());
        EXPECT_EQ(area.front(), std::pair(45, 45));
        EXPECT_EQ(area.back(), std::pair(c.xTo, c.yTo)) << "rotation " << c.rotation;
        EXPECT_EQ(area.size(), 12u * 11u);
        // Rows by ascending y, within a row by ascending x.
        for (std::size_t i = 1; i < area.size(); ++i)
            EXPECT_LT(std::pair(area[i - 1].second, area[i - 1].first), std::pair(area[i].second, area[i].first));
    }
    // A table in the corner searches only what lies on the map: x 0..7, y 992..999.
    const auto corner = CraftingManager::chestSearchArea(2, 997, 0);
    EXPECT_EQ(corner.size(), 8u * 8u);
    for (const auto& [x, y] : corner) EXPECT_TRUE(WorldManager::isPositionOnMap(x, y));
}

TEST(CraftingFromChests, OnlyTheTwoChestDrawingTablesHoldTheirFixedIdsAndTheirDescriptionsSaySo) {
    // Saves, joins and the item description go by these two ids, so each must be the table that draws
    // on the chests around it, and nothing else may stand there.
    FaultWatch faults;
    CraftingStage s;
    ASSERT_TRUE(s.stage.ready());
    const WorldManager& world = *WorldManager::instance();
    ASSERT_GT(world.allObjectSettings.size(), 773u);
    for (const WorkTable& table : WorkTable::all()) {
        const int id = ObjectTables::objectId(table.tileObject);
        const bool draws = table.typeOfCrafting == CraftingMenuType::AdvancedCraftingTable ||
                           table.typeOfCrafting == CraftingMenuType::AdvancedCookingTable;
        EXPECT_EQ(draws, id == 36 || id == 773) << table.tileObject << " at " << id;
    }
    struct Case {
        int tileObjectId;
        const char* itemKey;
        bool reaches;
    };
    for (const Case c : {Case{36, "masterWorkbench", true}, Case{773, "grandKitchen", true},
                         Case{ObjectTables::objectId("wattlePuff"), "wattlePuffFlower", false}}) {
        const InventoryItem* item = s.pockets.item(s.id(c.itemKey));
        ASSERT_NE(item, nullptr) << c.itemKey;
        InventoryItemDescription description;
        description.fillItemDescription(item, world.settingsOf(c.tileObjectId));
        EXPECT_EQ(description.reachShown, c.reaches) << c.itemKey;
        if (c.reaches) {
            EXPECT_EQ(description.reachTileText, "Can pull materials from storage boxes 5 tiles out");
        }
    }
    const WorkTable* kitchen = WorkTable::forObject(773);
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->typeOfCrafting, CraftingMenuType::AdvancedCookingTable);
}

TEST(CraftingFromChests, TheHostRefusesATakeThatNamesNoRealItemAmountOrTable) {
    FaultWatch faults;
    CraftingStage s;
    ASSERT_TRUE(s.stage.ready());
    s.openTable("masterWorkbenchPlaced");
    EXPECT_TRUE(s.crafting.craftingFromChests);
    const int log = s.id("softLog");
    const ivec2 t = s.table;
    EXPECT_TRUE(CraftingManager::validChestTake(log, 2, t.x, t.y, -1, -1));
    struct Case {
        int item, amount, x, y, houseX, houseY;
        const char* why;
    };
    const Case refused[] = {
        {-1, 2, t.x, t.y, -1, -1, "no item"},
        {Inventory::catalogueRows + 5, 2, t.x, t.y, -1, -1, "outside the catalogue"},
        {log, 0, t.x, t.y, -1, -1, "nothing to take"},
        {log, -4, t.x, t.y, -1, -1, "a negative amount"},
        {log, 2, -3, 2000, -1, -1, "off the map"},
        {log, 2, t.x + 3, t.y, -1, -1, "no table there"},
        {log, 2, t.x, t.y, 4, 4, "a house that is not kept"},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(CraftingManager::validChestTake(c.item, c.amount, c.x, c.y, c.houseX, c.houseY)) << c.why;
    // A plain bench draws on no chests.
    s.openTable("craftingBenchPlaced");
    EXPECT_FALSE(s.crafting.craftingFromChests);
    EXPECT_FALSE(CraftingManager::validChestTake(log, 2, s.table.x, s.table.y, -1, -1));
}

} // namespace
} // namespace fm::test

namespace fm::test {
namespace {

TEST(CraftingFromChests, ByTheInteractKeyAMasterBenchTakesWhatThePocketsLackFromTheChestsInTurn) {
    FaultWatch faults;
    CraftingStage s;
    ASSERT_TRUE(s.stage.ready());
    Game& game = s.stage.game();
    WorldManager& world = *WorldManager::instance();
    ContainerManager& containers = *ContainerManager::manage;
    // The bench stands east of the player, who faces it; two chests stand in its reach.
    Object& player = s.stage.player().object();
    const ivec2 here = WorldManager::tileOf(player.position());
    const ivec2 bench = here + ivec2(1, 0), first = bench + ivec2(-2, -3), second = bench + ivec2(2, 2);
    world.onTileMap(bench.x, bench.y) = ObjectTables::objectId("masterWorkbenchPlaced");
    for (ivec2 chest : {first, second}) world.onTileMap(chest.x, chest.y) = ObjectTables::objectId("woodenChestPlaced");
    containers.findOrMake(first.x, first.y, -1, -1);
    containers.findOrMake(second.x, second.y, -1, -1);
    ASSERT_TRUE(containers.changeSlotInChest(first.x, first.y, 0, s.id("hardPlank"), 1, -1, -1));
    ASSERT_TRUE(containers.changeSlotInChest(second.x, second.y, 5, s.id("hardPlank"), 10, -1, -1));
    s.give("hardPlank", 1);
    s.give("wovenCloth", 1);
    player.setEulerAngles({0, 90, 0});
    game.step(60);

    // The interact key answers once it has been held a moment.
    game.press("f", 30);
    ASSERT_TRUE(game.waitFor([&] { return s.crafting.craftMenuOpen; }, 30)) << "the interact key opens the bench";
    EXPECT_TRUE(s.crafting.craftingFromChests);
    ASSERT_TRUE(game.tap("Tab6"));
    game.step(2);
    ASSERT_TRUE(game.tap("Recipe:cushionChair"));
    game.step(4);
    ASSERT_TRUE(s.crafting.canBeCrafted(s.id("cushionChair"))) << "3 planks between the pockets and the chests";
    game.screenshot("crafting-from-chests");
    ASSERT_TRUE(game.tap("Craft"));
    game.step(2);
    ASSERT_TRUE(game.waitFor([&] { return !s.crafting.crafting; }, 150));
    game.step(3);
    EXPECT_EQ(s.has("cushionChair"), 1);
    EXPECT_EQ(s.has("hardPlank"), 0);
    EXPECT_EQ(s.has("wovenCloth"), 0);
    EXPECT_EQ(containers.findChest(first.x, first.y, -1, -1)->itemIds[0], -1)
        << "the first chest of the walk gives its one";
    EXPECT_EQ(containers.findChest(second.x, second.y, -1, -1)->stackAt(5), 9) << "the second gives only the rest";
    game.screenshot("crafting-from-chests-made");
}

} // namespace
} // namespace fm::test

namespace fm::test {
namespace {

TEST(RecipesSave, KnownRecipesComeBackByPositionAndAStrayRecordNamesNoWrongItem) {
    Inventory* pockets = stageCatalogue();
    ASSERT_NE(pockets, nullptr);
    const int chair = pockets->idOfKey("cushionChair"), rope = pockets->idOfKey("fibreRope");
    // Two recipes learnt along the way rather than known from the start.
    for (int id : {chair, rope}) pockets->allItems[static_cast<std::size_t>(id)].craftable->startingRecipe = false;
    CharLevelManager::buildRecipeList();
    auto& list = CharLevelManager::recipes;
    ASSERT_GT(list.size(), 80u);
    const auto record = [&](int id) -> RecipeToUnlock& {
        for (auto& r : list)
            if (r.recipeId == id) return r;
        throw std::runtime_error("no record");
    };
    // A recipe this player learnt since the start survives a save and a fresh list.
    EXPECT_FALSE(CharLevelManager::checkIfUnlocked(chair));
    CharLevelManager::unlockRecipe(chair);
    RecipesUnlockedSave saved;
    saved.SaveRecipes();
    CharLevelManager::buildRecipeList();
    EXPECT_FALSE(CharLevelManager::checkIfUnlocked(chair));
    saved.loadRecipes();
    EXPECT_TRUE(CharLevelManager::checkIfUnlocked(chair));
    EXPECT_FALSE(CharLevelManager::checkIfUnlocked(rope)) << "a recipe still to learn stays locked";
    // A record at a position that now holds another item unlocks only its own item.
    RecipesUnlockedSave stray;
    stray.recipesUnlocked = {RecipeToUnlock(chair), RecipeToUnlock(99999)};
    stray.recipesUnlocked[0].unlocked = stray.recipesUnlocked[1].unlocked = true;
    record(chair).unlocked = false;
    const std::vector<RecipeToUnlock> before = list;
    stray.loadRecipes();
    EXPECT_TRUE(CharLevelManager::checkIfUnlocked(chair));
    ASSERT_EQ(list.size(), before.size());
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].recipeId, before[i].recipeId) << i;
}

} // namespace
} // namespace fm::test
