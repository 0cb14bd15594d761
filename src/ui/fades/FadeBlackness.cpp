/*
 * Blends one image between the clear colour and opaque black, with every colour change passing
 * through paint. The wanted state switches as soon as a fade is asked for, while the shown
 * blackness is read back from the image, so the two differ during a fade. The image is enabled
 * before it darkens and disabled once a fade out has run to its end.
 */
#include "ui/fades/FadeBlackness.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {

namespace {
constexpr glm::vec4 kBlack{0, 0, 0, 1};
glm::vec4 blend(glm::vec4 from, glm::vec4 to, float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    return from + (to - from) * p;
}
} // namespace

void FadeBlackness::onCreate() {
    if (!blackness) blackness = Ref<UiImage>(object().get<UiImage>());
    if (blackness) wantsBlack_ = blackness->enabled() && blackness->color.w > 0.5f;
    showCard(false);
}

// Hides the card's lines again unless a card was opened since creation.
void FadeBlackness::onStart() {
    if (!cardShown_) showCard(false);
}

void FadeBlackness::fadeIn() {
    wantsBlack_ = true;
    stopRoutines("FadeOutBlack");
    startRoutine(FadeInBlack(), "FadeInBlack");
}

void FadeBlackness::fadeOut() {
    wantsBlack_ = false;
    stopRoutines("FadeInBlack");
    startRoutine(FadeOutBlack(), "FadeOutBlack");
}

void FadeBlackness::setBlack() {
    wantsBlack_ = true;
    stopRoutines("FadeInBlack");
    stopRoutines("FadeOutBlack");
    if (blackness) blackness->setEnabled(true);
    paint(kBlack);
}

void FadeBlackness::setIsBlack(bool black) {
    // Compares with the wanted state, not the shown one, so repeating a call during a fade does
    // not restart it.
    if (black == wantsBlack_) return;
    black ? fadeIn() : fadeOut();
}

float FadeBlackness::shownBlackness() const { return blackness && blackness->enabled() ? blackness->color.w : 0.0f; }

void FadeBlackness::paint(glm::vec4 colour) {
    if (!blackness) return;
    blackness->color = colour;
    // A clearing overlay must not catch the pointer meant for the menus beneath it.
    blackness->raycastTarget = colour.w > 0.5f;
}

Routine FadeBlackness::FadeInBlack() {
    if (blackness) blackness->setEnabled(true);
    for (float timer = 0;;) {
        timer += Time::unscaledDelta();
        // With fadeTime 2 and 0.5 seconds gone p is 0.25; a fadeTime of 0 finishes in the first
        // pass instead of dividing by zero.
        const float p = fadeTime > 0 ? timer / fadeTime : 1.0f;
        paint(blend(alpha, kBlack, p));
        if (p >= 1) co_return;
        co_await nextFrame();
    }
}

Routine FadeBlackness::FadeOutBlack() {
    for (float timer = 0;;) {
        timer += Time::unscaledDelta();
        const float p = fadeTime > 0 ? timer / fadeTime : 1.0f;
        paint(blend(kBlack, alpha, p));
        if (p >= 1) break;
        co_await nextFrame();
    }
    if (blackness) blackness->setEnabled(false);
}

REGISTER_BEHAVIOUR(FadeBlackness)

} // namespace fm
