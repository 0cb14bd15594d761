#include "ui/windows/MoveWindowOnEnable.h"

#include "engine/scene/Registry.h"

namespace fm {

void MoveWindowOnEnable::onEnable() {
    if (!otherWindow || moved_) return;
    const vec2 back = otherWindow->moveWindowAndReturnOriginalPos(vec2(moveToPos.x, moveToPos.y));
    posToReturnTo = vec3(back, 0);
    moved_ = true;
}

void MoveWindowOnEnable::onDisable() {
    // Only a window this one moved goes back, so a disable without an enable never misplaces it.
    if (!otherWindow || !moved_) return;
    otherWindow->moveWindowAndReturnOriginalPos(vec2(posToReturnTo.x, posToReturnTo.y));
    moved_ = false;
}

REGISTER_BEHAVIOUR(MoveWindowOnEnable)

} // namespace fm
