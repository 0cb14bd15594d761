#pragma once
// WindowAnimator: how every window of the game opens and closes. A window with a mask grows out of a
// point: the mask widens over a cover colour while the window bobs up, past its place and back, then
// the cover fades and the contents show. A window without a mask pops from three quarters of its size
// along the shared opening curve. The same behaviour shrinks a window back into its mask when it
// closes, bounces its contents when something is hit, and fades in a soft border behind it.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiImage.h"

namespace fm {

class WindowAnimator : public Behaviour {
public:
    Ref<UiImage> blurBorder;
    Ref<UiRect> mask;
    Ref<UiImage> maskChild;
    Ref<Object> contents;
    bool playOpenAndCloseSound = false;
    glm::vec4 fadedChildColor{1, 1, 1, 0};
    float openDelay = 0;
    bool doubleSpeed = false, halfSpeed = false, dontChangeLocalPos = false;
    FIELDS(blurBorder, mask, maskChild, contents, playOpenAndCloseSound, fadedChildColor, openDelay, doubleSpeed,
           halfSpeed, dontChangeLocalPos)

    glm::vec4 maskChildColor{1};
    vec2 transformStartingPos{0};
    Ref<UiRect> myTrans;

    /// Seconds the mask takes to grow, after the speed flags.
    float growSeconds() const;
    /// The window's height above its rest position while the mask grows, at t in 0..1.
    static float bobOffset(float t);

    void openAgain();
    /// Restarts a running opening from the beginning; nothing on an inactive window.
    void refreshAnimation();
    /// The closing animation, ending with the window's object inactive; `speedMod` divides its times.
    Routine closeWithMask(float speedMod);
    /// Bounces the contents; nothing unless the window's object is active itself.
    void bounceOnDamage();
    /// Makes `newPos` the window's rest position and returns the previous one.
    vec2 moveWindowAndReturnOriginalPos(vec2 newPos);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    Routine AnimateOpen();
    Routine openMasked();
    Routine openScaled();
    Routine blurBackground();
    Routine statBounceOnDamage();
    void scaleMask(float scale);
    void setCoverColour(glm::vec4 colour);
    void setAnchored(vec2 p);
    void learnRest();
    RoutineHandle opening_;
    bool restKnown_ = false;
    glm::vec4 borderColour_{1};
    vec2 contentsRest_{0};
};

} // namespace fm
