// The wallet: money held in a slot of its own so it can be dragged like an item, mirrored in
// `wallet`, with a figure that counts toward it. Sums are 64-bit so no gift or fee wraps round;
// what the wallet cannot hold goes to the bank.
#include "engine/math/Maths.h"
#include "items/catalogue/Inventory.h"
#include "presentation/audio/SoundManager.h"
#include "town/TownManager.h"
#include "trade/bank/BankMenu.h"

#include <algorithm>
#include <cmath>

namespace fm {

void Inventory::changeWallet(std::int64_t dif, bool addToTownEconomy) {
    std::int64_t amount = (walletSlot.isEmpty() ? 0 : std::int64_t{walletSlot.stack}) + dif;
    if (amount > walletLimit) {
        BankMenu::walletOverflowIntoBank(amount - walletLimit);
        amount = walletLimit;
    }
    if (dif < 0 && addToTownEconomy) TownManager::addMoneySpentInTown(-dif);
    const int kept = static_cast<int>(std::max<std::int64_t>(amount, INT32_MIN));
    walletSlot.updateSlotContentsAndRefresh(moneyItem, kept);
    wallet = std::max(0, kept);
    if (!walletCounting_) {
        walletCounting_ = true;
        walletCountT_ = -1; // the first step starts the count and plays the coins
    }
    // The corner money box watches `wallet` each frame and shows itself when the figure moves.
}

void Inventory::changeWalletToLoad(int loadAmount) {
    walletSlot.updateSlotContentsAndRefresh(moneyItem, loadAmount);
    wallet = shownWalletAmount = std::max(0, loadAmount);
    walletCounting_ = false;
}

void Inventory::dealWithWallet(float deltaSeconds) {
    if (!walletCounting_) return;
    if (walletCountT_ < 0) {
        walletCountT_ = 0;
        if (SoundManager::Instance)
            SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.coinsChange.get());
    }
    const double d = std::abs(double(wallet) - double(shownWalletAmount));
    const double c = std::clamp(d / 100.0, 0.0, 500.0);
    if (c > 0 && walletCountT_ <= 1) {
        walletCountT_ += static_cast<float>(deltaSeconds / c);
        const double step = (double(wallet) - double(shownWalletAmount)) * std::min(walletCountT_, 1.0f);
        shownWalletAmount = static_cast<int>(std::nearbyint(double(shownWalletAmount) + step));
    }
    if (c <= 0 || walletCountT_ > 1) {
        shownWalletAmount = wallet;
        walletCounting_ = false;
    }
}

} // namespace fm
