#pragma once
// CharLevelManager: the local player's six skills, their experience and levels.
namespace fm {

class CharLevelManager {
public:
    /// Stamina one use of a tool of this skill costs (skill index 0 farming .. 5 hunting).
    static float getStaminaCost(int skill);
    static bool unlockWindowOpen();
    static void closeUnlockScreen();
};

} // namespace fm
