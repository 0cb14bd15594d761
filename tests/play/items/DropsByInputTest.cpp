// Dropping and picking up by the player's own keys: the drop key lays the held item on the tile in
// front one at a time, a heap of six shows as a bag, the interact key brings a drop back into the
// pockets, and the player who dropped something cannot snatch it back within the first second.
#include "WindowsStage.h"
#include "engine/core/Engine.h"
#include "engine/net/Network.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/HostOnOpenLand.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/notifications/PickUpNotification.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Drives a hosted game by key presses and compares what the slots hold with the drops in
// WorldManager's itemsOnGround. The tests on this fixture put a known stack in slot 0 or queue
// gifts in GiftedItemWindow; the DropsFromPockets tests use a WindowsStage instead and start from
// a stack clicked out of slot 15 into dragSlot. A press may take several frames to show its
// result, so most outcomes are awaited with a bounded waitFor, while fixed steps pass the time in
// which a press must still be refused.
class DropsByInput : public HostOnOpenLand {
protected:
    DropsByInput() : HostOnOpenLand(2) {}

    // Builds a new list at each call and leaves out drops already marked pickedUp, which may still
    // stand in itemsOnGround. The pointers are borrowed from that list, so they must not be used
    // once the world lets a drop go.
    std::vector<DroppedItem*> drops() const {
        std::vector<DroppedItem*> out;
        for (const auto& d : WorldManager::instance()->itemsOnGround)
            if (d && !d->pickedUp) out.push_back(d.get());
        return out;
    }
    // Returns a reference, so each check reads the slot as it is now. The tests count on slot 0
    // being the selected one, since nothing here selects it.
    InventorySlot& held() { return pockets->invSlots[0]; }
};

TEST_F(DropsByInput, TheDropKeyLaysItemsInFrontAndInteractTakesThemBack) {
    const int pebble = pockets->idOfKey("pebble");
    // Eight covers the whole sequence: 8 - 1 - 5 leaves 2 in the hand, and taking back the heap of
    // 6 must bring the slot to 8 again.
    held().updateSlotContentsAndRefresh(pebble, 8);
    pockets->equipNewSelectedSlot();
    game->step(2);

    // One press, one pebble, on the tile in front; the next presses join it on that tile.
    game->press("q");
    ASSERT_TRUE(game->waitFor([&] { return drops().size() == 1; }, 30));
    EXPECT_EQ(held().stack, 7);
    // The same drop is watched through the later presses. If they made new drops instead of
    // joining this one, its stackAmount would stay at 1 and the wait for 6 would run out.
    DroppedItem& drop = *drops().front();
    EXPECT_EQ(drop.myItemId.get(), pebble);
    // In front means one tile lower in y: from tile (10, 20) the pebble must lie on (10, 19).
    EXPECT_EQ(drop.onTile, vec2(static_cast<float>(tile.x), static_cast<float>(tile.y - 1)));
    EXPECT_EQ(drop.endOfDayTallyType.get(), DroppedItem::tallyForDropper(Network::localConnection()));
    for (int i = 0; i < 5; ++i) game->press("q");
    ASSERT_TRUE(game->waitFor([&] { return drop.stackAmount.get() == 6; }, 30));
    EXPECT_EQ(drops().size(), 1u) << "like items on one tile make one heap";
    EXPECT_EQ(held().stack, 2);
    ASSERT_TRUE(game->waitFor([&] { return drop.bagDrop && drop.bagDrop->activeSelf(); }, 30)) << "six show as a bag";
    // These steps use up part of the dropper's second, so a longer pause here could let the next
    // press succeed.
    game->step(30);
    game->screenshot("drops_bag_in_front");

    // The dropper's own press within the first second finds nothing; after it, the heap comes back whole.
    game->press("f");
    game->step(2);
    EXPECT_EQ(held().stack, 2) << "the dropper snatched it back at once";
    game->step(60);
    // Once it can be taken, the prompt over the heap names it and says how many.
    const PickUpNotification* prompt = NotificationManager::manage->buttonPromptNotification.get();
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(game->waitFor([&] { return prompt->object().activeSelf(); }, 30)) << "no prompt over the heap";
    EXPECT_NE(prompt->itemText->text.find("River Pebble X 6"), std::string::npos) << prompt->itemText->text;
    game->screenshot("drops_prompt");
    game->press("f");
    ASSERT_TRUE(game->waitFor([&] { return held().stack == 8; }, 60)) << held().stack;
    ASSERT_TRUE(game->waitFor([&] { return !prompt->object().activeSelf(); }, 30)) << "the prompt stayed";
    // drops() is empty as soon as the heap is marked pickedUp; the wait after it also requires the
    // drop object itself to be gone from this peer.
    ASSERT_TRUE(game->waitFor([&] { return drops().empty(); }, 60));
    ASSERT_TRUE(game->waitFor([] { return DroppedItem::allOnThisPeer().empty(); }, 60)) << "the picked-up heap stays";
}

TEST_F(DropsByInput, AToolGoesDownWholeAndComesBackWithItsWear) {
    const int axe = pockets->idOfKey("roughAxe");
    // For a tool the stack number is its wear and not a count, so one press must move all 37 and
    // empty the slot, where a pebble stack loses one.
    held().updateSlotContentsAndRefresh(axe, 37);
    pockets->equipNewSelectedSlot();
    game->step(2);
    game->press("q");
    ASSERT_TRUE(game->waitFor([&] { return drops().size() == 1; }, 30));
    EXPECT_TRUE(held().isEmpty());
    EXPECT_EQ(drops().front()->stackAmount.get(), 37) << "the axe keeps its wear";
    EXPECT_TRUE(drops().front()->saveDrop) << "a tool on the ground is kept in the save";
    game->step(40);
    game->screenshot("drops_tool_in_front");
    // With the 40 steps above, 70 pass before the single press. Nothing presses again, so a press
    // inside the dropper's second would make the wait below fail.
    game->step(30);
    game->press("f");
    ASSERT_TRUE(game->waitFor([&] { return held().itemNo == axe && held().stack == 37; }, 60));
}

TEST_F(DropsByInput, GiftsWaitForEachConfirmAndWhatComesLateIsStillHandedOver) {
    GiftedItemWindow& window = *GiftedItemWindow::gifted;
    const int pebble = pockets->idOfKey("pebble"), axe = pockets->idOfKey("roughAxe"),
              log = pockets->idOfKey("softLog");
    // Reads the title only while the window is active, so text left from an earlier gift cannot
    // satisfy a wait.
    auto shownTitle = [&] { return window.window->activeInHierarchy() ? window.titleText->text : std::string(); };
    window.addToListToBeGiven(pebble, 1234);
    window.addToListToBeGiven(axe, 1);
    window.addRecipeToUnlock(axe);
    window.openWindowAndGiveItems(0.5f, false);
    EXPECT_TRUE(GiftedItemWindow::windowOpen());
    ASSERT_TRUE(game->waitFor([&] { return shownTitle() == pockets->item(pebble)->getInvItemName(); }, 120));
    EXPECT_EQ(window.amountText->text, "1,234");
    game->step(20);
    game->screenshot("received_item_window");
    game->press("enter");
    game->step(2);
    EXPECT_EQ(pockets->getAmountOfItemInAllSlots(pebble), 0) << "confirmed within the first second";
    // The refused press came 20 steps after the title was seen; with these, 82 have passed and the
    // next press must count.
    game->step(60);
    game->press("enter");
    ASSERT_TRUE(game->waitFor([&] { return pockets->getAmountOfItemInAllSlots(pebble) == 1234; }, 10));

    ASSERT_TRUE(game->waitFor([&] { return shownTitle() == pockets->item(axe)->getInvItemName(); }, 120));
    EXPECT_EQ(window.amountText->text, "");
    game->step(65);
    game->press("enter");
    ASSERT_TRUE(game->waitFor(
        [&] {
            // The axe was queued with amount 1, yet its slot must hold fuelMax, because a tool's
            // stack is its wear.
            for (const InventorySlot& slot : pockets->invSlots)
                if (slot.itemNo == axe) return slot.stack == pockets->item(axe)->fuelMax;
            return false;
        },
        10))
        << "a tool arrives in full repair";

    // While the recipe shows, a reward is queued: the item pass is over, so it gets a run of its own.
    ASSERT_TRUE(game->waitFor(
        [&] {
            // The recipe is for the same axe as the gift before it, so the wait goes by this label
            // and not by the title.
            return window.window->activeInHierarchy() && window.recipeOrReceivedText->text == "New Crafting Recipe";
        },
        200));
    window.addToListToBeGiven(log, 3);
    game->step(65);
    game->press("enter");
    ASSERT_TRUE(game->waitFor([&] { return shownTitle() == pockets->item(log)->getInvItemName(); }, 200))
        << "the late reward was dropped";
    game->step(65);
    game->press("enter");
    ASSERT_TRUE(game->waitFor([&] { return pockets->getAmountOfItemInAllSlots(log) == 3; }, 10));
    ASSERT_TRUE(game->waitFor([] { return !GiftedItemWindow::windowOpen(); }, 200));
}

TEST(DropsFromPockets, AStackTakenIntoTheHandGoesDownWholeWithTheDropKey) {
    FaultWatch faults;
    WindowsStage stage;
    ASSERT_TRUE(stage.ready());
    Inventory& inv = *Inventory::instance();
    const int log = inv.idOfKey("softLog");
    InventorySlot& bagSlot = inv.invSlots[15];
    bagSlot.updateSlotContentsAndRefresh(log, 5);
    ASSERT_TRUE(stage.openPockets());
    ASSERT_TRUE(stage.click(bagSlot));
    // Makes sure the stack is in the hand before the drop key, or the press would test something
    // else.
    ASSERT_EQ(inv.dragSlot.itemNo, log);
    stage.game().press("q");
    // Adds up amounts over all heaps and kinds of item, so 5 is reached however the logs are
    // split, provided nothing else lies on the ground.
    auto onGround = [] {
        int n = 0;
        for (const auto& d : WorldManager::instance()->itemsOnGround)
            if (d && !d->pickedUp) n += d->stackAmount.get();
        return n;
    };
    ASSERT_TRUE(stage.game().waitFor([&] { return onGround() == 5; }, 60));
    EXPECT_TRUE(inv.dragSlot.isEmpty());
    EXPECT_TRUE(bagSlot.isEmpty());
    stage.game().step(40);
    stage.game().screenshot("drops_from_pockets_window");
}

TEST(DropsFromPockets, ClosingThePocketsWithNoRoomLaysTheHandsItemInFront) {
    FaultWatch faults;
    WindowsStage stage;
    ASSERT_TRUE(stage.ready());
    Inventory& inv = *Inventory::instance();
    const int log = inv.idOfKey("softLog"), stone = inv.idOfKey("stone");
    InventorySlot& bagSlot = inv.invSlots[15];
    bagSlot.updateSlotContentsAndRefresh(log, 4);
    ASSERT_TRUE(stage.openPockets());
    ASSERT_TRUE(stage.click(bagSlot));
    ASSERT_EQ(inv.dragSlot.itemNo, log);
    // Every usable slot, the one the stack came from included, now holds something else.
    for (InventorySlot& slot : inv.invSlots)
        if (slot.slotUnlocked) slot.updateSlotContentsAndRefresh(stone, 1);
    stage.game().press("tab");
    ASSERT_TRUE(stage.game().waitFor([&] { return !inv.invOpen; }, 30));
    // Kept outside the predicate so a failure can print the last count. The predicate sets it to 0
    // at each poll, or 4 logs seen twice would add up to 8.
    int logsOnGround = 0;
    ASSERT_TRUE(stage.game().waitFor(
        [&] {
            logsOnGround = 0;
            for (const auto& d : WorldManager::instance()->itemsOnGround)
                if (d && !d->pickedUp && d->myItemId.get() == log) logsOnGround += d->stackAmount.get();
            return logsOnGround == 4;
        },
        60))
        << logsOnGround;
    EXPECT_TRUE(inv.dragSlot.isEmpty());
    // With 4 logs on the ground and the hand empty, none may remain in the slots, or the stack
    // would have been doubled.
    EXPECT_EQ(inv.getAmountOfItemInAllSlots(log), 0);
}

} // namespace
} // namespace fm::test
