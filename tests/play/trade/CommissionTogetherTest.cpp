// A guest's commission: the guest agrees a piece with the craftsman, pays from its own wallet and
// hands over its own materials; the host marks the craftsman busy for every peer, and the piece comes
// the next morning to the guest who ordered it, not to the host.
#include "../together/SharedIsland.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "support/PeerGroup.h"
#include "townlife/mail/MailManager.h"
#include "trade/craftsman/CraftsmanManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

// Counts in the pockets of the calling process, so the same call answers for the guest inside
// runGuest and for the host in the test body.
int countOf(const char* key) {
    const Inventory& pockets = *Inventory::instance();
    return pockets.getAmountOfItemInAllSlots(pockets.idOfKey(key));
}

// The guest's half, run in its own process. It checks little itself: it sends its results as text
// under "agreed" and "morning", and the host compares them.
void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    Inventory& pockets = *Inventory::instance();
    const int chair = pockets.idOfKey("rockingChair");
    ASSERT_GE(chair, 0);
    for (const auto& part : pockets.item(chair)->craftable->itemsInRecipe)
        ASSERT_TRUE(pockets.addItemToInventory(pockets.idOfKey(part.item), part.amount, false));
    pockets.changeWalletToLoad(5000);
    CraftsmanManager& craftsman = *CraftsmanManager::manage;
    // Set directly in place of the talk, and before the price is asked and the deal agreed, since
    // neither call is passed the item.
    craftsman.itemAskingAbout = chair;
    const int price = craftsman.getCraftingPrice();
    craftsman.agreeToCrafting();
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    ASSERT_TRUE(me.stepUntil([&] { return sharer.craftsmanWorking.get(); }, 600)) << "the host marks him busy";
    // Three fields parted by spaces: whether the wallet fell by exactly the price, the planks
    // left, and the letters due. "paid 0 1" is the string the host expects.
    me.report("agreed", fmt::format("{} {} {}", 5000 - pockets.wallet == price ? "paid" : "unpaid",
                                    countOf("hardPlank"), MailManager::manage->tomorrowsLetters.size()));
    ASSERT_TRUE(confirmTheNightUntil([&] { me.step(); }, [] { return countOf("rockingChair") > 0; }, 8000))
        << "the chair comes with the morning";
    me.report("morning", std::to_string(countOf("rockingChair")));
    for (int i = 0; i < 30; ++i) me.step();
    me.finish();
    // Ends the process here, without returning to the test runner. A failed ASSERT above returns
    // early and never gets this far.
    std::_Exit(0);
}

TEST(CommissionTogether, AGuestsCommissionBusiesTheCraftsmanForAllAndComesToTheGuestNextMorning) {
    FaultWatch faults;
    // Both processes enter this same test; a non-empty role sends the guest off before any hosting
    // starts.
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostMainScene());
    for (int i = 0; i < 30; ++i) frame();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "agreed"); }, 6000));
    EXPECT_EQ(group.value("guest", "agreed"), "paid 0 1") << "paid, the materials handed over, one letter due";
    EXPECT_TRUE(sharer.craftsmanWorking.get());
    EXPECT_TRUE(MailManager::manage->tomorrowsLetters.empty()) << "the guest's order is not the host's post";

    // A guest that ends early also stops the wait, so the next check fails at once instead of
    // after all the rounds.
    nextMorning([&] { group.round(); }, [&] { return group.reported("guest", "morning") || group.finished("guest"); },
                8000);
    ASSERT_TRUE(group.reported("guest", "morning"));
    EXPECT_EQ(group.value("guest", "morning"), "1");
    EXPECT_EQ(countOf("rockingChair"), 0) << "nothing came to the host";
    EXPECT_FALSE(sharer.craftsmanWorking.get()) << "free again in the morning";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
