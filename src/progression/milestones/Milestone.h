#pragma once
// Milestone: a lifetime counter of one kind of reported action with a ladder of cumulative
// thresholds. Each threshold passed is a level the player can claim for permit points.
#include "engine/core/Fields.h"

#include <string>
#include <vector>

namespace fm {

struct Milestone {
    int myTaskType = 0;
    std::vector<int> pointsPerLevel{10, 50, 250, 1000};
    int rewardPerLevel = 100;
    int points = 0;
    int currentLevel = 0;
    std::string milestonePreffix, milestoneSuffix;
    FIELDS(myTaskType, pointsPerLevel, rewardPerLevel, points, currentLevel, milestonePreffix, milestoneSuffix)

    Milestone() = default;
    explicit Milestone(int kind) : myTaskType(kind) {}

    void addPoints(int add);
    int getPointsInt() const { return points; }
    void levelUp() { ++currentLevel; }
    int getRewardAmount() const { return rewardPerLevel; }
    void changeAmountPerLevel(std::vector<int> thresholds) { pointsPerLevel = std::move(thresholds); }
    void changeRewardAmount(int reward) { rewardPerLevel = reward; }
    void setPreffix(std::string prefix) { milestonePreffix = std::move(prefix); }
    void setSuffix(std::string suffix) { milestoneSuffix = std::move(suffix); }

    bool checkIfLevelUpAvaliable() const;
    bool isComplete() const { return currentLevel >= static_cast<int>(pointsPerLevel.size()); }
    /// The next threshold; 0 once every level is claimed.
    int getRequiredPointsForLevelUp() const;
    /// 1 when complete, else points over the next threshold, within 0..1.
    float getCurrentLevelFill() const;
    /// The points and the next threshold as shown: prefix, grouped digits, suffix (metres become km).
    std::string getPoints() const;
    std::string getNextRequiredPointString() const;

private:
    std::string shown(long long number) const;
};

} // namespace fm
