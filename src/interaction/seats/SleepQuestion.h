#pragma once
// SleepQuestion: what a bed asks when the local player lies down in it, through the conversation window
// with the sign character. The answer yes runs the conversation's sleep action, which confirms sleep
// for the local player; no leaves them lying until they get up.
namespace fm {

class SleepQuestion {
public:
    /// Asks the local player, in the words that suit where the island is tonight.
    static void ask();
};

} // namespace fm
