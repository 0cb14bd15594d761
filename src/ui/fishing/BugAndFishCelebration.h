#pragma once
// BugAndFishCelebration: the local player's moment after landing a fish or netting a bug. The camera
// closes in, a cream card slides up and "I caught a …!" ticks in letter by letter to a bright jingle;
// a sparkling catch's reward is shown and given. Use, interact or cancel dismisses it, and the catch
// goes into the pockets; a catch that will not fit is handed to the sign, which offers to try again
// or to let it go. Published in `bugAndFishCel`; the rest of the game reads `celebrationWindowOpen`
// (the character stands still, the quick bar stays hidden, the face keeps smiling).
#include "engine/core/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/windows/WindowAnimator.h"

#include <string>

namespace fm {

class BugAndFishCelebration : public Behaviour {
public:
    static BugAndFishCelebration* bugAndFishCel;
    /// Seconds before the card shows, before the caption starts, and letters between two ticks.
    static constexpr float zoomWait = 0.25f, cardWait = 0.15f, captionWait = 0.25f;
    static constexpr int lettersPerTick = 3;

    Ref<Object> celebrationWindow;
    Ref<Text> celebrationText;
    /// Named sound of the opening jingle.
    std::string celebrationSound = "catchJingle";
    /// The sign's talk for a catch that will not fit.
    std::string inventoryFullConvo = "CatchWontFit";
    Ref<WindowAnimator> myAnim;
    Ref<Object> compPointsShown;
    Ref<Text> compPointText;
    Ref<Object> sparklingRewardWindow;
    Ref<UiImage> sparklingRewardIcon;
    FIELDS(celebrationWindow, celebrationText, celebrationSound, inventoryFullConvo, myAnim, compPointsShown,
           compPointText, sparklingRewardWindow, sparklingRewardIcon)

    bool celebrationWindowOpen = false;
    int currentSparklingReward = -1;
    /// The item being celebrated, -1 none.
    int showingItem = -1;

    static bool isOpen() { return bugAndFishCel && bugAndFishCel->celebrationWindowOpen; }
    void openWindow(int invItem);
    void openCompPoints(float showPoints);
    void closeWindow();
    void AddSparklingReward(int itemId) { currentSparklingReward = itemId; }
    /// The caption for a caught item's name.
    static std::string captionFor(const std::string& itemName);
    /// "+12.5pts": the points in general format.
    static std::string pointsText(float points);

    void onCreate() override;
    void onDestroy() override;

private:
    Routine whileOpen(int itemId);
    Routine lettersAppear();
    Routine closeWithMask();
    Routine handOver(int itemId);
    void giveSparklingReward();
    bool closing_ = false;
};

} // namespace fm
