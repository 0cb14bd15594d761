/*
 * Exercises the pockets, the hand's drag slot and the wallet of one inventory. The tests write
 * slots directly to set up a state, call an inventory operation and read the slots back. Without
 * licences only slots 0 to 7 and 11 to 34 take items, so "full pockets" here means filling just
 * those two ranges. A stackable item's `stack` is a count, while a tool's is its remaining
 * condition, which is why tools are neither merged nor split. Money goes to the wallet instead of
 * a slot.
 */
#include "ItemsFixture.h"

#include <climits>

namespace fm::test {
namespace {

class PocketsTest : public ItemsTest {
protected:
    InventorySlot& slot(int i) { return inventory->invSlots[static_cast<std::size_t>(i)]; }
    // The range is half open: fill(0, 8, key) writes slots 0 to 7 and leaves slot 8 alone. Each
    // slot gets a stack of 1, and whatever it held is overwritten.
    void fill(int from, int to, const char* key) {
        for (int i = from; i < to; ++i) slot(i).updateSlotContentsAndRefresh(id(key), 1);
    }
};

TEST_F(PocketsTest, WithoutLicencesOnlyThirtyTwoSlotsTakeItems) {
    ASSERT_EQ(inventory->invSlots.size(), 44u);
    fill(0, 8, "roughAxe");
    // 8 slots in the first range and 24 in the second make the 32. Axes fill them so that the logs
    // find no stack to join and would need a free slot.
    fill(11, 35, "roughAxe");
    EXPECT_FALSE(inventory->addItemToInventory(id("softLog"), 3, false));
    // These are the edges of the shut ranges: the gap between the two usable ranges, the first
    // slot after them and the very last one.
    for (int i : {8, 9, 10, 35, 43}) EXPECT_TRUE(slot(i).isEmpty()) << i;
    EXPECT_FALSE(inventory->checkIfItemCanFit(id("softLog"), 1));
}

TEST_F(PocketsTest, StacksJoinTheirFirstSlotAndToolsTakeANewOne) {
    slot(20).updateSlotContentsAndRefresh(id("softLog"), 4);
    ASSERT_TRUE(inventory->addItemToInventory(id("softLog"), 5, false));
    // The logs join slot 20, giving 4 + 5 = 9, although slot 0 is free and comes earlier.
    EXPECT_EQ(slot(20).stack, 9);
    EXPECT_TRUE(slot(0).isEmpty());
    ASSERT_TRUE(inventory->addItemToInventory(id("roughAxe"), 100, false));
    ASSERT_TRUE(inventory->addItemToInventory(id("roughAxe"), 100, false));
    EXPECT_EQ(slot(0).itemNo, id("roughAxe"));
    EXPECT_EQ(slot(1).itemNo, id("roughAxe"));
    // The 100 stored with each axe is condition, so two axes count as 2 and not as 200.
    EXPECT_EQ(inventory->getAmountOfItemInAllSlots(id("roughAxe")), 2);
}

TEST_F(PocketsTest, AHugeStackIsHeldAtItsLimitInsteadOfWrapping) {
    slot(3).updateSlotContentsAndRefresh(id("softLog"), INT_MAX - 10);
    // Only 10 of the 1000 logs fit below INT_MAX, yet the call still reports success.
    ASSERT_TRUE(inventory->addItemToInventory(id("softLog"), 1000, false));
    EXPECT_EQ(slot(3).stack, INT_MAX);
    slot(4).updateSlotContentsAndRefresh(id("softLog"), 50);
    // The total is clamped as well: INT_MAX + 50 over two slots must not overflow while it is
    // summed.
    EXPECT_EQ(inventory->getAmountOfItemInAllSlots(id("softLog")), INT_MAX);
}

TEST_F(PocketsTest, IdsOutsideTheCatalogueAndNegativeAmountsAreRefused) {
    EXPECT_FALSE(inventory->addItemToInventory(9999, 1, false));
    EXPECT_FALSE(inventory->addItemToInventory(-3, 1, false));
    EXPECT_FALSE(inventory->addItemToInventory(id("softLog"), -5, false));
    for (auto& s : inventory->invSlots) EXPECT_TRUE(s.isEmpty());
}

TEST_F(PocketsTest, RemovingTakesTheSelectedSlotFirstThenTheRest) {
    inventory->selectedSlot = 2;
    slot(2).updateSlotContentsAndRefresh(id("softLog"), 5);
    slot(30).updateSlotContentsAndRefresh(id("softLog"), 4);
    // The selected slot gives its 5 and slot 30 the 2 still owed, which leaves 4 - 2 = 2 there.
    inventory->removeAmountOfItem(id("softLog"), 7);
    EXPECT_TRUE(slot(2).isEmpty());
    EXPECT_EQ(slot(30).stack, 2);
    inventory->removeAmountOfItem(id("softLog"), 50); // more than held: all goes, nothing else
    EXPECT_EQ(inventory->getAmountOfItemInAllSlots(id("softLog")), 0);
}

TEST_F(PocketsTest, SelectionWrapsRoundTheUsableQuickBar) {
    // Eight quick bar slots are usable, so -1 wraps to 7 and 8 to 0. The first pair names its type
    // because the bare braces after it cannot be deduced alone.
    for (auto [asked, expected] : {std::pair{-1, 7}, {8, 0}, {3, 3}}) {
        inventory->selectedSlot = asked;
        inventory->equipNewSelectedSlot();
        EXPECT_EQ(inventory->selectedSlot, expected) << asked;
        EXPECT_TRUE(slot(expected).isSelected);
    }
}

TEST_F(PocketsTest, SlotsEmptyBelowOneButAWornOutToolStays) {
    slot(5).updateSlotContentsAndRefresh(id("softLog"), 0);
    EXPECT_TRUE(slot(5).isEmpty());
    // The same amount of 0 that clears a stack of logs is a valid condition for a tool.
    slot(6).updateSlotContentsAndRefresh(id("roughAxe"), 0);
    EXPECT_EQ(slot(6).itemNo, id("roughAxe"));
    slot(6).updateSlotContentsAndRefresh(id("roughAxe"), 20);
    inventory->damageAllTools(); // 20 - 100/3 clamps to 2
    EXPECT_EQ(slot(6).stack, 2);
    // Amounts from a thousand get a comma, and 12345 is cut down to whole thousands, not written
    // out.
    for (auto [amount, text] : {std::pair{1, ""}, {999, "999"}, {1000, "1,000"}, {12345, "12K"}})
        EXPECT_EQ(slotAmountText(amount), text) << amount;
}

TEST_F(PocketsTest, SplittingTakesHalfOrOneAndToolsWhole) {
    slot(0).updateSlotContentsAndRefresh(id("softLog"), 7);
    // Half of 7 rounds down for the hand: 3 are taken and the odd one stays with the 4 in the
    // slot.
    inventory->splitSlot(slot(0), false);
    EXPECT_EQ(slot(0).stack, 4);
    EXPECT_EQ(inventory->dragSlot.stack, 3);
    // The hand has to be emptied before the next split, and its 3 logs rejoin the 4 they came
    // from.
    inventory->returnItemInHand();
    EXPECT_EQ(slot(0).stack, 7);
    inventory->splitSlot(slot(0), true);
    EXPECT_EQ(slot(0).stack, 6);
    EXPECT_EQ(inventory->dragSlot.stack, 1);
    inventory->returnItemInHand();
    slot(1).updateSlotContentsAndRefresh(id("roughAxe"), 60);
    // Halving 60 would turn one axe into two worn ones, so the whole tool moves.
    inventory->splitSlot(slot(1), false);
    EXPECT_TRUE(slot(1).isEmpty());
    EXPECT_EQ(inventory->dragSlot.stack, 60);
}

TEST_F(PocketsTest, QuickMoveFromOutsideEmptiesOnlyWhenThePocketsTookIt) {
    InventorySlot chestSlot;
    chestSlot.chestSlotNo = 4;
    chestSlot.updateSlotContentsAndRefresh(id("roughAxe"), 80);
    fill(0, 8, "roughAxe");
    fill(11, 35, "roughAxe");
    inventory->quickMoveSlot(chestSlot);
    EXPECT_EQ(chestSlot.itemNo, id("roughAxe")); // full pockets: the stack stays where it was
    EXPECT_EQ(chestSlot.stack, 80);
    // One freed slot is enough, and the axe arrives with its condition of 80 unchanged.
    slot(20).empty();
    inventory->quickMoveSlot(chestSlot);
    EXPECT_TRUE(chestSlot.isEmpty());
    EXPECT_EQ(slot(20).stack, 80);
}

TEST_F(PocketsTest, HandItemWithFullPocketsStaysInHand) {
    slot(0).updateSlotContentsAndRefresh(id("roughAxe"), 50);
    // The axe goes to the hand whole, so slot 0 is free again until the next line fills it.
    inventory->splitSlot(slot(0), false);
    fill(0, 8, "softLog"); // different stackable items fill every slot
    for (int i = 11; i < 35; ++i) slot(i).updateSlotContentsAndRefresh(id("hardLog"), 1);
    inventory->returnItemInHand();
    EXPECT_EQ(inventory->dragSlot.itemNo, id("roughAxe"));
}

TEST_F(PocketsTest, WalletStartsWithStartingMoneyAndNeverWrapsOrDropsBelowZero) {
    EXPECT_EQ(inventory->wallet, 250);
    EXPECT_EQ(inventory->walletSlot.stack, 250);
    inventory->changeWalletToLoad(999'999'990);
    inventory->changeWallet(100, false);
    EXPECT_EQ(inventory->wallet, Inventory::walletLimit);
    // The change is passed as 64 bits, so the sum has to be clamped before it is narrowed to the
    // wallet's range.
    inventory->changeWallet(std::int64_t{INT_MAX} * 4, false); // a sum no 32-bit add survives
    EXPECT_EQ(inventory->wallet, Inventory::walletLimit);
    inventory->changeWalletToLoad(100);
    // 100 - 500 would be -400; the wallet stops at 0 and its slot empties with it.
    inventory->changeWallet(-500, true);
    EXPECT_EQ(inventory->wallet, 0);
    EXPECT_TRUE(inventory->walletSlot.isEmpty());
    inventory->changeWallet(40, false); // an emptied wallet starts again from the change
    EXPECT_EQ(inventory->wallet, 40);
    EXPECT_TRUE(inventory->addItemToInventory(inventory->moneyItem, 60, false));
    EXPECT_EQ(inventory->wallet, 100);
    for (auto& s : inventory->invSlots) EXPECT_TRUE(s.isEmpty()); // money takes no pocket slot
}

TEST_F(PocketsTest, WalletFigureCountsTowardTheAmountAndALoadJumps) {
    inventory->changeWalletToLoad(1000);
    EXPECT_TRUE(inventory->isWalletTotalShown());
    inventory->changeWallet(5000, false);
    EXPECT_FALSE(inventory->isWalletTotalShown());
    // The shown figure climbs frame by frame. The limit of 600 frames, ten seconds of play, makes
    // a stuck counter fail the test instead of hanging it.
    for (int i = 0; i < 600 && !inventory->isWalletTotalShown(); ++i) inventory->dealWithWallet(1.0f / 60);
    EXPECT_EQ(inventory->shownWalletAmount, 6000);
}

} // namespace
} // namespace fm::test
