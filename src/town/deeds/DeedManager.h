#pragma once
// DeedManager: deeds for new buildings, the ingredients players give toward them and the town's debt.
// Until this part of the game is built, its operations only say so.
#include <cstdint>
#include <vector>

namespace fm {

class DeedManager {
public:
    /// Open the give window for a deed's ingredients.
    static void openBuildWindowForClient(int buildingId, const std::vector<int>& alreadyGiven);
    /// Refresh a deed's given ingredients.
    static void refreshDeedIngredients(int buildingId, const std::vector<int>& alreadyGiven);
    /// Announce a payment toward the town's debt.
    static void noticeTownDebtPayment(int payment, std::uint32_t payedBy);
    /// True once every material the site at (x, y) asks for has been given.
    static bool checkIfDeedMaterialsComplete(int x, int y);
    /// The mine deed is on offer and not yet bought.
    static bool isMineDeedUnlockedAndUnbought();
    /// Puts the mine deed on offer.
    static void unlockMineDeed();
    /// Asks the local player by the sign's conversation to confirm where the held deed goes; its
    /// confirming answer places it.
    static void confirmDeedPlacement(int deedObjectId);
};

} // namespace fm
