#pragma once
#include <string>

namespace fm {

/// The conversations between the local player and residents or signs. Its talking joins in its own
/// files; the camera asks whether one runs so that it can hand itself to the close-up.
class ConversationManager {
public:
    static bool IsConversationActive();
    /// Reads an authored conversation with the sign character (beds, machines and prompts speak so).
    static void readSign(const std::string& conversationName);
};

} // namespace fm
