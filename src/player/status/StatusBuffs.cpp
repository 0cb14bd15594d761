// Buffs: starting and stacking them, their once-a-second countdowns, the effects pushed to the player
// object or the host when one begins or ends, and clearing them all.
#include "engine/math/Maths.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "player/status/StoredFoodType.h"
#include "ui/hud/BuffIcon.h"

#include <algorithm>

#include <cmath>

namespace fm {

namespace {
int index(BuffType t) { return static_cast<int>(t); }
} // namespace

namespace status {
std::string timeText(int seconds) {
    const int minutes = math::roundHalfEven(static_cast<double>(seconds) / 60.0);
    if (minutes < 2) return seconds >= 60 ? "1m" : std::to_string(seconds) + "s";
    return std::to_string(minutes) + "m";
}

// The integer division comes first, so 20 is charged for each full hundred: 250 costs 2 * 20 = 40,
// and anything below 100 costs nothing.
int reviveCost(int amount) { return amount / 100 * 20; }
} // namespace status

// An empty slot and an out-of-range kind both read as level 0, so callers can test for a level
// above 0 without checking the slot first.
int StatusManager::getBuffLevel(BuffType buffType) const {
    const int i = index(buffType);
    if (i < 0 || i >= buffTypeCount || !currentBuffs[i]) return 0;
    return currentBuffs[i]->getLevel();
}

void StatusManager::showBuffLevel(BuffType buffType) {
    const int i = index(buffType);
    if (i < static_cast<int>(buffIcons.size()) && buffIcons[i]) buffIcons[i]->SetBuffLevel(getBuffLevel(buffType));
}

void StatusManager::addBuff(BuffType typeToAdd, int time, int level) {
    const int i = index(typeToAdd);
    if (i < 0 || i >= buffTypeCount) return;
    if (currentBuffs[i]) {
        // Stacking leaves the serial alone, so the countdown already running for this slot carries
        // on and no second one is started.
        currentBuffs[i]->stackBuff(time, level, typeToAdd == BuffType::fullBuff);
        showBuffLevel(typeToAdd);
    } else {
        // The fresh serial tells an older countdown, still waiting out its second, that this is
        // not the buff it was started for.
        currentBuffs[i] = Buff(time, level, nextBuffSerial_++);
        showBuffLevel(typeToAdd);
        startRoutine(buffCountdown(typeToAdd, currentBuffs[i]->serial), "buff");
    }
    // What is pushed to the player object or the host follows the buff as it now stands, so a weaker
    // food eaten over a stronger buff never lowers a defence or speed that its icon still shows.
    checkIfBuffNeedsCommand(typeToAdd, currentBuffs[i]->getLevel(), currentBuffs[i]->getTimeRemaining());
}

Routine StatusManager::buffCountdown(BuffType type, std::uint32_t serial) {
    const int i = index(type);
    BuffIcon* icon = i < static_cast<int>(buffIcons.size()) ? buffIcons[i].get() : nullptr;
    if (icon) icon->object().setActive(true);
    while (true) {
        if (!currentBuffs[i] || currentBuffs[i]->serial != serial) {
            // Cleared while waiting: the clearing has hidden the icon already, unless a new buff of the
            // kind has taken the slot, which keeps its own countdown and icon.
            if (!currentBuffs[i]) {
                CalculateActiveFoodToRegen();
                if (icon) icon->object().setActive(false);
            }
            co_return;
        }
        if (icon) icon->SetBuffTimeText(currentBuffs[i]->getTimeRemaining());
        co_await seconds(1);
        // The buff may have been cleared or replaced during the wait. Going back to the top lets
        // the check there decide whether the icon must be hidden or now belongs to a newer buff.
        if (!currentBuffs[i] || currentBuffs[i]->serial != serial) continue;
        if (currentBuffs[i]->takeTick()) {
            checkIfBuffNeedsCommand(type, 0, 0);
            currentBuffs[i].reset();
            // The total reads the wellrested slot, so it has to be worked out again after the
            // reset. The call made two lines up ran while the slot was still filled.
            CalculateActiveFoodToRegen();
            if (icon) icon->object().setActive(false);
            co_return;
        }
    }
}

// Level 0 means the buff has ended. Defence, run and swim are then put back to their neutral
// values, while healthRegen sends nothing at level 0. Without a local player those four kinds have
// nobody to be pushed to and are skipped.
void StatusManager::checkIfBuffNeedsCommand(BuffType buffType, int level, int timer) {
    CharMovement* me = localPlayer();
    switch (buffType) {
    case BuffType::healthRegen:
        if (level >= 1 && me) me->CmdSetHealthRegen(static_cast<float>(timer), level);
        break;
    case BuffType::defenceBuff:
        // A multiplier with 1 as neutral: level 2 gives 1 + 0.25 * 2 = 1.5. The run and swim buffs
        // below are additions with 0 as neutral, so level 2 gives 1.
        if (me) me->CmdSetDefenceBuff(level >= 1 ? 1 + 0.25f * static_cast<float>(level) : 1.0f);
        break;
    case BuffType::speedBuff:
        if (me) me->setRunBuff(level >= 1 ? 0.5f * static_cast<float>(level) : 0);
        break;
    case BuffType::swimBuff:
        if (me) me->setSwimBuff(level >= 1 ? 0.5f * static_cast<float>(level) : 0);
        break;
    case BuffType::wellrested:
        CalculateActiveFoodToRegen();
        break;
    default:
        break;
    }
}

// Empties the slot at once but does not stop the countdown routine, which finds the slot empty or
// refilled when it next wakes and ends itself.
void StatusManager::endBuff(BuffType type, bool sendCommand) {
    const int i = index(type);
    if (!currentBuffs[i]) return;
    currentBuffs[i].reset();
    if (i < static_cast<int>(buffIcons.size()) && buffIcons[i]) buffIcons[i]->object().setActive(false);
    if (sendCommand) checkIfBuffNeedsCommand(type, 0, 0);
}

// Being well rested survives this, so emptying the stomach does not cost it. Fainting removes it
// as well by calling ClearWellRested separately.
void StatusManager::clearBuffs() {
    for (int i = 0; i < buffTypeCount; ++i)
        if (static_cast<BuffType>(i) != BuffType::wellrested) endBuff(static_cast<BuffType>(i), true);
}

void StatusManager::ClearWellRested() {
    if (!currentBuffs[index(BuffType::wellrested)]) return;
    // No command is asked for because the recalculation that wellrested needs follows directly
    // below, once the slot is empty.
    endBuff(BuffType::wellrested, false);
    CalculateActiveFoodToRegen();
}

void StatusManager::BuffIconButtonsOn(bool isOn) {
    for (auto& icon : buffIcons)
        if (icon) icon->SetButtonOn(isOn);
    if (staminaTickIcon) staminaTickIcon->SetButtonOn(isOn);
    if (foodTickIcon) foodTickIcon->SetButtonOn(isOn);
    for (auto& slot : eatenFoods)
        if (slot) slot->SetButtonOn(isOn);
}

void StatusManager::setUpBuffIcons() {
    // The shorter list sets the limit: with 10 pictures and 12 icons the first 10 are set up. The
    // last loop still hides all 12, so no icon shows before its buff starts.
    const int n = static_cast<int>(std::min(buffIconsSprite.size(), buffIcons.size()));
    for (int k = 0; k < n; ++k) {
        if (!buffIcons[k]) continue;
        const std::string name = k < static_cast<int>(buffNames.size()) ? buffNames[k] : std::string();
        const std::string desc = k < static_cast<int>(buffDescs.size()) ? buffDescs[k] : std::string();
        buffIcons[k]->SetUpBuffIcon(buffIconsSprite[k], name, desc);
    }
    for (auto& icon : buffIcons)
        if (icon) icon->object().setActive(false);
}

} // namespace fm
