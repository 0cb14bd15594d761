/*
 * Chooses the town hall's answer about deeds by testing guest, debt, available deeds and pocket
 * room in that order, so the first obstacle met is the one spoken.
 */
#include "residents/conversation/TownConversation.h"

#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "residents/conversation/ConversationAssets.h"
#include "town/TownManager.h"
#include "town/deeds/DeedManager.h"

namespace fm {

const ConversationObject* TownConversation::AskAboutDeeds() {
    const char* answer = noDeedsAvalible;
    if (Network::isActive() && !Network::isHost()) {
        answer = notALocalConvo;
    } else if (TownManager::townDebt() > 0) {
        answer = payOffTownDebtFirst;
    } else if (DeedManager::checkIfDeedsAvaliable()) {
        // Item 0 never stacks, so room for one of it is a free pocket.
        const Inventory* pockets = Inventory::instance();
        // A missing inventory is answered like full pockets.
        answer = pockets && pockets->checkIfItemCanFit(0, 1) ? openDeedConvo : noRoomForDeeds;
    }
    return ConversationAssets::get(answer);
}

} // namespace fm
