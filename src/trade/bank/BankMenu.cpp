#include "trade/bank/BankMenu.h"

#include "engine/core/Fault.h"

namespace fm {

void BankMenu::walletOverflowIntoBank(std::int64_t /*excess*/) {
    notBuiltYet("the bank account taking the money a full wallet cannot hold");
}

} // namespace fm
