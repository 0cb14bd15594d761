/*
 * Schedules one lift each time the object is enabled; the height is set, not added, so a repeated
 * lift raises it no further.
 */
#include "generation/mine/MoveToMineRoof.h"

#include "engine/math/Random.h"
#include "engine/math/Vec.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

namespace fm {

void MoveToMineRoof::onEnable() {
    invoke(Random::range(0.01f, 0.1f), [this] { moveToRoof(); });
}

void MoveToMineRoof::moveToRoof() {
    const vec3 at = object().position();
    object().setPosition({at.x, roofHeight, at.z});
}

REGISTER_BEHAVIOUR(MoveToMineRoof)

} // namespace fm
