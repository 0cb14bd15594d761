#pragma once
// CameraWonderOnMenu: the view behind the title menu. The viewer drifts slowly over the generated
// island a few units above the ground, fades to black in the last two seconds of every 25 and jumps
// to another random spot. It starts once the title island is ready (finishLoading) and stops, with the
// interface put back for play, when it is disabled: by a new game, a loaded slot or a join.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "ui/fades/FadeBlackness.h"

namespace fm {

class CameraWonderOnMenu : public Behaviour {
public:
    /// The title wander of the scene, set at creation.
    static CameraWonderOnMenu* wonder;

    Ref<FadeBlackness> fadeAnimator;
    /// The quick-slot bar, hidden while the title shows (optional).
    Ref<Object> quickSlotToHide;
    /// The title menu.
    Ref<Object> menuToHide;
    float showingHeight = 10;
    float camPosTimer = 0;
    float camPosMax = 25;
    FIELDS(fadeAnimator, quickSlotToHide, menuToHide, showingHeight, camPosTimer, camPosMax)

    /// The drift direction: one unit a second along each non-zero axis.
    int dirToFloatX = 0, dirToFloatY = 0;

    /// Shows the title menu and starts the drift.
    void finishLoading();
    void stopWonder();
    bool wandering() const { return running_; }
    /// One frame of drift (the routine's body, and what tests step).
    void drift(float frameSeconds);
    /// Draws a drift direction that is never (0, 0) and never positive on either axis.
    static ivec2 drawDirection();

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Routine cameraWonder();
    Routine cameraStop();
    float groundUnder(vec3 at) const;
    void setBlack(bool black);
    void jumpToNewSpot();
    bool running_ = false;
};

} // namespace fm
