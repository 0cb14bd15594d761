#pragma once

namespace fm {

/// The conversations between the local player and residents or signs. Its talking joins in its own
/// files; the camera asks whether one runs so that it can hand itself to the close-up.
class ConversationManager {
public:
    static bool IsConversationActive();
};

} // namespace fm
