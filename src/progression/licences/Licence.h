#pragma once
// Licence: one of the local player's licences, a plain saved record. A licence has levels 1 to
// `maxLevel`, each bought with permit points at a price that grows with the level; five kinds are tied
// to a skill, whose level then caps the levels that can be held.
#include "engine/core/Fields.h"
#include "items/catalogue/InventoryItem.h"

#include <string>

namespace fm {

/// The licence kinds, as items name them; each value indexes every licence array. Saved as numbers.
using LicenceTypes = InventoryItem::Licence;
inline constexpr int licenceTypeCount = 24;

struct Licence {
    LicenceTypes type = LicenceTypes::None;
    int maxLevel = 3;
    int currentLevel = 0;
    int levelCostMuliplier = 2;
    int levelCost = 250;
    bool isUnlocked = false;
    bool unlockedWithLevel = false;
    /// The gating skill, a skill number (farming 0 .. hunting 5).
    int unlockedBySkill = 0;
    int unlockedEveryLevel = 3;
    bool hasBeenSeenBefore = false;
    int sortingNumber = 0;
    FIELDS(type, maxLevel, currentLevel, levelCostMuliplier, levelCost, isUnlocked, unlockedWithLevel, unlockedBySkill,
           unlockedEveryLevel, hasBeenSeenBefore, sortingNumber)

    Licence() = default;
    explicit Licence(LicenceTypes kind) : type(kind) {}

    /// The price of the next level: cost x (L + 1) x F, F = L x multiplier capped at 100, at least 1.
    int getNextLevelPrice() const;
    /// The price of the next level when `heldLevel` levels are held.
    int priceAtLevel(int heldLevel) const;
    /// The gating skill allows the next level and the permit points cover it.
    bool canAffordNextLevel() const;
    /// Spends the price unless free, adds a level and runs the licence rules. Checks nothing itself.
    void buyNextLevel(bool bFree);
    /// The highest level that may be held now (capped by the gating skill).
    int getCurrentMaxLevel() const;
    /// `getCurrentMaxLevel` for a given skill level.
    int maxLevelForSkill(int skillLevel) const;

    int getCurrentLevel() const { return currentLevel; }
    int getMaxLevel() const { return maxLevel; }
    bool isLevelAvaliable() const { return currentLevel < maxLevel; }
    bool hasALevelOneOrHigher() const { return currentLevel > 0; }
    bool isMaxLevelAndCompleted() const { return currentLevel == maxLevel; }
    bool isConnectedWithSkillLevel() const { return unlockedWithLevel; }
    int getConnectedSkillId() const { return unlockedBySkill; }
    /// The gating skill's name in the player's language ("Foraging").
    std::string getConnectedSkillName() const;

    void setLevelCost(int newLevelCost, int newMultiplyer) {
        levelCost = newLevelCost;
        levelCostMuliplier = newMultiplyer;
    }
    void connectToSkillLevel(int connectedType, int levelsUpEvery) {
        unlockedBySkill = connectedType;
        unlockedEveryLevel = levelsUpEvery;
        isUnlocked = true;
        unlockedWithLevel = true;
    }
};

} // namespace fm
