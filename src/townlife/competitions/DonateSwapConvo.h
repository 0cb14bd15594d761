#pragma once
// DonateSwapConvo: a donation or swap box's talk: what it asks for and what it gives in exchange.
// Until this part of the game is built, its operations only say so.
#include "engine/scene/Behaviour.h"

namespace fm {

class ConversationObject;

class DonateSwapConvo : public Behaviour {
public:
    /// What the box says when read.
    const ConversationObject* getConversation() const;
};

} // namespace fm
