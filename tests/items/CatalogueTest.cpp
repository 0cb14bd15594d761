/*
 * Tests the item catalogue and the loot tables that refer to it, both as shipped and as
 * deliberately broken data. The first cases walk the loaded rows and natural objects and follow
 * their references, by number or by key, to real items. Others change rows or build loose
 * definitions to test the queries on them. The last fixture writes a small data folder, loads
 * items and then loot from it, and turns the refusal into text; the items have to be in place
 * first, because loot entries name them by key.
 */
#include "ItemsFixture.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "items/catalogue/CatalogueLoading.h"
#include "items/loot/LootTables.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fm::test {
namespace {

// The catalogue is indexed by id: row i holds id i, and an id without an item keeps an inert row
// so that later ids do not shift. Inert rows are checked for one thing, that they do not stack,
// and skip the text and file checks.
TEST_F(ItemsTest, ShippedCatalogueReservesEveryFixedIdAndKeepsGapsInert) {
    ASSERT_EQ(inventory->allItems.size(), static_cast<std::size_t>(Inventory::catalogueRows));
    for (std::size_t i = 0; i < inventory->allItems.size(); ++i) {
        const InventoryItem& item = inventory->allItems[i];
        EXPECT_EQ(item.getItemId(), static_cast<int>(i));
        if (item.inert) {
            EXPECT_FALSE(item.checkIfStackable()) << "gap " << i;
            continue;
        }
        EXPECT_FALSE(item.itemName.empty()) << item.key;
        EXPECT_GE(item.itemDescription.size(), 20u) << item.key;
        EXPECT_TRUE(Assets::exists(item.model)) << item.key;
        EXPECT_TRUE(Assets::exists(item.icon)) << item.key;
    }
    // Roles the code fixes by number.
    const InventoryItem& zero = inventory->allItems[0];
    EXPECT_FALSE(zero.inert);
    EXPECT_FALSE(zero.checkIfStackable()) << "one of item 0 fitting stands for a free pocket";
    EXPECT_FALSE(zero.itemChange.has_value());
    for (int seedless : {0, 1}) EXPECT_TRUE(inventory->allItems[seedless].placeable.empty()) << seedless;
    ASSERT_TRUE(inventory->allItems[2].equipable.has_value());
    EXPECT_TRUE(inventory->allItems[2].equipable->pants) << "fresh players wear item 2";
    for (int house : {371, 372}) EXPECT_FALSE(inventory->allItems[house].inert) << house;
    for (int special : {inventory->moneyItem, inventory->minePass, inventory->boardingPass})
        EXPECT_TRUE(inventory->isRealItem(special));
    EXPECT_EQ(row("emptyShovel").tag, "shovel_empty");
    // Items other systems reach by reference.
    for (const char* key :
         {"rubyShard", "fishRoe", "bucket", "litHelmet", "spentHelmet", "resin", "megaphone", "critterTrap", "strawHat",
          "stripedShirt", "canvasShoes", "frogIdol", "mudPerch", "meadowBeetle", "tidepoolStar", "clayFigurine"})
        EXPECT_TRUE(inventory->isRealItem(id(key))) << key;
    EXPECT_EQ(row("litHelmet").changeToWhenUsed, "spentHelmet");
    // Digging can turn up a museum piece.
    bool relic = false;
    // One piece of at least Uncommon rarity among the table's items is enough. The comparison
    // relies on the rarity values being declared from common to rare.
    for (int item : LootTables::table("buriedTreasure")->itemsInLootTable) {
        const auto& part = inventory->allItems[static_cast<std::size_t>(item)].relic;
        relic = relic || (part && part->myseason.myRarity >= SeasonAndTime::Rarity::Uncommon);
    }
    EXPECT_TRUE(relic);
    // A fuel item drawn into a crate arrives with a usable amount of fuel.
    for (int item : LootTables::table("supplyCrateLoot")->itemsInLootTable)
        if (inventory->allItems[static_cast<std::size_t>(item)].hasFuel) {
            EXPECT_GE(inventory->allItems[static_cast<std::size_t>(item)].fuelMax, 17);
        }
    // Ids from peers and saves may be anything: outside the catalogue there is no row.
    EXPECT_EQ(inventory->item(-1), nullptr);
    // Rows run from 0 to catalogueRows - 1, so catalogueRows itself is the first id past the end.
    EXPECT_EQ(inventory->item(Inventory::catalogueRows), nullptr);
    EXPECT_EQ(inventory->getInvItemId(nullptr), -1);
}

// An object that passes the first filter needs a source of items, looked for in this order: a
// harvest, a loot table, a death drop, or the item that places it. An object with none of these
// falls through to the loot table assertion and fails there by name.
TEST_F(ItemsTest, EveryNaturalObjectOfTheIslandDropsRealItems) {
    // Whatever a tool can break drops something; grass is never harvested.
    int breakable = 0;
    for (const auto& object : world->allObjectSettings) {
        if (object.inert || !object.isMaterial() || object.isGrass) continue;
        // A crop gives its harvest rather than a loot table.
        if (!object.growth.harvestDrop.empty()) {
            EXPECT_TRUE(inventory->isRealItem(inventory->idOfKey(object.growth.harvestDrop))) << object.key;
            continue;
        }
        // Without a loot table, an object gives its own death drop, or a placed thing taken back up
        // the item that placed it.
        if (!LootTables::dropsOf(object.tileObjectId)) {
            if (!object.death.dropsItemOnDeath.empty()) {
                EXPECT_TRUE(inventory->isRealItem(inventory->idOfKey(object.death.dropsItemOnDeath))) << object.key;
                continue;
            }
            if (object.canBePickedUp) {
                const auto placer =
                    std::find_if(inventory->allItems.begin(), inventory->allItems.end(),
                                 [&](const InventoryItem& i) { return !i.inert && i.placeable == object.key; });
                EXPECT_NE(placer, inventory->allItems.end()) << object.key << " gives nothing back";
                continue;
            }
        }
        // Counts the objects that rely on a loot table; those settled by a harvest, a death drop
        // or a pick-up have already moved on to the next object.
        ++breakable;
        const InventoryItemLootTable* drops = LootTables::dropsOf(object.tileObjectId);
        ASSERT_NE(drops, nullptr) << object.key << " drops nothing";
        // Two checks: every entry of the table, then one drop as returned for the object, which
        // must be a real item too.
        for (int item : drops->itemsInLootTable) EXPECT_TRUE(inventory->isRealItem(item)) << object.key;
        EXPECT_TRUE(inventory->isRealItem(LootTables::dropFor(object.tileObjectId))) << object.key;
    }
    // Without a minimum the loop would also pass if the filters above skipped everything.
    EXPECT_GE(breakable, 60);
    // Beach finds are picked up rather than broken, and still give their item.
    for (const char* key : {"spiralShell", "fanShell", "urchinShell", "nestMound", "supplyCrate"})
        EXPECT_NE(LootTables::dropsOf(ObjectTables::objectId(key)), nullptr) << key;
    // Grass, skipped by the loop above, must have no table at all, and an object id of -1 drops
    // -1, the value for no item.
    EXPECT_EQ(LootTables::dropsOf(ObjectTables::objectId("shortGrass")), nullptr);
    EXPECT_EQ(LootTables::dropFor(-1), -1);
}

TEST_F(ItemsTest, StartUpNumbersGarmentIconsInCatalogueOrder) {
    // A garment keeping its own icon still takes its turn in the count.
    inventory->allItems[2].equipable->useOwnSprite = true;
    // -1 shows whether the numbering writes to this row: it must still be -1 afterwards.
    inventory->allItems[2].clothingIcon = -1;
    inventory->setUpItemOnStart();
    EXPECT_EQ(inventory->allItems[2].clothingIcon, -1);
    // Item 2 has used up number 0, so the next garment gets 1.
    int expected = 1;
    for (const auto& item : inventory->allItems) {
        if (item.id == 2 || !item.equipable || !item.equipable->cloths) continue;
        EXPECT_EQ(item.clothingIcon, expected++) << item.key;
    }
    // The count starts at 1, so a value above 3 means at least three other garments were numbered.
    EXPECT_GT(expected, 3);
}

TEST_F(ItemsTest, DefinitionQueries) {
    struct Stack {
        bool stackable, tool, colours, fuel, expected;
    };
    // A tool flag, colour variations or fuel each cancel stacking on their own, even with
    // isStackable set.
    const Stack stacks[] = {{true, false, false, false, true},
                            {true, true, false, false, false},
                            {true, false, true, false, false},
                            {true, false, false, true, false},
                            {false, false, false, false, false}};
    for (const auto& s : stacks) {
        InventoryItem item;
        item.isStackable = s.stackable;
        item.isATool = s.tool;
        item.hasColourVariation = s.colours;
        item.hasFuel = s.fuel;
        EXPECT_EQ(item.checkIfStackable(), s.expected);
    }
    InventoryItem item;
    const std::pair<int, const char*> levels[] = {{0, ""}, {1, ""}, {2, "LVL II"}, {3, "LVL III"}};
    for (const auto& [level, text] : levels) {
        item.requiredLicenceLevel = level;
        EXPECT_EQ(item.getLicenceLevelText(), text);
    }
    item.requiredLicenceLevel = 3;
    EXPECT_TRUE(item.checkIfCanBuy()) << "no licence needed, whatever the level says";

    // With no tile list the answer is placeableTileType whatever tile is asked about, and -1 while
    // that is unset.
    EXPECT_EQ(item.getResultingPlaceableTileType(5), -1);
    item.placeableTileType = 9;
    EXPECT_EQ(item.getResultingPlaceableTileType(5), 9);
    // The two lists are read in parallel. Tile 1 stands at positions 0 and 2, and position 0
    // decides, giving 7; tile 4 at position 1 gives 8. A tile missing from the list gives 0, not
    // the 9 set above.
    item.canBePlacedOntoTileType = {1, 4, 1};
    item.resultingTileType = {7, 8, 2};
    EXPECT_EQ(item.getResultingPlaceableTileType(1), 7) << "the first match wins";
    EXPECT_EQ(item.getResultingPlaceableTileType(4), 8);
    EXPECT_EQ(item.getResultingPlaceableTileType(3), 0);

    // A definition outside the catalogue has no id.
    InventoryItem stray;
    faults.expect(0);
    EXPECT_EQ(inventory->getInvItemId(&stray), -1);
    EXPECT_EQ(inventory->getInvItemId(&inventory->allItems[5]), 5);
}

// Writes a data folder of one item file and one loot file, loads it, and returns the refusal.
class BrokenData : public ItemsTest {
protected:
    // Returns file, entry and message of the DataError, or an empty text when both loads succeed.
    // The catalogue has 8 rows here, so valid ids are 0 to 7. A successful item load overwrites
    // inventory->allItems, while a failed one ends the attempt before any loot is read.
    std::string refusal(const std::string& items, const std::string& loot) {
        const auto folder = std::filesystem::temp_directory_path() / "fenmoor-items-broken";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "items");
        std::filesystem::create_directories(folder / "loot");
        std::ofstream(folder / "items" / "rows.json") << items;
        std::ofstream(folder / "loot" / "tables.json") << loot;
        std::filesystem::create_directories(folder / "items" / "models");
        // These two model files exist, so a row pointing to any other is refused for its missing
        // file.
        for (const char* model : {"log", "b"})
            std::ofstream(folder / "items" / "models" / (std::string(model) + ".json")) << "{}";
        const std::string shipped = Assets::dataFolder();
        Assets::setDataFolder(folder.string());
        std::string message;
        try {
            List<InventoryItem> table;
            CatalogueLoading::load("items", 8, table);
            inventory->allItems = table;
            LootTables::load(*inventory);
        } catch (const DataError& e) {
            message = e.file + " | " + e.entry + " | " + e.message;
        }
        // Placed after the catch so that a refusal also restores the shipped folder before the
        // next case.
        Assets::setDataFolder(shipped);
        std::filesystem::remove_all(folder);
        return message;
    }
};

TEST_F(BrokenData, RowsAreRefusedNamingFileAndEntry) {
    // This row is valid and part of every item file here, which is why id 1 counts as a duplicate
    // below.
    const std::string good = R"({"id": 1, "key": "log", "itemName": "Log", "itemDescription": "Wood.",
                                 "model": "items/models/log.json", "icon": "items/models/log.json"})";
    const auto items = [&](const std::string& extra) { return "[" + good + (extra.empty() ? "" : ", " + extra) + "]"; };
    const std::string loot = R"([{"key": "oak", "itemsInLootTable": ["log"], "rarityPercentage": [1]}])";
    // Leaves out the id, which each case supplies in its own fields.
    const auto bad = [&](const std::string& fields) {
        return R"({"key": "bad", "itemName": "B", "itemDescription": "B.", "model": "items/models/b.json", "icon": "items/models/b.json", )" +
               fields + "}";
    };
    struct Case {
        std::string items, loot, expected;
    };
    // The expected text is matched as a part of the message: the first rows spell out file, entry
    // and reason, later ones mostly just the telling words.
    const Case cases[] = {
        {items(bad(R"("id": 8)")), loot, "items/rows.json | bad | id 8 outside 0..7"},
        {items(bad(R"("id": 1)")), loot, "items/rows.json | bad | duplicate id 1"},
        {items(bad(R"("id": 2, "value": -3)")), loot, "items/rows.json | bad | value -3 is below 0"},
        {items(bad(R"("id": 2, "leaves": 3)")), loot, "leaves"},
        {items(bad(R"("id": 2, "changeToWhenUsed": "ghost")")), loot, "unknown item 'ghost'"},
        {items(bad(R"("id": 2, "canBePlacedOntoTileType": [1, 2], "resultingTileType": [7])")), loot,
         "differ in length"},
        {items(bad(R"("id": 2, "hasFuel": true)")), loot, "fuelMax above 0"},
        {items(R"({"id": 2, "key": "bad", "itemName": "B", "itemDescription": "B.", "model": "items/models/b.json",
                    "icon": "items/models/none.json"})"),
         loot, "no model file 'items/models/none.json'"},
        {items(""), R"([{"key": "oak", "itemsInLootTable": ["ghost"], "rarityPercentage": [1]}])",
         "loot/tables.json | oak | unknown item 'ghost'"},
        {items(""), R"([{"key": "oak", "itemsInLootTable": ["log", "log"], "rarityPercentage": [1]}])",
         "differ in length"},
        {items(""), R"([{"key": "oak", "itemsInLootTable": [], "rarityPercentage": []}])", "an empty loot table"},
        {items(""), R"([{"key": "oak", "itemsInLootTable": ["log"], "rarityPercentage": [0]}])", "every weight is 0"},
        {items(""), R"([{"key": "oak", "itemsInLootTable": ["log"], "rarityPercentage": [1], "luck": 2}])", "luck"},
    };
    for (const auto& c : cases) EXPECT_NE(refusal(c.items, c.loot).find(c.expected), std::string::npos) << c.expected;
    EXPECT_EQ(refusal(items(""), loot), "") << "the fixture itself is sound";
}

} // namespace
} // namespace fm::test
