// The give window by the mouse on the shipped island: opened to sell, it greys out what the buyer
// will not take, a click picks a slot and a right click a part of its stack, and the button makes the
// offer, the Commerce licence's share included, which the buyer's conversation proposes. Accepting
// pays the offer and takes the items; declining keeps them. A catch that would not fit is swapped for
// a picked stack. With FENMOOR_SHOTS set, the windows of giving and of the salon are pictured.
#include "../reshape/WorkStage.h"

#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "items/window/PocketsWindow.h"
#include "items/window/SlotView.h"
#include "progression/licences/Licence.h"
#include "progression/licences/LicenceManager.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/ConversationObject.h"
#include "support/FaultWatch.h"
#include "support/SlotViews.h"
#include "trade/give/GiveNPC.h"
#include "trade/salon/HairDresserMenu.h"
#include "ui/fishing/BugAndFishCelebration.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

using Mode = GiveNPC::GiveMenuType;

/// Reads the conversation that is running, taking option `choice` by the arrow keys and Enter.
void readAndChoose(Game& game, int choice) {
    ConversationManager& runner = *ConversationManager::manage;
    const auto press = [&](const char* key) {
        const std::string p = std::string("<Keyboard>/") + key;
        Input::simulate(p, 1);
        game.step(2);
        Input::simulate(p, 0);
        game.step(12);
    };
    bool chose = false;
    for (int f = 0; f < 3000 && ConversationManager::IsConversationActive(); ++f) {
        if (!chose && runner.inOptionScreen && !runner.optionButtons.empty()) {
            game.step(12);
            for (int k = 0; k < choice; ++k) press("downArrow");
            press("enter");
            chose = true;
            continue;
        }
        const bool typed = runner.conversationText && !runner.conversationText->text.empty() &&
                           runner.nextArrowBounce && runner.nextArrowBounce->activeInHierarchy();
        if (typed) {
            Input::simulate("<Mouse>/leftButton", 1);
            game.step();
            Input::simulate("<Mouse>/leftButton", 0);
            game.step(6);
            continue;
        }
        game.step();
    }
}

TEST(GiveWindow, ASaleByTheMousePaysWhenAcceptedAndKeepsTheItemsWhenDeclined) {
    FaultWatch faults;
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    WorkStage stage(pictures);
    ASSERT_TRUE(stage.ready());
    Game& game = stage.game();
    Inventory& pockets = *Inventory::instance();
    GiveNPC& give = *GiveNPC::give;
    ConversationManager& runner = *ConversationManager::manage;
    const int shell = pockets.idOfKey("spiralShell");
    const InventoryItem* shellItem = pockets.item(shell);
    ASSERT_TRUE(shellItem);
    Object& dropSlot = *Scene::current().findObjectOfType<PocketsWindow>()->dropSlotHolder;
    InventorySlot& shells = pockets.invSlots[1];
    InventorySlot& cash = pockets.invSlots[2];
    shells.updateSlotContentsAndRefresh(shell, 5);
    cash.updateSlotContentsAndRefresh(pockets.moneyItem, 3);
    pockets.changeWalletToLoad(100);
    game.step(5);

    // The keeper adds a twentieth of the offer for each level of the Commerce licence.
    struct Case {
        const char* what;
        int option;
        bool part;
        int commerce, offer, walletAfter, shellsAfter;
    };
    const int worth = shellItem->value;
    const int withCommerce = 2 * worth + math::roundHalfEven(static_cast<float>(2 * worth) / 20.0f * 2);
    ASSERT_GT(withCommerce, 2 * worth) << "the shell is worth enough to show the licence's share";
    const Case cases[] = {
        {"declined", 1, false, 0, 5 * worth, 100, 5},
        {"two of the five with the Commerce licence, accepted", 0, true, 2, withCommerce, 100 + withCommerce, 3},
    };
    Licence& commerce = *LicenceManager::licence(static_cast<int>(InventoryItem::Licence::Commerce));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        commerce.currentLevel = c.commerce;
        runner.lastConversationTarget = NPCManager::sign;
        give.OpenGiveWindow(Mode::Sell);
        game.step(10);
        ASSERT_TRUE(pockets.invOpen) << "the pockets open with the window";
        EXPECT_TRUE(cash.disabledForGive) << "money is never sold";
        EXPECT_FALSE(shells.disabledForGive);
        EXPECT_FALSE(dropSlot.activeSelf()) << "nothing is dropped while giving";
        SlotView* view = viewOf(shells);
        ASSERT_TRUE(view);
        game.tap(&view->object());
        game.step(4);
        ASSERT_TRUE(shells.selectedForGive);
        if (c.part) {
            give.clickSlotForGive(shells, 1);
            give.clickSlotForGive(shells, 1);
            EXPECT_EQ(shells.giveAmount, 2);
        }
        game.step(4);
        EXPECT_EQ(give.moneyOffer, c.offer);
        if (pictures && c.part) game.screenshot("give_sell_window");
        ASSERT_TRUE(game.tap("Action"));
        ASSERT_TRUE(game.waitFor([] { return ConversationManager::IsConversationActive(); }, 120));
        EXPECT_FALSE(GiveNPC::takesSlotClicks()) << "the window closed with the offer";
        if (pictures && c.part) {
            game.step(60);
            game.screenshot("give_sell_offer");
        }
        readAndChoose(game, c.option);
        game.step(30);
        EXPECT_EQ(pockets.wallet, c.walletAfter);
        EXPECT_EQ(shells.stack, c.shellsAfter);
        EXPECT_FALSE(shells.selectedForGive) << "nothing stays picked";
        EXPECT_FALSE(cash.disabledForGive) << "the slots are usable again";
        pockets.invOpen = true;
        pockets.openAndCloseInv();
        game.step(4);
        EXPECT_TRUE(dropSlot.activeSelf()) << "the drop slot is back";
        pockets.invOpen = false;
        pockets.openAndCloseInv();
        game.step(4);
        EXPECT_EQ(cash.stack, 3);
    }
    commerce.currentLevel = 0;

    // Closing with nothing picked offers nothing and changes nothing.
    runner.lastConversationTarget = NPCManager::sign;
    give.OpenGiveWindow(Mode::SellToTrapper);
    game.step(10);
    EXPECT_TRUE(shells.disabledForGive) << "the trapper takes no shells";
    ASSERT_TRUE(game.tap(give.offerClose.get()));
    game.step(10);
    readAndChoose(game, 0);
    EXPECT_EQ(shells.stack, 3);
    EXPECT_FALSE(GiveNPC::takesSlotClicks());

    // A catch that would not fit swaps places with a picked stack, which goes down before the player;
    // cancelling lets the catch itself go, back to the water rather than onto the ground.
    const int fish = pockets.idOfKey("pebbleMinnow");
    ConversationObject* wontFit = ConversationAssets::get(BugAndFishCelebration::bugAndFishCel->inventoryFullConvo);
    ASSERT_TRUE(wontFit);
    wontFit->targetOpenings.talkingAboutItem = fish;
    const auto lyingAbout = [](int item) {
        int stack = 0;
        for (const Ref<DroppedItem>& d : WorldManager::instance()->itemsOnGround)
            if (d && d->myItemId.get() == item) stack += d->stackAmount.get();
        return stack;
    };
    runner.lastConversationTarget = NPCManager::sign;
    give.OpenGiveWindow(Mode::Swapping);
    game.step(10);
    EXPECT_TRUE(cash.disabledForGive) << "money is never swapped away";
    ASSERT_FALSE(shells.disabledForGive);
    game.tap(&viewOf(shells)->object());
    game.step(4);
    if (pictures) game.screenshot("give_swap_window");
    ASSERT_TRUE(game.tap("Action"));
    game.step(30);
    EXPECT_EQ(shells.itemNo, fish);
    EXPECT_EQ(shells.stack, 1);
    EXPECT_EQ(lyingAbout(shell), 3) << "the whole stack went down";
    give.OpenGiveWindow(Mode::Swapping);
    game.step(10);
    ASSERT_TRUE(game.tap(give.offerClose.get()));
    game.step(30);
    EXPECT_EQ(lyingAbout(fish), 0) << "a fish let go is released";
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(fish), 1) << "only the swapped catch is kept";
    EXPECT_FALSE(GiveNPC::takesSlotClicks());

    if (pictures && HairDresserMenu::menu) {
        HairDresserMenu& salon = *HairDresserMenu::menu;
        salon.openHairCutMenu(true);
        game.step(20);
        salon.nextSelection();
        game.step(30);
        game.screenshot("salon_haircut_window");
        salon.cancleHairCut();
        salon.openMirror();
        game.step(20);
        game.screenshot("salon_mirror");
        salon.closeMirror();
        game.step(10);
    }
}

} // namespace
} // namespace fm::test
