#include "residents/conversation/ConversationGenerator.h"

#include "engine/core/Fault.h"

namespace fm {

const ConversationObject* ConversationGenerator::GetRandomGreeting(int) {
    notBuiltYet("draw a resident's greeting from the shared pools");
    return nullptr;
}

} // namespace fm
