// A guest pays toward the host's town debt through the bank window by pointer: the guest's wallet
// pays at once, the host lowers the shared debt, and the guest sees the new figure come back. The
// guest's own account is its own: the host's deposit leaves it alone.
#include "../residents/ResidentStage.h"
#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/ui/Rect.h"
#include "items/catalogue/Inventory.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "trade/bank/BankMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

void runGuest() {
    PeerChild& me = PeerChild::get();
    const auto step = [&] { me.step(); };
    ASSERT_TRUE(joinHostAsGuest(me));
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    Inventory& pockets = *Inventory::instance();
    BankMenu& bank = *BankMenu::menu;
    ASSERT_TRUE(me.stepUntil([&] { return sharer.townDebt.get() == 900; }, 600)) << "the guest sees the debt";
    pockets.changeWalletToLoad(400);
    // The counter's talk opens the window in donation mode; from there it is the pointer's.
    BankMenu::openFromConversation(true);
    for (int i = 0; i < 20; ++i) me.step();
    ASSERT_TRUE(clickByPointer(step, bank.window->find("Card/Digits/Digit2")));
    ASSERT_TRUE(clickByPointer(step, bank.window->find("Card/Digits/Digit5")));
    ASSERT_TRUE(clickByPointer(step, bank.window->find("Card/Digits/Digit0")));
    me.report("typed", std::to_string(bank.difference));
    ASSERT_TRUE(clickByPointer(step, bank.window->find("Card/Confirm")));
    me.report("paid", fmt::format("{} {}", pockets.wallet, BankMenu::isOpen()));
    ASSERT_TRUE(me.stepUntil([&] { return sharer.townDebt.get() == 650; }, 600)) << sharer.townDebt.get();
    me.report("debt", std::to_string(sharer.townDebt.get()));
    me.report("account", std::to_string(bank.accountBalance));
    for (int i = 0; i < 60; ++i) me.step();
    me.finish();
    std::_Exit(0);
}

TEST(TradeBankTogether, AGuestsDonationLowersTheHostsDebtAndComesBackToTheGuest) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostWithItsPlayer());
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    sharer.townDebt = 900;
    BankMenu& bank = *BankMenu::menu;
    bank.accountBalance = 5000;

    PeerGroup group([] { frame(); });
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "typed"); }, 6000));
    EXPECT_EQ(group.value("guest", "typed"), "250");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "paid"); }, 600));
    EXPECT_EQ(group.value("guest", "paid"), "150 false") << "the wallet pays at once and the window closes";
    ASSERT_TRUE(group.runUntil([&] { return sharer.townDebt.get() == 650; }, 600)) << sharer.townDebt.get();
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "account"); }, 600));
    EXPECT_EQ(group.value("guest", "debt"), "650");
    EXPECT_EQ(group.value("guest", "account"), "0") << "the host's account is not the guest's";
    EXPECT_EQ(bank.accountBalance, 5000);
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
