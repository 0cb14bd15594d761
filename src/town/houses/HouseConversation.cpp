/*
 * Chooses which house talk the guide gives, from the town's current house stage, any building or
 * moving under way and the money in the wallet. Both entry points answer a guest, or a world
 * without a town manager, with the same refusal, then test their conditions in order, so the first
 * match wins. The chosen enum value indexes a table of names, and that name is looked up among the
 * conversation assets.
 */
#include "residents/conversation/TownConversation.h"

#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "residents/conversation/ConversationAssets.h"
#include "town/TownManager.h"

#include <cstddef>
#include <iterator>

namespace fm {

namespace {

/// The house talk's conversations.
enum class HouseTalk {
    // Each value is an index into kTalkNames, so a new talk needs its name at the same position.
    // NotLocal has to stay last, because the size check counts from it; that check would not
    // notice two names swapped.
    Opening,
    OpeningTent,
    UpgradeTent,
    UpgradeTentNoMoney,
    TentBeingUpgraded,
    NoneYet,
    TentInPockets,
    Upgrade,
    UpgradeNoMoney,
    AtMax,
    BeingUpgraded,
    BeingMoved,
    NotLocal,
};

/// Their names, in the order above.
constexpr const char* kTalkNames[] = {
    "HouseTalk",          "HouseTalkTent",      "HouseUpgradeTent", "HouseUpgradeTentNoMoney", "HouseTentBeingUpgraded",
    "HouseNoneYet",       "HouseTentInPockets", "HouseUpgrade",     "HouseUpgradeNoMoney",     "HouseAtMax",
    "HouseBeingUpgraded", "HouseBeingMoved",    "HouseNotLocal"};
static_assert(std::size(kTalkNames) == static_cast<std::size_t>(HouseTalk::NotLocal) + 1);

const ConversationObject* said(HouseTalk talk) {
    return ConversationAssets::get(kTalkNames[static_cast<std::size_t>(talk)]);
}

bool isGuest() { return Network::isActive() && !Network::isHost(); }

/// A player without a house who already carries the tent is told to set it down, not given another.
HouseTalk noHouse() {
    const Inventory* pockets = Inventory::instance();
    const TownManager* town = TownManager::manage;
    if (pockets && town && !town->playerHouseStages.empty()) {
        const int tent = pockets->idOfKey(town->playerHouseStages.front());
        if (tent >= 0 && pockets->getAmountOfItemInAllSlots(tent) > 0) return HouseTalk::TentInPockets;
    }
    return HouseTalk::NoneYet;
}

} // namespace

const ConversationObject* HouseConversation::GetStartingConversation() {
    const TownManager* town = TownManager::manage;
    if (isGuest() || !town) return said(HouseTalk::NotLocal);
    const int stage = town->getCurrentHouseStage();
    // Stage 0 is the tent. A player with no house (-1) also gets the general opening, and
    // GetConversation tells that case apart.
    if (stage != 0) return said(HouseTalk::Opening);
    return said(town->checkIfHouseIsBeingUpgraded() ? HouseTalk::TentBeingUpgraded : HouseTalk::OpeningTent);
}

const ConversationObject* HouseConversation::GetConversation() {
    TownManager* town = TownManager::manage;
    if (isGuest() || !town) return said(HouseTalk::NotLocal);
    // Moving and building are tested before the stage, so no price is offered while either is
    // under way.
    if (town->checkIfHouseIsBeingMoved()) return said(HouseTalk::BeingMoved);
    if (town->checkIfHouseIsBeingUpgraded()) return said(HouseTalk::BeingUpgraded);
    const int stage = town->getCurrentHouseStage();
    if (stage == -1) return said(noHouse());
    // With four stages, stage 3 gives 3 + 1 >= 4 and is the last. Past this line a next stage
    // exists for getNextHouseCost to price.
    if (stage < 0 || stage + 1 >= static_cast<int>(town->playerHouseStages.size())) return said(HouseTalk::AtMax);
    const Inventory* pockets = Inventory::instance();
    const bool canPay = pockets && pockets->wallet >= town->getNextHouseCost();
    if (stage == 0) return said(canPay ? HouseTalk::UpgradeTent : HouseTalk::UpgradeTentNoMoney);
    return said(canPay ? HouseTalk::Upgrade : HouseTalk::UpgradeNoMoney);
}

} // namespace fm
