#pragma once
// DonateSwapConvo: the talk of a box that takes donations toward the town's debt. While the town owes
// money the box asks for a contribution; once the debt is paid it says it is not collecting.
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class ConversationObject;

class DonateSwapConvo : public Behaviour {
public:
    /// Conversation names: the box while the town owes money, and once it owes nothing.
    std::string acceptingDonationConvoSO = "DonationBoxAccepting", notAcceptingDonationsSO = "DonationBoxNotAccepting";
    FIELDS(acceptingDonationConvoSO, notAcceptingDonationsSO)

    /// What the box says when read.
    const ConversationObject* getConversation() const;
    /// The name of that conversation for a town debt.
    std::string conversationFor(int townDebt) const;
};

} // namespace fm
