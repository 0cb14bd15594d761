// The account's arithmetic: typing and capping amounts, the four operations, the cap into the
// overflow, the morning's interest and the bank milestone's ladder.
#include "trade/bank/BankMenu.h"

#include "engine/math/Maths.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Format.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/milestones/MilestoneManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/signs/ReadableSign.h"
#include "town/TownManager.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/notifications/NotificationManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace fm {

// Holds the account as a balance of up to a billion with an overflow behind it, and one pending
// operation made of `amount` (the typed text), `difference` (its number) and the mode flags.
// Typing runs through toAccountButton, which caps the number by the current mode. confirmButton
// then moves the money, except when converting: there it only rounds the amount and asks, and
// confirmConversionButton takes it. Deposits, withdrawals and conversions end by balancing against
// the overflow and checking the milestones, and both of these work from `accountBalance`.
BankMenu* BankMenu::menu = nullptr;

namespace {

std::string tr(const std::string& english) { return TransLoaderHalper::ToTrans(english); }

void setText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void show(const Ref<Object>& part, bool shown) {
    if (part) part->setActive(shown);
}

int walletNow() {
    const Inventory* pockets = Inventory::instance();
    return pockets ? pockets->wallet : 0;
}

void changeWallet(std::int64_t by) {
    if (Inventory* pockets = Inventory::instance()) pockets->changeWallet(by, false);
}

int townDebtNow() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->townDebt.get() : 0;
}

/// The milestone ladder: the balance each step needs and the count already made that it answers.
/// The seventh step asks no more than the sixth: a player crossing six million counts twice.
struct LadderStep {
    std::int32_t balance;
    int countRequired;
};
// checkBalanceForMilestones walks this table once and stops at the first balance not reached, so
// the rows must stay in rising order of balance and of count.
constexpr LadderStep kLadder[] = {{1'000'000, 0}, {2'000'000, 1}, {3'000'000, 2},  {4'000'000, 3},
                                  {5'000'000, 4}, {6'000'000, 5}, {6'000'000, 6},  {7'000'000, 7},
                                  {8'000'000, 8}, {9'000'000, 9}, {10'000'000, 10}};

} // namespace

void BankMenu::onCreate() { menu = this; }

void BankMenu::onStart() {
    wireButtons();
    show(window, false);
    show(conversionWindow, false);
}

void BankMenu::onDestroy() {
    if (menu == this) menu = nullptr;
}

// Clears the pending operation along with the money, so an amount typed earlier cannot be
// confirmed against the new account.
void BankMenu::resetAccount() {
    accountBalance = 0;
    accountOverflow = 0;
    difference = 0;
    amount.clear();
    depositing = true;
    donating = converting = false;
}

std::uint64_t BankMenu::balance() {
    // A negative balance counts as 0 here; cast straight to unsigned it would become an enormous
    // sum.
    return menu ? menu->accountOverflow + static_cast<std::uint64_t>(std::max(menu->accountBalance, 0)) : 0;
}

// --- Opening and modes

void BankMenu::open() {
    setText(AccountTypeTitle, tr("Account Balance"));
    // For donations the title is left alone, because openAsDonations writes its own after this
    // returns.
    if (!donating) setText(titleText, tr(depositing ? "Deposit" : "Withdraw"));
    show(window, true);
    show(amountButtons, true);
    show(modeButtons, !donating);
    bankOpen = true;
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closed = false;
    updateAccountAmounts();
    converting = false;
}

void BankMenu::openAsDonations() {
    // Must be set before open(), which reads it to hide the mode buttons and, through
    // updateAccountAmounts, to show the debt instead of the balance. The account title that open()
    // writes is replaced below.
    donating = true;
    open();
    clear();
    show(amountButtons, true);
    setText(AccountTypeTitle, tr("Town Debt"));
    // The town's debt takes money, a word of its own in some languages beside the museum's "Donate".
    setText(titleText, TransLoaderHalper::ToTransFor("Donate", "bank"));
    updateAccountAmounts();
}

void BankMenu::depositButton() {
    depositing = true;
    converting = false;
    setText(titleText, tr("Deposit"));
    checkBalanceForMilestones();
    clear();
}

void BankMenu::withdrawButton() {
    depositing = false;
    converting = false;
    setText(titleText, tr("Withdraw"));
    checkBalanceForMilestones();
    clear();
}

// Leaves `depositing` untouched, so confirmConversionButton can put back the title of the mode
// that was in use before.
void BankMenu::convertButton() {
    converting = true;
    setText(titleText, tr("Convert [<sprite=11> 500 for <sprite=15> 1]"));
    clear();
}

// --- Typing

int BankMenu::limitOfMode() const {
    // Converting is tested first because it draws on the balance whether deposit or withdraw was
    // chosen before it. A donation is held to the smaller figure: with 300 in the wallet and a
    // debt of 1,000 the limit is 300.
    if (converting) return accountBalance;
    if (donating) return std::min(walletNow(), townDebtNow());
    return depositing ? walletNow() : accountBalance;
}

// The digit is added to the text and the whole is read again, so "12" and then 5 gives 125. The
// text is then rewritten from the capped number: with a limit of 100 it becomes "100", and typing
// goes on from there. This also drops leading zeros, as "05" turns into "5".
void BankMenu::toAccountButton(int addToDifference) {
    amount += std::to_string(addToDifference);
    std::int32_t value = 0;
    const char* end = amount.data() + amount.size();
    // Too many digits to read: the balance stands in, and the mode's limit lowers it.
    if (auto [at, error] = std::from_chars(amount.data(), end, value); error != std::errc() || at != end)
        value = accountBalance;
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds
    // in order.
    difference = std::clamp(value, 0, std::max(limitOfMode(), 0));
    amount = std::to_string(difference);
    updateAccountAmounts();
}

void BankMenu::max() {
    // The text must be empty first, or the large number would be appended to the digits already
    // typed. The mode's limit then brings it down to what can really be moved.
    amount.clear();
    difference = 0;
    toAccountButton(donating ? townDebtNow() : billion);
}

void BankMenu::clear() {
    amount.clear();
    difference = 0;
    updateAccountAmounts();
}

// The sum of balance and overflow is unsigned, so it is cut to the largest signed value before the
// cast; otherwise a huge total would show as negative.
void BankMenu::updateAccountAmounts() {
    if (donating)
        setText(amountInAccount, format::grouped(townDebtNow()));
    else
        setText(amountInAccount,
                format::grouped(static_cast<std::int64_t>(std::min<std::uint64_t>(
                    balance(), static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))));
    setText(amountChanging, format::grouped(difference));
}

// --- Confirming

void BankMenu::confirmButton() {
    if (converting) {
        // To the nearest whole point (a half to the even one), never more than the balance holds.
        int rounded = math::roundHalfEven(static_cast<float>(difference) / static_cast<float>(pointPrice)) * pointPrice;
        // Rounding up can pass the balance. For 1,300 typed, 2.6 points become 3 and cost 1,500;
        // with only 1,300 in the account one point is taken off again, leaving 1,000.
        if (rounded > accountBalance) rounded -= pointPrice;
        difference = std::max(rounded, 0);
        show(conversionWindow, true);
        setText(conversionMoney, "<sprite=11> " + format::grouped(difference));
        setText(permitPointConversionTotal, "<sprite=15> " + format::grouped(difference / pointPrice));
        // No money has moved yet: `difference` now holds the rounded price and waits for
        // confirmConversionButton.
        return;
    }
    if (donating) {
        // The limits are read again because the debt is shared and may have fallen since the
        // amount was typed.
        difference = std::clamp(difference, 0, std::max(std::min(walletNow(), townDebtNow()), 0));
        setText(amountInAccount, format::grouped(townDebtNow()));
        setText(amountChanging, format::grouped(difference));
        const int paid = difference;
        if (paid > 0)
            if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && sharer->localChar)
                sharer->localChar->CmdPayTownDebt(paid);
        changeWallet(-paid);
        close();
        // On a client the host's new figure is still on its way: this reads the debt as it stood.
        if (townDebtNow() == 0 && TownManager::manage)
            ReadableSign::readSign(ConversationAssets::get(TownManager::manage->debtCompleteConvo));
        return;
    }
    const int moved = difference;
    if (depositing) {
        // With wallet and balance each at most a billion, the sum reaches two billion at most,
        // which still fits 32 bits until the cap below runs.
        accountBalance += moved;
        changeWallet(-moved);
    } else {
        accountBalance -= moved;
        changeWallet(moved);
    }
    // Runs before the milestone check so that the check sees the settled balance. Withdrawing 200
    // from a full billion with 500 in overflow refills the balance to a billion and leaves 300
    // behind.
    capAccountBalanceAndMoveToOverflow();
    updateAccountAmounts();
    checkBalanceForMilestones();
    clear();
}

void BankMenu::confirmConversionButton() {
    // confirmButton left the rounded price in `difference`; it is held to the balance once more
    // before being taken. A price of 1,500 gives 3 points.
    const int taken = std::clamp(difference, 0, std::max(accountBalance, 0));
    accountBalance -= taken;
    PermitPointsManager::addPoints(taken / pointPrice);
    show(conversionWindow, false);
    converting = false;
    setText(titleText, tr(depositing ? "Deposit" : "Withdraw"));
    updateAccountAmounts();
    checkBalanceForMilestones();
    capAccountBalanceAndMoveToOverflow();
    clear();
}

// Only hides the question. `converting` and `difference` stay, so the window remains in convert
// mode.
void BankMenu::cancelConversionButton() { show(conversionWindow, false); }

void BankMenu::cancelButton() {
    if (donating) close();
    converting = false;
}

void BankMenu::close() {
    show(window, false);
    show(conversionWindow, false);
    bankOpen = false;
    difference = 0;
    amount.clear();
    // Clearing `donating` is what makes the next plain open() show the account again; `depositing`
    // is kept, so the last mode returns with it.
    donating = converting = false;
    show(amountButtons, false);
    checkBalanceForMilestones();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(MenuButtonsTop::closeCoolDown);
}

// --- The account

void BankMenu::capAccountBalanceAndMoveToOverflow() {
    // A balance of 1,000,000,300 sends 300 to the overflow. Below a billion the overflow fills the
    // gap as far as it can, and at exactly a billion nothing moves.
    if (accountBalance > billion) {
        accountOverflow += static_cast<std::uint64_t>(accountBalance - billion);
        accountBalance = billion;
    } else if (accountBalance < billion && accountOverflow != 0) {
        const std::uint64_t room = static_cast<std::uint64_t>(billion - accountBalance);
        const std::uint64_t refill = std::min(accountOverflow, room);
        accountOverflow -= refill;
        accountBalance += static_cast<std::int32_t>(refill);
        updateAccountAmounts();
    }
}

void BankMenu::walletOverflowIntoBank(std::int64_t excess) {
    if (!menu || excess <= 0) return;
    // Past the balance's cap the rest goes straight to the overflow, so no sum wraps.
    const std::int64_t room = std::int64_t{billion} - menu->accountBalance;
    // With 999,999,900 in the balance and an excess of 250, 100 goes into the balance and 150 into
    // the overflow. The inner max covers a balance already past the cap, where the room would be
    // negative.
    const std::int64_t intoBalance = std::clamp<std::int64_t>(excess, 0, std::max<std::int64_t>(room, 0));
    menu->accountBalance += static_cast<std::int32_t>(intoBalance);
    menu->accountOverflow += static_cast<std::uint64_t>(excess - intoBalance);
    menu->capAccountBalanceAndMoveToOverflow();
    if (NotificationManager* notices = NotificationManager::manage)
        notices->makeTopNotification(tr("Money Pocket Full"),
                                     tr("The remaining funds have been moved to your bank account"), nullptr, 5);
}

// 7,000,000 goes to 70,000, then 560,000, then 10,000. Merging or reordering the steps could
// change the single-precision result and so the rounded figure.
int BankMenu::dailyInterestOn(std::int32_t balanceNow) {
    // Each step in single precision, as the rate has always been worked out.
    float interest = static_cast<float>(balanceNow);
    interest = interest / 100.0f;
    interest = interest * 8.0f;
    interest = interest / 56.0f;
    return math::roundHalfEven(interest);
}

void BankMenu::addDailyInterest() {
    // Added in 64 bits and only on the balance, so the overflow earns nothing. A full billion
    // earns 1,428,571, all of which goes to the overflow.
    const std::int64_t grown = std::int64_t{accountBalance} + dailyInterestOn(accountBalance);
    if (grown > billion) {
        accountOverflow += static_cast<std::uint64_t>(grown - billion);
        accountBalance = billion;
    } else {
        accountBalance = static_cast<std::int32_t>(grown);
    }
    capAccountBalanceAndMoveToOverflow();
}

// The count is read again after each report, so one call can climb several rows. With 6,200,000
// and a count of 5, the first six-million row reports; if that raises the count to 6, the second
// one reports too, and the seven-million row ends the walk. A count already ahead of the balance
// matches no row it reaches, so withdrawing and depositing again reports nothing twice.
void BankMenu::checkBalanceForMilestones() {
    const int milestone = DailyTaskGenerator::DepositMoneyIntoBank;
    int count = MilestoneManager::getMilestonePointsInt(milestone);
    for (const LadderStep& step : kLadder) {
        if (accountBalance < step.balance) break;
        if (step.countRequired != count) continue;
        DailyTaskGenerator::doATask(milestone, 1);
        count = MilestoneManager::getMilestonePointsInt(milestone);
    }
}

REGISTER_BEHAVIOUR(BankMenu)

} // namespace fm
