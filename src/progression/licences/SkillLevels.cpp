/*
 * Answers questions about a skill by its index, using one range check to turn bad indexes into a
 * neutral result.
 */
#include "progression/licences/SkillLevels.h"

#include "engine/core/Fault.h"

namespace fm {

namespace {
bool valid(int skill) { return skill >= 0 && skill < SkillLevels::skillCount; }
} // namespace

int SkillLevels::level(int skill) {
    if (!valid(skill)) return 0;
    notBuiltYet("skill levels");
    return 0;
}

int SkillLevels::experience(int skill) {
    if (!valid(skill)) return 0;
    notBuiltYet("skill experience");
    return 0;
}

// Level 3 would give 5 * 3 + 25 = 40. An invalid index reads as level 0, so it gives 25, not 0.
int SkillLevels::experienceNeeded(int skill) { return 5 * level(skill) + 25; }

std::string SkillLevels::name(int skill) {
    static const char* const names[skillCount] = {"Farming", "Foraging",     "Mining",
                                                  "Fishing", "Bug Catching", "Hunting"};
    return valid(skill) ? names[skill] : std::string();
}

} // namespace fm
