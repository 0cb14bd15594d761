/*
 * Writes two random parameters to the animator once at start, using the one on its own object if
 * none was assigned, and does nothing without one.
 */
#include "looks/face/RandomEyeDif.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "looks/face/LookRandom.h"

namespace fm {

void RandomEyeDif::onStart() {
    if (!anim) anim = object().get<Animator>();
    if (!anim) return;
    anim->setFloat("Offset", lookRandom().range(0.01f, 2.f));
    anim->setFloat("Speed", lookRandom().range(0.95f, 1.1f));
}

REGISTER_BEHAVIOUR(RandomEyeDif)

} // namespace fm
