#include "residents/ConversationManager.h"

#include "engine/core/Fault.h"

namespace fm {

bool ConversationManager::IsConversationActive() {
    notBuiltYet("tell whether a conversation with a resident runs");
    return false;
}

void ConversationManager::readSign(const std::string&) { notBuiltYet("read a conversation with the sign character"); }

} // namespace fm
