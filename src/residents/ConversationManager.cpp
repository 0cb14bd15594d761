#include "residents/ConversationManager.h"

#include "engine/core/Fault.h"

namespace fm {

bool ConversationManager::IsConversationActive() {
    notBuiltYet("tell whether a conversation with a resident runs");
    return false;
}

} // namespace fm
