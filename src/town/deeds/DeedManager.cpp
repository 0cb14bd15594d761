#include "town/deeds/DeedManager.h"

#include "engine/core/Fault.h"

namespace fm {

void DeedManager::openBuildWindowForClient(int, const std::vector<int>&) {
    notBuiltYet("open the give window for a deed's ingredients");
}
void DeedManager::refreshDeedIngredients(int, const std::vector<int>&) {
    notBuiltYet("refresh a deed's given ingredients");
}
void DeedManager::noticeTownDebtPayment(int, std::uint32_t) {
    notBuiltYet("announce a payment toward the town's debt");
}

bool DeedManager::isMineDeedUnlockedAndUnbought() {
    notBuiltYet("whether the mine deed is on offer");
    return false;
}

void DeedManager::unlockMineDeed() { notBuiltYet("put the mine deed on offer"); }
void DeedManager::confirmDeedPlacement(int) { notBuiltYet("ask the player to confirm where the deed goes"); }

} // namespace fm
