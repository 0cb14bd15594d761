/*
 * Runs the panel through two timed fades, one when it is enabled and one when it is told to leave.
 * onEnable puts everything back to hidden and draws the picture; fadeInPicture then reveals the
 * picture, and after it the tip and credit. The credit text set in onEnable is what that routine
 * later reads to decide whether the credit shows. Both entry points stop running routines first,
 * because both fades write the picture's colour.
 */
#include "ui/loading/LoadingScreenImageAndTips.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"
#include "input/phone/TransLoader.h"

#include <algorithm>

namespace fm {

namespace {
constexpr glm::vec4 kWhite{1, 1, 1, 1};
void show(const Ref<Object>& o, bool shown) {
    if (o) o->setActive(shown);
}
/// Waits on the interface's clock, which runs on while the game is paused.
Routine wait(float seconds) {
    for (float waited = 0; waited < seconds; waited += Time::unscaledDelta()) co_await nextFrame();
}
} // namespace

std::string LoadingScreenImageAndTips::creditLine(int n) const {
    // Picture 0 (none drawn) and a credit list shorter than the picture list both end here with an
    // empty line.
    if (n < 1 || n > int(imageCredit.size()) || imageCredit[std::size_t(n - 1)].empty()) return {};
    return TransLoaderHalper::ToTrans("Photo by") + " " + imageCredit[std::size_t(n - 1)];
}

void LoadingScreenImageAndTips::onEnable() {
    if (picture) {
        picture->color = fadeOutColour;
        if (UiRect* rect = picture->object().get<UiRect>()) rect->anchoredPosition = {0, 0};
    }
    show(tipBox, false);
    // The draw counts on an exclusive upper bound: three pictures give range(1, 4), so 1 to 3, and
    // entry shown_ - 1 stays inside the list.
    shown_ = pictures.empty() ? 0 : random_.range(1, int(pictures.size()) + 1);
    if (picture && shown_ > 0) picture->picture = pictures[std::size_t(shown_ - 1)];
    // The credit text may sit on the credit panel itself; both hide until the picture has faded in.
    if (creditText) {
        creditText->setText(creditLine(shown_));
        creditText->object().setActive(false);
    }
    show(creditWindow, false);
    stopAllRoutines();
    startRoutine(fadeInPicture(), "fadeInPicture");
}

Routine LoadingScreenImageAndTips::fadeInPicture() {
    co_await wait(0.8f);
    for (float fade = 0; fade < 1; fade += Time::unscaledDelta() * 2) {
        if (picture) picture->color = fadeOutColour + (kWhite - fadeOutColour) * std::clamp(fade, 0.0f, 1.0f);
        co_await nextFrame();
    }
    // The loop ends before drawing a fade of 1, so the exact final colour is set here.
    if (picture) picture->color = kWhite;
    if (tipWords && !tips.empty())
        tipWords->setText(TransLoaderHalper::ToTrans(tips[std::size_t(random_.range(0, int(tips.size())))]));
    const bool credited = creditText && !creditText->text.empty();
    if (credited) creditText->object().setActive(true);
    show(creditWindow, credited);
    show(tipBox, true);
}

void LoadingScreenImageAndTips::fadeAway() {
    show(tipBox, false);
    show(creditWindow, false);
    stopAllRoutines();
    startRoutine(fadeOutPicture(), "fadeOutPicture");
}

Routine LoadingScreenImageAndTips::fadeOutPicture() {
    // Rate 10 makes this about a tenth of a second, against half a second for fading in.
    for (float fade = 0; fade < 1; fade += Time::unscaledDelta() * 10) {
        if (picture) picture->color = kWhite + (fadeOutColour - kWhite) * std::clamp(fade, 0.0f, 1.0f);
        co_await nextFrame();
    }
    if (picture) picture->color = fadeOutColour;
}

REGISTER_BEHAVIOUR(LoadingScreenImageAndTips)

} // namespace fm
