// Tomorrow's post by real input: the craftsman takes a commission from his recipe list, and the tailor's
// catalogue takes an order; both are paid at once and both arrive the next morning through the
// received-items window, while the craftsman stays busy for the rest of the day; the chair, come into
// the pockets, is then listed on the furniture side of the catalogue.
#include "../residents/ResidentStage.h"
#include "../town/TownTalk.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCDetails.h"
#include "save/SaveLoad.h"
#include "support/Arrival.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/NightWindow.h"
#include "townlife/mail/MailManager.h"
#include "trade/catalogue/CatalogueManager.h"
#include "trade/crafting/CraftingManager.h"
#include "trade/craftsman/CraftsmanManager.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/loading/LoadingScreen.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ClothingDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kCraftsman = 2;

int countOf(int itemId) { return Inventory::instance()->getAmountOfItemInAllSlots(itemId); }

TEST(TradePost, ACommissionAndACatalogueOrderArriveTheNextMorning) {
    FaultWatch faults;
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    Game game({.drawing = pictures});
    ASSERT_TRUE(hostNewIslandAndArrive(game));
    Inventory& pockets = *Inventory::instance();
    const int chair = pockets.idOfKey("rockingChair"), hat = pockets.idOfKey("strawHat");
    ASSERT_GE(chair, 0);
    ASSERT_GE(hat, 0);

    // The craftsman stands by the dock with the player; the player carries his materials.
    NPCAI* craftsman = bringToLife(kCraftsman, dock());
    ASSERT_TRUE(craftsman);
    ConversationManager::manage->lastConversationTarget = Ref<NPCAI>(craftsman);
    for (const auto& part : pockets.item(chair)->craftable->itemsInRecipe)
        ASSERT_TRUE(pockets.addItemToInventory(pockets.idOfKey(part.item), part.amount, false));
    pockets.changeWalletToLoad(5000);
    const int price = 2 * pockets.item(chair)->value;

    // His list, at his workshop's bench: the chair's row, then the commission button.
    CraftingManager& crafting = *CraftingManager::manage;
    crafting.openCloseCraftMenu(true, CraftingMenuType::CraftingShop);
    ASSERT_TRUE(game.waitFor([&] { return crafting.craftMenuOpen && !crafting.recipeButtons.empty(); }, 120));
    game.step(30);
    ASSERT_TRUE(game.tap("Recipe:rockingChair")) << "the chair is on his list from the start";
    ASSERT_TRUE(game.waitFor([&] { return crafting.craftableItemId == chair; }, 60)) << crafting.craftableItemId;
    ASSERT_TRUE(game.waitFor([&] { return crafting.craftButton->activeInHierarchy(); }, 60));
    game.step(20);
    game.screenshot("trade_craftsman_list");
    ASSERT_TRUE(game.tap(crafting.craftButton.get()));
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "CraftsmanOffer"; })) << talkName();
    game.screenshot("trade_craftsman_offer");
    ASSERT_TRUE(choose(game, 0)) << "make it";
    ASSERT_TRUE(clickUntil(game, [] { return talkName() == "CraftsmanAgreed"; })) << talkName();
    ASSERT_TRUE(clickUntil(game, [] { return !ConversationManager::IsConversationActive(); }));
    EXPECT_EQ(pockets.wallet, 5000 - price);
    EXPECT_EQ(countOf(pockets.idOfKey("hardPlank")), 0) << "the materials went with the order";
    EXPECT_TRUE(NetworkMapSharer::Instance->craftsmanWorking.get());
    EXPECT_EQ(NPCDetails::get(kCraftsman)->keeperConvos, "CraftsmanBusy");

    // The tailor's side of the catalogue lists the hat and the shorts once they have been held. Each
    // is previewed worn by a dummy: the hat on a hat stand, the shorts on a dress form's legs.
    const int shirt = pockets.idOfKey("plainTee");
    CatalogueManager::pickUpItem(hat);
    CatalogueManager::pickUpItem(shirt);
    CatalogueManager& catalogue = *CatalogueManager::manage;
    catalogue.openCatalogue(CatalogueManager::EntryType::Clothing);
    game.step(20);
    const auto entryOf = [&](int item) -> Object* {
        for (int i = 0; i < 64; ++i)
            if (Object* e = catalogue.buttonContainer->find(fmt::format("Entry {}", i));
                e && e->activeInHierarchy() && i < static_cast<int>(catalogue.listed.size()) &&
                catalogue.listed[i] == item)
                return e;
        return nullptr;
    };
    const auto dummyWears = [&](const char* kind) {
        const ClothingDisplay* dummy =
            catalogue.previewObject ? catalogue.previewObject->get<ClothingDisplay>() : nullptr;
        return dummy && dummy->wearing(kind);
    };
    ASSERT_TRUE(entryOf(shirt));
    ASSERT_TRUE(game.tap(entryOf(shirt)));
    game.step(40);
    EXPECT_TRUE(dummyWears("shirt"));
    game.screenshot("trade_catalogue_shirt");
    Object* entry = entryOf(hat);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(game.tap(entry));
    ASSERT_TRUE(game.waitFor([&] { return catalogue.orderButton->activeInHierarchy(); }, 60));
    game.step(40);
    EXPECT_TRUE(dummyWears("head"));
    EXPECT_FALSE(dummyWears("shirt")) << "each item gets a dummy of its own";
    game.screenshot("trade_catalogue");
    const int walletBefore = pockets.wallet;
    ASSERT_TRUE(game.tap(catalogue.orderButton.get()));
    game.step(5);
    EXPECT_EQ(pockets.wallet, walletBefore - CatalogueManager::priceOf(hat));
    ASSERT_TRUE(game.waitFor([&] { return catalogue.orderCompleteWindow->activeInHierarchy(); }, 30));
    game.step(40);
    game.screenshot("trade_catalogue_ordered");
    game.press("escape");
    ASSERT_TRUE(game.tap(catalogue.window->find("Card/Close")));
    ASSERT_TRUE(game.waitFor([] { return !CatalogueManager::isOpen(); }, 60));
    ASSERT_EQ(MailManager::manage->tomorrowsLetters.size(), 2u);

    // Night; in the morning both come through the received-items window.
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const int hatsBefore = countOf(hat);
    nextMorning([&] { game.step(); }, [&] { return !GiftedItemWindow::windowOpen() && countOf(chair) > 0; }, 60 * 240);
    EXPECT_EQ(countOf(chair), 1) << "the commission came with the morning";
    EXPECT_EQ(countOf(hat), hatsBefore + 1) << "the catalogue order came with it";
    EXPECT_TRUE(MailManager::manage->tomorrowsLetters.empty());
    EXPECT_FALSE(sharer.craftsmanWorking.get()) << "the craftsman is free again";
    EXPECT_EQ(NPCDetails::get(kCraftsman)->keeperConvos, "CraftsmanAtWork");

    // The chair, once it came into the pockets, is on the upholsterer's side of the catalogue.
    ASSERT_TRUE(game.waitFor(
        [] {
            const SaveLoad* saves = SaveLoad::saveOrLoad;
            return !saves || !saves->loadingScreen || !saves->loadingScreen->showing();
        },
        60 * 30))
        << "the morning's save never finished";
    catalogue.openCatalogue(CatalogueManager::EntryType::Furniture);
    game.step(20);
    ASSERT_TRUE(entryOf(chair)) << "the commissioned chair is listed";
    ASSERT_TRUE(game.tap(entryOf(chair)));
    game.step(60);
    EXPECT_EQ(catalogue.showingItemId, chair);
    game.screenshot("trade_catalogue_furniture");
    ASSERT_TRUE(game.tap(catalogue.window->find("Card/Close")));
}

} // namespace
} // namespace fm::test
