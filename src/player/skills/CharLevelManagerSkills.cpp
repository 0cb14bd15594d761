// Skill experience, levels and the stamina a tool use costs. Experience earned during the day waits
// in today's experience and reaches the levels only at night, so levels (and the costs that follow
// them) never change in the middle of a day.
#include "player/skills/CharLevelManager.h"

#include "player/status/StatusManager.h"
#include "save/SaveRecords.h"

#include <algorithm>
#include <climits>

namespace fm {

std::array<int, CharLevelManager::skillCount> CharLevelManager::todaysXp{}, CharLevelManager::currentXp{},
    CharLevelManager::currentLevels{};

namespace {

/// The buff that multiplies experience.
constexpr int kXpBuff = 10;

bool validSkill(int skill) { return skill >= 0 && skill < CharLevelManager::skillCount; }

std::size_t at(int skill) { return static_cast<std::size_t>(skill); }

/// Adds without passing the int range: a day of a maxed buff never wraps to negative experience.
int addClamped(int a, long long b) { return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX)); }

struct StaminaRule {
    float base, floor;
};
/// Farming, foraging, mining; fishing and bug catching; hunting.
constexpr StaminaRule kStaminaRules[CharLevelManager::skillCount] = {{7, 4.5f},  {7, 4.5f},  {7, 4.5f},
                                                                     {12.5f, 7}, {12.5f, 7}, {7, 4}};

void copySix(std::array<int, CharLevelManager::skillCount>& into, const std::vector<std::int32_t>& from) {
    // A stored array of another length (a damaged or foreign record) fills what it can; the manager
    // always keeps one entry per skill.
    const std::size_t n = std::min(from.size(), into.size());
    for (std::size_t i = 0; i < n; ++i) into[i] = from[i];
}

} // namespace

void CharLevelManager::addXp(SkillTypes skillToAddTo, int xpAmount) {
    const int skill = static_cast<int>(skillToAddTo);
    if (!validSkill(skill)) return;
    const int buff = StatusManager::manage ? StatusManager::manage->getBuffLevel(kXpBuff) : 0;
    todaysXp[at(skill)] = addClamped(todaysXp[at(skill)], static_cast<long long>(xpAmount) * (buff + 1));
}

int CharLevelManager::getLevelNo(SkillTypes skillToCheckLevel) {
    const int skill = static_cast<int>(skillToCheckLevel);
    return validSkill(skill) ? currentLevels[at(skill)] : 0;
}

int CharLevelManager::getLevelRequiredXP(int skillId) {
    if (!validSkill(skillId)) return 25;
    return static_cast<int>(std::min<long long>(5LL * currentLevels[at(skillId)] + 25, INT_MAX));
}

bool CharLevelManager::checkIfLeveledUp(int skillId) {
    return validSkill(skillId) && currentXp[at(skillId)] >= getLevelRequiredXP(skillId);
}

int CharLevelManager::clampXPForLevel(int skillId, int xP) { return std::clamp(xP, 0, getLevelRequiredXP(skillId)); }

float CharLevelManager::ClampToMinimumStamina(float max, float min, float skillLevel) {
    const float cost = skillLevel * -0.08f + max;
    return cost < min ? min : std::min(cost, max);
}

float CharLevelManager::getStaminaCost(int skillId) {
    if (skillId < 0 || !validSkill(skillId)) return noSkillStaminaCost;
    const StaminaRule& rule = kStaminaRules[at(skillId)];
    return ClampToMinimumStamina(rule.base, rule.floor, static_cast<float>(currentLevels[at(skillId)]));
}

std::vector<int> CharLevelManager::creditTodaysXp(int skillId) {
    std::vector<int> levels;
    if (!validSkill(skillId)) return levels;
    const std::size_t s = at(skillId);
    currentXp[s] = addClamped(currentXp[s], todaysXp[s]);
    todaysXp[s] = 0;
    while (checkIfLeveledUp(skillId)) {
        todaysXp[s] = currentXp[s] - getLevelRequiredXP(skillId);
        currentXp[s] = 0;
        currentLevels[s] = addClamped(currentLevels[s], 1);
        levels.push_back(currentLevels[s]);
        currentXp[s] = todaysXp[s];
        todaysXp[s] = 0;
    }
    return levels;
}

void CharLevelManager::saveLevels(LevelSave& record) {
    record.todaysXp = std::vector<std::int32_t>(todaysXp.begin(), todaysXp.end());
    record.currentXp.assign(currentXp.begin(), currentXp.end());
    record.currentLevels.assign(currentLevels.begin(), currentLevels.end());
}

void CharLevelManager::loadLevels(const LevelSave& record) {
    copySix(currentXp, record.currentXp);
    copySix(currentLevels, record.currentLevels);
    // Records of older versions hold no today's experience; what was earned this session stays.
    if (record.todaysXp) copySix(todaysXp, *record.todaysXp);
    for (int& level : currentLevels) level = std::max(level, 0);
    for (int& xp : currentXp) xp = std::max(xp, 0);
}

void CharLevelManager::resetSkills() {
    todaysXp.fill(0);
    currentXp.fill(0);
    currentLevels.fill(0);
    itemTally.clear();
    todaysMoneyTotal = 0;
}

} // namespace fm
