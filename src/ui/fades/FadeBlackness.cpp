#include "ui/fades/FadeBlackness.h"

#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {

void FadeBlackness::onCreate() {
    if (!image) image = Ref<UiImage>(object().get<UiImage>());
    shown_ = wanted_;
    show();
}

void FadeBlackness::setBlack() {
    wanted_ = shown_ = 1;
    show();
}

void FadeBlackness::onFrame() {
    const float step = fadeSeconds > 0 ? Time::unscaledDelta() / fadeSeconds : 1.0f;
    if (shown_ < wanted_)
        shown_ = std::min(wanted_, shown_ + step);
    else if (shown_ > wanted_)
        shown_ = std::max(wanted_, shown_ - step);
    show();
}

void FadeBlackness::show() {
    if (!image) return;
    image->color.w = shown_;
    // A clear overlay must not catch the pointer meant for the menus beneath it.
    image->raycastTarget = shown_ > 0.5f;
}

REGISTER_BEHAVIOUR(FadeBlackness)

} // namespace fm
