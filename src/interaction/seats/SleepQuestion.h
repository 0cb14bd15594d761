#pragma once
// SleepQuestion: what a bed asks when the local player lies down in it. The answer yes confirms sleep
// for the local player; no leaves them lying until they get up.
#include <string>

namespace fm {

class SleepQuestion {
public:
    /// The authored conversation the bed reads with the sign character.
    static constexpr const char* conversationName = "BedAsksToSleep";
    /// Asks the local player through the conversation window.
    static void ask();
    /// The answer yes, from the conversation's sleep action.
    static void confirmed();
};

} // namespace fm
