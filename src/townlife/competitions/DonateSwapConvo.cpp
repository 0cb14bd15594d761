/*
 * Chooses one of two conversation names by whether the debt is above zero, reading the debt on
 * each call so that the answer follows it.
 */
#include "townlife/competitions/DonateSwapConvo.h"

#include "engine/scene/Registry.h"
#include "residents/conversation/ConversationAssets.h"
#include "town/TownManager.h"

namespace fm {

std::string DonateSwapConvo::conversationFor(int townDebt) const {
    return townDebt > 0 ? acceptingDonationConvoSO : notAcceptingDonationsSO;
}

const ConversationObject* DonateSwapConvo::getConversation() const {
    return ConversationAssets::get(conversationFor(TownManager::townDebt()));
}

REGISTER_BEHAVIOUR(DonateSwapConvo)

} // namespace fm
