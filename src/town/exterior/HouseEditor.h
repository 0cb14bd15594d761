#pragma once
// HouseEditor: what a house's outside may become. A guest house that has a grander form to grow into
// can be paid up to it; the host marks its tile (status 1) and the night raises it.
#include <cstdint>

namespace fm {

class ConversationObject;

class HouseEditor {
public:
    /// What raising a guest house to its next form costs.
    static constexpr std::int32_t kGuestHouseUpgradeCost = 220000;
    static std::int32_t GetCurrentGuestHouseUpdgradeCost() { return kGuestHouseUpgradeCost; }

    /// The object the guest house on tile (x, y) grows into when upgraded; -1 when the tile holds no
    /// guest house, or one with no next form, or one whose upgrade is already paid or that is being moved.
    static int guestHouseNextStage(int xPos, int yPos);

    /// The editor of the house's looks: roof, walls, door, windows and their colours.
    static void openWindow();
    /// What the guest house's sign says about growing it: the price, or why it cannot.
    static const ConversationObject* ReturnUpgradeText();
    /// Pays for the guest house being looked at and asks the host to raise it overnight.
    static void TakePaymentAndSetBuildingToUpgrade();
};

} // namespace fm
