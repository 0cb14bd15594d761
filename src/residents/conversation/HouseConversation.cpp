/*
 * Picks the name of a house conversation from the town's state and resolves it through
 * ConversationAssets. GetConversation gathers the live values and hands them to upgradeAnswer,
 * which reads no globals and can be called with plain numbers.
 */
#include "residents/conversation/HouseConversation.h"

#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "residents/conversation/ConversationAssets.h"
#include "town/TownManager.h"

namespace fm {

namespace {

// Without a network session the player counts as the host.
bool onHost() { return !Network::isActive() || Network::isHost(); }

} // namespace

const ConversationObject* HouseConversation::GetStartingConversation() {
    const TownManager* town = TownManager::manage;
    // Stays the answer for a guest and also when there is no town manager.
    const char* name = notALocal;
    if (onHost() && town) {
        if (town->getCurrentHouseStage() != 0)
            name = startingConversation;
        else
            name = town->checkIfHouseIsBeingUpgraded() ? houseAlreadyBeingUpgradedTent : startingConversationTent;
    }
    return ConversationAssets::get(name);
}

const ConversationObject* HouseConversation::GetConversation() {
    const TownManager* town = TownManager::manage;
    const Inventory* pockets = Inventory::instance();
    if (!town) return ConversationAssets::get(notALocal);
    return ConversationAssets::get(upgradeAnswer(onHost(), town->getCurrentHouseStage(),
                                                 static_cast<int>(town->playerHouseStages.size()),
                                                 town->checkIfHouseIsBeingUpgraded(), town->checkIfHouseIsBeingMoved(),
                                                 pockets ? pockets->wallet : 0, town->getNextHouseCost()));
}

const char* HouseConversation::upgradeAnswer(bool host, int stage, int stages, bool growing, bool moving,
                                             long long wallet, long long nextCost) {
    // The order sets the priority: a house both moving and growing is reported as moving, and
    // money is looked at last. With 5 stages, stage 4 is the maximum since 4 + 1 >= 5. A wallet
    // equal to the cost is enough.
    if (!host) return notALocal;
    if (moving) return houseIsBeingMoved;
    if (growing) return houseAlreadyBeingUpgraded;
    if (stage == -1) return noHouseVersion;
    if (stage < 0 || stage + 1 >= stages) return houseAtMax;
    const bool short_ = wallet < nextCost;
    if (stage != 0) return short_ ? upgradeVersionNotEnoughMoney : upgradeVersion;
    return short_ ? upgradeVersionNotEnoughMoneyTent : upgradeVersionTent;
}

} // namespace fm
