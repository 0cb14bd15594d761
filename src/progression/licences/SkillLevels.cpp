#include "progression/licences/SkillLevels.h"

#include "player/skills/CharLevelManager.h"

namespace fm {

namespace {
bool valid(int skill) { return skill >= 0 && skill < SkillLevels::skillCount; }
} // namespace

int SkillLevels::level(int skill) {
    return valid(skill) ? CharLevelManager::currentLevels[static_cast<std::size_t>(skill)] : 0;
}

int SkillLevels::experience(int skill) {
    return valid(skill) ? CharLevelManager::currentXp[static_cast<std::size_t>(skill)] : 0;
}

int SkillLevels::experienceNeeded(int skill) { return CharLevelManager::getLevelRequiredXP(skill); }

std::string SkillLevels::name(int skill) {
    static const char* const names[skillCount] = {"Farming", "Foraging",     "Mining",
                                                  "Fishing", "Bug Catching", "Hunting"};
    return valid(skill) ? names[skill] : std::string();
}

} // namespace fm
