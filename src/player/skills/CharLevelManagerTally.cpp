// The day's tally: rows of what the local player gathered in each skill and sold, in the order they
// were first reported, shown and emptied by the end-of-day window. Not saved.
#include "items/catalogue/Inventory.h"
#include "player/skills/CharLevelManager.h"

#include <algorithm>
#include <climits>

namespace fm {

std::vector<EndOFDayItem> CharLevelManager::itemTally;
int CharLevelManager::todaysMoneyTotal = 0;

void CharLevelManager::addToDayTally(int itemId, int amount, int skill) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets && pockets->isRealItem(itemId) ? pockets->item(itemId) : nullptr;
    if (item && item->checkIfStackable()) {
        // A stack joins the row of the same item and the same kind only: gathering five and selling
        // them shows five gathered and five sold, not ten of one.
        auto row = std::find_if(itemTally.begin(), itemTally.end(),
                                [&](const EndOFDayItem& r) { return r.id == itemId && r.pickUpType == skill; });
        if (row != itemTally.end()) {
            row->currentTotal = static_cast<int>(
                std::clamp<long long>(static_cast<long long>(row->currentTotal) + amount, INT_MIN, INT_MAX));
            return;
        }
    }
    itemTally.push_back({itemId, skill, amount});
}

float CharLevelManager::tallyBoxHeight(int icons, float base) {
    if (icons <= 0) return base;
    const int rows = (icons + iconsPerRow - 1) / iconsPerRow;
    return static_cast<float>(rows) * 35 + 20 + base;
}

} // namespace fm
