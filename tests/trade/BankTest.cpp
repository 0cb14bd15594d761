// The bank's arithmetic on a bare scene: what typing allows in each mode, the cap into the overflow,
// conversion to permit points, the morning's interest and the milestone ladder.
#include "../items/ItemsFixture.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/milestones/MilestoneManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "trade/bank/BankMenu.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Presses the bank's buttons and checks the money that moves between the wallet, the account
// balance, the overflow and the permit points. A mode button comes first, typed digits then build
// up difference under that mode's cap, and confirmButton carries it out; a conversion needs
// confirmConversionButton as well. The balance stops at BankMenu::billion, and anything above it
// is held in accountOverflow. Wallet and bank are linked both ways, since each takes what the
// other cannot hold.
class BankTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        bank = root->add<BankMenu>();
        Engine::frame(1.0f / 60);
    }

    // Sets the wallet to this amount outright, whereas changeWallet adds to it and can spill into
    // the account.
    void setWallet(int money) { inventory->changeWalletToLoad(money); }

    BankMenu* bank = nullptr;
};

TEST_F(BankTest, TypingIsCappedByTheModeAndGoesOnFromTheCappedNumber) {
    setWallet(120);
    bank->open();
    bank->depositButton();
    std::vector<int> shown;
    for (int digit : {1, 5, 0, 7}) {
        bank->toAccountButton(digit);
        shown.push_back(bank->difference);
    }
    // The third digit makes 150, above the 120 in the wallet, so 120 is shown. The next digit goes
    // on from there: 1207 is cut to 120 again.
    EXPECT_EQ(shown, (std::vector<int>{1, 15, 120, 120}));
    EXPECT_EQ(bank->amount, "120");

    // Withdrawing is capped by the balance; far too many digits fall back to the balance.
    bank->accountBalance = 300;
    bank->withdrawButton();
    for (int i = 0; i < 12; ++i) bank->toAccountButton(9);
    EXPECT_EQ(bank->difference, 300);
}

TEST_F(BankTest, DepositAndWithdrawMoveMoneyAndAFullWalletSpillsBack) {
    setWallet(500);
    bank->open();
    bank->depositButton();
    bank->toAccountButton(4);
    bank->toAccountButton(0);
    bank->toAccountButton(0);
    bank->confirmButton();
    EXPECT_EQ(bank->accountBalance, 400);
    EXPECT_EQ(inventory->wallet, 100);
    EXPECT_EQ(bank->difference, 0);

    // Withdrawing everything into a wallet near its cap fills the wallet and puts the rest back.
    bank->accountBalance = 999'999'999;
    setWallet(900'000'000);
    bank->withdrawButton();
    bank->max();
    EXPECT_EQ(bank->difference, 999'999'999);
    bank->confirmButton();
    // The wallet has room for 100,000,000 before its cap, so that much stays withdrawn and
    // 999,999,999 - 100,000,000 = 899,999,999 is left in the account.
    EXPECT_EQ(inventory->wallet, BankMenu::billion);
    EXPECT_EQ(bank->accountBalance, 899'999'999);
    bank->close();
    EXPECT_FALSE(BankMenu::isOpen());
}

// One point costs 500, and the typed amount is rounded to the nearest multiple, halves to the even
// one. 750 is 1.5 points and becomes 2, or 1000, but a balance of 800 cannot pay that and gives
// 500. 1250 is 2.5 points and also becomes 1000; 250 is half a point and becomes 0.
TEST_F(BankTest, ConversionRoundsToWholePointsWithinTheBalance) {
    root->add<PermitPointsManager>();
    Engine::frame(1.0f / 60);
    const struct {
        int balance, typed, converted, points;
    } cases[] = {{800, 750, 500, 1}, {1000, 750, 1000, 2}, {2000, 1250, 1000, 2}, {2000, 250, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        bank->accountBalance = c.balance;
        // Points add up from row to row, so each row compares with the count before it.
        const int before = PermitPointsManager::getCurrentPoints();
        bank->open();
        bank->convertButton();
        for (char digit : std::to_string(c.typed)) bank->toAccountButton(digit - '0');
        bank->confirmButton();
        // After the first confirmation difference holds the rounded amount, no longer the typed
        // one.
        EXPECT_EQ(bank->difference, c.converted);
        bank->confirmConversionButton();
        EXPECT_EQ(bank->accountBalance, c.balance - c.converted);
        EXPECT_EQ(PermitPointsManager::getCurrentPoints() - before, c.points);
        bank->close();
    }
}

TEST_F(BankTest, InterestRoundsHalfToEvenAndTheCapKeepsTheRestInTheOverflow) {
    // A day's interest is one 700th of the balance: 350 gives 0.5 and rounds to 0, 1050 gives 1.5
    // and rounds to 2, and 1,000,000 gives 1428.57, so 1429.
    const struct { int balance, interest; } cases[] = {{700, 1}, {1'000'000, 1429}, {350, 0}, {1050, 2}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(BankMenu::dailyInterestOn(c.balance), c.interest) << c.balance;

    bank->accountBalance = BankMenu::billion;
    bank->addDailyInterest();
    EXPECT_EQ(bank->accountBalance, BankMenu::billion);
    // The balance is already full, so the whole interest of 1,000,000,000 / 700 goes to the
    // overflow; balance() reports both together.
    EXPECT_EQ(bank->accountOverflow, 1'428'571u);
    EXPECT_EQ(BankMenu::balance(), 1'001'428'571u);

    // Spending from the balance refills it from the overflow.
    bank->accountBalance -= 1000;
    bank->capAccountBalanceAndMoveToOverflow();
    EXPECT_EQ(bank->accountBalance, BankMenu::billion);
    // The missing 1000 came out of the overflow: 1,428,571 - 1000.
    EXPECT_EQ(bank->accountOverflow, 1'427'571u);
}

TEST_F(BankTest, AWalletPastItsCapPaysIntoTheAccount) {
    setWallet(BankMenu::billion - 10);
    inventory->changeWallet(25, false);
    EXPECT_EQ(inventory->wallet, BankMenu::billion);
    // 25 added to a wallet with room for 10 leaves 15 for the account.
    EXPECT_EQ(bank->accountBalance, 15);
}

TEST_F(BankTest, TheMilestoneLadderCountsEachStepOnceAndTheSixthTwice) {
    root->add<DailyTaskGenerator>();
    auto* milestones = root->add<MilestoneManager>();
    Engine::frame(1.0f / 60);
    const int kind = DailyTaskGenerator::DepositMoneyIntoBank;
    ASSERT_LT(kind, static_cast<int>(milestones->milestones.size()));
    // Starts with five points counted. A balance of 6,000,000 then adds two, making 7, and a
    // repeated check adds none; 7,000,000 adds a single one, making 8.
    milestones->milestones[kind].points = 5;
    bank->accountBalance = 6'000'000;
    bank->checkBalanceForMilestones();
    EXPECT_EQ(MilestoneManager::getMilestonePointsInt(kind), 7);
    bank->checkBalanceForMilestones();
    EXPECT_EQ(MilestoneManager::getMilestonePointsInt(kind), 7);
    bank->accountBalance = 7'000'000;
    bank->checkBalanceForMilestones();
    EXPECT_EQ(MilestoneManager::getMilestonePointsInt(kind), 8);
    // The overflow is not counted.
    bank->accountOverflow = 50'000'000;
    bank->checkBalanceForMilestones();
    EXPECT_EQ(MilestoneManager::getMilestonePointsInt(kind), 8);
}

} // namespace
} // namespace fm::test
