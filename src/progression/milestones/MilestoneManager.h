#pragma once
// MilestoneManager: the long-running milestones and their claimable rewards.
namespace fm {

class MilestoneManager {
public:
    static void updateMilestoneList(bool firstOpen);
    static bool milestoneClaimWindowOpen();
    static void closeMilestoneClaimWindow();
    /// Counts a dug-up treasure (and its encyclopaedia entry unless -1), a buried item, an object's harvest.
    static void digUpTreasure(int itemId);
    static void buryItem(int itemId);
    static void harvest(int tileObjectGiving);
    /// The points a milestone has earned so far.
    static int getMilestonePointsInt(int milestone);
};

} // namespace fm
