#include "townlife/competitions/DonateSwapConvo.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

const ConversationObject* DonateSwapConvo::getConversation() const {
    notBuiltYet("the donation box's talk");
    return nullptr;
}

REGISTER_BEHAVIOUR(DonateSwapConvo)

} // namespace fm
