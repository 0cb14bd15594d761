#pragma once
// HouseConversation: what the town's guide says about the player's own house, by conversation name:
// a first home (the tent) for a player without one, then each upgrade with its price, and why not
// when the house is already being built up or moved. Only the island's founder (the host) is
// answered; a guest hears that the house talk is the founder's.
#include <string>

namespace fm {

class ConversationObject;

struct HouseConversation {
    static constexpr const char* startingConversation = "HouseTalk";
    static constexpr const char* startingConversationTent = "HouseTalkTent";
    static constexpr const char* upgradeVersionTent = "HouseUpgradeTent";
    static constexpr const char* upgradeVersionNotEnoughMoneyTent = "HouseUpgradeTentNoMoney";
    static constexpr const char* houseAlreadyBeingUpgradedTent = "HouseTentBeingUpgraded";
    static constexpr const char* noHouseVersion = "HouseNoneYet";
    static constexpr const char* noHouseTentInPockets = "HouseTentInPockets";
    static constexpr const char* upgradeVersion = "HouseUpgrade";
    static constexpr const char* upgradeVersionNotEnoughMoney = "HouseUpgradeNoMoney";
    static constexpr const char* houseAtMax = "HouseAtMax";
    static constexpr const char* houseAlreadyBeingUpgraded = "HouseBeingUpgraded";
    static constexpr const char* houseIsBeingMoved = "HouseBeingMoved";
    static constexpr const char* notALocal = "HouseNotLocal";

    /// The opening of the house talk (the action that asks about the house in general).
    static const ConversationObject* GetStartingConversation();
    /// The answer to asking for an upgrade.
    static const ConversationObject* GetConversation();
};

} // namespace fm
