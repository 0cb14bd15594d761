/*
 * Topples an object and then removes it. fallFrom hangs the model under the object, works out a
 * level turning axis and starts the fall coroutine, which tips the object, calls land once, waits,
 * then sinks and shrinks it. The coroutine ends by destroying the object, so raw pointers to it
 * must not be kept past that point.
 */
#include "world/objects/FallingTrunk.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(FallingTrunk)

void FallingTrunk::fallFrom(const TileObjectSettings& rules, vec3 away) {
    if (const auto model = TileObjectView::modelOf(rules)) {
        Object* look = model->spawn(&object());
        look->name = "trunk";
        look->setLocalPosition(vec3(0));
    }
    // Dropping the height keeps the turning axis level. A direction with almost no horizontal
    // length, such as straight down, falls back to +z, because a zero vector cannot be normalised.
    away.y = 0;
    if (glm::dot(away, away) < 1e-6f) away = {0, 0, 1};
    away = glm::normalize(away);
    // Tipping toward `away` turns about the horizontal axis square to it.
    const vec3 axis = glm::normalize(glm::cross(kUp, away));
    startRoutine(fall(axis, rules.height * object().localScale().y), "fall");
}

Routine FallingTrunk::fall(vec3 axis, float height) {
    const quat standing = object().localRotation();
    // Time is added after the wait, so the last pass reaches share 1 and the full angle. With the
    // default 84 degrees, half the time gives 84 * 0.25 = 21.
    for (float t = 0; t < fallSeconds;) {
        co_await nextFrame();
        t += Time::delta();
        const float share = std::clamp(t / std::max(fallSeconds, 0.01f), 0.0f, 1.0f);
        // Slow to start, quick at the end: the angle grows with the square of the time.
        object().setLocalRotation(math::angleAxis(fallDegrees * share * share, axis) * standing);
    }
    land(axis, height);
    co_await seconds(restSeconds);
    const vec3 lying = object().localPosition();
    const vec3 size = object().localScale();
    for (float t = 0; t < sinkSeconds;) {
        co_await nextFrame();
        t += Time::delta();
        const float share = std::clamp(t / std::max(sinkSeconds, 0.01f), 0.0f, 1.0f);
        object().setLocalPosition(lying - vec3(0, 0.6f * share, 0));
        object().setLocalScale(size * (1.0f - share));
    }
    object().destroy();
}

void FallingTrunk::land(vec3 axis, float height) {
    landed_ = true;
    // The crown comes down about two thirds of the tree's height away from its foot.
    const vec3 across = glm::cross(axis, kUp);
    // The cross product above turns the axis back into the fall direction. A height of 6 puts the
    // crown 3.96 units out; heights below 1 count as 1.
    const vec3 crown = object().position() + across * (0.66f * std::max(height, 1.0f));
    if (auto* particles = ParticleManager::manage;
        particles && landingEffect >= 0 && landingEffect < static_cast<int>(particles->allParts.size()))
        particles->emitParticleAtPosition(particles->allParts[static_cast<std::size_t>(landingEffect)], crown,
                                          landingAmount);
    const Camera* camera = Camera::main();
    if (CameraController::control && camera && glm::distance(camera->object().position(), crown) < shakeReach)
        CameraController::control->shakeScreenMax(landingShake, 0.5f);
}

} // namespace fm
