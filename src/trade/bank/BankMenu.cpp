#include "trade/bank/BankMenu.h"

#include "engine/core/Fault.h"

namespace fm {

void BankMenu::walletOverflowIntoBank(std::int64_t /*excess*/) {
    notBuiltYet("the bank account taking the money a full wallet cannot hold");
}

int BankMenu::accountBalance() {
    notBuiltYet("the bank balance");
    return 0;
}

} // namespace fm
