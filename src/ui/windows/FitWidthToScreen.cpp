#include "ui/windows/FitWidthToScreen.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"

#include <algorithm>
#include <cmath>

namespace fm {

void FitWidthToScreen::onCreate() {
    if (const UiRect* rect = get<UiRect>(); rect && widest <= 0) widest = rect->size().x;
    fit();
}

void FitWidthToScreen::fit() {
    UiRect* rect = get<UiRect>();
    const Object* holder = object().parent();
    const UiRect* room = holder ? holder->get<UiRect>() : nullptr;
    if (!rect || !room || widest <= 0) return;
    const float width = std::min(widest, room->size().x - 2 * margin);
    if (width > 0 && std::abs(rect->size().x - width) > 0.01f) rect->setSize({width, rect->size().y});
}

REGISTER_BEHAVIOUR(FitWidthToScreen)

} // namespace fm
