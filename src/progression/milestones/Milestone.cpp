/*
 * Works out what a milestone's counter means against its ladder: whether a level can be claimed,
 * how full the bar is and how the figures read. `currentLevel` counts claimed levels and so also
 * indexes the next threshold.
 */
#include "progression/milestones/Milestone.h"

#include "engine/math/Maths.h"
#include "trade/crafting/FillRecipeSlot.h"

#include <algorithm>
#include <limits>

namespace fm {

void Milestone::addPoints(int add) {
    // A lifetime count only grows; it stops at the largest number rather than wrapping.
    const long long sum = static_cast<long long>(points) + std::max(add, 0);
    points = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

// Points are not used up by a claim. On the default ladder, 60 points can claim level 0 (10) and
// then level 1 (50), but not level 2 (250).
bool Milestone::checkIfLevelUpAvaliable() const {
    return !pointsPerLevel.empty() && currentLevel >= 0 && currentLevel < static_cast<int>(pointsPerLevel.size()) &&
           points >= pointsPerLevel[currentLevel];
}

int Milestone::getRequiredPointsForLevelUp() const {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(pointsPerLevel.size())) return 0;
    return pointsPerLevel[currentLevel];
}

float Milestone::getCurrentLevelFill() const {
    if (isComplete()) return 1;
    const int next = getRequiredPointsForLevelUp();
    // Also keeps a zero threshold out of the division below.
    if (next <= 0) return 1;
    return std::clamp(static_cast<float>(points) / static_cast<float>(next), 0.0f, 1.0f);
}

std::string Milestone::shown(long long number) const {
    std::string out;
    if (!milestonePreffix.empty()) out = milestonePreffix + " ";
    if (milestoneSuffix == "m") {
        // Distances switch to kilometres for both figures once the points pass 1000.
        if (points > 1000) return out + FillRecipeSlot::grouped(math::roundHalfEven(number / 1000.0)) + " km";
        return out + FillRecipeSlot::grouped(number) + " m";
    }
    out += FillRecipeSlot::grouped(number);
    if (!milestoneSuffix.empty()) out += " " + milestoneSuffix;
    return out;
}

std::string Milestone::getPoints() const { return shown(points); }

std::string Milestone::getNextRequiredPointString() const { return shown(getRequiredPointsForLevelUp()); }

} // namespace fm
