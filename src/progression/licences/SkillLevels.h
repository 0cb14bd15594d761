#pragma once
// SkillLevels: what the licences and the player page read of the local player's skills: a skill's
// level, its experience toward the next level and what that level needs, and its name.
#include <string>

namespace fm {

class SkillLevels {
public:
    static constexpr int skillCount = 6;
    static int level(int skill);
    static int experience(int skill);
    static int experienceNeeded(int skill);
    /// The skill's English name ("Farming", "Foraging", ...), empty outside 0..5.
    static std::string name(int skill);
};

} // namespace fm
