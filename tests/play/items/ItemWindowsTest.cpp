// The item windows played with the real pointer and keys: taking a stack onto the hand and putting it
// down, splitting, dragging, wearing clothes from the pockets and onto the worn slots, the hover
// description, the take-one and take-half toggles, the developer item menu and the gift adverts finished and skipped.
// Each leaves a screenshot under build/shots/.
#include "WindowsStage.h"
#include "engine/ads/AdService.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Events.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "input/phone/AdCard.h"
#include "input/phone/AdUI.h"
#include "input/phone/RewardedAdsMgr.h"
#include "input/touch/PhoneOptMgr.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "items/equipment/EquipWindow.h"
#include "items/window/ItemDescriptionPanel.h"
#include "items/window/PocketsWindow.h"
#include "looks/equip/EquipItemToChar.h"
#include "support/FaultWatch.h"
#include "ui/devmenu/CheatMenuButton.h"
#include "ui/devmenu/CheatScript.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

Inventory& pockets() { return *Inventory::instance(); }
int id(const char* key) { return pockets().idOfKey(key); }
InventorySlot& slot(int i) { return pockets().invSlots[static_cast<std::size_t>(i)]; }

TEST(ItemWindows, PocketsTakeSplitDragAndWearByPointer) {
    test::FaultWatch faults;
    test::WindowsStage stage;
    ASSERT_TRUE(stage.ready());
    test::Game& game = stage.game();
    const int stone = id("stone"), hat = id("strawHat"), shirt = id("stripedShirt");
    ASSERT_GE(stone, 0);
    slot(12).updateSlotContentsAndRefresh(stone, 7);
    slot(13).updateSlotContentsAndRefresh(hat, 1);
    slot(14).updateSlotContentsAndRefresh(shirt, 1);
    EXPECT_TRUE(game.find("QuickBar")) << "the quick bar shows in play";
    ASSERT_TRUE(stage.openPockets());
    game.step(20);

    // A right click takes half onto the hand; a click on an empty slot puts the hand down.
    ASSERT_TRUE(stage.click(slot(12), 1));
    EXPECT_EQ(slot(12).stack, 4);
    EXPECT_EQ(pockets().dragSlot.itemNo, stone);
    EXPECT_EQ(pockets().dragSlot.stack, 3);
    ASSERT_TRUE(stage.click(slot(20)));
    EXPECT_EQ(slot(20).itemNo, stone);
    EXPECT_EQ(slot(20).stack, 3);
    EXPECT_TRUE(pockets().dragSlot.isEmpty());

    // A drag onto the same item joins the stacks.
    ASSERT_TRUE(stage.drag(slot(20), slot(12)));
    EXPECT_EQ(slot(12).stack, 7);
    EXPECT_TRUE(slot(20).isEmpty());
    EXPECT_TRUE(pockets().dragSlot.isEmpty());

    // Clothes: a shift click wears the shirt, a drag puts the hat on; the hat cannot go on the feet.
    EquipWindow& worn = EquipWindow::equip();
    Input::simulate(Input::keyPath("leftShift"), 1);
    ASSERT_TRUE(stage.click(slot(14)));
    Input::simulate(Input::keyPath("leftShift"), 0);
    EXPECT_EQ(worn.shirtSlot.itemNo, shirt);
    EXPECT_TRUE(slot(14).isEmpty());
    ASSERT_TRUE(stage.drag(slot(13), worn.shoeSlot));
    EXPECT_TRUE(worn.shoeSlot.isEmpty()) << "shoes take no hat";
    EXPECT_EQ(pockets().dragSlot.itemNo, hat) << "a refused hat stays on the hand";
    ASSERT_TRUE(stage.click(worn.hatSlot));
    EXPECT_EQ(worn.hatSlot.itemNo, hat);
    game.step(3);
    EquipItemToChar& looks = *pockets().localChar;
    EXPECT_TRUE(game.waitFor([&] { return looks.headId == hat && looks.shirtId == shirt; }, 30))
        << "the worn slots reach the player's looks";

    // Resting on a slot describes its item.
    stage.pointAt(test::WindowsStage::centreOf(slot(12)));
    game.step(3);
    ASSERT_TRUE(game.find("Description"));
    auto* panel = game.findBehaviour<ItemDescriptionPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->InvDescriptionTitle->text, pockets().item(stone)->getInvItemName());
    game.step(30);
    game.screenshot("items_pockets");

    // A middle click takes one, a second one puts it back; a stone put in the drop slot goes to the
    // ground, or back to the hand where it cannot lie.
    ASSERT_TRUE(stage.click(slot(12), 2));
    EXPECT_EQ(pockets().dragSlot.stack, 1);
    ASSERT_TRUE(stage.click(slot(12), 2));
    EXPECT_TRUE(pockets().dragSlot.isEmpty());
    EXPECT_EQ(slot(12).stack, 7);
    ASSERT_TRUE(stage.click(slot(12), 2));
    ASSERT_TRUE(stage.click(pockets().weaponSlot));
    game.step(30);
    int onGround = 0;
    for (const auto& drop : WorldManager::instance()->itemsOnGround)
        if (drop && !drop->pickedUp && drop->myItemId.get() == stone) onGround += drop->stackAmount.get();
    const int inHand = pockets().dragSlot.itemNo == stone ? pockets().dragSlot.stack : 0;
    EXPECT_EQ(pockets().getAmountOfItemInAllSlots(stone) + inHand + onGround, 7) << "no stone lost or made";
    EXPECT_TRUE(pockets().weaponSlot.isEmpty());
    if (inHand) {
        ASSERT_TRUE(stage.click(slot(12)));
    }

    // Closing returns nothing to the floor: every item is still somewhere.
    game.press("tab");
    game.step(5);
    EXPECT_FALSE(game.find("Description"));

    // The pockets-full pop-up stands over the player for two seconds, once nothing holds the player.
    ASSERT_TRUE(game.waitFor([] { return pockets().CanMoveCharacter(); }, 120));
    NotificationManager::manage->turnOnPocketsFullNotification(false);
    game.step(20);
    PocketsFullNotification& full = *NotificationManager::manage->pocketsFull;
    EXPECT_TRUE(full.shown());
    game.screenshot("items_pockets_full");
    EXPECT_TRUE(game.waitFor([&] { return !full.shown(); }, 150));
}

TEST(ItemWindows, PocketsHintTheTakeOneAndTakeHalfTogglesUntilAStackIsOnTheHand) {
    test::FaultWatch faults;
    test::WindowsStage stage;
    ASSERT_TRUE(stage.ready());
    test::Game& game = stage.game();
    using Tip = NotificationManager::toolTipType;
    const PhoneOptMgr* touch = PhoneOptMgr::Instance;
    ASSERT_TRUE(touch && touch->btnSelectOneItem && touch->btnSelectHalfItem);
    const auto toggles = [touch] {
        return touch->btnSelectOneItem->object().activeSelf() && touch->btnSelectHalfItem->object().activeSelf();
    };
    const int stone = id("stone");
    slot(12).updateSlotContentsAndRefresh(stone, 7);
    game.step(5);
    EXPECT_FALSE(toggles()) << "none in play";
    ASSERT_TRUE(stage.openPockets());
    game.step(5);
    EXPECT_EQ(NotificationManager::manage->showingTip, Tip::InChest);
    EXPECT_TRUE(toggles());
    game.screenshot("pockets_item_count_toggles");
    ASSERT_TRUE(stage.click(slot(12)));
    game.step(2);
    ASSERT_EQ(pockets().dragSlot.itemNo, stone);
    EXPECT_EQ(NotificationManager::manage->showingTip, Tip::InChestWhileHoldingItem);
    EXPECT_FALSE(toggles()) << "a stack on the hand hides them";
    ASSERT_TRUE(stage.click(slot(12)));
    game.press("tab");
    ASSERT_TRUE(game.waitFor([] { return !Inventory::instance()->invOpen; }, 30));
    game.step(5);
    EXPECT_EQ(NotificationManager::manage->showingTip, Tip::None);
    EXPECT_FALSE(toggles());
}

TEST(ItemWindows, TheCancelKeyPutsThePocketsAwayAsTheBagKeyDoes) {
    test::FaultWatch faults;
    test::WindowsStage stage;
    ASSERT_TRUE(stage.ready());
    test::Game& game = stage.game();
    for (const char* key : {"escape", "tab"}) {
        ASSERT_TRUE(game.waitFor([] { return pockets().CanMoveCharacter(); }, 120));
        ASSERT_TRUE(stage.openPockets());
        game.step(5);
        game.press(key);
        EXPECT_TRUE(game.waitFor([] { return !pockets().invOpen; }, 30)) << key;
    }
}

TEST(ItemWindows, ChoosingAQuickBarSlotNamesTheHeldItemForAFewSeconds) {
    test::FaultWatch faults;
    test::WindowsStage stage;
    ASSERT_TRUE(stage.ready());
    test::Game& game = stage.game();
    const int stone = id("stone"), axe = id("roughAxe");
    slot(1).updateSlotContentsAndRefresh(stone, 5);
    slot(2).updateSlotContentsAndRefresh(axe, 80);
    game.step(5);
    const auto tag = [&]() -> std::string {
        Object* o = game.find("HeldName");
        const Text* text = o && o->activeInHierarchy() ? o->find("Text")->get<Text>() : nullptr;
        return text ? text->text : std::string{};
    };
    game.press("2");
    game.step(2);
    EXPECT_EQ(tag(), pockets().item(stone)->getInvItemName());
    game.screenshot("items_held_name");
    game.press("3");
    game.step(2);
    EXPECT_EQ(tag(), pockets().item(axe)->getInvItemName());
    // It goes after its few seconds, and at once when a window opens.
    game.step(static_cast<int>(60 * PocketsWindow::heldNameSeconds) + 10);
    EXPECT_EQ(tag(), "");
    game.press("2");
    game.step(2);
    ASSERT_NE(tag(), "");
    ASSERT_TRUE(stage.openPockets());
    game.step(2);
    EXPECT_EQ(tag(), "");
    // An empty slot names nothing.
    game.press("tab");
    game.step(5);
    game.press("5");
    game.step(2);
    EXPECT_EQ(tag(), "");
}

TEST(ItemWindows, DeveloperMenuGivesAndBinsItems) {
    test::FaultWatch faults;
    test::WindowsStage stage(true);
    ASSERT_TRUE(stage.ready());
    test::Game& game = stage.game();
    CheatScript& menu = *CheatScript::cheat;
    EXPECT_TRUE(menu.cheatsOn);
    game.press(CheatScript::cheatKey);
    ASSERT_TRUE(game.waitFor([&] { return menu.cheatMenuOpen && pockets().invOpen; }, 10));
    int real = 0;
    for (int i = 0; i < static_cast<int>(pockets().allItems.size()); ++i) real += pockets().isRealItem(i);
    int buttons = 0;
    for (CheatMenuButton* b : menu.cheatButtons) buttons += b != nullptr;
    EXPECT_EQ(buttons, real) << "one button per real item";

    // Typing narrows the list; a capital search finds the same items.
    Input::simulateText("AXE");
    game.step(3);
    const int axe = id("roughAxe");
    ASSERT_GE(axe, 0);
    CheatMenuButton* axeButton = menu.cheatButtons[static_cast<std::size_t>(axe)];
    ASSERT_TRUE(axeButton);
    EXPECT_TRUE(axeButton->object().activeInHierarchy());
    EXPECT_FALSE(menu.cheatButtons[static_cast<std::size_t>(id("stone"))]->object().activeSelf());
    game.step(40);
    game.screenshot("items_developer_menu");

    // A plain click gives nothing; a Control-click gives the tool whole.
    const auto centre = [&](Object& o) {
        auto c = o.get<UiRect>()->worldCorners();
        return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    };
    auto clickAt = [&](glm::vec2 p) {
        stage.pointAt(p);
        Input::simulate("<Mouse>/leftButton", 1);
        game.step();
        Input::simulate("<Mouse>/leftButton", 0);
        game.step();
    };
    clickAt(centre(axeButton->object()));
    EXPECT_EQ(pockets().getAmountOfItemInAllSlots(axe), 0);
    Input::simulate(Input::keyPath("leftCtrl"), 1);
    clickAt(centre(axeButton->object()));
    Input::simulate(Input::keyPath("leftCtrl"), 0);
    game.step();
    EXPECT_EQ(pockets().getAmountOfItemInAllSlots(axe), 1);

    // Dropped on the bin, the axe is gone.
    int where = -1;
    for (int i = 0; i < pockets().numberOfSlots; ++i)
        if (slot(i).itemNo == axe) where = i;
    ASSERT_GE(where, 0);
    ASSERT_TRUE(stage.drag(slot(where), menu.bin));
    game.step(2);
    EXPECT_EQ(pockets().getAmountOfItemInAllSlots(axe), 0);
    EXPECT_TRUE(pockets().dragSlot.isEmpty());

    game.press(CheatScript::cheatKey);
    EXPECT_TRUE(game.waitFor([&] { return !menu.cheatMenuOpen && menu.cheatButtons.empty(); }, 10));
}

TEST(ItemWindows, GiftAdvertsAreSkippedOrWatchedToTheEnd) {
    test::FaultWatch faults;
    test::WindowsStage stage;
    ASSERT_TRUE(stage.ready());
    test::Game& game = stage.game();
    ASSERT_TRUE(RewardedAdsMgr::Instance);
    ASSERT_TRUE(game.waitFor([] { return RewardedAdsMgr::Instance->HasRewardAd; }, 10)) << "an advert is loaded";
    ASSERT_TRUE(stage.openPockets());
    ASSERT_TRUE(game.tap("Gifts"));
    AdUI& window = *AdUI::Instance;
    ASSERT_TRUE(window.shown());
    ASSERT_EQ(window.listAllItems.size(), 4u) << "the everyday tab offers four groups";
    game.step(30);
    game.screenshot("items_gift_window");

    // Skipped: nothing is paid, and the next advert is loaded at once.
    ASSERT_TRUE(game.tap("Get"));
    auto* card = game.findBehaviour<AdCard>();
    ASSERT_TRUE(card && card->showing());
    EXPECT_TRUE(RewardedAdsMgr::bShowing);
    game.step(20);
    game.screenshot("items_advert_card");
    ASSERT_TRUE(game.tap("Skip"));
    EXPECT_FALSE(card->showing());
    EXPECT_TRUE(game.waitFor([] { return RewardedAdsMgr::Instance->HasRewardAd; }, 3)) << "loaded again after a skip";
    EXPECT_TRUE(window.shown()) << "a skipped advert pays nothing and leaves the window";

    // Watched: Collect only works once the bar is full; the window closes as the group is handed over.
    ASSERT_TRUE(game.waitFor([&] { return window.listAllItems[0]->btnAdGet->interactable; }, 200));
    ASSERT_TRUE(game.tap("Get"));
    ASSERT_TRUE(card->showing());
    game.tap("Collect");
    EXPECT_TRUE(card->showing()) << "too early to collect";
    ASSERT_TRUE(game.waitFor([&] { return card->canFinish(); }, 400));
    ASSERT_TRUE(game.tap("Collect"));
    EXPECT_FALSE(card->showing());
    EXPECT_TRUE(game.waitFor([&] { return !window.shown(); }, 3)) << "the reward was paid the frame after";
    EXPECT_EQ(window.listCurrAdReward, ADItems::ids(window.adItems.listNormal[0]));
    EXPECT_TRUE(game.waitFor([] { return RewardedAdsMgr::Instance->HasRewardAd; }, 3));
}

} // namespace
} // namespace fm
