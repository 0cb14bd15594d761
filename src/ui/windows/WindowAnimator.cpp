/*
 * Runs a window's opening, closing, background blur and damage bounce as routines that advance
 * once a frame. Enabling starts the opening, which goes one of two ways: with mask, cover and
 * contents all set, the mask grows while the window bobs and the cover then fades; otherwise the
 * whole object pops up in scale. Positions and colours are worked out from stored resting values,
 * not from the current ones, so a replay does not build on a half-finished motion. Moving the
 * window replaces its resting position, which the next masked opening reads.
 */
#include "ui/windows/WindowAnimator.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiImage.h"
#include "presentation/audio/SoundManager.h"
#include "ui/looks/UIAnimationManager.h"

#include <algorithm>

namespace fm {

namespace {
constexpr float kGrowSeconds = 0.25f;
constexpr float kSettleSeconds = 0.15f;
constexpr float kPopSeconds = 0.35f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
vec2 mix2(vec2 a, vec2 b, float t) { return a + (b - a) * t; }
} // namespace

void WindowAnimator::learnRest() {
    // The flag makes the first caller's reading final. If the window was moved before it was
    // created, `onCreate` would otherwise read the rect again and replace the new rest.
    if (restKnown_) return;
    restKnown_ = true;
    myTrans = Ref<UiRect>(get<UiRect>());
    if (myTrans) transformStartingPos = myTrans->anchoredPosition;
}

void WindowAnimator::onCreate() {
    learnRest();
    // Kept apart from the live colours, which the cover fade and the border blur overwrite and
    // later need to return to.
    if (maskChild) maskChildColor = maskChild->color;
    if (blurBorder) borderColour_ = blurBorder->color;
    if (contents)
        if (auto* rect = contents->get<UiRect>()) contentsRest_ = rect->anchoredPosition;
}

void WindowAnimator::onEnable() {
    if (blurBorder) {
        // Off until `blurBackground` switches it on, which also clears a border left showing by an
        // earlier run.
        blurBorder->setEnabled(false);
        startRoutine(blurBackground(), "blurBackground");
    }
    opening_ = startRoutine(AnimateOpen(), "AnimateOpen");
}

void WindowAnimator::onDisable() {
    if (blurBorder) blurBorder->setEnabled(false);
    if (playOpenAndCloseSound && SoundManager::Instance) SoundManager::Instance->soundOnCloseWindow();
}

float WindowAnimator::growSeconds() const {
    // The two flags cancel out: double speed alone gives 0.125, half speed alone 0.5, and both
    // together 0.25 again.
    float seconds = doubleSpeed ? kGrowSeconds / 2 : kGrowSeconds;
    return halfSpeed ? seconds * 2 : seconds;
}

// The window's height offset during the growth: -25 at t = 0, -5 at 0.25, 15 at 0.5 and -10 at 1.
// The settling step in `openMasked` starts from that same -10, so the two must change together or
// the window jumps between them.
float WindowAnimator::bobOffset(float t) {
    if (t <= 0.5f) return math::lerp(-25.0f, 15.0f, clamp01(2 * t));
    return math::lerp(15.0f, -10.0f, clamp01(2 * (t - 0.5f)));
}

void WindowAnimator::openAgain() { opening_ = startRoutine(AnimateOpen(), "AnimateOpen"); }

void WindowAnimator::refreshAnimation() {
    if (!isActiveAndEnabled()) return;
    // A refresh in the middle of an opening starts it over, rather than letting two openings write
    // the same scale and position.
    stopRoutines("AnimateOpen");
    opening_ = startRoutine(AnimateOpen(), "AnimateOpen");
}

void WindowAnimator::bounceOnDamage() {
    if (object().activeSelf()) startRoutine(statBounceOnDamage(), "statBounceOnDamage");
}

vec2 WindowAnimator::moveWindowAndReturnOriginalPos(vec2 newPos) {
    // Another window may move this one before it has woken (it comes later in the scene): its rest is
    // then where its rect was placed, not nowhere.
    learnRest();
    const vec2 previous = transformStartingPos;
    // The new place becomes the rest, so calling again with the returned value undoes the move.
    transformStartingPos = newPos;
    setAnchored(newPos);
    return previous;
}

void WindowAnimator::setAnchored(vec2 p) {
    if (myTrans) myTrans->setAnchoredPosition(p);
}

void WindowAnimator::scaleMask(float scale) {
    if (!mask) return;
    mask->object().setLocalScale(vec3(scale, scale, 1));
    // The cover stays its own size while the window onto it grows.
    if (maskChild) {
        // The inverse scale cancels the mask's: at 0.1 the cover is scaled by 10, and the product
        // is 1. The scale must not be zero, which is why the callers go no lower than 0.01.
        maskChild->object().setLocalScale(vec3(1 / scale, 1 / scale, 1));
        if (!dontChangeLocalPos) maskChild->rect().setAnchoredPosition(vec2(0));
    }
}

void WindowAnimator::setCoverColour(glm::vec4 colour) {
    if (maskChild) maskChild->color = colour;
}

Routine WindowAnimator::AnimateOpen() {
    if (playOpenAndCloseSound && SoundManager::Instance) SoundManager::Instance->soundOnOpenWindow();
    if (mask && maskChild && contents)
        co_await openMasked();
    else
        co_await openScaled();
}

Routine WindowAnimator::openMasked() {
    // The contents stay hidden until the mask has fully grown, and appear under the cover just
    // before it starts to fade.
    contents->setActive(false);
    if (openDelay > 0) {
        maskChild->object().setActive(false);
        co_await seconds(openDelay);
    }
    const float duration = growSeconds();
    maskChild->object().setActive(true);
    setCoverColour(maskChildColor);
    // Read after the delay, so a move made while the window was waiting is taken into account.
    const vec2 rest = transformStartingPos;
    for (float timer = 0; timer <= duration;) {
        timer += Time::delta();
        const float t = clamp01(timer / duration);
        scaleMask(0.01f + 0.99f * t);
        if (!dontChangeLocalPos) setAnchored(rest + vec2(0, bobOffset(t)));
        co_await nextFrame();
    }
    contents->setActive(true);
    for (float timer = 0; timer <= kSettleSeconds;) {
        timer += Time::delta();
        const float t = clamp01(timer / kSettleSeconds);
        setCoverColour(glm::mix(maskChildColor, fadedChildColor, t));
        // Slides the last 10 units back to the rest while the cover changes to its faded colour.
        if (!dontChangeLocalPos) setAnchored(mix2(rest + vec2(0, -10), rest, t));
        co_await nextFrame();
    }
    maskChild->object().setActive(false);
}

Routine WindowAnimator::openScaled() {
    if (openDelay > 0) {
        // Zero scale keeps the window out of sight during the delay while its object stays active.
        object().setLocalScale(vec3(0));
        co_await seconds(openDelay);
    }
    const UIAnimationManager* looks = UIAnimationManager::manage;
    float timer = 0;
    do {
        timer += Time::delta();
        const float t = clamp01(timer / kPopSeconds);
        // Runs from 0.75 to 1 for a curve from 0 to 1; without the shared look, t itself serves as
        // a straight line, so halfway gives 0.875.
        const float s = 0.75f + 0.25f * (looks ? looks->windowsOpenCurve.evaluate(t) : t);
        object().setLocalScale(vec3(s, s, 1));
        co_await nextFrame();
    } while (timer <= kPopSeconds);
}

// Plays the masked opening backwards, without the bob: the cover fades in, the contents go, the
// mask shrinks, and the object is turned off last. `speedMod` divides both lengths, so it must be
// above zero; 2 gives a fade of 0.075 and a shrink of 0.125 seconds.
Routine WindowAnimator::closeWithMask(float speedMod) {
    // Without all three parts there is nothing to animate, so the window closes at once.
    if (!mask || !maskChild || !contents) {
        object().setActive(false);
        co_return;
    }
    maskChild->object().setActive(true);
    contents->setActive(true);
    const float fade = 0.15f / speedMod;
    for (float timer = 0; timer <= fade;) {
        timer += Time::delta();
        setCoverColour(glm::mix(fadedChildColor, maskChildColor, clamp01(timer / fade)));
        co_await nextFrame();
    }
    // Hidden only now that the cover is back to its full colour, so the contents do not vanish in
    // plain view.
    contents->setActive(false);
    setCoverColour(maskChildColor);
    const float shrink = 0.25f / speedMod;
    for (float timer = 0; timer <= shrink;) {
        timer += Time::delta();
        scaleMask(1 - 0.99f * clamp01(timer / shrink));
        co_await nextFrame();
    }
    maskChild->object().setActive(false);
    object().setActive(false);
}

Routine WindowAnimator::blurBackground() {
    blurBorder->setEnabled(true);
    const glm::vec4 full = borderColour_;
    float blur = 0;
    for (float timer = 0; blur < 0.999f;) {
        // Only the alpha is scaled; the border keeps its own red, green and blue throughout.
        blurBorder->color = glm::vec4(vec3(full), full.w * blur);
        timer += 2 * Time::delta();
        // Covers a growing share of what is left. The timer runs at double speed, so after half a
        // second the share is the whole remainder, `blur` reaches 1 and the loop ends.
        blur += (1 - blur) * clamp01(timer);
        co_await nextFrame();
    }
    // The loop can end before its last value is drawn, so the full colour is set here.
    blurBorder->color = full;
}

Routine WindowAnimator::statBounceOnDamage() {
    struct Phase {
        float from, to, rate;
    };
    // Each phase starts at the offset where the one before is meant to end, so the bounce runs on
    // without a jump. `rate` is phases per second: 20 makes the first last about 0.05 seconds.
    static constexpr Phase kPhases[] = {{0, 10, 20}, {10, -5, 15}, {-5, 2.5f, 10}, {2.5f, 0, 10}};
    UiRect* rect = contents ? contents->get<UiRect>() : nullptr;
    if (!rect) co_return;
    for (const Phase& phase : kPhases) {
        for (float timer = 0; timer <= 1;) {
            // Measured from the stored rest and not from the current position, so repeated hits do
            // not push the contents further and further away.
            rect->setAnchoredPosition(contentsRest_ + vec2(0, math::lerp(phase.from, phase.to, clamp01(timer))));
            timer += Time::delta() * phase.rate;
            co_await nextFrame();
        }
    }
}

REGISTER_BEHAVIOUR(WindowAnimator)

} // namespace fm
