/*
 * Covers the game while something loads, with a progress bar, a turning busy mark and optional
 * tips, and fades out afterwards. appear resets it all, showPercentage moves the bar, completed
 * stops the mark, and disappear starts the fade that finally deactivates the object.
 */
#include "ui/loading/LoadingScreen.h"

#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"

#include <algorithm>
#include <cmath>

namespace fm {

void LoadingScreen::appear(const std::string& screenText, bool loadingTipsOn) {
    // A fade still running from an earlier disappear would otherwise deactivate the screen that is
    // being shown again.
    stopRoutines("hideAfterUse");
    completed_ = false;
    showing_ = true;
    if (loadingAnim) loadingAnim->setActive(true);
    object().setActive(true);
    if (group) {
        group->alpha = 1;
        group->blocksRaycasts = true;
    }
    showPercentage(0);
    if (loadingText) loadingText->setText(TransLoaderHalper::ToTrans(screenText));
    if (blackness) blackness->fadeIn();
    if (loadingScreenImages) loadingScreenImages->object().setActive(loadingTipsOn);
}

void LoadingScreen::showPercentage(float currentPercent) {
    if (loadingBar) loadingBar->fillAmount = std::clamp(currentPercent, 0.0f, 1.0f);
}

void LoadingScreen::loadingBarOnlyAppear() {
    completed_ = false;
    showPercentage(0);
    if (loadingAnim) loadingAnim->setActive(true);
}

void LoadingScreen::completed() { completed_ = true; }

void LoadingScreen::disappear() {
    showing_ = false;
    if (loadingAnim) loadingAnim->setActive(false);
    if (loadingScreenImages && loadingScreenImages->object().activeInHierarchy()) loadingScreenImages->fadeAway();
    if (blackness) blackness->fadeOut();
    stopRoutines("hideAfterUse");
    startRoutine(hideAfterUse(), "hideAfterUse");
}

// Lets clicks through at once, then fades over one second of unscaled time, so it also finishes
// while the game is paused. After 0.25 seconds alpha is 0.75.
Routine LoadingScreen::hideAfterUse() {
    if (group) group->blocksRaycasts = false;
    for (float waited = 0; waited < 1; waited += Time::unscaledDelta()) {
        if (group) group->alpha = 1 - waited;
        co_await nextFrame();
    }
    object().setActive(false);
}

void LoadingScreen::onFrame() {
    if (!loadingAnim || completed_) return;
    // The remainder keeps the angle below 360 however long the load lasts, so it does not lose
    // precision.
    angle_ = std::fmod(angle_ + busySpeed * Time::unscaledDelta(), 360.0f);
    loadingAnim->setLocalEulerAngles({0, 0, -angle_});
}

REGISTER_BEHAVIOUR(LoadingScreen)

} // namespace fm
