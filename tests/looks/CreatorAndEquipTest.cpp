// The look rules every peer relies on: which worn and held ids the host accepts, how the owner's
// states replace the held id, which display a held garment, fish or bug is put down as, and what the
// creator's randomise and confirm leave behind.
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/EquipItemToChar.h"
#include "support/FaultWatch.h"
#include "trade/received/GiftedItemWindow.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ClothingDisplay.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"

#include "support/CatalogueStage.h"
#include "support/CreatorStage.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Stages only the catalogue; tests that need a player, a creator or a gift window create it
// themselves, so the absence of one can be tested too.
class LooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = stageCatalogue();
        Engine::frame(1.0f / 60);
    }
    void TearDown() override { Scene::current().clear(); }
    int id(const char* key) const { return inventory->idOfKey(key); }

    FaultWatch faults;
    Inventory* inventory = nullptr;
};

TEST_F(LooksTest, HostAcceptsOnlyWornIdsOfTheirOwnSlot) {
    using Slot = EquipItemToChar::WornSlot;
    // `rawId` counts only when `key` is null; the 0 beside a key is filler.
    struct Case {
        const char* key;
        int rawId;
        Slot slot;
        bool accepted;
    } cases[] = {
        {nullptr, -1, Slot::Head, true},          {"strawHat", 0, Slot::Head, true},
        {"stripedShirt", 0, Slot::Head, false},   {"frogIdol", 0, Slot::Shirt, false},
        {"sunnyDress", 0, Slot::Shirt, true},     {"pleatedSkirt", 0, Slot::Pants, true},
        {"roundSpectacles", 0, Slot::Face, true}, {"roundSpectacles", 0, Slot::Head, false},
        {nullptr, 99999, Slot::Shoes, false},     {nullptr, -7, Slot::Shoes, false},
        {"copperAxe", 0, Slot::Shoes, false},
    };
    for (const Case& c : cases) {
        int item = c.key ? id(c.key) : c.rawId;
        if (c.key) {
            // A key that is not in the catalogue has to stop the test here. A negative id could
            // otherwise pass as "nothing worn" and match the expected answer for the wrong reason.
            ASSERT_GE(item, 0) << c.key;
        }
        // The slot follows the way a thing is worn: a dress belongs to the shirt slot and a skirt
        // to the pants slot, while spectacles go on the face and not on the head.
        EXPECT_EQ(EquipItemToChar::isValidWornId(item, c.slot), c.accepted)
            << (c.key ? c.key : "raw id") << " " << item;
    }
    // Held ids reach further down than worn ones, because -2 to -5 are used for states of the
    // holder, such as carrying or cooking.
    for (int held : {-5, -1, id("copperAxe")}) EXPECT_TRUE(EquipItemToChar::isValidHeldId(held)) << held;
    // -6 is one below the lowest state, and `catalogueRows` is one past the last row.
    for (int held : {-6, 99999, Inventory::catalogueRows}) EXPECT_FALSE(EquipItemToChar::isValidHeldId(held)) << held;
}

TEST_F(LooksTest, LaterStatesWinOverEarlierOnesAndFiltersOnlyTouchTheRequest) {
    Object* player = Scene::current().create("Player");
    auto* equip = player->add<EquipItemToChar>();
    int axe = id("copperAxe");
    ASSERT_GE(axe, 0);
    EXPECT_EQ(equip->filteredHeldId(axe), axe);
    // The filter only computes an id for the request it is given, so the same axe can be asked
    // about again under each new state.
    equip->IsInsideBuilding = equip->IsInsidePlayerHouse = true;
    EXPECT_EQ(equip->filteredHeldId(axe), -1); // a tool is not for the living room
    // The house filter lets a garment through; it is not a ban on all held things.
    EXPECT_EQ(equip->filteredHeldId(id("stripedShirt")), id("stripedShirt"));
    equip->carrying = true;
    EXPECT_EQ(equip->filteredHeldId(-1), -2); // carrying comes after the house filter
    equip->IsInsideBuilding = equip->IsInsidePlayerHouse = equip->carrying = false;
    equip->lookingAtMap = equip->crafting = true;
    // Two states at once still give a single id, and the axe underneath no longer matters.
    EXPECT_EQ(equip->filteredHeldId(axe), -4);
    equip->lookingAtMap = equip->crafting = false;
    equip->swimming = true;
    EXPECT_EQ(equip->filteredHeldId(axe), -1); // an axe does not go under water
    equip->doingEmote = true;
    EXPECT_EQ(equip->filteredHeldId(-1), -1);
    equip->swimming = equip->doingEmote = false;
    // An open journal is held as the journal item, once the game has one.
    equip->lookingAtJournal = true;
    // Before a gift window exists there is no journal item to show, so the hand is empty and does
    // not fall back to the axe.
    EXPECT_EQ(equip->filteredHeldId(axe), -1);
    auto* gifted = Scene::current().create("Gifted")->add<GiftedItemWindow>();
    gifted->journalItem = "journal";
    ASSERT_GE(id("journal"), 0);
    EXPECT_EQ(equip->filteredHeldId(axe), id("journal"));
    // The journal is still open here, so this also proves that cooking is decided after it.
    equip->cooking = true;
    EXPECT_EQ(equip->filteredHeldId(axe), -5);
}

TEST_F(LooksTest, HeldGarmentsFishAndBugsArePutDownOnADisplayThatShowsThem) {
    const EquipWindow& w = EquipWindow::equip();
    // `display` is a reference to the window's own string, so the table follows whatever keys the
    // window holds.
    struct Case {
        const char* key;
        const std::string& display;
    } cases[] = {
        {"stripedShirt", w.shirtPlaceable}, {"sunnyDress", w.shirtPlaceable},
        {"strawHat", w.hatPlaceable},       {"roundSpectacles", w.hatPlaceable},
        {"pleatedSkirt", w.pantsPlaceable}, {"muddyBoots", w.shoePlaceable},
        {"mudPerch", w.fishTank},           {"meadowBeetle", w.bugTank},
    };
    auto* world = WorldManager::instance();
    for (const Case& c : cases) {
        const InventoryItem* item = inventory->item(id(c.key));
        ASSERT_TRUE(item) << c.key;
        EXPECT_EQ(EquipItemToChar::handPlaceableOf(*item), c.display) << c.key;
        // The display is a real object whose stand has a place for that very item, and gives it back.
        const TileObjectSettings* rules = world->settingsOf(ObjectTables::objectId(c.display));
        ASSERT_TRUE(rules) << c.display;
        const auto model = TileObjectView::modelOf(*rules);
        ASSERT_TRUE(model) << c.display;
        EXPECT_TRUE(ClothingDisplay::takes(*model, *item)) << c.display << " shows " << c.key;
        // The displayed item is kept as the object's status, so that status must both have a look
        // and be dropped when the object is destroyed.
        EXPECT_TRUE(rules->death.dropsStatusNumberOnDeath && rules->hasStatusLook) << c.display;
    }
    for (const char* none : {"litHelmet", "spentHelmet", "frogIdol", "copperAxe", "sunburstKite"})
        EXPECT_EQ(EquipItemToChar::handPlaceableOf(*inventory->item(id(none))), "") << none;
    // The tank follows the fish's own scale along its length: 1.5 or more the big tank, 0.4 or less the bowl.
    InventoryItem& perch = inventory->allItems[static_cast<std::size_t>(id("mudPerch"))];
    const vec3 ownScale = perch.fish->fishScale;
    // Each limit is tried on both sides: 1.5 is already the big tank and 1.49 is not, 0.4 is
    // already the bowl and 0.41 is not.
    for (const auto& [z, tank] :
         {std::pair{1.5f, &w.largeFishTank}, {1.49f, &w.fishTank}, {0.41f, &w.fishTank}, {0.4f, &w.smallFishTank}}) {
        perch.fish->fishScale = vec3(1, 1, z);
        EXPECT_EQ(EquipItemToChar::handPlaceableOf(perch), *tank) << z;
    }
    // The real scale goes back before the second half, which expects the ordinary tank for this
    // fish.
    perch.fish->fishScale = ownScale;

    // The display is chosen only when the holder first uses the item, and forgotten when it is held anew.
    Object* player = Scene::current().create("Player");
    auto* equip = player->add<EquipItemToChar>();
    equip->itemCurrentlyHolding = &perch;
    // The first call tells whether this kind of item is put down on a display, the second whether
    // one still has to be chosen.
    EXPECT_TRUE(equip->usesHandPlaceable() && equip->needsHandPlaceable());
    equip->placeHandPlaceable();
    // The choice is written into the catalogue row that the hand points at, so it would outlast
    // the hold if it were not cleared.
    EXPECT_EQ(perch.placeable, w.fishTank);
    EXPECT_FALSE(equip->needsHandPlaceable());
    equip->clearHandPlaceable();
    EXPECT_TRUE(perch.placeable.empty());
    equip->itemCurrentlyHolding = inventory->item(id("litHelmet"));
    // An item without a display goes through the same call and is left unchanged.
    equip->placeHandPlaceable();
    EXPECT_TRUE(equip->itemCurrentlyHolding->placeable.empty());
}

TEST_F(LooksTest, CreatorRandomiseChangesEveryLookAndConfirmFillsTheRecord) {
    CharacterCreatorScript* creator = &unstartedCreator();
    Object* root = &creator->object();
    // The creator is still inactive, so the shorts are in place before it starts.
    creator->shorts = "patchedShorts";
    root->setActive(true);
    Engine::frame(1.0f / 60);
    ASSERT_EQ(CharacterCreatorScript::create, creator);

    // Randomising must exclude the present choice of each look. A plain draw from n choices would
    // repeat one time in n, so five rounds over all the looks make such a repeat likely to show
    // up.
    for (int round = 0; round < 5; ++round) {
        int before[CharacterCreatorScript::lookKinds];
        for (int look = 0; look < CharacterCreatorScript::lookKinds; ++look) before[look] = creator->lookIndex(look);
        creator->randomiseCharacter();
        for (int look = 0; look < CharacterCreatorScript::lookKinds; ++look) {
            EXPECT_NE(creator->lookIndex(look), before[look]) << "look " << look;
            EXPECT_LT(creator->lookIndex(look), creator->lookCount(look)) << "look " << look;
        }
    }
    // Confirming copies the creator's choices into the inventory's record and puts the starting
    // clothes into the equipment slots.
    creator->saveCharSetUp();
    EXPECT_EQ(inventory->playerName, "Bazza");
    EXPECT_EQ(inventory->islandName, "Fenmoor Island");
    EXPECT_EQ(inventory->playerHair, creator->hairStyleNo);
    EXPECT_EQ(inventory->skinTone, creator->skinToneNo);
    EXPECT_EQ(EquipWindow::equip().pantsSlot.itemNo, id("patchedShorts"));
    // `shirtNo` is an index into the creator's shirts, so it has to be turned into an item id
    // before it can be compared with a slot.
    EXPECT_EQ(EquipWindow::equip().shirtSlot.itemNo, creator->shirtItemId(creator->shirtNo));
}

} // namespace
} // namespace fm::test
