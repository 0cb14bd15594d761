#pragma once
// MilestoneManager: the long-running milestones and their claimable rewards.
namespace fm {

class MilestoneManager {
public:
    static void updateMilestoneList(bool firstOpen);
    static bool milestoneClaimWindowOpen();
    static void closeMilestoneClaimWindow();
};

} // namespace fm
