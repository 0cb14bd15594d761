#include "ui/loading/LoadingScreen.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/phone/TransLoader.h"
#include "ui/fades/FadeBlackness.h"

#include <algorithm>

namespace fm {

void LoadingScreen::appear(const std::string& screenText, bool loadingTipsOn) {
    stopRoutines("hideAfterUse");
    completed_ = false;
    showing_ = true;
    if (loadingAnim) loadingAnim->setActive(true);
    object().setActive(true);
    showPercentage(0);
    if (loadingText) loadingText->setText(TransLoaderHalper::ToTrans(screenText));
    if (blackness) blackness->fadeIn();
    const bool tipShown = loadingTipsOn && !tips.empty();
    if (tipBox) tipBox->setActive(tipShown);
    if (tipShown && tipWords)
        tipWords->setText(TransLoaderHalper::ToTrans(tips[std::size_t(Random::range(0, int(tips.size())))]));
}

void LoadingScreen::showPercentage(float currentPercent) {
    if (loadingBar) loadingBar->fillAmount = std::clamp(currentPercent, 0.0f, 1.0f);
}

void LoadingScreen::completed() { completed_ = true; }

void LoadingScreen::disappear() {
    showing_ = false;
    if (loadingAnim) loadingAnim->setActive(false);
    if (tipBox) tipBox->setActive(false);
    if (blackness) blackness->fadeOut();
    startRoutine(hideAfterUse(), "hideAfterUse");
}

Routine LoadingScreen::hideAfterUse() {
    co_await realSeconds(1);
    object().setActive(false);
}

void LoadingScreen::onFrame() {
    if (!loadingAnim || completed_) return;
    angle_ = std::fmod(angle_ + busySpeed * Time::unscaledDelta(), 360.0f);
    loadingAnim->setLocalEulerAngles({0, 0, -angle_});
}

REGISTER_BEHAVIOUR(LoadingScreen)

} // namespace fm
