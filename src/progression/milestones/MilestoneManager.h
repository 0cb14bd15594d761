#pragma once
// MilestoneManager: one lifetime milestone per kind of reported action. Every task report adds to the
// milestone of its kind; when a threshold is passed a small notice flies in on the HUD, dots mark the
// journal, and on the journal's milestone page the player claims the level for permit points.
// Milestones belong to the local player and are saved with the licences. Published in `manage`.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/milestones/Milestone.h"

#include <string>
#include <vector>

namespace fm {

class MilestoneButton;
class NewMilestoneNotification;

class MilestoneManager : public Behaviour {
public:
    static MilestoneManager* manage;
    /// Seconds between a claim and its reward.
    static constexpr float rewardDelay = 1.5f;
    static constexpr int kindCount = 102;

    // --- Authored: the journal's page area, the HUD area for the notice, and the dots' hosts.
    Ref<Object> pageParent, hudParent;
    std::vector<Ref<Object>> notificationHosts;
    FIELDS(pageParent, hudParent, notificationHosts)

    std::vector<Milestone> milestones;
    std::vector<MilestoneButton*> milestoneButtons;
    // The page and its claim view, made when the manager starts.
    Ref<Object> page, buttonWindow, milestoneClaimScreen, contentWindow, redeemButton, objectShineOnFull, emptyHint;
    Ref<Text> title, description, fillText, rewardButtonText;
    Ref<UiImage> milestonIcon, fill;
    std::vector<Ref<Object>> notifications;
    NewMilestoneNotification* newMilestoneNotification = nullptr;
    int lookingAt = -1;
    bool claimScreenOpen = false;
    bool pageOpen = false;

    // --- The journal's calls.
    static void updateMilestoneList(bool firstOpen);
    static bool milestoneClaimWindowOpen();
    static void closeMilestoneClaimWindow();
    static void openMilestonePage();
    static void closeMilestonePage();
    /// The host's calls about this player's finds and harvests.
    static void digUpTreasure(int itemId);
    static void buryItem(int itemId);
    static void harvest(int tileObjectGiving);
    /// The points a milestone has earned so far (0 before the manager exists).
    static int getMilestonePointsInt(int milestone);

    void doATaskAndCountToMilestone(int type, int addAmount);
    void refreshMilestoneAmounts();
    /// Saved milestones replace the list by index; the table then applies again.
    void restore(const std::vector<Milestone>& saved);
    void updateAfterSave() { refreshMilestoneAmounts(); }
    void refreshList(bool firstOpen);
    void fillMilestonDescription(int kind);
    void fillUnknowMilestoneDescription();
    void openMilestoneClaimWindow();
    void pressRedeemButton();
    void checkIfNeedNotification();
    static std::string getMilestoneName(int kind);
    static std::string getMilestoneDescription(int kind);
    /// The picture of a kind of task ("icon:N" or an item key), shared with the daily tasks.
    static std::string taskPicture(int kind);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void buildPage();
    void buildNotification();
    Routine waitToNotify(int kind);
};

/// One square of the milestone page.
class MilestoneButton : public Behaviour {
public:
    int myMilestone = -1;
    Ref<Text> titleText;
    Ref<UiImage> taskIcon, backing, milestoneShine;
    static constexpr float shineWait = 1;

    static MilestoneButton* make(Object* parent, int kind);
    void fillButton(const Milestone& m);
    void pressButton();
    void onEnable() override;
    void onDisable() override;

private:
    bool shining_ = false;
    Routine shine();
};

/// The notice that flies in on the HUD when a milestone level can be claimed.
class NewMilestoneNotification : public Behaviour {
public:
    Ref<UiImage> icon;
    bool playingIcon = false;

    void setIconAndPlayAnimation(int milestoneNo);
    void onDisable() override { playingIcon = false; }

private:
    Routine play();
};

} // namespace fm
