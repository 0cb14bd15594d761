#pragma once
// Buffs: timed effects on the local player, one of each kind at most, with a level and the seconds
// left. Food gives most of them; sitting, poison and sleeping at home give others. The rules that do
// not need the game (stacking, ticking, the time text) live here so they can be checked alone.
#include <cstdint>
#include <string>

namespace fm {

enum class BuffType : int {
    healthRegen = 0,
    staminaRegen = 1,
    fullBuff = 2,
    miningBuff = 3,
    loggingBuff = 4,
    huntingBuff = 5,
    farmingBuff = 6,
    fishingBuff = 7,
    defenceBuff = 8,
    speedBuff = 9,
    xPBuff = 10,
    sickness = 11,
    swimBuff = 12,
    sitting = 13,
    sleepless = 14,
    wellrested = 15,
    diligent = 16,
    charged = 17,
    healthTickSpeedIncrease = 18,
};
inline constexpr int buffTypeCount = 19;

/// One active buff.
struct Buff {
    int timer = 0;
    int currentLevel = 1;
    /// Tells one buff of a kind from the next, so a countdown never runs on a buff it did not start.
    std::uint32_t serial = 0;

    Buff(int seconds, int level, std::uint32_t serialNo = 0) : timer(seconds), currentLevel(level), serial(serialNo) {}

    /// A longer time extends the buff; a higher level raises it, any level replaces it when overriding.
    void stackBuff(int newSeconds, int newLevel, bool overrideLevel) {
        if (newSeconds > timer) timer = newSeconds;
        if (overrideLevel || newLevel > currentLevel) currentLevel = newLevel;
    }
    /// One second less; true when the buff has now run out.
    bool takeTick() { return --timer < 0; }
    int getTimeRemaining() const { return timer; }
    int getLevel() const { return currentLevel; }
};

namespace status {
/// The short time text of buffs and food slots: "45s" below a minute, "1m" up to 89 seconds,
/// whole minutes (rounded half to even) from there on.
std::string timeText(int seconds);
/// What fainting and self-revival cost: 20 for every whole 100.
int reviveCost(int amount);
} // namespace status

} // namespace fm
