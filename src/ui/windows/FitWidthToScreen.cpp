/*
 * Scales the object by the room in its parent divided by its own width, and does nothing without
 * both rects.
 */
#include "ui/windows/FitWidthToScreen.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"

#include <algorithm>
#include <cmath>

namespace fm {

void FitWidthToScreen::fit() {
    const UiRect* rect = get<UiRect>();
    const Object* holder = object().parent();
    const UiRect* room = holder ? holder->get<UiRect>() : nullptr;
    if (!rect || !room || rect->size().x <= 0) return;
    // A window 1280 wide in a parent 1000 wide with margin 16 gets 968 / 1280, about 0.756; the
    // upper limit of 1 keeps it from being enlarged.
    const float scale = std::clamp((room->size().x - 2 * margin) / rect->size().x, 0.1f, 1.0f);
    if (std::abs(object().localScale().x - scale) > 1e-4f) object().setLocalScale({scale, scale, 1});
}

REGISTER_BEHAVIOUR(FitWidthToScreen)

} // namespace fm
