/*
 * Prices a licence's next level, tests it against the gating skill and the permit points, and adds
 * it. Prices and caps are worked out afresh on each call, so a risen skill counts at once. A
 * purchase ends in LicenceManager's rules, which may make further licences available.
 */
#include "progression/licences/Licence.h"

#include "input/phone/TransLoader.h"
#include "progression/licences/LicenceManager.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/licences/SkillLevels.h"

#include <algorithm>

namespace fm {

int Licence::priceAtLevel(int heldLevel) const {
    // Cost 250 with multiplier 2 gives 250, 1000 and 3000 for the first three levels: the factors
    // are 1, 2 and 4.
    int factor = std::min(heldLevel * levelCostMuliplier, 100);
    if (factor < 2) factor = 1;
    return levelCost * (heldLevel + 1) * factor;
}

int Licence::getNextLevelPrice() const { return priceAtLevel(currentLevel); }

bool Licence::canAffordNextLevel() const {
    if (unlockedWithLevel && SkillLevels::level(unlockedBySkill) < currentLevel * unlockedEveryLevel) return false;
    return PermitPointsManager::checkIfCanAfford(getNextLevelPrice());
}

void Licence::buyNextLevel(bool bFree) {
    // The price depends on currentLevel, so the points must go before the level rises.
    if (!bFree) PermitPointsManager::spendPoints(getNextLevelPrice());
    ++currentLevel;
    if (LicenceManager::manage) LicenceManager::manage->checkForUnlocksOnLevelUp(this, false);
}

int Licence::maxLevelForSkill(int skillLevel) const {
    if (!unlockedWithLevel || maxLevel <= 0) return maxLevel;
    int reachable = 0;
    for (int n = 1; n <= maxLevel; ++n) {
        // Level n needs skill (n - 1) x step: with step 10, skill 12 reaches level 2, while level
        // 3 needs 20.
        if (skillLevel < (n - 1) * unlockedEveryLevel) break;
        reachable = n;
    }
    return reachable;
}

int Licence::getCurrentMaxLevel() const {
    return maxLevelForSkill(unlockedWithLevel ? SkillLevels::level(unlockedBySkill) : 0);
}

std::string Licence::getConnectedSkillName() const {
    return TransLoaderHalper::ToTrans(SkillLevels::name(unlockedBySkill));
}

} // namespace fm
