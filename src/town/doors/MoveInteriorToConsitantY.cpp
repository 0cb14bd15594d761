/*
 * Overwrites the object's y with a fixed height on enabling, then again each frame for about a
 * second.
 */
#include "town/doors/MoveInteriorToConsitantY.h"

#include "engine/core/Time.h"
#include "engine/math/Vec.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

namespace fm {

void MoveInteriorToConsitantY::toHeight() {
    const vec3 at = object().position();
    if (at.y != yPosToMoveTo) object().setPosition(vec3(at.x, yPosToMoveTo, at.z));
}

void MoveInteriorToConsitantY::onEnable() {
    toHeight();
    startRoutine(hold(), "holdHeight");
}

Routine MoveInteriorToConsitantY::hold() {
    // Time is added after the wait, so even one very long frame is followed by a correction.
    for (float timer = 0; timer <= kHoldSeconds;) {
        co_await nextFrame();
        timer += Time::delta();
        toHeight();
    }
}

REGISTER_BEHAVIOUR(MoveInteriorToConsitantY)

} // namespace fm
