/*
 * Turns stored trauma into a random camera rotation each frame and then drains it, so hits close
 * together add up, to 1 at most.
 */
#include "presentation/camera/CameraShake.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {

void CameraShake::addToTrauma(float zeroToOne) { trauma = std::clamp(trauma + zeroToOne, 0.0f, 1.0f); }

void CameraShake::addToTraumaMax(float zeroToOne, float max) {
    // With a max of 0.5, trauma of 0.4 plus 0.3 still becomes 0.7.
    if (trauma < max) addToTrauma(zeroToOne);
}

void CameraShake::onFrame() {
    // Squaring keeps small hits mild: trauma of 0.5 gives a quarter of the full angles.
    shake = std::min(trauma * trauma, 1.0f);
    if (shake == 0) return;
    float r1 = Random::range(-1.0f, 1.0f);
    float r2 = Random::range(-1.0f, 1.0f);
    float r3 = Random::range(-1.0f, 1.0f);
    object().setLocalEulerAngles({shake * xRotMax * r1 + restingPitch, shake * yRotMax * r2, shake * zRotMax * r3});
    trauma = std::clamp(trauma - 0.5f * Time::delta(), 0.0f, 1.0f);
}

REGISTER_BEHAVIOUR(CameraShake)

} // namespace fm
