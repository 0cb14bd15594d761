/*
 * Plays three scale motions as named routines, all run by the same `animate` loop with a different
 * scale function and length. Starting one stops the others first, so two motions never write the
 * object's scale in the same frame. While `playingPressAnimation` is set, hover and roll-out calls
 * are ignored and the press keeps the scale to itself.
 */
#include "ui/windows/ButtonAnimation.h"

#include "engine/core/Time.h"
#include "engine/math/Vec.h"
#include "engine/scene/Registry.h"
#include "ui/looks/UIAnimationManager.h"

#include <algorithm>

namespace fm {

namespace {
constexpr const char* kHover = "HoverAnimation";
constexpr const char* kRollOut = "RolloutAnimation";
constexpr const char* kPress = "PressAnimation";

/// The look's curve, or a straight line before the look exists.
float curve(UiCurve UIAnimationManager::*which, float t) {
    const UIAnimationManager* looks = UIAnimationManager::manage;
    return looks ? (looks->*which).evaluate(t) : t;
}
} // namespace

// For a curve running from 0 to 1, hover goes from 1 to 1.1, roll-out from 1.1 back to 1, and
// press from 0.85 up to 1. Hover therefore ends where roll-out begins.
float ButtonAnimation::hoverScale(float t) { return 1 + 0.1f * curve(&UIAnimationManager::buttonHoverCurve, t); }
float ButtonAnimation::rollOutScale(float t) { return 1.1f - 0.1f * curve(&UIAnimationManager::buttonRollOutCurve, t); }
float ButtonAnimation::pressScale(float t) { return 0.85f + 0.15f * curve(&UIAnimationManager::buttonPressCurve, t); }

void ButtonAnimation::stopAll() {
    stopRoutines(kHover);
    stopRoutines(kRollOut);
    stopRoutines(kPress);
}

void ButtonAnimation::setScale(float s) { object().setLocalScale(vec3(s, s, 1)); }

void ButtonAnimation::hoverOver() {
    if (hovering || playingPressAnimation) return;
    hovering = true;
    stopAll();
    if (isActiveAndEnabled()) startRoutine(animate(0.35f, &hoverScale, false), kHover);
}

void ButtonAnimation::rollOut() {
    if (!hovering || playingPressAnimation) return;
    stopAll();
    if (isActiveAndEnabled()) startRoutine(animate(0.35f, &rollOutScale, false), kRollOut);
    hovering = false;
}

void ButtonAnimation::press() {
    // A press is not held back by the flag, so a second one cuts the first short and begins again
    // from the dip.
    stopAll();
    if (!isActiveAndEnabled()) return;
    playingPressAnimation = true;
    startRoutine(animate(0.25f, &pressScale, true), kPress);
}

void ButtonAnimation::onDisable() { setScale(1); }

Routine ButtonAnimation::animate(float duration, float (*scaleAt)(float), bool endsPress) {
    for (float timer = 0; timer <= duration;) {
        timer += Time::delta();
        // The last pass overshoots the duration, and the clamp turns it into exactly t = 1, so the
        // motion finishes on its end value whatever the frame rate.
        setScale(scaleAt(std::clamp(timer / duration, 0.0f, 1.0f)));
        co_await nextFrame();
    }
    if (endsPress) playingPressAnimation = false;
}

REGISTER_BEHAVIOUR(ButtonAnimation)

} // namespace fm
