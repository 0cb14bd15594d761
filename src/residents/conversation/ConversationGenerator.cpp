#include "residents/conversation/ConversationGenerator.h"

#include "residents/NPCDetails.h"

namespace fm {

const ConversationObject* ConversationGenerator::GetRandomGreeting(int npcNo) {
    // The shared pools by weather, hour and event, with their chat, job and hang-out options, come
    // with the residents' talk; until then a resident greets by friendship from its own lists.
    const NPCDetails* d = NPCDetails::get(npcNo);
    return d ? d->GetRandomGreeting(npcNo) : nullptr;
}

} // namespace fm
