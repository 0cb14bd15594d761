/*
 * Follows the local player's rod from the cast until its line is no longer out. barRoutine waits
 * for something on the line, then starts goAndStop for the prompts and updates the fill, colour,
 * visibility and shake once a frame. Both routines end when the rod is gone or its line is not
 * cast. shakeBar only sets an offset, which barRoutine applies and lets die away.
 */
#include "ui/fishing/FishingLineHealthBar.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiImage.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "presentation/audio/SoundManager.h"
#include "tools/fishing/NetworkFishingRod.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(FishingLineHealthBar)

FishingLineHealthBar* FishingLineHealthBar::bar = nullptr;

void FishingLineHealthBar::onCreate() {
    bar = this;
    if (toHide) toHide->setActive(false);
    if (goText) goText->setActive(false);
    if (stopText) stopText->setActive(false);
}

void FishingLineHealthBar::onDestroy() {
    if (bar == this) bar = nullptr;
}

NetworkFishingRod* FishingLineHealthBar::localRod() const {
    const Inventory* pockets = Inventory::instance();
    return pockets && pockets->localChar ? pockets->localChar->get<NetworkFishingRod>() : nullptr;
}

bool FishingLineHealthBar::showing() const { return toHide && toHide->activeSelf(); }

vec4 FishingLineHealthBar::colourFor(float fill) const {
    // A fill of 0.75 lies a quarter of the way toward the low colour; the clamp holds fills
    // outside 0 to 1 at the end colours.
    return fullHealthColour + (lowHealthColour - fullHealthColour) * std::clamp(1 - fill, 0.0f, 1.0f);
}

void FishingLineHealthBar::showHealthbar() {
    stopRoutines("bar");
    // The prompts run as a routine of their own, so stopping the bar alone would leave the old
    // ones running.
    stopRoutines("prompts");
    startRoutine(barRoutine(), "bar");
}

void FishingLineHealthBar::shakeBar() { shakePos = vec2(Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f)); }

void FishingLineHealthBar::playSound() {
    // Can be called each frame: a playing sound is left alone, and one paused by stopSound resumes
    // where it stopped.
    if (!mySound || mySound->isPlaying()) return;
    mySound->pitch = 8;
    mySound->volume = 0.25f * (SoundManager::Instance ? SoundManager::Instance->getUiVolume() : 1.0f);
    if (mySound->isPaused())
        mySound->resume();
    else
        mySound->play();
}

void FishingLineHealthBar::stopSound() {
    if (mySound && mySound->isPlaying()) mySound->pause();
}

void FishingLineHealthBar::hide() {
    stopSound();
    if (toHide) toHide->setActive(false);
    if (goText) goText->setActive(false);
    if (stopText) stopText->setActive(false);
}

Routine FishingLineHealthBar::barRoutine() {
    NetworkFishingRod* rod = localRod();
    while (rod && rod->lineIsCasted && rod->fishOnLine.get() == NetworkFishingRod::nothingOnLine) {
        co_await nextFrame();
        // Fetched anew after each wait, as the character may have gone in the meantime.
        rod = localRod();
    }
    if (!rod || !rod->lineIsCasted) {
        hide();
        co_return;
    }
    startRoutine(goAndStop(), "prompts");
    // Starting at 1 with no time left keeps a full line's bar hidden until its health first
    // changes.
    lastShowingHealth = 1;
    hideTimer = 0;
    while ((rod = localRod()) && rod->lineIsCasted) {
        const float dt = Time::delta();
        const float fill = rod->currentLineHealth / static_cast<float>(std::max(1, rod->fullLineHealth));
        if (healthBar) {
            healthBar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
            healthBar->color = colourFor(fill);
        }
        if (fill != lastShowingHealth) {
            if (toHide) toHide->setActive(true);
            hideTimer = showSeconds;
            lastShowingHealth = fill;
        } else if (hideTimer <= 0) {
            if (toHide) toHide->setActive(false);
        } else {
            hideTimer -= dt;
        }
        // At 0.02 seconds a frame the offset loses 4 percent each time; the clamp keeps a frame
        // longer than half a second from overshooting the rest position.
        shakePos += (vec2(0) - shakePos) * std::clamp(2 * dt, 0.0f, 1.0f);
        if (myTrans) myTrans->anchoredPosition = shakePos * shakeStrength + restPosition;
        co_await nextFrame();
    }
    hide();
}

Routine FishingLineHealthBar::goAndStop() {
    NetworkFishingRod* rod = localRod();
    if (!rod || !rod->lineIsCasted || rod->fishOnLine.get() == NetworkFishingRod::nothingOnLine) co_return;
    while ((rod = localRod()) && rod->lineIsCasted) {
        const bool shown = showing();
        const bool reeling = rod->holderUsing();
        const bool pulls = rod->pulling.get();
        // Neither prompt shows while the player already does what is wanted: reeling while the
        // fish rests, or not reeling while it pulls.
        if (stopText) stopText->setActive(shown && pulls && reeling);
        if (goText) goText->setActive(shown && !pulls && !reeling);
        co_await nextFrame();
    }
}

} // namespace fm
