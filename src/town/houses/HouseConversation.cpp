#include "town/houses/HouseConversation.h"

#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "residents/conversation/ConversationAssets.h"
#include "town/TownManager.h"

namespace fm {

namespace {

bool isGuest() { return Network::isActive() && !Network::isHost(); }

/// A player without a house who already carries the tent is told to set it down, not given another.
const char* noHouse() {
    const Inventory* pockets = Inventory::instance();
    const TownManager* town = TownManager::manage;
    if (pockets && town && !town->playerHouseStages.empty()) {
        const int tent = pockets->idOfKey(town->playerHouseStages.front());
        if (tent >= 0 && pockets->getAmountOfItemInAllSlots(tent) > 0) return HouseConversation::noHouseTentInPockets;
    }
    return HouseConversation::noHouseVersion;
}

} // namespace

const ConversationObject* HouseConversation::GetStartingConversation() {
    const TownManager* town = TownManager::manage;
    if (isGuest() || !town) return ConversationAssets::get(notALocal);
    const int stage = town->getCurrentHouseStage();
    if (stage != 0) return ConversationAssets::get(startingConversation);
    return ConversationAssets::get(town->checkIfHouseIsBeingUpgraded() ? houseAlreadyBeingUpgradedTent
                                                                       : startingConversationTent);
}

const ConversationObject* HouseConversation::GetConversation() {
    TownManager* town = TownManager::manage;
    if (isGuest() || !town) return ConversationAssets::get(notALocal);
    if (town->checkIfHouseIsBeingMoved()) return ConversationAssets::get(houseIsBeingMoved);
    if (town->checkIfHouseIsBeingUpgraded()) return ConversationAssets::get(houseAlreadyBeingUpgraded);
    const int stage = town->getCurrentHouseStage();
    if (stage == -1) return ConversationAssets::get(noHouse());
    if (stage < 0 || stage + 1 >= static_cast<int>(town->playerHouseStages.size()))
        return ConversationAssets::get(houseAtMax);
    const Inventory* pockets = Inventory::instance();
    const bool canPay = pockets && pockets->wallet >= town->getNextHouseCost();
    if (stage == 0) return ConversationAssets::get(canPay ? upgradeVersionTent : upgradeVersionNotEnoughMoneyTent);
    return ConversationAssets::get(canPay ? upgradeVersion : upgradeVersionNotEnoughMoney);
}

} // namespace fm
