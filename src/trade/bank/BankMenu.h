#pragma once
// BankMenu: the local player's account beside the wallet, and the window that moves money between
// them. Money can be deposited, withdrawn or turned into permit points at 500 a point, and the account
// earns interest each morning. Opened for donations, the same window pays the town's debt from the
// wallet through the host. Wallet money above a billion lands here; the account keeps what passes a
// billion in an overflow of its own. The account is this player's alone and travels in their record;
// only the debt is shared. One per peer, published in `menu`.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace fm {

class BankMenu : public Behaviour {
public:
    static BankMenu* menu;
    /// The most the wallet and the balance hold; more goes to the account, then to its overflow.
    static constexpr int billion = 1'000'000'000;
    /// Money per permit point when converting.
    static constexpr int pointPrice = 500;

    // --- Authored
    Ref<Object> window, amountButtons, modeButtons, conversionWindow, closeWindowButton;
    Ref<Text> AccountTypeTitle, titleText, amountInAccount, amountChanging, conversionMoney, permitPointConversionTotal;
    FIELDS(window, amountButtons, modeButtons, conversionWindow, closeWindowButton, AccountTypeTitle, titleText,
           amountInAccount, amountChanging, conversionMoney, permitPointConversionTotal)

    // --- The account and the pending operation
    std::int32_t accountBalance = 0;
    std::uint64_t accountOverflow = 0;
    int difference = 0;
    std::string amount;
    bool depositing = true, donating = false, converting = false;
    bool bankOpen = false;

    void open();
    void openAsDonations();
    void depositButton();
    void withdrawButton();
    void convertButton();
    /// A digit button: its digit is typed onto the amount, which the mode's limit then caps.
    void toAccountButton(int addToDifference);
    void max();
    void clear();
    void confirmButton();
    void confirmConversionButton();
    void cancelConversionButton();
    void cancelButton();
    void close();

    /// Keeps at most a billion in the balance: more goes to the overflow, and the overflow refills it.
    void capAccountBalanceAndMoveToOverflow();
    void updateAccountAmounts();
    /// Reports the bank milestone's steps the balance has reached and not yet counted.
    void checkBalanceForMilestones();
    /// The morning's interest: a seventh of 8% of the balance, rounded half to even.
    void addDailyInterest();
    /// The interest a balance earns in one morning.
    static int dailyInterestOn(std::int32_t balance);

    /// Puts money the wallet could not hold into the account and tells the player so.
    static void walletOverflowIntoBank(std::int64_t excess);
    /// The local player's bank balance with its overflow (0 before the bank exists).
    static std::uint64_t balance();
    static bool isOpen() { return menu && menu->bankOpen; }
    /// The talk's way in: the account, or the town's debt when `donate`.
    static void openFromConversation(bool donate);
    /// A new player's empty account.
    void resetAccount();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    /// The mode's cap on a typed amount.
    int limitOfMode() const;
    void wireButtons();
};

} // namespace fm
