#pragma once
// BankMenu: the island bank's account window and balance.
#include <cstdint>

namespace fm {

class BankMenu {
public:
    /// The most the wallet can hold; more goes to the account.
    static constexpr int billion = 1'000'000'000;
    /// Puts money the wallet could not hold into the account and tells the player so.
    static void walletOverflowIntoBank(std::int64_t excess);
    /// The local player's bank balance.
    static int accountBalance();
};

} // namespace fm
