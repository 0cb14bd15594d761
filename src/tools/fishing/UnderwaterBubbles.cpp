/*
 * Runs one endless routine for each bubble beside a single distance routine, and the two kinds
 * meet only in the farAway flag. onEnable clears the flag and starts them, or hides the bubbles
 * when the licence level is too low. The distance routine writes the flag and the bubble routines
 * read it between rises.
 */
#include "tools/fishing/UnderwaterBubbles.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "progression/licences/LicenceManager.h"

#include <glm/geometric.hpp>

namespace fm {

REGISTER_BEHAVIOUR(UnderwaterBubbles)

void UnderwaterBubbles::onEnable() {
    farAway = false;
    // The level is read only here, so a licence gained later shows nothing until the next
    // onEnable.
    if (LicenceManager::currentLevel(fishingLicence) <= showsAboveLevel) {
        for (const Ref<Object>& b : bubbles)
            if (b) b->setActive(false);
        return;
    }
    startRoutine(distanceCheck(), "distance");
    for (const Ref<Object>& b : bubbles) startRoutine(bubbleRoutine(b));
}

Routine UnderwaterBubbles::distanceCheck() {
    const float pause = Random::range(0.45f, 0.75f);
    for (;;) {
        co_await seconds(pause);
        const CameraController* camera = CameraController::control;
        const vec3 eye = !camera               ? vec3(0)
                         : camera->cameraTrans ? camera->cameraTrans->position()
                                               : camera->object().position();
        // Without a camera the flag stays false and the bubbles keep running.
        farAway = camera && glm::length(eye - object().position()) > farDistance;
    }
}

// The Ref is taken by value, so the routine holds its own handle across waits; it is tested again
// after waits because the bubble may be gone by then.
Routine UnderwaterBubbles::bubbleRoutine(Ref<Object> bubble) {
    co_await seconds(Random::range(0.5f, 2.0f));
    if (!bubble) co_return;
    bubble->setActive(false);
    for (;;) {
        while (farAway) co_await nextFrame();
        if (!bubble) co_return;
        bubble->setLocalPosition(vec3(0));
        // Read after the local reset, so each rise begins where the parent is now. From a start
        // height of -1, half way up is -1 + 1.6 * 0.5 = -0.2.
        const vec3 start = bubble->position();
        const float riseTime = Random::range(1.0f, 2.5f);
        bubble->setActive(true);
        float progress = 0;
        while (progress < 1) {
            bubble->setLocalScale(vec3(progress));
            bubble->setPosition(vec3(start.x, start.y + (surface - start.y) * progress, start.z));
            progress += Time::delta() / riseTime;
            co_await nextFrame();
            if (!bubble) co_return;
        }
        if (SoundManager* sounds = SoundManager::Instance)
            if (ASound* pop = sounds->find(popSound)) sounds->playASoundAtPoint(pop, bubble->position(), 0.6f);
        // At five times the clock the pop shrinks away in about a fifth of a second.
        for (progress = 0; progress < 1; progress += 5 * Time::delta()) {
            bubble->setLocalScale(vec3(1 - progress));
            co_await nextFrame();
            if (!bubble) co_return;
        }
        bubble->setActive(false);
        bubble->setLocalScale(vec3(0));
        co_await seconds(Random::range(3.0f, 8.0f));
    }
}

} // namespace fm
