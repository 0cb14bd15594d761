// The bank by real input on a new island: the guide's town talk opens the account, the keypad and
// confirm button deposit and withdraw, the next morning pays interest, part of the account becomes a
// permit point, and the same counter pays the town's debt from the wallet.
#include "../residents/ResidentStage.h"
#include "../town/TownTalk.h"
#include "engine/input/Input.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/licences/PermitPointsManager.h"
#include "residents/ConversationManager.h"
#include "residents/conversation/ConversationObject.h"
#include "support/Arrival.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/NightWindow.h"
#include "time/RealWorldTimeLight.h"
#include "trade/bank/BankMenu.h"
#include "trade/received/GiftedItemWindow.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

/// From a greeting through the town talk to the bank counter's choice `counterOption`; empty when the
/// window opened, else the step that did not come.
std::string openCounter(Game& game, CharMovement& player, int counterOption) {
    // A talk or window just closed lets the guide go a moment later.
    game.waitFor([] { return !ConversationManager::IsConversationActive() && !GiftedItemWindow::windowOpen(); }, 600);
    game.step(60);
    if (!greetGuide(game, player)) return "greeting " + talkName();
    if (!reachTownTalk(game)) return "town " + talkName();
    if (!choose(game, 3)) return "money matters";
    if (!clickUntil(game, [] { return optionsShown() && talkName() == "BankCounter"; })) return "counter " + talkName();
    if (!choose(game, counterOption)) return "counter choice";
    return clickUntil(game, [] { return BankMenu::isOpen(); }) ? std::string() : "window " + talkName();
}

bool tapKey(Game& game, const std::string& name) {
    BankMenu& bank = *BankMenu::menu;
    Object* key = bank.window->find(name);
    const bool tapped = key && game.tap(key);
    game.step(4);
    return tapped;
}

TEST(TradeBank, DepositsWithdrawalsInterestAndTheTownsDebtAtTheCounter) {
    FaultWatch faults;
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    Game game({.drawing = pictures});
    ASSERT_TRUE(hostNewIslandAndArrive(game));
    ASSERT_TRUE(game.waitForUnseen([] { return liveResident(kGuide) != nullptr; }, 600));
    CharMovement& player = *localPlayer();
    Inventory& pockets = *Inventory::instance();
    BankMenu& bank = *BankMenu::menu;
    pockets.changeWalletToLoad(1500);

    ASSERT_EQ(openCounter(game, player, 0), "");
    EXPECT_TRUE(bank.modeButtons->activeInHierarchy());
    // Deposit 700: seven, nought, nought, then confirm.
    ASSERT_TRUE(tapKey(game, "Card/Modes/Deposit"));
    for (const char* key : {"Card/Digits/Digit7", "Card/Digits/Digit0", "Card/Digits/Digit0"})
        ASSERT_TRUE(tapKey(game, key));
    EXPECT_EQ(bank.difference, 700);
    game.step(10);
    game.screenshot("trade_bank_deposit");
    ASSERT_TRUE(tapKey(game, "Card/Confirm"));
    EXPECT_EQ(bank.accountBalance, 700);
    EXPECT_EQ(pockets.wallet, 800);
    // Withdrawing more than the account holds stops at the balance.
    ASSERT_TRUE(tapKey(game, "Card/Modes/Withdraw"));
    for (const char* key : {"Card/Digits/Digit9", "Card/Digits/Digit9", "Card/Digits/Digit9"})
        ASSERT_TRUE(tapKey(game, key));
    EXPECT_EQ(bank.difference, 700);
    ASSERT_TRUE(tapKey(game, "Card/Digits/Clear"));
    ASSERT_TRUE(tapKey(game, "Card/Digits/Digit5"));
    ASSERT_TRUE(tapKey(game, "Card/Confirm"));
    EXPECT_EQ(bank.accountBalance, 695);
    EXPECT_EQ(pockets.wallet, 805);
    ASSERT_TRUE(tapKey(game, "Card/Close"));
    ASSERT_TRUE(game.waitFor([] { return !BankMenu::isOpen(); }, 60));

    // The morning pays a seventh of 8% on the balance.
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    ASSERT_TRUE(nextMorning([&] { game.step(); }));
    EXPECT_EQ(bank.accountBalance, 695 + BankMenu::dailyInterestOn(695));
    EXPECT_EQ(bank.accountBalance, 696);
    // The bank's hours: late enough in the morning that the guide greets as the guide.
    RealWorldTimeLight::time->currentHour = 10;

    // Five hundred of it becomes a permit point, once the confirmation agrees.
    const int points = PermitPointsManager::getCurrentPoints();
    ASSERT_EQ(openCounter(game, player, 0), "");
    ASSERT_TRUE(tapKey(game, "Card/Modes/Convert"));
    for (const char* key : {"Card/Digits/Digit6", "Card/Digits/Digit0", "Card/Digits/Digit0"})
        ASSERT_TRUE(tapKey(game, key));
    ASSERT_TRUE(tapKey(game, "Card/Confirm"));
    ASSERT_TRUE(game.waitFor([&] { return bank.conversionWindow->activeInHierarchy(); }, 30));
    EXPECT_EQ(bank.difference, 500) << "six hundred rounds to one point's worth";
    game.step(10);
    game.screenshot("trade_bank_convert");
    ASSERT_TRUE(tapKey(game, "Conversion/Card/Yes"));
    EXPECT_EQ(bank.accountBalance, 196);
    EXPECT_EQ(PermitPointsManager::getCurrentPoints(), points + 1);
    ASSERT_TRUE(tapKey(game, "Card/Close"));
    ASSERT_TRUE(game.waitFor([] { return !BankMenu::isOpen() && !ConversationManager::IsConversationActive(); }, 120));

    // The town owes 300; paying the most the wallet allows clears it and leaves the rest.
    sharer.townDebt = 300;
    const int walletBefore = pockets.wallet;
    game.step(60);
    ASSERT_EQ(openCounter(game, player, 1), "");
    EXPECT_TRUE(bank.donating);
    EXPECT_FALSE(bank.modeButtons->activeInHierarchy()) << "only the keypad shows for a donation";
    ASSERT_TRUE(tapKey(game, "Card/Digits/Max"));
    EXPECT_EQ(bank.difference, 300);
    game.screenshot("trade_bank_donate");
    ASSERT_TRUE(tapKey(game, "Card/Confirm"));
    EXPECT_FALSE(BankMenu::isOpen());
    EXPECT_EQ(sharer.townDebt.get(), 0);
    EXPECT_EQ(pockets.wallet, walletBefore - 300);
    EXPECT_EQ(bank.accountBalance, 196) << "a donation comes from the wallet, not the account";
}

} // namespace
} // namespace fm::test
